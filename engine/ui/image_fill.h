// The visible part of a filled image (a cooldown ring, a health bar) as a triangle fan in the unit
// square of the image: (0,0) is its lower-left corner, (1,1) its upper-right. The same points are the
// texture coordinates of the sprite and, mapped through the rectangle, the screen positions.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/ui/rect_layout.h"

namespace sw {

// Fill origins, by method:
//   Horizontal  0 from the left, 1 from the right
//   Vertical    0 from the bottom, 1 from the top
//   Radial90    around a corner: 0 lower-left, 1 upper-left, 2 upper-right, 3 lower-right
//   Radial180   around an edge's middle: 0 bottom, 1 left, 2 top, 3 right
//   Radial360   around the centre, starting toward: 0 the bottom, 1 the right, 2 the top, 3 the left
// Radial fills sweep clockwise on screen unless told otherwise.
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// Triangles (v0, vi, vi+1) covering `amount` (0..1) of the image; empty when nothing shows.
std::vector<Vec2> fillFan(FillMethod method, int origin, float amount, bool clockwise);

// The largest rectangle of the given width-to-height ratio centred in `rect` (preserve aspect).
Rect fitAspect(const Rect& rect, float aspect);
// The smallest rectangle of the given ratio centred on `rect` that covers all of it (cover).
Rect coverAspect(const Rect& rect, float aspect);

} // namespace sw
