// The per-frame placement of a marker: on its target, turned upside down, while the target is in
// view; on the screen border, pointing at it, while it is out of view or behind the camera.
#pragma once

#include <cstdint>

#include "game/hud/indicator_base.h"
#include "game/hud/indicator_placement.h"

namespace sw {

class Indicator : public IndicatorBase {
public:
    static void describe(TypeBuilder<Indicator>& t);
    float border = 100;         // screen pixels kept from every edge
    bool scale = false;         // shrink with the camera's distance to the target
    bool hideIfLooking = false; // hidden while the target is in view

    void onFrame() override;
    // Placed at once, so that a new marker never shows for a frame where its pool put it.
    void setTarget(GameObject& t, const std::string& sprite) override;
    using IndicatorBase::setTarget;

private:
    void place();
    // The frame's shortcut: the target, the camera and the image are each looked up once.
    void onFrameQuick();
    // The frame's shortcut: an image nothing else moved is written only where its placement
    // changed (a marker in view keeps its turn), and not placed at all when nothing it is placed
    // from changed.
    void placeQuick(GameObject& tracked, Camera& camera, Image& img);
    // What the last placement wrote, and the image's transform version after it.
    IndicatorPlacement placed_;
    float placedScale_ = 1;
    std::uint64_t placedVersion_ = 0;
    // What it was placed from.
    Vec3 placedFrom_;
    Handle<Camera> placedCamera_;
    std::uint64_t placedProjection_ = 0; // the camera's projectorCount()
    float placedBorder_ = 0;
    bool placedScaled_ = false;
};

} // namespace sw
