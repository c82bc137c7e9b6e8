/*
 * Hides an object at creation unless the DesignerTools service exists and says shown; a missing
 * service counts as not shown.
 */
#include "game/ui/dev_only.h"

#include "engine/core/world.h"
#include "engine/data/registry.h"

namespace sw {

bool designerToolsShown(const World& world) {
    const DesignerTools* tools = world.services().get<DesignerTools>();
    return tools && tools->shown;
}

void DevOnly::describe(TypeBuilder<DevOnly>&) {}

void DevOnly::onCreate() {
    if (!designerToolsShown(world())) gameObject().setActive(false);
}

} // namespace sw
