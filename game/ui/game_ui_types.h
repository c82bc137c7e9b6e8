// The types of game/ui/ for the registry, listed once in game_ui_types.cpp (run by
// registerGameTypes of game/game_types.h).
#pragma once

namespace sw {

class Registry;

void registerGameUiTypes(Registry& registry);

} // namespace sw
