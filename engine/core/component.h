// The base of every component: designer fields plus lifecycle hooks that the World calls.
//
// Hook order for one component: onCreate (once, when its object is first active), onEnable,
// onFirstFrame (once, just before its first onFrame or physics step), then every fixed step
// onPhysicsStep and every frame onFrame and onLateFrame, onDisable when it or its object is
// deactivated, and onDestroy once at the end of the frame it was destroyed in.
#pragma once

#include <functional>
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace sw {

class GameObject;
class Transform;
class Collider;   // defined by the physics module
struct Collision; // defined by the physics module

enum class Hook : std::uint8_t { PhysicsStep, Frame, LateFrame, Count };

class Component : public Object {
public:
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy: its hooks run.
    bool isActiveAndEnabled() const;

    // Starts a routine owned by this component; it runs up to its first wait at once. Routines stop
    // when the component is destroyed or its object deactivated.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle handle);
    void stopAllRoutines();
    // Calls fn after `seconds` of scaled time unless this component is gone or cancelled first.
    void invoke(std::function<void()> fn, float seconds);
    // Calls fn after `delay` seconds and then every `repeatRate` seconds (scaled time).
    void invokeRepeating(std::function<void()> fn, float delay, float repeatRate);
    void cancelInvokes();
    bool isInvoking() const;

    // Lifecycle hooks.
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onFirstFrame() {}
    virtual void onPhysicsStep() {}
    virtual void onFrame() {}
    virtual void onLateFrame() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    // Physics callbacks, after each physics step, to every component of the objects involved.
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onCollisionEnter(const Collision& /*collision*/) {}

private:
    friend class World;
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool firstFrameDone_ = false;
    bool running_ = false; // enabled and active: currently in the hook lists
    bool destroying_ = false;
    std::uint8_t hookMask_ = 0; // which of the per-tick hooks the concrete type overrides
    std::uint32_t hookSlot_[std::size_t(Hook::Count)] = {};
    std::uint32_t firstFrameSlot_ = 0;
};

// Which per-tick hooks T overrides, found at compile time so that components without an onFrame
// cost nothing per frame.
template <class T>
constexpr std::uint8_t hookMaskOf() {
    std::uint8_t mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::onPhysicsStep), void (Component::*)()>)
        mask |= 1u << unsigned(Hook::PhysicsStep);
    if constexpr (!std::is_same_v<decltype(&T::onFrame), void (Component::*)()>)
        mask |= 1u << unsigned(Hook::Frame);
    if constexpr (!std::is_same_v<decltype(&T::onLateFrame), void (Component::*)()>)
        mask |= 1u << unsigned(Hook::LateFrame);
    return mask;
}

} // namespace sw
