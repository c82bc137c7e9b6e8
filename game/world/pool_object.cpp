#include "game/world/pool_object.h"

#include "engine/core/game_object.h"

namespace sw {

void PoolObject::fillFromOwner() {
    objectName = gameObject().name();
    templateName = gameObject().name();
}

} // namespace sw
