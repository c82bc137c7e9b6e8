// The few shapes the renderer itself relies on, whatever the art holds: plain quads, a cube, a
// sphere, the sea tile grid, a white image and a soft dot.
#include <algorithm>
#include <cmath>

#include "engine/render/renderer.h"

namespace sw {

namespace {

void addFlatQuad(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color) {
    const Vec3 n = Vec3::cross(b - a, c - a).normalized();
    const auto base = std::uint32_t(m.vertices.size());
    m.vertices.push_back({a, n, color, {0, 0}});
    m.vertices.push_back({b, n, color, {1, 0}});
    m.vertices.push_back({c, n, color, {1, 1}});
    m.vertices.push_back({d, n, color, {0, 1}});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

MeshData cube() {
    MeshData m;
    m.name = "Cube";
    const float h = 0.5f;
    const Color c = Color::white();
    // Each face wound so that its normal points outward in the left-handed world.
    addFlatQuad(m, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, c); // -z
    addFlatQuad(m, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}, c);     // +z
    addFlatQuad(m, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, c); // -x
    addFlatQuad(m, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, c);     // +x
    addFlatQuad(m, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, c);     // +y
    addFlatQuad(m, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, c); // -y
    return m;
}

// A unit quad in the x/y plane facing -z (toward a camera that looks along +z).
MeshData quad() {
    MeshData m;
    m.name = "Quad";
    addFlatQuad(m, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, Color::white());
    // u runs left to right for fill shaders.
    m.vertices[0].uv = {0, 0};
    m.vertices[1].uv = {0, 1};
    m.vertices[2].uv = {1, 1};
    m.vertices[3].uv = {1, 0};
    return m;
}

// A square grid in the x/z plane, centred, facing up.
MeshData grid(std::string name, float size, int cells, Color color) {
    MeshData m;
    m.name = std::move(name);
    const float step = size / float(cells);
    const float o = -size * 0.5f;
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            const float x0 = o + float(x) * step, z0 = o + float(z) * step;
            addFlatQuad(m, {x0, 0, z0}, {x0, 0, z0 + step}, {x0 + step, 0, z0 + step}, {x0 + step, 0, z0},
                        color);
        }
    return m;
}

MeshData sphere() {
    MeshData m;
    m.name = "Sphere";
    const int rings = 8, segments = 12;
    for (int r = 0; r <= rings; ++r) {
        const float phi = kPi * float(r) / float(rings);
        for (int s = 0; s <= segments; ++s) {
            const float theta = 2 * kPi * float(s) / float(segments);
            const Vec3 n{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
            m.vertices.push_back(
                {n * 0.5f, n, Color::white(), {float(s) / float(segments), float(r) / float(rings)}});
        }
    }
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const auto a = std::uint32_t(r * (segments + 1) + s), b = a + std::uint32_t(segments + 1);
            m.indices.insert(m.indices.end(), {a, a + 1, b, a + 1, b + 1, b});
        }
    return m;
}

ImageData white() {
    ImageData img;
    img.name = "White";
    img.width = img.height = 4;
    img.rgba.assign(4 * 4 * 4, 255);
    return img;
}

ImageData dot() {
    ImageData img;
    img.name = "Dot";
    img.width = img.height = 32;
    img.rgba.resize(32 * 32 * 4);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const float dx = (float(x) + 0.5f) / 16 - 1, dy = (float(y) + 0.5f) / 16 - 1;
            const float a = clamp01(1 - std::sqrt(dx * dx + dy * dy));
            std::uint8_t* p = img.pixel(x, y);
            p[0] = p[1] = p[2] = 255;
            p[3] = std::uint8_t(std::lround(a * a * 255));
        }
    return img;
}

} // namespace

std::optional<MeshData> builtInMesh(std::string_view name) {
    if (name == "Cube") return cube();
    if (name == "Quad") return quad();
    if (name == "Plane") return grid("Plane", 10, 1, Color::white());
    if (name == "SeaTile") return grid("SeaTile", 20, 16, Color::hex(0x2f7fb8));
    if (name == "Sphere") return sphere();
    return std::nullopt;
}

std::optional<ImageData> builtInImage(std::string_view name) {
    if (name == "White") return white();
    if (name == "Dot") return dot();
    return std::nullopt;
}

} // namespace sw
