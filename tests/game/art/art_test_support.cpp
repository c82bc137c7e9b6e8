/*
 * Reduces generated meshes and images to values a test can compare, and turns them into pictures
 * for a person to look at. The hashes cover content and leave the name out, so equal drawings
 * under different names get equal hashes. The preview path is a small software rasteriser: it
 * frames the mesh by its extent, draws it twice into one RGBA image with a depth buffer, and that
 * image can then go to the PPM writer like a sprite.
 */
#include "art_test_support.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

namespace sw::test {
namespace {

// FNV-1a over raw bytes: xor first, then multiply. Passing the previous result back in as h chains
// several buffers into one hash, so the order of calls matters.
std::uint64_t mix(std::uint64_t h, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        h ^= bytes[i];
        h *= 1099511628211ull;
    }
    return h;
}

} // namespace

std::uint64_t hashOf(const MeshData& mesh) {
    std::uint64_t h = 14695981039346656037ull;
    for (const MeshVertex& v : mesh.vertices) {
        // Copying the fields into a plain float array keeps any padding in MeshVertex out of the
        // hash. The bits are hashed, so 0.0 and -0.0 count as different.
        const float f[] = {v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y, v.normal.z,
                           v.color.r,    v.color.g,    v.color.b,    v.color.a,  v.uv.x,     v.uv.y};
        h = mix(h, f, sizeof f);
    }
    return mix(h, mesh.indices.data(), mesh.indices.size() * sizeof(std::uint32_t));
}

std::uint64_t hashOf(const ImageData& image) {
    std::uint64_t h = 14695981039346656037ull;
    // The size goes in first, so a 2x8 and a 4x4 image with the same bytes still hash differently.
    const int size[] = {image.width, image.height};
    h = mix(h, size, sizeof size);
    return mix(h, image.rgba.data(), image.rgba.size());
}

// A mesh without vertices returns the starting bounds, with min above max and a negative size.
Extent extentOf(const MeshData& mesh) {
    Extent e;
    for (const MeshVertex& v : mesh.vertices) {
        e.min = Vec3::min(e.min, v.position);
        e.max = Vec3::max(e.max, v.position);
    }
    return e;
}

// Sums the signed tetrahedra between the origin and each triangle; for a closed mesh the parts
// outside it cancel. Corners (1,0,0), (0,1,0), (0,0,1) give 1/6. An open mesh gives a value that
// depends on where the origin lies.
float signedVolume(const MeshData& mesh) {
    double volume = 0;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vec3 a = mesh.vertices[mesh.indices[i]].position;
        const Vec3 b = mesh.vertices[mesh.indices[i + 1]].position;
        const Vec3 c = mesh.vertices[mesh.indices[i + 2]].position;
        // Clockwise-outward winding: the outward normal is cross(b - a, c - a).
        volume += double(Vec3::dot(a, Vec3::cross(b, c))) / 6.0;
    }
    return float(volume);
}

std::string dumpDirectory() {
    const char* dir = std::getenv("SALTWAKE_ART_DUMP");
    return dir && *dir ? std::string(dir) : std::string();
}

void writePpm(const std::string& path, const ImageData& image) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << image.width << " " << image.height << "\n255\n";
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = image.pixel(x, y);
            // Composite over a checker so transparency shows.
            const float a = float(p[3]) / 255.0f;
            // Squares of 8 pixels alternate between grey 150 and 200. White at alpha 128 over the
            // darker one becomes about 203.
            const float back = ((x / 8 + y / 8) % 2) ? 200.0f : 150.0f;
            const char rgb[] = {char(std::lround(float(p[0]) * a + back * (1 - a))),
                                char(std::lround(float(p[1]) * a + back * (1 - a))),
                                char(std::lround(float(p[2]) * a + back * (1 - a)))};
            out.write(rgb, 3);
        }
    }
}

ImageData previewOf(const MeshData& mesh, int size) {
    ImageData image;
    image.name = mesh.name;
    image.width = size * 2;
    image.height = size;
    image.rgba.assign(std::size_t(image.width) * std::size_t(image.height) * 4, 0);
    std::vector<float> depth(std::size_t(image.width) * std::size_t(image.height), 1e30f);
    const Extent e = extentOf(mesh);
    const Vec3 center = (e.min + e.max) * 0.5f;
    // Half the largest side would just touch the frame, so 0.6 leaves a margin. The small addend
    // keeps the divisor above zero when all vertices coincide.
    const float radius = std::max({e.size().x, e.size().y, e.size().z}) * 0.6f + 1e-3f;
    const Vec3 light = Vec3{-0.4f, 0.8f, -0.45f}.normalized();
    // Two views side by side: three-quarter from the front-right, and from the side (+x).
    const Quat views[2] = {Quat::euler(30, -140, 0), Quat::euler(0, -90, 0)};
    for (int view = 0; view < 2; ++view) {
        const Quat toView = views[view].inverse();
        auto project = [&](Vec3 p, float& sx, float& sy, float& sz) {
            const Vec3 q = toView * (p - center);
            // Maps -radius..radius to one view's square, then shifts the second view right. With
            // size 256, the centre lands at x 128 in view 0 and 384 in view 1.
            sx = (q.x / radius * 0.5f + 0.5f) * float(size) + float(view * size);
            // Image rows grow downwards, so y is flipped.
            sy = (0.5f - q.y / radius * 0.5f) * float(size);
            sz = q.z;
        };
        for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            const MeshVertex& va = mesh.vertices[mesh.indices[i]];
            const Vec3 n = va.normal;
            const Vec3 viewNormal = toView * n;
            if (viewNormal.z > 0) continue; // faces pointing away from the viewer (looking along +z)
            float x[3], y[3], z[3];
            for (int k = 0; k < 3; ++k)
                project(mesh.vertices[mesh.indices[i + std::size_t(k)]].position, x[k], y[k], z[k]);
            // Flat shading: the first vertex's normal and colour serve the whole triangle. The
            // light is fixed in mesh space, so a face has the same shade in both views.
            const float shadeValue = 0.45f + 0.55f * std::max(0.0f, Vec3::dot(n, light));
            // Clamping to this view's columns keeps a triangle from spilling into the other
            // picture or outside the buffers.
            const int x0 = std::max(view * size, int(std::floor(std::min({x[0], x[1], x[2]}))));
            const int x1 = std::min(view * size + size - 1, int(std::ceil(std::max({x[0], x[1], x[2]}))));
            const int y0 = std::max(0, int(std::floor(std::min({y[0], y[1], y[2]}))));
            const int y1 = std::min(size - 1, int(std::ceil(std::max({y[0], y[1], y[2]}))));
            // Twice the signed screen area. Edge-on triangles are skipped because the weights
            // below divide by it.
            const float area = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
            if (std::fabs(area) < 1e-9f) continue;
            for (int py = y0; py <= y1; ++py) {
                for (int px = x0; px <= x1; ++px) {
                    const float fx = float(px) + 0.5f, fy = float(py) + 0.5f;
                    // Barycentric weights at the pixel centre. Dividing by the signed area makes
                    // them positive inside for either winding.
                    const float w0 = ((x[1] - fx) * (y[2] - fy) - (x[2] - fx) * (y[1] - fy)) / area;
                    const float w1 = ((x[2] - fx) * (y[0] - fy) - (x[0] - fx) * (y[2] - fy)) / area;
                    const float w2 = 1 - w0 - w1;
                    if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                    const float d = w0 * z[0] + w1 * z[1] + w2 * z[2];
                    const std::size_t at = std::size_t(py) * std::size_t(image.width) + std::size_t(px);
                    // Smaller z is nearer; on a tie the triangle drawn first stays.
                    if (d >= depth[at]) continue;
                    depth[at] = d;
                    std::uint8_t* p = image.pixel(px, py);
                    p[0] = std::uint8_t(std::lround(clamp01(va.color.r * shadeValue) * 255));
                    p[1] = std::uint8_t(std::lround(clamp01(va.color.g * shadeValue) * 255));
                    p[2] = std::uint8_t(std::lround(clamp01(va.color.b * shadeValue) * 255));
                    p[3] = 255;
                }
            }
        }
    }
    return image;
}

} // namespace sw::test
