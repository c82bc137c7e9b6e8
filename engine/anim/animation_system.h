// The animation module of one World: ticks animators, particle emitters and tweens late in the
// frame.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/anim/tween.h"
#include "engine/core/world.h"

namespace sw {

class Animator;
class ParticleEmitter;
class Registry;

// The animation module of one World: animators, particle emitters and the tween runner, ticked in
// the World's late step (after onLateFrame hooks) in that order, each on game or real time as it
// is set. Create it after the World and destroy it before; it provides itself as a service, and
// components find it there.
//
// With a registry, a clip event also runs the registered operation of that name (with the event's
// parameter as argument, read as data) on every component of the animated object that has one,
// except on AnimationEventReceivers, which get the event through onAnimationEvent instead.
//
// With a view source (the main camera's view-projection), emitters in the world that are far
// outside the view are not simulated; their time is kept, and caught up in a few larger steps
// when they come near the view again (only the last stretch that can still show: delay, one
// cycle and the longest lifetime). Emitters under a canvas are always simulated.
class AnimationSystem final : public WorldSystem {
public:
    explicit AnimationSystem(World& world, Registry* registry = nullptr);
    ~AnimationSystem() override;
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    TweenRunner& tweens() { return tweens_; }
    Registry* registry() const { return registry_; }
    void lateFrame(float deltaTime, float unscaledDeltaTime) override;

    // Components register while enabled (done by their hooks).
    void add(Animator& animator);
    void remove(Animator& animator);
    void add(ParticleEmitter& emitter);
    void remove(ParticleEmitter& emitter);

    // The world-to-clip matrix of the view particles must be simulated for, read once a frame;
    // none (or no source) simulates every emitter.
    using ViewSource = std::function<std::optional<Mat4>()>;
    void setViewSource(ViewSource source) { viewSource_ = std::move(source); }

private:
    void stepAnimators(const std::vector<Handle<Animator>>& animators, float deltaTime,
                       float unscaledDeltaTime);
    void stepEmitters(const std::vector<Handle<ParticleEmitter>>& emitters, float deltaTime,
                      float unscaledDeltaTime);
    ViewSource viewSource_;
    World& world_;
    Registry* registry_;
    TweenRunner tweens_;
    std::vector<Handle<Animator>> animators_;
    std::vector<Handle<ParticleEmitter>> emitters_;
    std::vector<Handle<Animator>> animatorsCopy_; // the frame's copies, kept for their room
    std::vector<Handle<ParticleEmitter>> emittersCopy_;
    bool animatorsCopied_ = false; // animatorsCopy_ holds animators_ as it is
    bool emittersCopied_ = false;
    bool sawGone_ = false; // a step met a destroyed component still on a list
};

// The World's tween runner. Aborts with a hint when no AnimationSystem was made for the World.
TweenRunner& tweens(World& world);

} // namespace sw
