/*
 * Feeds touch, mouse, scroll and axis events into an Input object and checks the state it reports
 * on each simulated frame. A frame runs through the frame helper: beginFrame takes the elapsed
 * time, the test's callback feeds events, and endFeeding closes the frame, after which the
 * assertions read the result. Tests reuse one Input over several frames, so what is expected at a
 * given point depends on the frames already run, and an extra or missing frame shifts the later
 * phases and edges. A default Input behaves as a desktop with a mouse; phone() turns touch support
 * on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "engine/input/input.h"

using namespace sw;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Runs one frame: begin, feed, end.
void frame(Input& input, const std::function<void(Input&)>& feed = {}, float dt = kFrame) {
    input.beginFrame(dt);
    // An empty std::function tests false, so a frame without events skips the call; calling it
    // would throw std::bad_function_call.
    if (feed) feed(input);
    input.endFeeding();
}

// Touch support has to be switched on here, because a new Input reports touchSupported() as false.
Input phone() {
    Input input;
    input.setTouchSupported(true);
    return input;
}

} // namespace

TEST(Touch, PhasesOverFrames) {
    Input input = phone();
    frame(input, [](Input& in) { in.feedTouch(0, TouchPhase::Began, {100, 200}); });
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.getTouch(0).position, Vec2(100, 200));

    // No event arrives for a finger that is still down. It stays listed, turns Stationary and its
    // delta drops to zero.
    frame(input);
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(input.getTouch(0).deltaPosition, Vec2(0, 0));

    // The delta is the new position minus the previous one: (130, 160) - (100, 200) = (30, -40).
    frame(input, [](Input& in) { in.feedTouch(0, TouchPhase::Moved, {130, 160}); });
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.getTouch(0).deltaPosition, Vec2(30, -40));

    frame(input);
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(input.getTouch(0).position, Vec2(130, 160));

    // An ended touch stays listed for the frame that reports the end, so the count is still 1 here
    // and reaches 0 one frame later.
    frame(input, [](Input& in) { in.feedTouch(0, TouchPhase::Ended, {130, 160}); });
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Ended);

    frame(input);
    EXPECT_EQ(input.touchCount(), 0);
}

TEST(Touch, CancelledLastsOneFrame) {
    Input input = phone();
    frame(input, [](Input& in) { in.feedTouch(3, TouchPhase::Began, {1, 1}); });
    frame(input, [](Input& in) { in.feedTouch(3, TouchPhase::Cancelled, {1, 1}); });
    // getTouch takes a position in the list, not a finger id, so finger 3 is read at index 0.
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Cancelled);
    EXPECT_EQ(input.getTouch(0).fingerId, 3);
    frame(input);
    EXPECT_EQ(input.touchCount(), 0);
}

TEST(Touch, MovesWithinOneFrameAddUp) {
    Input input = phone();
    frame(input, [](Input& in) { in.feedTouch(0, TouchPhase::Began, {0, 0}); });
    // Fed positions are absolute, so the frame's delta is the last position minus the one before
    // the frame: (25, 5) - (0, 0). The closing Stationary event must neither hide the movement nor
    // clear that delta.
    frame(input, [](Input& in) {
        in.feedTouch(0, TouchPhase::Moved, {10, 0});
        in.feedTouch(0, TouchPhase::Moved, {25, 5});
        in.feedTouch(0, TouchPhase::Stationary, {25, 5});
    });
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.getTouch(0).deltaPosition, Vec2(25, 5));
}

TEST(Touch, TapWithinOneFrameIsSeenAsBeganThenEnded) {
    Input input = phone();
    // A touch shows one phase per frame, so when both events come together the end is held back
    // and appears in the next frame, although nothing is fed there. Without the delay a reader
    // polling once a frame would miss the Began.
    frame(input, [](Input& in) {
        in.feedTouch(0, TouchPhase::Began, {50, 50});
        in.feedTouch(0, TouchPhase::Ended, {50, 50});
    });
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Began);
    frame(input);
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Ended);
    frame(input);
    EXPECT_EQ(input.touchCount(), 0);
}

TEST(Touch, OldestFingerIsIndexZeroAndUnknownEndsAreIgnored) {
    Input input = phone();
    frame(input, [](Input& in) { in.feedTouch(4, TouchPhase::Began, {1, 1}); });
    frame(input, [](Input& in) {
        in.feedTouch(2, TouchPhase::Began, {2, 2});
        // Finger 9 never went down, so its end adds no entry and the count below stays at two.
        in.feedTouch(9, TouchPhase::Ended, {3, 3});
    });
    ASSERT_EQ(input.touchCount(), 2);
    // The index follows the order in which fingers went down, not their ids: 4 comes before 2.
    EXPECT_EQ(input.getTouch(0).fingerId, 4);
    EXPECT_EQ(input.getTouch(1).fingerId, 2);
    EXPECT_EQ(input.getTouch(1).phase, TouchPhase::Began);

    frame(input, [](Input& in) { in.feedTouch(4, TouchPhase::Ended, {1, 1}); });
    // The first frame reports finger 4 as ended; this extra one removes it, and finger 2 moves up
    // to index 0.
    frame(input);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.getTouch(0).fingerId, 2);
    ASSERT_NE(input.findTouch(2), nullptr);
    EXPECT_EQ(input.findTouch(4), nullptr);
}

TEST(Touch, PhaseNamesAsScriptsWriteThem) {
    for (TouchPhase phase : {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Stationary, TouchPhase::Ended,
                             TouchPhase::Cancelled})
        EXPECT_EQ(touchPhaseFromName(touchPhaseName(phase)), phase);
    EXPECT_EQ(touchPhaseName(TouchPhase::Cancelled), "cancelled");
    // The lookup is case-sensitive, and a name it does not know gives an empty optional instead of
    // a default phase.
    EXPECT_FALSE(touchPhaseFromName("Began").has_value());
}

TEST(Touch, MoveOfUnknownFingerStartsIt) {
    Input input = phone();
    // A move for a finger that is not listed counts as its start, so the phase is Began and not
    // Moved.
    frame(input, [](Input& in) { in.feedTouch(1, TouchPhase::Moved, {7, 8}); });
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Began);
}

TEST(Mouse, ButtonEdgesAndHold) {
    Input input;
    frame(input, [](Input& in) { in.feedMouseButton(0, true, {10, 20}); });
    EXPECT_TRUE(input.getMouseButtonDown(0));
    EXPECT_TRUE(input.getMouseButton(0));
    EXPECT_FALSE(input.getMouseButtonUp(0));
    EXPECT_EQ(input.mousePosition(), Vec2(10, 20));

    // Only the position is fed. The down edge is over after one frame, but the button counts as
    // held until a release arrives.
    frame(input, [](Input& in) { in.feedMousePosition({40, 20}); });
    EXPECT_FALSE(input.getMouseButtonDown(0));
    EXPECT_TRUE(input.getMouseButton(0));
    EXPECT_EQ(input.mousePosition(), Vec2(40, 20));

    frame(input, [](Input& in) { in.feedMouseButton(0, false, {40, 20}); });
    EXPECT_FALSE(input.getMouseButton(0));
    EXPECT_TRUE(input.getMouseButtonUp(0));

    frame(input);
    EXPECT_FALSE(input.getMouseButtonUp(0));
    EXPECT_FALSE(input.getMouseButton(1));
    // A button index with no press behind it reads as not held, even one as high as 7.
    EXPECT_FALSE(input.getMouseButton(7));
}

TEST(Mouse, ClickWithinOneFrameShowsBothEdges) {
    Input input;
    // Press and release in one frame are spread over two, as for a quick tap: the down edge shows
    // now and the up edge in the next frame.
    frame(input, [](Input& in) {
        in.feedMouseButton(0, true, {5, 5});
        in.feedMouseButton(0, false, {5, 5});
    });
    EXPECT_TRUE(input.getMouseButtonDown(0));
    EXPECT_FALSE(input.getMouseButtonUp(0));
    frame(input);
    EXPECT_TRUE(input.getMouseButtonUp(0));
    EXPECT_FALSE(input.getMouseButton(0));
}

TEST(Mouse, DesktopHasNoTouchesAndMouseIsThePointer) {
    Input input;
    EXPECT_FALSE(input.touchSupported());
    frame(input, [](Input& in) { in.feedMouseButton(0, true, {300, 400}); });
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_TRUE(input.mousePresent());
    EXPECT_TRUE(input.getMouseButtonDown(0));
}

TEST(Mouse, FirstFingerDrivesTheMouseOnPhones) {
    Input input = phone();
    // On a touch device a finger acts as mouse button 0 and sets the mouse position, while
    // mousePresent() still says there is no real mouse.
    frame(input, [](Input& in) { in.feedTouch(0, TouchPhase::Began, {100, 100}); });
    EXPECT_TRUE(input.getMouseButtonDown(0));
    EXPECT_EQ(input.mousePosition(), Vec2(100, 100));
    EXPECT_FALSE(input.mousePresent());

    // Finger 1 lands far away and is fed before finger 0 moves, yet the mouse has to follow finger
    // 0, which was down first.
    frame(input, [](Input& in) {
        in.feedTouch(1, TouchPhase::Began, {900, 900});
        in.feedTouch(0, TouchPhase::Moved, {120, 100});
    });
    EXPECT_TRUE(input.getMouseButton(0));
    EXPECT_EQ(input.mousePosition(), Vec2(120, 100));

    // Lifting the second finger must not release the button that the first one holds.
    frame(input, [](Input& in) { in.feedTouch(1, TouchPhase::Ended, {900, 900}); });
    EXPECT_TRUE(input.getMouseButton(0));

    frame(input, [](Input& in) { in.feedTouch(0, TouchPhase::Ended, {120, 100}); });
    EXPECT_TRUE(input.getMouseButtonUp(0));

    Input plain = phone();
    // With the simulation off, the same touch leaves the mouse button alone.
    plain.setSimulateMouseWithTouches(false);
    frame(plain, [](Input& in) { in.feedTouch(0, TouchPhase::Began, {100, 100}); });
    EXPECT_FALSE(plain.getMouseButtonDown(0));
}

TEST(Axis, SmoothedTowardRawAndBackByGravity) {
    Input input;
    const float dt = 0.1f; // default sensitivity and gravity: 3 units a second
    struct Step {
        float fed; // NaN: nothing fed this frame
        float raw;
        float smoothed;
    };
    const float none = std::numeric_limits<float>::quiet_NaN();
    // Raw takes a fed value at once and keeps it until the next feed. The smoothed value moves at
    // most 3 * 0.1 = 0.3 a frame and stops at the target, so 0.9 becomes 1.0 and not 1.2. When -1
    // is fed at 0.4, the value drops to 0 and then moves 0.3, giving -0.3 instead of 0.1.
    const std::vector<Step> steps = {
        {1, 1, 0.3f},       {none, 1, 0.6f},    {none, 1, 0.9f}, {none, 1, 1.0f},
        {0, 0, 0.7f},       {none, 0, 0.4f},    {-1, -1, -0.3f}, // opposite sign snaps to 0 first
        {0.5f, 0.5f, 0.3f}, {none, 0.5f, 0.5f},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        frame(
            input,
            [&](Input& in) {
                if (!std::isnan(steps[i].fed)) in.setAxisInput(Input::kHorizontal, steps[i].fed);
            },
            dt);
        EXPECT_FLOAT_EQ(input.getAxisRaw("Horizontal"), steps[i].raw) << "step " << i;
        EXPECT_NEAR(input.getAxis("Horizontal"), steps[i].smoothed, 1e-5f) << "step " << i;
    }
    EXPECT_EQ(input.getAxis("Vertical"), 0.0f);
}

TEST(Axis, ScrollWheelLastsOneFrameAndUnknownAxesReadZero) {
    Input input;
    // Scroll amounts fed in one frame add up, 1 + 0.5 = 1.5, and are not smoothed, so both
    // readings agree.
    frame(input, [](Input& in) {
        in.feedScroll(1);
        in.feedScroll(0.5f);
    });
    EXPECT_FLOAT_EQ(input.getAxis(Input::kScrollWheel), 1.5f);
    EXPECT_FLOAT_EQ(input.getAxisRaw(Input::kScrollWheel), 1.5f);
    frame(input);
    EXPECT_EQ(input.getAxis(Input::kScrollWheel), 0.0f);

    // Feeding an undefined axis returns false and does not create it.
    EXPECT_FALSE(input.setAxisInput("Jump", 1));
    EXPECT_FALSE(input.hasAxis("Jump"));
    EXPECT_EQ(input.getAxis("Jump"), 0.0f);
    // Without smoothing the full 1 shows after a single frame of 1/60 s, where a default axis
    // would have reached only 3 / 60 = 0.05.
    input.defineAxis("Jump", {.smoothed = false});
    frame(input, [](Input& in) { EXPECT_TRUE(in.setAxisInput("Jump", 1)); });
    EXPECT_EQ(input.getAxis("Jump"), 1.0f);

    frame(
        input, [](Input& in) { in.setAxisInput(Input::kVertical, 1); }, 0.1f);
    // Smoothing again would move the axis another 0.3, to 0.6.
    input.endFeeding(); // a second call in the same frame smooths nothing further
    EXPECT_NEAR(input.getAxis(Input::kVertical), 0.3f, 1e-5f);
}
