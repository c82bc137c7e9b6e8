#include "game/world/pool_object.h"

#include "engine/core/game_object.h"

namespace sw {

void PoolObject::fillFromOwner() {
    if (objectName.empty()) objectName = gameObject().name();
    if (template_.empty()) template_.name = gameObject().name();
}

} // namespace sw
