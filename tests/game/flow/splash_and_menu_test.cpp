/*
 * Takes the game from its first launch to the menu, and checks what is stored on the way. The
 * splash tests write two small scenes into the scratch folder, load the first and step frames
 * until the second appears; consent is kept in a preference store that outlives the launched
 * world. The menu tests build their objects directly and watch the save file system, the log and
 * the audio records. Pausing is tested here as well, both through GamePause and through counted
 * holds that share one world-wide request count. Timing is in whole frames of 1/60 s.
 */
#include <gtest/gtest.h>

#include "game/flow/game_pause.h"
#include "game/flow/play_default_music.h"
#include "game/flow/privacy_policy.h"
#include "game/flow/splash_screen_ui.h"
#include "game/save/save_data.h"
#include "game/save/save_data_manager.h"
#include "game/ui/main_menu_actions.h"
#include "tests/game/flow/game_world.h"
#include "tests/game/save/save_test_support.h"

namespace sw {
namespace {

// A printf pattern: %s takes the object's name and %d its vertical position. The text contains no
// other percent sign, which would be read as a format.
constexpr const char* kButton = R"({"name": "%s", "components": [
    {"type": "RectTransform", "fields": {"sizeDelta": [300, 100], "anchoredPosition": [0, %d]}},
    {"type": "Image"}, {"type": "Button"}]})";

// The filled pattern has to fit in 512 characters, since snprintf cuts off the rest and the scene
// would then be broken JSON. The short names used here stay far below that.
std::string button(const char* name, int y) {
    char text[512];
    std::snprintf(text, sizeof text, kButton, name, y);
    return text;
}

// A start scene like the game's: the store, the splash with its countdown and the notice.
std::string startScene() {
    // The raw text stops inside the notice's "children" list so that the three buttons can be
    // spliced in; the closing string then ends that list, the notice, the canvas's children, the
    // canvas, the object list and the scene. The notice finds its buttons by object path, so the
    // names passed to button() must match those paths.
    return std::string(R"({"format": 1, "objects": [
        {"name": "SaveDataManager", "components": [{"type": "SaveDataManager"}]},
        {"name": "SplashCanvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
                                                {"type": "SplashScreenUI"}],
         "children": [{"name": "PrivacyNotice", "components": [
             {"type": "RectTransform"},
             {"type": "PrivacyPolicy", "fields": {
                 "androidAppStorePolicyLink": "https://example.com/privacy",
                 "androidAppStoreTermsAndConditionLink": "https://example.com/terms",
                 "privacyPolicyButton": {"object": "SplashCanvas/PrivacyNotice/PrivacyPolicyButton", "component": "Button"},
                 "termsAndConditionButton": {"object": "SplashCanvas/PrivacyNotice/TermsButton", "component": "Button"},
                 "continueButton": {"object": "SplashCanvas/PrivacyNotice/ContinueButton", "component": "Button"},
                 "splashScreenUI": {"object": "SplashCanvas", "component": "SplashScreenUI"}}}],
           "children": [)") +
           button("PrivacyPolicyButton", 200) + "," + button("TermsButton", 0) + "," +
           button("ContinueButton", -200) + "]}]}]}";
}

// Holds the preferences outside the world: each test's world is a local that goes before the
// fixture does, and a value set before launch() is there when the scene loads.
class SplashTest : public ::testing::Test {
protected:
    // Both scene files are written before the first one is loaded, since the splash goes on to
    // MainMenu by itself. If the load fails, the last log line is printed as the reason.
    std::unique_ptr<test::GameWorld> launch() {
        auto w = std::make_unique<test::GameWorld>("splash", prefs);
        w->write("scenes/Initialization.json", startScene());
        w->write("scenes/MainMenu.json", R"({"format": 1, "objects": [{"name": "MenuRoot"}]})");
        EXPECT_TRUE(w->world.loadSceneNow("Initialization")) << w->world.log().lines().back().text;
        return w;
    }
    // MenuRoot exists only in the MainMenu scene, so finding it means that scene has loaded.
    static bool menuShown(test::GameWorld& w) { return w.world.find("MenuRoot") != nullptr; }

    MemoryPreferenceStore prefs;
};

TEST_F(SplashTest, FirstLaunchWaitsForConsentThenShowsTheMenuAfterTheLoadingTime) {
    auto w = launch();
    // Twice the 5 s loading time, so a countdown that ran without consent would have reached the
    // menu by now.
    w->run(10);
    EXPECT_FALSE(menuShown(*w)) << "the notice waits indefinitely";
    ASSERT_NE(w->world.find("PrivacyNotice"), nullptr);

    w->press("TermsButton");
    w->press("PrivacyPolicyButton");
    EXPECT_EQ(w->opener->opened(),
              (std::vector<std::string>{"https://example.com/terms", "https://example.com/privacy"}));
    EXPECT_FALSE(w->world.find("SplashCanvas")->getComponent<SplashScreenUI>()->_isPolicyRead)
        << "opening an address does not start the countdown";

    w->press("ContinueButton");
    EXPECT_EQ(prefs.getInt("ReadPolicy", 0), 1);
    EXPECT_EQ(w->world.find("PrivacyNotice"), nullptr) << "the notice is hidden";
    // The press has already stepped one frame. With these 294 frames that makes 295, about 4.92 s,
    // just short of 5; the next 12 bring it to about 5.12 s.
    w->run(4.9f);
    EXPECT_FALSE(menuShown(*w));
    w->run(0.2f);
    EXPECT_TRUE(menuShown(*w));
    w->run(0.1f);
    EXPECT_EQ(w->world.scene("Initialization"), nullptr) << "the start scene is gone";
    EXPECT_NE(SaveDataManager::instance(w->world), nullptr) << "the store survives it";
}

TEST_F(SplashTest, ASecondLaunchSkipsTheNotice) {
    // Set before the launch, in the place of an earlier consent, so the notice finds it when the
    // scene starts.
    prefs.setInt("ReadPolicy", 1);
    auto w = launch();
    w->frame();
    EXPECT_EQ(w->world.find("PrivacyNotice"), nullptr);
    w->run(4.9f);
    EXPECT_FALSE(menuShown(*w));
    w->run(0.3f);
    EXPECT_TRUE(menuShown(*w));
}

// Runs the menu on a file system that counts its renames, which the tests read as the number of
// saves written.
class MainMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Provided before the SaveDataManager is created, so that the store finds this file system
        // from the beginning.
        w.world.services().provide<SaveFileSystem>(files);
        w.world.createObject("SaveDataManager").addComponent<SaveDataManager>();
    }
    // Adds a new menu object on each call and steps a frame so that it starts. A second call in
    // one test therefore stands for another menu start over the same save data.
    MainMenuActions& startMenu() {
        auto& menu = w.world.createObject("MainMenu").addComponent<MainMenuActions>();
        w.frame();
        return menu;
    }

    // Outlives the world: the save store writes what is left when the world goes.
    test::FaultyFileSystem files;
    MemoryPreferenceStore prefs;
    test::GameWorld w{"menu", prefs};
};

TEST_F(MainMenuTest, FirstStartWritesTheDefaultsAndTheKnownFile) {
    startMenu();
    SaveData::flush(w.world);
    EXPECT_EQ(files.renames, 1) << "four defaults and the revive flag, in the one write of the frame";
    EXPECT_EQ(test::readText(w.saveFile()), test::kFirstStartSaveFile);
    startMenu();
    SaveData::flush(w.world);
    EXPECT_EQ(files.renames, 2) << "the next start writes only the revive flag";
}

TEST_F(MainMenuTest, OnlyMissingKeysAreFilled) {
    SaveData::setBool(w.world, "IsSoundOn", false);
    SaveData::setBool(w.world, "ReviveUsed", true);
    startMenu();
    // Three cases: a stored false is kept, the revive flag is cleared although it was stored, and
    // the missing music key is filled with true. Each fallback is the opposite of the expected
    // value, so none of them can pass by itself.
    EXPECT_FALSE(SaveData::getBool(w.world, "IsSoundOn", true));
    EXPECT_FALSE(SaveData::getBool(w.world, "ReviveUsed", true));
    EXPECT_TRUE(SaveData::getBool(w.world, "IsMusicOn", false));
}

TEST_F(MainMenuTest, ShopAndSettingsWithoutTheirScreensOnlyLog) {
    MainMenuActions& menu = startMenu();
    menu.shopButtonAction();
    menu.settingButtonAction();
    // Thirty frames, time enough for a scene change to happen if one had been requested; the menu
    // object must still be there afterwards.
    w.run(0.5f);
    EXPECT_TRUE(w.world.log().contains("Shop Button Pressed"));
    EXPECT_TRUE(w.world.log().contains(
        "The shop is not built yet: there is no scene 'ShopUI', so the menu stays open"));
    EXPECT_TRUE(w.world.log().contains("Setting button Pressed"));
    EXPECT_NE(w.world.find("MainMenu"), nullptr);
}

TEST_F(MainMenuTest, MenuMusicAndPause) {
    w.world.createObject("Music").addComponent<PlayDefaultMusic>();
    // An assertion that stops the test, because the lines below index the first two records.
    ASSERT_GE(w.audio->records().size(), 2u);
    EXPECT_EQ(w.audio->records()[0].call, "stopAllMusic");
    EXPECT_EQ(w.audio->records()[1].call, "playMusic");
    EXPECT_EQ(w.audio->records()[1].id, "DefaultBGMusic");

    // The saved switch and the audio state are both set to off, as they would be after using the
    // options. unPause() must not simply unmute.
    SaveData::setBool(w.world, "IsSoundOn", false);
    w.audio->setSoundsMuted(true); // the options switch turned effects off
    auto& pause = w.world.createObject("Pause").addComponent<GamePause>();
    pause.pause();
    EXPECT_EQ(w.world.time().timeScale(), 0);
    pause.unPause();
    EXPECT_EQ(w.world.time().timeScale(), 1);
    EXPECT_TRUE(w.audio->soundsMuted()) << "the player's sound switch holds after the pause";
}

TEST_F(MainMenuTest, TimeResumesOnlyWhenTheLastPauseHoldIsLetGo) {
    auto& pause = w.world.createObject("Pause").addComponent<GamePause>();
    PauseHold screen;
    // One hold from the screen; pause() adds a second and unPause() takes that one back, so one is
    // left and time stays stopped.
    screen.hold(w.world);
    pause.pause();
    pause.unPause();
    EXPECT_EQ(w.world.time().timeScale(), 0) << "the other screen still needs the pause";
    EXPECT_FALSE(w.audio->soundsMuted()) << "sound is on by default";
    resumeUnlessHeld(w.world);
    EXPECT_EQ(w.world.time().timeScale(), 0);
    {
        // Raises the count from one to two; the end of the block brings it back to one, with the
        // first hold untouched.
        PauseHold gone;
        gone.hold(w.world);
    } // a screen destroyed with its hold lets it go
    screen.release();
    screen.release(); // twice is once
    EXPECT_EQ(w.world.time().timeScale(), 1);
    // A second release that counted again would have left the count off zero.
    EXPECT_EQ(PauseRequests::of(w.world).count, 0);
}

} // namespace
} // namespace sw
