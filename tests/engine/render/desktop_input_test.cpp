// The desktop's devices as the game's input: the mouse is the first finger, keys are the axes.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "platform/desktop/desktop.h"

namespace sw {
namespace {

// These tests push hand-made device states through DesktopInputFeeder into Input and check what
// the game would read back. Every frame follows the same order: beginFrame, feed, endFeeding, and
// only then the queries. The drag test keeps one feeder and one Input across its steps, because a
// touch phase depends on the button and position of the frame before.
TEST(DesktopInput, ADragWithTheLeftButtonIsOneFingerFromBeganToEnded) {
    Input input;
    DesktopInputFeeder feeder;
    struct Step {
        bool down;
        Vec2 at;
        int touches;
        TouchPhase phase;
        bool mouseDown;
    };
    // Repeating {100, 200} gives Stationary and a new position gives Moved. The release frame
    // still reports one touch, at the release point, and the touch is gone a frame later.
    const Step steps[] = {
        {false, {10, 10}, 0, TouchPhase::Began, false},      {true, {100, 200}, 1, TouchPhase::Began, true},
        {true, {100, 200}, 1, TouchPhase::Stationary, true}, {true, {140, 260}, 1, TouchPhase::Moved, true},
        {false, {150, 270}, 1, TouchPhase::Ended, false},    {false, {150, 270}, 0, TouchPhase::Began, false},
    };
    for (const Step& s : steps) {
        input.beginFrame(1.0f / 60);
        feeder.feed(input, {s.at, s.down, 0, 0, 0});
        input.endFeeding();
        ASSERT_EQ(input.touchCount(), s.touches) << s.at.x;
        // Without a touch there is nothing at index 0 to read, so the phase in the zero-touch rows
        // is just filler.
        if (s.touches) {
            EXPECT_EQ(input.getTouch(0).fingerId, 0);
            EXPECT_EQ(input.getTouch(0).phase, s.phase) << s.at.x;
            EXPECT_EQ(input.getTouch(0).position, s.at);
        }
        EXPECT_EQ(input.getMouseButton(0), s.mouseDown) << s.at.x;
    }
}

TEST(DesktopInput, KeysFeedTheRawAxesAndTheWheelScrolls) {
    Input input;
    DesktopInputFeeder feeder;
    input.beginFrame(1.0f / 60);
    feeder.feed(input, {{0, 0}, false, 2, -1, 1});
    input.endFeeding();
    EXPECT_FLOAT_EQ(input.getAxisRaw(Input::kHorizontal), -1);
    EXPECT_FLOAT_EQ(input.getAxisRaw(Input::kVertical), 1);
    EXPECT_FLOAT_EQ(input.getAxisRaw(Input::kScrollWheel), 2);
}

} // namespace
} // namespace sw
