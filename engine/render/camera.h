// The Camera component.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/math.h"
#include "engine/render/camera_view.h"
#include "engine/render/render_component.h"

namespace sw {

// A camera. Screen points are pixels from the bottom-left of the World's screen (or of the target
// texture); they work headless too.
class Camera : public RenderComponent {
public:
    static void describe(TypeBuilder<Camera>& t);
    float fieldOfView = 60;
    bool orthographic = false;
    float orthographicSize = 5;
    float nearClip = 0.3f;
    float farClip = 1000;
    Color clearColor{0.35f, 0.6f, 0.8f, 1};
    bool clearColorBuffer = true; // false: draw over what lower-depth cameras drew
    int depth = 0;
    Vec4 viewportRect{0, 0, 1, 1}; // x, y, width, height in 0..1 of the screen
    int cullingMask = -1;          // bit per layer
    std::string targetTexture;     // empty: the screen; else a render texture ("rt:NAME" in UI)
    Vec2 targetSize{256, 256};

    // The camera tagged "MainCamera" (else the first enabled screen camera); nullptr when none.
    static Camera* main(const World& world);

    CameraView view() const;
    // The same view made ready for projecting many points, kept while the camera's transform and
    // fields stay as they were: every marker of a frame projects through one.
    const ViewProjector& projector() const;
    // How many projectors were made: while it stays, the projection has not changed.
    std::uint64_t projectorCount() const { return projectorCount_; }
    Vec2 pixelSize() const;
    Vec3 worldToScreenPoint(Vec3 world) const { return view().worldToScreenPoint(world); }
    Vec3 worldToViewportPoint(Vec3 world) const { return view().worldToViewportPoint(world); }
    Vec3 screenToWorldPoint(Vec3 screen) const { return view().screenToWorldPoint(screen); }
    Vec3 viewportToWorldPoint(Vec3 viewport) const { return view().viewportToWorldPoint(viewport); }
    Ray screenPointToRay(Vec2 screen) const { return view().screenPointToRay(screen); }
    Ray viewportPointToRay(Vec2 viewport) const { return view().viewportPointToRay(viewport); }

    void contribute(FrameBuilder& out) const override;

private:
    mutable ViewProjector projector_;
    mutable std::uint64_t projectorVersion_ = 0; // the transform's version it was made at
    mutable std::uint64_t projectorCount_ = 0;
};

} // namespace sw
