// Animation for the engine: easing, tweens, keyframed clips played by state-machine controllers,
// and CPU particle emitters.
//
// One header per concept (include the one you need; this one includes them all):
//   ease.h               ease curves by name
//   tween.h              tween timing, definitions (leaf, group, chain), handles, TweenRunner
//   clip.h               keyframed clips and clip events
//   controller.h         controllers as data; controller_player.h plays one
//   particles.h          emitter settings and the particle simulation
//   animation_system.h   AnimationSystem (ticks everything late in the frame), tweens(World&)
//   anim_assets.h        the controller and clip data assets
//   animator.h, particle_emitter.h   the components
//   object_tweens.h      tweens on scene objects
//   targets.h            Tintable, Fillable (what animations drive besides transforms)
//
// Everything here is plain data and maths driven by an injected time step; nothing reads a clock.
// Lookups by name return an error text ("" when fine) so loaders can name the file and field.
#pragma once

#include "engine/anim/anim_assets.h"
#include "engine/anim/animation_system.h"
#include "engine/anim/animator.h"
#include "engine/anim/clip.h"
#include "engine/anim/controller.h"
#include "engine/anim/controller_player.h"
#include "engine/anim/ease.h"
#include "engine/anim/object_tweens.h"
#include "engine/anim/particle_emitter.h"
#include "engine/anim/particles.h"
#include "engine/anim/targets.h"
#include "engine/anim/tween.h"
#include "engine/core/world.h" // the umbrella keeps what it always brought in

namespace sw {

class Registry;

// Registers the animation components, data assets, structs and enums; the app calls it once.
void registerAnimTypes(Registry& registry);

} // namespace sw
