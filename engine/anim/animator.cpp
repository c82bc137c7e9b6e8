/*
 * Plays an animator controller on a scene object and its children. bind() resolves each of the
 * player's bindings to a target object and a rest value; step() then advances the player, write()
 * evaluates the values and sets them on the transforms and colours, and dispatch() hands out the
 * clip events that fired. targets_, rest_ and values_ run parallel to the player's bindings, index
 * for index, so bind() must come before write() and again after the controller is reset. With the
 * World's frame shortcuts, writes are skipped while neither the values nor the targets have
 * changed.
 */
#include <algorithm>
#include <cstring>

#include "engine/anim/anim_assets.h"
#include "engine/anim/animation_system.h"
#include "engine/anim/animator.h"
#include "engine/anim/color_access.h"
#include "engine/anim/name_table.h"
#include "engine/core/game_object.h"
#include "engine/data/registry.h"
#include "engine/data/value.h"

namespace sw {
namespace {

// These texts are what data files contain, so changing one stops existing files from being read.
constexpr std::pair<AnimatorUpdateMode, std::string_view> kUpdateModeNames[] = {
    {AnimatorUpdateMode::Normal, "normal"},
    {AnimatorUpdateMode::UnscaledTime, "unscaledTime"},
};

enum class Channel { Position, Rotation, Scale, Color };

// Together with axisOf() this splits a property into what to set and which part of it: RotationY
// becomes Rotation and 1. Whatever is not listed counts as colour here and as index 3 there, so a
// new transform property has to be added to both switches or it would drive alpha.
Channel channelOf(AnimProperty p) {
    switch (p) {
    case AnimProperty::PositionX:
    case AnimProperty::PositionY:
    case AnimProperty::PositionZ:
        return Channel::Position;
    case AnimProperty::RotationX:
    case AnimProperty::RotationY:
    case AnimProperty::RotationZ:
        return Channel::Rotation;
    case AnimProperty::ScaleX:
    case AnimProperty::ScaleY:
    case AnimProperty::ScaleZ:
        return Channel::Scale;
    default:
        return Channel::Color;
    }
}

// Index of the component within its channel (x/y/z or r/g/b/a).
int axisOf(AnimProperty p) {
    switch (p) {
    case AnimProperty::PositionX:
    case AnimProperty::RotationX:
    case AnimProperty::ScaleX:
    case AnimProperty::ColorR:
        return 0;
    case AnimProperty::PositionY:
    case AnimProperty::RotationY:
    case AnimProperty::ScaleY:
    case AnimProperty::ColorG:
        return 1;
    case AnimProperty::PositionZ:
    case AnimProperty::RotationZ:
    case AnimProperty::ScaleZ:
    case AnimProperty::ColorB:
        return 2;
    default:
        return 3;
    }
}

float& axis(Vec3& v, int i) {
    return i == 0 ? v.x : i == 1 ? v.y : v.z;
}

float& axis(Color& c, int i) {
    return i == 0 ? c.r : i == 1 ? c.g : i == 2 ? c.b : c.a;
}

} // namespace

template <>
anim_detail::NameTable<AnimatorUpdateMode> anim_detail::namesOf<AnimatorUpdateMode>() {
    return kUpdateModeNames;
}

std::string parseAnimatorUpdateMode(std::string_view name, AnimatorUpdateMode& out) {
    return anim_detail::parseName<AnimatorUpdateMode>(kUpdateModeNames, "update mode", name, out);
}

// A shared asset wins over the controller stored in the component when both are set.
const AnimatorController& Animator::activeController() const {
    return controllerAsset ? controllerAsset->controller : controller;
}

// The player asks the callback for clips by name and gets null when no such asset exists. The
// callback holds the World rather than this animator.
ControllerPlayer& Animator::makePlayer() const {
    World* w = &world();
    player_ = std::make_unique<ControllerPlayer>(activeController(), [w](std::string_view name) {
        const AnimationClipAsset* clip = w->asset<AnimationClipAsset>(name);
        return clip ? &clip->clip : nullptr;
    });
    return *player_;
}

// Dropping rest_ as well makes the next bind() capture rest values afresh, from the objects as
// they stand at that moment.
void Animator::resetController() {
    player_.reset();
    targets_.clear();
    rest_.clear();
    bound_ = false;
}

// Messages are remembered by their full text and resetController() does not forget them, so a call
// repeated every frame with a wrong name logs one line.
void Animator::warnOnce(const std::string& message) const {
    if (std::find(warned_.begin(), warned_.end(), message) != warned_.end()) return;
    warned_.push_back(message);
    world().log().warning("Animator on '" + gameObject().name() + "': " + message);
}

void Animator::warnUnknown(std::string_view what, std::string_view name) const {
    warnOnce("its controller has no " + std::string(what) + " '" + std::string(name) + "'");
}

void Animator::setTrigger(std::string_view name) {
    if (!player().setTrigger(name)) warnUnknown("trigger", name);
}

void Animator::resetTrigger(std::string_view name) {
    if (!player().resetTrigger(name)) warnUnknown("trigger", name);
}

void Animator::setBool(std::string_view name, bool value) {
    if (!player().setBool(name, value)) warnUnknown("bool parameter", name);
}

bool Animator::getBool(std::string_view name) const {
    return player().getBool(name);
}

void Animator::setFloat(std::string_view name, float value) {
    if (!player().setFloat(name, value)) warnUnknown("float parameter", name);
}

float Animator::getFloat(std::string_view name) const {
    return player().getFloat(name);
}

void Animator::setInteger(std::string_view name, int value) {
    if (!player().setInteger(name, value)) warnUnknown("int parameter", name);
}

int Animator::getInteger(std::string_view name) const {
    return player().getInteger(name);
}

void Animator::play(std::string_view state, int layer, float normalizedTime) {
    if (!player().play(state, layer, normalizedTime)) warnUnknown("state", state);
}

// An empty default state name means the layer has nothing to play. Otherwise the state starts from
// normalized time 0, even if it is already playing.
void Animator::restart(int layer) {
    const std::string_view state = player().defaultState(layer);
    if (state.empty())
        warnOnce("nothing to restart: layer " + std::to_string(layer) + " has no states");
    else
        player().play(state, layer, 0);
}

bool Animator::hasState(std::string_view state, int layer) const {
    return player().hasState(state, layer);
}

AnimStateInfo Animator::currentState(int layer) const {
    return player().currentState(layer);
}

float Animator::clipLength(std::string_view clip) const {
    return player().clipLength(clip);
}

void Animator::bind() {
    const auto& bindings = player().bindings();
    targets_.assign(bindings.size(), {});
    // Rest values are captured on the first bind and kept when the component is enabled again. If
    // x rests at 0 and the animator is disabled with x at 3, capturing again would make 3 the new
    // rest value.
    const bool captureRest = rest_.size() != bindings.size();
    if (captureRest) rest_.assign(bindings.size(), 0);
    for (size_t i = 0; i < bindings.size(); ++i) {
        const AnimBinding& b = bindings[i];
        Transform* t = b.path.empty() ? &transform() : transform().find(b.path);
        if (!t) {
            warnOnce("a clip animates '" + b.path + "', but there is no such child");
            // The target stays empty, but its slot remains, so the indices still match the
            // bindings; write() passes over it.
            continue;
        }
        Target& target = targets_[i];
        target.object.reset(&t->gameObject());
        const int a = axisOf(b.property);
        switch (channelOf(b.property)) {
        case Channel::Position: {
            Vec3 v = t->localPosition();
            if (captureRest) rest_[i] = axis(v, a);
            break;
        }
        case Channel::Rotation: {
            Vec3 v = t->localEulerAngles();
            if (captureRest) rest_[i] = axis(v, a);
            break;
        }
        case Channel::Scale: {
            Vec3 v = t->localScale();
            if (captureRest) rest_[i] = axis(v, a);
            break;
        }
        case Channel::Color: {
            Component* tint = anim_detail::colorComponentOn(t->gameObject());
            if (!tint) {
                warnOnce("a clip animates the colour of '" + t->gameObject().name() +
                         "', which has no image, label or renderer");
                // The object is already set but the tint is not, so other bindings on this object
                // still work and write() drops only the colour.
                break;
            }
            target.tint.reset(tint);
            target.color = anim_detail::ColorAccess::of(*tint);
            Color c = target.color.read();
            if (captureRest) rest_[i] = axis(c, a);
            break;
        }
        }
    }
    // Only animators that drive nothing but positions and scales may skip writes. A single
    // rotation or colour binding turns this off for the whole animator.
    onlyPlacesAndScales_ = std::all_of(bindings.begin(), bindings.end(), [](const AnimBinding& b) {
        const Channel c = channelOf(b.property);
        return c == Channel::Position || c == Channel::Scale;
    });
    // With no remembered values the next write() cannot take itself for unchanged, so newly found
    // targets do get their values.
    writtenValues_.clear();
    restWritten_ = false;
    bound_ = true;
}

// Compares against the last write bit for bit, so 0 and -0 count as different and merely cost one
// extra write. The sizes are checked before memcmp reads both buffers, and the walk over the
// targets comes last because it is needed only when the values match.
bool Animator::unchangedSinceWritten() const {
    if (!onlyPlacesAndScales_ || !world().frameShortcuts() || writtenValues_.size() != values_.size() ||
        std::memcmp(writtenValues_.data(), values_.data(), values_.size() * sizeof(float)) != 0)
        return false;
    return !targetMoved();
}

void Animator::write() {
    const auto& bindings = player().bindings();
    // Starting from the rest values means that a binding which evaluate() leaves alone goes back
    // to rest instead of keeping last frame's value.
    values_ = rest_;
    player().evaluate(values_);
    if (unchangedSinceWritten()) {
        // Needed even when nothing is set: the values already on the targets may be the rest
        // values, and step() relies on this flag to leave a still animator alone.
        restWritten_ = valuesAtRest();
        return;
    }
    restWritten_ = false;
    // Bindings of one object are written together, so each transform channel is set once.
    std::vector<char>& done = written_;
    done.assign(bindings.size(), 0);
    for (size_t i = 0; i < bindings.size(); ++i) {
        if (done[i]) continue;
        GameObject* object = targets_[i].object.get();
        if (!object) continue;
        Transform& t = object->transform();
        // The current values are read first because a clip may drive only some axes: with just
        // PositionX bound, y and z keep what the object has now.
        Vec3 position = t.localPosition(), scale = t.localScale(), euler;
        Color color;
        bool moved = false, rotated = false, scaled = false, tinted = false;
        const anim_detail::ColorAccess* tint = nullptr;
        // Collects the remaining bindings of this object. With bindings A.x, B.x, A.y, the pass at
        // i = 0 takes 0 and 2, the pass at i = 1 takes B.x, and i = 2 is already done.
        for (size_t j = i; j < bindings.size(); ++j) {
            if (done[j] || targets_[j].object.get() != object) continue;
            done[j] = 1;
            const int a = axisOf(bindings[j].property);
            switch (channelOf(bindings[j].property)) {
            case Channel::Position:
                axis(position, a) = values_[j];
                moved = true;
                break;
            case Channel::Rotation:
                // Read only once per object, because a second read would throw away an axis
                // already placed in euler: after RotationX, reading again for RotationY would
                // restore the old x.
                if (!rotated) euler = t.localEulerAngles();
                axis(euler, a) = values_[j];
                rotated = true;
                break;
            case Channel::Scale:
                axis(scale, a) = values_[j];
                scaled = true;
                break;
            case Channel::Color:
                // The first colour binding reads the colour and the later ones edit the same copy.
                // If the component is gone, tint stays null and tinted false, so the write below
                // is not reached.
                if (!tint) {
                    if (!targets_[j].tint.get()) break; // the component is gone
                    tint = &targets_[j].color;
                    color = tint->read();
                }
                axis(color, a) = values_[j];
                tinted = true;
                break;
            }
        }
        if (moved) t.setLocalPosition(position);
        if (rotated) t.setLocalEulerAngles(euler);
        if (scaled) t.setLocalScale(scale);
        if (tinted) tint->write(color);
    }
    // Here restWritten_ stays false, so a still animator with rotation or colour bindings is
    // written again on every step.
    if (!onlyPlacesAndScales_) return;
    writtenValues_ = values_;
    if (!world().frameShortcuts()) {
        // Kept as it was (per binding), though only the shortcuts read it.
        writtenVersions_.resize(targets_.size());
        for (std::size_t i = 0; i < targets_.size(); ++i)
            if (const GameObject* object = targets_[i].object.get())
                writtenVersions_[i] = object->transform().version();
        restWritten_ = false;
        return;
    }
    // Versions are taken after the setters above, so the animator's own writes do not look like a
    // move by someone else. An object with several bindings is listed once.
    writtenTargets_.clear();
    for (const Target& target : targets_) {
        const GameObject* object = target.object.get();
        if (!object || std::any_of(writtenTargets_.begin(), writtenTargets_.end(),
                                   [&](const Written& w) { return w.object.get() == object; }))
            continue;
        writtenTargets_.push_back({target.object, object->transform().version()});
    }
    restWritten_ = valuesAtRest();
}

// Compares bits, as unchangedSinceWritten() does.
bool Animator::valuesAtRest() const {
    return values_.size() == rest_.size() &&
           std::memcmp(values_.data(), rest_.data(), values_.size() * sizeof(float)) == 0;
}

// Tells whether a target's transform has a different version than right after the last write.
// Destroyed targets do not count, as there is nothing left to write to.
bool Animator::targetMoved() const {
    for (const Written& w : writtenTargets_)
        if (const GameObject* object = w.object.get(); object && object->transform().version() != w.version)
            return true;
    return false;
}

// Advances by delta times speed. Binding happens here rather than in onEnable(), so children added
// between enabling and the first step are found.
void Animator::step(float delta, Registry* registry) {
    if (!bound_) bind();
    if (world().frameShortcuts() && player().isStill()) {
        // Nothing plays, so every value is at rest: written once, then again only when something
        // else moved a target.
        player().updateStill(delta * speed);
        if (!restWritten_ || targetMoved()) write();
        return;
    }
    // Events are collected during the update and dispatched after write(), so a receiver sees the
    // objects in the pose of this step.
    std::vector<FiredClipEvent> fired;
    player().update(delta * speed, &fired);
    write();
    for (const FiredClipEvent& f : fired)
        dispatch(*f.event, registry);
}

// Offers one event to the components of this object, not to its children, and then raises
// onClipEvent once, whoever took it. Components added by a receiver do not get the current event,
// and destroyed ones are skipped. Without a registry only the operations by name are left out.
void Animator::dispatch(const ClipEvent& event, Registry* registry) {
    // Handles first: a receiver may destroy or add components while handling the event.
    std::vector<Handle<Component>> components;
    for (const auto& c : gameObject().components())
        components.emplace_back(c.get());
    for (const Handle<Component>& h : components) {
        Component* c = h.get();
        if (!c) continue;
        // A receiver takes the event itself; it is not also run by operation name, so a
        // component that offers both sees each event once.
        if (auto* receiver = dynamic_cast<AnimationEventReceiver*>(c)) {
            receiver->onAnimationEvent(event);
            continue;
        }
        if (registry) runOperation(*registry, *c, event);
    }
    onClipEvent.raise(event);
}

void Animator::runOperation(Registry& registry, Component& c, const ClipEvent& event) {
    const TypeInfo* type = registry.typeOf(c);
    const OperationInfo* op = type ? type->operation(event.function) : nullptr;
    // Silent on purpose of the search: each component is tried in turn, and one without an
    // operation of that name is simply passed over.
    if (!op) return;
    // An operation without an argument is called even if the event carries a parameter, which is
    // then ignored.
    if (!op->takesArgument) {
        op->call(type->cast(c), nullptr);
        return;
    }
    // The parameter is data text: a number, true/false, or else a plain string.
    DataValue value;
    std::string ignored;
    // An empty parameter is passed on as an empty string instead of being parsed. The parse error
    // is dropped because plain text such as a sound name is a valid parameter.
    if (event.parameter.empty() || !DataValue::parse(event.parameter, value, ignored))
        value = DataValue(event.parameter);
    std::any argument;
    ReadContext ctx(world(), registry, "animation event '" + event.function + "'");
    ctx.object = gameObject().name();
    // The operation converts the value to its own argument type. If that fails it is not called,
    // and the context's first error, which can name the event and the object, goes to the log.
    if (op->readArgument(value, argument, ctx))
        op->call(type->cast(c), &argument);
    else
        world().log().warning(ctx.firstError());
}

void Animator::onEnable() {
    // Only the targets are looked up again on the next step; the player and the rest values
    // survive being disabled.
    bound_ = false; // children may have changed while disabled
    if (AnimationSystem* system = world().services().get<AnimationSystem>())
        system->add(*this);
    else
        world().log().warning("Animator on '" + gameObject().name() +
                              "' will not play: its World has no AnimationSystem");
}

void Animator::onDisable() {
    // No warning here, since the system may already have been destroyed and taken its service with
    // it.
    if (AnimationSystem* system = world().services().get<AnimationSystem>()) system->remove(*this);
}

// ---------------------------------------------------------------------------------------------
// Fields for the data files

void Animator::describe(TypeBuilder<Animator>& t) {
    // Only the setup is data. Playback state, targets and rest values are built at run time.
    t.field("controllerAsset", &Animator::controllerAsset)
        .field("controller", &Animator::controller)
        .field("updateMode", &Animator::updateMode)
        .field("speed", &Animator::speed);
}

} // namespace sw
