/*
 * Moves a marker's image each frame to where its target appears on the screen, or to the border
 * when the target is out of view. onFrame gives up a lost target, then takes either the plain path
 * through place() or, when the world allows frame shortcuts, the quick path through placeQuick(),
 * which remembers its last inputs and results to skip needless transform writes.
 */
#include "game/hud/indicator.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "game/hud/indicator_placement.h"
#include "game/world/script_able_pool.h"

namespace sw {

void Indicator::describe(TypeBuilder<Indicator>& t) {
    describeBase(t);
    t.field("border", &Indicator::border)
        .field("scale", &Indicator::scale)
        .field("hideIfLooking", &Indicator::hideIfLooking)
        .operation("Show", &Indicator::show)
        .operation("Hide", &Indicator::hide);
}

void Indicator::onFrame() {
    if (world().frameShortcuts()) {
        onFrameQuick();
        return;
    }
    // Checked before placing, so a marker that has just gone back to its pool is not moved or
    // shown again.
    if (releaseWhenLost()) return;
    place();
}

void Indicator::onFrameQuick() {
    GameObject* tracked = target.get();
    if (!tracked || !tracked->activeInHierarchy()) {
        releaseWhenLost();
        return;
    }
    Camera* camera = cam.get();
    if (!camera) {
        camera = Camera::main(world());
        cam.reset(camera);
    }
    Image* img = image.get();
    if (camera && img) placeQuick(*tracked, *camera, *img);
}

void Indicator::setTarget(GameObject& t, const std::string& sprite) {
    IndicatorBase::setTarget(t, sprite);
    place();
}

void Indicator::place() {
    if (!cam) cam.reset(Camera::main(world()));
    Camera* camera = cam.get();
    if (!target) return;
    Image* img = image.get();
    if (!camera || !img) return;
    if (world().frameShortcuts()) {
        placeQuick(*target, *camera, *img);
        return;
    }
    const Vec3 targetAt = target->transform().position();
    const IndicatorPlacement p =
        placeIndicator(camera->worldToScreenPoint(targetAt), camera->pixelSize(), border);
    if (hideIfLooking) {
        if (p.inView)
            hide();
        else
            show();
    }
    Transform& t = img->transform();
    t.setRotation(p.rotation);
    t.setPosition(p.position);
    if (scale) {
        // At 10 units from the camera the scale is 5 / 10 = 0.5; at 20 units 0.25 is raised to the
        // lower limit of 0.3.
        const float s = indicatorScale((targetAt - camera->transform().position()).length());
        t.setLocalScale({s, s, s});
    }
}

void Indicator::placeQuick(GameObject& tracked, Camera& camera, Image& img) {
    const Vec3 targetAt = tracked.transform().position();
    const ViewProjector& projector = camera.projector();
    Transform& t = img.transform();
    // An image nothing else moved since the last placement keeps what that placement wrote.
    const bool unmoved = placedVersion_ != 0 && t.version() == placedVersion_;
    // The same target point seen through the same camera (a frame without a physics step) is
    // placed where it already is.
    const bool sameCamera = placedCamera_ == &camera;
    // An input that affects the position, turn or scale has to be compared here and stored at the
    // end of the method, or the marker would keep a stale placement.
    const bool same = unmoved && targetAt == placedFrom_ && border == placedBorder_ &&
                      scale == placedScaled_ && sameCamera && camera.projectorCount() == placedProjection_;
    const IndicatorPlacement p = same ? placed_
                                      : placeIndicatorQuick(projector.worldToScreenPoint(targetAt),
                                                            projector.view().screenSize, border);
    // Runs even when the placement is the same, because hideIfLooking, or the shown state through
    // the Show and Hide operations, may have changed since.
    if (hideIfLooking) {
        if (p.inView)
            hide();
        else
            show();
    }
    if (same) return;
    // If something else moved the image, the remembered values no longer describe it, so they are
    // written again even where they match.
    if (!unmoved || !(p.rotation == placed_.rotation)) t.setRotation(p.rotation);
    if (!unmoved || !(p.position == placed_.position)) t.setPosition(p.position);
    placed_ = p;
    if (scale) {
        const float s = indicatorScale((targetAt - projector.view().position).length());
        if (!unmoved || !(s == placedScale_)) t.setLocalScale({s, s, s});
        placedScale_ = s;
    }
    // Read after the writes above, so that the marker's own changes do not count as a move by
    // others on the next frame.
    placedVersion_ = t.version();
    placedFrom_ = targetAt;
    if (!sameCamera) placedCamera_.reset(&camera);
    placedProjection_ = camera.projectorCount();
    placedBorder_ = border;
    placedScaled_ = scale;
}

} // namespace sw
