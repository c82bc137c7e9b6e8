// The types of game/world/ for the registry, listed once in game_world_types.cpp (run by
// registerGameTypes of game/game_types.h).
#pragma once

namespace sw {

class Registry;

void registerGameWorldTypes(Registry& registry);

} // namespace sw
