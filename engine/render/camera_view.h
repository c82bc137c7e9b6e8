// Projection with one camera: the view rectangle, world <-> screen points and rays.
#pragma once

#include <array>

#include "engine/core/math.h"

namespace sw {

// A rectangle in normalised viewport units (0..1 of the screen, from the bottom-left).
struct ViewRect {
    float x = 0, y = 0, width = 1, height = 1;
    constexpr bool operator==(const ViewRect&) const = default;
};

// Everything needed to project with one camera. Screen points are in pixels from the bottom-left
// of the whole screen (or of the target texture); their z is the depth in world units in front of
// the camera (negative behind it).
struct CameraView {
    Vec3 position;
    Quat rotation;
    float fieldOfView = 60; // vertical, degrees
    bool orthographic = false;
    float orthographicSize = 5; // half the view height in world units
    float nearClip = 0.3f;
    float farClip = 1000;
    ViewRect viewport;
    Vec2 screenSize{1080, 1920};

    Vec3 forward() const { return rotation * Vec3::forward(); }
    // Width over height of the viewport in pixels.
    float aspect() const;
    Mat4 view() const;
    Mat4 projection() const;
    Mat4 viewProjection() const { return projection() * view(); }

    Vec3 worldToViewportPoint(Vec3 world) const;
    Vec3 worldToScreenPoint(Vec3 world) const;
    Vec3 viewportToWorldPoint(Vec3 viewportPoint) const;
    Vec3 screenToWorldPoint(Vec3 screenPoint) const;
    Ray viewportPointToRay(Vec2 viewportPoint) const;
    Ray screenPointToRay(Vec2 screenPoint) const;
    // The viewport in whole pixels: x, y, width, height.
    std::array<int, 4> pixelRect() const;
};

// One view made ready for projecting many points: the inverse of its turn and its extents are
// worked out once, and its view-projection matrix on first use. Its points are CameraView's, bit
// for bit.
class ViewProjector {
public:
    ViewProjector() : ViewProjector(CameraView{}) {}
    explicit ViewProjector(const CameraView& view);
    // The same, for a view through the same lens as `before` (every field but the position and
    // the turn alike): its extents and projection matrix are taken from there.
    ViewProjector(const CameraView& view, const ViewProjector& before);
    const CameraView& view() const { return view_; }
    Vec3 worldToViewportPoint(Vec3 world) const;
    Vec3 worldToScreenPoint(Vec3 world) const;
    const Mat4& viewProjection() const;

private:
    CameraView view_;
    Quat inverseTurn_;
    Vec2 half_;
    mutable Mat4 projection_;
    mutable Mat4 viewProjection_;
    mutable bool projectionReady_ = false;
    mutable bool viewProjectionReady_ = false;
};

} // namespace sw
