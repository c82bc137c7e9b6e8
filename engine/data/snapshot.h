// A JSON picture of the live world in the data-file schema (scenes, kept objects, assets, log).
#pragma once

#include "engine/data/registry.h"

namespace sw {

// { "frame", "time", "unscaledTime", "timeScale", "scenes", "kept", "assets", "log" }; the app adds
// the services' records.
DataValue writeSnapshot(World& world, Registry& registry);

} // namespace sw
