// The Animator component, and the interface of components that receive its clip events.
#pragma once

#include <cstdint>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/clip.h"
#include "engine/anim/color_access.h"
#include "engine/anim/controller.h"
#include "engine/anim/controller_player.h"
#include "engine/core/component.h"
#include "engine/core/event.h"

namespace sw {

class AnimatorControllerAsset;
class GameObject;
class Registry;
template <class T>
class TypeBuilder;

// Components on the animated object that want its clip events (e.g. a button that runs its
// action when its press animation ends) implement this.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void onAnimationEvent(const ClipEvent& event) = 0;
};

enum class AnimatorUpdateMode {
    Normal,       // game time: stands still while the time scale is 0
    UnscaledTime, // real time: menus shown while the game is paused
};
std::string parseAnimatorUpdateMode(std::string_view name, AnimatorUpdateMode& out);

// Plays an AnimatorController on its object: clip curves drive the local position, Euler rotation,
// scale and colour (UI graphic or Tintable) of the object and of children by relative path; clip
// events go to every AnimationEventReceiver on the object, to registered operations of that name
// (see AnimationSystem) and to onClipEvent. Values are written in the late step, so a play() or
// parameter change made during the frame shows in the same frame. Every animated property is
// written every step: one that the playing state does not animate returns to its value from
// before the first step (its rest value).
class Animator : public Component {
public:
    static void describe(TypeBuilder<Animator>& t);
    // Designer fields.
    AnimatorControllerAsset* controllerAsset = nullptr; // shared controller; wins over `controller`
    AnimatorController controller;                      // inline controller when no asset is set
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    float speed = 1;

    // Raised with every clip event after the receivers ran.
    Event<const ClipEvent&> onClipEvent;

    // Parameters (unknown names log one warning and change nothing).
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;

    // Jumps to `state` at `normalizedTime` (0 = from the start); logs a warning when unknown.
    void play(std::string_view state, int layer = 0, float normalizedTime = 0);
    // Rewinds and plays the layer's default state (a one-shot effect like a cannon's recoil).
    void restart(int layer = 0);
    bool hasState(std::string_view state, int layer = 0) const;
    AnimStateInfo currentState(int layer = 0) const;
    float currentStateLength(int layer = 0) const { return currentState(layer).length; }
    // Seconds of a clip of the controller (or a shared clip asset); 0 when unknown.
    float clipLength(std::string_view clip) const;

    // Rebuilds the player (after changing `controller` or `controllerAsset` in code); parameters
    // and states start over.
    void resetController();
    const AnimatorController& activeController() const;

    // One step of `delta` seconds (the system passes game or real time per updateMode); clip events
    // also run operations registered in `registry` (see AnimationSystem).
    void step(float delta, Registry* registry = nullptr);

    void onEnable() override;
    void onDisable() override;

private:
    struct Target {
        Handle<GameObject> object;
        Handle<Component> tint;         // the component whose colour is animated, if any
        anim_detail::ColorAccess color; // its colour, found when bound
    };
    ControllerPlayer& player() const { return player_ ? *player_ : makePlayer(); }
    ControllerPlayer& makePlayer() const;
    void bind();
    void write();
    bool unchangedSinceWritten() const;
    bool valuesAtRest() const;
    bool targetMoved() const; // since the last write
    void warnOnce(const std::string& message) const;
    void warnUnknown(std::string_view what, std::string_view name) const;
    void dispatch(const ClipEvent& event, Registry* registry);
    void runOperation(Registry& registry, Component& c, const ClipEvent& event);

    mutable std::unique_ptr<ControllerPlayer> player_;
    std::vector<Target> targets_; // per binding
    std::vector<float> rest_;     // per binding: the value before any animation
    std::vector<float> values_;
    std::vector<char> written_; // per binding, scratch of write()
    // With the frame's shortcuts: the values last written and each target's transform version
    // after it (each target once, however many bindings it has). Positions and scales written
    // again unchanged to unmoved targets change nothing, so such a step writes nothing (turns and
    // colours, read back before they are written, always are).
    struct Written {
        Handle<GameObject> object;
        std::uint64_t version = 0;
    };
    std::vector<float> writtenValues_;
    std::vector<Written> writtenTargets_;
    std::vector<std::uint64_t> writtenVersions_; // without the shortcuts: per binding
    bool onlyPlacesAndScales_ = false;
    // With the frame's shortcuts: the last write left every target at its rest value, and
    // writtenTargets_ holds the targets' versions after it.
    bool restWritten_ = false;
    bool bound_ = false;
    mutable std::vector<std::string> warned_;
};

} // namespace sw
