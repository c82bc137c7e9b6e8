// The HUD on the real play scene: a run of a boat under steady steering, checked every frame, then
// damage to half health. The labels agree with the score and the wallet, every visible marker
// stays inside the border, the pulses settle back on the base font, the captain ends wounded.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/data/data.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/ui.h"
#include "game/combat/health_so.h"
#include "game/data/star_point_so.h"
#include "game/game_types.h"
#include "game/hud/indicator.h"
#include "game/hud/player_expression.h"
#include "game/player/camera_follow.h"
#include "game/save/coin_so.h"
#include "tests/support/assets_root.h"

namespace sw {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

using test::assetsRoot;

struct PlayScene {
    Registry registry;
    std::unique_ptr<FileContent> content;
    Engine engine;
    World& world = engine.world();
    PlayScene() {
        registerGameTypes(registry);
        content = std::make_unique<FileContent>(registry, assetsRoot());
        world.setContentSource(content.get());
        world.random().setSeed(7);
        EXPECT_TRUE(world.loadSceneNow("DayMode"));
    }
    void frame(const Engine::Feed& feed = {}) { engine.frame(kFrame, feed); }
    Text& label(const char* path) { return *world.find(path)->getComponent<Text>(); }
};

TEST(DayModeHud, LabelsMarkersAndCaptainAgreeWithTheRun) {
    PlayScene r;
    auto* score = r.world.asset<StarPointSo>("StarPoint");
    auto* coins = r.world.asset<CoinSo>("Coin");
    auto* health = r.world.asset<HealthSo>("PlayerHealth");
    Text& kills = r.label("InGameUICanvas/InGameHud/KillCountLabel");
    Text& run = r.label("InGameUICanvas/InGameHud/CoinCountLabel");
    const float killBase = kills.fontSize, coinBase = run.fontSize;
    GameObject* container = r.world.find("InGameUICanvas/InGameHud/IndicatorContainer");
    ASSERT_NE(container, nullptr);

    // Steer in a slow circle so that enemies come from every side.
    r.frame([](Input& in) { in.feedTouch(0, TouchPhase::Began, {540, 960}); });
    int markersSeen = 0;
    for (int i = 0; i < 45 * 60; ++i) {
        const float a = float(i) * kFrame * 0.3f;
        r.frame([a](Input& in) {
            in.feedTouch(0, TouchPhase::Moved, {540 + 200 * std::cos(a), 960 + 200 * std::sin(a)});
        });
        if (health->current < 30) health->heal(100); // keep the run going
        ASSERT_EQ(kills.text, std::to_string(score->killCount()));
        ASSERT_EQ(run.text, std::to_string(coins->currentCoinCollectedCount()));
        ASSERT_EQ(score->star(), StarPointSo::levelFor(score->starRule, score->points()));
        const Vec2 size = Camera::main(r.world)->pixelSize();
        for (Indicator* m : container->getComponentsInChildren<Indicator>()) {
            if (!m->image || !m->image->enabled()) continue;
            ++markersSeen;
            const Vec3 at = m->transform().position();
            ASSERT_GE(at.x, 100);
            ASSERT_LE(at.x, size.x - 100);
            ASSERT_GE(at.y, 100);
            ASSERT_LE(at.y, size.y - 100);
        }
    }
    EXPECT_GT(score->killCount(), 0);
    EXPECT_GT(coins->currentCoinCollectedCount(), 0);
    EXPECT_GT(markersSeen, 0);
    int starLines = 0;
    for (const auto& line : r.world.log().lines())
        if (line.text.rfind("Star: ", 0) == 0) ++starLines;
    EXPECT_EQ(starLines > 0, score->star() > 0);

    r.frame([](Input& in) { in.feedTouch(0, TouchPhase::Ended, {540, 960}); });
    health->heal(100);
    health->takeDamage(health->max / 2);
    for (int i = 0; i < 4 * 60; ++i)
        r.frame();
    const std::string face = PlayerExpression::instance(r.world)->shownSprite();
    EXPECT_NE(face.find("Wounded"), std::string::npos) << face;

    // Once neither label has changed for a pulse's length, both are back at their base size.
    std::string lastKills = kills.text, lastRun = run.text;
    int quiet = 0;
    for (int i = 0; i < 20 * 60 && quiet < 15; ++i) {
        r.frame();
        const bool changed = kills.text != lastKills || run.text != lastRun;
        lastKills = kills.text;
        lastRun = run.text;
        quiet = changed ? 0 : quiet + 1;
    }
    ASSERT_GE(quiet, 15);
    EXPECT_FLOAT_EQ(kills.fontSize, killBase);
    EXPECT_FLOAT_EQ(run.fontSize, coinBase);
}

TEST(DayModeHud, AReviveShowsTheRunsCountersAgainAndEachStarMovesTheCamera) {
    PlayScene r;
    auto* score = r.world.asset<StarPointSo>("StarPoint");
    auto* health = r.world.asset<HealthSo>("PlayerHealth");
    auto* rig = Camera::main(r.world)->gameObject().getComponent<CameraFollow>();
    r.frame();
    const float base = rig->defaultRadius;
    score->addPoints(20);
    score->addPoints(20); // two kills, 40 points: two stars
    for (int i = 0; i < 60; ++i)
        r.frame();
    EXPECT_FLOAT_EQ(rig->defaultRadius, base + float(score->star())) << "one unit back per star";
    EXPECT_GT(score->star(), 0);

    health->takeDamage(1000); // the in-game interface hides, the game-over screen opens
    ASSERT_TRUE(health->revive());
    r.frame();
    EXPECT_EQ(r.label("InGameUICanvas/InGameHud/KillCountLabel").text, "2");
    auto* hearts = r.world.find("InGameUICanvas/HealthHud/Hearts")->getComponent<Image>();
    EXPECT_FLOAT_EQ(hearts->fillAmount, 1.0f) << "full again, though hidden while it filled";
}

} // namespace
} // namespace sw
