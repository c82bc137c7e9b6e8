// Projection between world, viewport and screen space for one camera.
#include <algorithm>
#include <cmath>

#include "engine/render/camera_view.h"

namespace sw {

namespace {

// Half extents of the view at depth 1 (perspective) or of the whole view (orthographic).
Vec2 halfExtents(const CameraView& c) {
    const float aspect = c.aspect();
    if (c.orthographic) return {c.orthographicSize * aspect, c.orthographicSize};
    // Half the vertical angle gives the half height at depth 1: 90 degrees gives 1, and a
    // 1080x1920 view then has a half width of 0.5625.
    const float t = std::tan(c.fieldOfView * kDeg2Rad * 0.5f);
    return {t * aspect, t};
}

} // namespace

float CameraView::aspect() const {
    const float w = viewport.width * screenSize.x;
    const float h = viewport.height * screenSize.y;
    // An empty viewport counts as square, which keeps zero out of the divisions by the half
    // extents.
    return h > 0 && w > 0 ? w / h : 1.0f;
}

Mat4 CameraView::view() const {
    // The inverse of the camera's placement: move the camera to the origin first, then undo its
    // turn. The conjugate is the inverse only while rotation has unit length.
    return Mat4::rotation(rotation.conjugate()) * Mat4::translation(-position);
}

Mat4 CameraView::projection() const {
    if (orthographic) {
        // Orthographic depth is a plain range, so the camera may sit exactly on its subject.
        return Mat4::orthographic(orthographicSize, aspect(), nearClip, farClip);
    }
    return Mat4::perspective(fieldOfView, aspect(), nearClip, farClip);
}

namespace {

// A point in the camera's own space (`local`) to viewport units, with the view's half extents.
Vec3 localToViewport(Vec3 local, Vec2 half, bool orthographic) {
    Vec2 ndc;
    if (orthographic) {
        ndc = {local.x / half.x, local.y / half.y};
    } else {
        // A point behind the camera divides by a negative depth, which mirrors it through the
        // centre; callers that care look at z.
        float depth = local.z;
        // Keeps the division finite at the camera's own plane while preserving the sign, so a
        // point just behind still mirrors.
        if (std::fabs(depth) < 1e-7f) depth = depth < 0 ? -1e-7f : 1e-7f;
        ndc = {local.x / (depth * half.x), local.y / (depth * half.y)};
    }
    // Maps -1..1 to 0..1 and passes the unclamped depth through. With half extents of 1, the local
    // point (2, 0, 4) in perspective has ndc (0.5, 0) and becomes (0.75, 0.5, 4).
    return {(ndc.x + 1) * 0.5f, (ndc.y + 1) * 0.5f, local.z};
}

Vec3 viewportToScreen(const CameraView& c, Vec3 v) {
    return {(c.viewport.x + v.x * c.viewport.width) * c.screenSize.x,
            (c.viewport.y + v.y * c.viewport.height) * c.screenSize.y, v.z};
}

} // namespace

Vec3 CameraView::worldToViewportPoint(Vec3 world) const {
    return localToViewport(rotation.conjugate() * (world - position), halfExtents(*this), orthographic);
}

Vec3 CameraView::worldToScreenPoint(Vec3 world) const {
    return viewportToScreen(*this, worldToViewportPoint(world));
}

// Works on a copy of the view, so later changes to the caller's view don't reach it; a changed
// camera needs a new projector.
ViewProjector::ViewProjector(const CameraView& view)
    : view_(view), inverseTurn_(view.rotation.conjugate()), half_(halfExtents(view)) {}

Vec3 ViewProjector::worldToViewportPoint(Vec3 world) const {
    // Shares localToViewport with CameraView and feeds it the same values, which is what keeps
    // both results identical. A change to the mapping belongs in that helper.
    return localToViewport(inverseTurn_ * (world - view_.position), half_, view_.orthographic);
}

Vec3 ViewProjector::worldToScreenPoint(Vec3 world) const {
    return viewportToScreen(view_, worldToViewportPoint(world));
}

// Nothing here checks that the lens matches; a different one would silently project with the old
// extents. The projection matrix carries over only if `before` had already built it. The combined
// matrix is not taken over, because it depends on the position and turn.
ViewProjector::ViewProjector(const CameraView& view, const ViewProjector& before)
    : view_(view), inverseTurn_(view.rotation.conjugate()), half_(before.half_),
      projection_(before.projection_), projectionReady_(before.projectionReady_) {}

const Mat4& ViewProjector::viewProjection() const {
    if (!viewProjectionReady_) {
        if (!projectionReady_) {
            projection_ = view_.projection();
            projectionReady_ = true;
        }
        // CameraView::viewProjection(), with the projection kept.
        viewProjection_ = projection_ * view_.view();
        viewProjectionReady_ = true;
    }
    return viewProjection_;
}

Vec3 CameraView::viewportToWorldPoint(Vec3 p) const {
    const Vec2 half = halfExtents(*this);
    const Vec2 ndc{p.x * 2 - 1, p.y * 2 - 1};
    // Undoes the perspective divide, so p.z must be the depth in front of the camera. With half
    // extents of 1, (0.75, 0.5, 4) gives back the local point (2, 0, 4). At depth 0 every
    // perspective point lands on the camera's position.
    const float scale = orthographic ? 1.0f : p.z;
    const Vec3 local{ndc.x * half.x * scale, ndc.y * half.y * scale, p.z};
    return position + rotation * local;
}

Vec3 CameraView::screenToWorldPoint(Vec3 p) const {
    const float w = viewport.width * screenSize.x;
    const float h = viewport.height * screenSize.y;
    // A viewport without width or height maps every point to its middle instead of dividing by
    // zero.
    const float vx = w > 0 ? (p.x - viewport.x * screenSize.x) / w : 0.5f;
    const float vy = h > 0 ? (p.y - viewport.y * screenSize.y) / h : 0.5f;
    return viewportToWorldPoint({vx, vy, p.z});
}

Ray CameraView::viewportPointToRay(Vec2 p) const {
    // Orthographic rays are parallel: the point moves the start across the near plane and the
    // direction stays the same.
    if (orthographic) return {viewportToWorldPoint({p.x, p.y, nearClip}), forward()};
    const Vec3 onNear = viewportToWorldPoint({p.x, p.y, nearClip});
    // Needs nearClip above zero: at zero the start coincides with the camera and leaves no
    // direction to normalise.
    return {onNear, (onNear - position).normalized()};
}

Ray CameraView::screenPointToRay(Vec2 p) const {
    // Goes through the near plane as viewportPointToRay does, so the same need for a positive
    // nearClip holds in perspective.
    const Vec3 world = screenToWorldPoint({p.x, p.y, nearClip});
    if (orthographic) return {world, forward()};
    return {world, (world - position).normalized()};
}

std::array<int, 4> CameraView::pixelRect() const {
    const int x = int(std::lround(viewport.x * screenSize.x));
    const int y = int(std::lround(viewport.y * screenSize.y));
    // A negative size becomes zero, while x and y may stay negative for a viewport that starts off
    // the screen.
    const int w = std::max(0, int(std::lround(viewport.width * screenSize.x)));
    const int h = std::max(0, int(std::lround(viewport.height * screenSize.y)));
    return {x, y, w, h};
}

} // namespace sw
