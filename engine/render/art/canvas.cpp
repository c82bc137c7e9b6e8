#include "engine/render/art/canvas.h"

#include <cassert>

namespace sw::art {

Canvas::Canvas(int width, int height) : width_(width), height_(height) {
    assert(width > 0 && height > 0 && "Canvas needs a positive size; check the sprite's catalogue entry");
    premultiplied_.assign(std::size_t(width) * std::size_t(height) * 4, 0.0f);
}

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
    image.rgba.resize(premultiplied_.size());
    auto byte = [](float v) { return std::uint8_t(std::lround(clamp01(v) * 255.0f)); };
    for (std::size_t i = 0; i < premultiplied_.size(); i += 4) {
        const float a = premultiplied_[i + 3];
        // Straight alpha out; fully transparent pixels keep black so filtering stays clean.
        const float inv = a > 1e-6f ? 1.0f / a : 0.0f;
        image.rgba[i] = byte(premultiplied_[i] * inv);
        image.rgba[i + 1] = byte(premultiplied_[i + 1] * inv);
        image.rgba[i + 2] = byte(premultiplied_[i + 2] * inv);
        image.rgba[i + 3] = byte(a);
    }
    return image;
}

} // namespace sw::art
