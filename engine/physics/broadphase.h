// Uniform-grid broad phase (internal).
//
// Every proxy is listed in each cell its bounds touch; the cell lists are one array sorted by cell,
// rebuilt each step for moving proxies and only on change for static ones. A pair is reported from
// the one cell that holds the low corner of the two bounds' overlap, so each pair comes once.
// Cost grows with the number of proxies, not with the size of the sea.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/shapes.h"

namespace sw::physics {

class GridBroadphase {
public:
    struct Proxy {
        Aabb bounds;
        std::uint32_t id;
    };

    void setCellSize(float size) { cellSize_ = size, inverseCell_ = 1.0f / size; }

    // Static proxies never pair with each other.
    void setStatic(const std::vector<Proxy>& proxies);
    void setMoving(const std::vector<Proxy>& proxies);

    // Candidate pairs (bounds overlap, at least one moving), each once, as (low id, high id) keys
    // sorted ascending.
    void findPairs(std::vector<std::uint64_t>& pairs) const;

    // Ids of proxies whose bounds overlap `box`, each once, unordered.
    void query(const Aabb& box, std::vector<std::uint32_t>& out) const;
    // Ids of proxies whose bounds the segment may cross, each once, unordered.
    void querySegment(Vec3 from, Vec3 to, float inflate, std::vector<std::uint32_t>& out) const;

private:
    struct Entry {
        std::uint64_t cell;
        std::uint32_t proxy; // index into the proxy list of its side
        bool operator<(const Entry& o) const { return cell != o.cell ? cell < o.cell : proxy < o.proxy; }
    };
    struct Side {
        std::vector<Proxy> proxies;
        std::vector<Entry> entries;
        std::vector<std::uint32_t> huge; // proxies too large to list per cell
    };
    void fill(Side& side, const std::vector<Proxy>& proxies) const;
    void cellRange(const Aabb& b, int lo[3], int hi[3]) const;
    bool lowCornerIn(const Aabb& a, const Aabb& b, std::uint64_t cell) const;
    void collect(const Side& side, const Aabb& box, std::vector<std::uint32_t>& out) const;

    float cellSize_ = 12, inverseCell_ = 1.0f / 12;
    Side static_, moving_;
    mutable std::vector<std::uint32_t> stamp_;
    mutable std::uint32_t stampValue_ = 0;
};

} // namespace sw::physics
