// Registers the scoring and in-game HUD types with the data layer.
#pragma once

namespace sw {

class Registry;

void registerHudTypes(Registry& registry);

} // namespace sw
