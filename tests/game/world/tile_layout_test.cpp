#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <utility>

#include "game/world/tile_layout.h"

using namespace sw;

namespace {

// Square tiles of `size` with anchors at the centres of the four side neighbours (or custom
// offsets), handed out from a free list that only grows when it runs dry.
struct GridHost {
    float size = 10.0f;
    std::vector<Vec3> offsets{{10, 0, 0}, {-10, 0, 0}, {0, 0, 10}, {0, 0, -10}};
    std::vector<Vec3> positions{{}}; // index 0 is "no tile"
    std::vector<int> free;
    int created = 0;
    int released = 0;
    std::size_t cap = 0; // with this many tiles out, no more are handed out (0: no limit)
    int asked = 0;       // tiles asked for, handed out or not

    Vec3 tilePosition(int tile) const { return positions[std::size_t(tile)]; }
    std::size_t anchorCount(int) const { return offsets.size(); }
    Vec3 anchorPosition(int tile, std::size_t i) const { return tilePosition(tile) + offsets[i]; }
    int spawnTile(Vec3, Vec3 anchor) {
        ++asked;
        if (cap > 0 && positions.size() - 1 - free.size() >= cap) return 0;
        if (free.empty()) {
            positions.push_back({});
            free.push_back(int(positions.size() - 1));
            ++created;
        }
        const int tile = free.back();
        free.pop_back();
        positions[std::size_t(tile)] = anchor;
        return tile;
    }
    void releaseTile(int tile) {
        free.push_back(tile);
        ++released;
    }
    std::vector<int> start(Vec3 at, float radius) {
        std::vector<int> live{spawnTile(at, at)};
        fillLayout(live, at, radius, *this);
        return live;
    }
};

std::set<std::pair<int, int>> cells(const GridHost& host, const std::vector<int>& live) {
    std::set<std::pair<int, int>> out;
    for (int t : live) {
        const Vec3 p = host.tilePosition(t);
        out.insert({int(std::lround(p.x / host.size)), int(std::lround(p.z / host.size))});
    }
    return out;
}

// Every grid cell strictly within the radius of center that is reachable holds exactly one tile.
void expectFullCover(const GridHost& host, const std::vector<int>& live, Vec3 center, float radius) {
    const auto have = cells(host, live);
    EXPECT_EQ(have.size(), live.size()) << "two tiles on one cell";
    const int reach = int(radius / host.size) + 1;
    const int cx = int(std::lround(center.x / host.size)), cz = int(std::lround(center.z / host.size));
    for (int x = cx - reach; x <= cx + reach; ++x)
        for (int z = cz - reach; z <= cz + reach; ++z) {
            const Vec3 p{float(x) * host.size, 0, float(z) * host.size};
            if (Vec3::distance(p, center) < radius - host.size) {
                EXPECT_TRUE(have.count({x, z})) << "missing cell " << x << "," << z;
            }
        }
}

} // namespace

TEST(TileLayout, RadiusShorterThanTheFirstAnchorsGivesOneTile) {
    GridHost host;
    EXPECT_EQ(host.start({}, 9.0f).size(), 1u);
}

TEST(TileLayout, GrowsRingByRingToFillTheRadius) {
    GridHost host;
    // Radius 25 with side anchors: the diamond |x|+|z| reachable within 25 units.
    const auto live = host.start({}, 25.0f);
    int inside = 0;
    for (int x = -3; x <= 3; ++x)
        for (int z = -3; z <= 3; ++z)
            if (std::hypot(float(x * 10), float(z * 10)) < 25.0f) ++inside;
    EXPECT_EQ(int(live.size()), inside);
    expectFullCover(host, live, {}, 25.0f);
}

TEST(TileLayout, AnAnchorExactlyOnTheRadiusGetsNoTileAndATileThereStays) {
    GridHost host;
    auto live = host.start({}, 10.0f);
    EXPECT_EQ(live.size(), 1u);
    // Put a tile exactly 10 away, then update around the origin: it is not removed.
    live.push_back(host.spawnTile({}, {10, 0, 0}));
    updateLayout(live, {}, 10.0f, host);
    EXPECT_EQ(live.size(), 2u);
    EXPECT_EQ(host.released, 0);
}

TEST(TileLayout, SharedAnchorPointsProduceOneTile) {
    GridHost host;
    // Diagonal anchors too: neighbours share many anchor points.
    host.offsets = {{10, 0, 0},  {-10, 0, 0},  {0, 0, 10},   {0, 0, -10},
                    {10, 0, 10}, {-10, 0, 10}, {10, 0, -10}, {-10, 0, -10}};
    const auto live = host.start({}, 35.0f);
    EXPECT_EQ(cells(host, live).size(), live.size());
    expectFullCover(host, live, {}, 35.0f);
}

TEST(TileLayout, UpdatingAtTheEdgeTrimsBehindAndFillsAheadInOneCall) {
    GridHost host;
    auto live = host.start({}, 25.0f);
    const std::size_t count = live.size();
    const int createdAtStart = host.created;
    updateLayout(live, {20, 0, 0}, 25.0f, host);
    EXPECT_GT(host.released, 0);
    EXPECT_EQ(live.size(), count);
    EXPECT_EQ(host.created, createdAtStart); // the freed tiles were reused
    for (int t : live)
        EXPECT_LE(Vec3::distance(host.tilePosition(t), {20, 0, 0}), 25.0f);
    expectFullCover(host, live, {20, 0, 0}, 25.0f);
}

TEST(TileLayout, NonFiniteOrDegenerateAnchorsAreSkipped) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    GridHost host;
    host.offsets = {{nan, 0, 0}, {inf, 0, 0}, {0, 0, 0}, {10, 0, 0}};
    const auto live = host.start({}, 25.0f);
    // Only the +x chain within the radius: 0, 10, 20.
    EXPECT_EQ(live.size(), 3u);
    for (int t : live)
        EXPECT_TRUE(host.tilePosition(t).isFinite());
}

// Finding taken places by a search along x lays the same tiles in the same order as a scan of
// every tile, for grids that share anchor points, grids far from the origin (where 1e-5 is less
// than a float's step), anchors a hair apart, anchors that are not numbers and tiles that run
// out; also while streaming across the sea, where later rings look only at the last ring's tiles
// and ask for no tile a scan would not ask for.
TEST(TileLayout, ASortedLookupLaysWhatAScanLays) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::vector<Vec3> offsets;
        Vec3 start;
        std::size_t cap = 0;
    } cases[] = {
        {"side anchors", {{10, 0, 0}, {-10, 0, 0}, {0, 0, 10}, {0, 0, -10}}, {}},
        {"shared anchor points",
         {{10, 0, 0},
          {-10, 0, 0},
          {0, 0, 10},
          {0, 0, -10},
          {10, 0, 10},
          {-10, 0, 10},
          {10, 0, -10},
          {-10, 0, -10}},
         {}},
        {"far out", {{10, 0, 0}, {-10, 0, 0}, {0, 0, 10}, {0, 0, -10}}, {3e5f, 0, -2e5f}},
        {"a hair apart", {{10, 0, 0}, {10.000004f, 0, 0}, {-10, 0, 0}, {0, 0, 10}, {0, 0, -10}}, {}},
        {"not a number", {{nan, 0, 0}, {10, 0, 0}, {-10, 0, 0}, {0, 0, 10}}, {}},
        {"tiles running out", {{10, 0, 0}, {-10, 0, 0}, {0, 0, 10}, {0, 0, -10}}, {}, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridHost scanned, searched;
        scanned.offsets = searched.offsets = c.offsets;
        scanned.cap = searched.cap = c.cap;
        std::vector<int> a{scanned.spawnTile(c.start, c.start)}, b{searched.spawnTile(c.start, c.start)};
        // Ring by ring, so a lookup that misses a taken place fails here instead of laying
        // tiles a hair apart for ever.
        for (int ring = 0; ring < 8; ++ring) {
            const std::vector<int> grownA = fillPass(a, c.start, 35.0f, scanned);
            const std::vector<int> grownB = fillPass(b, c.start, 35.0f, searched, TileLookup::Sorted);
            ASSERT_EQ(grownA.size(), grownB.size()) << "ring " << ring;
            a.insert(a.end(), grownA.begin(), grownA.end());
            b.insert(b.end(), grownB.begin(), grownB.end());
        }
        for (int step = 0; step <= 6; ++step) {
            ASSERT_EQ(a.size(), b.size()) << "step " << step;
            ASSERT_EQ(scanned.asked, searched.asked) << "step " << step;
            for (std::size_t i = 0; i < a.size(); ++i)
                ASSERT_EQ(scanned.tilePosition(a[i]), searched.tilePosition(b[i])) << "step " << step;
            const Vec3 centre = c.start + Vec3{float(step) * 7, 0, float(step) * 4};
            updateLayout(a, centre, 35.0f, scanned);
            updateLayout(b, centre, 35.0f, searched, TileLookup::Sorted);
        }
    }
}
