// Shop pictures: the side view of each boat, its name plate and the shop's background scene.
#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <tuple>
#include <vector>

#include "engine/render/art/lettering.h"
#include "engine/render/art/paint.h"
#include "game/art/palette.h"
#include "game/art/sprites.h"

namespace sw::art {
namespace {

using namespace palette;

// Height of the waterline, shared by the sea and the hulls: water() puts its wave around it,
// hullOutline() ends the transom 0.02 above it and drawSideHull() ends the bottom paint 0.06 above
// it. Moving it shifts all three together, but the deck and keel heights in the pictures are
// separate numbers.
constexpr float kWater = -0.32f;

// Side profile of a hull with y pointing up and the bow on the right. The pictures fill it by
// position, so reordering the fields would silently swap numbers in those initialisers. The bow
// must lie to the right of the stern, because deckAt() divides by their difference.
struct SideHull {
    float deck = 0.0f;
    float sheer = 0.15f;
    float keel = -0.5f;
    float stern = -0.85f;
    float bow = 0.9f;
    float stripe = 0.07f;
    Color topsides, band, bottom;
};

// The deck rises with the square of the distance from the stern, so it stays nearly flat aft and
// lifts towards the bow. With sheer 0.14, the middle of the boat is raised by 0.14 * 0.25 = 0.035.
// Clamping keeps the height constant beyond both ends.
float deckAt(const SideHull& h, float x) {
    const float t = clamp01((x - h.stern) / (h.bow - h.stern));
    return h.deck + h.sheer * t * t;
}

// Walks once around the hull: nine points along the deck from stern to bow, five down the stem,
// then two back to the transom. The closing edge runs from the last point up to the deck at the
// stern.
std::vector<Vec2> hullOutline(const SideHull& h) {
    std::vector<Vec2> v;
    for (int i = 0; i <= 8; ++i) {
        const float x = h.stern + (h.bow - h.stern) * float(i) / 8.0f;
        v.push_back({x, deckAt(h, x)});
    }
    // Raked stem sweeping down and back to the keel, flat-ish keel, upright transom.
    const float forefoot = h.bow - 0.35f;
    // Starts at 1 because step 0 would repeat the bow's deck point. For the fishing boat, step 1
    // is 18 degrees and gives about (0.88, -0.06); step 5 lands on the keel at x = 0.55.
    for (int i = 1; i <= 5; ++i) {
        const float t = float(i) / 5.0f;
        const float a = t * kPi * 0.5f;
        v.push_back({forefoot + (h.bow - forefoot) * std::cos(a),
                     h.keel + (deckAt(h, h.bow) - h.keel) * (1 - std::sin(a))});
    }
    v.push_back({h.stern + 0.12f, h.keel + 0.04f});
    v.push_back({h.stern, kWater + 0.02f});
    return v;
}

// The outline is built once and captured by reference, so sampling the shape does not rebuild the
// points. The band and bottom paint are cut from the same hull shape and must come after the
// topsides, which would otherwise cover them.
void drawSideHull(Canvas& c, const SideHull& h) {
    const Bounds box = c.all();
    const auto outline = hullOutline(h);
    auto hull = [&](Vec2 p) { return sdf::polygon(p, outline); };
    fillOutlined(c, box, hull, h.topsides, shade(h.topsides, 0.45f), 0.025f);
    // The second distance is negative above deck minus stripe, so the band follows the curve of
    // the deck instead of being a straight bar.
    c.fill(
        box, [&](Vec2 p) { return sdf::intersect(hull(p), (deckAt(h, p.x) - h.stripe) - p.y); }, h.band);
    c.fill(
        box, [&](Vec2 p) { return sdf::intersect(hull(p), p.y - (kWater + 0.06f)); }, h.bottom);
}

// Takes half sizes: {0.28, 0.2} gives a box 0.56 wide and 0.4 high.
void rect(Canvas& c, Vec2 center, Vec2 half, Color color, float radius = 0.01f) {
    fillOutlined(
        c, Bounds::around(center, half), [&](Vec2 p) { return sdf::box(p, center, half, radius); }, color,
        shade(color, 0.5f), 0.015f);
}

void pole(Canvas& c, Vec2 a, Vec2 b, float width, Color color) {
    c.fill(
        c.all(), [&](Vec2 p) { return sdf::segment(p, a, b, width); }, color);
}

// The point count comes from the array type, which is why callers spell out std::array with its
// size: a bare braced list would not let the compiler deduce N. The points must follow the edge of
// the figure in order.
template <std::size_t N>
void shape(Canvas& c, const std::array<Vec2, N>& points, Color color) {
    fillOutlined(
        c, c.all(), [&](Vec2 p) { return sdf::polygon(p, points); }, color, shade(color, 0.6f), 0.015f);
}

// Paints a faint shadow, the sea and then a foam line. The boat goes on top afterwards, so its
// underwater part stays visible.
void water(Canvas& c) {
    const Bounds box{{-1.2f, -1}, {1.2f, kWater + 0.1f}};
    c.fill(
        box,
        [](Vec2 p) {
            return sdf::ellipse(p, {0, kWater - 0.02f}, {0.95f, 0.07f});
        },
        Color{0, 0, 0, 0.15f});
    c.paint(
        box,
        [](Vec2 p) {
            // The box reaches above the highest crest, kWater + 0.035 = -0.285, so the wave forms
            // the top edge. The colour fades to transparent at -0.77, before the box ends at the
            // bottom, so no hard lower edge shows.
            const float crest = kWater + 0.035f * std::sin(p.x * 14.0f);
            return sdf::intersect(p.y - crest, sdf::box(p, {0, kWater - 0.2f}, {0.98f, 0.3f}, 0.15f));
        },
        [](Vec2 p) { return verticalGradient(p, kWater - 0.45f, kWater, deepSea.withAlpha(0.0f), sea); });
    c.fill(
        box,
        [](Vec2 p) {
            // Must stay the same formula as the crest of the sea above, or the foam would leave
            // the water's edge. It stops at x = 0.95, just inside the sea's 0.98.
            const float crest = kWater + 0.035f * std::sin(p.x * 14.0f);
            return sdf::intersect(std::fabs(p.y - crest) - 0.012f, std::fabs(p.x) - 0.95f);
        },
        foam);
}

// Order sets depth here: the mast and pennant come before the hull, which hides the mast's foot at
// y = 0 because the deck there is at about 0.066. The cabin comes after the hull and its windows
// after the cabin.
void fishingPicture(Canvas& c) {
    SideHull h{0.0f, 0.14f, -0.5f, -0.85f, 0.9f, 0.06f, wood, cream, darkRed};
    pole(c, {0.35f, 0.0f}, {0.35f, 0.8f}, 0.02f, darkWood);
    shape(c, std::array<Vec2, 3>{Vec2{0.35f, 0.8f}, Vec2{0.35f, 0.68f}, Vec2{0.1f, 0.74f}}, red);
    drawSideHull(c, h);
    rect(c, {-0.25f, 0.2f}, {0.28f, 0.2f}, white);
    rect(c, {-0.25f, 0.42f}, {0.34f, 0.03f}, blue);
    rect(c, {-0.35f, 0.22f}, {0.07f, 0.07f}, glass);
    rect(c, {-0.15f, 0.22f}, {0.07f, 0.07f}, glass);
}

void speedPicture(Canvas& c) {
    SideHull h{-0.05f, 0.08f, -0.42f, -0.9f, 0.92f, 0.08f, white, red, navy};
    // Spans x from -0.99 to -0.85 while the stern is at -0.9, so drawing it first lets the hull
    // cover its inner part and it appears to hang behind the boat.
    rect(c, {-0.92f, -0.05f}, {0.07f, 0.16f}, charcoal);
    drawSideHull(c, h);
    shape(c, std::array<Vec2, 4>{Vec2{0.05f, 0.0f}, Vec2{0.3f, 0.0f}, Vec2{0.08f, 0.2f}, Vec2{-0.02f, 0.2f}},
          glass);
    rect(c, {-0.3f, 0.05f}, {0.09f, 0.07f}, red);
    rect(c, {-0.5f, 0.05f}, {0.09f, 0.07f}, red);
    rect(c, {-0.4f, 0.16f}, {0.22f, 0.03f}, red);
}

void sailPicture(Canvas& c) {
    SideHull h{0.0f, 0.1f, -0.55f, -0.85f, 0.9f, 0.05f, navy, white, red};
    pole(c, {0.1f, 0.0f}, {0.1f, 0.95f}, 0.018f, lightGrey);
    // The sails stop at 0.07 and 0.14, on either side of the mast at 0.1, so the mast stays
    // visible between them.
    shape(c, std::array<Vec2, 3>{Vec2{0.07f, 0.93f}, Vec2{0.07f, 0.12f}, Vec2{-0.62f, 0.12f}}, white);
    shape(c, std::array<Vec2, 3>{Vec2{0.14f, 0.85f}, Vec2{0.14f, 0.1f}, Vec2{0.78f, 0.1f}}, sky);
    // Drawn after the mainsail to lie over its lower edge at y = 0.12, and a little longer than
    // the sail, -0.66 against -0.62.
    pole(c, {0.1f, 0.12f}, {-0.66f, 0.12f}, 0.015f, lightGrey);
    drawSideHull(c, h);
    rect(c, {-0.25f, 0.06f}, {0.22f, 0.06f}, white);
}

void tugPicture(Canvas& c) {
    SideHull h{0.0f, 0.2f, -0.52f, -0.8f, 0.85f, 0.06f, red, black, charcoal};
    rect(c, {-0.3f, 0.38f}, {0.09f, 0.2f}, yellow);
    // Slightly wider than the funnel, 0.095 against 0.09, so the band covers its sides; both end
    // at y = 0.58.
    rect(c, {-0.3f, 0.54f}, {0.095f, 0.04f}, black);
    drawSideHull(c, h);
    rect(c, {0.05f, 0.2f}, {0.3f, 0.2f}, white);
    // Starts at 0.37 while the deckhouse below ends at 0.4, so the two overlap and leave no gap.
    rect(c, {0.12f, 0.47f}, {0.2f, 0.1f}, white);
    rect(c, {0.12f, 0.47f}, {0.15f, 0.045f}, glass);
    rect(c, {0.12f, 0.59f}, {0.24f, 0.025f}, red);
    // Fenders along the hull side, drawn after the hull. Fill and outline are both black and the
    // outline width is zero, so they appear as plain rings.
    for (float x : {-0.55f, -0.15f, 0.3f, 0.65f}) {
        fillOutlined(
            c, c.all(),
            [x](Vec2 p) {
                return sdf::ring(sdf::circle(p, {x, -0.06f}, 0.07f), 0.05f);
            },
            black, black, 0.0f);
    }
}

void galleonPicture(Canvas& c) {
    SideHull h{0.05f, 0.18f, -0.55f, -0.9f, 0.85f, 0.05f, darkWood, gold, black};
    // Each entry is a mast's x, its top and half the width of its sail. The first sail covers x
    // from -0.07 to 0.57 and the second from -0.57 to -0.03, so the aft sail, drawn later,
    // overlaps the forward one slightly.
    for (const auto& [x, top, w] : {std::tuple{0.25f, 0.95f, 0.32f}, std::tuple{-0.3f, 0.85f, 0.27f}}) {
        pole(c, {x, 0.0f}, {x, top}, 0.02f, darkWood);
        shape(c,
              std::array<Vec2, 4>{Vec2{x - w, top - 0.12f}, Vec2{x + w, top - 0.12f},
                                  Vec2{x + w * 0.9f, top - 0.55f}, Vec2{x - w * 0.9f, top - 0.55f}},
              cream);
        // The yard hides the sail's upper edge and sticks out 0.03 on both sides.
        pole(c, {x - w - 0.03f, top - 0.12f}, {x + w + 0.03f, top - 0.12f}, 0.015f, darkWood);
        shape(c,
              std::array<Vec2, 4>{Vec2{x, top}, Vec2{x - 0.2f, top - 0.02f}, Vec2{x - 0.2f, top - 0.1f},
                                  Vec2{x, top - 0.09f}},
              black);
    }
    // The inner end at y = 0.2 lies under the deck, about 0.22 at that point, so the hull drawn
    // next hides where the bowsprit begins.
    pole(c, {0.8f, 0.2f}, {1.0f, 0.35f}, 0.015f, darkWood);
    drawSideHull(c, h);
    rect(c, {-0.72f, 0.15f}, {0.17f, 0.12f}, darkWood);
    rect(c, {-0.72f, 0.28f}, {0.19f, 0.02f}, gold);
    for (float x : {-0.4f, -0.1f, 0.2f, 0.5f}) {
        c.fill(
            c.all(),
            [x](Vec2 p) {
                return sdf::circle(p, {x, -0.1f}, 0.04f);
            },
            black);
    }
}

// The face is also darkened for the ribbon tails, and the edge colour is used both for outlines
// and for the lettering.
struct Plate {
    Color face, edge, accent, letters;
};
// Five boat plates, then five wheel plates, each in the colours of its boat or wheel.
constexpr std::array<Plate, 10> kPlates = {{{wood, darkWood, gold, cream},
                                            {red, darkRed, white, white},
                                            {navy, Color::hex(0x16243f), sky, white},
                                            {orange, Color::hex(0xa4511a), yellow, white},
                                            {black, Color::hex(0x0f0f12), gold, gold},
                                            {wood, darkWood, gold, cream},
                                            {charcoal, black, red, white},
                                            {gold, darkGold, white, white},
                                            {blue, navy, white, white},
                                            {darkWood, black, red, cream}}};

// The light is the sun or moon; its position also places the streak on the water. The night flag
// adds stars and makes the clouds fainter.
struct Scene {
    Color skyTop, skyHorizon, seaNear, seaFar, light;
    float lightX, lightY, lightRadius;
    bool night;
};
constexpr std::array<Scene, 5> kScenes = {{
    {Color::hex(0x3f9ee8), Color::hex(0xbfe9ff), Color::hex(0x1c6fb0), Color::hex(0x53b6e8),
     Color::hex(0xfff1a8), 0.3f, 0.7f, 0.14f, false},
    {Color::hex(0xf0735a), Color::hex(0xffd58a), Color::hex(0x5b3d7a), Color::hex(0xe58b6b),
     Color::hex(0xffb347), -0.15f, 0.05f, 0.22f, false},
    {Color::hex(0x2fb9b0), Color::hex(0xc9f7e6), Color::hex(0x0f7f8a), Color::hex(0x4fd1c5),
     Color::hex(0xffffff), -0.3f, 0.65f, 0.12f, false},
    {Color::hex(0x6a4c9c), Color::hex(0xf2a2c0), Color::hex(0x3b2d6b), Color::hex(0xb46fa6),
     Color::hex(0xfff4e0), 0.32f, 0.55f, 0.1f, true},
    {Color::hex(0x0e1634), Color::hex(0x2d4a7c), Color::hex(0x0b1a38), Color::hex(0x244a80),
     Color::hex(0xf4f4ff), -0.28f, 0.72f, 0.11f, true},
}};

} // namespace

// An index out of range shows the nearest boat: -3 gives the fishing boat and 7 the galleon. A
// further boat needs both a new case and a higher clamp limit.
void drawBoatPicture(Canvas& c, int index) {
    water(c);
    switch (std::clamp(index, 0, 4)) {
    case 0:
        fishingPicture(c);
        break;
    case 1:
        speedPicture(c);
        break;
    case 2:
        sailPicture(c);
        break;
    case 3:
        tugPicture(c);
        break;
    default:
        galleonPicture(c);
        break;
    }
}

// Horizontal sizes are measured from the canvas's half width, so a wider canvas stretches the
// middle while the ends keep their shape. The width must exceed 1, or the gloss and the lettering
// get no room. At 3, the plate reaches 2.4 to either side and the lettering gets a width of 4.
void drawNamePlate(Canvas& c, int style, std::string_view title) {
    const Plate& s = kPlates[std::size_t(std::clamp(style, 0, 9))];
    const float w = c.aspect();
    const Bounds box = c.all();
    // Ribbon tails behind the plate.
    for (float side : {1.0f, -1.0f}) {
        // The third point makes the notch in the ribbon's end. The inner edge lies 0.3 inside the
        // plate's edge, so the plate hides it. Multiplying by side mirrors the tail.
        const std::array<Vec2, 5> tail = {Vec2{side * (w - 0.9f), 0.45f}, Vec2{side * (w - 0.05f), 0.45f},
                                          Vec2{side * (w - 0.35f), -0.05f}, Vec2{side * (w - 0.05f), -0.6f},
                                          Vec2{side * (w - 0.9f), -0.6f}};
        fillOutlined(
            c, box, [&](Vec2 p) { return sdf::polygon(p, tail); }, shade(s.face, 0.75f), s.edge, 0.05f);
    }
    auto plate = [&](Vec2 p) { return sdf::box(p, {0, 0.08f}, {w - 0.6f, 0.78f}, 0.3f); };
    dropShadow(c, box, plate, {0, -0.08f}, 0.08f, 0.35f);
    fillOutlined(c, box, plate, s.face, s.edge, 0.06f);
    // Adding 0.14 to the distance shrinks the plate by that much, so the accent line runs parallel
    // to its edge, inside it.
    c.fill(
        box, [&](Vec2 p) { return sdf::ring(plate(p) + 0.14f, 0.04f); }, s.accent.withAlpha(0.8f));
    c.fill(
        box,
        [&](Vec2 p) {
            return sdf::box(p, {0, 0.5f}, {w - 1.0f, 0.12f}, 0.12f);
        },
        Color{1, 1, 1, 0.18f});
    drawLettering(c, title, {0, 0.06f}, 0.8f, 2 * (w - 1.0f), s.letters, s.edge);
}

// Builds the scene from back to front: sky and sea, stars, glow and light, clouds, reflections,
// waves and the pale disc. Reordering the layers changes what covers what.
void drawShopBackground(Canvas& c, int index) {
    const Scene& s = kScenes[std::size_t(std::clamp(index, 0, 4))];
    const Bounds box = c.all();
    constexpr float horizon = -0.15f;
    // A constant negative distance counts as inside everywhere, so the gradients cover the whole
    // canvas.
    c.paint(
        box, [](Vec2) { return -1.0f; },
        [&](Vec2 p) {
            if (p.y >= horizon) return verticalGradient(p, horizon, 1.0f, s.skyHorizon, s.skyTop);
            return verticalGradient(p, -1.0f, horizon, s.seaNear, s.seaFar);
        });
    if (s.night) {
        for (int i = 0; i < 40; ++i) {
            // A fixed scatter of stars from a tiny integer hash.
            const unsigned hx = (unsigned(i) * 2654435761u) >> 8,
                           hy = (unsigned(i) * 40503u + 977u) * 2246822519u >> 8;
            // The hash depends only on the star's number, so a redraw gives the same sky. Star 0
            // gets remainders 0 and 128, which puts it at the left edge with y = -0.05 + 0.128 *
            // 0.85, about 0.06. The lowest possible star is 0.1 above the horizon.
            const Vec2 at{(float(hx % 1000) / 1000.0f * 2 - 1) * c.aspect(),
                          horizon + 0.1f + float(hy % 1000) / 1000.0f * 0.85f};
            // Limits the fill to a small box around the star, so forty stars do not mean forty
            // passes over the canvas.
            c.fill(
                Bounds::around(at, {0.02f, 0.02f}), [at](Vec2 p) { return sdf::circle(p, at, 0.006f); },
                Color{1, 1, 1, 0.8f});
        }
    }
    const Vec2 light{s.lightX, s.lightY};
    c.fillSoft(
        box, [&](Vec2 p) { return sdf::circle(p, light, s.lightRadius * 1.8f); }, s.light.withAlpha(0.35f),
        0.2f);
    // The second distance cuts the disc at the horizon. In the second scene it would reach 0.05 -
    // 0.22 = -0.17, so the part below -0.15 is removed and the sun appears to be setting. The glow
    // is not cut.
    c.fill(
        box, [&](Vec2 p) { return sdf::intersect(sdf::circle(p, light, s.lightRadius), horizon - p.y); },
        s.light);
    // Clouds: clusters of discs.
    for (const auto& [x, y, k] :
         {std::tuple{-0.3f, 0.45f, 1.0f}, std::tuple{0.35f, 0.2f, 0.7f}, std::tuple{0.0f, 0.85f, 0.8f}}) {
        // The parts are united before filling because the colour is translucent: separate fills
        // would show brighter patches where they overlap. The captures are written x = x because a
        // lambda cannot capture structured bindings directly before C++20.
        c.fill(
            box,
            [&, x = x, y = y, k = k](Vec2 p) {
                float d = sdf::box(p, {x, y}, {0.22f * k, 0.04f * k}, 0.04f * k);
                d = sdf::unite(d, sdf::circle(p, {x - 0.08f * k, y + 0.04f * k}, 0.08f * k));
                d = sdf::unite(d, sdf::circle(p, {x + 0.06f * k, y + 0.06f * k}, 0.11f * k));
                return d;
            },
            Color{1, 1, 1, s.night ? 0.25f : 0.85f});
    }
    // Light on the water and rows of wave crests.
    c.fillSoft(
        box,
        [&](Vec2 p) {
            return sdf::intersect(sdf::box(p, {s.lightX, horizon - 0.3f}, {0.06f, 0.3f}), p.y - horizon);
        },
        s.light.withAlpha(0.35f), 0.08f);
    // The gaps widen towards the viewer for depth: rows 0, 1 and 2 lie at -0.23, -0.38 and -0.59.
    // Height, thickness and wavelength also grow with the row.
    for (int row = 0; row < 7; ++row) {
        const float y = horizon - 0.08f - 0.12f * float(row) * (1 + 0.25f * float(row));
        const float amplitude = 0.008f + 0.004f * float(row);
        c.fill(
            box,
            [&](Vec2 p) {
                // Adding the row number to the sine shifts its phase, so the crests of
                // neighbouring rows do not line up.
                return std::fabs(p.y - y -
                                 amplitude * std::sin(p.x * (30.0f - 3.0f * float(row)) + float(row))) -
                       (0.003f + 0.0015f * float(row));
            },
            Color{1, 1, 1, 0.25f});
    }
    // A pale disc where the boat is shown.
    c.fillSoft(
        box,
        [](Vec2 p) {
            return sdf::ellipse(p, {0, -0.45f}, {0.5f, 0.12f});
        },
        Color{1, 1, 1, 0.22f}, 0.15f);
}

} // namespace sw::art
