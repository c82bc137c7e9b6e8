/*
 * Passes one registry through the registration functions of the engine's modules, so callers get
 * the whole set from a single call.
 */
#include "engine/anim/anim.h"
#include "engine/data/registry.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/ui.h"

namespace sw {

void registerEngineTypes(Registry& registry) {
    registerCoreTypes(registry);
    registerPhysicsTypes(registry);
    registerUiTypes(registry);
    registerAnimTypes(registry);
    registerRenderTypes(registry);
}

} // namespace sw
