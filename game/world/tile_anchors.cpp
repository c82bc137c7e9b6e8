/*
 * Decides whether a tile's anchor offsets form a regular grid on the plane, and bounds how many
 * tiles such a grid puts within a radius. Both entry points drop y and let gridOf pick the two
 * shortest offsets that are not in line as the grid's steps; their cross product is the area of
 * one cell. The check stops at the first problem it finds, and the count relies on offsets that
 * already pass it.
 */
#include "game/world/tile_anchors.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace sw {

namespace {

struct Flat {
    double x, z;
};

double length(Flat a) {
    return std::hypot(a.x, a.z);
}
double cross(Flat a, Flat b) {
    return a.x * b.z - a.z * b.x;
}

std::string at(Flat a) {
    char text[64];
    std::snprintf(text, sizeof text, "(%g, %g)", a.x + 0.0, a.z + 0.0); // never "-0"
    return text;
}

// The two nearest offsets that are not in line; false when all are in line.
bool gridOf(const std::vector<Flat>& flat, Flat& b1, Flat& b2) {
    // Needs at least one offset, since flat[first] is read untested; both callers return early on
    // an empty list.
    std::size_t first = 0;
    for (std::size_t i = 1; i < flat.size(); ++i)
        if (length(flat[i]) < length(flat[first])) first = i;
    b1 = flat[first];
    bool found = false;
    for (const Flat& f : flat) {
        // The cross product over both lengths is the sine of the angle, so this skips anything
        // within about 0.001 radians of b1's line at any scale, b1 itself and its opposite
        // included.
        if (std::fabs(cross(b1, f)) <= 1e-3 * length(b1) * length(f)) continue;
        if (!found || length(f) < length(b2)) b2 = f, found = true;
    }
    return found;
}

std::vector<Flat> flatten(const std::vector<Vec3>& offsets) {
    std::vector<Flat> flat;
    flat.reserve(offsets.size());
    for (const Vec3& o : offsets)
        flat.push_back({o.x, o.z});
    return flat;
}

} // namespace

std::string tileAnchorProblem(const std::vector<Vec3>& offsets) {
    if (offsets.empty()) return {};
    const std::vector<Flat> flat = flatten(offsets);
    for (const Flat& f : flat) {
        if (!std::isfinite(f.x) || !std::isfinite(f.z)) return "an anchor is not at a finite position";
        // A zero offset would become b1, and then every offset would count as in line with it.
        if (length(f) < 1e-3) return "an anchor lies on the tile itself";
    }
    Flat b1{}, b2{};
    if (!gridOf(flat, b1, b2)) return "the anchors all lie on one line, so tiles cannot cover the sea";
    const double tolerance = 1e-3 * length(b1);
    const double area = cross(b1, b2);
    for (const Flat& f : flat) {
        bool opposite = false;
        for (const Flat& g : flat)
            opposite = opposite || length({f.x + g.x, f.z + g.z}) <= tolerance;
        if (!opposite)
            return "the anchor at " + at(f) + " has no opposite anchor at " + at({-f.x, -f.z}) +
                   ", so tiles would not meet edge to edge";
        // f = a b1 + b b2, solved by Cramer's rule.
        const double a = cross(f, b2) / area, b = cross(b1, f) / area;
        // With b1 = (100, 0) and b2 = (0, 100) the area is 10000: (100, 100) gives a = 1, b = 1
        // and passes, while (150, 0) gives a = 1.5 and fails.
        if (std::fabs(a - std::round(a)) > 1e-3 || std::fabs(b - std::round(b)) > 1e-3)
            return "the anchor at " + at(f) + " is off the grid of the anchors at " + at(b1) + " and " +
                   at(b2);
    }
    return {};
}

std::size_t maxTilesWithin(float radius, const std::vector<Vec3>& offsets) {
    Flat b1{}, b2{};
    if (offsets.empty() || !gridOf(flatten(offsets), b1, b2)) return 1;
    // Each tile owns one grid cell, and the cells of tiles within the radius lie within the radius
    // plus half a cell's diagonal.
    const double diagonal = std::max(length({b1.x + b2.x, b1.z + b2.z}), length({b1.x - b2.x, b1.z - b2.z}));
    // A negative radius counts as 0. On a square grid of 100 that leaves a reach of 70.7 and 1.57
    // cells, rounded up to 2 tiles.
    const double reach = std::max(0.0, double(radius)) + diagonal / 2;
    const double tiles = std::ceil(std::numbers::pi * reach * reach / std::fabs(cross(b1, b2)));
    // Compared as doubles first, because converting a value too large for size_t is undefined.
    return tiles < double(kTooManyToCount) ? std::size_t(tiles) : kTooManyToCount;
}

} // namespace sw
