/*
 * Checks the easing curves as plain functions of a time from 0 to 1: their ends, known values
 * between, overshoot, and the conversion between names and enum values. One shared list of eases
 * drives the checks that must hold for the whole set, while a table of cases pins down single
 * curves.
 */
#include <gtest/gtest.h>

#include "engine/anim/anim.h"

using namespace sw;

namespace {
// An ease added to the engine has to be added here too, or the end point and name checks will skip
// it.
const Ease kAllEases[] = {
    Ease::Linear,      Ease::InSine,    Ease::OutSine,    Ease::InOutSine,    Ease::InQuad,   Ease::OutQuad,
    Ease::InOutQuad,   Ease::InCubic,   Ease::OutCubic,   Ease::InOutCubic,   Ease::InQuart,  Ease::OutQuart,
    Ease::InOutQuart,  Ease::InQuint,   Ease::OutQuint,   Ease::InOutQuint,   Ease::InExpo,   Ease::OutExpo,
    Ease::InOutExpo,   Ease::InCirc,    Ease::OutCirc,    Ease::InOutCirc,    Ease::InBack,   Ease::OutBack,
    Ease::InOutBack,   Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, Ease::InBounce, Ease::OutBounce,
    Ease::InOutBounce,
};
} // namespace

TEST(Ease, EveryEaseStartsAtZeroEndsAtOneAndRoundTripsItsName) {
    for (Ease e : kAllEases) {
        SCOPED_TRACE(std::string(easeName(e)));
        EXPECT_FLOAT_EQ(applyEase(e, 0), 0);
        EXPECT_NEAR(applyEase(e, 1), 1, 1e-6f);
        // Just inside the ends the value is close to them (no jump at the borders; circ is the steepest).
        EXPECT_NEAR(applyEase(e, 1e-4f), 0, 0.02f);
        // InCirc is 1 - sqrt(1 - t * t), about 0.986 at this point, which is why the tolerance is
        // as wide as 0.02.
        EXPECT_NEAR(applyEase(e, 1 - 1e-4f), 1, 0.02f);
        EXPECT_EQ(findEase(easeName(e)), e);
    }
}

TEST(Ease, KnownMidpoints) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The values follow from the formulas. InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, and its
    // mirror at 0.75 is 1 - 0.125 = 0.875. OutBounce first touches 1 at 1 / 2.75.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},   {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::InQuint, 0.5f, 0.03125f},    {Ease::InSine, 0.5f, 0.29289322f},
        {Ease::OutSine, 0.5f, 0.70710677f}, {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InExpo, 0.5f, 0.03125f},     {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InCirc, 0.5f, 0.13397461f},  {Ease::OutBounce, 1 / 2.75f, 1.0f},
        {Ease::InOutBounce, 0.5f, 0.5f},    {Ease::InOutBack, 0.5f, 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(applyEase(c.ease, c.t), c.expected, 1e-5f) << easeName(c.ease) << " at " << c.t;
}

// Code that uses these eases must accept results below 0 and above 1 between the ends.
TEST(Ease, BackAndElasticOvershoot) {
    EXPECT_LT(applyEase(Ease::InBack, 0.2f), 0);
    EXPECT_GT(applyEase(Ease::OutBack, 0.8f), 1);
    EXPECT_GT(applyEase(Ease::OutElastic, 0.1f), 1);
}

TEST(Ease, UnknownNamesAreErrorsThatNameTheChoices) {
    Ease e = Ease::Linear;
    EXPECT_EQ(parseEase("inOutCubic", e), "");
    EXPECT_EQ(e, Ease::InOutCubic);
    const std::string error = parseEase("outQaud", e);
    EXPECT_NE(error.find("'outQaud'"), std::string::npos) << error;
    EXPECT_NE(error.find("outQuad"), std::string::npos) << error;
    // A failed parse leaves the output argument at its earlier value.
    EXPECT_EQ(e, Ease::InOutCubic);

    CycleMode m = CycleMode::Restart;
    EXPECT_EQ(parseCycleMode("yoyo", m), "");
    EXPECT_EQ(m, CycleMode::Yoyo);
    EXPECT_NE(parseCycleMode("pingpong", m), "");
}
