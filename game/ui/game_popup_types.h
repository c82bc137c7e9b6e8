// Registers the popup and log display components.
#pragma once

namespace sw {

class Registry;

void registerGamePopupTypes(Registry& registry);

} // namespace sw
