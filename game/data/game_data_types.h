// Registers the shared data types (channels, shared numbers, identity components, enumerations)
// with the registry, under the names the data files use.
#pragma once

namespace sw {

class Registry;

void registerGameDataTypes(Registry& registry);

} // namespace sw
