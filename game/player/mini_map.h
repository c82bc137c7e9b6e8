// A top-down camera that follows the tracked boat over the sea at its own height.
//
// Its view is a square window in a corner of the screen: the camera's viewport as designed (for
// the reference phone) is kept square on any screen and inside the safe area, its margins
// shrinking with it, so it sits beside the HUD as the HUD's own scaling puts it.
#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_layout.h"
#include "game/data/target_so.h"

namespace sw {

class MiniMap : public Component {
public:
    static void describe(TypeBuilder<MiniMap>& t);
    TargetSo* targetSo = nullptr;

    void onFrame() override;

private:
    void placeView();
    // The camera's viewport as the scene has it, before it was fitted to this screen.
    std::optional<Vec4> designedViewport_;
    // The frame's shortcut: the camera found, and the screen and viewport of the last placement.
    Handle<Camera> camera_;
    Screen placedFor_;
    Vec4 placed_;
};

// The largest square (in pixels) inside `designed` (x, y, width, height in 0..1 of `area`), kept
// at the designed distances from the area's nearer edges, scaled as the square is. In 0..1 of a
// screen of `screen` pixels.
Vec4 squareViewport(Vec4 designed, Rect area, Vec2 screen);

} // namespace sw
