// Registers the player boat, steering input, camera rig and target tracking types with the data
// layer.
#pragma once

namespace sw {

class Registry;

void registerPlayerTypes(Registry& registry);

} // namespace sw
