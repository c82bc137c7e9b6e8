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
    if (releaseWhenLost()) return;
    place();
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
    // An image nothing else moved since the last placement keeps what that placement wrote.
    const bool unmoved = world().frameShortcuts() && placedVersion_ != 0 && t.version() == placedVersion_;
    if (!unmoved || !(p.rotation == placed_.rotation)) t.setRotation(p.rotation);
    if (!unmoved || !(p.position == placed_.position)) t.setPosition(p.position);
    placed_ = p;
    if (scale) {
        const float s = indicatorScale((targetAt - camera->transform().position()).length());
        if (!unmoved || !(s == placedScale_)) t.setLocalScale({s, s, s});
        placedScale_ = s;
    }
    placedVersion_ = t.version();
}

} // namespace sw
