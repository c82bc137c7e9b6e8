#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/physics/broadphase.h"

namespace sw::physics {
namespace {

// Boats of a few sizes roaming over a few cells, some scenery, and a sea-wide box, moved at random
// for a while; halfway, every other boat is swapped for a much smaller one. Every grid reports
// exactly the overlapping pairs that have a moving side, each once and in order: the packed checks
// of a crowded cell, the one-at-a-time checks, and cells fitted to the boats (rebuilt as their
// sizes change).
TEST(GridBroadphase, EveryWayOfCheckingFindsEveryOverlappingPairOnce) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> spot(-20, 20), size(0.3f, 4), nudge(-1.5f, 1.5f);
    struct Proxy {
        Aabb bounds;
        bool isStatic;
    };
    std::vector<Proxy> proxies;
    for (int i = 0; i < 160; ++i) {
        const Vec3 c{spot(rng), spot(rng) * 0.05f, spot(rng)};
        const float h = size(rng);
        proxies.push_back({Aabb{c - Vec3{h, h, h}, c + Vec3{h, h, h}}, i % 8 == 0});
    }
    proxies.push_back({Aabb{{-500, -1, -500}, {500, 0, 500}}, true}); // over more cells than are listed
    // A long row of scenery far off: the cells the boats roam into later sit behind hundreds of
    // cells that can never pair.
    for (int i = 0; i < 400; ++i)
        proxies.push_back({Aabb{{100.0f + float(i) * 10, 0, 0}, {101.0f + float(i) * 10, 1, 1}}, true});
    GridBroadphase packed, plain, fitted;
    packed.setCellSize(6);
    plain.setCellSize(6);
    plain.setFastPairs(false);
    fitted.setCellSize(40);
    fitted.setFitCells(true);
    GridBroadphase* grids[] = {&packed, &plain, &fitted};
    for (std::uint32_t id = 0; id < proxies.size(); ++id)
        for (GridBroadphase* g : grids)
            g->insert(id, proxies[id].bounds, proxies[id].isStatic);
    std::vector<float> fittedSizes;
    for (int step = 0; step < 30; ++step) {
        for (std::uint32_t id = 0; id < proxies.size(); ++id) {
            Proxy& p = proxies[id];
            if (p.isStatic) continue;
            const Vec3 move{nudge(rng), 0, nudge(rng)};
            p.bounds = {p.bounds.min + move, p.bounds.max + move};
            if (step == 15 && id % 2 == 1) {
                const Vec3 c = (p.bounds.min + p.bounds.max) * 0.5f,
                           h = (p.bounds.max - p.bounds.min) * 0.05f;
                p.bounds = {c - h, c + h};
                for (GridBroadphase* g : grids) {
                    g->remove(id);
                    g->insert(id, p.bounds, false);
                }
                continue;
            }
            for (GridBroadphase* g : grids)
                g->update(id, p.bounds);
        }
        std::vector<std::uint64_t> expected;
        for (std::uint32_t a = 0; a < proxies.size(); ++a)
            for (std::uint32_t b = a + 1; b < proxies.size(); ++b)
                if (!(proxies[a].isStatic && proxies[b].isStatic) &&
                    proxies[a].bounds.overlaps(proxies[b].bounds))
                    expected.push_back((std::uint64_t(a) << 32) | b);
        for (int k = 0; k < 3; ++k) {
            std::vector<std::uint64_t> found;
            grids[k]->findPairs(found);
            ASSERT_EQ(found, expected) << "grid " << k << ", step " << step;
        }
        if (fittedSizes.empty() || fittedSizes.back() != fitted.cellSize())
            fittedSizes.push_back(fitted.cellSize());
    }
    // The cells shrank to the boats, then again when half of them became small.
    ASSERT_EQ(fittedSizes.size(), 2u);
    EXPECT_LT(fittedSizes[0], 12);
    EXPECT_LT(fittedSizes[1], fittedSizes[0]);
}

} // namespace
} // namespace sw::physics
