#include "engine/physics/broadphase.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace sw::physics {
namespace {

constexpr int kCellLimit = 1 << 29;
// A proxy over more cells than this is checked against everything instead of listed per cell.
constexpr long kHugeCells = 256;

int cellCoordinate(float v, float inverseCell) {
    // Truncation then a correction: a floor without a library call.
    const float c = clamp(v * inverseCell, -float(kCellLimit), float(kCellLimit));
    const int i = static_cast<int>(c);
    return c < float(i) ? i - 1 : i;
}

std::uint64_t cellKey(int x, int z) {
    return (std::uint64_t(std::uint32_t(x)) << 32) | std::uint32_t(z);
}

std::uint64_t pairKey(std::uint32_t a, std::uint32_t b) {
    return a < b ? (std::uint64_t(a) << 32) | b : (std::uint64_t(b) << 32) | a;
}

} // namespace

void MemberList::push_back(std::uint32_t v) {
    if (count_ < kInline) {
        inline_[count_++] = v;
        return;
    }
    if (count_ == kInline) heap_.assign(inline_, inline_ + kInline);
    heap_.push_back(v);
    ++count_;
}

void MemberList::erase(std::uint32_t v) {
    std::uint32_t* first = count_ <= kInline ? inline_ : heap_.data();
    std::uint32_t* last = first + count_;
    std::uint32_t* found = std::find(first, last, v);
    if (found == last) return;
    std::copy(found + 1, last, found);
    --count_;
    if (count_ > kInline) {
        heap_.pop_back();
    } else if (count_ == kInline) {
        std::copy(heap_.begin(), heap_.begin() + kInline, inline_);
        heap_.clear();
    }
}

std::uint32_t CellMap::find(std::uint64_t key) const {
    if (keys_.empty()) return ~0u;
    const std::size_t mask = keys_.size() - 1;
    for (std::size_t i = slotOf(key);; i = (i + 1) & mask) {
        if (values_[i] == ~0u) return ~0u;
        if (keys_[i] == key) return values_[i];
    }
}

std::uint32_t CellMap::findOrInsert(std::uint64_t key, std::uint32_t value, bool& inserted) {
    if ((count_ + 1) * 2 > keys_.size()) grow();
    const std::size_t mask = keys_.size() - 1;
    for (std::size_t i = slotOf(key);; i = (i + 1) & mask) {
        if (values_[i] == ~0u) {
            keys_[i] = key;
            values_[i] = value;
            ++count_;
            inserted = true;
            return value;
        }
        if (keys_[i] == key) {
            inserted = false;
            return values_[i];
        }
    }
}

void CellMap::grow() {
    std::vector<std::uint64_t> oldKeys;
    std::vector<std::uint32_t> oldValues;
    oldKeys.swap(keys_);
    oldValues.swap(values_);
    const std::size_t capacity = oldKeys.empty() ? 1024 : oldKeys.size() * 2;
    keys_.assign(capacity, 0);
    values_.assign(capacity, ~0u);
    shift_ = 64 - int(std::countr_zero(capacity));
    count_ = 0;
    bool inserted = false;
    for (std::size_t i = 0; i < oldKeys.size(); ++i)
        if (oldValues[i] != ~0u) findOrInsert(oldKeys[i], oldValues[i], inserted);
}

void CellMap::clear() {
    std::fill(values_.begin(), values_.end(), ~0u);
    count_ = 0;
}

void GridBroadphase::cellRange(const Aabb& b, CellRange& r) const {
    r.lo[0] = cellCoordinate(b.min.x, inverseCell_);
    r.lo[1] = cellCoordinate(b.min.z, inverseCell_);
    r.hi[0] = cellCoordinate(b.max.x, inverseCell_);
    r.hi[1] = cellCoordinate(b.max.z, inverseCell_);
}

void GridBroadphase::list(std::uint32_t id) {
    CellRange& r = hot_[id].range;
    cellRange(hot_[id].bounds, r);
    const long count = long(r.hi[0] - r.lo[0] + 1) * long(r.hi[1] - r.lo[1] + 1);
    if (count > kHugeCells) {
        flags_[id] |= Huge;
        huge_.push_back(id);
        return;
    }
    std::vector<std::uint32_t>& mine = proxyCells_[id];
    for (int x = r.lo[0]; x <= r.hi[0]; ++x)
        for (int z = r.lo[1]; z <= r.hi[1]; ++z) {
            bool inserted = false;
            const std::uint32_t index =
                cellIndex_.findOrInsert(cellKey(x, z), std::uint32_t(cells_.size()), inserted);
            if (inserted) {
                cells_.emplace_back();
                if (crowded_.size() * 64 < cells_.size()) crowded_.push_back(0);
                cells_.back().x = x;
                cells_.back().z = z;
            }
            Cell& cell = cells_[index];
            if (cell.members.empty() && !inserted) --emptyCells_;
            cell.members.push_back(id);
            if (cell.members.size() == 2) markCrowded(index, true);
            mine.push_back(index);
        }
}

void GridBroadphase::unlist(std::uint32_t id) {
    if (has(id, Huge)) {
        huge_.erase(std::find(huge_.begin(), huge_.end(), id));
        flags_[id] &= std::uint8_t(~Huge);
    }
    for (const std::uint32_t c : proxyCells_[id]) {
        MemberList& members = cells_[c].members;
        members.erase(id);
        if (members.size() == 1) markCrowded(c, false);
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
            bool inserted = false;
            cellIndex_.findOrInsert(cellKey(cells_[c].x, cells_[c].z), remap[c], inserted);
            kept.push_back(std::move(cells_[c]));
        }
        cells_.swap(kept);
        crowded_.assign((cells_.size() + 63) / 64, 0);
        for (std::uint32_t c = 0; c < cells_.size(); ++c)
            if (cells_[c].members.size() >= 2) markCrowded(c, true);
        for (std::vector<std::uint32_t>& mine : proxyCells_)
            for (std::uint32_t& c : mine)
                c = remap[c];
        emptyCells_ = 0;
    }
}

void GridBroadphase::insert(std::uint32_t id, const Aabb& bounds, bool isStatic) {
    if (id >= flags_.size()) {
        hot_.resize(id + 1);
        flags_.resize(id + 1, 0);
        proxyCells_.resize(id + 1);
        stamp_.resize(id + 1, 0);
    }
    if (contains(id)) remove(id);
    flags_[id] = std::uint8_t(Present | (isStatic ? Static : 0));
    hot_[id].bounds = bounds;
    list(id);
    if (!isStatic) movingDirty_ = true;
}

void GridBroadphase::update(std::uint32_t id, const Aabb& bounds) {
    hot_[id].bounds = bounds;
    CellRange r;
    cellRange(bounds, r);
    const CellRange& old = hot_[id].range;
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
    // Only cells with two or more members can hold a pair. Their members' records are scattered,
    // so they are fetched a few cells ahead of the checks.
    crowdedList_.clear();
    for (std::size_t word = 0; word < crowded_.size(); ++word)
        for (std::uint64_t bits = crowded_[word]; bits; bits &= bits - 1)
            crowdedList_.push_back(std::uint32_t(word * 64 + std::size_t(std::countr_zero(bits))));
    constexpr std::size_t kAhead = 6;
    for (std::size_t k = 0; k < crowdedList_.size(); ++k) {
        if (k + 2 * kAhead < crowdedList_.size()) __builtin_prefetch(&cells_[crowdedList_[k + 2 * kAhead]]);
        if (k + kAhead < crowdedList_.size())
            for (const std::uint32_t id : cells_[crowdedList_[k + kAhead]].members)
                __builtin_prefetch(&hot_[id]);
        const Cell& cell = cells_[crowdedList_[k]];
        const MemberList& m = cell.members;
        const std::size_t n = m.size();
        for (std::size_t i = 0; i + 1 < n; ++i) {
            const std::uint32_t a = m[i];
            const bool aStatic = has(a, Static);
            const Aabb& ba = hot_[a].bounds;
            const CellRange& ra = hot_[a].range;
            for (std::size_t j = i + 1; j < n; ++j) {
                const std::uint32_t b = m[j];
                if (aStatic && has(b, Static)) continue;
                const CellRange& rb = hot_[b].range;
                // Report from the cell of the overlap's low corner only.
                if (cell.x != std::max(ra.lo[0], rb.lo[0]) || cell.z != std::max(ra.lo[1], rb.lo[1]))
                    continue;
                if (ba.overlaps(hot_[b].bounds)) pairs.push_back(pairKey(a, b));
            }
        }
    }
    for (const std::uint32_t h : huge_) {
        const Aabb& bh = hot_[h].bounds;
        if (has(h, Static)) {
            for (const std::uint32_t m : moving_)
                if (!has(m, Huge) && bh.overlaps(hot_[m].bounds)) pairs.push_back(pairKey(h, m));
            continue;
        }
        for (std::uint32_t other = 0; other < flags_.size(); ++other) {
            if (!has(other, Present) || other == h) continue;
            if (has(other, Huge) && !has(other, Static) && other < h)
                continue; // reported from the other side
            if (bh.overlaps(hot_[other].bounds)) pairs.push_back(pairKey(h, other));
        }
    }
    sortPairs(pairs);
}

void GridBroadphase::sortPairs(std::vector<std::uint64_t>& pairs) {
    if (flags_.size() > 65536 || pairs.size() < 256) {
        std::sort(pairs.begin(), pairs.end());
        return;
    }
    // Ids fit in 16 bits: sort the pairs as 32-bit keys, three 11-bit digits at a time.
    std::vector<std::uint32_t>& keys = sortKeys_;
    std::vector<std::uint32_t>& spare = sortSpare_;
    keys.resize(pairs.size());
    spare.resize(pairs.size());
    for (std::size_t i = 0; i < pairs.size(); ++i)
        keys[i] = std::uint32_t((pairs[i] >> 32) << 16) | std::uint32_t(pairs[i] & 0xffffu);
    for (int shift = 0; shift < 32; shift += 11) {
        std::uint32_t counts[2048] = {};
        for (const std::uint32_t k : keys)
            ++counts[(k >> shift) & 2047u];
        std::uint32_t sum = 0;
        for (std::uint32_t& c : counts) {
            const std::uint32_t n = c;
            c = sum;
            sum += n;
        }
        for (const std::uint32_t k : keys)
            spare[counts[(k >> shift) & 2047u]++] = k;
        keys.swap(spare);
    }
    for (std::size_t i = 0; i < pairs.size(); ++i)
        pairs[i] = (std::uint64_t(keys[i] >> 16) << 32) | (keys[i] & 0xffffu);
}

void GridBroadphase::collect(const Aabb& box, std::vector<std::uint32_t>& out) const {
    auto consider = [&](std::uint32_t id) {
        if (stamp_[id] == stampValue_ || !hot_[id].bounds.overlaps(box)) return;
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
            const std::uint32_t index = cellIndex_.find(cellKey(x, z));
            if (index == ~0u) continue;
            for (const std::uint32_t id : cells_[index].members)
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
