// Registers the save store's components and asset with the registry.
#pragma once

namespace sw {

class Registry;

void registerGameSaveTypes(Registry& registry);

} // namespace sw
