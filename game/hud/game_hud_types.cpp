#include "engine/data/registry.h"
#include "game/game_types.h"
#include "game/hud/distance_traveled_ui.h"
#include "game/hud/star_point_so.h"

namespace sw {

void registerGameHudTypes(Registry& registry) {
    registry.component<DistanceTraveledUI>("DistanceTraveledUI");
    registry.asset<StarPointSo>("StarPointSo");
}

} // namespace sw
