#include "engine/anim/particle_emitter.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation_system.h"
#include "engine/anim/targets.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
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

bool ParticleEmitter::nearView(const Mat4& worldToClip) const {
    if (onCanvas_) return true;
    const ParticleSettings& s = sim_.settings();
    // How far from the emitter its particles can fly, with room for their size.
    const float reach = std::min(s.shapeRadius + s.startSpeed.y * s.startLifetime.y + s.startSize.y, 60.0f);
    const Vec4 clip = worldToClip * Vec4{transform().position(), 1};
    if (clip.w <= reach) return true; // at or behind the camera: too close to judge by projection
    // The view's edges at |x| = |y| = w, widened by half the view and by the reach (a view
    // unit is about w / 2 world units at the depth w for the game's fields of view).
    const float edge = clip.w * 1.5f + reach * 2.0f;
    return std::fabs(clip.x) <= edge && std::fabs(clip.y) <= edge;
}

void ParticleEmitter::catchUp() {
    if (behind_ <= 0) return;
    const ParticleSettings& s = sim_.settings();
    // Older particles are gone and a cycle repeats: only the last stretch can still show.
    float left = std::min(behind_, s.startDelay + s.duration + s.startLifetime.y);
    behind_ = 0;
    constexpr float kCatchUpStep = 0.1f;
    while (left > 0) {
        const float delta = std::min(left, kCatchUpStep);
        sim_.simulate(delta, pose(), world().random());
        left -= delta;
    }
}

void ParticleEmitter::onEnable() {
    syncSettings();
    sim_.useShortcuts(world().frameShortcuts());
    behind_ = 0;
    onCanvas_ = false;
    for (const Transform* t = &transform(); t && !onCanvas_; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (dynamic_cast<const ScreenSpaceRoot*>(c.get())) onCanvas_ = true;
    if (AnimationSystem* system = world().services().get<AnimationSystem>())
        system->add(*this);
    else
        world().log().warning("ParticleEmitter on '" + gameObject().name() +
                              "' will not play: its World has no AnimationSystem");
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
