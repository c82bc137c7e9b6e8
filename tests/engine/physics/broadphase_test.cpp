#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/physics/broadphase.h"

namespace sw::physics {
namespace {

// Boats of a few sizes roaming over a few cells, some scenery, and a sea-wide box, moved at random
// for a while: the packed checks of a crowded cell report exactly the overlapping pairs that have a
// moving side, each once and in order, as the one-at-a-time checks do.
TEST(GridBroadphase, PackedCellChecksFindEveryOverlappingPairOnce) {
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
    GridBroadphase packed, plain;
    packed.setCellSize(6);
    plain.setCellSize(6);
    plain.setFastPairs(false);
    for (std::uint32_t id = 0; id < proxies.size(); ++id) {
        packed.insert(id, proxies[id].bounds, proxies[id].isStatic);
        plain.insert(id, proxies[id].bounds, proxies[id].isStatic);
    }
    std::vector<std::uint64_t> found, reference;
    for (int step = 0; step < 30; ++step) {
        for (std::uint32_t id = 0; id < proxies.size(); ++id) {
            if (proxies[id].isStatic) continue;
            const Vec3 move{nudge(rng), 0, nudge(rng)};
            proxies[id].bounds = {proxies[id].bounds.min + move, proxies[id].bounds.max + move};
            packed.update(id, proxies[id].bounds);
            plain.update(id, proxies[id].bounds);
        }
        std::vector<std::uint64_t> expected;
        for (std::uint32_t a = 0; a < proxies.size(); ++a)
            for (std::uint32_t b = a + 1; b < proxies.size(); ++b)
                if (!(proxies[a].isStatic && proxies[b].isStatic) &&
                    proxies[a].bounds.overlaps(proxies[b].bounds))
                    expected.push_back((std::uint64_t(a) << 32) | b);
        packed.findPairs(found);
        plain.findPairs(reference);
        ASSERT_EQ(found, expected) << "step " << step;
        ASSERT_EQ(reference, expected) << "step " << step;
    }
}

} // namespace
} // namespace sw::physics
