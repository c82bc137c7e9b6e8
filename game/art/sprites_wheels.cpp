// The five steering wheels of the wheel shop. Each has a mark at the top so its turning shows.
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/art/paint.h"
#include "game/art/palette.h"
#include "game/art/sprites.h"

namespace sw::art {
namespace {

using namespace palette;

struct WheelStyle {
    int spokes;
    float rimRadius;
    float rimWidth;
    float spokeWidth;
    bool handles; // spokes run past the rim into turned grips
    Color rim;
    Color rimEdge;
    Color spoke;
    Color hub;
    Color hubCenter;
    Color grip;
    Color mark;
};

constexpr int kMaxSpokes = 10;

constexpr std::array<WheelStyle, 5> kStyles = {{
    // Classic ship's wheel in warm wood.
    {8, 0.62f, 0.13f, 0.07f, true, wood, darkWood, lightWood, darkWood, gold, wood, gold},
    // Sporty three-spoke wheel, black with red.
    {3, 0.78f, 0.17f, 0.12f, false, black, Color::hex(0x111216), steel, charcoal, red, black, red},
    // Royal brass wheel with six grips and a blue gem.
    {6, 0.6f, 0.12f, 0.07f, true, gold, darkGold, yellow, darkGold, blue, gold, red},
    // Modern white and blue four-spoke wheel.
    {4, 0.76f, 0.15f, 0.1f, false, white, lightGrey, blue, navy, sky, white, orange},
    // Pirate wheel: dark wood, red grips and a skull on the hub.
    {10, 0.6f, 0.12f, 0.06f, true, darkWood, black, darkWood, black, white, red, yellow},
}};

void skull(Canvas& c, float r) {
    const Bounds box = Bounds::around({0, 0}, {r, r});
    c.fill(
        box,
        [&](Vec2 p) {
            return sdf::unite(sdf::circle(p, {0, 0.1f * r}, r * 0.7f),
                              sdf::box(p, {0, -0.35f * r}, {r * 0.38f, r * 0.3f}, r * 0.1f));
        },
        white);
    c.fill(
        box,
        [&](Vec2 p) {
            return sdf::unite(sdf::circle(p, {-0.3f * r, 0.15f * r}, r * 0.17f),
                              sdf::circle(p, {0.3f * r, 0.15f * r}, r * 0.17f));
        },
        black);
    c.fill(
        box,
        [&](Vec2 p) {
            return sdf::box(p, {0, -0.45f * r}, {r * 0.04f, r * 0.16f});
        },
        black);
}

} // namespace

void drawSteeringWheel(Canvas& c, int index) {
    const WheelStyle& s = kStyles[std::size_t(std::clamp(index, 0, 4))];
    const Bounds box = c.all();
    const float outer = s.rimRadius + s.rimWidth * 0.5f;
    const float hubRadius = s.handles ? 0.16f : 0.24f;
    // Each spoke's and grip's direction, worked out once rather than at every pixel.
    std::array<Vec2, kMaxSpokes> spokeDirs{}, gripDirs{};
    for (int i = 0; i < s.spokes; ++i) {
        const float a = (90.0f + 360.0f * float(i) / float(s.spokes)) * kDeg2Rad;
        // Three-spoke wheels hang their spokes down and to the sides, like a car's.
        const float angle = s.spokes == 3 ? (90.0f + 360.0f * float(i) / 3.0f + 180.0f) * kDeg2Rad : a;
        spokeDirs[std::size_t(i)] = {std::cos(angle), std::sin(angle)};
        gripDirs[std::size_t(i)] = {std::cos(a), std::sin(a)};
    }
    auto spokes = [&](Vec2 p) {
        float d = 1e9f;
        for (int i = 0; i < s.spokes; ++i) {
            const Vec2 dir = spokeDirs[std::size_t(i)];
            const float reach = s.handles ? s.rimRadius : s.rimRadius - s.rimWidth * 0.3f;
            d = std::min(d, sdf::segment(p, dir * hubRadius * 0.5f, dir * reach, s.spokeWidth * 0.5f));
        }
        return d;
    };
    auto grips = [&](Vec2 p) {
        float d = 1e9f;
        for (int i = 0; i < s.spokes; ++i) {
            const Vec2 dir = gripDirs[std::size_t(i)];
            d = std::min(d, sdf::segment(p, dir * (outer + 0.02f), dir * 0.86f, 0.05f));
            d = std::min(d, sdf::circle(p, dir * 0.86f, 0.07f));
        }
        return d;
    };
    auto rim = [&](Vec2 p) { return sdf::ring(sdf::circle(p, {0, 0}, s.rimRadius), s.rimWidth); };
    auto hub = [&](Vec2 p) { return sdf::circle(p, {0, 0}, hubRadius); };

    dropShadow(
        c, box, [&](Vec2 p) { return sdf::unite(sdf::unite(rim(p), spokes(p)), hub(p)); }, {0.02f, -0.04f},
        0.06f, 0.35f);
    if (s.handles) {
        fillOutlined(c, box, grips, s.grip, s.rimEdge, 0.025f);
    }
    fillOutlined(c, box, spokes, s.spoke, s.rimEdge, 0.02f);
    fillOutlined(c, box, rim, s.rim, s.rimEdge, 0.03f);
    // A lighter line along the rim reads as a rounded grip.
    c.fill(
        box,
        [&](Vec2 p) {
            return sdf::ring(sdf::circle(p, {0, 0.01f}, s.rimRadius + s.rimWidth * 0.15f), s.rimWidth * 0.2f);
        },
        tint(s.rim, 0.35f).withAlpha(0.6f));
    // The top mark: a band on the rim (or the top grip's tip).
    c.fill(
        box,
        [&](Vec2 p) {
            return sdf::intersect(rim(p), sdf::box(p, {0, s.rimRadius}, {0.07f, s.rimWidth}));
        },
        s.mark);
    if (s.handles)
        c.fill(
            box,
            [&](Vec2 p) {
                return sdf::circle(p, {0, 0.86f}, 0.055f);
            },
            s.mark);
    fillOutlined(c, box, hub, s.hub, s.rimEdge, 0.03f);
    if (index == 4) {
        skull(c, hubRadius * 0.95f);
    } else {
        c.fill(
            box,
            [&](Vec2 p) {
                return sdf::circle(p, {0, 0}, hubRadius * 0.5f);
            },
            s.hubCenter);
        c.fill(
            box,
            [&](Vec2 p) {
                return sdf::circle(p, {-hubRadius * 0.18f, hubRadius * 0.2f}, hubRadius * 0.15f);
            },
            Color{1, 1, 1, 0.6f});
    }
}

} // namespace sw::art
