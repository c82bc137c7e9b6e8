#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/game_app.h"

using namespace sw;

TEST(Options, ParsesTheCommandLineAndRejectsBadFlags) {
    AppOptions o;
    std::string error;
    ASSERT_TRUE(parseOptions(
        {"--headless", "--seed", "7", "--scene", "DayMode", "--seconds", "2.5", "--state-out", "s.json"}, o,
        error));
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.scene, "DayMode");
    EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
    const std::pair<std::vector<std::string>, const char*> bad[] = {
        {{"--fly"}, "unknown option '--fly'"},
        {{"--seed", "x"}, "--seed needs a whole number"},
        {{"--seconds", "-1"}, "--seconds needs"},
        {{"--scene"}, "--scene needs a value"},
        {{"--data-dir", "--headless"}, "--data-dir needs a value"},
    };
    for (const auto& [args, expected] : bad) {
        AppOptions x;
        EXPECT_FALSE(parseOptions(args, x, error));
        EXPECT_NE(error.find(expected), std::string::npos) << error;
    }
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
    EXPECT_EQ(snap.find("frame")->asNumber(), 30);
    const DataValue& scene = snap.find("scenes")->items()[0];
    EXPECT_EQ(scene.find("name")->asString(), "Sandbox");
    EXPECT_EQ(scene.find("objects")->items()[0].find("children")->items()[0].find("name")->asString(),
              "Marker");
    for (const char* key : {"kept", "assets", "log", "audio", "haptics", "ads", "opened", "render"})
        EXPECT_NE(snap.find(key), nullptr) << key;
}

TEST(GameApp, MissingSceneOrBadScriptIsAOneLineError) {
    AppOptions o;
    o.headless = true;
    o.scene = "NoSuchScene";
    GameApp app(o, std::string(SALTWAKE_BINARY_DIR) + "/assets");
    std::string error;
    EXPECT_FALSE(app.start(error));
    EXPECT_NE(error.find("NoSuchScene"), std::string::npos);
    EXPECT_EQ(error.find('\n'), std::string::npos);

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
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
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
    EXPECT_GT(app.snapshot().find("render")->find("drawCalls")->asNumber(), 0);
}
