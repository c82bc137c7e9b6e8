// The foam on the water: wakes that follow a boat's path, fade and never streak across a jump;
// splash rings that spread once per showing; and every wake, ring and shore of a busy sea drawn
// together in one or two draws. Frames of exactly 1/60 s.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/render.h"
#include "game/art/game_art.h"
#include "game/world/boat_highlight.h"
#include "game/world/wake_trail.h"
#include "game/world/water_rings.h"
#include "tests/game/world/pool_world.h"

namespace sw {
namespace {

constexpr float kFrame = 1.0f / 60;

struct Sea : test::PoolWorld {
    SceneFrame collect() {
        SceneFrame frame;
        collectScene(world, nullptr, frame);
        return frame;
    }
    GameObject& boat(Vec3 at) {
        GameObject& o = world.createObject("Boat");
        o.transform().setPosition(at);
        o.addComponent<WakeTrail>();
        return o;
    }
    // Sails every boat forward (+z) at `speed` for `seconds`.
    void sail(const std::vector<GameObject*>& boats, float speed, float seconds) {
        for (int i = 0; i < int(seconds / kFrame + 0.5f); ++i) {
            for (GameObject* b : boats)
                b->transform().setPosition(b->transform().position() + Vec3{0, 0, speed * kFrame});
            world.step(kFrame);
        }
    }
};

TEST(WakeTrail, FollowsThePathFadesBehindAndNeverStreaksAcrossAJump) {
    Sea sea;
    GameObject& boat = sea.boat({0, 0, 0});
    sea.sail({&boat}, 12, 3);
    SceneFrame frame = sea.collect();
    ASSERT_EQ(frame.ribbons.size(), 3u); // the trail and the two arms of the V
    const RibbonItem& trail = frame.ribbons[0];
    const float z = boat.transform().position().z;
    ASSERT_GE(trail.points.size(), 20u);
    EXPECT_LE(trail.points.size(), 33u); // old foam is gone: it lasts 1.8 s
    for (const RibbonPoint& p : trail.points) {
        EXPECT_LT(p.position.z, z);          // behind the boat
        EXPECT_GT(p.position.z, z - 12 * 2); // and not farther than its lifetime of sailing
    }
    EXPECT_LT(trail.points.front().color.a, trail.points.back().color.a * 0.2f);
    EXPECT_GT(trail.points.front().width, trail.points.back().width);
    EXPECT_FALSE(frame.particles.empty()); // bow spray at speed

    // A pooled boat handed out far away: no foam joins the two places.
    boat.transform().setPosition({300, 0, 0});
    sea.sail({&boat}, 12, 0.5f);
    frame = sea.collect();
    ASSERT_FALSE(frame.ribbons.empty());
    for (const RibbonPoint& p : frame.ribbons[0].points)
        EXPECT_NEAR(p.position.x, 300, 1.0f);

    // Stopped, the foam fades away and the sea is clear again.
    sea.sail({&boat}, 0, 2.5f);
    frame = sea.collect();
    EXPECT_TRUE(frame.ribbons.empty());
    EXPECT_TRUE(frame.particles.empty());
}

TEST(WaterRing, SpreadsOnceEachTimeItIsShown) {
    Sea sea;
    GameObject& splash = sea.world.createObject("Splash");
    splash.addComponent<WaterRing>();
    struct Step {
        float until; // seconds since shown
        std::size_t rings;
    } steps[] = {{0.1f, 1}, {0.5f, 2}, {1.2f, 1}, {1.6f, 0}};
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        float t = 0, lastRadius = 0;
        for (const Step& s : steps) {
            for (; t < s.until; t += kFrame)
                sea.world.step(kFrame);
            const SceneFrame frame = sea.collect();
            ASSERT_EQ(frame.ribbons.size(), s.rings) << "at " << s.until << " s";
            if (s.rings == 0) continue;
            const RibbonItem& ring = frame.ribbons[0];
            EXPECT_TRUE(ring.closed);
            const float radius = (ring.points[0].position - Vec3{0, ring.points[0].position.y, 0}).length();
            EXPECT_GT(radius, lastRadius);
            lastRadius = radius;
        }
        splash.setActive(false);
        splash.setActive(true);
    }
}

TEST(WaterEffects, EveryWakeRingShoreAndBoatLookOfABusySeaTakeTwoDraws) {
    Sea sea;
    GameObject& cam = sea.world.createObject("MainCamera");
    cam.setTag("MainCamera");
    cam.addComponent<Camera>();
    cam.transform().setRotation(Quat::euler(45, 0, 0));
    cam.transform().setPosition({0, 70, -70});
    std::vector<GameObject*> boats;
    for (int i = 0; i < 8; ++i)
        boats.push_back(&sea.boat({float(i % 4) * 12 - 18, 0, float(i / 4) * 14}));
    boats[0]->addComponent<BoatHighlight>();
    for (int i = 0; i < 4; ++i) {
        GameObject& island = sea.world.createObject("Island");
        island.transform().setPosition({float(i) * 25 - 40, 0, 40});
        island.addComponent<Shore>();
        GameObject& splash = sea.world.createObject("Splash");
        splash.transform().setPosition({float(i) * 9, 0, -10});
        splash.addComponent<WaterRing>();
    }
    sea.sail(boats, 12, 1);

    Renderer renderer(std::make_unique<RecordingBackend>(), "");
    renderer.art().add(gameArt());
    SceneFrame frame;
    collectScene(sea.world, &renderer, frame);
    FramePlan plan;
    planFrame(frame, renderer, plan);
    const auto dynamicDraws =
        std::count_if(plan.commands.begin(), plan.commands.end(), [](const DrawCommand& c) {
            return c.kind == DrawCommand::Kind::Dynamic && !c.dynamic.screenSpace;
        });
    EXPECT_GE(frame.ribbons.size(), 8u * 3 + 4 * 2 + 4);
    // Ribbons, spray and the boat's pool in one draw; the lamps, which keep their brightness
    // under the night look, in one more.
    EXPECT_EQ(dynamicDraws, 2);
}

} // namespace
} // namespace sw
