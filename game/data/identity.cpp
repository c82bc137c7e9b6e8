#include "game/data/identity.h"

#include "engine/core/game_object.h"

namespace sw {

void Key::fillKeyFromObjectName() {
    if (key.empty()) key = gameObject().name();
}

} // namespace sw
