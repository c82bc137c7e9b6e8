// A small RGBA painter for signed-distance shapes, used to draw every sprite.
//
// Coordinates: the origin is the image centre, y points up, the image height spans -1..1 and the
// width spans -aspect()..aspect(). A shape is a function from a point to its signed distance;
// coverage comes from the distance measured in pixels, which gives one pixel of anti-aliasing at
// any image size.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/geometry.h"

namespace sw::art {

struct Bounds {
    Vec2 min;
    Vec2 max;
    static Bounds around(Vec2 center, Vec2 halfSize) { return {center - halfSize, center + halfSize}; }
};

class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    float aspect() const { return float(width_) / float(height_); }
    // Size of one pixel in canvas units.
    float pixelSize() const { return 2.0f / float(height_); }
    Bounds all() const { return {{-aspect(), -1}, {aspect(), 1}}; }

    // Paints colour over the shape with anti-aliased edges ("over" compositing).
    template <class Shape>
    void fill(Bounds bounds, Shape&& shape, Color color) {
        paint(bounds, shape, [color](Vec2) { return color; });
    }
    // Paints a colour that varies with the point (gradients, shading).
    template <class Shape, class Paint>
    void paint(Bounds bounds, Shape&& shape, Paint&& colorAt, float softness = 0) {
        const float px = pixelSize();
        const float edge = std::max(px, softness);
        int x0, y0, x1, y1;
        pixelRange(bounds, edge, x0, y0, x1, y1);
        // Whole tiles far outside the shape are skipped on one sample at their centre. Shapes are
        // distance bounds (they never overstate the distance by much), so a margin keeps this safe.
        constexpr int tile = 8;
        const float reach = float(tile) * 0.7072f * px * 1.5f + edge;
        for (int ty = y0; ty < y1; ty += tile) {
            for (int tx = x0; tx < x1; tx += tile) {
                const int tx1 = std::min(tx + tile, x1), ty1 = std::min(ty + tile, y1);
                const Vec2 mid = (pointOf(tx, ty) + pointOf(tx1 - 1, ty1 - 1)) * 0.5f;
                if (shape(mid) > reach) continue;
                for (int y = ty; y < ty1; ++y) {
                    for (int x = tx; x < tx1; ++x) {
                        const Vec2 p = pointOf(x, y);
                        const float coverage = clamp01(0.5f - shape(p) / edge);
                        if (coverage <= 0) continue;
                        blend(x, y, colorAt(p), coverage);
                    }
                }
            }
        }
    }
    // Like fill, but the edge fades over `softness` canvas units (glows, shadows, soft dots).
    template <class Shape>
    void fillSoft(Bounds bounds, Shape&& shape, Color color, float softness) {
        paint(
            bounds, shape, [color](Vec2) { return color; }, softness);
    }

    Vec2 pointOf(int x, int y) const {
        const float half = float(height_) * 0.5f;
        return {(float(x) + 0.5f - float(width_) * 0.5f) / half, (half - (float(y) + 0.5f)) / half};
    }

    ImageData toImage(std::string name) const;

private:
    void pixelRange(Bounds bounds, float margin, int& x0, int& y0, int& x1, int& y1) const;
    void blend(int x, int y, Color color, float coverage) {
        float* d = &premultiplied_[(std::size_t(y) * std::size_t(width_) + std::size_t(x)) * 4];
        const float a = clamp01(color.a) * coverage;
        d[0] = color.r * a + d[0] * (1 - a);
        d[1] = color.g * a + d[1] * (1 - a);
        d[2] = color.b * a + d[2] * (1 - a);
        d[3] = a + d[3] * (1 - a);
    }

    int width_;
    int height_;
    std::vector<float> premultiplied_;
};

} // namespace sw::art
