// Every module's types, registered once at start-up (no static self-registration: the list is
// here, in one place, in layer order).
#include "app/game_app.h"

namespace sw {

void registerAllTypes(Registry& registry) {
    registerCoreTypes(registry);
}

} // namespace sw
