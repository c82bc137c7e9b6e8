// CPU-side meshes and images: what the procedural art produces and the renderer uploads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace sw {

struct MeshVertex {
    Vec3 position;
    Vec3 normal{0, 1, 0};
    Color color = Color::white();
    Vec2 uv;
};

// An indexed triangle list. Flat-shaded meshes repeat vertices per face so each face has its normal.
struct MeshData {
    std::string name;
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::size_t triangleCount() const { return indices.size() / 3; }
};

// Straight (not premultiplied) RGBA, 8 bits a channel, rows from the top.
struct ImageData {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    std::uint8_t* pixel(int x, int y) {
        return &rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
    }
    const std::uint8_t* pixel(int x, int y) const {
        return &rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
    }
};

} // namespace sw
