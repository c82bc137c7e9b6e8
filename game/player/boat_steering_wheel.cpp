/*
 * Turns pointer drags or the horizontal axis into a wheel angle and rotates the wheel's rectangle
 * to match. The pointer handlers change the angle and the held flag; onFrame passes both through
 * wheelAngleForAxis, derives the normalised value and writes the rotation. A press has to come
 * before a drag, because it records the centre and pointer angle that dragTo measures from. The
 * picture is chosen separately, on the first frame.
 */
#include "game/player/boat_steering_wheel.h"

#include <cmath>
#include <cstring>

#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "engine/input/input.h"
#include "game/data/key_manager.h"
#include "game/data/steering_elements_so.h"
#include "game/player/drag_steering.h"
#include "game/player/wheel_motion.h"
#include "game/save/saved.h"

namespace sw::controllers::boat {

void SteeringWheel::onLoaded() {
    if (!wheel) wheel = gameObject().getComponent<RectTransform>();
}

void SteeringWheel::onFirstFrame() {
    Image* image = wheelImage.get();
    if (!image || !steeringElementsSo) return;
    const std::string key = readSaved(world(), SaveKeys::SteeringSelected);
    const std::string* sprite = steeringElementsSo->getSteeringSpriteByKey(key);
    if (!sprite) {
        world().log().warning("SteeringWheel: the saved wheel '" + key +
                              "' is not in the wheel catalogue; showing '" +
                              std::string(KeyManager::DefaultSteering) + "' instead");
        sprite = steeringElementsSo->getSteeringSpriteByKey(KeyManager::DefaultSteering);
    }
    // The default may be absent from the catalogue too; the image then keeps the sprite it already
    // had.
    if (sprite) image->sprite = *sprite;
}

void SteeringWheel::onFrame() {
    const Input* input = world().services().get<Input>();
    // Without an input service the axis counts as 0 and the rest of the frame's update still runs.
    const float h = input ? input->getAxis(Input::kHorizontal) : 0.0f;
    const float next =
        wheelAngleForAxis(angle, h, wheelBeingHeld, maxSteerAngle, releaseSpeed, world().time().deltaTime());
    // The angle feeds the next frame's calculation, so a non-finite value stored here would carry
    // on from frame to frame.
    if (std::isfinite(next)) angle = next;
    const float n = angle / maxSteerAngle;
    // A zero limit has no "normalised" angle; keep the last one rather than a non-number.
    if (std::isfinite(n)) normalized = n;
    RectTransform* rect = wheel.get();
    if (!rect) return;
    // Both branches show the same turn. Angle 100 with a limit of 200 gives normalized 0.5 and a z
    // turn of -100; with a limit of 0 the product is 0 whatever normalized was kept.
    if (world().frameShortcuts())
        turnQuick(rect->transform(), -normalized * maxSteerAngle);
    else
        rect->transform().setLocalEulerAngles({0, 0, -normalized * maxSteerAngle});
}

void SteeringWheel::turnQuick(Transform& t, float degrees) {
    // The same angle over a turn nothing else wrote: writing it again would give the same bits.
    const Quat now = t.localRotation();
    if (turnReady_ && std::memcmp(&degrees, &turnedTo_, sizeof degrees) == 0 &&
        std::memcmp(&now, &turned_, sizeof now) == 0)
        return;
    t.setLocalEulerAngles({0, 0, degrees});
    turnedTo_ = degrees;
    // Read back from the transform, so the next comparison uses the exact bits it returns and
    // notices a rotation written from elsewhere.
    turned_ = t.localRotation();
    turnReady_ = true;
}

void SteeringWheel::onPointerDown(const PointerEventData& event) {
    wheelBeingHeld = true;
    const Transform& t = wheel ? wheel->transform() : transform();
    const Vec3 p = t.position();
    _center = {p.x, p.y};
    // A press only notes where the pointer stands and leaves the angle alone, so the wheel does
    // not jump to the finger.
    _lastWheelAngle = unsignedAngleFromUp(event.position - _center);
}

void SteeringWheel::onDrag(const PointerEventData& event) {
    dragTo(event.position);
}

void SteeringWheel::onPointerUp(const PointerEventData& event) {
    // The release position is applied first, so movement since the last drag event still counts.
    dragTo(event.position);
    wheelBeingHeld = false;
}

void SteeringWheel::dragTo(Vec2 pointer) {
    const WheelDrag d = dragWheel(angle, _lastWheelAngle, pointer, _center);
    _lastWheelAngle = d.pointerAngle;
    // Turning past the limit is dropped, not stored: a dragged angle of 215 with the limit at 200
    // becomes 200.
    const float next = clamp(d.angle, -maxSteerAngle, maxSteerAngle);
    if (std::isfinite(next)) angle = next;
}

// The turnQuick cache is not listed; it starts unready and is filled again by the first write.
void SteeringWheel::describe(TypeBuilder<SteeringWheel>& t) {
    t.field("maxSteerAngle", &SteeringWheel::maxSteerAngle)
        .field("releaseSpeed", &SteeringWheel::releaseSpeed)
        .field("angle", &SteeringWheel::angle)
        .field("normalized", &SteeringWheel::normalized)
        .field("wheelBeingHeld", &SteeringWheel::wheelBeingHeld)
        .field("wheelImage", &SteeringWheel::wheelImage)
        .field("wheel", &SteeringWheel::wheel)
        .field("steeringElementsSo", &SteeringWheel::steeringElementsSo)
        .field("_center", &SteeringWheel::_center)
        .field("_lastWheelAngle", &SteeringWheel::_lastWheelAngle);
}

} // namespace sw::controllers::boat
