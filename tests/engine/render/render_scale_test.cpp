/*
 * Feeds made-up frame times to a governor that trades sharpness for speed, and checks the
 * resolution it settles on. Frames are judged in windows of 30: slow windows lower the scene's
 * pixels per CSS pixel, and a run of windows with room raises them again. Only when the scene is
 * at its coarsest does the screen's own pixel ratio drop, and on recovery that ratio returns
 * first. The render scale is the scene's pixels divided by the screen's ratio. No clock is
 * involved, so the results depend only on the order and length of the frames fed in.
 */
#include "engine/render/render_scale.h"

#include <gtest/gtest.h>

#include <iterator>

namespace sw {
namespace {

constexpr float kVsync = 1.0f / 60;

void frames(RenderScaleGovernor& g, int count, float seconds) {
    for (int i = 0; i < count; ++i)
        g.addFrame(seconds);
}

TEST(RenderScaleGovernor, StartsAtTheDevicePixelRatioCappedAtTwo) {
    struct Case {
        float ratio, pixels, scale;
    } cases[] = {{3, 2, 2.0f / 3}, {2, 2, 1}, {1.5f, 1.5f, 1}, {1, 1, 1}, {2.6f, 2, 2 / 2.6f}};
    // The scene starts at min(ratio, 2), and the scale is that over the ratio: 2.6 gives 2 pixels
    // and a scale of 2 / 2.6, about 0.77.
    for (const Case& c : cases) {
        RenderScaleGovernor g(c.ratio);
        EXPECT_FLOAT_EQ(g.pixelsPerCssPixel(), c.pixels) << c.ratio;
        EXPECT_FLOAT_EQ(g.renderScale(), c.scale) << c.ratio;
    }
}

TEST(RenderScaleGovernor, FarTooSlowJumpsToTheLevelThatFitsOneStepOtherwise) {
    RenderScaleGovernor far(3);
    frames(far, 30, 0.0725f); // four times the budget in fill: half the pixels per side
    EXPECT_FLOAT_EQ(far.pixelsPerCssPixel(), 1.0f);

    RenderScaleGovernor near(3);
    // 20 ms is only a little over the 16.7 ms of a 60 Hz frame, so one window moves a single
    // level, from 2 to 1.75.
    frames(near, 30, 0.020f);
    EXPECT_FLOAT_EQ(near.pixelsPerCssPixel(), 1.75f);
}

TEST(RenderScaleGovernor, AMedianDecidesSoStallsAndLoadsDoNotStepDown) {
    RenderScaleGovernor g(2);
    // Every window of 30 holds three long frames, far from the 15 or so needed to move its median.
    // The ten stalls that follow are also less than half a window.
    for (int i = 0; i < 300; ++i)
        g.addFrame(i % 10 == 0 ? 0.05f : kVsync); // one long frame in ten
    for (int i = 0; i < 10; ++i)
        g.addFrame(2.0f); // a scene load, a hidden tab
    EXPECT_FLOAT_EQ(g.pixelsPerCssPixel(), 2.0f);
}

TEST(RenderScaleGovernor, StepsUpAfterRoomAndBacksOffWhenTheStepWasTooMuch) {
    RenderScaleGovernor g(2);
    frames(g, 30, 0.020f);
    ASSERT_FLOAT_EQ(g.pixelsPerCssPixel(), 1.75f);
    frames(g, 30 * 5, kVsync);
    EXPECT_FLOAT_EQ(g.pixelsPerCssPixel(), 1.75f) << "not before six windows with room";
    frames(g, 30, kVsync);
    EXPECT_FLOAT_EQ(g.pixelsPerCssPixel(), 2.0f);
    frames(g, 30, 0.020f); // too much: back down, and wait twice as long before the next try
    ASSERT_FLOAT_EQ(g.pixelsPerCssPixel(), 1.75f);
    // The failed step doubled the wait from 6 windows to 12: eleven must change nothing and the
    // twelfth steps up.
    frames(g, 30 * 11, kVsync);
    EXPECT_FLOAT_EQ(g.pixelsPerCssPixel(), 1.75f);
    frames(g, 30, kVsync);
    EXPECT_FLOAT_EQ(g.pixelsPerCssPixel(), 2.0f);
}

TEST(RenderScaleGovernor, NeverAboveTheScreenNorBelowTheCoarsestLevel) {
    RenderScaleGovernor g(1);
    frames(g, 30 * 50, kVsync);
    EXPECT_FLOAT_EQ(g.renderScale(), 1.0f);
    frames(g, 30 * 20, 0.2f);
    // The levels run from fine to coarse, so the last one is the floor however many slow windows
    // follow.
    EXPECT_FLOAT_EQ(g.pixelsPerCssPixel(),
                    RenderScaleGovernor::kLevels[std::size(RenderScaleGovernor::kLevels) - 1]);
}

TEST(RenderScaleGovernor, TheScreenDropsToTwoThenOneAndAHalfOnlyWhenTheCoarsestSceneIsStillTooSlow) {
    RenderScaleGovernor g(3);
    frames(g, 30 * 2, 0.2f); // two windows: the scene at its coarsest, the screen still whole
    ASSERT_FLOAT_EQ(g.pixelsPerCssPixel(),
                    RenderScaleGovernor::kLevels[std::size(RenderScaleGovernor::kLevels) - 1]);
    EXPECT_FLOAT_EQ(g.screenPixelRatio(), 3);
    frames(g, 30, 0.2f);
    EXPECT_FLOAT_EQ(g.screenPixelRatio(), 2);
    // The scene stays at 0.5 while the screen drops, so the scale rises: 0.5 / 3, then 0.5 / 2 =
    // 0.25, then 0.5 / 1.5, about 0.33.
    EXPECT_FLOAT_EQ(g.renderScale(), 0.25f);
    frames(g, 30 * 5, 0.2f);
    EXPECT_FLOAT_EQ(g.screenPixelRatio(), 1.5f) << "and no further";
    EXPECT_FLOAT_EQ(g.renderScale(), 0.5f / 1.5f);
    frames(g, 30 * 6, kVsync); // room again: the screen's sharpness comes back first
    EXPECT_FLOAT_EQ(g.screenPixelRatio(), 2);
    frames(g, 30 * 6, kVsync);
    EXPECT_FLOAT_EQ(g.screenPixelRatio(), 3);
    EXPECT_FLOAT_EQ(g.pixelsPerCssPixel(), 0.5f);

    RenderScaleGovernor two(2);
    frames(two, 30 * 8, 0.2f);
    EXPECT_FLOAT_EQ(two.screenPixelRatio(), 2) << "a screen of ratio 2 or less always keeps all its pixels";
}

} // namespace
} // namespace sw
