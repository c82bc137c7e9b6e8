// The animation module of one World: ticks animators, particle emitters and tweens late in the
// frame.
#pragma once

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

private:
    World& world_;
    Registry* registry_;
    TweenRunner tweens_;
    std::vector<Handle<Animator>> animators_;
    std::vector<Handle<ParticleEmitter>> emitters_;
};

// The World's tween runner. Aborts with a hint when no AnimationSystem was made for the World.
TweenRunner& tweens(World& world);

} // namespace sw
