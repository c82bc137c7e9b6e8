// Every type the data files may name, engine and game, registered once at start-up. The app and the
// tests call registerGameTypes(); nothing registers itself statically.
//
// Each folder keeps one short list of its types: engine/X/X_types.cpp (registerXTypes, declared in
// the module's header, all run by registerEngineTypes of engine/runtime/runtime.h) and
// game/X/game_X_types.cpp (registerGameXTypes, declared in game/X/game_X_types.h). A list only
// names types: each type describes its own fields and operations in its describe(), defined in
// the type's own .cpp (see engine/core/component.h for the whole recipe).
#pragma once

namespace sw {

class Registry;

void registerGameTypes(Registry& registry);

} // namespace sw
