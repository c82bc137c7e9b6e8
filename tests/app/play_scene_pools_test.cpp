// The play scene run by the careful bot for 70 seconds: every pool hands copies out and takes them back,
// each copy out sits under its spawner, nothing is refused or made once warm; pressing
// NightButton fades to the night look within 3 seconds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/game_app.h"
#include "engine/render/render.h"
#include "game/world/pool_asset.h"

using namespace sw;

namespace {

AppOptions playOptions(const std::string& name, double seconds) {
    AppOptions o;
    o.headless = true;
    o.autopilot = true;
    o.autopilotCareful = true; // the careful bot is still on its first run after 70 s
    o.seed = 3;
    o.seedGiven = true;
    o.scene = "DayMode";
    o.seconds = seconds;
    o.dataDir = ::testing::TempDir() + "/" + name;
    return o;
}

} // namespace

TEST(PlayScenePools, SeventySecondsOfPlayReuseCopiesUnderTheirSpawners) {
    GameApp app(playOptions("pools_70s", 70), std::string(SALTWAKE_BINARY_DIR) + "/assets");
    std::string error;
    ASSERT_TRUE(app.start(error)) << error;
    app.run();
    World& world = app.world();
    int pools = 0, tookBack = 0, reused = 0;
    for (DataAsset* a : world.assets()) {
        auto* pool = dynamic_cast<PoolAsset*>(a);
        if (!pool) continue;
        ++pools;
        if (pool->givenBack() > 0) ++tookBack;
        if (pool->handedOut() > pool->created()) ++reused;
        EXPECT_EQ(pool->refusedGiveBacks(), 0) << a->name();
        // Pool sizes are designer data: each must hold the copies its spawner keeps out.
        EXPECT_EQ(pool->createdAfterWarm(), 0) << a->name();
    }
    EXPECT_GE(pools, 4);
    EXPECT_GE(tookBack, 4) << "enemy, island and pickup pools took copies back";
    EXPECT_GE(reused, 2) << "and handed some out again";
    GameObject* spawners = world.find("Spawners");
    ASSERT_NE(spawners, nullptr);
    int out = 0;
    for (Transform* spawner : spawners->transform().children())
        for (Transform* copy : spawner->children())
            out += copy->gameObject().activeSelf();
    EXPECT_GT(out, 10);
}

TEST(PlayScenePools, PressingNightFadesToTheNightLookWithinThreeSeconds) {
    const std::string script = ::testing::TempDir() + "/night.jsonl";
    std::ofstream(script) << "{\"t\":1.0,\"press\":\"NightButton\"}\n";
    AppOptions o = playOptions("pools_night", 4);
    o.script = script;
    o.dev = true; // the Day/Night buttons are designer tools
    GameApp app(o, std::string(SALTWAKE_BINARY_DIR) + "/assets");
    std::string error;
    ASSERT_TRUE(app.start(error)) << error;
    app.run();
    auto* day = app.world().find("DayNightCycle/DayVolume")->getComponent<PostProcessVolume>();
    auto* night = app.world().find("DayNightCycle/NightVolume")->getComponent<PostProcessVolume>();
    EXPECT_GE(night->weight, 0.98f);
    EXPECT_FLOAT_EQ(day->weight, 1 - night->weight);
}
