// Menu sprites: buttons, panels, on/off switches and the icon set. Icons are white glyphs with a
// soft shadow (so a button tint colours them) except the few that carry their own colours.
#include <array>
#include <cmath>
#include <vector>

#include "engine/render/art/paint.h"
#include "game/art/palette.h"
#include "game/art/sprites.h"

namespace sw::art {
namespace {

using namespace palette;

// Signed distance to an arc of a ring: the band of `thickness` on the circle, limited to within
// `halfAngleDeg` of `directionDeg`.
float arc(Vec2 p, Vec2 center, float radius, float thickness, float directionDeg, float halfAngleDeg) {
    // Turning the point back by the arc's direction puts the middle of the arc on +x, so the angle
    // below runs evenly to both sides of zero and one comparison covers both ends.
    const Vec2 q = sdf::rotate(p - center, -directionDeg);
    const float angle = std::atan2(q.y, q.x) * kRad2Deg;
    const float band = sdf::ring(q.length() - radius, thickness);
    // The overshoot past the end of the arc, as a length along the circle. Only its sign matters:
    // at zero or below the plain ring band is the answer, above it the cap distance is.
    const float beyond = (std::fabs(angle) - halfAngleDeg) * kDeg2Rad * radius;
    if (beyond <= 0) return band;
    // Past the end: distance to the round cap.
    const float end = (halfAngleDeg)*kDeg2Rad * (angle < 0 ? -1.0f : 1.0f);
    // The sign of the angle has picked the nearer end. With direction 90, half angle 90 and radius
    // 0.3, as for the bag's handle, the caps sit 0.3 to the left and right of the centre, at its
    // height.
    const Vec2 cap{std::cos(end) * radius, std::sin(end) * radius};
    return (q - cap).length() - thickness * 0.5f;
}

// Draws the shape twice, the shadow first so that the white covers it. The shape is any callable
// from a point to a signed distance, negative inside.
template <class Shape>
void glyph(Canvas& c, Shape&& shape) {
    const Bounds box = c.all();
    dropShadow(c, box, shape, {0.03f, -0.06f}, 0.08f, 0.4f);
    c.fill(box, shape, Color::white());
}

// Each stem starts at the height of its note head and ends at the beam: the left one spans 0.05 -
// 0.55 = -0.5 to 0.6, the right one -0.32 to 0.78. Moving a head or the beam means moving its stem
// too.
float musicGlyph(Vec2 p) {
    float d = sdf::ellipse(sdf::rotate(p - Vec2{-0.42f, -0.5f}, 25), {0, 0}, {0.24f, 0.17f});
    d = sdf::unite(d, sdf::ellipse(sdf::rotate(p - Vec2{0.42f, -0.32f}, 25), {0, 0}, {0.24f, 0.17f}));
    d = sdf::unite(d, sdf::box(p, {-0.24f, 0.05f}, {0.055f, 0.55f}));
    d = sdf::unite(d, sdf::box(p, {0.6f, 0.23f}, {0.055f, 0.55f}));
    const std::array<Vec2, 4> beam = {Vec2{-0.3f, 0.6f}, Vec2{0.66f, 0.78f}, Vec2{0.66f, 0.56f},
                                      Vec2{-0.3f, 0.38f}};
    return sdf::unite(d, sdf::polygon(p, beam));
}

float speakerGlyph(Vec2 p) {
    const std::array<Vec2, 6> body = {Vec2{-0.75f, 0.22f}, Vec2{-0.45f, 0.22f},  Vec2{-0.05f, 0.6f},
                                      Vec2{-0.05f, -0.6f}, Vec2{-0.45f, -0.22f}, Vec2{-0.75f, -0.22f}};
    // Subtracting from a distance grows the shape by that much and rounds its corners. The two
    // sound waves share one centre, which keeps them parallel.
    float d = sdf::polygon(p, body) - 0.04f;
    d = sdf::unite(d, arc(p, {-0.1f, 0}, 0.38f, 0.12f, 0, 45));
    d = sdf::unite(d, arc(p, {-0.1f, 0}, 0.68f, 0.12f, 0, 45));
    return d;
}

float vibrationGlyph(Vec2 p) {
    float d = sdf::ring(sdf::box(p, {0, 0}, {0.3f, 0.6f}, 0.1f), 0.1f);
    d = sdf::unite(d, sdf::box(p, {0, -0.45f}, {0.08f, 0.03f}));
    // Both the position and the outward step are multiplied by the side, so the left zigzag
    // mirrors the right: its points alternate between -0.5 and -0.62 instead of 0.5 and 0.62.
    for (float side : {1.0f, -1.0f}) {
        const float x = 0.5f * side;
        d = sdf::unite(d, sdf::segment(p, {x, 0.4f}, {x + 0.12f * side, 0.2f}, 0.05f));
        d = sdf::unite(d, sdf::segment(p, {x + 0.12f * side, 0.2f}, {x, 0}, 0.05f));
        d = sdf::unite(d, sdf::segment(p, {x, 0}, {x + 0.12f * side, -0.2f}, 0.05f));
        d = sdf::unite(d, sdf::segment(p, {x + 0.12f * side, -0.2f}, {x, -0.4f}, 0.05f));
    }
    return d;
}

float gearGlyph(Vec2 p) {
    float d = sdf::circle(p, {0, 0}, 0.55f);
    for (int i = 0; i < 8; ++i) {
        // Turning the point instead of the tooth lets one box at the top serve for all eight. It
        // reaches from 0.46 to 0.78, so it overlaps the disc of radius 0.55 and leaves no gap.
        const Vec2 q = sdf::rotate(p, float(i) * 45.0f);
        d = sdf::unite(d, sdf::box(q, {0, 0.62f}, {0.13f, 0.16f}, 0.04f));
    }
    return sdf::subtract(d, sdf::circle(p, {0, 0}, 0.22f));
}

float bagGlyph(Vec2 p) {
    const std::array<Vec2, 4> body = {Vec2{-0.62f, 0.3f}, Vec2{0.62f, 0.3f}, Vec2{0.7f, -0.72f},
                                      Vec2{-0.7f, -0.72f}};
    float d = sdf::polygon(p, body) - 0.05f;
    // Half a circle opening downward, centred on the bag's top edge at y = 0.3 so that its ends
    // meet the body.
    d = sdf::unite(d, arc(p, {0, 0.3f}, 0.3f, 0.1f, 90, 90));
    // A round clasp cut into the front.
    return sdf::subtract(d, sdf::circle(p, {0, -0.15f}, 0.12f));
}

float playGlyph(Vec2 p) {
    const std::array<Vec2, 3> tri = {Vec2{-0.4f, 0.62f}, Vec2{0.62f, 0}, Vec2{-0.4f, -0.62f}};
    return sdf::polygon(p, tri) - 0.08f;
}

float pauseGlyph(Vec2 p) {
    return sdf::unite(sdf::box(p, {-0.27f, 0}, {0.15f, 0.6f}, 0.05f),
                      sdf::box(p, {0.27f, 0}, {0.15f, 0.6f}, 0.05f));
}

// A hand pointing up with its index finger: the drag hint's finger.
float fingerGlyph(Vec2 p) {
    // The finger's line ends at y = -0.05, just above the palm's top at -0.42 + 0.34 = -0.08; the
    // width of the stroke is what joins them. The shorter knuckles leave the index finger standing
    // out.
    const float finger = sdf::segment(p, {-0.12f, -0.05f}, {-0.12f, 0.68f}, 0.15f);
    const float palm = sdf::box(p, {0.05f, -0.42f}, {0.36f, 0.34f}, 0.2f);
    const float knuckles = sdf::unite(sdf::segment(p, {0.12f, -0.1f}, {0.12f, 0.1f}, 0.12f),
                                      sdf::segment(p, {0.34f, -0.15f}, {0.34f, 0.02f}, 0.11f));
    return sdf::unite(sdf::unite(finger, palm), knuckles);
}

float closeGlyph(Vec2 p) {
    return sdf::unite(sdf::segment(p, {-0.5f, -0.5f}, {0.5f, 0.5f}, 0.13f),
                      sdf::segment(p, {-0.5f, 0.5f}, {0.5f, -0.5f}, 0.13f));
}

float homeGlyph(Vec2 p) {
    const std::array<Vec2, 3> roof = {Vec2{0, 0.75f}, Vec2{0.75f, 0.05f}, Vec2{-0.75f, 0.05f}};
    // The walls rise to 0.07, slightly into the roof, whose base is at 0.05. The door is cut last
    // and reaches -0.78, just below the walls' foot at -0.77, so no sill remains.
    float d = sdf::unite(sdf::polygon(p, roof) - 0.03f, sdf::box(p, {0, -0.35f}, {0.5f, 0.42f}));
    return sdf::subtract(d, sdf::box(p, {0, -0.5f}, {0.14f, 0.28f}));
}

float lockGlyph(Vec2 p) {
    float d = sdf::box(p, {0, -0.3f}, {0.55f, 0.42f}, 0.08f);
    // The shackle is a half circle with two straight legs. Their half width, 0.065, is half the
    // arc's thickness, and they run from 0.22 down to -0.02, into the body whose top is at 0.12.
    d = sdf::unite(d, arc(p, {0, 0.15f}, 0.33f, 0.13f, 90, 90));
    d = sdf::unite(d, sdf::box(p, {0.33f, 0.1f}, {0.065f, 0.12f}));
    d = sdf::unite(d, sdf::box(p, {-0.33f, 0.1f}, {0.065f, 0.12f}));
    return sdf::subtract(d, sdf::circle(p, {0, -0.25f}, 0.1f));
}

float checkGlyph(Vec2 p) {
    return sdf::unite(sdf::segment(p, {-0.55f, 0.0f}, {-0.15f, -0.45f}, 0.13f),
                      sdf::segment(p, {-0.15f, -0.45f}, {0.6f, 0.5f}, 0.13f));
}

// Direction is 1 for a chevron pointing right and -1 for left: the tip at x = 0.3 then lands at
// -0.3. Other magnitudes would stretch the glyph.
float chevronGlyph(Vec2 p, float direction) {
    const Vec2 q{p.x * direction, p.y};
    return sdf::unite(sdf::segment(q, {-0.2f, 0.55f}, {0.3f, 0}, 0.14f),
                      sdf::segment(q, {0.3f, 0}, {-0.2f, -0.55f}, 0.14f));
}

// Outline of a heraldic shield, listed clockwise from the top left corner, with half width w. The
// top edge dips to 0.45h in the middle and the tip lies at 0.1h - 0.9h = -0.8h, so h = 0.95 puts
// it at -0.76.
std::vector<Vec2> shieldPoints(float w, float h) {
    std::vector<Vec2> v = {{-w, h * 0.55f}, {0, h * 0.45f}, {w, h * 0.55f}};
    for (int i = 0; i <= 8; ++i) {
        const float a = float(i) / 8.0f * kPi * 0.5f;
        v.push_back({w * std::cos(a), h * 0.1f - std::sin(a) * h * 0.9f});
    }
    // The left side climbs back from the tip. It starts at 7 because step 8 of the loop above has
    // already added the tip.
    for (int i = 7; i >= 1; --i) {
        const float a = float(i) / 8.0f * kPi * 0.5f;
        v.push_back({-w * std::cos(a), h * 0.1f - std::sin(a) * h * 0.9f});
    }
    return v;
}

void shieldIcon(Canvas& c) {
    const Bounds box = c.all();
    const auto outer = shieldPoints(0.72f, 0.95f);
    const auto inner = shieldPoints(0.55f, 0.75f);
    auto shape = [&](Vec2 p) { return sdf::polygon(p, outer); };
    dropShadow(c, box, shape, {0.03f, -0.06f}, 0.08f, 0.4f);
    fillOutlined(c, box, shape, lightGrey, Color::hex(0x3a4350), 0.05f);
    // The gradient's range is wider than the inner shield, which spans about -0.6 to 0.41, so the
    // colours at its edges stop short of both end colours.
    c.paint(
        box, [&](Vec2 p) { return sdf::polygon(p, inner); },
        [](Vec2 p) { return verticalGradient(p, -0.7f, 0.6f, Color::hex(0x1f5fb0), blue); });
    c.fill(
        box,
        [](Vec2 p) {
            return sdf::unite(sdf::box(p, {0, -0.05f}, {0.09f, 0.45f}),
                              sdf::box(p, {0, 0.12f}, {0.32f, 0.09f}));
        },
        yellow);
}

// Painting is confined to a box 0.1 larger than the coin, which leaves room for the 0.05 outline.
// The inner ring scales with r, while the outline and the margin do not.
void coinInIcon(Canvas& c, Vec2 at, float r) {
    const Bounds box = Bounds::around(at, {r + 0.1f, r + 0.1f});
    fillOutlined(
        c, box, [&](Vec2 p) { return sdf::circle(p, at, r); }, gold, Color::hex(0x8a5a10), 0.05f);
    c.fill(
        box, [&](Vec2 p) { return sdf::ring(sdf::circle(p, at, r * 0.68f), r * 0.12f); }, darkGold);
}

void coinPackIcon(Canvas& c) {
    // A bulging sack with coins spilling in front of it.
    const Bounds box = c.all();
    // The smooth union blends the neck into the belly, where a plain one would leave a crease.
    auto sack = [](Vec2 p) {
        return sdf::smoothUnite(sdf::ellipse(p, {0, -0.2f}, {0.62f, 0.55f}),
                                sdf::box(p, {0, 0.45f}, {0.2f, 0.2f}, 0.08f), 0.15f);
    };
    dropShadow(c, box, sack, {0.03f, -0.06f}, 0.08f, 0.4f);
    fillOutlined(c, box, sack, lightWood, darkWood, 0.05f);
    c.fill(
        box,
        [](Vec2 p) {
            return sdf::box(p, {0, 0.3f}, {0.28f, 0.06f}, 0.03f);
        },
        darkWood);
    // The coins come last to lie over the sack, and their order decides which is in front: the
    // third is about 0.51 from the second, less than two radii, so it covers part of it.
    coinInIcon(c, {-0.5f, -0.55f}, 0.3f);
    coinInIcon(c, {0.15f, -0.62f}, 0.3f);
    coinInIcon(c, {0.55f, -0.3f}, 0.3f);
}

void adIcon(Canvas& c) {
    // A video screen with a play mark: "watch a video".
    const Bounds box = c.all();
    auto screen = [](Vec2 p) { return sdf::box(p, {0, 0.05f}, {0.8f, 0.58f}, 0.15f); };
    dropShadow(c, box, screen, {0.03f, -0.06f}, 0.08f, 0.4f);
    fillOutlined(c, box, screen, red, darkRed, 0.05f);
    c.fill(
        box,
        [](Vec2 p) {
            const std::array<Vec2, 3> tri = {Vec2{-0.2f, 0.35f}, Vec2{0.35f, 0.05f}, Vec2{-0.2f, -0.25f}};
            return sdf::polygon(p, tri) - 0.04f;
        },
        Color::white());
    c.fill(
        box,
        [](Vec2 p) {
            return sdf::box(p, {0, -0.72f}, {0.35f, 0.06f}, 0.04f);
        },
        charcoal);
}

} // namespace

// The canvas spans the aspect ratio to each side of x = 0, so only the half width follows it;
// heights and corner radius stay the same on wide buttons.
void drawButton(Canvas& c, Color base) {
    const float w = c.aspect() - 0.08f;
    auto body = [&](Vec2 p) { return sdf::box(p, {0, 0.05f}, {w, 0.82f}, 0.42f); };
    auto lip = [&](Vec2 p) { return sdf::box(p, {0, -0.05f}, {w, 0.82f}, 0.42f); };
    const Bounds box = c.all();
    // The darker lip is the same shape set 0.1 lower. Painted before the body, it shows only as a
    // strip along the bottom, giving the button its thickness.
    c.fill(box, lip, shade(base, 0.62f));
    c.paint(box, body,
            [&](Vec2 p) { return verticalGradient(p, -0.75f, 0.85f, shade(base, 0.9f), tint(base, 0.2f)); });
    c.fill(
        box,
        [&](Vec2 p) {
            return sdf::box(p, {0, 0.5f}, {w - 0.3f, 0.16f}, 0.16f);
        },
        Color{1, 1, 1, 0.28f});
}

void drawPanel(Canvas& c, bool dark) {
    const float w = c.aspect() - 0.04f;
    auto body = [&](Vec2 p) { return sdf::box(p, {0, 0}, {w, 0.96f}, 0.16f); };
    const Bounds box = c.all();
    if (dark) {
        c.fill(box, body, Color{0.09f, 0.13f, 0.22f, 0.85f});
        // Adding to the distance moves the contour inward, so this line runs 0.05 inside the edge
        // and follows the rounded corners. The light panel's lines are inset in the same way.
        c.fill(
            box, [&](Vec2 p) { return sdf::ring(body(p) + 0.05f, 0.03f); }, Color{1, 1, 1, 0.5f});
    } else {
        fillOutlined(
            c, box, [&](Vec2 p) { return body(p) + 0.04f; }, cream, darkWood, 0.04f);
        c.fill(
            box, [&](Vec2 p) { return sdf::ring(body(p) + 0.12f, 0.02f); }, lightWood);
    }
}

void drawSwitchTrack(Canvas& c, bool on) {
    const float w = c.aspect() - 0.06f;
    auto track = [&](Vec2 p) { return sdf::box(p, {0, 0}, {w, 0.9f}, 0.9f); };
    const Bounds box = c.all();
    c.fill(box, track, on ? Color::hex(0x3e9e4a) : Color::hex(0x6f7580));
    // Corner radii equal to the half height make both shapes pills. The inner one is smaller and
    // raised by 0.05, so the darker rim is 0.17 deep at the bottom but 0.07 at the top, as if the
    // track were sunken.
    c.fill(
        box,
        [&](Vec2 p) {
            return sdf::box(p, {0, 0.05f}, {w - 0.1f, 0.78f}, 0.78f);
        },
        on ? green : Color::hex(0x9aa1ab));
}

// Shares the joystick's knob, so a change to that drawing alters the switches too.
void drawSwitchKnob(Canvas& c) {
    drawJoystickKnob(c);
}

// Names must match exactly. Most go through glyph, which calls its shape with a point alone, hence
// the small lambdas that fix the chevron's direction. The last three paint their own colours and
// cast their own shadows, so they bypass it.
void drawIcon(Canvas& c, std::string_view icon) {
    if (icon == "music")
        glyph(c, musicGlyph);
    else if (icon == "sound")
        glyph(c, speakerGlyph);
    else if (icon == "vibration")
        glyph(c, vibrationGlyph);
    else if (icon == "settings")
        glyph(c, gearGlyph);
    else if (icon == "shop")
        glyph(c, bagGlyph);
    else if (icon == "play")
        glyph(c, playGlyph);
    else if (icon == "close")
        glyph(c, closeGlyph);
    else if (icon == "pause")
        glyph(c, pauseGlyph);
    else if (icon == "finger")
        glyph(c, fingerGlyph);
    else if (icon == "home")
        glyph(c, homeGlyph);
    else if (icon == "lock")
        glyph(c, lockGlyph);
    else if (icon == "check")
        glyph(c, checkGlyph);
    else if (icon == "left")
        glyph(c, [](Vec2 p) { return chevronGlyph(p, -1); });
    else if (icon == "right")
        glyph(c, [](Vec2 p) { return chevronGlyph(p, 1); });
    else if (icon == "shield")
        shieldIcon(c);
    else if (icon == "coin_pack")
        coinPackIcon(c);
    else if (icon == "ad")
        adIcon(c);
}

} // namespace sw::art
