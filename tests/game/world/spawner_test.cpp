// Spawners: ring points, the star-level gate and interval, copies under their spawner, the pickup
// timing, and the interval checks at load.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/data/data.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "game/data/star_point_so.h"
#include "game/data/target_so.h"
#include "game/game_types.h"
#include "game/world/adaptive_spawner.h"
#include "game/world/consume_able_item_pool.h"
#include "game/world/consume_able_item_spawner.h"
#include "game/world/point_in_donut_2d.h"
#include "tests/game/world/pool_world.h"

namespace sw {
namespace {

// Checks spawners against small worlds built in code. The fixture holds a boat as the ring's
// target, star points that set the level and a pool to draw from; its helpers hang a ring and a
// spawner on one object. Each test then steps the world and reads what the pool handed out, where
// the copies lie or what the interval has become. The last test leaves the fixture aside and loads
// scene files from disk, to see bad intervals refused by name.
struct SpawnerSea : test::PoolWorld {
    TargetSo* target = nullptr;
    StarPointSo* stars = nullptr;
    ScriptAblePool* crates = nullptr;

    // The boat stands away from the origin, so a ring centred on the world instead of on its
    // target would fail the distance checks.
    SpawnerSea() {
        target = &static_cast<TargetSo&>(world.addAsset("PlayerTarget", std::make_unique<TargetSo>()));
        GameObject& boat = world.createObject("PlayerBoat");
        boat.transform().setPosition({50, 0, -20});
        target->tracked.reset(&boat);
        auto so = std::make_unique<StarPointSo>();
        so->starRule = {1, 2, 3, 4, 5}; // one point per level
        stars = &static_cast<StarPointSo&>(world.addAsset("StarPoint", std::move(so)));
        crates = &pool("CratePool", 64);
    }
    PointInDonut2D& ring(GameObject& go, float inner, float outer) {
        auto& r = go.addComponent<PointInDonut2D>();
        r.targetSo = target;
        r.spawnerInnerRadius = inner;
        r.spawnerRadius = outer;
        return r;
    }
    // The object is built dormant so that nothing runs half configured: ring, pool, curve and gate
    // are set first, then onLoaded, and activation comes last. With activesAt left at 0 the gate
    // is open from level 0.
    AdaptiveSpawner& adaptive(Curve curve, float activesAt = 0) {
        GameObject& go = world.createDormantObject("CrateSpawner", nullptr);
        ring(go, 100, 200);
        auto& s = go.addComponent<AdaptiveSpawner>();
        s.starPointSo = stars;
        s.scriptAblePool = crates;
        s.curve = std::move(curve);
        s.activesAt = activesAt;
        s.onLoaded();
        world.activateBuilt(go);
        return s;
    }
    // Clearing first makes the level absolute rather than added to the last one: setLevel(3) then
    // setLevel(2) ends on 2 points, not 5. Level 0 is the cleared state itself, so no points are
    // added.
    void setLevel(int level) {
        stars->resetPointsAndKills();
        if (level > 0) stars->addPoints(level);
    }
};

TEST(Spawners, RingPointsLieBetweenTheRadiiAroundTheBoatInItsPlane) {
    struct Case {
        float inner, outer;
    };
    // The second ring has no width, so every point must lie at 150; the third has no hole, so
    // points may fall right up to the boat.
    for (Case c : {Case{100, 200}, Case{150, 150}, Case{0, 10}}) {
        SpawnerSea sea;
        GameObject& go = sea.world.createObject("Ring");
        PointInDonut2D& ring = sea.ring(go, c.inner, c.outer);
        ring.offset = {0, 2, 0};
        for (int i = 0; i < 200; ++i) {
            const Vec3 p = ring.getPointInGeometry();
            // Taking away the boat's x of 50 and z of -20 gives the distance from the ring's
            // centre. Height is left out because the offset lifts the points by 2.
            const float r = std::hypot(p.x - 50, p.z + 20);
            EXPECT_GE(r, c.inner - 1e-3f);
            EXPECT_LE(r, c.outer + 1e-3f);
            EXPECT_FLOAT_EQ(p.y, 2);
            EXPECT_EQ(ring._lastSpawnedPosition, p);
        }
    }
}

TEST(Spawners, AGatedSpawnerWaitsForItsLevelThenSpawnsAtOnce) {
    SpawnerSea sea;
    AdaptiveSpawner& s = sea.adaptive(Curve::constant(1), 2);
    // Three seconds at each level is far more than the 1 s interval, so only the gate can be
    // holding the spawner back.
    for (int level : {0, 1}) {
        sea.setLevel(level);
        sea.run(3);
        EXPECT_EQ(sea.crates->handedOut(), 0) << "level " << level;
        EXPECT_FALSE(s.shouldSpawn);
    }
    sea.setLevel(2);
    sea.frame();
    EXPECT_EQ(sea.crates->handedOut(), 1) << "the interval had passed: the first frame at level 2 spawns";
    EXPECT_TRUE(s.shouldSpawn);
}

TEST(Spawners, CopiesGoOnTheRingUnderTheSpawnerWithNoRotation) {
    SpawnerSea sea;
    AdaptiveSpawner& s = sea.adaptive(Curve::constant(0.5f));
    // Copies come at about 0.5, 1.0, 1.5 and 2.0 s; the extra 0.05 s keeps frame rounding from
    // deciding whether the fourth is counted.
    sea.run(2.05f);
    const auto& spawned = s.transform().children();
    ASSERT_EQ(spawned.size(), 4u);
    for (const Transform* c : spawned) {
        const Vec3 p = c->position();
        const float r = std::hypot(p.x - 50, p.z + 20);
        EXPECT_TRUE(r >= 100 - 1e-3f && r <= 200 + 1e-3f) << r;
        EXPECT_EQ(c->rotation(), Quat::identity());
    }
}

TEST(Spawners, AFullSpawnerGivesBackItsFarthestUnseenCopyOrWaitsWhileAllAreInView) {
    for (bool allInView : {false, true}) {
        SpawnerSea sea;
        if (allInView) {
            GameObject& eye = sea.world.createObject("MainCamera");
            eye.setTag("MainCamera");
            // The camera looks straight down from above the boat, and its size of 1000 dwarfs the
            // ring's outer radius of 200, so every copy is in view. The other case has no camera
            // at all.
            eye.transform().setPosition({50, 500, -20});
            eye.transform().setRotation(Quat::euler(90, 0, 0));
            Camera& camera = eye.addComponent<Camera>();
            camera.orthographic = true;
            camera.orthographicSize = 1000;
        }
        AdaptiveSpawner& s = sea.adaptive(Curve::constant(0.5f));
        s.maxOut = 3;
        sea.run(1.55f);
        ASSERT_EQ(sea.crates->outCount(), 3);
        // Copies given back can stay as inactive children, so only active ones are measured.
        // Sorting puts the nearest first and the farthest last.
        const auto distances = [&] {
            std::vector<float> d;
            for (const Transform* c : s.transform().children())
                if (c->gameObject().activeSelf())
                    d.push_back(std::hypot(c->position().x - 50, c->position().z + 20));
            std::sort(d.begin(), d.end());
            return d;
        };
        const std::vector<float> before = distances();
        // This carries the run to 2.05 s, past the fourth interval, while the limit of 3 is
        // already reached.
        sea.run(0.5f);
        EXPECT_EQ(sea.crates->outCount(), 3) << "in view: " << allInView;
        EXPECT_EQ(sea.crates->handedOut(), allInView ? 3 : 4);
        const std::vector<float> after = distances();
        // Exact float comparison works here because a copy that was left alone has not moved, so
        // its distance comes out the same to the last bit.
        const bool farthestKept = std::find(after.begin(), after.end(), before.back()) != after.end();
        EXPECT_EQ(farthestKept, allInView) << "the farthest gave way (and came back as the new copy)";
        EXPECT_NE(std::find(after.begin(), after.end(), before[0]), after.end()) << "the nearer ones stay";
    }
}

TEST(Spawners, CopiesArePlacedOnlyInOpenWater) {
    for (float rockRadius : {0.0f, 300.0f}) {
        SpawnerSea sea;
        PhysicsSystem physics{sea.world};
        if (rockRadius > 0) {
            GameObject& rock = sea.world.createObject("Rock");
            rock.transform().setPosition({50, 0, -20});
            // A radius of 300 around the boat covers the ring's 200 and the clearance of 16 beyond
            // it, so no point on the ring can be open.
            rock.addComponent<SphereCollider>().setRadius(rockRadius); // over the whole ring
        }
        AdaptiveSpawner& s = sea.adaptive(Curve::constant(0.5f));
        s.clearance = 16;
        sea.run(2.05f);
        EXPECT_EQ(sea.crates->handedOut(), rockRadius > 0 ? 0 : 4) << rockRadius;
    }
}

TEST(Spawners, IntervalFollowsARiseAndKeepsTheHigherLevelsAfterAFall) {
    SpawnerSea sea;
    AdaptiveSpawner& s = sea.adaptive(Curve::linear(0, 10, 5, 5));
    EXPECT_FLOAT_EQ(s.spawnInterval, 10);
    sea.setLevel(3);
    // The line falls from 10 s at level 0 to 5 s at level 5, one second per level, so level 3
    // gives 10 - 3 = 7.
    EXPECT_FLOAT_EQ(s.spawnInterval, 7);
    sea.setLevel(0);
    EXPECT_FLOAT_EQ(s.spawnInterval, 7) << "a drop changes nothing";
    // Switching the object off and on runs its enabling again, the one step here that lets the
    // interval grow back.
    s.gameObject().setActive(false);
    s.gameObject().setActive(true);
    EXPECT_FLOAT_EQ(s.spawnInterval, 10) << "enabling recomputes at the current level";
}

TEST(Spawners, ActivesAtTakesTheFirstKeyTruncated) {
    SpawnerSea sea;
    // The first key's time of 2.7 becomes 2, where rounding would give 3. The key at 5 plays no
    // part.
    AdaptiveSpawner& s = sea.adaptive(Curve({{2.7f, 4, 0, 0}, {5, 2, 0, 0}}));
    s.actives();
    EXPECT_FLOAT_EQ(s.activesAt, 2);
}

TEST(Spawners, PickupsComeAfterTheStartDelayThenEveryIntervalUnderTheSpawner) {
    SpawnerSea sea;
    auto& pickups = sea.pool<ConsumeAbleItemPool>("CoinPool", 32);
    GameObject& go = sea.world.createDormantObject("CoinSpawner", nullptr);
    sea.ring(go, 100, 200);
    auto& s = go.addComponent<ConsumeAbleItemSpawner>();
    s.pool = &pickups;
    s.onLoaded();
    sea.world.activateBuilt(go);
    // 1/64 s frames add up exactly: the first frame at t = 1/64 starts the routine.
    const float frame = 1.0f / 64;
    // Steps until the clock reaches t; the small margin guards the comparison against a surplus
    // frame.
    const auto runTo = [&](float t) {
        while (float(sea.world.time().time()) < t - 1e-6f)
            sea.world.step(frame);
    };
    // The delay counts from the first frame, so at 2.0 s only 127/64 s, just under 2, have passed
    // and nothing is out. One frame later the first pickup comes, and the second follows 5 s after
    // it.
    runTo(2.0f);
    EXPECT_EQ(pickups.handedOut(), 0);
    runTo(2.0f + frame);
    EXPECT_EQ(pickups.handedOut(), 1);
    runTo(7.0f);
    EXPECT_EQ(pickups.handedOut(), 1);
    runTo(7.0f + frame);
    EXPECT_EQ(pickups.handedOut(), 2);
    for (const Transform* c : go.transform().children())
        EXPECT_EQ(c->gameObject().name(), "Crate");
    EXPECT_EQ(go.transform().childCount(), 2u);
}

TEST(Spawners, IntervalsThatWouldSpawnEveryFrameAreLoadErrors) {
    const auto root = std::filesystem::path(::testing::TempDir()) / "spawner_checks";
    std::filesystem::create_directories(root / "scenes");
    std::filesystem::create_directories(root / "data");
    std::ofstream(root / "data" / "Crates.json") << R"({"type": "ScriptAblePool"})";
    // One curve is missing, one has a good first key but a zero in its second, which shows that
    // later keys are checked too, and one plain interval is zero.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"type": "AdaptiveSpawner", "fields": {"scriptAblePool": {"asset": "Crates"}}})",
         "field 'AdaptiveSpawner.curve': needs at least one key"},
        {R"({"type": "AdaptiveSpawner", "fields": {"curve": [[0, 4, 0, 0], [3, 0, 0, 0]]}})",
         "field 'AdaptiveSpawner.curve': every key needs more than 0 seconds"},
        {R"({"type": "ConsumeAbleItemSpawner", "fields": {"spawnInterval": 0}})",
         "field 'ConsumeAbleItemSpawner.spawnInterval': must be greater than 0"},
    };
    Registry registry;
    registerGameTypes(registry);
    FileContent content(registry, root.string());
    World world;
    world.setContentSource(&content);
    for (auto [component, expected] : cases) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the scene is loaded from it.
        std::ofstream(root / "scenes" / "Sea.json")
            << R"({"format": 1, "objects": [{"name": "Spawners", "children": [{"name": "Bad", "components": [)"
            << component << "]}]}]}";
        std::string error;
        // Without this, a message logged for an earlier case could satisfy a later one.
        world.log().clear();
        EXPECT_FALSE(world.loadSceneNow("Sea"));
        bool found = false;
        for (const auto& line : world.log().lines())
            found = found || (line.text.find("Sea.json: object 'Spawners/Bad', ") != std::string::npos &&
                              line.text.find(expected) != std::string::npos);
        EXPECT_TRUE(found) << expected;
    }
    world.setContentSource(nullptr);
    std::filesystem::remove_all(root);
}

} // namespace
} // namespace sw
