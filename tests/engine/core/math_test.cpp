/*
 * Pins down the conventions of the vector, quaternion, matrix, curve and random code: the signs of
 * turns, the order of Euler axes, clamping at the ends, and the results for zero or degenerate
 * input. Rotations are mostly compared by what they do to a vector or by the angle between them,
 * because different numbers can describe the same rotation. The exception is lookTurnedToward,
 * which must match the two calls it replaces in each bit.
 */
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "tests/support/expect_near.h"

using namespace sw;

namespace {
// The maths is held to a tighter default than the shared check.
void expectNear(Vec3 a, Vec3 b, float tol = 1e-4f) {
    // Qualified, because the plain name would find this function again and recurse.
    test::expectNear(a, b, tol);
}
} // namespace

TEST(Math, PositiveYawTurnsClockwiseSeenFromAbove) {
    // Forward (+z) yawed by 90 degrees points to +x (right).
    expectNear(Quat::euler(0, 90, 0) * Vec3::forward(), Vec3::right());
    // Positive pitch tips the nose down in a left-handed, y-up world.
    expectNear(Quat::euler(90, 0, 0) * Vec3::forward(), Vec3::down());
}

TEST(Math, EulerAppliesZThenXThenY) {
    const Quat q = Quat::euler(30, 40, 50);
    // A product applies its rightmost factor first: 50 degrees about z, then 30 about x, then 40
    // about y.
    const Quat manual = Quat::angleAxis(40, Vec3::up()) * Quat::angleAxis(30, Vec3::right()) *
                        Quat::angleAxis(50, Vec3::forward());
    const Vec3 v{0.3f, -0.7f, 0.2f};
    expectNear(q * v, manual * v);
}

TEST(Math, EulerAnglesRoundTrip) {
    // Includes angles above 180, such as 270 and 350, and a pitch of 89 degrees, just short of
    // straight down, where yaw and roll become hard to tell apart.
    const Vec3 cases[] = {{10, 20, 30}, {0, 270, 0}, {350, 45, 5}, {89, 10, 0}, {0, 0, 0}, {45, 180, 90}};
    for (Vec3 e : cases) {
        const Quat q = Quat::euler(e);
        const Quat back = Quat::euler(q.eulerAngles());
        // Compares rotations, not angles, since several Euler triples can name one rotation. Only
        // the plain case after the loop expects its own three numbers back.
        EXPECT_LT(Quat::angle(q, back), 0.05f) << e.x << "," << e.y << "," << e.z;
    }
    expectNear(Quat::euler(10, 20, 30).eulerAngles(), {10, 20, 30}, 1e-3f);
}

TEST(Math, LookRotationFacesForwardWithUp) {
    const Vec3 dir = Vec3{1, 0, 1}.normalized();
    const Quat q = Quat::lookRotation(dir);
    expectNear(q * Vec3::forward(), dir);
    expectNear(q * Vec3::up(), Vec3::up());
    EXPECT_NEAR(q.eulerAngles().y, 45.0f, 1e-3f);
    // A zero vector has no direction, so the result is the identity. Looking along up leaves no
    // sideways axis from the default up, yet forward must still land on it.
    EXPECT_EQ(Quat::lookRotation(Vec3::zero()), Quat::identity());
    expectNear(Quat::lookRotation(Vec3::up()) * Vec3::forward(), Vec3::up());
}

// Samples and colour channels are rounded with roundToLong where std::lround ran before: the
// same answer, halves and the floats just under them included.
TEST(Math, RoundToLongGivesLroundsAnswer) {
    // Halves go away from zero: 2.5 gives 3 and -1.5 gives -2. 0.49999997 is the float just below
    // a half; adding 0.5f to it rounds to 1, so a plain add and truncate would answer 1 where 0 is
    // right. 8388607.5 is the largest float that still has a half.
    const float cases[] = {0.0f,        0.5f,         1.5f,   2.5f,       -0.5f,    -1.5f,
                           0.49999997f, -0.49999997f, 254.5f, 254.49998f, 32766.5f, -32767.5f,
                           8388607.5f,  -8388607.5f,  1e9f,   -1e9f,      1e-30f,   127.999f};
    for (const float v : cases)
        EXPECT_EQ(roundToLong(v), std::lround(v)) << v;
}

TEST(Math, InterpolationAndTowards) {
    const Quat a = Quat::euler(0, 0, 0), b = Quat::euler(0, 90, 0);
    EXPECT_NEAR(Quat::slerp(a, b, 0.5f).eulerAngles().y, 45.0f, 1e-3f);
    // A factor of 2 is clamped to 1, so the result stops at 90 degrees and does not reach 180.
    EXPECT_NEAR(Quat::lerp(a, b, 2.0f).eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_NEAR(Quat::rotateTowards(a, b, 10).eulerAngles().y, 10.0f, 1e-3f);
    // A step beyond the remaining 90 degrees returns the target exactly, hence the comparison
    // without tolerance.
    EXPECT_EQ(Quat::rotateTowards(a, b, 100), b);
    expectNear(Vec3::moveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0});
    expectNear(Vec3::moveTowards({0, 0, 0}, {1, 0, 0}, 3), {1, 0, 0});
    // The vector version takes its step in radians, the quaternion version above in degrees.
    expectNear(Vec3::rotateTowards({0, 0, 1}, {1, 0, 0}, 45 * kDeg2Rad, 0), Vec3{1, 0, 1}.normalized());
    EXPECT_FLOAT_EQ(moveTowards(5, 0, 2), 3);
    // The shortest way round: from 350 to 10 is 20 forward through 360, not 340 back.
    EXPECT_FLOAT_EQ(deltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(deltaAngle(10, 350), -20);
}

TEST(Math, AnglesProjectionAndApproximately) {
    EXPECT_NEAR(Vec3::angle({1, 0, 0}, {0, 0, 1}), 90.0f, 1e-4f);
    EXPECT_EQ(Vec3::angle({0, 0, 0}, {0, 0, 1}), 0.0f);
    // Positive from +z to +x about up, which agrees with positive yaw.
    EXPECT_NEAR(Vec3::signedAngle({0, 0, 1}, {1, 0, 0}, Vec3::up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vec3::signedAngle({0, 0, 1}, {-1, 0, 0}, Vec3::up()), -90.0f, 1e-4f);
    expectNear(Vec3::projectOnPlane({1, 2, 3}, Vec3::up()), {1, 0, 3});
    // A zero normal describes no plane, so the vector comes back unchanged.
    expectNear(Vec3::projectOnPlane({1, 2, 3}, Vec3::zero()), {1, 2, 3});
    EXPECT_TRUE(approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(approximately(1.0f, 1.001f));
    EXPECT_NEAR(Vec2::signedAngle({1, 0}, {0, 1}), 90.0f, 1e-4f);
}

TEST(Math, MatrixInverseAndTrs) {
    const Mat4 m = Mat4::trs({1, 2, 3}, Quat::euler(10, 20, 30), {2, 3, 4});
    const Vec3 p{0.5f, -1, 2};
    expectNear(m.inverse().transformPoint(m.transformPoint(p)), p);
    // The origin is untouched by scale and rotation, so only the translation remains.
    expectNear(m.transformPoint({0, 0, 0}), {1, 2, 3});
}

// The boat's one-call turn equals rotateTowards then lookRotation bit for bit: far and near aims,
// aims at and just beyond the step (where the arc cosine is skipped or not), straight behind, zero
// and tiny vectors, and steps of nothing, a little, half a turn and more.
TEST(Math, LookTurnedTowardEqualsTheTurnThenTheLookBitForBit) {
    // Compares bytes because == treats 0 and -0 as equal, and would miss a result that differs
    // only in the sign of a zero.
    const auto sameBits = [](const Quat& a, const Quat& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    const float steps[] = {0, 1e-7f, 0.01f, 1.0f / 3, 1, kPi, 4, -1};
    std::vector<std::pair<Vec3, Vec3>> pairs = {
        {{0, 0, 1}, {0, 0, 5}},     {{0, 0, 1}, {0, 0, -5}},        {{0, 0, 1}, {1e-6f, 0, -5}},
        {{0, 0, 0}, {1, 0, 0}},     {{0, 0, 1}, {0, 0, 0}},         {{0, 0, 1e-6f}, {1, 0, 0}},
        {{0, 0, 1}, {0, 7, 0}},     {{-0.0f, 0, 1}, {0, -0.0f, 3}}, {{0.3f, 0, 0.95f}, {-2, 0.5f, 9}},
        {{0, 0, 1}, {0, 1e-3f, 1}}, {{1, 0, 0}, {0, 0, -1}},
    };
    // Each target is a unit vector step + off radians from forward; for step 1 that runs from
    // 0.99998 to 1.00002. All pairs are later tried with all steps, not just the one they were
    // built for.
    for (const float step : steps) // aims a hair inside and outside each step
        for (const float off : {-2e-5f, -1e-6f, 0.0f, 1e-6f, 2e-5f})
            pairs.push_back({{0, 0, 1}, {std::sin(step + off), 0, std::cos(step + off)}});
    // A fixed seed gives the same pairs on each run, so a failure can be repeated.
    Random random(5);
    for (int i = 0; i < 2000; ++i)
        pairs.push_back(
            {random.onUnitSphere() * random.range(0.5f, 1.5f), random.insideUnitSphere() * 50.0f});
    for (const float step : steps) {
        // Built from the step alone, so one value serves all the pairs.
        const TurnStep made = TurnStep::of(step);
        for (const auto& [current, target] : pairs) {
            SCOPED_TRACE(testing::Message()
                         << step << ": " << current.x << ", " << current.y << ", " << current.z << " toward "
                         << target.x << ", " << target.y << ", " << target.z);
            const Vec3 turned = Vec3::rotateTowards(current, target, step, 0.0f);
            // Filled with sevens, which no unit rotation has, to show that look is left untouched
            // when the call returns false.
            Quat look{7, 7, 7, 7};
            const bool looked = lookTurnedToward(current, target, made, look);
            // The call declines exactly when the turned vector has no length and so no direction
            // to look in.
            ASSERT_EQ(looked, turned.sqrLength() > 0);
            EXPECT_TRUE(sameBits(look, looked ? Quat::lookRotation(turned) : Quat{7, 7, 7, 7}));
        }
    }
}

TEST(Curve, HermiteWithFlatEnds) {
    // From (0, 0) to (10, 5) the slope is one half, so 5 gives 2.5. Outside the keys the nearest
    // end value holds.
    const Curve line = Curve::linear(0, 0, 10, 5);
    EXPECT_NEAR(line.evaluate(5), 2.5f, 1e-5f);
    EXPECT_EQ(line.evaluate(-1), 0.0f);
    EXPECT_EQ(line.evaluate(20), 5.0f);
    // With both tangents at zero the curve is 3t² - 2t³: 0.5 at the middle, but about 0.156 at a
    // quarter.
    const Curve flat({{0, 0, 0, 0}, {1, 1, 0, 0}});
    EXPECT_NEAR(flat.evaluate(0.5f), 0.5f, 1e-5f);
    EXPECT_LT(flat.evaluate(0.25f), 0.25f); // eases in with flat tangents
    EXPECT_EQ(Curve().evaluate(3), 0.0f);
}

TEST(Random, SeededAndInRange) {
    Random a(42), b(42), c(7);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(a.nextU64(), b.nextU64());
    // Both a and b have advanced by 100 draws in step, while c starts from another seed.
    EXPECT_NE(a.nextU64(), c.nextU64());
    for (int i = 0; i < 1000; ++i) {
        const float f = a.range(2.0f, 3.0f);
        EXPECT_GE(f, 2.0f);
        EXPECT_LE(f, 3.0f);
        // The integer range leaves out its upper end, so 0 to 3 yields 0, 1 or 2; the float check
        // above allows the end itself.
        const int n = a.range(0, 3);
        EXPECT_GE(n, 0);
        EXPECT_LT(n, 3);
        EXPECT_LE(a.insideUnitCircle().sqrLength(), 1.0f);
        EXPECT_LE(a.insideUnitSphere().sqrLength(), 1.0f);
    }
    // An empty range returns its start.
    EXPECT_EQ(a.range(5, 5), 5);
}
