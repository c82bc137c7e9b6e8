/*
 * Builds flat-shaded triangle meshes from simple solids. Each shape breaks down into triangles,
 * which are transformed and end in emit, where three fresh vertices are appended in the current
 * colour. Solids go through the FacingAway methods, which choose the winding from a point inside,
 * so shape code need not track it; triangle and quad keep the order given. take moves the finished
 * mesh out, so it comes last.
 */
#include "engine/render/art/mesh_builder.h"

#include <array>
#include <cmath>
#include <utility>

namespace sw::art {
namespace {

// Two unit vectors perpendicular to axis and to each other.
void basisAround(Vec3 axis, Vec3& u, Vec3& v) {
    const Vec3 n = axis.normalized();
    // Up crossed with a nearly vertical axis would be close to zero and give no reliable
    // direction, so such axes use right instead.
    const Vec3 helper = std::fabs(n.y) < 0.9f ? Vec3::up() : Vec3::right();
    u = Vec3::cross(helper, n).normalized();
    v = Vec3::cross(n, u);
}

// Negative when the transform mirrors; translation plays no part.
float determinant3(const Mat4& m) {
    return m.m[0][0] * (m.m[1][1] * m.m[2][2] - m.m[2][1] * m.m[1][2]) -
           m.m[1][0] * (m.m[0][1] * m.m[2][2] - m.m[2][1] * m.m[0][2]) +
           m.m[2][0] * (m.m[0][1] * m.m[1][2] - m.m[1][1] * m.m[0][2]);
}

Vec3 centroid(std::span<const Vec3> points) {
    Vec3 sum;
    for (const Vec3& p : points)
        sum += p;
    return points.empty() ? sum : sum / float(points.size());
}

} // namespace

// The first point is not repeated at the end, so users wrap the index. With 4 sides and a phase of
// 45 the points lie at 45, 135, 225 and 315 degrees.
std::vector<Vec3> ringAround(Vec3 center, Vec3 axis, float radius, int sides, float phaseDeg) {
    Vec3 u, v;
    basisAround(axis, u, v);
    std::vector<Vec3> ring;
    ring.reserve(std::size_t(sides));
    for (int i = 0; i < sides; ++i) {
        const float a = (phaseDeg + 360.0f * float(i) / float(sides)) * kDeg2Rad;
        ring.push_back(center + (u * std::cos(a) + v * std::sin(a)) * radius);
    }
    return ring;
}

MeshBuilder::MeshBuilder(std::string name) {
    mesh_.name = std::move(name);
}

// Expects points already transformed. Vertices are not shared between triangles, because each
// carries its own face's normal and colour.
void MeshBuilder::emit(Vec3 a, Vec3 b, Vec3 c) {
    const Vec3 cross = Vec3::cross(b - a, c - a);
    // Twice the triangle's area. The negated comparison below also rejects NaN.
    const float length = cross.length();
    // Slivers give no usable normal and no visible pixels.
    if (!(length > 1e-7f)) return;
    const Vec3 normal = cross / length;
    const auto base = std::uint32_t(mesh_.vertices.size());
    for (const Vec3& p : {a, b, c}) {
        MeshVertex vertex;
        vertex.position = p;
        vertex.normal = normal;
        vertex.color = color_;
        // Planar projection along the dominant normal axis: enough for a detail texture.
        const Vec3 an{std::fabs(normal.x), std::fabs(normal.y), std::fabs(normal.z)};
        vertex.uv = an.y >= an.x && an.y >= an.z ? Vec2{p.x, p.z}
                    : an.x >= an.z               ? Vec2{p.z, p.y}
                                                 : Vec2{p.x, p.y};
        mesh_.vertices.push_back(vertex);
    }
    mesh_.indices.insert(mesh_.indices.end(), {base, base + 1, base + 2});
}

void MeshBuilder::triangle(Vec3 a, Vec3 b, Vec3 c) {
    const Vec3 wa = transform_.transformPoint(a), wb = transform_.transformPoint(b),
               wc = transform_.transformPoint(c);
    // A mirroring transform, such as scale (-1, 1, 1), reverses the winding; swapping two corners
    // turns the face back.
    if (determinant3(transform_) < 0) {
        emit(wa, wc, wb);
    } else {
        emit(wa, wb, wc);
    }
}

// Corners must run around the outline, since the split is along a to c.
void MeshBuilder::quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    triangle(a, b, c);
    triangle(a, c, d);
}

// Accepts the corners in either order. The test runs on transformed points, so mirroring needs no
// separate check. inside must lie off the triangle's plane, or the dot product is zero and the
// given order stands.
void MeshBuilder::triangleFacingAway(Vec3 a, Vec3 b, Vec3 c, Vec3 inside) {
    const Vec3 wa = transform_.transformPoint(a), wb = transform_.transformPoint(b),
               wc = transform_.transformPoint(c), wi = transform_.transformPoint(inside);
    const Vec3 normal = Vec3::cross(wb - wa, wc - wa);
    const Vec3 outward = (wa + wb + wc) / 3.0f - wi;
    if (Vec3::dot(normal, outward) < 0) {
        emit(wa, wc, wb);
    } else {
        emit(wa, wb, wc);
    }
}

void MeshBuilder::quadFacingAway(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 inside) {
    triangleFacingAway(a, b, c, inside);
    triangleFacingAway(a, c, d, inside);
}

// Fans out from the first point, so the polygon should be convex; n points give n - 2 triangles,
// and fewer than three give none.
void MeshBuilder::polygonFacingAway(std::span<const Vec3> points, Vec3 inside) {
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        triangleFacingAway(points[0], points[i], points[i + 1], inside);
    }
}

void MeshBuilder::fan(Vec3 center, std::span<const Vec3> ring, Vec3 inside) {
    for (std::size_t i = 0; i < ring.size(); ++i) {
        triangleFacingAway(center, ring[i], ring[(i + 1) % ring.size()], inside);
    }
}

void MeshBuilder::doubleSided(std::span<const Vec3> points) {
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        triangle(points[0], points[i], points[i + 1]);
        triangle(points[0], points[i + 1], points[i]);
    }
}

void MeshBuilder::box(Vec3 center, Vec3 h) {
    box(center, h, Quat::identity());
}

void MeshBuilder::box(Vec3 center, Vec3 h, Quat rotation) {
    std::array<Vec3, 8> c;
    // Each bit of the index picks a sign: corner 5 is binary 101, so +x, -y, +z.
    for (int i = 0; i < 8; ++i) {
        const Vec3 offset{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
        c[std::size_t(i)] = center + rotation * offset;
    }
    // Corners go around each face, hence 0, 1, 3, 2 rather than counting order; the direction
    // varies and is settled by quadFacingAway.
    constexpr int faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                 {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    for (const auto& f : faces) {
        quadFacingAway(c[std::size_t(f[0])], c[std::size_t(f[1])], c[std::size_t(f[2])], c[std::size_t(f[3])],
                       center);
    }
}

void MeshBuilder::frustum(Vec3 base, Vec3 axis, float height, float radiusBottom, float radiusTop, int sides,
                          float phaseDeg) {
    const Vec3 n = axis.normalized();
    const Vec3 top = base + n * height;
    std::vector<std::vector<Vec3>> rings{ringAround(base, n, std::max(radiusBottom, 1e-4f), sides, phaseDeg),
                                         ringAround(top, n, std::max(radiusTop, 1e-4f), sides, phaseDeg)};
    // Tests the radius as passed, since the top ring was already raised to at least 1e-4.
    if (radiusTop <= 0) {
        // A cone: side triangles meet at the apex.
        const Vec3 inside = base + n * (height * 0.25f);
        const auto& ring = rings[0];
        for (int i = 0; i < sides; ++i) {
            triangleFacingAway(ring[std::size_t(i)], ring[std::size_t((i + 1) % sides)], top, inside);
        }
        polygonFacingAway(ring, inside);
        return;
    }
    loft(rings);
}

void MeshBuilder::sphere(Vec3 center, Vec3 radii, int rings, int segments) {
    auto point = [&](int ring, int segment) {
        const float theta = kPi * float(ring) / float(rings);
        const float phi = 2 * kPi * float(segment) / float(segments);
        return center + Vec3{std::sin(theta) * std::cos(phi) * radii.x, std::cos(theta) * radii.y,
                             std::sin(theta) * std::sin(phi) * radii.z};
    };
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const Vec3 a = point(r, s), b = point(r, s + 1), c = point(r + 1, s + 1), d = point(r + 1, s);
            // At a pole two corners coincide, so one triangle is enough. With 8 rings and 12
            // segments that makes 24 pole triangles plus 6 * 24 = 144 others.
            if (r == 0) {
                triangleFacingAway(a, c, d, center);
            } else if (r == rings - 1) {
                triangleFacingAway(a, b, c, center);
            } else {
                quadFacingAway(a, b, c, d, center);
            }
        }
    }
}

void MeshBuilder::icosahedron(Vec3 center, Vec3 radii, float jitter, unsigned seed) {
    const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
    std::array<Vec3, 12> v = {Vec3{-1, t, 0}, {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                              {0, -1, -t},    {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    // The generator is seeded from the argument alone, so one seed gives the same shape again;
    // unsigned arithmetic wraps by definition.
    unsigned state = seed * 747796405u + 2891336453u;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return float((state >> 8) & 0xffffu) / 65535.0f;
    };
    for (Vec3& p : v) {
        // The scale stays within 1 +/- 0.3 * jitter, so jitter 1 gives 0.7 to 1.3. Faces share
        // these moved corners, which keeps the solid closed.
        const float scale = 1.0f + jitter * (next() - 0.5f) * 0.6f;
        p = p.normalized() * scale;
        p = center + Vec3::scale(p, radii);
    }
    constexpr int faces[20][3] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                  {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                  {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                  {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    for (const auto& f : faces) {
        triangleFacingAway(v[std::size_t(f[0])], v[std::size_t(f[1])], v[std::size_t(f[2])], center);
    }
}

// Joins point i of each ring to point i of the next, so rings need equal counts. edgeColors[i]
// tints the strip from point i to i + 1 on each slab; strips past its end keep the builder's
// colour.
void MeshBuilder::loft(const std::vector<std::vector<Vec3>>& rings, std::span<const Color> edgeColors,
                       bool capStart, bool capEnd) {
    if (rings.size() < 2) return;
    const Color keep = color_;
    for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
        const auto& a = rings[r];
        const auto& b = rings[r + 1];
        // Each slab is oriented against the axis through its own two ring centres.
        const Vec3 inside = (centroid(a) + centroid(b)) * 0.5f;
        for (std::size_t i = 0; i < a.size(); ++i) {
            const std::size_t j = (i + 1) % a.size();
            if (i < edgeColors.size()) color_ = edgeColors[i];
            quadFacingAway(a[i], a[j], b[j], b[i], inside);
            color_ = keep;
        }
    }
    // Oriented against the neighbouring ring's centre, because a flat cap's own centre lies in its
    // plane and could not tell the two sides apart.
    if (capStart) polygonFacingAway(rings.front(), centroid(rings[1]));
    if (capEnd) polygonFacingAway(rings.back(), centroid(rings[rings.size() - 2]));
}

MeshData MeshBuilder::take() {
    return std::move(mesh_);
}

} // namespace sw::art
