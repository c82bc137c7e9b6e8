/*
 * Drives the options panel of the loaded MainMenu scene through button presses, then checks what
 * the panel shows, what the save store holds and which audio calls were made. Each launch builds a
 * new world over the same preferences and data folder, so a second launch within a test acts as a
 * restart of the game. The store writes its file on another thread, so the file is read after a
 * flush, and animations need the world run forward before their result can be checked. The last
 * test builds a ToggleSwitch by hand, without the scene or a store.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/game_object.h"
#include "game/save/save_data.h"
#include "game/save/save_data_manager.h"
#include "game/ui/options_menu_ui.h"
#include "game/ui/toggle_switch.h"
#include "tests/game/flow/game_world.h"
#include "tests/game/save/save_test_support.h"

namespace sw {
namespace {

// The environment variable wins whenever it is set, even to an empty text, which then gives an
// empty path; the build folder's assets are used when it is unset.
std::string gameAssets() {
    const char* env = std::getenv("SALTWAKE_ASSETS");
    return env ? env : std::string(SALTWAKE_BINARY_DIR) + "/assets";
}

// The game's own main menu with a save store in a scratch folder that outlives each launch.
class OptionsMenuTest : public ::testing::Test {
protected:
    struct Launch {
        test::GameWorld w;
        Launch(PreferenceStore& prefs, const std::string& dataDir)
            : w("options", prefs, gameAssets(), dataDir) {
            // The save manager is created before the menu is loaded, so the scene's components
            // find a store when they start and can apply the saved options.
            w.world.createObject("SaveDataManager").addComponent<SaveDataManager>();
            EXPECT_TRUE(w.world.loadSceneNow("MainMenu")) << w.world.log().lines().back().text;
            w.frame();
        }
        GameObject& panel() { return *OptionsMenuUI::instance(w.world)->visuals.get(); }
        GameObject& inPanel(std::string_view path) { return panel().transform().find(path)->gameObject(); }
        // The highlight object stays in place under its button; whether its Image is enabled is
        // what marks the chosen avatar.
        bool highlighted(std::string_view button) {
            return inPanel(std::string(button) + "/Highlight").getComponent<Image>()->enabled();
        }
    };
    void SetUp() override {
        // Removes what an earlier run that ended before TearDown may have left, since an old save
        // would make a first launch start with stored options.
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
    }
    void TearDown() override { std::filesystem::remove_all(dataDir); }

    MemoryPreferenceStore prefs;
    // The process id in the name keeps test processes running at the same time out of each other's
    // folder.
    std::string dataDir =
        (std::filesystem::temp_directory_path() / ("saltwake-options-" + std::to_string(::getpid())))
            .string();
};

TEST_F(OptionsMenuTest, OpeningOnAFreshStoreShowsEverythingOnAndWritesNothing) {
    Launch l(prefs, dataDir);
    SaveData::flush(l.w.world); // the menu's first-start write runs on the writer thread
    SaveData::flush(l.w.world); // the first-start defaults reach the file on the writer thread
    const std::string before = test::readText(l.w.saveFile());
    l.w.press("SettingButton");
    l.w.run(0.5f);
    EXPECT_TRUE(l.panel().activeInHierarchy());
    EXPECT_TRUE(l.w.world.log().contains("Setting button Pressed"));
    for (const char* name : {"SoundToggle", "MusicToggle", "HapticToggle"})
        EXPECT_TRUE(l.inPanel(name).getComponent<Toggle>()->isOn) << name;
    EXPECT_TRUE(l.highlighted("BoyAvatarButton"));
    EXPECT_FALSE(l.highlighted("GirlAvatarButton"));
    // Without flushing here, a write caused by opening the panel could still be under way, and the
    // comparison with the earlier text would pass too soon.
    SaveData::flush(l.w.world);
    SaveData::flush(l.w.world);
    EXPECT_EQ(test::readText(l.w.saveFile()), before);
    EXPECT_FALSE(l.w.audio->soundsMuted());
}

TEST_F(OptionsMenuTest, ChangesAreSavedAndHeardAtOnceAndTheNextLaunchStartsMuted) {
    {
        Launch l(prefs, dataDir);
        l.w.press("SettingButton");
        l.w.run(0.5f);
        l.w.press("SoundToggle");
        EXPECT_TRUE(l.w.audio->soundsMuted()) << "muted at once";
        l.w.press("GirlAvatarButton");
        l.w.press("MusicToggle");
        EXPECT_TRUE(l.w.audio->musicMuted());
        // The fallback is true in all three reads, so false can come only from a stored value.
        EXPECT_FALSE(SaveData::getBool(l.w.world, "IsSoundOn", true));
        EXPECT_FALSE(SaveData::getBool(l.w.world, "IsMusicOn", true));
        EXPECT_FALSE(SaveData::getBool(l.w.world, "IsBoy", true));
        EXPECT_TRUE(l.highlighted("GirlAvatarButton"));
        EXPECT_FALSE(l.highlighted("BoyAvatarButton"));
    }
    // The first launch has been destroyed at the end of its block, so what this one knows of the
    // changes comes from the shared folder and preferences.
    Launch next(prefs, dataDir);
    const auto& records = next.w.audio->records();
    ASSERT_GE(records.size(), 2u);
    EXPECT_EQ(records[0].call, "muteMusic") << "muted before the menu music starts";
    EXPECT_EQ(records[1].call, "muteSounds");
    next.w.press("SettingButton");
    next.w.run(0.5f);
    EXPECT_FALSE(next.inPanel("SoundToggle").getComponent<Toggle>()->isOn) << "reopening shows it off";
}

TEST_F(OptionsMenuTest, BackHidesThePanelAfterTheCloseAnimationAlsoWhilePaused) {
    Launch l(prefs, dataDir);
    l.w.press("SettingButton");
    l.w.run(0.5f);
    // With the time scale at 0 an animation driven by game time would never finish, and the panel
    // would stay open for good.
    l.w.world.time().setTimeScale(0);
    l.w.press("BackButton");
    // The panel is still there after 0.25 s and must be gone by 0.75 s, so it is hidden at the end
    // of the animation and not at the press.
    l.w.run(0.25f); // the button's own press animation runs first
    EXPECT_TRUE(l.panel().activeInHierarchy());
    l.w.run(0.5f);
    EXPECT_FALSE(l.panel().activeInHierarchy());
}

TEST_F(OptionsMenuTest, MoreGamesOpensTheStoreAddressInTheBrowser) {
    Launch l(prefs, dataDir);
    l.w.press("SettingButton");
    l.w.run(0.5f);
    l.w.press("MoreGameButton");
    l.w.run(0.5f);
    ASSERT_EQ(l.w.opener->opened().size(), 1u);
    // Searching backwards from position 0 can match at the very start alone, so this is a test for
    // the prefix.
    EXPECT_EQ(l.w.opener->opened()[0].rfind("https://", 0), 0u);
}

TEST(ToggleSwitch, TwoQuickClicksStopTheFirstSlideAndNotifyFalseThenTrue) {
    World world;
    GameObject& sw = world.createObject("Switch");
    // The switch stays inactive until its handle image is set and the listener is added. Its
    // button is left unset on purpose: on activation it must find the one on its own object.
    sw.setActive(false);
    auto& button = sw.addComponent<Button>();
    GameObject& handle = world.createObject("Handle", &sw.transform());
    auto& handleRect = handle.addComponent<RectTransform>();
    handleRect.setAnchoredPosition({40, 0});
    auto& handleImage = handle.addComponent<Image>();
    auto& toggle = sw.addComponent<ToggleSwitch>();
    toggle.handleImage = &handleImage;
    std::vector<bool> notified;
    toggle.OnSwitchPressed.addListener(ListenerKey::tagged(&notified, 1),
                                       [&](ToggleSwitch*, bool on) { notified.push_back(on); });
    sw.setActive(true);
    EXPECT_EQ(toggle.toggle.get(), &button) << "the button on the same object";

    button.onClick.raise();
    // Six steps are 0.1 s, which leaves the handle somewhere between its resting place at 40 and
    // the far end at -40.
    for (int i = 0; i < 6; ++i)
        world.step(1.0f / 60.0f);
    const float midway = handleRect.anchoredPosition().x;
    EXPECT_LT(midway, 40.0f);
    EXPECT_GT(midway, -40.0f);
    button.onClick.raise();
    EXPECT_FLOAT_EQ(handleRect.anchoredPosition().x, midway) << "the new slide starts where the handle is";
    world.step(1.0f / 60.0f);
    EXPECT_GT(handleRect.anchoredPosition().x, midway) << "and heads back to the resting look";
    // One more second is ample for either slide. Had the first one kept running, it would have
    // gone on pulling the handle towards -40.
    for (int i = 0; i < 60; ++i)
        world.step(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(handleRect.anchoredPosition().x, 40.0f);
    EXPECT_EQ(notified, (std::vector<bool>{false, true}));
}

} // namespace
} // namespace sw
