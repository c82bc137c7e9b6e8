/*
 * Prepares the save store for play when the main menu starts and handles the menu's settings and
 * shop buttons. The defaults are written only where a key is missing, while the revive flag is
 * reset each time the menu runs its first frame.
 */
#include "game/ui/main_menu_actions.h"

#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "game/data/key_manager.h"
#include "game/save/save_data.h"
#include "game/ui/options_menu_ui.h"

namespace sw {

void MainMenuActions::onFirstFrame() {
    if (UIButton* b = settingButton.get()) b->setButtonAction(*this, &MainMenuActions::settingButtonAction);
    if (UIButton* b = shopButton.get()) b->setButtonAction(*this, &MainMenuActions::shopButtonAction);
    setDefaultBoat();
    SaveData::setBool(world(), KeyManager::ReviveUsed, false);
}

void MainMenuActions::setDefaultBoat() {
    for (std::string_view key : {KeyManager::IsHapticOn, KeyManager::IsSoundOn, KeyManager::IsMusicOn}) {
        // Tests for the key, not its value: a player who turned music off has false stored, and
        // that choice must survive the next start.
        if (!SaveData::hasKey(world(), key)) SaveData::setBool(world(), key, true);
    }
    // The starting boat is recorded as bought under its own key, like a purchased one.
    const std::string firstBoat = KeyManager::boatBoughtKey(KeyManager::DefaultBoat);
    if (!SaveData::hasKey(world(), firstBoat)) SaveData::setBool(world(), firstBoat, true);
}

void MainMenuActions::shopButtonAction() {
    world().log().info("Shop Button Pressed");
    // Checked before loading, since a Single load replaces the menu.
    if (!world().sceneExists(kShopScene)) {
        world().log().warning(std::string("The shop is not built yet: there is no scene '") + kShopScene +
                              "', so the menu stays open");
        return;
    }
    world().loadScene(kShopScene, LoadMode::Single);
}

void MainMenuActions::settingButtonAction() {
    world().log().info("Setting button Pressed");
    // The options panel is looked up at each press; without one, the press only leaves its log
    // line.
    if (OptionsMenuUI* options = OptionsMenuUI::instance(world())) options->showVisual();
}

void MainMenuActions::describe(TypeBuilder<MainMenuActions>& t) {
    t.field("settingButton", &MainMenuActions::settingButton)
        .field("shopButton", &MainMenuActions::shopButton)
        .operation("SetDefaultBoat", &MainMenuActions::setDefaultBoat)
        .operation("ShopButtonAction", &MainMenuActions::shopButtonAction)
        .operation("SettingButtonAction", &MainMenuActions::settingButtonAction);
}

} // namespace sw
