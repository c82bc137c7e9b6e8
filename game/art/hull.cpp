/*
 * Builds a boat hull by taking a fraction t along its length and laying a seven-point
 * cross-section at nine stations, which the mesh builder lofts into one skin. Breadth comes from
 * one curve shared with the public query, while the sheer formula stands both in addHull and in
 * the height query, so the two must change together.
 */
#include "game/art/hull.h"

#include <array>
#include <cmath>

namespace sw::art {
namespace {

// 0 at the transom, 1 at the stem.
float stationOf(const HullShape& s, float z) {
    return clamp01(z / s.length + 0.5f);
}

float breadthFraction(const HullShape& s, float t) {
    constexpr float widest = 0.42f;
    if (t <= widest) return s.transom + (1 - s.transom) * std::sin(t / widest * kPi * 0.5f);
    const float u = (t - widest) / (1 - widest);
    // Rounding can leave the cosine slightly negative at the stem, and a negative base raised to
    // 0.75 is NaN, hence the floor of zero.
    return std::pow(std::max(0.0f, std::cos(u * kPi * 0.5f)), 0.75f);
}

} // namespace

float hullDeckHeightAt(const HullShape& s, float z) {
    const float t = stationOf(s, z);
    return s.deck + s.sheer * t * t;
}

float hullHalfBreadthAt(const HullShape& s, float z) {
    return s.beam * 0.5f * breadthFraction(s, stationOf(s, z));
}

void addHull(MeshBuilder& b, const HullShape& s) {
    constexpr std::array<float, 9> stations = {0.0f, 0.1f, 0.25f, 0.42f, 0.58f, 0.72f, 0.84f, 0.93f, 1.0f};
    std::vector<std::vector<Vec3>> rings;
    for (float t : stations) {
        const float z = (t - 0.5f) * s.length;
        // The floor keeps the stem section from collapsing to zero width.
        const float w = std::max(s.beam * 0.5f * breadthFraction(s, t), 0.004f);
        const float deck = s.deck + s.sheer * t * t;
        const float band = deck - s.stripe;
        // The forefoot sweeps up toward the stem.
        const float keel = -s.draft * (1 - std::pow(t, 3.0f) * 0.85f);
        const float chine = 0.04f + (keel < -0.05f ? 0 : 0.05f);
        const float wc = w * s.flare;
        rings.push_back({{w, deck, z},
                         {w * 0.98f, band, z},
                         {wc, chine, z},
                         {0, keel, z},
                         {-wc, chine, z},
                         {-w * 0.98f, band, z},
                         {-w, deck, z}});
    }
    // Colour i paints the strip from point i to the next; the last one closes the ring across the
    // deck.
    const std::array<Color, 7> edges = {s.band,     s.topsides, s.bottom,   s.bottom,
                                        s.topsides, s.band,     s.deckColor};
    const Color keep = b.color();
    b.setColor(s.topsides);
    b.loft(rings, edges, true, false);
    b.setColor(keep);
}

} // namespace sw::art
