/*
 * Builds tween definitions that read and write scene objects through small callbacks. Each
 * successful builder joins a getter or start value, a setter and the timing, then adds a liveness
 * test made by whileAlive. Colour and fill tweens first look up an access object for the component
 * and return an empty definition when there is none.
 */
#include "engine/anim/object_tweens.h"
#include "engine/anim/animation_system.h"
#include "engine/anim/color_access.h"

namespace sw {
namespace {

// The handle is captured by value, so the test does not touch the object through a raw reference
// that may have gone stale.
std::function<bool()> whileAlive(Object& object) {
    Handle<Object> handle(object);
    return [handle] { return static_cast<bool>(handle); };
}

// Passes `ok` through unchanged, so callers can log and bail out in one condition.
bool check(Component& target, bool ok, const char* what) {
    if (!ok)
        target.world().log().error("tween on '" + target.gameObject().name() + "': the component has no " +
                                   what + "; pass an image, label or renderer (or a Tintable / Fillable)");
    return ok;
}

} // namespace

// The callbacks hold a plain pointer to the Transform, so the definition depends on the liveness
// test; that test watches the game object, not the Transform itself. The other Transform tweens
// follow the same pattern.
TweenDef tweenLocalPosition(Transform& target, Vec3 to, const TweenTiming& timing) {
    Transform* t = &target;
    return tweenValueFromCurrent<Vec3>([t] { return t->localPosition(); }, to, timing,
                                       [t](Vec3 v) { t->setLocalPosition(v); })
        .aliveWhile(whileAlive(target.gameObject()));
}

// Uses the position() and setPosition() pair. Getter and setter must stay in the same space, or
// the target would jump on the first update.
TweenDef tweenPosition(Transform& target, Vec3 to, const TweenTiming& timing) {
    Transform* t = &target;
    return tweenValueFromCurrent<Vec3>([t] { return t->position(); }, to, timing,
                                       [t](Vec3 v) { t->setPosition(v); })
        .aliveWhile(whileAlive(target.gameObject()));
}

TweenDef tweenLocalScale(Transform& target, Vec3 to, const TweenTiming& timing) {
    Transform* t = &target;
    return tweenValueFromCurrent<Vec3>([t] { return t->localScale(); }, to, timing,
                                       [t](Vec3 v) { t->setLocalScale(v); })
        .aliveWhile(whileAlive(target.gameObject()));
}

// Same end value on all three axes: 2 becomes (2, 2, 2). A non-uniform start scale therefore ends
// up uniform.
TweenDef tweenLocalScale(Transform& target, float uniformTo, const TweenTiming& timing) {
    return tweenLocalScale(target, Vec3(uniformTo, uniformTo, uniformTo), timing);
}

// Shorthand that fills in a settings object and forwards, so the access check lives in one place.
// Settings not assigned here keep their defaults.
TweenDef tweenColor(Component& target, Color to, const TweenTiming& timing) {
    ColorTweenSettings settings;
    settings.endValue = to;
    settings.startFromCurrent = true;
    settings.timing = timing;
    return tweenColor(target, settings);
}

TweenDef tweenColor(Component& target, const ColorTweenSettings& settings) {
    const anim_detail::ColorAccess access = anim_detail::ColorAccess::of(target);
    // Must come before the callbacks are built, since they use `access` without testing it again.
    if (!check(target, bool(access), "colour")) return {};
    // The lambdas copy `access` because the local is gone by the time they run. Here the liveness
    // test follows the component itself.
    return tweenValue<Color>(
               settings, [access] { return access.read(); }, [access](Color color) { access.write(color); })
        .aliveWhile(whileAlive(target));
}

TweenDef tweenFill(Component& target, float to, const TweenTiming& timing) {
    const anim_detail::FillAccess access = anim_detail::FillAccess::of(target);
    if (!check(target, bool(access), "fill amount")) return {};
    return tweenValueFromCurrent<float>([access] { return access.read(); }, to, timing,
                                        [access](float v) { access.write(v); })
        .aliveWhile(whileAlive(target));
}

// The start value is given, so nothing is read from `owner`; it serves only to limit the tween's
// lifetime. Whatever else `set` captures must stay valid for as long as `owner` does.
TweenDef tweenFloat(Object& owner, float from, float to, const TweenTiming& timing,
                    std::function<void(float)> set) {
    return tweenValue<float>(from, to, timing, std::move(set)).aliveWhile(whileAlive(owner));
}

TweenDef tweenFloat(Object& owner, std::function<float()> get, float to, const TweenTiming& timing,
                    std::function<void(float)> set) {
    return tweenValueFromCurrent<float>(std::move(get), to, timing, std::move(set))
        .aliveWhile(whileAlive(owner));
}

// Takes both settings and a getter, leaving the choice of start value to the settings.
TweenDef tweenFloat(Object& owner, const FloatTweenSettings& settings, std::function<float()> get,
                    std::function<void(float)> set) {
    return tweenValue<float>(settings, std::move(get), std::move(set)).aliveWhile(whileAlive(owner));
}

} // namespace sw
