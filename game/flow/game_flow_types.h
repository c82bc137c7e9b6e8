// Registers the scene-flow components (splash, notice, main menu, menu button, music, pause).
#pragma once

namespace sw {

class Registry;

void registerGameFlowTypes(Registry& registry);

} // namespace sw
