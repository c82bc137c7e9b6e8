// Helpers for the art tests: content hashes, mesh measures and an opt-in image dump.
#pragma once

#include <cstdint>
#include <string>

#include "engine/render/geometry.h"

namespace sw::test {

std::uint64_t hashOf(const MeshData& mesh);
std::uint64_t hashOf(const ImageData& image);

struct Extent {
    Vec3 min{1e30f, 1e30f, 1e30f};
    Vec3 max{-1e30f, -1e30f, -1e30f};
    Vec3 size() const { return max - min; }
};
Extent extentOf(const MeshData& mesh);

// Volume enclosed by the triangles, positive when faces are wound with outward normals.
float signedVolume(const MeshData& mesh);

// Directory named by SALTWAKE_ART_DUMP, or empty when the dump is not wanted.
std::string dumpDirectory();
void writePpm(const std::string& path, const ImageData& image);
// A small shaded preview of a mesh from above-front (for looking at the art, not for checks).
ImageData previewOf(const MeshData& mesh, int size);

} // namespace sw::test
