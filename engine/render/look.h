// Post-processing looks: the full-screen grade after the 3D scene, and how volumes blend.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace sw {

// A full-screen grade applied after the 3D scene and before the UI.
struct Look {
    Color tint = Color::white(); // multiplies the image
    float exposure = 1;          // brightness factor
    float saturation = 1;        // 0 grey, 1 unchanged
    float contrast = 1;          // around mid grey
    float vignette = 0;          // darkening toward the corners, 0..1
    Color vignetteColor = Color::black();
    constexpr bool operator==(const Look&) const = default;
    static Look lerp(const Look& a, const Look& b, float t);
};

struct WeightedLook {
    Look look;
    float weight = 1; // 0..1
};

// The weighted mean of the looks; when the weights add up to less than 1 the neutral look takes the
// rest. Two looks with weights t and 1 - t give a cross-fade.
Look blendLooks(const std::vector<WeightedLook>& volumes);

} // namespace sw
