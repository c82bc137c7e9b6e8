// The types of game/combat/ for the registry, listed once in game_combat_types.cpp (run by
// registerGameTypes of game/game_types.h).
#pragma once

namespace sw {

class Registry;

void registerGameCombatTypes(Registry& registry);

} // namespace sw
