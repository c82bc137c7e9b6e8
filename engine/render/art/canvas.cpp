/*
 * Turns shapes painted in floating point into an 8-bit image. Painting gets the pixels to visit
 * from pixelRange, then blends into premultiplied_, whose colours are already multiplied by their
 * alpha. toImage only reads that buffer, so a canvas can be exported and then painted further. The
 * export divides the alpha back out, spreads colour into nearby empty pixels and rounds to bytes.
 */
#include "engine/render/art/canvas.h"

#include <cassert>

namespace sw::art {

Canvas::Canvas(int width, int height) : width_(width), height_(height) {
    assert(width > 0 && height > 0 && "Canvas needs a positive size; check the sprite's catalogue entry");
    premultiplied_.assign(std::size_t(width) * std::size_t(height) * 4, 0.0f);
}

// Gives a half-open range: x1 and y1 are not painted. Rows count downward while canvas y points
// up, so bounds.max.y sets y0. On a 64x64 canvas with margin 1/32, half is 32 and m is 2, so x
// from -0.5 to 0.5 becomes pixels 14 to 50. Bounds wholly off the canvas give an empty range, with
// the start at or past the end.
void Canvas::pixelRange(Bounds bounds, float margin, int& x0, int& y0, int& x1, int& y1) const {
    const float half = float(height_) * 0.5f;
    const float m = margin * half + 1;
    x0 = std::max(0, int(std::floor((bounds.min.x * half) + float(width_) * 0.5f - m)));
    x1 = std::min(width_, int(std::ceil((bounds.max.x * half) + float(width_) * 0.5f + m)));
    y0 = std::max(0, int(std::floor(half - bounds.max.y * half - m)));
    y1 = std::min(height_, int(std::ceil(half - bounds.min.y * half + m)));
}

ImageData Canvas::toImage(std::string name) const {
    ImageData image;
    image.name = std::move(name);
    image.width = width_;
    image.height = height_;
    // Straight colour of every pixel, then bleed: fully transparent pixels next to drawn ones take
    // their neighbours' colour (alpha stays 0), so straight-alpha filtering shows no dark fringes.
    std::vector<float> colour(premultiplied_.size(), 0.0f);
    std::vector<bool> known(std::size_t(width_) * std::size_t(height_), false);
    for (std::size_t i = 0, px = 0; i < premultiplied_.size(); i += 4, ++px) {
        const float a = premultiplied_[i + 3];
        // Dividing by a near-zero alpha would blow up rounding noise, so such a pixel counts as
        // empty and may take its neighbours' colour below.
        if (a <= 1e-6f) continue;
        for (std::size_t k = 0; k < 3; ++k)
            colour[i + k] = premultiplied_[i + k] / a;
        known[px] = true;
    }
    constexpr int kBleedPasses = 2;
    for (int pass = 0; pass < kBleedPasses; ++pass) {
        // Marks go into a copy, so a pixel filled in this pass feeds others only in the next one.
        // Marking in place would smear colour along the scan direction.
        std::vector<bool> next = known;
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                const std::size_t px = std::size_t(y) * std::size_t(width_) + std::size_t(x);
                if (known[px]) continue;
                float sum[3] = {0, 0, 0};
                int count = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
                        const std::size_t n = std::size_t(ny) * std::size_t(width_) + std::size_t(nx);
                        if (!known[n]) continue;
                        for (std::size_t k = 0; k < 3; ++k)
                            sum[k] += colour[n * 4 + k];
                        ++count;
                    }
                }
                if (count == 0) continue;
                for (std::size_t k = 0; k < 3; ++k)
                    colour[px * 4 + k] = sum[k] / float(count);
                next[px] = true;
            }
        }
        known = std::move(next);
    }
    image.rgba.resize(premultiplied_.size());
    auto byte = [](float v) { return std::uint8_t(roundToLong(clamp01(v) * 255.0f)); };
    for (std::size_t i = 0; i < premultiplied_.size(); i += 4) {
        image.rgba[i] = byte(colour[i]);
        image.rgba[i + 1] = byte(colour[i + 1]);
        image.rgba[i + 2] = byte(colour[i + 2]);
        // Alpha comes from the painted buffer, since the alpha slots of colour are never written.
        image.rgba[i + 3] = byte(premultiplied_[i + 3]);
    }
    return image;
}

} // namespace sw::art
