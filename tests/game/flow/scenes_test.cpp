// The game's own start scene and main menu, run as the app runs them.
#include <gtest/gtest.h>

#include "game/save/save_data.h"

#include "game/data/event_channels.h"
#include "game/data/popup_extension.h"
#include "game/save/save_data_manager.h"
#include "game/ui/set_popup.h"
#include "tests/game/flow/game_world.h"
#include "tests/game/save/save_test_support.h"

namespace sw {
namespace {

const std::string kAssets = std::string(SALTWAKE_BINARY_DIR) + "/assets";

// Preferences and the save folder live in the fixture, outside the launched world, so a test can
// prepare them before launch() and read them afterwards.
class GameScenes : public ::testing::Test {
protected:
    std::unique_ptr<test::GameWorld> launch() {
        // The built assets supply the scenes, while the save goes to the fixture's folder, where a
        // test can put a file beforehand.
        auto w = std::make_unique<test::GameWorld>("scenes", prefs, kAssets, data.file(""));
        EXPECT_TRUE(w->world.loadSceneNow("Initialization")) << w->world.log().lines().back().text;
        return w;
    }
    static std::string panelText(test::GameWorld& w) {
        GameObject* text = w.world.find("PopupDisplay/LogPanel/LogText");
        // A missing panel gives a text of its own, so it is not mistaken for an empty panel.
        return text ? text->getComponent<Text>()->text : "(no log panel)";
    }

    MemoryPreferenceStore prefs;
    test::ScratchFolder data;
};

TEST_F(GameScenes, FreshInstallThroughTheNoticeToTheMainMenu) {
    auto w = launch();
    w->frame();
    EXPECT_EQ(panelText(*w), "Log [1]: The file " + w->saveFile() + " doesn't exist.\n");
    w->run(2);
    ASSERT_NE(w->world.find("ContinueButton"), nullptr) << "the notice waits for consent";
    w->press("ContinueButton");
    EXPECT_EQ(prefs.getInt("ReadPolicy", 0), 1);
    // The loading time is 5 seconds from consent; the extra 0.3 leaves room for the scene change.
    w->run(5.3f);
    ASSERT_NE(w->world.find("MenuCanvas"), nullptr);
    EXPECT_EQ(w->world.scene("Initialization"), nullptr);
    // The save is written on another thread, so it is flushed before the file is compared.
    SaveData::flush(w->world);
    EXPECT_EQ(test::readText(w->saveFile()), test::kFirstStartSaveFile);
    EXPECT_TRUE(w->audioCalled("playMusic", "DefaultBGMusic"));
    EXPECT_NE(w->world.find("PopupDisplay"), nullptr) << "the display survives the start scene";

    w->press("ShopButton");
    w->run(0.5f);
    EXPECT_TRUE(w->audioCalled("playSound", "ButtonClickSound"));
    EXPECT_TRUE(w->world.log().contains("Shop Button Pressed"));
    EXPECT_EQ(w->world.find("MenuCanvas"), nullptr);
    ASSERT_NE(w->world.find("ShopCanvas"), nullptr) << "the shop replaces the menu";
    w->press("HomeButton");
    w->run(0.5f);
    ASSERT_NE(w->world.find("MenuCanvas"), nullptr) << "and home leads back";
    w->press("SettingButton");
    w->run(0.3f);
    EXPECT_TRUE(w->world.log().contains("Setting button Pressed"));
    w->press("PlayButton");
    w->run(0.3f);
    EXPECT_NE(w->world.find("MenuCanvas"), nullptr);
}

TEST_F(GameScenes, ASecondLaunchSkipsTheNoticeAndReadsTheSave) {
    // Both the consent and the save must be in place before launch: the consent skips the notice,
    // and a save file that loads keeps the log panel empty.
    prefs.setInt("ReadPolicy", 1);
    test::writeText(data.file("GameData.json"), test::kFirstStartSaveFile);
    auto w = launch();
    w->frame();
    EXPECT_EQ(w->world.find("ContinueButton"), nullptr);
    EXPECT_EQ(panelText(*w), "");
    w->run(5.3f);
    ASSERT_NE(w->world.find("MenuCanvas"), nullptr);
    EXPECT_EQ(test::readText(w->saveFile()), test::kFirstStartSaveFile)
        << "only the revive flag was written again";
}

TEST_F(GameScenes, TheStoresNoticesReachPopupsAndTheLogPanel) {
    // JSON cut off after a key, so loading fails. The check below matches just the fixed start of
    // the notice, since the error's own words follow it.
    test::writeText(data.file("GameData.json"), "{ \"intData\": ");
    auto w = launch();
    w->frame();
    EXPECT_NE(panelText(*w).find("Log [1]: This system exception has been thrown during loading: "),
              std::string::npos);
    PopupExtension::showPopup(w->world.asset<PopupEvent>("PopupEvent"), w->world.log(), "Body", "Title",
                              false);
    std::vector<SetPopup*> shown = w->world.findObjectsOfType<SetPopup>();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->title->text, "Title");
    // The failed load took number 1, so the popup's body is logged as 2: with onlyLog false the
    // message goes both to a popup and to the panel.
    EXPECT_NE(panelText(*w).find("Log [2]: Body\n"), std::string::npos);
    w->run(3.6f);
    EXPECT_TRUE(w->world.findObjectsOfType<SetPopup>().empty());
}

} // namespace
} // namespace sw
