#include <algorithm>

#include "engine/anim/anim.h"
#include "engine/anim/name_table.h"

namespace sw {
namespace {

constexpr std::pair<AnimatorUpdateMode, std::string_view> kUpdateModeNames[] = {
    {AnimatorUpdateMode::Normal, "normal"},
    {AnimatorUpdateMode::UnscaledTime, "unscaledTime"},
};

Component* tintableOn(GameObject& object) {
    for (const auto& c : object.components())
        if (c->alive() && dynamic_cast<Tintable*>(c.get())) return c.get();
    return nullptr;
}

enum class Channel { Position, Rotation, Scale, Color };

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

std::string parseAnimatorUpdateMode(std::string_view name, AnimatorUpdateMode& out) {
    return anim_detail::parseName<AnimatorUpdateMode>(kUpdateModeNames, "update mode", name, out);
}

const AnimatorController& Animator::activeController() const {
    return controllerAsset ? controllerAsset->controller : controller;
}

ControllerPlayer& Animator::player() const {
    if (!player_) {
        World* w = &world();
        player_ = std::make_unique<ControllerPlayer>(activeController(), [w](std::string_view name) {
            const AnimationClipAsset* clip = w->asset<AnimationClipAsset>(name);
            return clip ? &clip->clip : nullptr;
        });
    }
    return *player_;
}

void Animator::resetController() {
    player_.reset();
    targets_.clear();
    rest_.clear();
    bound_ = false;
}

void Animator::warnUnknown(std::string_view what, std::string_view name) const {
    std::string key = std::string(what) + ":" + std::string(name);
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
    warned_.push_back(key);
    world().log().warning("Animator on '" + gameObject().name() + "': its controller has no " +
                          std::string(what) + " '" + std::string(name) + "'");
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
    const bool captureRest = rest_.size() != bindings.size();
    if (captureRest) rest_.assign(bindings.size(), 0);
    for (size_t i = 0; i < bindings.size(); ++i) {
        const AnimBinding& b = bindings[i];
        Transform* t = b.path.empty() ? &transform() : transform().find(b.path);
        if (!t) {
            warnUnknown("child path", b.path); // reads: "...has no child path 'A/B'" (the clip names it)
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
            Component* tint = tintableOn(t->gameObject());
            if (!tint) {
                warnUnknown("colour target (no Tintable component) on", t->gameObject().name());
                break;
            }
            target.tint.reset(tint);
            Color c = dynamic_cast<Tintable*>(tint)->tint();
            if (captureRest) rest_[i] = axis(c, a);
            break;
        }
        }
    }
    bound_ = true;
}

void Animator::write() {
    const auto& bindings = player().bindings();
    values_ = rest_;
    player().evaluate(values_);
    // Bindings of one object are written together, so each transform channel is set once.
    std::vector<char> done(bindings.size(), 0);
    for (size_t i = 0; i < bindings.size(); ++i) {
        if (done[i]) continue;
        GameObject* object = targets_[i].object.get();
        if (!object) continue;
        Transform& t = object->transform();
        Vec3 position = t.localPosition(), scale = t.localScale(), euler;
        Color color;
        bool moved = false, rotated = false, scaled = false, tinted = false;
        Tintable* tint = nullptr;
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
                if (!rotated) euler = t.localEulerAngles();
                axis(euler, a) = values_[j];
                rotated = true;
                break;
            case Channel::Scale:
                axis(scale, a) = values_[j];
                scaled = true;
                break;
            case Channel::Color:
                if (!tint) {
                    Component* c = targets_[j].tint.get();
                    tint = c ? dynamic_cast<Tintable*>(c) : nullptr;
                    if (!tint) break;
                    color = tint->tint();
                }
                axis(color, a) = values_[j];
                tinted = true;
                break;
            }
        }
        if (moved) t.setLocalPosition(position);
        if (rotated) t.setLocalEulerAngles(euler);
        if (scaled) t.setLocalScale(scale);
        if (tinted) tint->setTint(color);
    }
}

void Animator::step(float delta) {
    if (!bound_) bind();
    std::vector<FiredClipEvent> fired;
    player().update(delta * speed, &fired);
    write();
    for (const FiredClipEvent& f : fired) {
        std::vector<Handle<Component>> receivers;
        for (const auto& c : gameObject().components())
            if (dynamic_cast<AnimationEventReceiver*>(c.get())) receivers.emplace_back(c.get());
        for (const Handle<Component>& r : receivers)
            if (Component* c = r.get()) dynamic_cast<AnimationEventReceiver*>(c)->onAnimationEvent(*f.event);
        onClipEvent.raise(*f.event);
    }
}

void Animator::onEnable() {
    bound_ = false; // children may have changed while disabled
    if (AnimationSystem* system = world().services().get<AnimationSystem>())
        system->add(*this);
    else
        world().log().warning("Animator on '" + gameObject().name() +
                              "' will not play: its World has no AnimationSystem");
}

void Animator::onDisable() {
    if (AnimationSystem* system = world().services().get<AnimationSystem>()) system->remove(*this);
}

} // namespace sw
