// The types of game/flow/ for the registry, listed once in game_flow_types.cpp (run by
// registerGameTypes of game/game_types.h).
#pragma once

namespace sw {

class Registry;

void registerGameFlowTypes(Registry& registry);

} // namespace sw
