// Registers the sea streaming types (tiles, their manager and the keyed pool) with the data layer.
#pragma once

namespace sw {

class Registry;

void registerWorldTypes(Registry& registry);

} // namespace sw
