// Clips everything drawn below its object to the object's rectangle (a scrolling list's
// viewport). What is clipped away is not hit by the pointer either; graphics wholly outside are
// left out of the draw list. Masks inside masks clip to the overlap.
#pragma once

#include "engine/core/component.h"

namespace sw {

class RectMask : public Component {};

} // namespace sw
