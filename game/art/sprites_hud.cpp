// HUD sprites: hearts, stars, coins, the off-screen arrow, the joystick and plain dots.
#include <array>
#include <cmath>
#include <vector>

#include "engine/render/art/paint.h"
#include "game/art/palette.h"
#include "game/art/sprites.h"

namespace sw::art {
namespace {

using namespace palette;

// Paints the interface symbols as layers of distance shapes, where negative means inside and later
// fills cover earlier ones. The canvas is 2 units high and centred on the origin, so single
// symbols stay between -1 and 1, while bars and heart rows read the aspect to find their width.
// Stars, also the one on the coin, come from one corner generator, and hearts in all their looks
// pass through one painter driven by a small colour record. Adding to a distance shrinks a shape
// and subtracting grows and rounds it, which is how insets and soft corners are made throughout.
std::vector<Vec2> starPoints(Vec2 center, float outer, float inner) {
    std::vector<Vec2> v;
    for (int i = 0; i < 10; ++i) {
        const float a = (90.0f + 36.0f * float(i)) * kDeg2Rad;
        const float r = (i % 2) ? inner : outer;
        v.push_back(center + Vec2{std::cos(a) * r, std::sin(a) * r});
    }
    return v;
}

} // namespace

namespace {

// The gloss flag selects the painter's branch, and shade is read only when it is set; the flat
// looks may leave it at any value.
struct HeartColors {
    Color body, outline, shade;
    bool gloss;
};

void drawHeartAt(Canvas& c, Vec2 center, const HeartColors& look) {
    const Vec2 bottom = center + Vec2{0, -0.82f};
    constexpr float size = 1.45f;
    auto heart = [&](Vec2 p) { return sdf::heart(p, bottom, size); };
    // The painted area ends 0.95 to each side of the centre. Hearts in a row are 2 apart, so
    // neighbours never paint into each other; a larger heart needs a larger box or it will be cut.
    const Bounds box = Bounds::around(center + Vec2{0, -0.025f}, {0.95f, 0.875f});
    fillOutlined(c, box, heart, look.body, look.outline, 0.07f);
    if (look.gloss) {
        // A lighter lower-left shading and a glossy highlight on the upper lobe.
        c.fill(
            box, [&](Vec2 p) { return sdf::intersect(heart(p) + 0.1f, -(p.y - center.y + 0.15f)); },
            look.shade);
        c.fill(
            box,
            [&](Vec2 p) {
                return sdf::ellipse(p, center + Vec2{-0.38f, 0.38f}, {0.16f, 0.1f});
            },
            Color{1, 1, 1, 0.8f});
    } else {
        c.fill(
            box, [&](Vec2 p) { return sdf::ring(heart(p) + 0.12f, 0.05f); }, Color{1, 1, 1, 0.25f});
    }
}

// Empty leaves the switch and takes the final return, which also serves as the result for a value
// without a case.
HeartColors heartColors(HeartRowLook look) {
    switch (look) {
    case HeartRowLook::Full:
        return {red, Color::hex(0x7a1620), Color::hex(0xc8303a), true};
    case HeartRowLook::Shielded:
        return {sky, navy, blue, true};
    case HeartRowLook::Trail:
        return {Color::white(), Color::white(), Color::white(), false};
    case HeartRowLook::Empty:
        break;
    }
    return {Color{0.2f, 0.2f, 0.24f, 0.55f}, Color::hex(0x3a3a44), Color{}, false};
}

} // namespace

void drawHeart(Canvas& c, bool full) {
    drawHeartAt(c, {0, 0}, heartColors(full ? HeartRowLook::Full : HeartRowLook::Empty));
}

// Centres start one unit in from the left edge and step by 2: with three hearts and an aspect of 3
// they fall at -2, 0 and 2. The start depends on the aspect and not on count, so the two must
// agree to fill the canvas. A count of zero draws nothing.
void drawHeartRow(Canvas& c, int count, HeartRowLook look) {
    const HeartColors colors = heartColors(look);
    for (int i = 0; i < count; ++i)
        drawHeartAt(c, {-c.aspect() + 1.0f + 2.0f * float(i), 0}, colors);
}

void drawStar(Canvas& c, bool full) {
    const auto outer = starPoints({0, -0.04f}, 0.95f, 0.42f);
    // Growing by 0.04 rounds the tips and makes up for the lowered centre: the top tip ends at
    // -0.04 + 0.95 + 0.04 = 0.95.
    auto star = [&](Vec2 p) { return sdf::polygon(p, outer) - 0.04f; };
    const Bounds box{{-1, -1}, {1, 1}};
    const Color outline = full ? Color::hex(0xb0600a) : Color::hex(0x3a3a44);
    fillOutlined(c, box, star, full ? gold : Color{0.2f, 0.2f, 0.24f, 0.55f}, outline, 0.06f);
    if (full) {
        const auto inner = starPoints({0, -0.04f}, 0.55f, 0.25f);
        c.fill(
            box, [&](Vec2 p) { return sdf::polygon(p, inner); }, yellow);
        c.fill(
            box,
            [](Vec2 p) {
                return sdf::ellipse(p, {-0.22f, 0.3f}, {0.1f, 0.06f});
            },
            Color{1, 1, 1, 0.8f});
    }
}

void drawCoin(Canvas& c) {
    const Bounds box{{-1, -1}, {1, 1}};
    auto disc = [](Vec2 p) { return sdf::circle(p, {0, 0}, 0.88f); };
    fillOutlined(c, box, disc, darkGold, Color::hex(0x8a5a10), 0.06f);
    c.fill(
        box,
        [](Vec2 p) {
            // Raised by 0.03 against the disc, so the dark rim is 0.19 thick below and 0.13 above,
            // which gives the coin its thickness.
            return sdf::circle(p, {0, 0.03f}, 0.72f);
        },
        gold);
    c.fill(
        box,
        [](Vec2 p) {
            return sdf::ring(sdf::circle(p, {0, 0.03f}, 0.6f), 0.05f);
        },
        darkGold);
    const auto star = starPoints({0, 0.0f}, 0.42f, 0.19f);
    c.fill(
        box, [&](Vec2 p) { return sdf::polygon(p, star); }, yellow);
    c.fill(
        box,
        [](Vec2 p) {
            return sdf::ellipse(p, {-0.35f, 0.45f}, {0.14f, 0.08f});
        },
        Color{1, 1, 1, 0.7f});
}

void drawOffscreenArrow(Canvas& c) {
    const Bounds box{{-1, -1}, {1, 1}};
    const std::array<Vec2, 7> arrow = {Vec2{0, 0.85f},     Vec2{0.7f, 0.1f},    Vec2{0.28f, 0.1f},
                                       Vec2{0.28f, -0.8f}, Vec2{-0.28f, -0.8f}, Vec2{-0.28f, 0.1f},
                                       Vec2{-0.7f, 0.1f}};
    // The corners describe an arrow pointing up the image; the 0.05 rounds them and lifts the tip
    // to 0.9, leaving room for the outline.
    auto shape = [&](Vec2 p) { return sdf::polygon(p, arrow) - 0.05f; };
    fillOutlined(c, box, shape, Color::white(), Color::hex(0x1e2230), 0.08f);
}

void drawJoystickRing(Canvas& c) {
    const Bounds box{{-1, -1}, {1, 1}};
    c.fill(
        box,
        [](Vec2 p) {
            return sdf::circle(p, {0, 0}, 0.9f);
        },
        Color{1, 1, 1, 0.18f});
    c.fill(
        box,
        [](Vec2 p) {
            return sdf::ring(sdf::circle(p, {0, 0}, 0.9f), 0.1f);
        },
        Color{1, 1, 1, 0.85f});
}

void drawJoystickKnob(Canvas& c) {
    const Bounds box{{-1, -1}, {1, 1}};
    // The shadow goes first, so the knob covers all but its lower fringe. The knob stops at 0.8 to
    // leave space for it inside the canvas.
    dropShadow(
        c, box,
        [](Vec2 p) {
            return sdf::circle(p, {0, 0}, 0.8f);
        },
        {0, -0.06f}, 0.12f, 0.35f);
    c.paint(
        box,
        [](Vec2 p) {
            return sdf::circle(p, {0, 0}, 0.8f);
        },
        [](Vec2 p) { return verticalGradient(p, -0.8f, 0.8f, Color::hex(0xd8dde6), Color::white()); });
    c.fill(
        box,
        [](Vec2 p) {
            return sdf::ring(sdf::circle(p, {0, 0}, 0.8f), 0.06f);
        },
        Color::hex(0xaab2c0));
}

void drawSparkle(Canvas& c) {
    const Bounds box = c.all();
    c.paint(
        box,
        [](Vec2 p) {
            return sdf::circle(p, {0, 0}, 0.7f);
        },
        [](Vec2 p) {
            // Squaring the falloff makes the halo fade gently at its rim: alpha is 0.5 in the
            // centre, 0.125 halfway out and 0 at radius 0.7, where the shape ends.
            const float falloff = clamp01(1.0f - p.length() / 0.7f);
            return Color{1, 1, 1, 0.5f * falloff * falloff};
        });
    // Long tips at 0.95 alternate with corners at 0.12 on the diagonals; moving those corners
    // inward makes the rays thinner.
    const std::array<Vec2, 8> glint = {Vec2{0, 0.95f},      Vec2{0.12f, 0.12f}, Vec2{0.95f, 0},
                                       Vec2{0.12f, -0.12f}, Vec2{0, -0.95f},    Vec2{-0.12f, -0.12f},
                                       Vec2{-0.95f, 0},     Vec2{-0.12f, 0.12f}};
    c.fill(
        box, [&](Vec2 p) { return sdf::polygon(p, glint); }, Color::white());
}

void drawBar(Canvas& c, bool fill) {
    // Half the bar's width, 0.06 short of the canvas edge; an aspect of 4 gives 3.94. The corner
    // radius equals the half height of 0.85, so the ends are half circles.
    const float w = c.aspect() - 0.06f;
    auto pill = [w](Vec2 p) { return sdf::box(p, {0, 0}, {w, 0.85f}, 0.85f); };
    const Bounds box = c.all();
    if (fill) {
        c.paint(box, pill, [](Vec2 p) {
            return verticalGradient(p, -0.85f, 0.85f, Color::hex(0xd0d4da), Color::white());
        });
        c.fill(
            box,
            [w](Vec2 p) {
                return sdf::box(p, {0, 0.35f}, {w - 0.4f, 0.18f}, 0.18f);
            },
            Color{1, 1, 1, 0.6f});
    } else {
        // The track is shrunk by the width of its outline, so the outline does not reach past the
        // edge of the fill laid over it.
        fillOutlined(
            c, box, [&](Vec2 p) { return pill(p) + 0.08f; }, Color{0.08f, 0.1f, 0.16f, 0.7f},
            Color{1, 1, 1, 0.85f}, 0.08f);
    }
}

void drawDirectionMarker(Canvas& c) {
    const Bounds box = c.all();
    auto chevron = [](Vec2 p) {
        const std::array<Vec2, 6> v = {Vec2{0, 0.85f}, Vec2{0.75f, -0.2f},   Vec2{0.45f, -0.45f},
                                       Vec2{0, 0.15f}, Vec2{-0.45f, -0.45f}, Vec2{-0.75f, -0.2f}};
        return sdf::polygon(p, v) - 0.04f;
    };
    // The soft copy comes first; the solid chevron then hides its middle and leaves just a glow
    // around the edge.
    c.fillSoft(box, chevron, Color{1, 1, 1, 0.35f}, 0.15f);
    c.fill(box, chevron, Color::white());
}

} // namespace sw::art
