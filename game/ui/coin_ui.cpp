/*
 * Shows the saved coin total and leads to the coin store. The label is written on the first frame
 * and after that only when updateCoinTxt() is called, so code that changes the total must call it.
 */
#include "game/ui/coin_ui.h"

#include <string>

#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "game/data/key_manager.h"
#include "game/save/save_data.h"

namespace sw {

void CoinUI::describe(TypeBuilder<CoinUI>& t) {
    t.field("coinTxt", &CoinUI::coinTxt)
        .field("openCoinStore", &CoinUI::openCoinStore)
        .operation("UpdateCoinTxt", &CoinUI::updateCoinTxt);
}

void CoinUI::onCreate() {
    UIButton* button = openCoinStore.get();
    if (!button) return;
    button->setButtonAction(*this, &CoinUI::openStore);
}

void CoinUI::openStore() {
    // Single mode replaces the current scene, so the target is checked first and a missing one
    // leaves the player here.
    if (!world().sceneExists(kCoinStoreScene)) {
        world().log().warning(std::string("CoinUI: there is no coin store scene '") + kCoinStoreScene +
                              "', so the screen stays as it is");
        return;
    }
    world().loadScene(kCoinStoreScene, LoadMode::Single);
}

void CoinUI::onFirstFrame() {
    updateCoinTxt();
}

void CoinUI::updateCoinTxt() {
    if (Text* t = coinTxt.get())
        t->setText(std::to_string(SaveData::getInt(world(), KeyManager::TotalCoin, 0)));
}

} // namespace sw
