// The sea tile: a flat grid whose vertices the renderer waves. Its colours vary with a pattern
// that repeats exactly once per tile, so neighbouring tiles meet without a seam.
#include <cmath>

#include "game/art/game_art.h"
#include "game/art/meshes.h"
#include "game/art/palette.h"

namespace sw::art {

MeshData seaTileMesh(std::string name) {
    MeshData mesh;
    mesh.name = std::move(name);
    constexpr int n = kSeaTileQuads;
    constexpr float size = kSeaTileSize;
    for (int j = 0; j <= n; ++j) {
        for (int i = 0; i <= n; ++i) {
            const float u = float(i) / float(n), v = float(j) / float(n);
            MeshVertex vertex;
            vertex.position = {(u - 0.5f) * size, 0, (v - 0.5f) * size};
            vertex.normal = Vec3::up();
            vertex.uv = {u, v};
            const float pattern = 0.5f + 0.25f * std::sin(2 * kPi * u) * std::cos(4 * kPi * v) +
                                  0.25f * std::cos(2 * kPi * (u + v));
            vertex.color = Color::lerp(palette::deepSea, palette::sea, pattern);
            mesh.vertices.push_back(vertex);
        }
    }
    auto index = [](int i, int j) { return std::uint32_t(j * (n + 1) + i); };
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            // Clockwise seen from above: toward +z first, then toward +x.
            mesh.indices.insert(mesh.indices.end(), {index(i, j), index(i, j + 1), index(i + 1, j + 1)});
            mesh.indices.insert(mesh.indices.end(), {index(i, j), index(i + 1, j + 1), index(i + 1, j)});
        }
    }
    return mesh;
}

} // namespace sw::art
