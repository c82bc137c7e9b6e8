/*
 * Finds which axis-aligned boxes may touch, using a hash map of square cells over x and z; height
 * is checked only when two boxes are compared. Each proxy id indexes parallel arrays of bounds,
 * flags and listed cells, while proxies spanning too many cells go to a separate list that is
 * checked directly. update() only stores bounds and queues the id; settle() later moves it between
 * cells. insert(), remove() and findPairs() settle by themselves, but the queries require settle()
 * to have run after the last update.
 */
#include "engine/physics/broadphase.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>

namespace sw::physics {
namespace {

// Clamping finite coordinates to this range keeps the float-to-int cast defined and lets hi - lo +
// 1 fit an int: at most 2^30 + 1.
constexpr int kCellLimit = 1 << 29;
// A proxy over more cells than this is checked against everything instead of listed per cell.
constexpr long kHugeCells = 256;

int cellCoordinate(float v, float inverseCell) {
    // Truncation then a correction: a floor without a library call, and without branches (the
    // sign of a coordinate is a coin toss across the sea, which a branch would keep mispredicting).
    const float c = std::min(std::max(v * inverseCell, -float(kCellLimit)), float(kCellLimit));
    // -2.3 truncates to -2, which is above the input, so 1 comes off and gives -3; 2.3 stays 2.
    const int i = static_cast<int>(c);
    return i - int(c < float(i));
}

std::uint64_t cellKey(int x, int z) {
    // z passes through 32 bits unsigned first, or a negative z would fill the upper half with ones
    // and wipe out x.
    return (std::uint64_t(std::uint32_t(x)) << 32) | std::uint32_t(z);
}

std::uint64_t pairKey(std::uint32_t a, std::uint32_t b) {
    // The smaller id takes the upper half, so (7, 3) and (3, 7) give one key and sorted keys run
    // by lower id.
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

// Later entries shift down by one, so the order survives. Dropping back to the inline capacity
// copies the ids home, because the count alone decides which storage is read.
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
    if (slots_.empty()) return ~0u;
    const std::size_t mask = slots_.size() - 1;
    // Linear probing: a slot with value ~0u ends the search as absent, so that value cannot be
    // stored. The table is never more than half full, so such a slot exists.
    for (std::size_t i = slotOf(key);; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (slot.value == ~0u) return ~0u;
        if (slot.key == key) return slot.value;
    }
}

std::uint32_t CellMap::findOrInsert(std::uint64_t key, std::uint32_t value, bool& inserted) {
    // Grows before the table could pass half full: 1024 slots take 512 entries and the next call
    // doubles them. An empty table gets its first slots here too.
    if ((count_ + 1) * 2 > slots_.size()) grow();
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = slotOf(key);; i = (i + 1) & mask) {
        Slot& slot = slots_[i];
        if (slot.value == ~0u) {
            slot.key = key;
            slot.value = value;
            ++count_;
            inserted = true;
            return value;
        }
        if (slot.key == key) {
            inserted = false;
            return slot.value;
        }
    }
}

void CellMap::grow() {
    std::vector<Slot> old;
    old.swap(slots_);
    const std::size_t capacity = old.empty() ? 1024 : old.size() * 2;
    slots_.assign(capacity, Slot{});
    shift_ = 64 - int(std::countr_zero(capacity));
    count_ = 0;
    bool inserted = false;
    for (const Slot& slot : old)
        if (slot.value != ~0u) findOrInsert(slot.key, slot.value, inserted);
}

void CellMap::clear() {
    std::fill(slots_.begin(), slots_.end(), Slot{});
    count_ = 0;
}

void GridBroadphase::cellRange(const Aabb& b, CellRange& r) const {
    // Both ends are inclusive: with cells of 4, x from 3 to 9 covers cells 0 to 2.
    r.lo[0] = cellCoordinate(b.min.x, inverseCell_);
    r.lo[1] = cellCoordinate(b.min.z, inverseCell_);
    r.hi[0] = cellCoordinate(b.max.x, inverseCell_);
    r.hi[1] = cellCoordinate(b.max.z, inverseCell_);
}

std::uint32_t GridBroadphase::enterCell(std::uint32_t id, int x, int z) {
    bool inserted = false;
    const std::uint32_t index =
        cellIndex_.findOrInsert(cellKey(x, z), std::uint32_t(cells_.size()), inserted);
    if (inserted) {
        cells_.emplace_back();
        cellMoving_.push_back(0);
        if (crowded_.size() * 64 < cells_.size()) growCrowded(crowded_.size() + 1);
        cells_.back().x = x;
        cells_.back().z = z;
    }
    Cell& cell = cells_[index];
    if (cell.count == 0 && !inserted) --emptyCells_;
    if (cell.count < Cell::kInline) {
        cell.inline_[cell.count] = id;
    } else {
        // The inline slots are full: all ids move to a spill list, and inline_[0] now holds that
        // list's index instead of an id.
        if (cell.count == Cell::kInline) {
            std::uint32_t spill;
            if (freeSpills_.empty()) {
                spill = std::uint32_t(spill_.size());
                spill_.emplace_back();
            } else {
                spill = freeSpills_.back();
                freeSpills_.pop_back();
            }
            spill_[spill].assign(cell.inline_, cell.inline_ + Cell::kInline);
            cell.inline_[0] = spill;
        }
        spill_[cell.inline_[0]].push_back(id);
    }
    ++cell.count;
    // Reads the Static flag, so the flag must be set before listing and stay the same until the
    // proxy has left its cells.
    if (!has(id, Static)) ++cellMoving_[index];
    updateCrowded(index);
    return index;
}

void GridBroadphase::leaveCell(std::uint32_t id, std::uint32_t index) {
    Cell& cell = cells_[index];
    if (cell.count <= Cell::kInline) {
        std::uint32_t* last = cell.inline_ + cell.count;
        std::uint32_t* found = std::find(cell.inline_, last, id);
        if (found == last) return;
        std::copy(found + 1, last, found);
    } else {
        const std::uint32_t spill = cell.inline_[0];
        std::vector<std::uint32_t>& list = spill_[spill];
        const auto found = std::find(list.begin(), list.end(), id);
        if (found == list.end()) return;
        list.erase(found);
        // Back to the inline capacity: the ids return to the cell and the list is freed for reuse.
        // The index was read earlier because this copy overwrites inline_[0].
        if (list.size() == Cell::kInline) {
            std::copy(list.begin(), list.end(), cell.inline_);
            list.clear();
            freeSpills_.push_back(spill);
        }
    }
    --cell.count;
    if (!has(id, Static)) --cellMoving_[index];
    updateCrowded(index);
    if (cell.count == 0) ++emptyCells_;
}

void GridBroadphase::list(std::uint32_t id) {
    CellRange& r = hot_[id].range;
    cellRange(hot_[id].bounds, r);
    // 16 by 16 cells are still listed one by one; 16 by 17 make the proxy huge, and it then has no
    // cell entries at all.
    const long count = long(r.hi[0] - r.lo[0] + 1) * long(r.hi[1] - r.lo[1] + 1);
    if (count > kHugeCells) {
        flags_[id] |= Huge;
        huge_.push_back(id);
        return;
    }
    MemberList& mine = proxyCells_[id];
    // relist() finds cells by position in this list, so x must stay the outer loop and z the inner
    // one.
    for (int x = r.lo[0]; x <= r.hi[0]; ++x)
        for (int z = r.lo[1]; z <= r.hi[1]; ++z)
            mine.push_back(enterCell(id, x, z));
}

void GridBroadphase::unlist(std::uint32_t id) {
    if (has(id, Huge)) {
        huge_.erase(std::find(huge_.begin(), huge_.end(), id));
        flags_[id] &= std::uint8_t(~Huge);
    }
    for (const std::uint32_t c : proxyCells_[id])
        leaveCell(id, c);
    proxyCells_[id].clear();
}

// A proxy that crossed a cell border leaves only the cells it no longer covers and enters only the
// new ones: the cells it keeps are not touched, which spares most of the scattered memory reads.
void GridBroadphase::relist(std::uint32_t id, const CellRange& next) {
    CellRange& old = hot_[id].range;
    const long count = long(next.hi[0] - next.lo[0] + 1) * long(next.hi[1] - next.lo[1] + 1);
    if (has(id, Huge) || count > kHugeCells) {
        unlist(id);
        list(id);
        return;
    }
    // Turns a cell into its place in the old list: for x 2 to 3 and z 5 to 7 the span is 3, so
    // cell (3, 6) is entry 1 * 3 + 1 = 4.
    const int oldSpanZ = old.hi[1] - old.lo[1] + 1;
    auto inOld = [&](int x, int z) {
        return x >= old.lo[0] && x <= old.hi[0] && z >= old.lo[1] && z <= old.hi[1];
    };
    auto inNext = [&](int x, int z) {
        return x >= next.lo[0] && x <= next.hi[0] && z >= next.lo[1] && z <= next.hi[1];
    };
    MemberList& mine = proxyCells_[id];
    const std::uint32_t* oldCells = mine.begin();
    for (int x = old.lo[0]; x <= old.hi[0]; ++x)
        for (int z = old.lo[1]; z <= old.hi[1]; ++z)
            if (!inNext(x, z)) leaveCell(id, oldCells[(x - old.lo[0]) * oldSpanZ + (z - old.lo[1])]);
    // Built aside because oldCells points into the list being replaced, and in the new range's
    // order so that the next relist can index it.
    std::vector<std::uint32_t>& fresh = relistScratch_;
    fresh.clear();
    for (int x = next.lo[0]; x <= next.hi[0]; ++x)
        for (int z = next.lo[1]; z <= next.hi[1]; ++z)
            fresh.push_back(inOld(x, z) ? oldCells[(x - old.lo[0]) * oldSpanZ + (z - old.lo[1])]
                                        : enterCell(id, x, z));
    mine.clear();
    for (const std::uint32_t c : fresh)
        mine.push_back(c);
    // Last, since inOld and the index arithmetic read the old range through this reference.
    old = next;
}

// Empty cells are kept for reuse while the proxies roam nearby; dropped once they make up a quarter,
// which keeps the cells that pair checks read compact.
void GridBroadphase::dropEmptyCells() {
    if (emptyCells_ <= 4096 || emptyCells_ * 4 <= cells_.size()) return;
    std::vector<std::uint32_t> remap(cells_.size(), ~0u);
    std::vector<Cell> kept;
    std::vector<std::uint32_t> keptMoving;
    cellIndex_.clear();
    for (std::uint32_t c = 0; c < cells_.size(); ++c) {
        if (cells_[c].count == 0) continue;
        remap[c] = std::uint32_t(kept.size());
        bool inserted = false;
        cellIndex_.findOrInsert(cellKey(cells_[c].x, cells_[c].z), remap[c], inserted);
        kept.push_back(cells_[c]);
        keptMoving.push_back(cellMoving_[c]);
    }
    cells_.swap(kept);
    cellMoving_.swap(keptMoving);
    crowded_.clear();
    crowdedWords_.clear();
    growCrowded((cells_.size() + 63) / 64);
    for (std::uint32_t c = 0; c < cells_.size(); ++c)
        updateCrowded(c);
    // A listed cell has at least this proxy in it, so no entry maps to ~0u.
    for (MemberList& mine : proxyCells_) {
        std::uint32_t* cells = mine.data();
        for (std::size_t i = 0; i < mine.size(); ++i)
            cells[i] = remap[cells[i]];
    }
    emptyCells_ = 0;
}

void GridBroadphase::insert(std::uint32_t id, const Aabb& bounds, bool isStatic) {
    // Ids index the arrays directly, so a high id makes all of them that long. The new stamps are
    // 0, a value no query uses.
    if (id >= flags_.size()) {
        hot_.resize(id + 1);
        flags_.resize(id + 1, 0);
        proxyCells_.resize(id + 1);
        stamp_.resize(id + 1, 0);
        sizeBucket_.resize(id + 1, 0);
    }
    // Before the flags are overwritten: an id still in the queue would lose its Pending mark.
    // Inserting a present id replaces it.
    settle();
    if (contains(id)) remove(id);
    flags_[id] = std::uint8_t(Present | (isStatic ? Static : 0));
    hot_[id].bounds = bounds;
    list(id);
    if (!isStatic) {
        movingDirty_ = true;
        countSize(id, bounds);
    }
}

void GridBroadphase::countSize(std::uint32_t id, const Aabb& bounds) {
    const float width = std::max(bounds.max.x - bounds.min.x, bounds.max.z - bounds.min.z);
    // Buckets are half octaves: width 4 gives 4 and width 6 gives 5, both then offset to the
    // middle of the table. A width of zero ends up in bucket 0.
    const float halfOctaves = width > 0 ? std::floor(std::log2(width) * 2) : -1000.0f;
    const int bucket =
        std::clamp(int(std::max(halfOctaves, -1000.0f)) + kSizeBuckets / 2, 0, kSizeBuckets - 1);
    sizeBucket_[id] = std::uint8_t(bucket);
    ++sizeCounts_[bucket];
    ++movingCount_;
    sizesChanged_ = true;
}

void GridBroadphase::uncountSize(std::uint32_t id) {
    --sizeCounts_[sizeBucket_[id]];
    --movingCount_;
    sizesChanged_ = true;
}

// Cells about twice the median moving width hold a few proxies each, so a crowd costs few pair
// checks, while a proxy still spans only a few cells. The cells are rebuilt only when that size
// is half again larger or smaller than the current one, and a handful of movers never rebuilds.
void GridBroadphase::fitCells() {
    sizesChanged_ = false;
    constexpr std::uint32_t kFewMovers = 16;
    constexpr float kMinCell = 0.5f, kMaxCell = 256;
    if (movingCount_ < kFewMovers) return;
    std::uint32_t seen = 0;
    int median = 0;
    while (median < kSizeBuckets - 1 && (seen += sizeCounts_[median]) * 2 < movingCount_)
        ++median;
    // Takes the middle of the bucket: an offset of 4 gives 2^2.25, about 4.76, so cells of about
    // 9.5 are wanted. That rebuilds if the current size is below about 6.3 or above 14.3.
    const float width = std::exp2((float(median - kSizeBuckets / 2) + 0.5f) * 0.5f);
    const float wanted = std::clamp(2 * width, kMinCell, kMaxCell);
    if (wanted > cellSize_ * 1.5f || wanted * 1.5f < cellSize_) rebuild(wanted);
}

void GridBroadphase::rebuild(float size) {
    settle();
    setCellSize(size);
    cells_.clear();
    cellMoving_.clear();
    crowded_.clear();
    crowdedWords_.clear();
    spill_.clear();
    freeSpills_.clear();
    cellIndex_.clear();
    emptyCells_ = 0;
    huge_.clear();
    // The cells are already gone, so the lists are cleared without leaveCell(). Huge depends on
    // the cell size, and list() decides it again.
    for (std::uint32_t id = 0; id < flags_.size(); ++id) {
        proxyCells_[id].clear();
        flags_[id] &= std::uint8_t(~Huge);
    }
    for (std::uint32_t id = 0; id < flags_.size(); ++id)
        if (has(id, Present)) list(id);
}

void GridBroadphase::update(std::uint32_t id, const Aabb& bounds) {
    // The new bounds count at once for box tests; the listed range stays the old one until
    // settle(). The id must have been inserted.
    hot_[id].bounds = bounds;
    CellRange r;
    cellRange(bounds, r);
    const CellRange& old = hot_[id].range;
    // Movement within the same cells costs nothing more, and the flag keeps an id from being
    // queued twice.
    if (r == old || has(id, Pending)) return;
    flags_[id] |= Pending;
    pending_.push_back(id);
}

void GridBroadphase::settle() {
    if (pending_.empty()) return;
    // Three stages a few proxies apart: fetch the proxy's records, then the cells it leaves and the
    // map slots of the cells it enters, then relist it.
    constexpr std::size_t kAhead = 16;
    const std::size_t n = pending_.size();
    for (std::size_t k = 0; k < n; ++k) {
        if (k + 2 * kAhead < n) {
            const std::uint32_t id = pending_[k + 2 * kAhead];
            __builtin_prefetch(&proxyCells_[id]);
            __builtin_prefetch(&hot_[id]);
        }
        if (k + kAhead < n) {
            const std::uint32_t id = pending_[k + kAhead];
            const CellRange& old = hot_[id].range;
            CellRange r;
            cellRange(hot_[id].bounds, r);
            for (const std::uint32_t c : proxyCells_[id])
                __builtin_prefetch(&cells_[c]);
            if (long(r.hi[0] - r.lo[0] + 1) * long(r.hi[1] - r.lo[1] + 1) <= 4)
                for (int x = r.lo[0]; x <= r.hi[0]; ++x)
                    for (int z = r.lo[1]; z <= r.hi[1]; ++z)
                        if (x < old.lo[0] || x > old.hi[0] || z < old.lo[1] || z > old.hi[1])
                            cellIndex_.prefetch(cellKey(x, z));
        }
        const std::uint32_t id = pending_[k];
        flags_[id] &= std::uint8_t(~Pending);
        CellRange r;
        // Works from the latest bounds, so several updates end in one relist, and a proxy that
        // came back to its old cells needs none.
        cellRange(hot_[id].bounds, r);
        if (!(r == hot_[id].range)) relist(id, r);
    }
    pending_.clear();
    dropEmptyCells();
}

void GridBroadphase::remove(std::uint32_t id) {
    if (!contains(id)) return;
    // The id may still be queued, and its Static and Huge flags are read below, so they are
    // cleared last.
    settle();
    unlist(id);
    dropEmptyCells();
    if (!has(id, Static)) {
        movingDirty_ = true;
        uncountSize(id);
    }
    flags_[id] = 0;
}

void GridBroadphase::findPairs(std::vector<std::uint64_t>& pairs) {
    pairs.clear();
    settle();
    if (fitCells_ && sizesChanged_) fitCells();
    if (movingDirty_) {
        moving_.clear();
        for (std::uint32_t id = 0; id < flags_.size(); ++id)
            if (has(id, Present) && !has(id, Static)) moving_.push_back(id);
        movingDirty_ = false;
    }
    // Only cells with two or more members can hold a pair. Their members' records are scattered,
    // so they are fetched a few cells ahead of the checks.
    crowdedList_.clear();
    // bits & (bits - 1) clears the lowest set bit, so the loop visits set bits only: word 2 with
    // bits 0 and 2 lists cells 128 and 130.
    auto listWord = [&](std::size_t word) {
        for (std::uint64_t bits = crowded_[word]; bits; bits &= bits - 1)
            crowdedList_.push_back(std::uint32_t(word * 64 + std::size_t(std::countr_zero(bits))));
    };
    if (fastPairs_) {
        // One bit here stands for a word of crowded_, so a zero word skips 64 * 64 = 4096 cells.
        for (std::size_t top = 0; top < crowdedWords_.size(); ++top)
            for (std::uint64_t words = crowdedWords_[top]; words; words &= words - 1)
                listWord(top * 64 + std::size_t(std::countr_zero(words)));
    } else {
        for (std::size_t word = 0; word < crowded_.size(); ++word)
            listWord(word);
    }
    constexpr std::size_t kAhead = 16;
    for (std::size_t k = 0; k < crowdedList_.size(); ++k) {
        if (k + 2 * kAhead < crowdedList_.size()) __builtin_prefetch(&cells_[crowdedList_[k + 2 * kAhead]]);
        if (k + kAhead < crowdedList_.size())
            for (const std::uint32_t id : members(cells_[crowdedList_[k + kAhead]]))
                __builtin_prefetch(&hot_[id]);
        const Cell& cell = cells_[crowdedList_[k]];
        const std::span<const std::uint32_t> m = members(cell);
        // A cell of two or three (most cells of a sparse sea) is quicker to check directly.
        if (fastPairs_ && m.size() > 3) {
            pairsInCell(cell, m, pairs);
            continue;
        }
        const std::size_t n = m.size();
        if (fastPairs_ && n == 2) {
            // The commonest cell, a boat over a piece of scenery: its one pair, checked once.
            const std::uint32_t a = m[0], b = m[1];
            const CellRange &ra = hot_[a].range, &rb = hot_[b].range;
            // Two proxies may share several cells, but one is the low corner of their overlap: x
            // ranges 2 to 4 and 3 to 6 with z ranges 0 to 1 and 1 to 2 report only in cell (3, 1).
            if (cell.x == std::max(ra.lo[0], rb.lo[0]) && cell.z == std::max(ra.lo[1], rb.lo[1]) &&
                !(has(a, Static) && has(b, Static)) && hot_[a].bounds.overlaps(hot_[b].bounds))
                pairs.push_back(pairKey(a, b));
            continue;
        }
        // Every pair has a moving side: each moving member meets the static ones and the moving
        // ones after it, so static-static pairs are never looked at.
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint32_t a = m[i];
            if (has(a, Static)) continue;
            const Aabb& ba = hot_[a].bounds;
            const CellRange& ra = hot_[a].range;
            for (std::size_t j = 0; j < n; ++j) {
                const std::uint32_t b = m[j];
                // An earlier moving member has already met this one in its own turn; an earlier
                // static one has not, as statics take no turn.
                if (j == i || (j < i && !has(b, Static))) continue;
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
        // Huge proxies are in no cell. A static one meets the moving ones that are not huge; a
        // huge mover finds it in its own loop below.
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

// Every two members of the cell meet once. Their bounds are first copied into columns, so that
// the checks of one member against all the later ones are a plain loop over arrays, which the
// compiler runs several members at a time; the few that meet are then picked out.
void GridBroadphase::pairsInCell(const Cell& cell, std::span<const std::uint32_t> ids,
                                 std::vector<std::uint64_t>& pairs) {
    const std::size_t n = ids.size();
    CellColumns& c = columns_;
    if (c.minX.size() < n) c.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Hot& h = hot_[ids[i]];
        c.minX[i] = h.bounds.min.x, c.maxX[i] = h.bounds.max.x;
        c.minZ[i] = h.bounds.min.z, c.maxZ[i] = h.bounds.max.z;
        c.minY[i] = h.bounds.min.y, c.maxY[i] = h.bounds.max.y;
        // A pair is reported from the cell of its overlap's low corner: the cell where one of the
        // two starts over x, and one of the two over z.
        c.corner[i] = std::uint32_t(h.range.lo[0] == cell.x) | std::uint32_t(h.range.lo[1] == cell.z) << 1;
        c.isStatic[i] = std::uint32_t(has(ids[i], Static));
    }
    std::uint32_t* hit = c.hit.data();
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const float minX = c.minX[i], maxX = c.maxX[i], minZ = c.minZ[i], maxZ = c.maxZ[i];
        const float minY = c.minY[i], maxY = c.maxY[i];
        const std::uint32_t corner = c.corner[i], isStatic = c.isStatic[i];
        // Plain & instead of && keeps the loop free of branches. The corner bits must combine to
        // 3: one member starting in this column and one in this row, possibly the same. Touching
        // boxes count as overlapping.
        for (std::size_t j = i + 1; j < n; ++j)
            hit[j] = std::uint32_t(minX <= c.maxX[j]) & std::uint32_t(maxX >= c.minX[j]) &
                     std::uint32_t(minZ <= c.maxZ[j]) & std::uint32_t(maxZ >= c.minZ[j]) &
                     std::uint32_t(minY <= c.maxY[j]) & std::uint32_t(maxY >= c.minY[j]) &
                     std::uint32_t((corner | c.corner[j]) == 3) &
                     std::uint32_t((isStatic & c.isStatic[j]) == 0);
        const std::uint32_t a = ids[i];
        for (std::size_t j = i + 1; j < n; ++j)
            if (hit[j]) pairs.push_back(pairKey(a, ids[j]));
    }
}

void GridBroadphase::sortPairs(std::vector<std::uint64_t>& pairs) {
    // The short keys hold ids up to 65535 only, and a short list does not repay filling the
    // counter tables.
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
        // Turns counts into start positions: 2, 0, 3 becomes 0, 2, 2.
        for (std::uint32_t& c : counts) {
            const std::uint32_t n = c;
            c = sum;
            sum += n;
        }
        // Reading in order keeps equal digits in the order of the earlier passes, which the result
        // depends on.
        for (const std::uint32_t k : keys)
            spare[counts[(k >> shift) & 2047u]++] = k;
        keys.swap(spare);
    }
    for (std::size_t i = 0; i < pairs.size(); ++i)
        pairs[i] = (std::uint64_t(keys[i] >> 16) << 32) | (keys[i] & 0xffffu);
}

void GridBroadphase::collect(const Aabb& box, std::vector<std::uint32_t>& out) const {
    assert(pending_.empty() && "GridBroadphase: settle() before querying");
    auto consider = [&](std::uint32_t id) {
        // The stamp lets a proxy listed in several cells be reported once per query.
        if (stamp_[id] == stampValue_ || !hot_[id].bounds.overlaps(box)) return;
        stamp_[id] = stampValue_;
        out.push_back(id);
    };
    for (const std::uint32_t h : huge_)
        consider(h);
    CellRange r;
    cellRange(box, r);
    const long count = long(r.hi[0] - r.lo[0] + 1) * long(r.hi[1] - r.lo[1] + 1);
    // With more cells in the box than exist, scanning all proxies is the shorter way; huge ones
    // already reported are stopped by their stamp.
    if (count > long(cells_.size())) {
        for (std::uint32_t id = 0; id < flags_.size(); ++id)
            if (has(id, Present)) consider(id);
        return;
    }
    for (int x = r.lo[0]; x <= r.hi[0]; ++x)
        for (int z = r.lo[1]; z <= r.hi[1]; ++z) {
            const std::uint32_t index = cellIndex_.find(cellKey(x, z));
            if (index == ~0u) continue;
            for (const std::uint32_t id : members(cells_[index]))
                consider(id);
        }
}

void GridBroadphase::query(const Aabb& box, std::vector<std::uint32_t>& out) const {
    // A new stamp value makes all old marks stale without clearing them. When the counter wraps to
    // 0 the marks are reset, or very old ones could match again. Results are appended to out.
    if (++stampValue_ == 0) std::fill(stamp_.begin(), stamp_.end(), 0), stampValue_ = 1;
    collect(box, out);
}

void GridBroadphase::querySegment(Vec3 from, Vec3 to, float inflate, std::vector<std::uint32_t>& out) const {
    if (++stampValue_ == 0) std::fill(stamp_.begin(), stamp_.end(), 0), stampValue_ = 1;
    const float length = (to - from).length();
    // Short pieces keep the boxes close to a slanted segment. With length 50 and cells of 4 there
    // are ceil(50 / 8) = 7; zero length still gives one.
    const int pieces = std::max(1, std::min(100000, int(std::ceil(length / (cellSize_ * 2)))));
    for (int i = 0; i < pieces; ++i) {
        const Vec3 a = Vec3::lerp(from, to, float(i) / float(pieces));
        const Vec3 b = Vec3::lerp(from, to, float(i + 1) / float(pieces));
        // All pieces share one stamp value, so a proxy near several is added once. The results are
        // box overlaps, not exact hits on the segment.
        collect(Aabb{Vec3::min(a, b), Vec3::max(a, b)}.inflated(inflate), out);
    }
}

} // namespace sw::physics
