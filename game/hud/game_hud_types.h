// The types of game/hud/ for the registry, listed once in game_hud_types.cpp (run by
// registerGameTypes of game/game_types.h).
#pragma once

namespace sw {

class Registry;

void registerGameHudTypes(Registry& registry);

} // namespace sw
