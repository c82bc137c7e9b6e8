#include "game/world/water_rings.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/data/registry.h"

namespace sw {

namespace {

// A closed ribbon round `centre` (clockwise seen from above, so u = 0 of its image is inside).
RibbonItem circle(Vec3 centre, float radius, float width, Color color, const char* image, int layer,
                  int segments, float wobble = 0, float phase = 0) {
    RibbonItem ring;
    ring.image = image;
    ring.closed = true;
    ring.layer = layer;
    for (int i = 0; i < segments; ++i) {
        const float a = 6.2831853f * float(i) / float(segments);
        const float r =
            radius + wobble * std::sin(a * 3 + phase) + wobble * 0.5f * std::sin(a * 7 - phase * 1.3f);
        ring.points.push_back({centre + Vec3{std::sin(a) * r, 0, std::cos(a) * r}, width, color});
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
    if (repeat && cycle > 0 && age_ >= cycle) age_ = std::fmod(age_, cycle);
}

void WaterRing::contribute(FrameBuilder& out) const {
    const Vec3 at = transform().position();
    const Vec3 centre{at.x, lift, at.z};
    for (int i = 0; i < rings; ++i) {
        const float age = age_ - ringDelay * float(i);
        if (age < 0 || age >= lifetime) continue;
        const float life = 1 - age / std::max(lifetime, 0.01f);
        Color c = color;
        c.a *= life * (i == 0 ? 1.0f : 0.7f);
        out.frame.ribbons.push_back(circle(centre, startRadius + growth * age * (i == 0 ? 1.0f : 0.8f),
                                           width * (0.4f + 0.6f * life), c, "fx/foam", gameObject().layer(),
                                           24));
    }
}

void Shore::contribute(FrameBuilder& out) const {
    const Vec3 at = transform().position();
    const Vec3 centre{at.x, lift, at.z};
    const float t = float(world().time().time());
    const float seed = at.x * 0.37f + at.z * 0.71f; // neighbouring islands breathe out of step
    const int layer = gameObject().layer();
    out.frame.ribbons.push_back(
        circle(centre, radius + width * 0.5f, width, color, "fx/shore", layer, 40, 0.25f, seed));
    const float breath = 0.5f + 0.5f * std::sin((t * surfSpeed + seed) * 6.2831853f);
    Color surf = color;
    surf.a *= 0.35f + 0.45f * breath;
    out.frame.ribbons.push_back(circle(centre, radius + width * (0.75f + 0.2f * breath), surfWidth, surf,
                                       "fx/foam", layer, 40, 0.35f, seed + t * 0.4f));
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
