// Registers the world types (sea tiles and their keyed pool, the pool assets, spawners, day-night)
// with the data layer.
#pragma once

namespace sw {

class Registry;

void registerWorldTypes(Registry& registry);

} // namespace sw
