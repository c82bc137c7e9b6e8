// The types of game/data/ for the registry, listed once in game_data_types.cpp (run by
// registerGameTypes of game/game_types.h).
#pragma once

namespace sw {

class Registry;

void registerGameDataTypes(Registry& registry);

} // namespace sw
