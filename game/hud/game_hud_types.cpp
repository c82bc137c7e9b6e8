#include "engine/data/registry.h"
#include "game/game_types.h"
#include "game/hud/distance_traveled_ui.h"

namespace sw {

void registerGameHudTypes(Registry& registry) {
    registry.component<DistanceTraveledUI>("DistanceTraveledUI");
}

} // namespace sw
