/*
 * Connects a particle simulation to a scene object. Enabling copies the settings and registers
 * with the AnimationSystem, which then calls step; disabling clears the particles and unregisters.
 * The simulation works on its own copy of the settings, so edits have no effect until the next
 * sync.
 */
#include "engine/anim/particle_emitter.h"

#include "engine/anim/animation_system.h"
#include "engine/data/registry.h"

namespace sw {

EmitterPose ParticleEmitter::pose() const {
    return {transform().position(), transform().rotation()};
}

void ParticleEmitter::syncSettings() {
    sim_.settings() = settings;
}

// While already emitting, this refreshes the settings but does not restart the cycle or the delay.
void ParticleEmitter::play() {
    syncSettings();
    sim_.play();
}

void ParticleEmitter::stop(bool clearParticles) {
    sim_.stop(clearParticles);
}

void ParticleEmitter::clear() {
    sim_.clear();
}

void ParticleEmitter::emit(int count) {
    syncSettings();
    sim_.emit(count, pose(), world().random());
}

// Reads the simulation's copy of the settings, so a pending edit of the space cannot misplace
// particles already simulated in the old one.
Mat4 ParticleEmitter::particleToWorld() const {
    return sim_.settings().space == SimulationSpace::Local ? transform().localToWorld() : Mat4::identity();
}

void ParticleEmitter::step(float delta) {
    sim_.simulate(delta, pose(), world().random());
}

void ParticleEmitter::onEnable() {
    syncSettings();
    if (AnimationSystem* system = world().services().get<AnimationSystem>())
        system->add(*this);
    else
        world().log().warning("ParticleEmitter on '" + gameObject().name() +
                              "' will not play: its World has no AnimationSystem");
    // Must follow syncSettings, because starting reads the start delay.
    if (settings.playOnEnable) sim_.play();
}

void ParticleEmitter::onDisable() {
    sim_.stop(true);
    if (AnimationSystem* system = world().services().get<AnimationSystem>()) system->remove(*this);
}

// ---------------------------------------------------------------------------------------------
// Fields for the data files

void ParticleEmitter::describe(TypeBuilder<ParticleEmitter>& t) {
    t.field("settings", &ParticleEmitter::settings)
        .field("useRealTime", &ParticleEmitter::useRealTime)
        .operation("play", &ParticleEmitter::play)
        .operation("clear", &ParticleEmitter::clear)
        .operation("emit", &ParticleEmitter::emit);
}

} // namespace sw
