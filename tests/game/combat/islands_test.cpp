// Islands: the crash (hurt, stop, bounce, pulse), what they do to other hazards, and the effects of
// the coin, dragon, healing, shield and wind kinds.
#include <gtest/gtest.h>

#include "game/combat/autumn_island.h"
#include "game/combat/coin_island.h"
#include "game/combat/damage.h"
#include "game/combat/dragon_island.h"
#include "game/combat/healing_island.h"
#include "game/combat/island.h"
#include "game/combat/shield_activator.h"
#include "game/combat/shield_island.h"
#include "game/combat/wind_island.h"
#include "game/flow/ads_manager.h"
#include "game/player/finger_gestures.h"
#include "game/ui/ad_notification_ui.h"
#include "game/ui/reward_with_ad.h"
#include "tests/game/combat/hazard_world.h"

namespace sw {
namespace {

// A rock island at the origin and the player's boat 20 units south, ready to sail north into it.
struct Shore : test::HazardWorld {
    // Null until island() has run, so a test calls that before start(), which switches this object
    // on.
    GameObject* rock = nullptr;

    // Builds the rock switched off, so a test can fill in the island's fields before start()
    // switches it on. The box puts the south face at z = -5, as gapToRock() expects; that holds
    // only for an island left at the origin.
    template <class Kind = Island>
    Kind& island(Vec3 at = {}) {
        rock = &world.createObject("Island");
        rock->setActive(false);
        rock->transform().setPosition(at);
        rock->addComponent<BoxCollider>().setSize({10, 6, 10});
        Kind& kind = rock->addComponent<Kind>();
        return kind;
    }
    // Gives the boat the collider and body it needs to crash. Its hull is 5 long and centred at z
    // = -20, so the bow is at -17.5 and 12.5 units of water lie before the rock.
    void sailBoatInto() {
        boat->addComponent<BoxCollider>().setSize({2, 1.6f, 5});
        Rigidbody& body = boat->addComponent<Rigidbody>();
        body.useGravity = false;
        body.mass = 2; // as the play scene's boat: its bounce dies out in the water
        body.drag = 1;
        placeBoat({0, 0, -20});
    }
    void start() {
        rock->setActive(true);
        run(0.05f); // first frames: the health binding fills the health
    }
};

// The rock's south face is at z = -5 and the boat is 5 long: the water between them.
float gapToRock(const Shore& s) {
    // The bow is 2.5 ahead of the boat's centre: at z = -10.5 it is at -8, and the gap is 3. The
    // sum takes the hull to lie north to south.
    return -5.0f - (s.boat->transform().position().z + 2.5f);
}

TEST(Island, ACrashHurtsStopsAndBouncesTheBoatClearWithAHeavyPulse) {
    Shore s;
    s.island();
    s.sailBoatInto();
    s.start();
    // The acceleration drifts toward its resting point, so both are set to hold the boat at 1.5.
    s.controller->accelerationRestingPoint = 1.5f;
    s.controller->acceleration = 1.5f;
    // Ends in the frame the health first drops, so the checks below see the moment of the crash.
    // The limit of 240 frames, 4 seconds, turns a missed crash into a failed check instead of an
    // endless loop.
    for (int i = 0; i < 240 && s.health->current == 100; ++i)
        s.run(1.0f / 60);
    EXPECT_FLOAT_EQ(s.health->current, 80.0f);
    EXPECT_EQ(s.sounds("CrashedWithIsland"), 1);
    EXPECT_EQ(s.haptics.names(), std::vector<std::string>{"heavy"});
    EXPECT_LT(s.controller->acceleration, 0.2f) << "stopped dead, then recovering";
    // Still heading for the rock and picking up speed again, the boat is carried well clear.
    s.run(1.0f);
    EXPECT_GT(gapToRock(s), 3.0f);
}

// Holding the drag straight at the rock from full health, or steering away after the first crash.
TEST(Island, OneCrashIsOneHitAndAHeldCourseLeavesSecondsToSteerAway) {
    struct Case {
        bool turnAway;
        float healthAfterTenSeconds;
        int crashes;
    } cases[] = {{false, 20, 4}, {true, 80, 1}}; // held: a crash every 2.5 s, the fifth would end it
    for (const Case& c : cases) {
        Shore s;
        s.island();
        s.sailBoatInto();
        auto& gestures = s.world.createObject("TouchInput").addComponent<FingerGestures>();
        s.controller->fingerGestures.reset(&gestures);
        s.start();
        s.controller->accelerationRestingPoint = 1.5f;
        s.controller->acceleration = 1.5f;
        // 600 frames are 10 seconds, room for four crashes 2.5 seconds apart: 100 - 4 * 20 leaves
        // 20.
        for (int i = 0; i < 600; ++i) {
            s.run(1.0f / 60);
            if (c.turnAway && s.health->current < 100) gestures.angle = 180;
        }
        EXPECT_FLOAT_EQ(s.health->current, c.healthAfterTenSeconds) << "turning away: " << c.turnAway;
        EXPECT_EQ(s.sounds("CrashedWithIsland"), c.crashes) << "turning away: " << c.turnAway;
    }
}

TEST(Island, ARevivedBoatRestartsInOpenWaterWithHazardsGoneAndAShieldForThreeSeconds) {
    Shore s;
    s.island();
    s.sailBoatInto();
    GameObject& bubble = s.world.createObject("Bubble");
    bubble.setActive(false);
    GameObject& shieldHolder = s.world.createObject("Shield");
    // Switched off while its health and bubble are set, so that the activator has both when it
    // comes on.
    shieldHolder.setActive(false);
    auto& shield = shieldHolder.addComponent<ShieldActivator>();
    shield.healthSo = s.health;
    shield.shieldFx.reset(&bubble);
    shieldHolder.setActive(true);
    auto& enemies = s.pool<ScriptAblePool>("EnemyBoatPool", "Enemy");
    auto* binding = s.boat->getComponent<HealthReference>();
    binding->setEnabled(false); // enabled again with its health set, so it listens
    binding->setEnabled(true);
    s.start();
    s.controller->accelerationRestingPoint = 1.5f;
    s.controller->acceleration = 1.5f;
    // The boat has to be wrecked at the rock: from its starting place the gap is already 12.5, and
    // the open-water check below would hold without the boat being moved.
    for (int i = 0; i < 240 && s.health->current == 100; ++i)
        s.run(1.0f / 60);
    GameObject& chaser = *enemies.get(s.boat->transform().position() + Vec3{8, 0, 0}, Quat{});
    chaser.addComponent<Damage>().pool = &enemies;
    chaser.addComponent<SphereCollider>().setIsTrigger(true);
    s.health->takeDamage(1000);
    ASSERT_TRUE(s.health->revive());
    EXPECT_GT(gapToRock(s), 3.0f) << "in open water";
    EXPECT_FALSE(chaser.activeSelf()) << "the chaser beside the wreck went back to its pool";
    EXPECT_TRUE(bubble.activeSelf()) << "shielded";
    // Still steering straight at the rock: it bounces off it, unhurt, for three seconds.
    s.run(2.9f);
    EXPECT_FLOAT_EQ(s.health->current, 100.0f);
    // 2.9 seconds and then 0.2 more put the two looks on either side of the 3-second mark.
    s.run(0.2f);
    EXPECT_FALSE(bubble.activeSelf());
    EXPECT_TRUE(s.health->getCanTakeDamage());
}

// The enemy's front starts at z = -11, 6 units from the rock's south face. At 20 units a second it
// arrives in 0.3 seconds, well within the second that is run.
TEST(Island, AnotherHazardThatHitsItExplodesAndThePlayerIsUntouched) {
    Shore s;
    s.island();
    s.start();
    auto& pool = s.pool<ScriptAblePool>("EnemyBoatPool", "Enemy");
    GameObject& enemy = *pool.get({0, 0, -12}, Quat{});
    auto& damage = enemy.addComponent<Damage>();
    damage.pool = &pool;
    enemy.addComponent<SphereCollider>().setRadius(1);
    Rigidbody& body = enemy.addComponent<Rigidbody>();
    body.useGravity = false;
    body.setVelocity({0, 0, 20});
    s.run(1.0f);
    EXPECT_FALSE(enemy.activeSelf()) << "exploded and went back to its pool";
    EXPECT_EQ(pool.givenBack(), 1);
    EXPECT_FLOAT_EQ(s.health->current, 100.0f);
    EXPECT_TRUE(s.haptics.pulses().empty());
}

TEST(CoinIsland, ReleasesACoinTenUnitsAboveItselfOnEveryCollision) {
    Shore s;
    auto& coins = s.pool("CoinPool", "Coin");
    s.island<CoinIsland>({30, 0, 0}).coinPool = &coins;
    // With this tag the release cannot depend on the hitter being marked as the player.
    s.boat->setTag("Untagged");
    s.sailBoatInto();
    s.boat->getComponent<Rigidbody>()->setPosition({30, 0, -20});
    s.start();
    // The boat's drag of 1 slows it, but at this speed it still crosses the 12.5 units of water in
    // about half a second.
    s.boat->getComponent<Rigidbody>()->setVelocity({0, 0, 30});
    s.run(1.5f);
    ASSERT_GE(coins.handedOut(), 1);
    EXPECT_EQ(coins.handedOut(), 1) << "one collision, one coin";
}

// Distances 9 and 11 lie on either side of a range of 10: inside, all 150 health must be gone
// after three seconds; outside, none may be lost.
TEST(DragonIsland, BurnsEverySecondInsideItsRangeOnly) {
    struct Case {
        float distance;
        float after3s;
    };
    for (const Case c : {Case{9, 0}, Case{11, 100}}) {
        Shore s;
        auto& dragon = s.island<DragonIsland>();
        dragon.targetSo = s.target;
        dragon.healthSo = s.health;
        s.placeBoat({c.distance, 0, 0});
        s.health->setMax(200);
        s.start();
        // Set after start(), whose first frames fill the health and would overwrite the 150.
        s.health->setCurrent(150);
        s.run(3.0f);
        EXPECT_FLOAT_EQ(s.health->current, c.distance < 10 ? 0.0f : 150.0f) << c.distance;
    }
}

// The pulse goes with the burn and not with lost health: while damage is refused, one second still
// gives one light pulse.
TEST(DragonIsland, AShieldBlocksTheBurnButNotThePulse) {
    Shore s;
    auto& dragon = s.island<DragonIsland>();
    dragon.targetSo = s.target;
    dragon.healthSo = s.health;
    s.placeBoat({5, 0, 0});
    s.start();
    s.health->setCanTakeDamage(false);
    s.run(1.0f);
    EXPECT_FLOAT_EQ(s.health->current, 100.0f);
    EXPECT_EQ(s.haptics.names(), std::vector<std::string>{"light"});
}

// A tick is allowed while any budget is left. The first heals 50 of the 60, so a second still
// comes and adds the 30 missing from full health. That makes 80, and later ticks give nothing.
TEST(HealingIsland, HealsFiftyASecondFromABudgetOfSixtyThatMayOvershootByOneTick) {
    Shore s;
    auto& spring = s.island<HealingIsland>();
    spring.targetSo = s.target;
    spring.healthSo = s.health;
    s.placeBoat({5, 0, 0});
    s.start();
    s.run(2.0f);
    EXPECT_FLOAT_EQ(spring.healed, 0.0f) << "a player at full health uses nothing up";
    s.health->setCurrent(20);
    s.run(1.0f);
    EXPECT_FLOAT_EQ(s.health->current, 70.0f);
    s.run(1.0f);
    EXPECT_FLOAT_EQ(s.health->current, 100.0f);
    EXPECT_FLOAT_EQ(spring.healed, 80.0f);
    s.health->setCurrent(10);
    s.run(3.0f);
    EXPECT_FLOAT_EQ(s.health->current, 10.0f) << "the budget is spent";
}

TEST(ShieldIsland, PutsItsPickupBackEachTimeItIsEnabled) {
    Shore s;
    auto& shield = s.island<ShieldIsland>();
    GameObject& pickup = s.world.createObject("ShieldPickup", &s.rock->transform());
    shield.reSpawnPointConsumeAble = &pickup;
    pickup.setActive(false); // collected
    s.start();
    EXPECT_TRUE(pickup.activeSelf());
    pickup.setActive(false);
    // Switching the island off and on again shows that the pickup returns with a later enabling
    // too, not just the first.
    s.rock->setActive(false);
    s.rock->setActive(true);
    EXPECT_TRUE(pickup.activeSelf());
}

TEST(WindIsland, HoldsTheSpeedFactorInsideItsRangeAndLetsItDriftOutside) {
    Shore s;
    auto& wind = s.island<WindIsland>();
    wind.targetSo = s.target;
    s.placeBoat({5, 0, 0});
    s.start();
    s.controller->acceleration = 0.2f;
    s.run(1.0f / 60);
    EXPECT_FLOAT_EQ(s.controller->acceleration, 1.0f);
    s.placeBoat({50, 0, 0});
    // A resting point below 1 gives the drift a direction that the check can see.
    s.controller->accelerationRestingPoint = 0;
    s.run(0.5f);
    EXPECT_LT(s.controller->acceleration, 1.0f) << "drifts back to rest outside";
}

// An island the boat is far from sleeps until the boat could have reached its range; whatever
// happens meanwhile (the boat sails or jumps, the island moves, its range grows), the wind holds
// the boat in exactly the frames it is in range.
TEST(WindIsland, AFarIslandHoldsTheBoatInTheFrameItComesWithinRange) {
    struct Move {
        Vec3 boat;        // where the boat is put before the frame
        Vec3 island;      // where the island is
        float range = 10; // its activeRange
    };
    struct Case {
        const char* what;
        std::vector<Move> moves;
    };
    // Steps of 0.75 meet the edge exactly: frame 40 puts the boat at x = 10, still out because the
    // range is strict, and frame 41 at 9.25, inside.
    std::vector<Move> sail;
    for (float x = 40; x > 4; x -= 0.75f)
        sail.push_back({{x, 0, 0}, {}});
    // The jumping courses open with far frames, in which the island can fall asleep, and end in
    // range: 5 units off after a jump of boat or island, 9 after circling at 20, and 40 against a
    // range grown to 45.
    const Case cases[] = {
        {"sails up to it", sail},
        {"jumps into range", {{{40, 0, 0}, {}}, {{40, 0, 1}, {}}, {{5, 0, 0}, {}}}},
        {"circles it out of range",
         {{{40, 0, 0}, {}}, {{0, 0, 20}, {}}, {{-20, 0, 0}, {}}, {{0, 0, -20}, {}}, {{9, 0, 0}, {}}}},
        {"the island moves to it", {{{40, 0, 0}, {}}, {{40, 0, 0}, {}}, {{40, 0, 0}, {35, 0, 0}}}},
        {"its range grows", {{{40, 0, 0}, {}}, {{40, 0, 0}, {}}, {{40, 0, 0}, {}, 45}}},
    };
    for (const Case& k : cases) {
        Shore s;
        auto& wind = s.island<WindIsland>();
        wind.targetSo = s.target;
        wind.acceleration = 1;
        s.controller->currentSpeed = 0; // the test places the boat
        // With the resting point and the acceleration both at 0.5 there is no drift, so another
        // value after the frame comes from the wind, which sets 1.
        s.controller->accelerationRestingPoint = 0.5f;
        s.start();
        int frame = 0;
        for (const Move& m : k.moves) {
            s.placeBoat(m.boat);
            // Written only when the place changes, so a frame in which the island stays put holds
            // nothing that could be taken for a move.
            if (!(s.rock->transform().position() == m.island)) s.rock->transform().setPosition(m.island);
            wind.activeRange = m.range;
            s.controller->acceleration = 0.5f;
            s.world.step(test::kHazardFrame);
            const bool inRange = Vec3::distance(m.boat, m.island) < m.range;
            EXPECT_EQ(s.controller->acceleration != 0.5f, inRange) << k.what << ", frame " << frame;
            ++frame;
        }
    }
}

// A crash takes 20 health: from 100 the boat sails on with 80, from 20 it is left with nothing.
TEST(AutumnIsland, ACrashTheBoatSurvivesOffersTheAdForCoinsAndAFatalOneDoesNot) {
    struct Case {
        float health;
        bool offered;
    };
    for (const Case& k : {Case{100, true}, Case{20, false}}) {
        Shore s;
        AdSimulationSettings settings;
        settings.loadJitterSeconds = 0;
        settings.fillRate = 1;
        SimulatedAdNetwork ads(s.world.log(), settings);
        AdNetworkTicker ticker(ads);
        s.world.services().provide<AdNetwork>(ads);
        s.world.addSystem(ticker);
        s.world.createObject("AdsManager").addComponent<AdsManager>();
        s.world.createObject("InGameUICanvas");
        auto& autumn = s.island<AutumnIsland>();
        GameObject& offer = s.world.createObject("AdOffer", &s.rock->transform());
        auto& reward = offer.addComponent<RewardWithAd>();
        reward.adNotificationTemplate = {"AdNotification"};
        autumn.onPlayerCrash.addListener(&reward, &RewardWithAd::showAds); // as its template wires it
        s.sailBoatInto();
        s.start();
        s.run(2); // the ads load
        s.health->setCurrent(k.health);
        s.controller->accelerationRestingPoint = 1.5f;
        s.controller->acceleration = 1.5f;
        for (int i = 0; i < 240 && s.health->current == k.health; ++i)
            s.run(1.0f / 60);
        ASSERT_LT(s.health->current, k.health) << "crashed";
        EXPECT_EQ(s.world.findObjectOfType<AdNotificationUI>() != nullptr, k.offered) << k.health;
        EXPECT_EQ(s.world.time().timeScale() == 0, k.offered) << k.health;
        // The ticker is declared after the Shore and so is destroyed before its world; it has to
        // leave the list of systems first.
        s.world.removeSystem(ticker);
    }
}

} // namespace
} // namespace sw
