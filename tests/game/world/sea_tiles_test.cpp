/*
 * Tests how FloorManager lays sea tiles around a centre and how ObjectPoolerV2 supplies and takes
 * them back. Sea sets up a world whose tiles are made in code, a filled pool and a manager, then
 * steps one frame so the first tiles are laid. Tests move the centre by passing the entered tile
 * to updateFloors and read the result from floors(). Tiles built, free copies and log lines show
 * whether the pool was enough and whether settings were refused.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "engine/core/world.h"
#include "game/world/floor.h"
#include "game/world/floor_manager.h"
#include "game/world/object_pooler_v2.h"
#include "game/world/pool_object.h"
#include "game/world/tile_anchors.h"
#include "tests/game/world/sea_tile_builder.h"

using namespace sw;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kTile = 100.0f;

// Builds sea tiles in code: a Floor with anchors on the eight neighbour cells, and a plain
// "Buoy" template that is not pooled.
struct TileSource : ContentSource {
    // Counts every sea tile made, for the pool or later, so a test can tell reuse from new copies.
    int built = 0;
    float northZ = kTile; // where the north anchor sits; anything but kTile breaks the grid
    float scale = 1;      // of the whole tile and its anchors
    bool sceneExists(std::string_view) const override { return false; }
    bool buildScene(World&, Scene&, std::string& error) override {
        error = "no scenes";
        return false;
    }
    GameObject* buildTemplate(World& world, std::string_view name, Transform* parent,
                              std::string& error) override {
        if (name == "Buoy") return &world.createDormantObject("Buoy", parent);
        if (name != "SeaTile") {
            error = "unknown template";
            return nullptr;
        }
        ++built;
        GameObject& tile = test::buildSeaTile(world, parent, kTile * scale);
        // Index 4 is the north anchor. buildSeaTile goes through x and then z and skips the
        // centre, which gives (-1,-1), (-1,0), (-1,1), (0,-1) and then (0,1).
        tile.getComponent<Floor>()->spawnPositions[4]->transform().setLocalPosition({0, 0, northZ * scale});
        return &tile;
    }
    GameObject* buildCopy(World&, const GameObject&, Transform*, std::string& error) override {
        error = "no copies";
        return nullptr;
    }
    std::unique_ptr<DataAsset> buildAsset(World&, std::string_view, std::string& error) override {
        error = "no assets";
        return nullptr;
    }
};

// source is declared before world, so it is destroyed after it and the world's content pointer
// stays valid for the world's whole life.
struct Sea {
    TileSource source;
    World world;
    ObjectPoolerV2* pooler = nullptr;
    FloorManager* manager = nullptr;

    Sea(int poolSize, int radius, Vec3 managerAt = {}, float northZ = kTile, float scale = 1) {
        source.northZ = northZ;
        source.scale = scale;
        world.setContentSource(&source);
        // The pooler is built dormant and activated only once its pool list is filled. It comes
        // before the manager, which takes its tiles from it.
        GameObject& poolHolder = world.createDormantObject("ObjectPoolerV2", nullptr);
        auto p = std::make_unique<ObjectPoolerV2>();
        p->pools.push_back({{"SeaTile"}, poolSize});
        pooler = p.get();
        poolHolder.addComponent(std::move(p), hookMaskOf<ObjectPoolerV2>());
        world.activateBuilt(poolHolder);
        GameObject& managerObject = world.createObject("FloorManager");
        managerObject.transform().setPosition(managerAt);
        manager = &managerObject.addComponent<FloorManager>();
        manager->floorTemplates = {{"SeaTile"}};
        manager->spawnRadius = radius;
        // The manager's template and radius are set after the component was added, so the tiles
        // are laid in this step and not before. Tests can read floors() as soon as the constructor
        // returns.
        world.step(kFrame);
    }
    std::set<std::pair<long, long>> cells() const {
        std::set<std::pair<long, long>> out;
        // Positions are rounded to whole cells, so x = 200 becomes 2. Two tiles on one cell
        // collapse into one entry, and comparing this set's size with floors() reveals overlaps.
        // It assumes tiles at scale 1.
        for (const auto& f : manager->floors()) {
            const Vec3 p = f->transform().position();
            out.insert({std::lround(p.x / kTile), std::lround(p.z / kTile)});
        }
        return out;
    }
};

// Counts by brute force the cells whose centre lies strictly inside the radius: 9 for 150, since
// the corners are about 141 away, and 37 for 320. The loops reach 10 cells each way, which is
// enough up to a radius of 1000.
int cellsWithin(float radius) {
    int n = 0;
    for (int x = -10; x <= 10; ++x)
        for (int z = -10; z <= 10; ++z)
            if (std::hypot(float(x) * kTile, float(z) * kTile) < radius) ++n;
    return n;
}

} // namespace

TEST(SeaTiles, StartUpFillsTheRadiusFromThePoolWithoutMakingTiles) {
    const int needed = cellsWithin(320);
    // The pool holds exactly as many tiles as the radius needs, so one tile too many would show up
    // as an extra copy and one too few as a free tile.
    Sea sea(needed, 320);
    EXPECT_EQ(int(sea.manager->floors().size()), needed);
    EXPECT_EQ(int(sea.cells().size()), needed) << "every tile on its own grid cell";
    EXPECT_EQ(sea.source.built, needed);
    EXPECT_EQ(sea.pooler->copiesMadeAfterStart(), 0);
    EXPECT_EQ(sea.pooler->freeCount("SeaTile"), 0u);
    for (const auto& f : sea.manager->floors())
        EXPECT_TRUE(f->gameObject().activeInHierarchy());
}

// One number wrong in a tile (an anchor at z -1 instead of 100) once laid thousands of tiles
// ever closer together. A tile that does not tile the plane stays alone, with an error.
TEST(SeaTiles, AStartingTileWhoseAnchorsDoNotTileThePlaneStaysAlone) {
    Sea sea(4, 320, {}, -1);
    // The error names the south anchor although the north one was moved, because south is the one
    // left without a partner at (0, 100).
    EXPECT_EQ(sea.manager->floors().size(), 1u);
    EXPECT_TRUE(sea.world.log().contains(
        "cannot tile the sea: the anchor at (0, -100) has no opposite anchor at (0, 100)"))
        << sea.world.log().lines().back().text;
}

// Anchors a hundredth apart or a radius of 100000 pass every check of the tile, but would lay
// millions of tiles in the first frame. Such settings keep the starting tile alone, with an error.
TEST(SeaTiles, SettingsThatWouldLayTooManyTilesKeepTheStartingTileAlone) {
    const struct {
        int radius;
        float scale;
        // The step between anchors is 100 times the scale. Radius 5 with a step of 0.1 spans 50
        // cells and about 7,850 tiles, and radius 3000 with a step of 100 spans 30 cells and about
        // 2,800. A small radius alone is therefore no guarantee of a small sea.
        bool refused;
    } cases[] = {{320, 1, false}, {320, 0.01f, true}, {100000, 1, true}, {5, 0.001f, true}, {3000, 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.radius) + " x" + std::to_string(c.scale));
        Sea sea(4, c.radius, {}, kTile, c.scale);
        // Compares in both directions: a refused setting must leave one tile, and an accepted one
        // must leave more than one.
        EXPECT_EQ(sea.manager->floors().size() == 1, c.refused);
        EXPECT_LE(sea.manager->floors().size(), kMaxSeaTiles);
        EXPECT_EQ(sea.world.log().contains("FloorManager: spawnRadius " + std::to_string(c.radius) +
                                           " with the anchors of 'SeaTile' would lay up to"),
                  c.refused);
    }
}

TEST(SeaTiles, TheRadiusHoldsAtMostTheGridsCountOfTiles) {
    const std::vector<Vec3> eight = [] {
        std::vector<Vec3> out;
        for (int x = -1; x <= 1; ++x)
            for (int z = -1; z <= 1; ++z)
                if (x || z) out.push_back({float(x) * kTile, 0, float(z) * kTile});
        return out;
    }();
    for (const float radius : {50.0f, 150.0f, 320.0f, 1000.0f}) {
        SCOPED_TRACE(radius);
        // The estimate may be too high but never too low, or a sea could outgrow the limit it was
        // checked against. The upper bound keeps it from refusing reasonable settings: for radius
        // 320 the result must lie between 37 and 121.
        EXPECT_GE(maxTilesWithin(radius, eight), std::size_t(cellsWithin(radius)));
        EXPECT_LE(maxTilesWithin(radius, eight), std::size_t(3 * cellsWithin(radius) + 10));
    }
}

TEST(SeaTiles, RadiusBelowTheNeighbourDistanceGivesOneTile) {
    // The nearest neighbours are 100 away, outside a radius of 90. Only the starting tile leaves
    // the pool of 4, so 3 remain free.
    Sea sea(4, 90);
    EXPECT_EQ(sea.manager->floors().size(), 1u);
    EXPECT_EQ(sea.pooler->freeCount("SeaTile"), 3u);
}

TEST(SeaTiles, SailingAcrossTilesKeepsTheGridFullAndNeverMakesATile) {
    const int needed = cellsWithin(320);
    Sea sea(needed, 320);
    // Enter the tiles along a line to the east and then north, as a boat would.
    for (int step = 1; step <= 30; ++step) {
        // Steps 1 to 15 go east to cell (15, 0), and steps 16 to 30 go north to (15, 15). Step 20,
        // for example, enters cell (15, 5).
        const long cx = std::min(step, 15), cz = std::max(0, step - 15);
        Transform* entered = nullptr;
        for (const auto& f : sea.manager->floors()) {
            const Vec3 p = f->transform().position();
            if (std::lround(p.x / kTile) == cx && std::lround(p.z / kTile) == cz) entered = &f->transform();
        }
        ASSERT_NE(entered, nullptr) << "the tile ahead was missing at step " << step;
        sea.manager->updateFloors(*entered);
        const auto have = sea.cells();
        EXPECT_EQ(have.size(), sea.manager->floors().size());
        // A radius of 320 reaches 3.2 cells, so checking 4 cells each way around the entered tile
        // covers the whole circle.
        for (int x = -4; x <= 4; ++x)
            for (int z = -4; z <= 4; ++z)
                if (std::hypot(float(x) * kTile, float(z) * kTile) < 320.0f) {
                    EXPECT_TRUE(have.count({cx + x, cz + z})) << "hole at " << cx + x << "," << cz + z;
                }
    }
    // The pool was empty after start-up, so new tiles ahead can only be the ones given back
    // behind.
    EXPECT_EQ(sea.pooler->copiesMadeAfterStart(), 0);
    EXPECT_EQ(sea.source.built, needed);
}

// Entering a tile two cells ahead diagonally (a fast boat) lays the most tiles per update; the
// limit counts the live tiles after the ones behind are given back, never before.
TEST(SeaTiles, SailingFastDiagonallyNeverHitsTheTileLimit) {
    Sea sea(cellsWithin(320), 320);
    // Cell (2, 2) is about 283 away from the centre and so already laid, while (3, 3) would be
    // about 424 away. Two cells is the longest diagonal jump this radius allows.
    for (int step = 2; step <= 24; step += 2) {
        Transform* entered = nullptr;
        for (const auto& f : sea.manager->floors()) {
            const Vec3 p = f->transform().position();
            if (std::lround(p.x / kTile) == step && std::lround(p.z / kTile) == step)
                entered = &f->transform();
        }
        ASSERT_NE(entered, nullptr) << "the tile ahead was missing at step " << step;
        sea.manager->updateFloors(*entered);
        EXPECT_EQ(int(sea.manager->floors().size()), cellsWithin(320));
    }
    // An empty log also rules out warnings about a dry pool. The text after << is evaluated only
    // on failure, so front() is not called on an empty list.
    EXPECT_TRUE(sea.world.log().lines().empty()) << sea.world.log().lines().front().text;
}

TEST(SeaTiles, ADryPoolGrowsByOneCopyPerHandOutWithAWarning) {
    Sea sea(1, 150); // the radius holds 9 tiles, the pool only 1
    EXPECT_EQ(sea.manager->floors().size(), 9u);
    EXPECT_EQ(sea.pooler->copiesMadeAfterStart(), 8);
    EXPECT_TRUE(sea.world.log().contains("Pool with tag SeaTile (PoolObject) is empty."));
}

TEST(SeaTiles, PoolerWarnsOnUnknownKeysAndDestroysUnpooledReturns) {
    Sea sea(1, 10);
    EXPECT_EQ(sea.pooler->spawnFromPool("Whale", {}), nullptr);
    EXPECT_TRUE(sea.world.log().contains("Pool with tag Whale doesn't exist."));
    // A handle turns false once its object is destroyed, which makes the last check possible. A
    // plain pointer would be left dangling.
    const Handle<GameObject> buoy = sea.world.instantiate("Buoy");
    ASSERT_TRUE(buoy);
    sea.pooler->returnToPool(*buoy);
    EXPECT_TRUE(sea.world.log().contains("Object does not have IPooledObject component"));
    sea.world.step(kFrame);
    EXPECT_FALSE(buoy) << "destroyed at the end of the frame";
}

TEST(SeaTiles, ReturnedTilesComeBackFirstInFirstOut) {
    // Radius 10 uses one tile for the start, so the two spawns below empty the pool of 3.
    // Otherwise a leftover free tile would come out before the returned ones.
    Sea sea(3, 10);
    GameObject* a = sea.pooler->spawnFromPool("SeaTile", {1, 0, 0});
    GameObject* b = sea.pooler->spawnFromPool("SeaTile", {2, 0, 0});
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(a->transform().position(), Vec3(1, 0, 0));
    sea.pooler->returnToPool(*b);
    // b goes back before a, so b must be handed out first. A last-in, first-out pool would give a.
    sea.pooler->returnToPool(*a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(sea.pooler->spawnFromPool("SeaTile", {}), b);
    EXPECT_EQ(sea.pooler->spawnFromPool("SeaTile", {}), a);
}

TEST(SeaTiles, ASecondPoolerDestroysItselfAndTheFirstStaysActive) {
    Sea sea(1, 10);
    GameObject& other = sea.world.createObject("SecondPooler");
    const Handle<GameObject> second(&other);
    other.addComponent<ObjectPoolerV2>();
    // The extra pooler is gone only after the frame ends, so the step is needed before the handle
    // is checked.
    sea.world.step(kFrame);
    EXPECT_FALSE(second);
    EXPECT_EQ(ObjectPoolerV2::instance(sea.world), sea.pooler);
}
