// Whether a sea tile's anchors tile the plane, and how many tiles a streaming radius can hold.
//
// Offsets are anchor positions minus the tile's position, on the sea plane (x, z; y is ignored).
// They tile the plane when each has an opposite, they do not all lie on one line, and every one
// is a whole-number step of the grid spanned by the nearest two that are not in line. Anything
// else (one anchor typed at z -1 instead of 100) would lay tiles ever closer together.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace sw {

// An empty text when the offsets tile the plane (or there are none), else why not.
std::string tileAnchorProblem(const std::vector<Vec3>& offsets);

// The most tiles whose positions lie within radius of a centre, on the grid of these offsets
// (which must tile the plane); 1 when there are no offsets. Never more than kTooManyToCount.
inline constexpr std::size_t kTooManyToCount = std::size_t(1) << 30;
std::size_t maxTilesWithin(float radius, const std::vector<Vec3>& offsets);

} // namespace sw
