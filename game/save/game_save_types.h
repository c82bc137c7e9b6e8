// The types of game/save/ for the registry, listed once in game_save_types.cpp (run by
// registerGameTypes of game/game_types.h).
#pragma once

namespace sw {

class Registry;

void registerGameSaveTypes(Registry& registry);

} // namespace sw
