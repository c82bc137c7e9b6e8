// Builds flat-shaded, vertex-coloured triangle meshes from simple solids.
//
// Every face gets its own vertices and its own normal. Faces are wound clockwise seen from outside
// (the left-handed convention), so the face normal cross(b - a, c - a) points out of the solid.
// Solids take an `inside` point and orient each face away from it, which keeps the winding right
// for any shape that is star-shaped around that point.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/geometry.h"

namespace sw::art {

class MeshBuilder {
public:
    explicit MeshBuilder(std::string name);

    // Placement applied to every point given after it (positions only; normals come from faces).
    void setTransform(const Mat4& transform) { transform_ = transform; }
    const Mat4& transform() const { return transform_; }
    void setColor(Color color) { color_ = color; }
    Color color() const { return color_; }

    // One face as given (clockwise seen from its front). Degenerate faces are dropped.
    void triangle(Vec3 a, Vec3 b, Vec3 c);
    void quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d);
    // The same, flipped when needed so the face looks away from `inside` (in local coordinates).
    void triangleFacingAway(Vec3 a, Vec3 b, Vec3 c, Vec3 inside);
    void quadFacingAway(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 inside);
    // A convex planar polygon, fanned, looking away from `inside`.
    void polygonFacingAway(std::span<const Vec3> points, Vec3 inside);
    // Triangles from `center` to each edge of the closed ring, looking away from `inside`; right for
    // any ring that is star-shaped around the centre (island tops, discs).
    void fan(Vec3 center, std::span<const Vec3> ring, Vec3 inside);
    // Double-sided flat polygon (sails, flags, leaves): both faces.
    void doubleSided(std::span<const Vec3> points);

    // Axis-aligned box in local coordinates.
    void box(Vec3 center, Vec3 halfSize);
    // Box with its own rotation about its centre.
    void box(Vec3 center, Vec3 halfSize, Quat rotation);
    // Prism between two parallel rings of the same size (frustum, cylinder, tapered beam).
    // `sides` segments around `axis` from `base` to `base + axis * height`.
    void frustum(Vec3 base, Vec3 axis, float height, float radiusBottom, float radiusTop, int sides,
                 float phaseDeg = 0);
    void cylinder(Vec3 base, Vec3 axis, float height, float radius, int sides, float phaseDeg = 0) {
        frustum(base, axis, height, radius, radius, sides, phaseDeg);
    }
    void cone(Vec3 base, Vec3 axis, float height, float radius, int sides, float phaseDeg = 0) {
        frustum(base, axis, height, radius, 0, sides, phaseDeg);
    }
    // Low-poly sphere (latitude/longitude), optionally squashed per axis.
    void sphere(Vec3 center, Vec3 radii, int rings, int segments);
    // A twenty-sided ball, the classic low-poly rock/puff; `jitter` in 0..1 roughens it
    // deterministically from `seed`.
    void icosahedron(Vec3 center, Vec3 radii, float jitter = 0, unsigned seed = 1);
    // Connects consecutive closed rings (all of the same point count) with quads and caps the two
    // ends. Ring i's edge j (point j to j+1) takes edgeColors[j] when given, else the current colour.
    void loft(const std::vector<std::vector<Vec3>>& rings, std::span<const Color> edgeColors = {},
              bool capStart = true, bool capEnd = true);
    MeshData take();

private:
    void emit(Vec3 a, Vec3 b, Vec3 c);

    MeshData mesh_;
    Mat4 transform_;
    Color color_ = Color::white();
};

// Ring of `sides` points around `axis` through `center`.
std::vector<Vec3> ringAround(Vec3 center, Vec3 axis, float radius, int sides, float phaseDeg = 0);

} // namespace sw::art
