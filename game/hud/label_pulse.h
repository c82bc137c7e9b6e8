// The font pulse of the HUD counters: complete the running pulse (so it lands on its end state),
// then tween the label's font size from the size it has now to that size plus `increase`. The
// designer timing is a yoyo with an even cycle count, so a completed pulse ends at the base size.
#pragma once

#include "engine/anim/tween.h"

namespace sw {

class Text;
class World;

void pulseFontSize(World& world, Text& label, Tween& running, const TweenTiming& timing, float increase);

} // namespace sw
