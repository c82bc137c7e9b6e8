// Triangles for canvas images (plain and filled) and text.
#include <algorithm>
#include <cmath>

#include "engine/render/frame_plan.h"

namespace sw {

namespace {

// Maps local (u right, v up, both 0..1) onto the four corners.
struct CornerMap {
    const std::array<Vec2, 4>& c;
    Vec2 operator()(float u, float v) const {
        const Vec2 bottom = Vec2::lerp(c[0], c[1], u);
        const Vec2 top = Vec2::lerp(c[3], c[2], u);
        return Vec2::lerp(bottom, top, v);
    }
};

struct UvMap {
    Vec2 uvMin, uvMax; // uvMin.y is the image's top row
    Vec2 operator()(float u, float v) const {
        return {uvMin.x + u * (uvMax.x - uvMin.x), uvMin.y + (1 - v) * (uvMax.y - uvMin.y)};
    }
};

void pushVertex(std::vector<DynamicVertex>& out, const CornerMap& at, const UvMap& uv, Vec2 local,
                Color color) {
    const Vec2 p = at(local.x, local.y);
    out.push_back({{p.x, p.y, 0}, color, uv(local.x, local.y)});
}

void pushRect(std::vector<DynamicVertex>& out, const CornerMap& at, const UvMap& uv, Vec2 lo, Vec2 hi,
              Color color) {
    const Vec2 a{lo.x, lo.y}, b{hi.x, lo.y}, c{hi.x, hi.y}, d{lo.x, hi.y};
    for (Vec2 p : {a, b, c, a, c, d})
        pushVertex(out, at, uv, p, color);
}

// The point where a ray from the centre at `degrees` leaves the unit square.
Vec2 squareEdgePoint(float degrees) {
    const float r = degrees * kDeg2Rad;
    const Vec2 d{std::cos(r), std::sin(r)};
    const float t = 0.5f / std::max(std::fabs(d.x), std::fabs(d.y));
    return {0.5f + d.x * t, 0.5f + d.y * t};
}

void pushRadial(std::vector<DynamicVertex>& out, const CornerMap& at, const UvMap& uv,
                const UiImageItem& item) {
    static constexpr float kOriginAngle[4] = {-90, 0, 90, 180}; // bottom, right, top, left
    const float start = kOriginAngle[std::clamp(item.fillOrigin, 0, 3)];
    const float sweep = clamp01(item.fillAmount) * 360.0f;
    const float dir = item.fillClockwise ? -1.0f : 1.0f;
    // Offsets along the sweep at which the boundary turns a corner of the square.
    std::vector<float> offsets{0};
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        const float offset = repeat((corner - start) * dir, 360.0f);
        if (offset > 0 && offset < sweep) offsets.push_back(offset);
    }
    std::sort(offsets.begin(), offsets.end());
    offsets.push_back(sweep);
    const Vec2 centre{0.5f, 0.5f};
    for (std::size_t i = 0; i + 1 < offsets.size(); ++i) {
        pushVertex(out, at, uv, centre, item.color);
        pushVertex(out, at, uv, squareEdgePoint(start + dir * offsets[i]), item.color);
        pushVertex(out, at, uv, squareEdgePoint(start + dir * offsets[i + 1]), item.color);
    }
}

} // namespace

void appendUiImage(const UiImageItem& item, Vec2 uvMin, Vec2 uvMax, std::vector<DynamicVertex>& out) {
    const CornerMap at{item.corners};
    const UvMap uv{uvMin, uvMax};
    if (item.useFan) {
        for (std::size_t i = 1; i + 1 < item.fan.size(); ++i)
            for (Vec2 p : {item.fan[0], item.fan[i], item.fan[i + 1]})
                pushVertex(out, at, uv, p, item.color);
        return;
    }
    const float f = clamp01(item.fillAmount);
    switch (item.fill) {
    case UiFillMode::Simple:
        pushRect(out, at, uv, {0, 0}, {1, 1}, item.color);
        break;
    case UiFillMode::Horizontal:
        if (f <= 0) break;
        if (item.fillOrigin == 1)
            pushRect(out, at, uv, {1 - f, 0}, {1, 1}, item.color);
        else
            pushRect(out, at, uv, {0, 0}, {f, 1}, item.color);
        break;
    case UiFillMode::Vertical:
        if (f <= 0) break;
        if (item.fillOrigin == 1)
            pushRect(out, at, uv, {0, 1 - f}, {1, 1}, item.color);
        else
            pushRect(out, at, uv, {0, 0}, {1, f}, item.color);
        break;
    case UiFillMode::Radial360:
        if (f <= 0) break;
        pushRadial(out, at, uv, item);
        break;
    }
}

void appendUiText(const UiTextItem& item, const Font& font, Vec2 fontUvMin, Vec2 fontUvMax,
                  std::vector<DynamicVertex>& out) {
    const float w = std::max(1e-3f, Vec2::distance(item.corners[0], item.corners[1]));
    const float h = std::max(1e-3f, Vec2::distance(item.corners[0], item.corners[3]));
    const TextLayout layout =
        font.layout(item.text, item.fontSize, w, h, item.align, item.verticalAlign, item.wrap);
    const CornerMap at{item.corners};
    const Vec2 span = fontUvMax - fontUvMin;
    for (const GlyphQuad& g : layout.glyphs) {
        // Layout space has y up from the box top; the corner map has v up from the box bottom.
        const Vec2 lo{g.min.x / w, 1 + g.min.y / h};
        const Vec2 hi{g.max.x / w, 1 + g.max.y / h};
        const UvMap uv{{fontUvMin.x + g.uvMin.x * span.x, fontUvMin.y + g.uvMin.y * span.y},
                       {fontUvMin.x + g.uvMax.x * span.x, fontUvMin.y + g.uvMax.y * span.y}};
        // Each glyph maps its own uv rectangle onto its own quad.
        const Vec2 a{lo.x, lo.y}, b{hi.x, lo.y}, c{hi.x, hi.y}, d{lo.x, hi.y};
        const Vec2 uvs[4] = {uv(0, 0), uv(1, 0), uv(1, 1), uv(0, 1)};
        const Vec2 ps[4] = {at(a.x, a.y), at(b.x, b.y), at(c.x, c.y), at(d.x, d.y)};
        for (int k : {0, 1, 2, 0, 2, 3})
            out.push_back({{ps[k].x, ps[k].y, 0}, item.color, uvs[k]});
    }
}

void appendWorldText(const WorldTextItem& item, Quat rotation, const Font& font, Vec2 fontUvMin,
                     Vec2 fontUvMax, std::vector<DynamicVertex>& out) {
    // Laid out at the baked size, then scaled so that one line is `size` world units tall.
    const float px = font.bakedPixelHeight();
    const TextLayout layout = font.layout(item.text, px, 0, 0, TextAlign::Left, TextVAlign::Top, false);
    const float k = item.size / font.lineHeight(px);
    const Vec3 right = rotation * Vec3::right();
    const Vec3 up = rotation * Vec3::up();
    float originX = -layout.width * 0.5f; // centred
    if (item.align == TextAlign::Left) originX = 0;
    if (item.align == TextAlign::Right) originX = -layout.width;
    const float originY = layout.height * 0.5f; // the block's middle on the position
    const Vec2 span = fontUvMax - fontUvMin;
    for (const GlyphQuad& g : layout.glyphs) {
        auto at = [&](float x, float y) {
            return item.position + right * ((x + originX) * k) + up * ((y + originY) * k);
        };
        const Vec2 uv0{fontUvMin.x + g.uvMin.x * span.x, fontUvMin.y + g.uvMin.y * span.y};
        const Vec2 uv1{fontUvMin.x + g.uvMax.x * span.x, fontUvMin.y + g.uvMax.y * span.y};
        // Glyph bitmaps run top-down: the quad's top edge takes the smaller v.
        const DynamicVertex bl{at(g.min.x, g.min.y), item.color, {uv0.x, uv1.y}};
        const DynamicVertex br{at(g.max.x, g.min.y), item.color, {uv1.x, uv1.y}};
        const DynamicVertex tr{at(g.max.x, g.max.y), item.color, {uv1.x, uv0.y}};
        const DynamicVertex tl{at(g.min.x, g.max.y), item.color, {uv0.x, uv0.y}};
        out.insert(out.end(), {bl, br, tr, bl, tr, tl});
    }
}

} // namespace sw
