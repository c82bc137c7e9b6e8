// The sprites of the water effects: the foam band of wakes and rings, the shallow band of shores,
// the soft disc under the player's boat and the glow of its lights.
#include <cmath>

#include "engine/render/art/sdf.h"
#include "game/art/palette.h"
#include "game/art/sprites.h"

namespace sw::art {

namespace {

// Everything everywhere: these sprites are painted by their colour functions alone.
float whole(Vec2) {
    return -1;
}

float hash(float x, float y) {
    const float h = std::sin(x * 127.1f + y * 311.7f) * 43758.5453f;
    return h - std::floor(h);
}

} // namespace

void drawFoamBand(Canvas& c) {
    // Across the band (x): dense at the middle, broken into bubbles toward both edges.
    const float half = c.aspect();
    c.paint(c.all(), whole, [half](Vec2 p) {
        const float across = std::fabs(p.x) / half; // 0 middle, 1 edge
        const float body = clamp01(1.0f - across * across * 1.15f);
        const Vec2 cell{std::floor(p.x * 9), std::floor(p.y * 9)};
        const Vec2 local{p.x * 9 - cell.x - 0.5f, p.y * 9 - cell.y - 0.5f};
        const float bubble = hash(cell.x, cell.y) > 0.45f ? clamp01(1.0f - local.length() * 2.4f) : 0.0f;
        const float a = clamp01(body * 0.9f + bubble * body * 0.5f);
        return Color{palette::foam.r, palette::foam.g, palette::foam.b, a};
    });
}

void drawShoreBand(Canvas& c) {
    // Across the band (x, the island side at the left): pale shallow water under a line of surf,
    // fading out into the sea at the right.
    const float half = c.aspect();
    const Color shallow = Color::hex(0x7fe3d8), surf = palette::foam;
    c.paint(c.all(), whole, [=](Vec2 p) {
        const float t = (p.x / half + 1) * 0.5f; // 0 shore side .. 1 sea side
        const float water = clamp01(1.0f - t * 1.05f);
        const float line = std::exp(-std::pow((t - 0.22f) / 0.07f, 2.0f));
        const float lace = std::exp(-std::pow((t - 0.45f) / 0.05f, 2.0f)) * 0.45f;
        const float foam = clamp01(line + lace);
        Color col = Color::lerp(shallow, surf, foam);
        col.a = clamp01(water * 0.7f + foam * 0.9f) * clamp01(t * 12.0f);
        return col;
    });
}

void drawSoftDisc(Canvas& c) {
    // A round blot with a long soft edge (a shadow under a boat by day, its halo by night).
    c.paint(c.all(), whole, [](Vec2 p) {
        const float r = p.length();
        const float a = clamp01((1.0f - r) * 1.8f);
        return Color{1, 1, 1, a * a * (3 - 2 * a)};
    });
}

void drawLightGlow(Canvas& c) {
    // A bright core in a wide halo: a lamp seen from far away.
    c.paint(c.all(), whole, [](Vec2 p) {
        const float r = p.length();
        const float core = clamp01(1.0f - r * 4.0f);
        const float halo = clamp01(1.0f - r);
        return Color{1, 1, 1, clamp01(core + 0.55f * halo * halo)};
    });
}

} // namespace sw::art
