// Closed-form ballistics (with the designers' check values), the cannon's aim and cooldown, the
// balls' blast and give-back, and the arrow tower's firing rhythm.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/render.h"
#include "game/combat/cannon_ball.h"
#include "game/combat/cannon_controller.h"
#include "game/combat/projectile_arc.h"
#include "game/combat/projectile_math.h"
#include "game/combat/shoot_arrow.h"
#include "tests/game/combat/hazard_world.h"

namespace sw {
namespace {

namespace pm = projectile_math;
// Angles are written in degrees here and multiplied by this, because the functions under test take
// radians.
constexpr float kRad = kDeg2Rad;

TEST(ProjectileMath, TheCheckValues) {
    // Speed 5, distance 2, level ground, gravity 10: sin(2a) = 2 * 10 / 25 = 0.8, so 2a is 53.13
    // or 126.87 degrees, which gives the low and the high angle. The greatest reach is 25 / 10 =
    // 2.5, so distance 10 has no answer.
    const auto both = pm::launchAngle(5, 2, 0, 10);
    ASSERT_TRUE(both);
    EXPECT_NEAR(both->high * kRad2Deg, 63.43f, 0.01f);
    EXPECT_NEAR(both->low * kRad2Deg, 26.57f, 0.01f);
    EXPECT_FALSE(pm::launchAngle(5, 10, 0, 10)) << "out of reach";

    const auto level = pm::launchSpeed(10, 0, 9.81f, 45 * kRad);
    ASSERT_TRUE(level);
    EXPECT_NEAR(*level, 9.905f, 0.001f);
    EXPECT_NEAR(*level, std::sqrt(9.81f * 10), 0.001f) << "sqrt(g d) on level ground";

    // Two steps give three points, both ends included. At x = 5 the ball has flown 0.707 s and
    // stands at 5 - 2.45 = 2.55; at x = 10 it is at 10 - 9.81 = 0.19.
    const auto arc = pm::projectileArcPoints(2, 10, 10, 9.81f, 45 * kRad);
    ASSERT_EQ(arc.size(), 3u);
    const float x[] = {0, 5, 10}, y[] = {0, 2.55f, 0.19f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(arc[i].x, x[i], 1e-4f) << i;
        EXPECT_NEAR(arc[i].y, y[i], 0.01f) << i;
    }
    const auto flight = pm::timeOfFlight(10, 45 * kRad, 0, 9.81f);
    ASSERT_TRUE(flight);
    EXPECT_NEAR(*flight, 2 * 10 * std::sin(45 * kRad) / 9.81f, 1e-4f);
}

TEST(ProjectileMath, ImpossibleShotsReportNoSolutionInsteadOfNotANumber) {
    EXPECT_FALSE(pm::launchSpeed(0, 0, 9.81f, 10 * kRad)) << "distance 0";
    EXPECT_FALSE(pm::launchSpeed(10, 0, 9.81f, 90 * kRad)) << "cos 0";
    // At 10 degrees even a straight line rises only 1.76 over a distance of 10, short of the 5
    // needed, so no speed is enough.
    EXPECT_FALSE(pm::launchSpeed(10, -5, 9.81f, 10 * kRad)) << "the target above the arc: negative root";
    EXPECT_FALSE(pm::launchAngle(5, 0, 0, 10)) << "distance 0";
    EXPECT_FALSE(pm::timeOfFlight(1, -90 * kRad, -10, 9.81f)) << "never comes down to that height";
    EXPECT_TRUE(pm::projectileArcPoints(0, 10, 10, 9.81f, 45 * kRad).empty()) << "zero iterations";
    EXPECT_TRUE(pm::projectileArcPoints(20, 10, 10, 9.81f, 90 * kRad).empty()) << "no horizontal speed";
}

// A cannon on a post 6 units up with a barrel, a fire point, an arc preview and smoke puffs.
struct Battery : test::HazardWorld {
    // These pointers do not own anything: the objects live in the world of the HazardWorld base.
    // That base is built before the members, so the pool() initialisers below can already use it.
    GameObject* tower = nullptr;
    CannonController* cannon = nullptr;
    LineRenderer* line = nullptr;
    ScriptAblePoolParent& balls = pool("CannonBallPool", "Ball");
    ScriptAblePoolParent& smoke = pool("CannonSmokePool", "Puff");
    ScriptAblePoolParent& splashes = pool("SplashPool", "Puff");

    Battery() {
        tower = &world.createObject("Tower");
        tower->transform().setPosition({0, 6, 0});
        // The tower stays inactive while its parts are created and connected, and is switched on
        // as the last step, when the controller's references are all set.
        tower->setActive(false);
        GameObject& base = world.createObject("Base", &tower->transform());
        GameObject& barrel = world.createObject("Barrel", &base.transform());
        GameObject& muzzle = world.createObject("FirePoint", &barrel.transform());
        // The fire point hangs one unit along the barrel's own y axis, so turning the barrel moves
        // the muzzle as well.
        muzzle.transform().setLocalPosition({0, 1, 0});
        GameObject& arcObject = world.createObject("Arc", &tower->transform());
        line = &arcObject.addComponent<LineRenderer>();
        auto& arc = arcObject.addComponent<ProjectileArc>();
        arc.lineRenderer = line;
        cannon = &tower->addComponent<CannonController>();
        cannon->cannonBase = &base;
        cannon->turret = &barrel;
        cannon->firePoint = &muzzle;
        cannon->projectileArc = &arc;
        cannon->cannonFirePool = &smoke;
        tower->setActive(true);
    }
    // Takes a ball from the pool and connects it to the boat's target and health, the splash
    // effect and the pool it returns to. The fields are set on each call, so a reused ball is
    // connected afresh.
    GameObject& loadedBall() {
        GameObject& ball = *balls.get();
        auto* b = ball.getComponent<CannonBall>();
        b->targetSo = target;
        b->healthSo = health;
        b->deathEffect = &splashes;
        b->pool = &balls;
        return ball;
    }
};

TEST(Cannon, AimsFiresOncePerCooldownAndLandsNearTheAimPoint) {
    Battery b;
    b.run(1.1f); // past the first cooldown
    b.placeBoat({40, 0, 0});
    // The aim is an offset from the tower, not a world position: here (20, -6, 0). The boat sits
    // 20 units beyond that point, far outside the blast.
    const Vec3 aim = Vec3{20, 0, 0} - b.tower->transform().position();
    b.cannon->setTargetWithAngle(aim, 30);
    // An arc has one point more than it has steps, so 21 positions mean 20 steps.
    EXPECT_EQ(b.line->positionCount(), 21) << "the preview shows the full arc";
    GameObject& first = b.loadedBall();
    EXPECT_TRUE(b.cannon->fire(first));
    b.run(0.5f);
    GameObject& second = b.loadedBall();
    EXPECT_FALSE(b.cannon->fire(second)) << "0.5 s later: still cooling down";
    // The unfired ball is handed back by the test, so the final count of balls still out depends
    // on the fired one returning by itself.
    b.balls.release(second);

    // The ball flies freely and comes down where the cannon aimed.
    float landedAt = 0;
    // The position is read before each step, so landedAt keeps the last place where the ball was
    // still active. The limit of 600 frames, 10 s, makes a ball that never lands fail the test
    // instead of hanging it.
    for (int i = 0; i < 600 && first.activeSelf(); ++i) {
        landedAt = first.transform().position().x;
        b.run(1.0f / 60.0f);
    }
    EXPECT_FALSE(first.activeSelf()) << "the spent ball goes back to its pool";
    EXPECT_NEAR(landedAt, 20.0f, 1.5f);
    EXPECT_EQ(b.balls.refusedGiveBacks(), 0);
    EXPECT_EQ(b.balls.outCount(), 0);
}

TEST(Cannon, ATargetItCannotReachIsNotFiredAt) {
    Battery b;
    // Waiting out the cooldown first means the refusal below can come only from the unreachable
    // target.
    b.run(1.1f);
    b.cannon->setTargetWithAngle({0, -6, 0}, 10); // straight below the muzzle: distance 0
    EXPECT_EQ(b.line->positionCount(), 0);
    GameObject& ball = b.loadedBall();
    EXPECT_FALSE(b.cannon->fire(ball));
    // The failed aim must not leave a NaN or infinite speed behind in the controller.
    EXPECT_TRUE(std::isfinite(b.cannon->_currentSpeed));
}

TEST(Cannon, ABallHurtsOnlyInsideItsBlastRadius) {
    // One distance on each side of the 5-unit radius. A new Battery per round starts again with
    // full health: the near boat drops from 100 to 90, the far one keeps 100, and the splash
    // appears either way.
    for (float away : {3.0f, 6.0f}) {
        Battery b;
        b.run(0.1f); // the health binding fills the health on its first frame
        b.placeBoat({away, 0, 0});
        GameObject& ball = b.loadedBall();
        ball.transform().setPosition({0, -0.1f, 0});
        b.run(0.1f);
        EXPECT_FLOAT_EQ(b.health->current, away < 5 ? 90.0f : 100.0f) << away;
        EXPECT_EQ(b.splashes.handedOut(), 1) << away;
        EXPECT_FALSE(ball.activeSelf()) << away;
    }
}

TEST(Cannon, ASecondGlideToRestStartsFromWhereTheFirstStopped) {
    Battery b;
    b.run(0.1f);
    Transform& barrel = b.cannon->turret->transform();
    const Quat rest = barrel.localRotation();
    b.cannon->setTargetWithAngle({10, -6, 10}, 40);
    const Quat aimed = barrel.localRotation();
    b.cannon->resetToDefaultPosition(1);
    b.run(0.5f);
    const Quat midway = barrel.localRotation();
    // Shows that the first glide had really left the aimed pose; without this, the check for a
    // jump after the second call would prove nothing.
    EXPECT_GT(Quat::angle(midway, aimed), 1.0f);
    b.cannon->resetToDefaultPosition(1);
    b.run(1.0f / 60.0f);
    EXPECT_LT(Quat::angle(barrel.localRotation(), midway), 1.0f) << "no jump back to the aimed pose";
    // Slightly more than the one second asked for, so the second glide has run to its end.
    b.run(1.1f);
    EXPECT_LT(Quat::angle(barrel.localRotation(), rest), 0.01f);
    EXPECT_EQ(b.line->positionCount(), 0) << "the preview is cleared at rest";
}

TEST(ArrowTower, FiresOneSecondAfterThePositiveCheckThenEveryTwoSeconds) {
    Battery b;
    auto& tower = b.tower->addComponent<ShootArrow>();
    tower.targetSo = b.target;
    tower.arrowPool = &b.balls;
    tower.cannonController = b.cannon;
    // The tower stands at (0, 6, 0), so the boat is 10 units away at the same height, and the
    // range check has to include its limit.
    b.placeBoat({10, 6, 0}); // exactly at the range
    // The steps stop just before and just after each event. Added up, the checks fall at 0.95 and
    // 1.05 s for the range, 1.95 and 2.05 s for the first shot, and 3.95 and 4.05 s for the
    // second.
    b.run(0.95f);
    EXPECT_FALSE(tower.inRange);
    b.run(0.1f);
    EXPECT_TRUE(tower.inRange) << "checked after 1 s";
    b.run(0.9f);
    EXPECT_EQ(b.balls.handedOut(), 0);
    b.run(0.1f);
    EXPECT_EQ(b.balls.handedOut(), 1) << "fired 1 s after the check";
    b.run(1.9f);
    EXPECT_EQ(b.balls.handedOut(), 1);
    b.run(0.1f);
    EXPECT_EQ(b.balls.handedOut(), 2) << "then every 2 s";
}

TEST(ArrowTower, GoesBackToRestFiveSecondsAfterThePlayerLeft) {
    Battery b;
    auto& tower = b.tower->addComponent<ShootArrow>();
    tower.targetSo = b.target;
    tower.arrowPool = &b.balls;
    tower.cannonController = b.cannon;
    // About 7.07 units from the tower, inside the range of 10, so the tower tracks the boat until
    // it is moved away.
    b.placeBoat({5, 6, 5});
    b.run(3.0f);
    EXPECT_GT(tower.time, 0.0f) << "the lead grows while tracking";
    b.placeBoat({100, 6, 0});
    b.run(1.0f); // the next check finds the player gone
    EXPECT_FALSE(tower.inRange);
    // Losing the player does not reset the tower at once. The flag must still be false here and
    // turn true after 5.1 more seconds, just past the five-second wait.
    EXPECT_FALSE(tower._reseted);
    b.run(5.1f);
    EXPECT_TRUE(tower._reseted);
}

} // namespace
} // namespace sw
