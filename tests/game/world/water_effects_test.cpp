// The foam on the water: wakes that follow a boat's path, fade and never streak across a jump;
// splash rings that spread once per showing; and every wake, ring and shore of a busy sea drawn
// together in one or two draws. Frames of exactly 1/60 s.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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
    explicit Sea(WorldConfig config = {}) : PoolWorld(config) {}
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

SceneFrame visible(SceneFrame frame) {
    constexpr float kClear = 1e-3f;
    for (RibbonItem& r : frame.ribbons)
        std::erase_if(r.points, [](const RibbonPoint& p) { return p.color.a < kClear; });
    for (ParticleBatchItem& b : frame.particles)
        std::erase_if(b.particles, [](const ParticleItem& p) { return p.color.a < kClear; });
    return frame;
}

// With the frame's shortcuts the foam is aged when drawn rather than every frame: what is drawn
// must be the foam of the frame-by-frame run, for straight runs, turns, a stop, uneven frames
// and a jump.
TEST(WakeTrail, DrawsTheSameFoamWhetherAgedEveryFrameOrWhenDrawn) {
    struct Case {
        const char* name;
        float (*frameTime)(int frame);
        // Where the boat is and where it heads (degrees about the vertical) at a frame.
        void (*pose)(int frame, Vec3& at, float& heading);
    } cases[] = {
        {"straight at full speed", [](int) { return kFrame; },
         [](int f, Vec3& at, float& heading) {
             at = {0, 0, 14 * kFrame * float(f)};
             heading = 0;
         }},
        {"circling", [](int) { return kFrame; },
         [](int f, Vec3& at, float& heading) {
             const float a = float(f) * kFrame * 0.8f;
             at = {30 * std::cos(a), 0, 30 * std::sin(a)};
             heading = -a * kRad2Deg;
         }},
        {"speeding up, then stopping", [](int) { return kFrame; },
         [](int f, Vec3& at, float& heading) {
             const float t = std::min(float(f), 150.0f) * kFrame;
             at = {0, 0, 3 * t * t};
             heading = 0;
         }},
        {"uneven frames", [](int f) { return f % 3 == 0   ? 1.0f / 30
                                             : f % 3 == 1 ? kFrame
                                                          : 1.0f / 45; },
         [](int f, Vec3& at, float& heading) {
             at = {float(f) * 0.2f, 0, float(f) * 0.15f};
             heading = 53;
         }},
        {"a jump", [](int) { return kFrame; },
         [](int f, Vec3& at, float& heading) {
             at = {f < 100 ? 0.0f : 200.0f, 0, 12 * kFrame * float(f)};
             heading = 0;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sea everyFrame(WorldConfig{.frameShortcuts = false}), whenDrawn;
        GameObject* boats[] = {&everyFrame.boat({}), &whenDrawn.boat({})};
        for (int f = 0; f < 240; ++f) {
            Vec3 at;
            float heading = 0;
            c.pose(f, at, heading);
            for (GameObject* b : boats) {
                b->transform().setPosition(at);
                b->transform().setRotation(Quat::euler(0, heading, 0));
            }
            everyFrame.world.step(c.frameTime(f));
            whenDrawn.world.step(c.frameTime(f));
            if (f % 20 != 19) continue;
            SCOPED_TRACE(f);
            // Foam in its last moments is clear (its alpha within rounding of 0), and the two
            // clocks may part it a frame apart: only what shows is compared.
            const SceneFrame a = visible(everyFrame.collect()), b = visible(whenDrawn.collect());
            ASSERT_EQ(a.ribbons.size(), b.ribbons.size());
            for (std::size_t r = 0; r < a.ribbons.size(); ++r) {
                ASSERT_EQ(a.ribbons[r].points.size(), b.ribbons[r].points.size());
                for (std::size_t i = 0; i < a.ribbons[r].points.size(); ++i) {
                    const RibbonPoint &p = a.ribbons[r].points[i], &q = b.ribbons[r].points[i];
                    EXPECT_LT(Vec3::distance(p.position, q.position), 1e-3f);
                    EXPECT_NEAR(p.width, q.width, 1e-4f);
                    EXPECT_NEAR(p.color.a, q.color.a, 1e-4f);
                }
            }
            ASSERT_EQ(a.particles.size(), b.particles.size());
            for (std::size_t s = 0; s < a.particles.size(); ++s) {
                ASSERT_EQ(a.particles[s].particles.size(), b.particles[s].particles.size());
                for (std::size_t i = 0; i < a.particles[s].particles.size(); ++i) {
                    const ParticleItem &p = a.particles[s].particles[i], &q = b.particles[s].particles[i];
                    EXPECT_LT(Vec3::distance(p.position, q.position), 1e-3f);
                    EXPECT_NEAR(p.size, q.size, 1e-4f);
                    EXPECT_NEAR(p.color.a, q.color.a, 1e-4f);
                }
            }
        }
    }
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
