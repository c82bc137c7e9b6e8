/*
 * Drives one World's animation from its late step: lateFrame() steps animators, then emitters,
 * then tweens. Components put themselves on two handle lists with add() and leave through
 * remove(), and the step loops walk copies of those lists, so callbacks may change the lists
 * meanwhile. Each list has a flag that says whether its copy is still current, and every change to
 * the list clears it. Handles that turn out empty are skipped and swept out at the end of the
 * frame.
 */
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/anim/animation_system.h"
#include "engine/anim/animator.h"
#include "engine/anim/particle_emitter.h"

namespace sw {

AnimationSystem::AnimationSystem(World& world, Registry* registry) : world_(world), registry_(registry) {
    tweens_.useShortcuts(world_.frameShortcuts());
    world_.addSystem(*this);
    world_.services().provide<AnimationSystem>(*this);
}

// The service is withdrawn only if it still points here, so a system that has since taken its
// place in the World stays registered.
AnimationSystem::~AnimationSystem() {
    tweens_.clear();
    if (world_.services().get<AnimationSystem>() == this) world_.services().withdraw<AnimationSystem>();
    world_.removeSystem(*this);
}

void AnimationSystem::add(Animator& animator) {
    // A second add is ignored, since a component listed twice would be stepped twice a frame and
    // run at double speed.
    if (std::find(animators_.begin(), animators_.end(), &animator) != animators_.end()) return;
    animators_.emplace_back(&animator);
    animatorsCopied_ = false;
}

void AnimationSystem::remove(Animator& animator) {
    if (std::erase_if(animators_, [&](const Handle<Animator>& h) { return h.get() == &animator; }))
        animatorsCopied_ = false;
}

void AnimationSystem::add(ParticleEmitter& emitter) {
    if (std::find(emitters_.begin(), emitters_.end(), &emitter) != emitters_.end()) return;
    emitters_.emplace_back(&emitter);
    emittersCopied_ = false;
}

void AnimationSystem::remove(ParticleEmitter& emitter) {
    if (std::erase_if(emitters_, [&](const Handle<ParticleEmitter>& h) { return h.get() == &emitter; }))
        emittersCopied_ = false;
}

void AnimationSystem::stepAnimators(const std::vector<Handle<Animator>>& animators, float deltaTime,
                                    float unscaledDeltaTime) {
    for (const Handle<Animator>& h : animators) {
        Animator* a = h.get();
        if (!a) {
            sawGone_ = true;
            continue;
        }
        if (!a->isActiveAndEnabled()) continue;
        a->step(a->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaledDeltaTime : deltaTime, registry_);
    }
}

void AnimationSystem::stepEmitters(const std::vector<Handle<ParticleEmitter>>& emitters, float deltaTime,
                                   float unscaledDeltaTime) {
    // Read once before the loop, so all emitters of a frame are judged against the same view.
    const std::optional<Mat4> view = viewSource_ ? viewSource_() : std::nullopt;
    for (const Handle<ParticleEmitter>& h : emitters) {
        ParticleEmitter* e = h.get();
        if (!e) {
            sawGone_ = true;
            continue;
        }
        if (!e->isActiveAndEnabled()) continue;
        const float delta = e->useRealTime ? unscaledDeltaTime : deltaTime;
        if (view && !e->nearView(*view)) {
            // The skipped delta is handed over rather than lost; catchUp() below uses it on the
            // first frame the emitter is near again, before that frame's own step. Inactive
            // emitters reach neither call, so they gather no time here.
            e->fallBehind(delta);
            continue;
        }
        e->catchUp();
        e->step(delta);
    }
}

void AnimationSystem::lateFrame(float deltaTime, float unscaledDeltaTime) {
    // Copies: an animation event or tween callback may enable or disable components. With the
    // frame's shortcuts the copies are kept buffers, copied again only after their list changed,
    // so a frame allocates nothing.
    if (world_.frameShortcuts()) {
        if (!animatorsCopied_) animatorsCopy_.assign(animators_.begin(), animators_.end());
        // Set before stepping, not after: an event that enables or disables an animator clears the
        // flag again, and setting it afterwards would hide that change from the next frame's copy.
        // The emitter copy is made after the animators ran, so an emitter enabled by an animation
        // event already steps in this frame.
        animatorsCopied_ = true;
        stepAnimators(animatorsCopy_, deltaTime, unscaledDeltaTime);
        if (!emittersCopied_) emittersCopy_.assign(emitters_.begin(), emitters_.end());
        emittersCopied_ = true;
        stepEmitters(emittersCopy_, deltaTime, unscaledDeltaTime);
    } else {
        stepAnimators(std::vector<Handle<Animator>>(animators_), deltaTime, unscaledDeltaTime);
        stepEmitters(std::vector<Handle<ParticleEmitter>>(emitters_), deltaTime, unscaledDeltaTime);
    }
    tweens_.tick(deltaTime, unscaledDeltaTime);
    // A component leaves its list when disabled, so a gone one (destroyed without that) is rare:
    // with the frame's shortcuts the lists are swept once a step has met one.
    if (world_.frameShortcuts() && !sawGone_) return;
    sawGone_ = false;
    if (std::erase_if(animators_, [](const Handle<Animator>& h) { return !h; })) animatorsCopied_ = false;
    if (std::erase_if(emitters_, [](const Handle<ParticleEmitter>& h) { return !h; }))
        emittersCopied_ = false;
}

TweenRunner& tweens(World& world) {
    AnimationSystem* system = world.services().get<AnimationSystem>();
    if (!system) {
        std::fprintf(stderr, "tweens(world): this World has no AnimationSystem. Create one after the World "
                             "(AnimationSystem animation(world);) and keep it until the World goes.\n");
        std::abort();
    }
    return system->tweens();
}

} // namespace sw
