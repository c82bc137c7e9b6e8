// The base of every component: designer fields plus lifecycle hooks that the World calls.
//
// Hook order for one component: onLoaded (once, the fix-up after loading), onCreate (once, when its
// object is first active), onEnable, onFirstFrame (once, just before its first onFrame or physics
// step), then every fixed step onPhysicsStep and every frame onFrame and onLateFrame, onDisable
// when it or its object is deactivated, and onDestroy once at the end of the frame it was
// destroyed in.
//
// Adding a component (the whole recipe):
//  1. a file pair named after the type, e.g. game/world/buoy.h and buoy.cpp:
//
//       // buoy.h
//       class Buoy : public Component {
//       public:
//           static void describe(TypeBuilder<Buoy>& t); // its fields, in buoy.cpp
//           float bobHeight = 0.5f;
//           TideSo* tide = nullptr;                     // a data asset with an Event<float>
//           void onEnable() override { if (tide) listen(tide->changed, &Buoy::onTide); }
//       private:
//           void onTide(float level);
//       };
//       // buoy.cpp
//       #include "engine/data/registry.h"
//       void Buoy::describe(TypeBuilder<Buoy>& t) {
//           t.field("bobHeight", &Buoy::bobHeight).field("tide", &Buoy::tide);
//       }
//
//     A type built on another described type starts with its base's description, so the base's
//     fields come with it: t.base<Buoy>().field("lampColour", &LitBuoy::lampColour);
//
//  2. one line in its folder's registration list (game/world/game_world_types.cpp):
//       registry.component<Buoy>("Buoy");
//  3. the scene or template file that uses it.
//
// Listeners: listen(event, &T::method) subscribes this component; the engine drops every such
// listener when the component is disabled or destroyed (and never calls it after destroy() was
// asked for). Call listen() in onEnable, so that re-enabling subscribes again.
//
// A class-wide instance of a manager: claimInstance / instanceOf in engine/core/single_instance.h.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/subscriptions.h"

namespace sw {

class GameObject;
class Transform;
class Collider;   // defined by the physics module
struct Collision; // defined by the physics module

enum class Hook : std::uint8_t { PhysicsStep, Frame, LateFrame, Count };

// What the scene's collection for drawing looks for on every component of every object each
// frame; a base class marks its own in its constructor, so the walk asks a bit instead of a cast.
enum class ComponentRole : std::uint8_t { Draws = 1, EmitsParticles = 2, UiGraphic = 4 };

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    // Kept with the object when attached: every hook asks for it, so it is read in place.
    Transform& transform() const { return *transform_; }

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

    // Subscribes method of this component to event until the component is disabled or destroyed
    // (see the top of this file). The event may belong to anything (an asset, another component,
    // a service); if it goes first, nothing dangles.
    template <class T, class... Args, class... P>
    void listen(Event<Args...>& event, void (T::*method)(P...)) {
        static_assert(std::is_base_of_v<Component, T>, "listen() takes a method of the component");
        Handle<Component> alive(this);
        subscriptions_.listen(event, static_cast<T*>(this), method,
                              [self = this, alive] { return alive && self->listening(); });
    }
    // The same for a callable (a lambda); it is dropped under the same rules.
    template <class... Args, class F>
    requires std::is_invocable_v<F&, Args...>
    void listen(Event<Args...>& event, F fn) {
        Handle<Component> alive(this);
        subscriptions_.add(event, ListenerKey::tagged(this, ++listenTag_),
                           [self = this, alive, fn = std::move(fn)](Args... args) mutable {
                               if (alive && self->listening()) fn(args...);
                           });
    }
    // Drops one listener added with listen(event, method) before the engine would.
    template <class T, class... Args, class... P>
    void stopListening(Event<Args...>& event, void (T::*method)(P...)) {
        subscriptions_.remove(event, ListenerKey::of(static_cast<T*>(this), method));
    }
    // How many listen() subscriptions are live (tests and checks).
    std::size_t listenerCount() const { return subscriptions_.size(); }

    // True when this component's class derives from the base that marks `role`.
    bool hasRole(ComponentRole role) const { return (roles_ & std::uint8_t(role)) != 0; }

    // Lifecycle hooks.
    // The fix-up after loading (fill empty references from this object or the scene). Runs once,
    // before onCreate: right after a load (scene, template, copy) has read and linked the whole
    // tree, or, for a component built in code, just before its onCreate.
    virtual void onLoaded() {}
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

protected:
    void addRole(ComponentRole role) { roles_ |= std::uint8_t(role); }

private:
    friend class World;
    friend class GameObject;

    // Running, and neither it nor its object is waiting for destruction.
    bool listening() const;
    // Called by the World after onDisable and when the component is freed.
    void dropListeners();

    Subscriptions subscriptions_;
    std::size_t listenTag_ = 0;
    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr;
    bool enabled_ = true;
    bool loaded_ = false;
    bool created_ = false;
    bool firstFrameDone_ = false;
    bool running_ = false; // enabled and active: currently in the hook lists
    bool destroying_ = false;
    std::uint8_t hookMask_ = 0;                 // which of the per-tick hooks the concrete type overrides
    std::uint8_t roles_ = 0;                    // ComponentRole bits
    const std::type_info* exactType_ = nullptr; // the concrete type, set when attached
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
