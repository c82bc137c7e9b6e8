/*
 * Puts one asset type, StarPointSo, into the registry it is given.
 */
#include "game/hud/hud_types.h"

#include "engine/data/registry.h"
#include "game/hud/star_point_so.h"

namespace sw {

void registerHudTypes(Registry& registry) {
    registry.asset<StarPointSo>("StarPointSo");
}

} // namespace sw
