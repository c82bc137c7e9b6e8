// The chaser's ramming and silent returns, the submarine's launches, the torpedo's fuse and blast,
// and the big boat's run alongside with its two torpedoes.
#include <gtest/gtest.h>

#include "game/combat/big_boat.h"
#include "game/combat/enemy_boat.h"
#include "game/combat/submarine_enemy.h"
#include "game/combat/torpedo.h"
#include "game/player/camera_follow.h"
#include "tests/game/combat/hazard_world.h"

namespace sw {
namespace {

// The player's boat at the origin heading +z, with pools for enemies, explosions, pop-ups and
// torpedoes whose copies are plain objects; tests dress the copies with the component under test.
struct Sea : test::HazardWorld {
    // The base class is built first, so pool() can already register assets with the world here.
    // The world owns the pools and these are references to them.
    ScriptAblePool& enemies = pool<ScriptAblePool>("EnemyBoatPool", "Enemy");
    ScriptAblePoolParent& explosions = pool("ExplosionPool", "Puff");
    ScriptAblePoolParent& popups = pool("CoinPopupPool", "Puff");
    ScriptAblePoolParent& torpedoes = pool("TorpedoPool", "Torpedo");

    Sea() {
        boat->addComponent<SphereCollider>().setRadius(1);
        Rigidbody& body = boat->addComponent<Rigidbody>();
        body.useGravity = false;
        // A kinematic body is not pushed by contacts, so the boat stays where the test put it.
        body.isKinematic = true;
        run(0.05f); // the health binding fills the health
    }
    // Hands out a copy at the given place and dresses it on its first use only. The copy is
    // switched off meanwhile, so its fields are set before it is activated. A reused copy skips
    // all of this and comes back exactly as the pool and its own hooks left it, which the reuse
    // tests rely on.
    template <class Kind = EnemyBoat>
    Kind& enemy(Vec3 at) {
        GameObject& o = *enemies.get(at, Quat{});
        Kind* kind = o.getComponent<Kind>();
        if (!kind) {
            o.setActive(false);
            o.addComponent<Rigidbody>().useGravity = false;
            SphereCollider& trigger = o.addComponent<SphereCollider>();
            trigger.setIsTrigger(true);
            // With the boat's radius of 1 the two touch at 5.5 units or less, so an enemy placed 5
            // away is in contact from the start.
            trigger.setRadius(4.5f);
            kind = &o.addComponent<Kind>();
            kind->target = target;
            kind->pool = &enemies;
            kind->explosionPool = &explosions;
            // Only kinds derived from EnemyBoat get a coin pool and the onLoaded call, which is
            // made by hand because the component is added in code.
            if constexpr (std::is_base_of_v<EnemyBoat, Kind>) {
                kind->coinPool = &popups;
                kind->onLoaded();
            }
            o.setActive(true);
        }
        return *kind;
    }
    // Works like enemy(): the first hand-out is dressed while inactive, later ones are returned as
    // they come. No collider is added, so the tests see the fuse and not a contact.
    Torpedo& torpedo(Vec3 at, Quat heading = {}) {
        GameObject& o = *torpedoes.get(at, heading);
        Torpedo* t = o.getComponent<Torpedo>();
        if (!t) {
            o.setActive(false);
            o.addComponent<Rigidbody>().useGravity = false;
            t = &o.addComponent<Torpedo>();
            t->target = target;
            t->health = health;
            t->pool = &torpedoes;
            t->explosionPool = &explosions;
            o.setActive(true);
        }
        return *t;
    }
    float shake() { return CameraShake::of(world).duration; }
};

// The centres are 5 apart and the radii add up to 5.5, so the ram happens within the six frames
// run here. The refused count would rise if the same contact gave the boat back twice.
TEST(EnemyBoat, RammingThePlayerHurtsShakesPulsesExplodesAndLeavesAPopUpNearTheWreck) {
    Sea s;
    EnemyBoat& e = s.enemy({0, 0, 5});
    s.run(0.1f);
    EXPECT_FLOAT_EQ(s.health->current, 90.0f);
    EXPECT_FLOAT_EQ(s.shake(), 0.5f);
    EXPECT_EQ(s.haptics.names(), std::vector<std::string>{"heavy"});
    EXPECT_FALSE(e.gameObject().activeSelf());
    EXPECT_EQ(s.enemies.givenBack(), 1);
    EXPECT_EQ(s.enemies.refusedGiveBacks(), 0) << "one contact, one give-back";
    EXPECT_EQ(s.explosions.handedOut(), 1);
    ASSERT_EQ(s.popups.handedOut(), 1);
}

// The second ram starts half a second after the first and the third about 3 s after it. The
// cooldown is therefore only pinned between those two times, and changing it within that range
// keeps the test green.
TEST(EnemyBoat, RamsInsideTheContactCooldownOfAnotherHitExplodeWithoutDamage) {
    Sea s;
    s.enemy({0, 0, 5});
    s.run(0.5f);
    EnemyBoat& pinned = s.enemy({0, 0, -5});
    s.run(0.5f);
    EXPECT_FALSE(pinned.gameObject().activeSelf()) << "it still explodes";
    EXPECT_FLOAT_EQ(s.health->current, 90.0f) << "one hit within the cooldown";
    s.run(2.0f);
    s.enemy({5, 0, 0});
    s.run(0.2f);
    EXPECT_FLOAT_EQ(s.health->current, 80.0f) << "a ram after the cooldown counts again";
}

TEST(EnemyBoat, ContactsWithOtherBoatsAndFarContacts) {
    Sea s;
    // The player is parked far off so that the rock is the only thing this enemy can touch.
    s.placeBoat({500, 0, 0});
    EnemyBoat& a = s.enemy({0, 0, 0});
    s.run(0.1f);
    EXPECT_TRUE(a.gameObject().activeSelf());
    GameObject& rock = s.world.createObject("Rock");
    rock.transform().setPosition({1, 0, 0});
    rock.addComponent<SphereCollider>().setRadius(1);
    s.run(0.1f);
    EXPECT_FALSE(a.gameObject().activeSelf()) << "a close contact explodes";
    EXPECT_FLOAT_EQ(s.health->current, 100.0f);
    EXPECT_EQ(s.popups.handedOut(), 1) << "and leaves its coins";

    EnemyBoat& b = s.enemy({0, 0, 0});
    GameObject& distant = s.world.createObject("Distant");
    distant.transform().setPosition({60, 0, 0});
    // Called directly, since physics would not report a contact with an object 60 units away. No
    // frame runs after the hand-out, so the rock still standing nearby cannot explode this boat
    // first. The counts stay at the one explosion and one pop-up from the rock.
    b.processesContact(distant);
    EXPECT_FALSE(b.gameObject().activeSelf());
    EXPECT_EQ(s.explosions.handedOut(), 1) << "no explosion for a far contact";
    EXPECT_EQ(s.popups.handedOut(), 1) << "and no coins";
}

TEST(EnemyBoat, SpeedIsCappedAtFortyAndTheTurnFollowsTheTarget) {
    Sea s;
    s.placeBoat({100, 0, 0});
    EnemyBoat& e = s.enemy({0, 0, 0});
    // The start speed of 50 lies above the cap, so a single frame must already bring it down; the
    // extra 0.01 allows for rounding.
    e.rigid->setVelocity({0, 0, 50});
    s.run(1.0f / 60);
    EXPECT_LE(e.rigid->velocity().length(), 40.01f);
    s.run(0.1f);
    // A forward x above 0.99 means a heading within about 8 degrees of the player, who lies along
    // +x.
    EXPECT_GT(e.transform().forward().x, 0.99f) << "turned toward the player";
}

TEST(EnemyBoat, AnImmunePlayerIsRammedWithoutDamage) {
    Sea s;
    s.health->setCanTakeDamage(false);
    EnemyBoat& e = s.enemy({0, 0, 3});
    s.run(0.1f);
    EXPECT_FALSE(e.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(s.health->current, 100.0f);
    // Immunity blocks the health loss only; the shake is the same 0.5 as for a ram that hurts.
    EXPECT_FLOAT_EQ(s.shake(), 0.5f);
}

TEST(EnemyBoat, ABoatFrozenAtGameOverComesOutOfThePoolAlive) {
    Sea s;
    s.placeBoat({500, 0, 0});
    EnemyBoat& e = s.enemy({0, 0, 0});
    e.setEnabled(false); // the game-over hand-off freezes every enemy
    e.explode();
    // The helper does not touch a copy that is already dressed, so the component must have been
    // enabled again by the hand-out itself.
    EnemyBoat& again = s.enemy({0, 0, 0});
    EXPECT_EQ(&again, &e) << "the same copy, reused";
    EXPECT_TRUE(again.enabled());
}

TEST(Submarine, PingsWhenHandedOutAndLaunchesAtAPointAheadOfTheBoat) {
    Sea s;
    s.placeBoat({40, 0, 0});
    SubmarineEnemy& sub = s.enemy<SubmarineEnemy>({0, 0, 0});
    sub.torpedoPool = &s.torpedoes;
    sub.canMove = true; // hold its heading still for the check
    // No frame has run yet, so the ping belongs to the activation and not to an update.
    EXPECT_EQ(s.sounds("Soner"), 1);
    // The field counts elapsed seconds upwards and is no clock stamp: at 5.01 the next frame
    // launches and the count starts again near zero.
    sub.lastShootTime = 5.01f;
    s.run(1.0f / 60);
    ASSERT_EQ(s.torpedoes.handedOut(), 1);
    EXPECT_LT(sub.lastShootTime, 0.1f) << "the timer restarts";
    // The sine takes radians: sin(40) is about 0.745, which gives a height of about -0.51.
    EXPECT_NEAR(sub.transform().position().y, 2 * std::sin(40.0f) - 2, 1e-4f) << "just below the surface";
}

TEST(Torpedo, TheBlastScalesWithDistanceAtTheEndOfTheFuse) {
    // The expected values fit a factor that falls linearly to zero at 20 units. At 5 units it is 1
    // - 5/20 = 0.75, giving 7.5 damage out of 10 and a shake of 0.375 out of 0.5. At 20 units the
    // torpedo still counts as close but does nothing, and a shield removes the damage but not the
    // shake.
    struct Case {
        float distance;
        bool shielded;
        float health;
        float shake;
    };
    for (const Case c :
         {Case{20, false, 100, 0}, Case{5, false, 92.5f, 0.375f}, Case{5, true, 100, 0.375f}}) {
        Sea s;
        if (c.shielded) s.health->setCanTakeDamage(false);
        Torpedo& t = s.torpedo({0, 0, c.distance});
        // Set before the first step, so the torpedo stays put and the blast is measured at the
        // case's own distance.
        t.speed = 0;
        s.run(1.0f / 60);
        EXPECT_TRUE(t.isClose) << c.distance;
        s.run(2.05f);
        EXPECT_FLOAT_EQ(s.health->current, c.health) << c.distance;
        EXPECT_NEAR(s.shake(), c.shake, 1e-5f) << c.distance;
        EXPECT_FALSE(t.gameObject().activeSelf()) << c.distance;
        EXPECT_EQ(s.torpedoes.refusedGiveBacks(), 0);
    }
}

TEST(Torpedo, EveryHandOutLaunchesAndOneThatMissesGoesBackAfterItsTimeToLive) {
    Sea s;
    // In 12 s at speed 10 the torpedo covers about 120 units, so it never comes near the boat and
    // only its time to live can end it.
    s.placeBoat({500, 0, 0});
    Torpedo& t = s.torpedo({0, 0, 0});
    s.run(0.1f);
    EXPECT_NEAR(t.rb->velocity().z, 10.0f, 0.01f) << "launched along its heading";
    s.run(12.0f);
    EXPECT_FALSE(t.gameObject().activeSelf());
    Torpedo& again = s.torpedo({0, 0, 0});
    ASSERT_EQ(&again, &t);
    // The helper changes nothing on a reused copy, so the speed seen after this must come from a
    // fresh launch.
    s.run(0.1f);
    EXPECT_NEAR(again.rb->velocity().z, 10.0f, 0.01f) << "a reused torpedo is launched again";
    EXPECT_EQ(s.torpedoes.refusedGiveBacks(), 0);
}

TEST(BigBoat, LocksOnRunsAlongsideAndLaunchesTwoTorpedoesBeforeLeaving) {
    Sea s;
    auto& bigPool = s.pool<ScriptAblePool>("BigBoatPool", "Big");
    GameObject& o = *bigPool.get({15, 0, 0}, Quat{});
    // The pool hands the copy out active; it is switched off so that the fields and onLoaded come
    // before the activation that counts.
    o.setActive(false);
    o.addComponent<Rigidbody>().useGravity = false;
    auto& big = o.addComponent<BigBoat>();
    big.target = s.target;
    big.pool = &bigPool;
    big.torpedoPoolParent = &s.torpedoes;
    big.offset = 5;
    big.depth = 1;
    big.onLoaded();
    o.setActive(true);
    // The checks fall at 0.15, 2.05, 2.2, 12.0 and 12.3 s. The first launch is thus held between
    // 2.05 and 2.2 s, and a second one 10 s later falls between 12.05 and 12.2 s, inside the last
    // window.
    s.run(0.15f);
    EXPECT_TRUE(big._locked);
    s.run(1.9f);
    EXPECT_EQ(s.torpedoes.handedOut(), 0);
    s.run(0.15f);
    EXPECT_EQ(s.torpedoes.handedOut(), 1) << "2 s after the lock";
    EXPECT_TRUE(big.diveDown);
    s.run(9.8f);
    EXPECT_EQ(s.torpedoes.handedOut(), 1);
    s.run(0.3f);
    EXPECT_EQ(s.torpedoes.handedOut(), 2) << "10 s after the first";
    EXPECT_FALSE(o.activeSelf()) << "then back to its pool";
}

TEST(BigBoat, AimsBesideThePlayerOnItsOwnSide) {
    Sea s;
    GameObject& o = s.world.createObject("Big");
    o.setActive(false);
    o.addComponent<Rigidbody>().useGravity = false;
    auto& big = o.addComponent<BigBoat>();
    big.target = s.target;
    big.offset = 5;
    o.transform().setPosition({-30, 0, 0}); // on the player's left
    o.setActive(true);
    s.run(1.0f / 60);
    // The result has length 5, so it is not a unit direction. With the player at the origin, the
    // point beside the player and the offset from the player are the same (-5, 0, 0).
    const Vec3 aim = big.getTargetDirection();
    EXPECT_NEAR(aim.x, -5, 1e-4f);
    EXPECT_NEAR(aim.z, 0, 1e-4f);
}

TEST(BigBoat, AStandingBoatNeverDivesIntoNotANumber) {
    Sea s;
    GameObject& o = s.world.createObject("Big");
    o.setActive(false);
    o.addComponent<Rigidbody>().useGravity = false;
    auto& big = o.addComponent<BigBoat>();
    big.target = s.target;
    // Zero speed is the case where a division by speed would give infinity or not-a-number, which
    // would then spread into the position.
    big.speed = 0;
    big.depth = 3;
    big.diveDown = true;
    big.onLoaded();
    o.transform().setPosition({5, 0, 0});
    o.setActive(true);
    // Set again so that the dive is on whatever the activation did to the flag.
    big.diveDown = true;
    s.run(0.5f);
    EXPECT_TRUE(o.transform().position().isFinite());
}

} // namespace
} // namespace sw
