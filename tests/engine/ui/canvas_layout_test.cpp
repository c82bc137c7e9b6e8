#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "tests/engine/ui/ui_fixture.h"

using namespace sw;
using namespace sw::testing;

namespace {

void expectRect(const Rect& actual, const Rect& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

} // namespace

TEST(CanvasLayout, NestedRectanglesFollowTheScreen) {
    // A panel in the top-right corner (pivot there, 20 units in), holding a stretched bar with
    // 10-unit margins and a centred icon with a bottom-left pivot.
    struct Case {
        int width, height;
        float match;
        Rect panel, bar, icon;
    };
    const Case cases[] = {
        {1080, 1920, 0, {660, 1600, 400, 300}, {670, 1610, 380, 280}, {860, 1750, 50, 50}},
        // Half the reference: everything halves.
        {540, 960, 0, {330, 800, 200, 150}, {335, 805, 190, 140}, {430, 875, 25, 25}},
        // A taller phone matched by width: same sizes, the corner follows the top of the screen.
        {1080, 2340, 0, {660, 2020, 400, 300}, {670, 2030, 380, 280}, {860, 2170, 50, 50}},
        // The same phone matched by height: scale 2340 / 1920.
        {1080,
         2340,
         1,
         {568.125f, 1950, 487.5f, 365.625f},
         {580.3125f, 1962.1875f, 463.125f, 341.25f},
         {811.875f, 2132.8125f, 60.9375f, 60.9375f}},
    };
    for (const Case& c : cases) {
        UiWorld w(c.width, c.height);
        GameObject& canvas = w.canvas();
        canvas.getComponent<Canvas>()->matchWidthOrHeight = c.match;
        GameObject& panel = w.rect("Panel", canvas,
                                   {.anchorMin = {1, 1},
                                    .anchorMax = {1, 1},
                                    .pivot = {1, 1},
                                    .sizeDelta = {400, 300},
                                    .anchoredPosition = {-20, -20}});
        GameObject& bar =
            w.rect("Bar", panel, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {-20, -20}});
        GameObject& icon = w.rect("Icon", panel, {.pivot = {0, 0}, .sizeDelta = {50, 50}});
        w.ui->updateLayout();
        expectRect(panel.getComponent<RectTransform>()->screenRect(), c.panel, "panel");
        expectRect(bar.getComponent<RectTransform>()->screenRect(), c.bar, "bar");
        expectRect(icon.getComponent<RectTransform>()->screenRect(), c.icon, "icon");
    }
}

TEST(CanvasLayout, ScreenChangeRelaysAndDirectMovesStick) {
    UiWorld w;
    GameObject& canvas = w.canvas();
    GameObject& badge = w.rect(
        "Badge", canvas,
        {.anchorMin = {1, 0}, .anchorMax = {1, 0}, .sizeDelta = {100, 100}, .anchoredPosition = {-100, 100}});
    RectTransform& rect = *badge.getComponent<RectTransform>();
    w.ui->updateLayout();
    EXPECT_EQ(badge.transform().position(), Vec3(980, 100, 0));

    // An indicator-style move in screen pixels: the anchored position follows it.
    badge.transform().setPosition({500, 600, 0});
    w.ui->updateLayout();
    EXPECT_EQ(badge.transform().position(), Vec3(500, 600, 0));
    EXPECT_EQ(rect.currentAnchoredPosition(), Vec2(-580, 600));

    // A wider screen keeps it at the same offset from the lower-right corner.
    w.world.screen().width = 1440;
    w.world.screen().height = 2560;
    w.ui->updateLayout();
    const float s = 1440.0f / 1080.0f;
    EXPECT_NEAR(badge.transform().position().x, 1440 - 580 * s, 1e-3f);
    EXPECT_NEAR(badge.transform().position().y, 600 * s, 1e-3f);

    // Setters apply at once.
    rect.setAnchoredPosition({-50, 50});
    EXPECT_NEAR(badge.transform().position().x, 1440 - 50 * s, 1e-3f);
}

TEST(CanvasLayout, RotatedAndFlattenedRectanglesAreHitWhereTheyAreDrawn) {
    UiWorld w;
    GameObject& canvas = w.canvas();
    GameObject& wheel = w.image("Wheel", canvas, {0, 0}, {200, 100});
    w.ui->updateLayout();
    wheel.transform().setLocalEulerAngles({0, 0, 90}); // now 100 wide, 200 high around the centre
    const RectTransform& rect = *wheel.getComponent<RectTransform>();
    EXPECT_TRUE(rect.containsScreenPoint({540, 1050}));
    EXPECT_FALSE(rect.containsScreenPoint({630, 960}));
    // A ring scaled flat in depth (x, y, 0) is still hit.
    wheel.transform().setLocalEulerAngles({0, 0, 0});
    wheel.transform().setLocalScale({2, 2, 0});
    EXPECT_TRUE(rect.containsScreenPoint({730, 960}));
    EXPECT_EQ(w.ui->raycast({730, 960}), &wheel);
}

TEST(CanvasLayout, ObjectsWithoutARectangleGetOneWhereTheyStand) {
    UiWorld w;
    GameObject& canvas = w.canvas();
    GameObject& marker = w.world.createObject("Marker", &canvas.transform());
    marker.transform().setLocalPosition({100, -200, 0});
    marker.addComponent<Image>();
    w.ui->updateLayout();
    const RectTransform* rect = marker.getComponent<RectTransform>();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->anchoredPosition(), Vec2(100, -200));
    EXPECT_EQ(marker.transform().position(), Vec3(640, 760, 0));
    EXPECT_EQ(w.ui->raycast({640, 760}), &marker);
}

TEST(CanvasLayout, HiddenBranchesCatchUpWhenShownAndStillWidgetsTakeFieldWrites) {
    UiWorld w;
    GameObject& canvas = w.canvas();
    GameObject& panel =
        w.rect("Panel", canvas, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {-40, -40}});
    GameObject& button =
        w.rect("Button", panel, {.anchorMin = {1, 0}, .anchorMax = {1, 0}, .sizeDelta = {100, 50}});
    RectTransform& buttonRect = *button.getComponent<RectTransform>();
    w.ui->updateLayout();
    w.ui->updateLayout(); // nothing changed: the second pass keeps everything
    expectRect(buttonRect.screenRect(), {1010, -5, 100, 50}, "placed");

    // A field written into a widget that sat still is still picked up.
    buttonRect.setSizeDelta({200, 50});
    w.ui->updateLayout();
    expectRect(buttonRect.screenRect(), {960, -5, 200, 50}, "resized");

    // While hidden, the screen grows and a field changes; shown again, it is right at once.
    panel.setActive(false);
    w.world.screen().width = 2160;
    w.world.screen().height = 3840;
    w.ui->updateLayout();
    buttonRect.setAnchoredPosition({-100, 100});
    panel.setActive(true);
    expectRect(buttonRect.screenRect(), {1720, 190, 400, 100}, "shown");
}

// The pass looks only where something changed: what is added to a settled canvas (directly or
// under a plain object) and what is moved by code after it settled must still be reached.
TEST(CanvasLayout, WhatChangesUnderASettledCanvasIsPlacedByTheNextPass) {
    UiWorld w;
    GameObject& canvas = w.canvas();
    GameObject& panel =
        w.rect("Panel", canvas, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {-40, -40}});
    GameObject& marker = w.rect("Marker", panel, {.sizeDelta = {10, 10}});
    w.ui->updateLayout();
    w.ui->updateLayout();

    GameObject& late = w.rect(
        "Late", panel, {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .sizeDelta = {100, 50}});
    GameObject& group = w.world.createObject("Group", &panel.transform());
    GameObject& inner = w.rect("Inner", group, {.sizeDelta = {20, 20}});
    marker.transform().setLocalPosition({100, 0, 0});
    w.ui->updateLayout();
    expectRect(late.getComponent<RectTransform>()->screenRect(), {960, 1850, 100, 50}, "added to the panel");
    expectRect(inner.getComponent<RectTransform>()->screenRect(), {530, 950, 20, 20},
               "added under a plain object");
    EXPECT_EQ(marker.getComponent<RectTransform>()->anchoredPosition(), Vec2(100, 0)) << "moved by code";

    // A change of the screen reaches every rectangle below the canvas.
    w.world.screen().width = 2160;
    w.world.screen().height = 3840;
    w.ui->updateLayout();
    expectRect(late.getComponent<RectTransform>()->screenRect(), {1920, 3700, 200, 100},
               "after the screen grew");
}

// The marked pass places a rectangle moved by its Transform without working its layout out again:
// it must leave every rectangle exactly where the whole pass does, through moves mixed with
// changes of its anchors, its pivot and its parent's size.
TEST(CanvasLayout, TheMarkedPassPlacesMovedRectanglesExactlyAsTheWholePass) {
    struct Side {
        UiWorld w;
        Canvas* canvas;
        GameObject* panel;
        GameObject* marker;
        explicit Side(bool shortcuts) : w(1080, 1920, shortcuts) {
            GameObject& root = w.canvas();
            canvas = root.getComponent<Canvas>();
            panel = &w.rect("Panel", root, {.anchorMin = {0.1f, 0.2f}, .anchorMax = {0.9f, 0.7f}});
            marker =
                &w.rect("Marker", *panel, {.anchorMin = {1, 0}, .anchorMax = {1, 0}, .sizeDelta = {30, 30}});
            w.ui->updateLayout();
        }
        RectTransform& rect() { return *marker->getComponent<RectTransform>(); }
    };
    const std::function<void(Side&)> steps[] = {
        [](Side& s) {
            s.marker->transform().setLocalPosition({123.456f, -77.7f, 0});
        },
        [](Side& s) {
            s.marker->transform().setPosition({333.3f, 1234.567f, 0});
        },
        [](Side& s) {
            s.rect().setAnchors({0.3f, 0.6f}, {0.3f, 0.6f});
        },
        [](Side& s) {
            s.marker->transform().setLocalPosition({-0.1f, 0.3f, 0});
        },
        [](Side& s) {
            s.panel->getComponent<RectTransform>()->setSizeDelta({-17.3f, 41});
        },
        [](Side& s) {
            s.marker->transform().setLocalPosition({55.55f, 66.66f, 0});
        },
        [](Side& s) {
            s.rect().setPivot({0, 1});
        },
        [](Side& s) {
            s.marker->transform().setLocalPosition({1e-3f, 999.9f, 0});
        },
        [](Side& s) {
            s.rect().setAnchoredPosition({12.5f, -3});
        },
        [](Side& s) {
            s.marker->transform().setPosition({700.01f, 100.02f, 0});
        },
        // A size that is not a number is never the same as the last one, not even as itself.
        [](Side& s) {
            s.rect().setSizeDelta({std::nanf(""), 30});
        },
        [](Side& s) {
            s.marker->transform().setLocalPosition({-12.5f, 8, 0});
        },
        [](Side& s) {
            s.marker->transform().setLocalPosition({40, -2.25f, 0});
        },
        [](Side& s) {
            s.rect().setSizeDelta({30, 30});
        },
        // The screen and the canvas's own fields, which the canvas's fit to the screen is made from.
        [](Side& s) {
            s.w.world.screen().width = 1170;
            s.w.world.screen().height = 2532;
        },
        [](Side& s) {
            s.w.world.screen().safeInsets = {.left = 30, .right = 30, .top = 140, .bottom = 60};
            s.canvas->safeArea = true;
        },
        [](Side& s) { s.w.world.screen().safeInsets.top = 100; },
        [](Side& s) { s.canvas->matchWidthOrHeight = 0.75f; },
        [](Side& s) { s.canvas->screenMatchMode = ScreenMatchMode::Expand; },
        [](Side& s) {
            s.canvas->referenceResolution = {720, 1280};
        },
        [](Side& s) {
            s.canvas->scaleMode = CanvasScaleMode::ConstantPixelSize;
            s.canvas->scaleFactor = 1.5f;
        },
    };
    Side quick(true), whole(false);
    int step = 0;
    for (const auto& apply : steps) {
        SCOPED_TRACE(::testing::Message() << "step " << step++);
        apply(quick);
        apply(whole);
        quick.w.ui->updateLayout();
        whole.w.ui->updateLayout();
        const Vec3 a = quick.marker->transform().localPosition(),
                   b = whole.marker->transform().localPosition();
        const Vec2 pa = quick.rect().anchoredPosition(), pb = whole.rect().anchoredPosition();
        const Rect ra = quick.rect().rect(), rb = whole.rect().rect();
        EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
        EXPECT_EQ(std::memcmp(&pa, &pb, sizeof pa), 0);
        EXPECT_EQ(std::memcmp(&ra, &rb, sizeof ra), 0);
    }
}

TEST(CanvasLayout, ExpandKeepsTheWholeReferenceOnScreensFromFourByThreeToTwentyOneByNine) {
    // A box the size of the 1080 x 1920 reference, centred: Expand scales by the tighter side, so
    // it fits (touching two edges) on every portrait shape.
    struct Case {
        int width, height;
    } cases[] = {{1080, 1920}, {1170, 2532}, {1536, 2048}, {1080, 2520}, {720, 1280}};
    for (const Case& c : cases) {
        UiWorld w(c.width, c.height);
        GameObject& root = w.canvas();
        root.getComponent<Canvas>()->screenMatchMode = ScreenMatchMode::Expand;
        GameObject& box = w.rect("Box", root, {.sizeDelta = {1080, 1920}});
        w.ui->updateLayout();
        const Rect r = box.getComponent<RectTransform>()->screenRect();
        EXPECT_GE(r.x, -1e-3f) << c.width << "x" << c.height;
        EXPECT_GE(r.y, -1e-3f) << c.width << "x" << c.height;
        EXPECT_LE(r.x + r.width, float(c.width) + 1e-3f) << c.width << "x" << c.height;
        EXPECT_LE(r.y + r.height, float(c.height) + 1e-3f) << c.width << "x" << c.height;
        EXPECT_TRUE(std::abs(r.width - float(c.width)) < 1e-2f ||
                    std::abs(r.height - float(c.height)) < 1e-2f);
    }
}

TEST(CanvasLayout, ASafeAreaCanvasKeepsCornersClearOfTheScreensInsets) {
    // A notch of 140 px at the top, a home bar of 60 px, rounded corners of 30 px each side.
    UiWorld w(1170, 2532);
    w.world.screen().safeInsets = {.left = 30, .right = 30, .top = 140, .bottom = 60};
    GameObject& root = w.canvas();
    Canvas& canvas = *root.getComponent<Canvas>();
    canvas.screenMatchMode = ScreenMatchMode::Expand;
    canvas.safeArea = true;
    GameObject& topLeft = w.rect(
        "Coins", root, {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .pivot = {0, 1}, .sizeDelta = {200, 100}});
    GameObject& bottomRight = w.rect(
        "Pause", root, {.anchorMin = {1, 0}, .anchorMax = {1, 0}, .pivot = {1, 0}, .sizeDelta = {100, 100}});
    w.ui->updateLayout();
    const float edgeScale = 1110.0f / 1080.0f; // the width left between the side insets decides
    expectRect(topLeft.getComponent<RectTransform>()->screenRect(),
               {30, 2532 - 140 - 100 * edgeScale, 200 * edgeScale, 100 * edgeScale}, "top-left");
    expectRect(bottomRight.getComponent<RectTransform>()->screenRect(),
               {1170 - 30 - 100 * edgeScale, 60, 100 * edgeScale, 100 * edgeScale}, "bottom-right");

    // Without the flag (menus with backgrounds), the canvas is the whole screen.
    canvas.safeArea = false;
    w.ui->updateLayout();
    EXPECT_NEAR(topLeft.getComponent<RectTransform>()->screenRect().x, 0, 1e-3f);
}
