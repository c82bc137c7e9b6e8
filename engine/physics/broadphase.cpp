#include "engine/physics/broadphase.h"

#include <algorithm>
#include <cmath>

namespace sw::physics {
namespace {

constexpr int kCellLimit = 1 << 29;
// A proxy over more cells than this is checked against everything instead of listed per cell.
constexpr long kHugeCells = 256;

int cellCoordinate(float v, float inverseCell) {
    const float c = std::floor(v * inverseCell);
    return static_cast<int>(clamp(c, -float(kCellLimit), float(kCellLimit)));
}

std::uint64_t cellKey(int x, int z) {
    return (std::uint64_t(std::uint32_t(x)) << 32) | std::uint32_t(z);
}

std::uint64_t pairKey(std::uint32_t a, std::uint32_t b) {
    return a < b ? (std::uint64_t(a) << 32) | b : (std::uint64_t(b) << 32) | a;
}

} // namespace

void GridBroadphase::cellRange(const Aabb& b, CellRange& r) const {
    r.lo[0] = cellCoordinate(b.min.x, inverseCell_);
    r.lo[1] = cellCoordinate(b.min.z, inverseCell_);
    r.hi[0] = cellCoordinate(b.max.x, inverseCell_);
    r.hi[1] = cellCoordinate(b.max.z, inverseCell_);
}

void GridBroadphase::list(std::uint32_t id) {
    CellRange& r = ranges_[id];
    cellRange(bounds_[id], r);
    const long count = long(r.hi[0] - r.lo[0] + 1) * long(r.hi[1] - r.lo[1] + 1);
    if (count > kHugeCells) {
        flags_[id] |= Huge;
        huge_.push_back(id);
        return;
    }
    std::vector<std::uint32_t>& mine = proxyCells_[id];
    for (int x = r.lo[0]; x <= r.hi[0]; ++x)
        for (int z = r.lo[1]; z <= r.hi[1]; ++z) {
            auto [it, inserted] = cellIndex_.try_emplace(cellKey(x, z), std::uint32_t(cells_.size()));
            if (inserted) {
                cells_.emplace_back();
                cells_.back().x = x;
                cells_.back().z = z;
            }
            Cell& cell = cells_[it->second];
            if (cell.members.empty() && !inserted) --emptyCells_;
            cell.members.push_back(id);
            mine.push_back(it->second);
        }
}

void GridBroadphase::unlist(std::uint32_t id) {
    if (has(id, Huge)) {
        huge_.erase(std::find(huge_.begin(), huge_.end(), id));
        flags_[id] &= std::uint8_t(~Huge);
    }
    for (const std::uint32_t c : proxyCells_[id]) {
        std::vector<std::uint32_t>& members = cells_[c].members;
        members.erase(std::find(members.begin(), members.end(), id));
        if (members.empty()) ++emptyCells_;
    }
    proxyCells_[id].clear();
    // Empty cells are kept for reuse while the proxies roam nearby; drop them once they dominate.
    if (emptyCells_ > 4096 && emptyCells_ * 2 > cells_.size()) {
        std::vector<std::uint32_t> remap(cells_.size(), ~0u);
        std::vector<Cell> kept;
        cellIndex_.clear();
        for (std::uint32_t c = 0; c < cells_.size(); ++c) {
            if (cells_[c].members.empty()) continue;
            remap[c] = std::uint32_t(kept.size());
            cellIndex_.emplace(cellKey(cells_[c].x, cells_[c].z), remap[c]);
            kept.push_back(std::move(cells_[c]));
        }
        cells_.swap(kept);
        for (std::vector<std::uint32_t>& mine : proxyCells_)
            for (std::uint32_t& c : mine)
                c = remap[c];
        emptyCells_ = 0;
    }
}

void GridBroadphase::insert(std::uint32_t id, const Aabb& bounds, bool isStatic) {
    if (id >= flags_.size()) {
        bounds_.resize(id + 1);
        ranges_.resize(id + 1);
        flags_.resize(id + 1, 0);
        proxyCells_.resize(id + 1);
        stamp_.resize(id + 1, 0);
    }
    if (contains(id)) remove(id);
    flags_[id] = std::uint8_t(Present | (isStatic ? Static : 0));
    bounds_[id] = bounds;
    list(id);
    if (!isStatic) movingDirty_ = true;
}

void GridBroadphase::update(std::uint32_t id, const Aabb& bounds) {
    bounds_[id] = bounds;
    CellRange r;
    cellRange(bounds, r);
    const CellRange& old = ranges_[id];
    if (r.lo[0] == old.lo[0] && r.lo[1] == old.lo[1] && r.hi[0] == old.hi[0] && r.hi[1] == old.hi[1]) return;
    unlist(id);
    list(id);
}

void GridBroadphase::remove(std::uint32_t id) {
    if (!contains(id)) return;
    unlist(id);
    if (!has(id, Static)) movingDirty_ = true;
    flags_[id] = 0;
}

void GridBroadphase::findPairs(std::vector<std::uint64_t>& pairs) {
    pairs.clear();
    if (movingDirty_) {
        moving_.clear();
        for (std::uint32_t id = 0; id < flags_.size(); ++id)
            if (has(id, Present) && !has(id, Static)) moving_.push_back(id);
        movingDirty_ = false;
    }
    for (const Cell& cell : cells_) {
        const std::vector<std::uint32_t>& m = cell.members;
        const std::size_t n = m.size();
        for (std::size_t i = 0; i + 1 < n; ++i) {
            const std::uint32_t a = m[i];
            const bool aStatic = has(a, Static);
            const Aabb& ba = bounds_[a];
            const CellRange& ra = ranges_[a];
            for (std::size_t j = i + 1; j < n; ++j) {
                const std::uint32_t b = m[j];
                if (aStatic && has(b, Static)) continue;
                const CellRange& rb = ranges_[b];
                // Report from the cell of the overlap's low corner only.
                if (cell.x != std::max(ra.lo[0], rb.lo[0]) || cell.z != std::max(ra.lo[1], rb.lo[1]))
                    continue;
                if (ba.overlaps(bounds_[b])) pairs.push_back(pairKey(a, b));
            }
        }
    }
    for (const std::uint32_t h : huge_) {
        const Aabb& bh = bounds_[h];
        if (has(h, Static)) {
            for (const std::uint32_t m : moving_)
                if (!has(m, Huge) && bh.overlaps(bounds_[m])) pairs.push_back(pairKey(h, m));
            continue;
        }
        for (std::uint32_t other = 0; other < flags_.size(); ++other) {
            if (!has(other, Present) || other == h) continue;
            if (has(other, Huge) && !has(other, Static) && other < h)
                continue; // reported from the other side
            if (bh.overlaps(bounds_[other])) pairs.push_back(pairKey(h, other));
        }
    }
    std::sort(pairs.begin(), pairs.end());
}

void GridBroadphase::collect(const Aabb& box, std::vector<std::uint32_t>& out) const {
    auto consider = [&](std::uint32_t id) {
        if (stamp_[id] == stampValue_ || !bounds_[id].overlaps(box)) return;
        stamp_[id] = stampValue_;
        out.push_back(id);
    };
    for (const std::uint32_t h : huge_)
        consider(h);
    CellRange r;
    cellRange(box, r);
    const long count = long(r.hi[0] - r.lo[0] + 1) * long(r.hi[1] - r.lo[1] + 1);
    if (count > long(cells_.size())) {
        for (std::uint32_t id = 0; id < flags_.size(); ++id)
            if (has(id, Present)) consider(id);
        return;
    }
    for (int x = r.lo[0]; x <= r.hi[0]; ++x)
        for (int z = r.lo[1]; z <= r.hi[1]; ++z) {
            const auto it = cellIndex_.find(cellKey(x, z));
            if (it == cellIndex_.end()) continue;
            for (const std::uint32_t id : cells_[it->second].members)
                consider(id);
        }
}

void GridBroadphase::query(const Aabb& box, std::vector<std::uint32_t>& out) const {
    if (++stampValue_ == 0) std::fill(stamp_.begin(), stamp_.end(), 0), stampValue_ = 1;
    collect(box, out);
}

void GridBroadphase::querySegment(Vec3 from, Vec3 to, float inflate, std::vector<std::uint32_t>& out) const {
    if (++stampValue_ == 0) std::fill(stamp_.begin(), stamp_.end(), 0), stampValue_ = 1;
    const float length = (to - from).length();
    const int pieces = std::max(1, std::min(100000, int(std::ceil(length / (cellSize_ * 2)))));
    for (int i = 0; i < pieces; ++i) {
        const Vec3 a = Vec3::lerp(from, to, float(i) / float(pieces));
        const Vec3 b = Vec3::lerp(from, to, float(i + 1) / float(pieces));
        collect(Aabb{Vec3::min(a, b), Vec3::max(a, b)}.inflated(inflate), out);
    }
}

} // namespace sw::physics
