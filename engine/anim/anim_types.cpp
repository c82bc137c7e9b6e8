// Registration of the animation types: how controllers, clips, tweens and particle settings are
// written in the data files.
#include <string>

#include "engine/anim/anim.h"
#include "engine/anim/name_table.h"
#include "engine/data/registry.h"

namespace sw {
namespace {

// Extra names read as synonyms; the first name of a value is the one written.
template <class E>
void registerEnum(Registry& registry, std::string name,
                  std::vector<std::pair<std::string, E>> synonyms = {}) {
    std::vector<std::pair<std::string, E>> values;
    for (const auto& [value, text] : anim_detail::namesOf<E>())
        values.emplace_back(std::string(text), value);
    for (auto& synonym : synonyms)
        values.push_back(std::move(synonym));
    registry.enumeration<E>(std::move(name), std::move(values));
}

template <class T>
void describeSettings(TypeBuilder<TweenSettings<T>>& t) {
    t.field("startValue", &TweenSettings<T>::startValue)
        .field("endValue", &TweenSettings<T>::endValue)
        .field("startFromCurrent", &TweenSettings<T>::startFromCurrent)
        .field("timing", &TweenSettings<T>::timing);
}

} // namespace

void TweenTiming::describe(TypeBuilder<TweenTiming>& t) {
    t.field("duration", &TweenTiming::duration)
        .field("ease", &TweenTiming::ease)
        .field("curve", &TweenTiming::curve)
        .field("cycles", &TweenTiming::cycles)
        .field("cycleMode", &TweenTiming::cycleMode)
        .field("startDelay", &TweenTiming::startDelay)
        .field("endDelay", &TweenTiming::endDelay)
        .field("useRealTime", &TweenTiming::useRealTime);
}

bool Codec<TweenTiming, void>::read(const DataValue& v, TweenTiming& out, ReadContext& ctx) {
    if (!v.isObject()) return wrongType(ctx, v, "an object");
    if (!ctx.registry.readFields(ctx.registry.structure<TweenTiming>(), &out, v, ctx)) return false;
    if (out.ease == Ease::Curve && out.curve.empty())
        return ctx.fail(
            "the ease is \"curve\" but the timing has no curve; add \"curve\": [[0, 0, 0, 1], [1, 1, 1, 0]] "
            "or pick a named ease");
    return true;
}

DataValue Codec<TweenTiming, void>::write(const TweenTiming& timing, WriteContext& ctx) {
    return ctx.registry.writeFields(ctx.registry.structure<TweenTiming>(), &timing, ctx);
}

template <>
void TweenSettings<float>::describe(TypeBuilder<TweenSettings<float>>& t) {
    describeSettings(t);
}
template <>
void TweenSettings<Color>::describe(TypeBuilder<TweenSettings<Color>>& t) {
    describeSettings(t);
}
template <>
void TweenSettings<Vec3>::describe(TypeBuilder<TweenSettings<Vec3>>& t) {
    describeSettings(t);
}

void ClipCurve::describe(TypeBuilder<ClipCurve>& t) {
    t.field("path", &ClipCurve::path)
        .field("property", &ClipCurve::property)
        .field("curve", &ClipCurve::curve);
}

void ClipEvent::describe(TypeBuilder<ClipEvent>& t) {
    t.field("time", &ClipEvent::time)
        .field("function", &ClipEvent::function)
        .field("parameter", &ClipEvent::parameter);
}

void AnimationClip::describe(TypeBuilder<AnimationClip>& t) {
    t.field("name", &AnimationClip::name)
        .field("length", &AnimationClip::length)
        .field("loop", &AnimationClip::loop)
        .field("curves", &AnimationClip::curves)
        .field("events", &AnimationClip::events);
}

void AnimParameter::describe(TypeBuilder<AnimParameter>& t) {
    t.field("name", &AnimParameter::name)
        .field("type", &AnimParameter::type)
        .field("defaultBool", &AnimParameter::defaultBool)
        .field("defaultNumber", &AnimParameter::defaultNumber);
}

void AnimCondition::describe(TypeBuilder<AnimCondition>& t) {
    t.field("parameter", &AnimCondition::parameter)
        .field("mode", &AnimCondition::mode)
        .field("threshold", &AnimCondition::threshold);
}

void AnimTransition::describe(TypeBuilder<AnimTransition>& t) {
    t.field("from", &AnimTransition::from)
        .field("to", &AnimTransition::to)
        .field("conditions", &AnimTransition::conditions)
        .field("hasExitTime", &AnimTransition::hasExitTime)
        .field("exitTime", &AnimTransition::exitTime)
        .field("duration", &AnimTransition::duration)
        .field("offset", &AnimTransition::offset)
        .field("canTransitionToSelf", &AnimTransition::canTransitionToSelf);
}

void AnimState::describe(TypeBuilder<AnimState>& t) {
    t.field("name", &AnimState::name).field("clip", &AnimState::clip).field("speed", &AnimState::speed);
}

void AnimLayer::describe(TypeBuilder<AnimLayer>& t) {
    t.field("name", &AnimLayer::name)
        .field("defaultState", &AnimLayer::defaultState)
        .field("states", &AnimLayer::states)
        .field("transitions", &AnimLayer::transitions);
}

void AnimatorController::describe(TypeBuilder<AnimatorController>& t) {
    t.field("parameters", &AnimatorController::parameters)
        .field("layers", &AnimatorController::layers)
        .field("clips", &AnimatorController::clips);
}

bool Codec<AnimatorController, void>::read(const DataValue& v, AnimatorController& out, ReadContext& ctx) {
    if (!v.isObject()) return wrongType(ctx, v, "an object");
    if (!ctx.registry.readFields(ctx.registry.structure<AnimatorController>(), &out, v, ctx)) return false;
    World* world = &ctx.world;
    const std::vector<std::string> errors = validateController(out, [world](std::string_view name) {
        const AnimationClipAsset* clip = world->asset<AnimationClipAsset>(name);
        return clip ? &clip->clip : nullptr;
    });
    for (const std::string& e : errors)
        ctx.fail(e);
    return errors.empty();
}

DataValue Codec<AnimatorController, void>::write(const AnimatorController& c, WriteContext& ctx) {
    return ctx.registry.writeFields(ctx.registry.structure<AnimatorController>(), &c, ctx);
}

void ParticleBurst::describe(TypeBuilder<ParticleBurst>& t) {
    t.field("time", &ParticleBurst::time)
        .field("count", &ParticleBurst::count)
        .field("cycles", &ParticleBurst::cycles)
        .field("interval", &ParticleBurst::interval)
        .field("probability", &ParticleBurst::probability);
}

void ColorKey::describe(TypeBuilder<ColorKey>& t) {
    t.field("time", &ColorKey::time).field("color", &ColorKey::color);
}

void ParticleSettings::describe(TypeBuilder<ParticleSettings>& t) {
    t.field("duration", &ParticleSettings::duration)
        .field("looping", &ParticleSettings::looping)
        .field("startDelay", &ParticleSettings::startDelay)
        .field("playOnEnable", &ParticleSettings::playOnEnable)
        .field("startLifetime", &ParticleSettings::startLifetime)
        .field("startSpeed", &ParticleSettings::startSpeed)
        .field("startSize", &ParticleSettings::startSize)
        .field("startRotation", &ParticleSettings::startRotation)
        .field("angularVelocity", &ParticleSettings::angularVelocity)
        .field("startColor", &ParticleSettings::startColor)
        .field("startColorAlt", &ParticleSettings::startColorAlt)
        .field("gravity", &ParticleSettings::gravity)
        .field("gravityModifier", &ParticleSettings::gravityModifier)
        .field("drag", &ParticleSettings::drag)
        .field("space", &ParticleSettings::space)
        .field("maxParticles", &ParticleSettings::maxParticles)
        .field("rateOverTime", &ParticleSettings::rateOverTime)
        .field("bursts", &ParticleSettings::bursts)
        .field("shape", &ParticleSettings::shape)
        .field("shapeAngle", &ParticleSettings::shapeAngle)
        .field("shapeRadius", &ParticleSettings::shapeRadius)
        .field("colorOverLifetime", &ParticleSettings::colorOverLifetime)
        .field("sizeOverLifetime", &ParticleSettings::sizeOverLifetime);
}

void AnimatorControllerAsset::describe(TypeBuilder<AnimatorControllerAsset>& t) {
    t.field("controller", &AnimatorControllerAsset::controller);
}

void AnimationClipAsset::describe(TypeBuilder<AnimationClipAsset>& t) {
    t.field("clip", &AnimationClipAsset::clip);
}

void AnimationClipAsset::onEnable() {
    if (clip.name.empty()) clip.name = name();
}

void Animator::describe(TypeBuilder<Animator>& t) {
    t.field("controllerAsset", &Animator::controllerAsset)
        .field("controller", &Animator::controller)
        .field("updateMode", &Animator::updateMode)
        .field("speed", &Animator::speed);
}

void ParticleEmitter::describe(TypeBuilder<ParticleEmitter>& t) {
    t.field("settings", &ParticleEmitter::settings)
        .field("useRealTime", &ParticleEmitter::useRealTime)
        .operation("play", &ParticleEmitter::play)
        .operation("clear", &ParticleEmitter::clear)
        .operation("emit", &ParticleEmitter::emit);
}

void registerAnimTypes(Registry& registry) {
    registerEnum<Ease>(registry, "Ease");
    registerEnum<CycleMode>(registry, "CycleMode");
    registerEnum<AnimProperty>(registry, "AnimProperty", {{"alpha", AnimProperty::ColorA}});
    registerEnum<ParameterType>(registry, "ParameterType");
    registerEnum<ConditionMode>(registry, "ConditionMode");
    registerEnum<AnimatorUpdateMode>(registry, "AnimatorUpdateMode");
    registerEnum<SimulationSpace>(registry, "SimulationSpace");
    registerEnum<EmitShape>(registry, "EmitShape");
    registry.asset<AnimatorControllerAsset>("AnimatorController");
    registry.asset<AnimationClipAsset>("AnimationClip");
    registry.component<Animator>("Animator");
    registry.component<ParticleEmitter>("ParticleEmitter");
}

} // namespace sw
