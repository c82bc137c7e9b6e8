// Registers the combat, hazard and pickup types with the data layer.
#pragma once

namespace sw {

class Registry;

void registerCombatTypes(Registry& registry);

} // namespace sw
