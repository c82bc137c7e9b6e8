#include "engine/anim/anim.h"

namespace sw {
namespace {

std::function<bool()> whileAlive(Object& object) {
    Handle<Object> handle(object);
    return [handle] { return static_cast<bool>(handle); };
}

template <class I>
I* interfaceOf(Component& target, const char* what) {
    I* i = dynamic_cast<I*>(&target);
    if (!i)
        target.world().log().error("tween on '" + target.gameObject().name() + "': the component has no " +
                                   what + "; pass an image, label or renderer");
    return i;
}

} // namespace

TweenDef tweenLocalPosition(Transform& target, Vec3 to, const TweenTiming& timing) {
    Transform* t = &target;
    return tweenValueFromCurrent<Vec3>([t] { return t->localPosition(); }, to, timing,
                                       [t](Vec3 v) { t->setLocalPosition(v); })
        .aliveWhile(whileAlive(target.gameObject()));
}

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

TweenDef tweenLocalScale(Transform& target, float uniformTo, const TweenTiming& timing) {
    return tweenLocalScale(target, Vec3(uniformTo, uniformTo, uniformTo), timing);
}

TweenDef tweenColor(Component& target, Color to, const TweenTiming& timing) {
    ColorTweenSettings settings;
    settings.endValue = to;
    settings.startFromCurrent = true;
    settings.timing = timing;
    return tweenColor(target, settings);
}

TweenDef tweenColor(Component& target, const ColorTweenSettings& settings) {
    Tintable* tint = interfaceOf<Tintable>(target, "colour (Tintable)");
    if (!tint) return {};
    return tweenValue<Color>(
               settings, [tint] { return tint->tint(); }, [tint](Color c) { tint->setTint(c); })
        .aliveWhile(whileAlive(target));
}

TweenDef tweenFill(Component& target, float to, const TweenTiming& timing) {
    Fillable* fill = interfaceOf<Fillable>(target, "fill amount (Fillable)");
    if (!fill) return {};
    return tweenValueFromCurrent<float>([fill] { return fill->fillAmount(); }, to, timing,
                                        [fill](float v) { fill->setFillAmount(v); })
        .aliveWhile(whileAlive(target));
}

TweenDef tweenFloat(Object& owner, float from, float to, const TweenTiming& timing,
                    std::function<void(float)> set) {
    return tweenValue<float>(from, to, timing, std::move(set)).aliveWhile(whileAlive(owner));
}

} // namespace sw
