// The types of game/player/ for the registry, listed once in game_player_types.cpp (run by
// registerGameTypes of game/game_types.h).
#pragma once

namespace sw {

class Registry;

void registerGamePlayerTypes(Registry& registry);

} // namespace sw
