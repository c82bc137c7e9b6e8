/*
 * Checks the layout arithmetic as plain functions, without a world or objects. One test turns a
 * screen size and a scaling mode into a canvas scale factor. The other places a rectangle in its
 * parent from anchors, pivot, size and offset, then feeds the resulting position back to recover
 * the offset.
 */
#include <gtest/gtest.h>

#include "engine/ui/rect_layout.h"

using namespace sw;

TEST(CanvasScale, ReferencePortraitScreenToOtherScreens) {
    struct Case {
        Vec2 screen;
        ScreenMatchMode mode;
        float match;
        float scale;
    };
    const Case cases[] = {
        {{1080, 1920}, ScreenMatchMode::MatchWidthOrHeight, 0, 1},
        {{540, 960}, ScreenMatchMode::MatchWidthOrHeight, 0, 0.5f},
        {{1440, 2560}, ScreenMatchMode::MatchWidthOrHeight, 1, 1.3333333f},
        // A taller phone: width match keeps the width, height match keeps the height.
        {{1080, 2340}, ScreenMatchMode::MatchWidthOrHeight, 0, 1},
        {{1080, 2340}, ScreenMatchMode::MatchWidthOrHeight, 1, 1.21875f},
        // Twice as wide and half as high: a half-way match is the geometric middle.
        {{2160, 960}, ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1},
        {{2160, 960}, ScreenMatchMode::Expand, 0, 0.5f},
        {{2160, 960}, ScreenMatchMode::Shrink, 0, 2},
    };
    for (const Case& c : cases) {
        // The reference size is left at its default. For 2160 x 960 the width ratio is 2 and the
        // height ratio 0.5, so Expand takes the smaller and Shrink the larger.
        CanvasScaling scaling;
        scaling.screenMatchMode = c.mode;
        scaling.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvasScaleFactor(scaling, c.screen), c.scale, 1e-5f) << c.screen.x << "x" << c.screen.y;
    }
    // With a constant pixel size the screen has no say, and the given factor comes back unchanged.
    CanvasScaling constant{.scaleMode = CanvasScaleMode::ConstantPixelSize, .scaleFactor = 2};
    EXPECT_EQ(canvasScaleFactor(constant, {800, 600}), 2);
}

TEST(RectPlacement, AnchorsPivotAndSize) {
    // Parent 1080 x 1920 with its pivot in the middle.
    const Rect parent{-540, -960, 1080, 1920};
    struct Case {
        const char* name;
        Anchoring anchoring;
        // Measured from the rectangle's own pivot, while localPosition is measured from the
        // parent's pivot. In the top-right case the parent's corner (540, 960) plus (-10, -20)
        // gives (530, 940), and the rectangle runs from (-200, -80) up to its pivot.
        Rect rect;
        Vec2 localPosition;
    };
    const Case cases[] = {
        {"centred", {}, {-50, -50, 100, 100}, {0, 0}},
        {"top-right corner, pivot top-right",
         {.anchorMin = {1, 1},
          .anchorMax = {1, 1},
          .pivot = {1, 1},
          .sizeDelta = {200, 80},
          .anchoredPosition = {-10, -20}},
         {-200, -80, 200, 80},
         {530, 940}},
        {"stretched with margins",
         {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .pivot = {0.5f, 0.5f}, .sizeDelta = {-40, -100}},
         {-520, -910, 1040, 1820},
         {0, 0}},
        {"bottom strip stretched across, pivot bottom",
         {.anchorMin = {0, 0},
          .anchorMax = {1, 0},
          .pivot = {0.5f, 0},
          .sizeDelta = {0, 150},
          .anchoredPosition = {0, 30}},
         {-540, 0, 1080, 150},
         {0, -930}},
    };
    for (const Case& c : cases) {
        const Placement p = placeRect(c.anchoring, parent);
        EXPECT_EQ(p.rect, c.rect) << c.name;
        EXPECT_EQ(p.localPosition, c.localPosition) << c.name;
        // The inverse must return the offset that placeRect started from, also for stretched
        // anchors.
        EXPECT_EQ(anchoredPositionAt(c.anchoring, parent, p.localPosition), c.anchoring.anchoredPosition)
            << c.name;
    }
}
