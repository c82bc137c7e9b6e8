/*
 * Builds closed ribbons on the water: one for each visible ring of a splash, two for each shore.
 * Both components give circle() a centre at their own x and z, with the height taken from lift and
 * not from the object, and a shared angle table that also sets the number of points. A WaterRing
 * keeps one age, zeroed when enabled and advanced each frame, from which all its rings are worked
 * out. A Shore keeps no state and moves by the world's time alone.
 */
#include "game/world/water_rings.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/data/registry.h"

namespace sw {

namespace {

// The sines and cosines a ring of `segments` points needs at each point (of the angle, and of 3
// and 7 times it for the wobble), worked out once per segment count: the shores are collected
// every frame, and their sines were most of the scene's collection.
struct RingAngles {
    float sin1, cos1, sin3, cos3, sin7, cos7;
};

std::vector<RingAngles> ringAngles(int segments) {
    std::vector<RingAngles> out(static_cast<std::size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        // Stops one step short of the full turn, because the closed ribbon joins its last point to
        // the first.
        const float a = 6.2831853f * float(i) / float(segments);
        out[std::size_t(i)] = {std::sin(a),     std::cos(a),     std::sin(a * 3),
                               std::cos(a * 3), std::sin(a * 7), std::cos(a * 7)};
    }
    return out;
}

const std::vector<RingAngles>& shoreAngles() {
    // Built on the first call and shared by every shore. With 40 points the wobble's 7 waves get
    // between five and six points each.
    static const std::vector<RingAngles> angles = ringAngles(40);
    return angles;
}

const std::vector<RingAngles>& splashAngles() {
    static const std::vector<RingAngles> angles = ringAngles(24);
    return angles;
}

// A closed ribbon round `centre` (clockwise seen from above, so u = 0 of its image is inside).
RibbonItem circle(Vec3 centre, float radius, float width, Color color, const char* image, int layer,
                  const std::vector<RingAngles>& angles, float wobble = 0, float phase = 0) {
    RibbonItem ring;
    ring.image = image;
    ring.closed = true;
    ring.layer = layer;
    // sin(3a + phase) and sin(7a - 1.3 phase) by the sum of angles, from the table.
    const float sinP = std::sin(phase), cosP = std::cos(phase);
    // The two waves take the phase with opposite signs, so a changing phase reshapes the outline
    // instead of just turning it.
    const float sinQ = std::sin(phase * 1.3f), cosQ = std::cos(phase * 1.3f);
    ring.points.reserve(angles.size());
    for (const RingAngles& k : angles) {
        // Whole numbers of waves, 3 and 7, make the outline meet itself without a step. Together
        // they move it by at most 1.5 times wobble, and a wobble of 0 leaves a true circle.
        const float r = radius + wobble * (k.sin3 * cosP + k.cos3 * sinP) +
                        wobble * 0.5f * (k.sin7 * cosQ - k.cos7 * sinQ);
        ring.points.push_back({centre + Vec3{k.sin1 * r, 0, k.cos1 * r}, width, color});
    }
    return ring;
}

} // namespace

void WaterRing::onEnable() {
    age_ = 0;
}

void WaterRing::onFrame() {
    age_ += world().time().deltaTime();
    const float cycle = lifetime + ringDelay * float(std::max(0, rings - 1));
    // The remainder is kept so that repeats do not drift: with the defaults a cycle is 1.1 + 0.22
    // = 1.32 s, and an age of 1.35 becomes 0.03. The test on cycle avoids a remainder by zero.
    if (repeat && cycle > 0 && age_ >= cycle) age_ = std::fmod(age_, cycle);
}

void WaterRing::contribute(FrameBuilder& out) const {
    const Vec3 at = transform().position();
    const Vec3 centre{at.x, lift, at.z};
    for (int i = 0; i < rings; ++i) {
        // Negative until the ring's turn comes: at an age_ of 0.3 the second ring is 0.08 s old.
        const float age = age_ - ringDelay * float(i);
        if (age < 0 || age >= lifetime) continue;
        const float life = 1 - age / std::max(lifetime, 0.01f);
        Color c = color;
        c.a *= life * (i == 0 ? 1.0f : 0.7f);
        // Later rings start later and grow slower, so they stay inside the first: by default it
        // ends near radius 6.65, the second near 5.44.
        out.frame.ribbons.push_back(circle(centre, startRadius + growth * age * (i == 0 ? 1.0f : 0.8f),
                                           width * (0.4f + 0.6f * life), c, "fx/foam", gameObject().layer(),
                                           splashAngles()));
    }
}

void Shore::contribute(FrameBuilder& out) const {
    const Vec3 at = transform().position();
    const Vec3 centre{at.x, lift, at.z};
    const float t = float(world().time().time());
    const float seed = at.x * 0.37f + at.z * 0.71f; // neighbouring islands breathe out of step
    const int layer = gameObject().layer();
    // The ribbon's line runs half a width outside the shore, at 10 by default, so the band covers
    // 7 to 13. Its phase holds no time, so its outline stays still while the island does.
    out.frame.ribbons.push_back(
        circle(centre, radius + width * 0.5f, width, color, "fx/shore", layer, shoreAngles(), 0.25f, seed));
    const float breath = 0.5f + 0.5f * std::sin((t * surfSpeed + seed) * 6.2831853f);
    Color surf = color;
    surf.a *= 0.35f + 0.45f * breath;
    // One breath carries the surf from 0.75 to 0.95 of the width, 11.5 to 12.7 by default, and it
    // is most opaque when farthest out. The time in the phase makes its outline drift as well.
    out.frame.ribbons.push_back(circle(centre, radius + width * (0.75f + 0.2f * breath), surfWidth, surf,
                                       "fx/foam", layer, shoreAngles(), 0.35f, seed + t * 0.4f));
}

void WaterRing::describe(TypeBuilder<WaterRing>& t) {
    t.field("startRadius", &WaterRing::startRadius)
        .field("growth", &WaterRing::growth)
        .field("lifetime", &WaterRing::lifetime)
        .field("width", &WaterRing::width)
        .field("rings", &WaterRing::rings)
        .field("ringDelay", &WaterRing::ringDelay)
        .field("color", &WaterRing::color)
        .field("lift", &WaterRing::lift)
        .field("repeat", &WaterRing::repeat);
}

void Shore::describe(TypeBuilder<Shore>& t) {
    t.field("radius", &Shore::radius)
        .field("width", &Shore::width)
        .field("surfWidth", &Shore::surfWidth)
        .field("surfSpeed", &Shore::surfSpeed)
        .field("color", &Shore::color)
        .field("lift", &Shore::lift);
}

} // namespace sw
