// Small painting helpers shared by the sprite drawings.
#pragma once

#include "engine/render/art/canvas.h"
#include "engine/render/art/sdf.h"

namespace sw::art {

// Fills the shape with an outline of `width` canvas units around it (outline drawn first).
template <class Shape>
void fillOutlined(Canvas& c, Bounds bounds, Shape&& shape, Color fill, Color outline, float width) {
    c.fill(
        Bounds{bounds.min - Vec2{width, width}, bounds.max + Vec2{width, width}},
        [&](Vec2 p) { return shape(p) - width; }, outline);
    c.fill(bounds, shape, fill);
}

// A soft shadow under the shape, offset by `offset`.
template <class Shape>
void dropShadow(Canvas& c, Bounds bounds, Shape&& shape, Vec2 offset, float softness, float alpha) {
    c.fillSoft(
        Bounds{bounds.min + offset - Vec2{softness, softness},
               bounds.max + offset + Vec2{softness, softness}},
        [&](Vec2 p) { return shape(p - offset); }, Color{0, 0, 0, alpha}, softness);
}

inline Color verticalGradient(Vec2 p, float yBottom, float yTop, Color bottom, Color top) {
    return Color::lerp(bottom, top, (p.y - yBottom) / (yTop - yBottom));
}

inline Color shade(Color c, float factor) {
    return {clamp01(c.r * factor), clamp01(c.g * factor), clamp01(c.b * factor), c.a};
}
inline Color tint(Color c, float towardWhite) {
    return Color::lerp(c, Color{1, 1, 1, c.a}, towardWhite);
}

} // namespace sw::art
