// The mouse as the first finger, the keys and the wheel as axes.
#include "engine/input/input.h"
#include "platform/desktop/desktop.h"

namespace sw {

void DesktopInputFeeder::feed(Input& input, const DeviceState& device) {
    // Game code reads fingers; with touch enabled the first finger also acts as mouse button 0.
    input.setTouchSupported(true);
    if (device.leftDown && !down_) {
        input.feedTouch(0, TouchPhase::Began, device.cursor);
    } else if (device.leftDown) {
        input.feedTouch(0, device.cursor == last_ ? TouchPhase::Stationary : TouchPhase::Moved,
                        device.cursor);
    } else if (down_) {
        input.feedTouch(0, TouchPhase::Ended, device.cursor);
    }
    // The cursor is never fed as a mouse of its own: a fed mouse would stop the finger from
    // driving mouse button 0, and the game has no use for hovering.
    down_ = device.leftDown;
    last_ = device.cursor;
    if (device.wheel != 0) input.feedScroll(device.wheel);
    input.setAxisInput(Input::kHorizontal, device.horizontal);
    input.setAxisInput(Input::kVertical, device.vertical);
}

} // namespace sw
