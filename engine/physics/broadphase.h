// Uniform-grid broad phase over the horizontal plane (internal).
//
// The sea is flat and wide, so cells divide x and z only; heights are compared per pair. Each proxy
// remembers the cells it is listed in and is relisted only when its bounds cross a cell border,
// so a step costs about one bounds update per moving proxy plus the pairs it meets. A pair is
// reported from the one cell holding the low corner of the two bounds' overlap, so it comes once.
// Cost grows with the number of proxies, not with the size of the sea.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/physics/shapes.h"

namespace sw::physics {

class GridBroadphase {
public:
    void setCellSize(float size) { cellSize_ = size, inverseCell_ = 1.0f / size; }

    // Proxies are keyed by a caller id (small integers). Static proxies never pair with each other.
    void insert(std::uint32_t id, const Aabb& bounds, bool isStatic);
    void update(std::uint32_t id, const Aabb& bounds);
    void remove(std::uint32_t id);
    bool contains(std::uint32_t id) const { return id < flags_.size() && (flags_[id] & Present); }

    // Candidate pairs (bounds overlap, at least one moving), each once, as (low id, high id) keys
    // sorted ascending.
    void findPairs(std::vector<std::uint64_t>& pairs);

    // Ids of proxies whose bounds overlap `box`, each once, unordered.
    void query(const Aabb& box, std::vector<std::uint32_t>& out) const;
    // Ids of proxies whose bounds the segment (grown by `inflate`) may touch, each once, unordered.
    void querySegment(Vec3 from, Vec3 to, float inflate, std::vector<std::uint32_t>& out) const;

private:
    // Hot per-proxy data lives in flat arrays indexed by id; the cell lists are per cell.
    struct CellRange {
        int lo[2] = {0, 0}, hi[2] = {-1, -1}; // over x and z
    };
    struct Cell {
        int x = 0, z = 0;
        std::vector<std::uint32_t> members;
    };
    enum Flag : std::uint8_t { Present = 1, Static = 2, Huge = 4 };
    void cellRange(const Aabb& b, CellRange& r) const;
    void list(std::uint32_t id);
    void unlist(std::uint32_t id);
    void collect(const Aabb& box, std::vector<std::uint32_t>& out) const;
    bool has(std::uint32_t id, Flag f) const { return (flags_[id] & f) != 0; }

    float cellSize_ = 12, inverseCell_ = 1.0f / 12;
    std::vector<Aabb> bounds_;
    std::vector<CellRange> ranges_;
    std::vector<std::uint8_t> flags_;
    std::vector<std::vector<std::uint32_t>> proxyCells_; // indices into cells_
    std::vector<Cell> cells_;
    std::unordered_map<std::uint64_t, std::uint32_t> cellIndex_;
    std::size_t emptyCells_ = 0; // listed in cellIndex_ but without members
    std::vector<std::uint32_t> huge_;
    std::vector<std::uint32_t> moving_; // ids of moving proxies, ascending
    bool movingDirty_ = false;
    mutable std::vector<std::uint32_t> stamp_;
    mutable std::uint32_t stampValue_ = 0;
};

} // namespace sw::physics
