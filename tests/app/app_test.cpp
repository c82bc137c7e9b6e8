/*
 * Drives the program as its command line would: options are parsed or filled in by hand, a GameApp
 * is built from them, started, run to its time limit, and then its world, snapshot, log or state
 * file is examined. A failed start returns false and fills the error text, so tests that go on to
 * run assert it first. Input comes from scripts of JSON lines, each with a time and an action.
 * Files made by the tests go under gtest's temporary directory.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>
#include <thread>

#include <sys/stat.h>

#include "app/game_app.h"
#include "game/ui/dev_only.h"
#include "game/world/day_night_timer.h"
#include "tests/app/fresh_run.h"
#include "tests/game/save/save_test_support.h"
#include "tests/support/assets_root.h"

using namespace sw;
using sw::test::assetsRoot;
using sw::test::freshRun;

namespace {

// Sorted, so two worlds can be compared whatever order their kept objects were created in.
// Duplicates stay in the list, so a service kept twice shows up as a difference.
std::vector<std::string> keptNames(World& world) {
    std::vector<std::string> names;
    for (const GameObject* go : world.keptObjects())
        names.push_back(go->name());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(Options, ParsesTheCommandLineAndRejectsBadFlags) {
    AppOptions o;
    std::string error;
    ASSERT_TRUE(
        parseOptions({"--headless", "--seed", "7", "--scene", "DayMode", "--seconds", "2.5", "--state-out",
                      "s.json", "--ad-fill-rate", "0.25", "--dev", "--date", "2027-01-02"},
                     o, error));
    EXPECT_TRUE(o.dev);
    EXPECT_EQ(o.date, "2027-01-02");
    EXPECT_FLOAT_EQ(*o.adFillRate, 0.25f);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.scene, "DayMode");
    EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
    // The word after --autopilot is optional. "careful" is taken as its value, but a following
    // flag such as --headless must be left to be parsed as a flag of its own, and the end of the
    // line is fine too.
    for (const auto& [args, careful] :
         {std::pair{std::vector<std::string>{"--autopilot"}, false},
          std::pair{std::vector<std::string>{"--autopilot", "careful"}, true},
          std::pair{std::vector<std::string>{"--autopilot", "--headless"}, false}}) {
        AppOptions bot;
        ASSERT_TRUE(parseOptions(args, bot, error)) << error;
        EXPECT_TRUE(bot.autopilot);
        EXPECT_EQ(bot.autopilotCareful, careful);
    }
    // o still carries the values of the first parse here; only the screen is looked at, and
    // "1170x2532" must give width 1170 and height 2532 in that order.
    ASSERT_TRUE(parseOptions({"--screen", "1170x2532"}, o, error)) << error;
    EXPECT_EQ(*o.screen, (std::pair<int, int>{1170, 2532}));
    // Each row pairs a command line with a piece of the message it must give. A flag standing
    // where a value belongs counts as a missing value. Hexadecimal, a leading space, nan and inf
    // are refused although strtod would take them, and 2e17 is a proper number above the limit of
    // 1000000. "0x1920" reads as a screen of width 0, and 2027-02-30 has the right shape but is no
    // day of the calendar.
    const std::pair<std::vector<std::string>, const char*> bad[] = {
        {{"--fly"}, "unknown option '--fly'"},
        {{"--seed", "x"}, "--seed needs a whole number"},
        {{"--seconds", "-1"}, "--seconds needs"},
        {{"--scene"}, "--scene needs a value"},
        {{"--data-dir", "--headless"}, "--data-dir needs a value"},
        {{"--data-dir", ""}, "--data-dir needs a value, not an empty text"},
        {{"--scene", ""}, "--scene needs a value, not an empty text"},
        {{"--seconds", ""}, "--seconds needs a value, not an empty text"},
        {{"--seconds", "0x10"}, "--seconds needs a number of seconds from 0 to 1000000"},
        {{"--seconds", " 1"}, "--seconds needs"},
        {{"--seconds", "2e17"}, "--seconds needs"},
        {{"--seconds", "nan"}, "--seconds needs"},
        {{"--seconds", "inf"}, "--seconds needs"},
        {{"--ad-fill-rate", "1.5"}, "--ad-fill-rate needs a number from 0 to 1"},
        {{"--ad-fill-rate", "-0.1"}, "--ad-fill-rate needs"},
        {{"--ad-fill-rate", "nan"}, "--ad-fill-rate needs"},
        {{"--screen", "1170"}, "--screen needs WIDTHxHEIGHT"},
        {{"--screen", "0x1920"}, "--screen needs WIDTHxHEIGHT"},
        {{"--screen", "1080x99999"}, "--screen needs WIDTHxHEIGHT"},
        {{"--screen", "1080x-5"}, "--screen needs WIDTHxHEIGHT"},
        {{"--screen", "1080x1920x3"}, "--screen needs WIDTHxHEIGHT"},
        {{"--date", "2027-02-30"}, "--date needs a day written YYYY-MM-DD, not '2027-02-30'"},
        {{"--date", "tomorrow"}, "--date needs a day written YYYY-MM-DD"},
    };
    // Each row gets options of its own, so nothing set by an earlier row carries over. The message
    // is searched rather than compared whole, which lets a row give only its beginning.
    for (const auto& [args, expected] : bad) {
        AppOptions x;
        EXPECT_FALSE(parseOptions(args, x, error));
        EXPECT_NE(error.find(expected), std::string::npos) << error;
    }
}

TEST(GameApp, AScriptThatIsAFolderIsAOneLineError) {
    AppOptions o = freshRun("app_script_folder");
    // The temporary directory exists, so a check for existence alone would let it through; the
    // script has to be refused for its file type, and already in start.
    o.script = ::testing::TempDir();
    GameApp app(o, assetsRoot());
    std::string error;
    EXPECT_FALSE(app.start(error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
}

// Renaming a snapshot over a device node or a pipe would replace it with a file.
TEST(GameApp, StateOutWritesIntoAPipeAsItIsAndRefusesAFolder) {
    AppOptions o = freshRun("app_state_pipe");
    o.scene = "Sandbox";
    o.seconds = 0.1;
    // The pipe lies in the folder named after the run, which must already exist when mkfifo is
    // called.
    const std::string pipe = ::testing::TempDir() + "/app_state_pipe/state.pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    GameApp app(o, assetsRoot());
    std::string error;
    ASSERT_TRUE(app.start(error)) << error;
    ASSERT_EQ(app.run(), 0);
    std::string received;
    // Opening a pipe for writing waits until somebody opens it for reading, so the reader needs
    // its own thread or writeState would never return. It reads until the writer closes the pipe.
    std::thread reader([&] {
        std::ifstream in(pipe, std::ios::binary);
        received.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    });
    // EXPECT rather than ASSERT: leaving the test here would destroy a thread that has not been
    // joined, which ends the whole process. `received` may be read only after the join.
    EXPECT_TRUE(app.writeState(pipe, error)) << error;
    reader.join();
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));
    EXPECT_EQ(received.substr(0, 1), "{");
    EXPECT_FALSE(app.writeState(::testing::TempDir(), error));
    EXPECT_NE(error.find("is a folder"), std::string::npos) << error;
}

TEST(GameApp, HeadlessRunWritesASnapshotOfTheScene) {
    AppOptions o;
    o.headless = true;
    o.dataDir = ::testing::TempDir() + "/app_data";
    o.scene = "Sandbox";
    o.seconds = 0.5;
    GameApp app(o, std::string(SALTWAKE_BINARY_DIR) + "/assets");
    std::string error;
    ASSERT_TRUE(app.start(error)) << error;
    EXPECT_EQ(app.run(), 0);
    const DataValue snap = app.snapshot();
    // The headless run steps 60 frames a second: 0.5 s * 60 = 30 frames, exactly, however long the
    // machine took over them.
    EXPECT_EQ(snap.find("frame")->asNumber(), 30);
    // This refers into snap, so snap has to stay alive as long as it is used.
    const DataValue& scene = snap.find("scenes")->items()[0];
    EXPECT_EQ(scene.find("name")->asString(), "Sandbox");
    // Positions count here: the scene's first object must have "Marker" as its first child, so
    // reordering the Sandbox scene breaks this line.
    EXPECT_EQ(scene.find("objects")->items()[0].find("children")->items()[0].find("name")->asString(),
              "Marker");
    for (const char* key : {"kept", "assets", "log", "audio", "haptics", "ads", "opened", "render"})
        EXPECT_NE(snap.find(key), nullptr) << key;

    // The state file is replaced whole, with no temporary left; a folder that is not there is an error.
    const std::string state = ::testing::TempDir() + "/app_state.json";
    std::string error2;
    ASSERT_TRUE(app.writeState(state, error2)) << error2;
    EXPECT_EQ(test::readText(state).substr(0, 1), "{");
    EXPECT_FALSE(std::filesystem::exists(state + ".tmp"));
    // The parent folders do not exist and writeState does not create them.
    EXPECT_FALSE(app.writeState(::testing::TempDir() + "/no/such/folder/state.json", error2));
    EXPECT_NE(error2.find("cannot write"), std::string::npos) << error2;
}

TEST(GameApp, MissingSceneOrBadScriptIsAOneLineError) {
    AppOptions o;
    o.headless = true;
    o.scene = "NoSuchScene";
    GameApp app(o, std::string(SALTWAKE_BINARY_DIR) + "/assets");
    std::string error;
    EXPECT_FALSE(app.start(error));
    EXPECT_NE(error.find(World::missingSceneMessage("NoSuchScene")), std::string::npos) << error;
    // The message must have no line break, so that it stays a single line wherever it is printed.
    EXPECT_EQ(error.find('\n'), std::string::npos);
    // A load at run time logs the same message, once.
    GameApp running(o, std::string(SALTWAKE_BINARY_DIR) + "/assets");
    // This app is never started: its world is there from construction on. No frame is stepped
    // before the log is read, so both kinds of load must have logged by the time they return.
    running.world().loadScene("NoSuchScene");
    running.world().loadSceneNow("NoSuchScene");
    // Adds 1 for each log line that equals the message exactly; two loads make 2, and a message
    // logged twice by one load would make it more.
    std::size_t said = 0;
    for (const LogLine& line : running.world().log().lines())
        said += line.text == World::missingSceneMessage("NoSuchScene");
    EXPECT_EQ(said, 2u) << "one line per load";

    const std::string script = ::testing::TempDir() + "/bad_script.jsonl";
    std::ofstream(script) << "{\"t\":0,\"press\":\"A\"}\n{\"t\":1}\n";
    AppOptions s;
    s.headless = true;
    s.scene = "Sandbox";
    s.script = script;
    GameApp scripted(s, std::string(SALTWAKE_BINARY_DIR) + "/assets");
    EXPECT_FALSE(scripted.start(error));
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
}

TEST(GameApp, FromTheStartSceneThroughTheMenuToTheSea) {
    const std::string dir = ::testing::TempDir() + "/app_flow";
    // Saves left by an earlier run of the test would change what the start scenes do, so the
    // folder begins empty.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The second press waits until 8 s because the menu needs time to come up after the first one;
    // the run then has two more seconds in which to load the sea.
    std::ofstream(dir + "/play.jsonl")
        << "{\"t\":1.0,\"press\":\"ContinueButton\"}\n{\"t\":8.0,\"press\":\"PlayButton\"}\n";
    AppOptions o;
    o.headless = true;
    o.dataDir = dir + "/data";
    o.script = dir + "/play.jsonl";
    o.seconds = 10;
    GameApp app(o, std::string(SALTWAKE_BINARY_DIR) + "/assets");
    std::string error;
    ASSERT_TRUE(app.start(error)) << error;
    app.run();
    ASSERT_NE(app.world().activeScene(), nullptr);
    EXPECT_EQ(app.world().activeScene()->name(), "DayMode");
    EXPECT_NE(app.world().find("PlayerBoat"), nullptr);
    // A headless run still counts its draw calls, so a scene that would draw nothing is noticed
    // without a window.
    EXPECT_GT(app.snapshot().find("render")->find("drawCalls")->asNumber(), 0);
}

TEST(GameApp, ALaterStartSceneBringsUpTheKeptServicesWithoutTheSplash) {
    // Through the splash to the menu, and straight to the menu: the same services and the same
    // first-start save file. (One app at a time: the managers' single instances are process-wide.)
    AppOptions through = freshRun("app_through_splash", "{\"t\":1.0,\"press\":\"ContinueButton\"}\n");
    through.seconds = 7;
    std::vector<std::string> keptThroughSplash;
    std::string error;
    {
        // The block ends this app before the next is built; only the names, copied out as strings,
        // outlive its world.
        GameApp splash(through, assetsRoot());
        ASSERT_TRUE(splash.start(error)) << error;
        ASSERT_EQ(splash.run(), 0);
        ASSERT_EQ(splash.world().activeScene()->name(), "MainMenu");
        keptThroughSplash = keptNames(splash.world());
    }
    AppOptions direct = freshRun("app_direct_menu");
    direct.scene = "MainMenu";
    direct.seconds = 0.5;
    GameApp menu(direct, assetsRoot());
    ASSERT_TRUE(menu.start(error)) << error;
    ASSERT_EQ(menu.run(), 0);
    EXPECT_EQ(menu.world().activeScene()->name(), "MainMenu");
    EXPECT_EQ(menu.world().scenes().size(), 1u);
    EXPECT_EQ(menu.world().find("SplashCanvas"), nullptr);
    EXPECT_EQ(keptNames(menu.world()), keptThroughSplash);
    // The comparison above would also hold for two empty lists, so the names themselves are pinned
    // as well.
    EXPECT_EQ(keptNames(menu.world()),
              (std::vector<std::string>{"AdsManager", "PopupDisplay", "SaveDataManager"}));
    EXPECT_EQ(test::readText(through.dataDir + "/GameData.json"), test::kFirstStartSaveFile);
    EXPECT_EQ(test::readText(direct.dataDir + "/GameData.json"), test::kFirstStartSaveFile);
}

TEST(GameApp, TheDesignerToolsAreOnScreenOnlyWithDev) {
    for (const bool dev : {false, true}) {
        AppOptions o = freshRun(dev ? "app_dev" : "app_player");
        o.scene = "DayMode";
        o.seconds = 0.5;
        o.dev = dev;
        GameApp app(o, assetsRoot());
        std::string error;
        ASSERT_TRUE(app.start(error)) << error;
        ASSERT_EQ(app.run(), 0);
        std::vector<std::string> tools;
        // The search has to return tools that are switched off too: without dev the same two names
        // are expected although each is inactive.
        for (const DevOnly* tool : app.world().findObjectsOfType<DevOnly>(true)) {
            tools.push_back(tool->gameObject().name());
            EXPECT_EQ(tool->gameObject().activeInHierarchy(), dev) << tools.back();
        }
        std::sort(tools.begin(), tools.end());
        // Pins the list itself, because the checks inside the loop would pass unseen if no tool
        // were found.
        EXPECT_EQ(tools, (std::vector<std::string>{"DayNightCanvas", "LogToggleButton"}));
        const auto* timer = app.world().find("DayNightCycle")->getComponent<DayNightTimer>();
        ASSERT_NE(timer, nullptr);
        EXPECT_TRUE(timer->isActiveAndEnabled()) << "the automatic day-night timer runs either way";
    }
}

TEST(GameApp, ScriptCallsARegisteredOperationByNameAndNamesTheLineOfABadOne) {
    // Both calls fall due at the same time. The first is valid and must take effect although the
    // second fails.
    AppOptions o = freshRun("app_call", "{\"t\":0.5,\"call\":\"MenuCanvas.PlayButtonAction\"}\n"
                                        "{\"t\":0.5,\"call\":\"MenuCanvas.Fly\"}\n");
    o.scene = "MainMenu";
    o.seconds = 2;
    GameApp app(o, assetsRoot());
    std::string error;
    ASSERT_TRUE(app.start(error)) << error;
    ::testing::internal::CaptureStderr();
    // start accepted this script, since the operation's name is looked up only when its line is
    // due. The failure therefore shows in the exit code, 2, and not as a start error.
    EXPECT_EQ(app.run(), 2);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(app.world().activeScene()->name(), "DayMode") << "the play button's operation ran";
    EXPECT_NE(err.find("Script line 2: scene object 'MenuCanvas' has no component with an operation 'Fly'"),
              std::string::npos)
        << err;
    // The same complaint goes to the world's log as well as to stderr.
    EXPECT_TRUE(app.world().log().contains("Script line 2:"));
}

namespace {

// The "rect" of the named object's rectangle in a snapshot, or none.
std::optional<std::array<double, 4>> placedRect(const DataValue& objects, std::string_view name) {
    // Searches depth first, so of several objects with one name the first in file order that has a
    // RectTransform wins. A match without one does not end the search: its children and the
    // objects after it are still tried.
    for (const DataValue& o : objects.items()) {
        if (o.find("name")->asString() == name)
            for (const DataValue& c : o.find("components")->items())
                if (c.find("type")->asString() == "RectTransform") {
                    const DataValue& r = *c.find("fields")->find("rect");
                    return std::array<double, 4>{r[0].asNumber(), r[1].asNumber(), r[2].asNumber(),
                                                 r[3].asNumber()};
                }
        if (const DataValue* children = o.find("children"))
            if (auto found = placedRect(*children, name)) return found;
    }
    return std::nullopt;
}

} // namespace

TEST(GameApp, AHeadlessPhoneOfAnySizeSeesTheWholeMenuInTheSnapshotsRects) {
    // Phones from 9:19.5 to a 3:4 tablet: the menu's buttons sit inside the screen, centred, and
    // the background covers all of it.
    const std::pair<int, int> screens[] = {{1170, 2532}, {1080, 2400}, {1536, 2048}, {720, 1280}};
    for (const auto& [width, height] : screens) {
        // The widths all differ, so each screen gets its own run folder.
        AppOptions o = freshRun("app_screen_" + std::to_string(width));
        o.scene = "MainMenu";
        o.seconds = 0.5;
        o.screen = {width, height};
        GameApp app(o, assetsRoot());
        std::string error;
        ASSERT_TRUE(app.start(error)) << error;
        ASSERT_EQ(app.run(), 0);
        const DataValue snap = app.snapshot();
        const DataValue& objects = *snap.find("scenes")->items()[0].find("objects");
        for (const char* button : {"PlayButton", "ShopButton", "SettingButton"}) {
            const auto r = placedRect(objects, button);
            ASSERT_TRUE(r) << button;
            const auto [x, y, w, h] = *r;
            EXPECT_TRUE(x >= 0 && y >= 0 && x + w <= width && y + h <= height) << button << " at " << width;
            // The rect is x, y, width, height, so x + w / 2 is the button's middle. On the 1170
            // wide screen it must lie within 1 of 585.
            EXPECT_NEAR(x + w / 2, width / 2.0, 1) << button << " at " << width;
        }
        const auto bg = placedRect(objects, "Background");
        ASSERT_TRUE(bg);
        EXPECT_NEAR((*bg)[2], width, 1);
        EXPECT_NEAR((*bg)[3], height, 1);
    }
}
