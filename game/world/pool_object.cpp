/*
 * Fills whichever of the two names is empty from the object's own name. A name set in the data is
 * kept, so the two may differ.
 */
#include "game/world/pool_object.h"

#include "engine/core/game_object.h"
#include "engine/data/registry.h"

namespace sw {

void PoolObject::onLoaded() {
    if (objectName.empty()) objectName = gameObject().name();
    if (template_.empty()) template_.name = gameObject().name();
}

void PoolObject::describe(TypeBuilder<PoolObject>& t) {
    t.field("objectName", &PoolObject::objectName).field("template", &PoolObject::template_);
}

} // namespace sw
