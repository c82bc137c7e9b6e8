// The ParticleEmitter component.
#pragma once

#include <vector>

#include "engine/anim/particles.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace sw {

template <class T>
class TypeBuilder;

// Emits and simulates particles on its object: plays when enabled (settings.playOnEnable), stops
// and clears when disabled. `settings` are taken when it is enabled and on play() and emit().
// The renderer draws particles(): positions are in particleToWorld() space (emitter-local or
// world, per settings.space); size is the particle's width in world units.
class ParticleEmitter : public Component {
public:
    ParticleEmitter() { addRole(ComponentRole::EmitsParticles); }
    static void describe(TypeBuilder<ParticleEmitter>& t);
    ParticleSettings settings;
    bool useRealTime = false; // simulate on real time (UI effects shown while paused)

    void play();
    void stop(bool clearParticles = false);
    void clear();
    void emit(int count);
    bool isEmitting() const { return sim_.isEmitting(); }
    bool isAlive() const { return sim_.isAlive(); }
    const std::vector<Particle>& particles() const { return sim_.particles(); }
    Mat4 particleToWorld() const;

    // One step of `delta` seconds (called by the system).
    void step(float delta);
    // Whether the emitter or the particles it can throw are in or near the view of `worldToClip`
    // (always, under a canvas).
    bool nearView(const Mat4& worldToClip) const;
    // Time not simulated while far from the view, and its catching up once near it again.
    void fallBehind(float delta) { behind_ += delta; }
    void catchUp();

    void onEnable() override;
    void onDisable() override;

private:
    void syncSettings();
    EmitterPose pose() const;
    ParticleSim sim_;
    float behind_ = 0;
    bool onCanvas_ = false; // placed on a UI canvas: its positions are not in the world
};

} // namespace sw
