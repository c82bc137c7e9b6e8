// Pickups: drifting toward the boat, consumption (back to the pool first, then the effect, once),
// expiry, the fixed pickup, the shield's immunity and the magnet.
#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "game/combat/item_magnet.h"
#include "game/combat/item_shield.h"
#include "game/combat/pick_up_able_for_target.h"
#include "game/combat/re_spawn_point_consume_able.h"
#include "game/world/consume_able_item_pool.h"
#include "tests/game/combat/combat_world.h"

namespace sw {
namespace {

using test::CombatWorld;

// Runs pickups against the boat for a few frames or seconds, then looks at what is left: pool
// counters, coins, sounds, immunity and positions. Pickup takes one copy out of a named pool as it
// is built and keeps bare pointers, so dropping the helper leaves the copy in the world. Ranges
// and ratios are set on that copy before the first frame. The magnet and the fixed pickup are
// built by hand on plain objects instead of coming from a pool.
struct Pickup {
    CombatWorld& c;
    ConsumeAbleItemPool* pool;
    PickUpAbleForTarget* pickup;
    Pickup(CombatWorld& world, const char* poolName, Vec3 at) : c(world) {
        pool = c.world().asset<ConsumeAbleItemPool>(poolName);
        // The cast leaves pickup null if the pool's copy is of another kind.
        pickup = dynamic_cast<PickUpAbleForTarget*>(pool->get(at, Quat::identity()));
    }
    // Measured from the origin, so it is the distance to the boat only while the boat stays there.
    float distance() const { return pickup->transform().position().length(); }
};

TEST(Pickups, DriftConsumeAndExpiryFollowTheRanges) {
    struct Case {
        const char* what;
        float start;
        bool forced;
        // The ratio works on squared distances: 4 means two ranges, and 15 and 21 units lie on
        // either side of that. At 0 a pickup that is not forced expires as soon as it is out of
        // range.
        float expireRatio;
        int frames;
        bool out;    // still out of its pool afterwards
        int coins;   // collected
        float after; // distance to the boat afterwards, when still out
    };
    // One frame of drift is 0.2 units: 1.1 becomes 0.9, close enough to be consumed at once, and
    // ten forced frames bring 100 down to 98.
    const Case cases[] = {
        {"consumed in the frame it moves", 0.9f, false, 0, 1, false, 1, 0},
        {"drifts 0.2 a frame in range", 5, false, 0, 1, true, 0, 4.8f},
        {"lands on the boat and is consumed", 1.1f, false, 0, 1, false, 1, 0},
        {"forced from far, never expires", 100, true, 0, 10, true, 0, 98},
        {"out of range, default ratio: expires", 11, false, 0, 1, false, 0, 0},
        {"ratio 4, 15 units: waits", 15, false, 4, 30, true, 0, 15},
        {"ratio 4, 21 units: expires", 21, false, 4, 1, false, 0, 0},
    };
    for (const Case& k : cases) {
        CombatWorld c("pickup-ranges");
        Pickup p(c, "CoinPool", {k.start, 0, 0});
        ASSERT_NE(p.pickup, nullptr);
        p.pickup->forceGoToTarget = k.forced;
        p.pickup->expireRatio = k.expireRatio;
        c.frames(k.frames);
        EXPECT_EQ(p.pool->outCount(), k.out ? 1 : 0) << k.what;
        EXPECT_EQ(c.coins->currentCoinCollected, k.coins) << k.what;
        EXPECT_EQ(c.sounds("SFX_coin"), k.coins) << k.what;
        EXPECT_EQ(p.pool->refusedGiveBacks(), 0) << k.what;
        if (k.out) {
            EXPECT_NEAR(p.distance(), k.after, 1e-4) << k.what;
        }
    }
}

TEST(Pickups, ACoinIsCollectedOnceAndIsBackInItsPoolBeforeItPays) {
    CombatWorld c("pickup-once");
    Pickup p(c, "CoinPool", {0.5f, 0, 0});
    // Starts true so that the test also fails if the payment event is not raised at all.
    bool outWhenPaid = true;
    c.coins->onCoinChanged.addListener(ListenerKey::tagged(&p, 0),
                                       [&](int) { outWhenPaid = p.pool->isOut(p.pickup->gameObject()); });
    c.frames(1);
    p.pickup->consume(); // a late second call on the given-back copy
    c.frames(5);
    EXPECT_FALSE(outWhenPaid);
    EXPECT_EQ(c.coins->readCoin(), 1);
    EXPECT_EQ(p.pool->givenBack(), 1);
    // The late consume() must stop before it reaches the pool, or a refused give-back would be
    // counted here.
    EXPECT_EQ(p.pool->refusedGiveBacks(), 0);
}

// The first shield is taken at the start and the second about 3 s later. At 4.9 s the boat is
// still immune, at 5.1 s no longer; a second shield that restarted the clock would last until 8 s.
TEST(Pickups, ASecondShieldDoesNotLengthenTheFirst) {
    CombatWorld c("pickup-shield");
    Pickup(c, "ShieldPool", {0.5f, 0, 0});
    c.frames(1);
    EXPECT_FALSE(c.health->getCanTakeDamage());
    c.seconds(3);
    Pickup(c, "ShieldPool", {0.5f, 0, 0});
    c.frames(1);
    c.seconds(1.9f);
    EXPECT_FALSE(c.health->getCanTakeDamage());
    c.seconds(0.2f);
    EXPECT_TRUE(c.health->getCanTakeDamage()) << "the first shield ends 5 s after it was taken";
}

TEST(Pickups, TheFixedPickupCollectsStrictlyInsideItsRange) {
    // 5 and its square 25 are exact in float, so the second case tests the edge itself.
    for (auto [distance, collected] : {std::pair{4.9f, true}, std::pair{5.0f, false}}) {
        CombatWorld c("pickup-fixed");
        GameObject& point = c.world().createObject("ShieldPoint");
        point.transform().setPosition({distance, 0, 0});
        auto& shield = point.addComponent<ItemShield>();
        shield.healthSo = c.health;
        auto& fixed = point.addComponent<ReSpawnPointConsumeAble>();
        fixed.targetSo = c.target;
        c.frames(1);
        EXPECT_EQ(fixed.item.get(), &shield) << "the item comes from the same object";
        EXPECT_EQ(c.health->getCanTakeDamage(), !collected) << distance;
        EXPECT_EQ(point.activeSelf(), !collected) << distance;
        // The field holds the squared distance to the boat: 24.01 for 4.9 units.
        EXPECT_FLOAT_EQ(fixed.sqrtRange, distance * distance);
    }
}

TEST(Pickups, TheMagnetReleasesAtMostOneItemPerFrameAndDropsDestroyedOnes) {
    CombatWorld c("pickup-magnet");
    GameObject& magnetObject = c.world().createObject("Magnet");
    auto& magnet = magnetObject.addComponent<ItemMagnet>();
    magnet.speed = 60; // t = 1 per frame: every entry lands on the magnet at once
    std::vector<GameObject*> items;
    for (int i = 0; i < 3; ++i) {
        GameObject& item = c.world().createObject("Item" + std::to_string(i));
        item.transform().setPosition({10.0f + float(i), 0, 0});
        // Called directly, so the list fills without physics and in a known order: Item0 to Item2,
        // then Doomed.
        magnet.onTriggerEnter(item.addComponent<SphereCollider>());
        items.push_back(&item);
    }
    GameObject& doomed = c.world().createObject("Doomed");
    magnet.onTriggerEnter(doomed.addComponent<SphereCollider>());
    c.world().destroy(doomed);
    c.frames(1); // the destruction happens at the end of this frame; Item0 leaves
    EXPECT_EQ(magnet.itemsToPull.size(), 3u);
    EXPECT_EQ(items[1]->transform().position().x, 11) << "the walk stopped at the first release";
    c.frames(1);
    // Doomed stands last, behind Item1 where the walk stops, so dead entries must be dropped
    // without waiting for the walk to reach them.
    EXPECT_EQ(magnet.itemsToPull.size(), 1u) << "the destroyed entry is dropped, Item1 leaves";
    c.frames(1);
    EXPECT_TRUE(magnet.itemsToPull.empty());
    EXPECT_EQ(items[2]->transform().position(), Vec3::zero());
}

// A pickup between its range and its expiry distance sleeps until the boat could have reached
// either edge; whatever the boat does meanwhile (sail, jump), it wakes in the frame it must.
TEST(Pickups, AFarPickupWakesInTheFrameTheBoatReachesItsRangeOrLeavesItBehind) {
    struct Move {
        Vec3 boat;   // where the boat is put before the frame
        float after; // the pickup's distance from the origin after it, or -1: given back
    };
    struct Case {
        const char* what;
        // The moves sit close to both edges. With the boat at 34 the pickup is 16 units off and
        // sleeps; at 36 it is 14 off and drifts 0.2, to 49.8. With the boat at -60 the distance is
        // 110 and it waits; at -71 it is 121, over the 120, and it goes back.
        std::vector<Move> moves;
    };
    // The pickup waits at x = 50: range 15, expiry 64 (8 ranges, 120 units).
    const Case cases[] = {
        {"sails up to it", {{{0, 0, 0}, 50}, {{20, 0, 0}, 50}, {{34, 0, 0}, 50}, {{36, 0, 0}, 49.8f}}},
        {"jumps into range", {{{0, 0, 0}, 50}, {{0, 0, 1}, 50}, {{45, 0, 0}, 49.8f}}},
        {"circles it out of range",
         {{{0, 0, 0}, 50}, {{50, 0, -20}, 50}, {{70, 0, 0}, 50}, {{50, 0, 20}, 50}}},
        {"jumps far away", {{{0, 0, 0}, 50}, {{-60, 0, 0}, 50}, {{-71, 0, 0}, -1}}},
    };
    for (const Case& k : cases) {
        CombatWorld c("pickup-sleep");
        ConsumeAbleItemPool* pool = c.world().asset<ConsumeAbleItemPool>("CoinPool");
        auto* pickup = dynamic_cast<PickUpAbleForTarget*>(pool->get({50, 0, 0}, Quat::identity()));
        ASSERT_NE(pickup, nullptr);
        pickup->pickUpRange = 15;
        pickup->expireRatio = 64;
        int frame = 0;
        for (const Move& m : k.moves) {
            c.boat->transform().setPosition(m.boat);
            c.frames(1);
            if (m.after < 0) {
                EXPECT_EQ(pool->outCount(), 0) << k.what << ", frame " << frame;
            } else {
                ASSERT_EQ(pool->outCount(), 1) << k.what << ", frame " << frame;
                EXPECT_NEAR(pickup->transform().position().length(), m.after, 1e-3f)
                    << k.what << ", frame " << frame;
            }
            ++frame;
        }
    }
}

} // namespace
} // namespace sw
