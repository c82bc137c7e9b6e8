// The captain's portrait: a boy or a girl in a captain's cap, with a face for each expression.
// Faces differ in eyes, brows and mouth first (they must read at thumbnail size), then in extras:
// blush, tears, and a bandage with a plaster once the boat is wounded.
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/art/paint.h"
#include "game/art/palette.h"
#include "game/art/sprites.h"

namespace sw::art {
namespace {

using namespace palette;

// Paints the portrait as a stack of filled distance shapes, where a point is inside when its
// distance is negative. The entry function turns the expression number into a row of the face
// table, paints the round badge, then calls the part painters from back to front. Later parts
// cover earlier ones, so the order of calls is part of the picture. Hair, clothes and cap depend
// only on boy or girl, while eyes, brows, mouth and extras are chosen by the table row. A new
// expression made of existing looks therefore needs just a new row and a wider clamp.
enum class Eyes { Open, LookDown, HappyArcs, Squeezed, Tired };
// Each value has its own case in mouth(), which has no default, so a value added here draws no
// mouth until it gets one.
enum class Mouth { Smile, WideSmile, Grin, Flat, Frown, OpenFrown, Wail };

// One row of the table. The rows are filled by position, so a field added or moved here must be
// matched in each row of kFaces.
struct Face {
    Eyes eyes;
    float browLift; // whole brow up (+) or down (-)
    float browTilt; // inner ends up (+, worried) or down (-, cross)
    Mouth mouth;
    bool blush;
    // One drop below the eye on the right of the image; streams instead runs tears down both
    // cheeks.
    bool tear;
    bool streams;
    // Adds the bandage, plaster and bruise without touching eyes or mouth, so a wounded face can
    // still be happy or sad.
    bool wounded;
};

// In the order of the expression enumeration.
constexpr std::array<Face, 9> kFaces = {{
    {Eyes::Open, 0.0f, 0.0f, Mouth::Smile, false, false, false, false},         // Neutral
    {Eyes::HappyArcs, 0.05f, -0.02f, Mouth::Grin, true, false, false, false},   // Happy
    {Eyes::Open, 0.04f, 0.0f, Mouth::WideSmile, true, false, false, false},     // Neutral_Happy
    {Eyes::LookDown, 0.0f, 0.07f, Mouth::OpenFrown, false, true, false, false}, // Sad
    {Eyes::Open, -0.01f, 0.06f, Mouth::Frown, false, false, false, false},      // Neutral_Sad
    {Eyes::Tired, -0.02f, 0.02f, Mouth::Flat, false, false, false, true},       // Wounded
    {Eyes::Open, 0.03f, 0.0f, Mouth::WideSmile, true, false, false, true},      // Wounded_Happy
    {Eyes::Tired, -0.01f, 0.07f, Mouth::Frown, false, true, false, true},       // Wounded_Sad
    {Eyes::Squeezed, 0.02f, 0.09f, Mouth::Wail, false, false, true, false},     // Crying
}};

// Shared by the face circle and the fringe, which is clipped to the same circle so that hair never
// spills past the head.
constexpr Vec2 kHead{0, -0.08f};
constexpr float kHeadRadius = 0.52f;
// Moves the eyes, the brows and the top of the tear streams. The blush, the single tear and the
// plaster have literal positions and would stay behind.
constexpr float kEyeY = -0.06f;
constexpr float kEyeX = 0.19f;
constexpr float kMouthY = -0.34f;
const Color kInk = Color::hex(0x2b1d1a);
const Color kMouthInside = Color::hex(0x7a2430);
const Color kTearBlue = Color::hex(0x6cc4f5);

// Distance to a curved stroke with round ends. The point is first turned so that the middle of the
// arc lies on +x, and then the angle alone tells whether it faces the stroke. A direction of 90
// gives an arch, -90 a bowl: the Smile, centred at y = -0.24 with radius 0.11, has its lowest
// point at -0.35.
float arc(Vec2 p, Vec2 center, float radius, float thickness, float directionDeg, float halfAngleDeg) {
    const Vec2 q = sdf::rotate(p - center, -directionDeg);
    const float angle = std::atan2(q.y, q.x) * kRad2Deg;
    if (std::fabs(angle) <= halfAngleDeg) return sdf::ring(q.length() - radius, thickness);
    // Beyond the span the nearest part is an end point, on the side given by the angle's sign;
    // half the thickness around it forms the round cap.
    const float end = halfAngleDeg * kDeg2Rad * (angle < 0 ? -1.0f : 1.0f);
    return (q - Vec2{std::cos(end) * radius, std::sin(end) * radius}).length() - thickness * 0.5f;
}

void body(Canvas& c) {
    const Bounds box = c.all();
    // Clipped to the badge so the shoulders end at its rim.
    fillOutlined(
        c, box,
        [](Vec2 p) {
            // The ellipse alone would run off the badge; intersecting it with a circle of 0.93
            // ends it within the white rim, which is centred on 0.95.
            return sdf::intersect(sdf::ellipse(p, {0, -1.12f}, {0.78f, 0.5f}), sdf::circle(p, {0, 0}, 0.93f));
        },
        navy, kInk, 0.02f);
    const std::array<Vec2, 3> collar = {Vec2{-0.22f, -0.6f}, Vec2{0.22f, -0.6f}, Vec2{0, -0.9f}};
    c.fill(
        box, [&](Vec2 p) { return sdf::polygon(p, collar); }, white);
    // The neck reaches up to y = -0.54 while the head's lower edge is at -0.6, so the head,
    // painted later, hides the joint.
    c.fill(
        box,
        [](Vec2 p) {
            return sdf::box(p, {0, -0.62f}, {0.12f, 0.08f});
        },
        skin);
    for (float y : {-0.93f, -1.05f}) {
        c.fill(
            box,
            [y](Vec2 p) {
                return sdf::circle(p, {0, y + 0.02f}, 0.03f);
            },
            gold);
    }
}

// Painted before body and head so that they cover its middle. The hair is 0.62 wide to each side
// against the head's 0.52, which leaves a margin showing beside the face. The boy has none.
void hairBack(Canvas& c, bool boy, Color hair) {
    if (boy) return;
    const Bounds box = c.all();
    auto hairShape = [](Vec2 p) {
        float d = sdf::box(p, {0, -0.25f}, {0.62f, 0.55f}, 0.35f);
        d = sdf::unite(d, sdf::circle(p, {-0.66f, -0.45f}, 0.17f));
        return sdf::unite(d, sdf::circle(p, {0.66f, -0.45f}, 0.17f));
    };
    fillOutlined(c, box, hairShape, hair, shade(hair, 0.55f), 0.025f);
}

void head(Canvas& c, Color hair, bool boy) {
    const Bounds box = c.all();
    // Ears come before the face: centred at 0.5 to each side, their inner halves vanish under the
    // head circle of radius 0.52 and only the outer curve remains.
    for (float side : {1.0f, -1.0f}) {
        fillOutlined(
            c, box,
            [side](Vec2 p) {
                return sdf::circle(p, {side * 0.5f, -0.1f}, 0.11f);
            },
            skin, shade(skin, 0.7f), 0.02f);
    }
    fillOutlined(
        c, box, [](Vec2 p) { return sdf::circle(p, kHead, kHeadRadius); }, skin, shade(skin, 0.7f), 0.025f);
    // Fringe under the cap.
    c.fill(
        box,
        [boy](Vec2 p) {
            // A term such as 0.18 - p.y is negative above that height, so intersecting with it
            // keeps just the upper part of the circle.
            float d = sdf::intersect(sdf::circle(p, kHead, kHeadRadius), 0.18f - p.y);
            d = sdf::intersect(d, sdf::box(p, {0, 0.35f}, {0.6f, 0.2f}));
            // Scalloped lower edge.
            const float wave = 0.22f + 0.035f * std::cos(p.x * (boy ? 26.0f : 14.0f));
            // The wave moves between 0.185 and 0.255, above the 0.18 cut, so it alone shapes the
            // lower edge. The boy's factor of 26 gives locks about 0.24 wide, the girl's 14 about
            // 0.45.
            return sdf::intersect(d, wave - p.y);
        },
        hair);
    if (boy) {
        // Short sideburns under the cap.
        c.fill(
            box,
            [](Vec2 p) {
                return sdf::unite(sdf::box(p, {-0.45f, 0.12f}, {0.06f, 0.13f}, 0.04f),
                                  sdf::box(p, {0.45f, 0.12f}, {0.06f, 0.13f}, 0.04f));
            },
            hair);
    } else {
        // Side locks framing the face.
        c.fill(
            box,
            [](Vec2 p) {
                return sdf::unite(sdf::box(p, {-0.47f, -0.05f}, {0.07f, 0.28f}, 0.07f),
                                  sdf::box(p, {0.47f, -0.05f}, {0.07f, 0.28f}, 0.07f));
            },
            hair);
    }
}

void cap(Canvas& c, bool boy) {
    const Bounds box = c.all();
    const std::array<Vec2, 4> crown = {Vec2{-0.5f, 0.33f}, Vec2{0.5f, 0.33f}, Vec2{0.72f, 0.72f},
                                       Vec2{-0.72f, 0.72f}};
    // Subtracting 0.08 grows the polygon outward by that much and rounds its corners, so the
    // crown's top rises from 0.72 to 0.8.
    auto crownShape = [&](Vec2 p) { return sdf::polygon(p, crown) - 0.08f; };
    fillOutlined(c, box, crownShape, white, kInk, 0.025f);
    c.fill(
        box,
        [](Vec2 p) {
            return sdf::box(p, {0, 0.37f}, {0.56f, 0.08f}, 0.03f);
        },
        navy);
    fillOutlined(
        c, box,
        [](Vec2 p) {
            // Keeps the part of the ellipse below 0.33, giving a peak from 0.2 to 0.33 whose flat
            // top edge lies on the band painted before it.
            return sdf::intersect(sdf::ellipse(p, {0, 0.3f}, {0.56f, 0.1f}), p.y - 0.33f);
        },
        black, kInk, 0.01f);
    // Gold anchor badge.
    c.fill(
        box,
        [](Vec2 p) {
            return sdf::circle(p, {0, 0.52f}, 0.11f);
        },
        gold);
    c.fill(
        box,
        [](Vec2 p) {
            // Stem, crossbar and a bowl-shaped arc joined into one shape. It is painted over the
            // gold disc and is small enough to stay within its radius of 0.11.
            float d = sdf::box(p, {0, 0.52f}, {0.018f, 0.07f});
            d = sdf::unite(d, sdf::box(p, {0, 0.56f}, {0.05f, 0.015f}));
            return sdf::unite(d, arc(p, {0, 0.52f}, 0.06f, 0.02f, -90, 70));
        },
        navy);
    if (!boy) {
        // A bow on the side of the cap.
        c.fill(
            box,
            [](Vec2 p) {
                // Two triangles meet point to point at (0.58, 0.58), under the knot. The 0.02
                // taken off at the end rounds all three pieces together.
                const std::array<Vec2, 3> a = {Vec2{0.58f, 0.58f}, Vec2{0.42f, 0.72f}, Vec2{0.42f, 0.44f}};
                const std::array<Vec2, 3> b = {Vec2{0.58f, 0.58f}, Vec2{0.74f, 0.72f}, Vec2{0.74f, 0.44f}};
                return sdf::unite(sdf::unite(sdf::polygon(p, a), sdf::polygon(p, b)),
                                  sdf::circle(p, {0.58f, 0.58f}, 0.05f)) -
                       0.02f;
            },
            pink);
    }
}

// Draws each side in full, eye first and brow last. Side is -1 for the left of the image and +1
// for the right, so x offsets multiplied by it mirror themselves.
void eyes(Canvas& c, const Face& f, bool boy) {
    const Bounds box = c.all();
    for (float side : {-1.0f, 1.0f}) {
        const Vec2 e{side * kEyeX, kEyeY};
        switch (f.eyes) {
        case Eyes::Open:
        case Eyes::LookDown:
        case Eyes::Tired: {
            // Shifts pupil and glint together while the white stays put, which is what makes the
            // gaze drop.
            const Vec2 look = f.eyes == Eyes::LookDown ? Vec2{0, -0.035f} : Vec2{0, 0};
            fillOutlined(
                c, box,
                [e](Vec2 p) {
                    return sdf::ellipse(p, e, {0.085f, 0.1f});
                },
                white, kInk, 0.015f);
            c.fill(
                box,
                [e, look](Vec2 p) {
                    return sdf::circle(p, e + look + Vec2{0, -0.01f}, 0.058f);
                },
                kInk);
            c.fill(
                box,
                [e, look](Vec2 p) {
                    return sdf::circle(p, e + look + Vec2{0.02f, 0.02f}, 0.018f);
                },
                Color::white());
            if (f.eyes == Eyes::Tired) {
                // Heavy upper lid.
                c.fill(
                    box,
                    [e](Vec2 p) {
                        // The lid is larger than the eye, 0.1 by 0.115 against 0.085 by 0.1, to
                        // hide the white's outline as well. It must follow the pupil, whose upper
                        // half it covers.
                        return sdf::intersect(sdf::ellipse(p, e, {0.1f, 0.115f}), (e.y + 0.005f) - p.y);
                    },
                    shade(skin, 0.92f));
                c.fill(
                    box,
                    [e](Vec2 p) {
                        return sdf::segment(p, e + Vec2{-0.09f, 0.005f}, e + Vec2{0.09f, 0.005f}, 0.014f);
                    },
                    kInk);
            }
            if (!boy) {
                c.fill(
                    box,
                    [e, side](Vec2 p) {
                        return sdf::segment(p, e + Vec2{side * 0.07f, 0.07f}, e + Vec2{side * 0.12f, 0.1f},
                                            0.012f);
                    },
                    kInk);
            }
            break;
        }
        case Eyes::HappyArcs:
            c.fill(
                box,
                [e](Vec2 p) {
                    // The centre is lowered by 0.04 so that the arch, with radius 0.08, peaks just
                    // 0.04 above the eye's middle.
                    return arc(p, e + Vec2{0, -0.04f}, 0.08f, 0.035f, 90, 65);
                },
                kInk);
            break;
        case Eyes::Squeezed:
            c.fill(
                box,
                [e, side](Vec2 p) {
                    // The tip points to the nose and the two strokes open outward, so the pair of
                    // eyes reads as > <.
                    const Vec2 tip = e + Vec2{side * -0.07f, 0};
                    return sdf::unite(sdf::segment(p, e + Vec2{side * 0.07f, 0.05f}, tip, 0.018f),
                                      sdf::segment(p, e + Vec2{side * 0.07f, -0.05f}, tip, 0.018f));
                },
                kInk);
            break;
        }
        // Brows.
        const float y = kEyeY + 0.16f + f.browLift;
        const Vec2 inner{side * 0.09f, y + f.browTilt};
        const Vec2 outer{side * 0.29f, y - f.browTilt * 0.4f};
        c.fill(
            box, [inner, outer](Vec2 p) { return sdf::segment(p, inner, outer, 0.024f); }, kInk);
    }
}

void mouth(Canvas& c, const Face& f) {
    const Bounds box = c.all();
    switch (f.mouth) {
    case Mouth::Smile:
        c.fill(
            box,
            [](Vec2 p) {
                return arc(p, {0, kMouthY + 0.1f}, 0.11f, 0.03f, -90, 45);
            },
            kInk);
        break;
    case Mouth::WideSmile:
        c.fill(
            box,
            [](Vec2 p) {
                return arc(p, {0, kMouthY + 0.12f}, 0.16f, 0.035f, -90, 62);
            },
            kInk);
        break;
    case Mouth::Grin: {
        auto open = [](Vec2 p) {
            // The lower half of a circle, flat on top at y = -0.28. Tongue and teeth are
            // intersected with this same shape, so they cannot leave the mouth; the teeth fill the
            // strip from there down to -0.34.
            return sdf::intersect(sdf::circle(p, {0, kMouthY + 0.06f}, 0.17f), p.y - (kMouthY + 0.06f));
        };
        fillOutlined(c, box, open, kMouthInside, kInk, 0.02f);
        c.fill(
            box,
            [&](Vec2 p) {
                return sdf::intersect(open(p), sdf::circle(p, {0, kMouthY - 0.13f}, 0.09f));
            },
            pink);
        c.fill(
            box, [&](Vec2 p) { return sdf::intersect(open(p), (kMouthY + 0.0f) - p.y); }, Color::white());
        break;
    }
    case Mouth::Flat:
        c.fill(
            box,
            [](Vec2 p) {
                return sdf::segment(p, {-0.09f, kMouthY}, {0.09f, kMouthY - 0.01f}, 0.017f);
            },
            kInk);
        break;
    case Mouth::Frown:
        c.fill(
            box,
            [](Vec2 p) {
                // The centre lies one radius below kMouthY, so the top of the arch falls exactly
                // on it.
                return arc(p, {0, kMouthY - 0.12f}, 0.12f, 0.03f, 90, 45);
            },
            kInk);
        break;
    case Mouth::OpenFrown: {
        auto open = [](Vec2 p) {
            // The Grin's counterpart: this cut keeps the upper half of the ellipse, a dome with
            // its flat edge at -0.4.
            return sdf::intersect(sdf::ellipse(p, {0, kMouthY - 0.06f}, {0.12f, 0.1f}),
                                  (kMouthY - 0.06f) - p.y);
        };
        fillOutlined(c, box, open, kMouthInside, kInk, 0.02f);
        break;
    }
    case Mouth::Wail: {
        auto open = [](Vec2 p) { return sdf::ellipse(p, {0, kMouthY - 0.02f}, {0.12f, 0.13f}); };
        fillOutlined(c, box, open, kMouthInside, kInk, 0.02f);
        c.fill(
            box,
            [&](Vec2 p) {
                return sdf::intersect(open(p), sdf::circle(p, {0, kMouthY - 0.14f}, 0.07f));
            },
            pink);
        break;
    }
    }
}

// Runs last because the bandage has to lie over the fringe, and the plaster over the blush, which
// sits on the same cheek and appears with it in Wounded_Happy.
void extras(Canvas& c, const Face& f) {
    const Bounds box = c.all();
    if (f.blush) {
        for (float side : {1.0f, -1.0f}) {
            c.fillSoft(
                box,
                [side](Vec2 p) {
                    return sdf::ellipse(p, {side * 0.3f, -0.22f}, {0.08f, 0.045f});
                },
                pink.withAlpha(0.7f), 0.04f);
        }
    }
    if (f.tear) {
        c.fill(
            box,
            [](Vec2 p) {
                // A circle with a triangle on top; the triangle's base at -0.23 is inside the
                // circle, so the two merge into one drop.
                return sdf::unite(
                    sdf::circle(p, {0.25f, -0.24f}, 0.035f),
                    sdf::polygon(p, std::array<Vec2, 3>{Vec2{0.25f, -0.15f}, Vec2{0.218f, -0.23f},
                                                        Vec2{0.282f, -0.23f}}));
            },
            kTearBlue);
    }
    if (f.streams) {
        for (float side : {1.0f, -1.0f}) {
            c.fill(
                box,
                [side](Vec2 p) {
                    // Stream and drop are united before filling. As two separate fills with alpha
                    // 0.9 their overlap would show as a darker patch.
                    return sdf::unite(
                        sdf::segment(p, {side * 0.2f, kEyeY - 0.06f}, {side * 0.24f, -0.5f}, 0.035f),
                        sdf::circle(p, {side * 0.25f, -0.52f}, 0.045f));
                },
                kTearBlue.withAlpha(0.9f));
        }
    }
    if (f.wounded) {
        // A bandage strip across the cap's edge and a crossed plaster on the cheek.
        c.fill(
            box,
            [](Vec2 p) {
                return sdf::box(sdf::rotate(p - Vec2{-0.25f, 0.22f}, -25), {0, 0}, {0.26f, 0.055f}, 0.02f);
            },
            Color::hex(0xf3ead8));
        c.fill(
            box,
            [](Vec2 p) {
                // Uses the same shift and turn as the strip above, so the two stripes stay square
                // to it; change both together.
                const Vec2 q = sdf::rotate(p - Vec2{-0.25f, 0.22f}, -25);
                return sdf::unite(sdf::box(q, {-0.1f, 0}, {0.008f, 0.05f}),
                                  sdf::box(q, {0.1f, 0}, {0.008f, 0.05f}));
            },
            Color::hex(0xd5c7ad));
        c.fill(
            box,
            [](Vec2 p) {
                return sdf::box(sdf::rotate(p - Vec2{0.3f, -0.2f}, 35), {0, 0}, {0.1f, 0.035f}, 0.015f);
            },
            Color::hex(0xe8b48a));
        c.fill(
            box,
            [](Vec2 p) {
                // Same centre as the piece before, turned from 35 to -55 degrees: the 90 degrees
                // between them make the cross.
                return sdf::box(sdf::rotate(p - Vec2{0.3f, -0.2f}, -55), {0, 0}, {0.1f, 0.035f}, 0.015f);
            },
            Color::hex(0xe8b48a));
        c.fillSoft(
            box,
            [](Vec2 p) {
                return sdf::circle(p, {-0.2f, -0.2f}, 0.05f);
            },
            Color::hex(0x9a6fb0).withAlpha(0.45f), 0.04f);
    }
}

} // namespace

// Out-of-range expressions do not fail: -1 is drawn as Neutral and 12 as Crying. The upper limit
// of 8 is the last index of kFaces and has to grow with the table.
void drawCaptain(Canvas& c, bool boy, int expression) {
    const Face& f = kFaces[std::size_t(std::clamp(expression, 0, 8))];
    const Color hair = boy ? Color::hex(0x6b4226) : Color::hex(0xc8582b);
    // A round badge behind the portrait keeps the silhouette readable on any HUD colour.
    const Bounds box = c.all();
    c.fill(
        box,
        [](Vec2 p) {
            return sdf::circle(p, {0, 0}, 0.98f);
        },
        boy ? sky : Color::hex(0xffd0e0));
    c.fill(
        box,
        [](Vec2 p) {
            return sdf::ring(sdf::circle(p, {0, 0}, 0.95f), 0.05f);
        },
        white);
    // From here the order is fixed: hair behind the body, head over the neck, cap over the fringe,
    // then the features on the finished face.
    hairBack(c, boy, hair);
    body(c);
    head(c, hair, boy);
    cap(c, boy);
    eyes(c, f, boy);
    mouth(c, f);
    extras(c, f);
}

} // namespace sw::art
