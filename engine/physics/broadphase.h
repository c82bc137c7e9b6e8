// Uniform-grid broad phase over the horizontal plane (internal).
//
// The sea is flat and wide, so cells divide x and z only; heights are compared per pair. Each proxy
// remembers the cells it is listed in and is relisted only when its bounds cross a cell border
// (leaving and entering just the cells that changed, all the crossings of a step together), so a
// step costs about one bounds update per moving proxy plus the pairs it meets. A pair is
// reported from the one cell holding the low corner of the two bounds' overlap, so it comes once.
// Cost grows with the number of proxies, not with the size of the sea.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/physics/shapes.h"

namespace sw::physics {

// Cell key -> cell index, open addressing. Cells are never removed one by one (the grid rebuilds
// the whole map when it drops empty cells), so there is no deletion.
class CellMap {
public:
    void prefetch(std::uint64_t key) const {
        if (!slots_.empty()) __builtin_prefetch(&slots_[slotOf(key)]);
    }
    // The index stored under key, inserting `value` first when the key is new.
    std::uint32_t findOrInsert(std::uint64_t key, std::uint32_t value, bool& inserted);
    // The index stored under key, or ~0u.
    std::uint32_t find(std::uint64_t key) const;
    void clear();

private:
    std::size_t slotOf(std::uint64_t key) const {
        return std::size_t((key * 0x9E3779B97F4A7C15ull) >> shift_);
    }
    void grow();
    // Key and value side by side: a lookup touches one cache line.
    struct Slot {
        std::uint64_t key = 0;
        std::uint32_t value = ~0u; // ~0u: empty slot
    };
    std::vector<Slot> slots_;
    std::size_t count_ = 0;
    int shift_ = 64;
};

// The proxies listed in one cell: a few inline (most cells), more on the heap.
class MemberList {
public:
    bool empty() const { return count_ == 0; }
    std::size_t size() const { return count_; }
    const std::uint32_t* begin() const { return count_ <= kInline ? inline_ : heap_.data(); }
    const std::uint32_t* end() const { return begin() + count_; }
    const std::uint32_t& operator[](std::size_t i) const { return begin()[i]; }
    void push_back(std::uint32_t v);
    void erase(std::uint32_t v); // keeps the order of the rest
    void clear() { count_ = 0, heap_.clear(); }
    std::uint32_t* data() { return count_ <= kInline ? inline_ : heap_.data(); }

private:
    static constexpr std::uint32_t kInline = 6;
    std::uint32_t count_ = 0;
    std::uint32_t inline_[kInline] = {};
    std::vector<std::uint32_t> heap_;
};

class GridBroadphase {
public:
    void setCellSize(float size) { cellSize_ = size, inverseCell_ = 1.0f / size; }
    // Cells sized from the moving proxies: about twice the width of the typical one, chosen again
    // (every proxy relisted) when their widths drift far from it. Pairs and query answers do not
    // depend on the cell size, only their cost does.
    void setFitCells(bool on) { fitCells_ = on, sizesChanged_ = true; }
    float cellSize() const { return cellSize_; }
    // Whether a crowded cell's pairs are checked from a packed copy of its members' bounds (the
    // same pairs, found faster) or one member at a time as before.
    void setFastPairs(bool on) { fastPairs_ = on; }

    // Proxies are keyed by a caller id (small integers). Static proxies never pair with each other.
    void insert(std::uint32_t id, const Aabb& bounds, bool isStatic);
    // Records new bounds. A proxy that crossed a cell border is relisted later, by settle(), with
    // the other crossings of the step: their scattered cell reads then overlap instead of queueing.
    void update(std::uint32_t id, const Aabb& bounds);
    // Applies the pending relistings. findPairs, insert and remove settle first; call it before
    // the queries.
    void settle();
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
        bool operator==(const CellRange&) const = default;
    };
    // Half a cache line: most cells hold a few proxies; a crowded one spills them all into a
    // list of spill_, whose index then takes the first inline place.
    struct Cell {
        static constexpr std::uint32_t kInline = 5;
        int x = 0, z = 0;
        std::uint32_t count = 0;
        std::uint32_t inline_[kInline] = {};
    };
    std::span<const std::uint32_t> members(const Cell& c) const {
        return {c.count <= Cell::kInline ? c.inline_ : spill_[c.inline_[0]].data(), c.count};
    }
    enum Flag : std::uint8_t { Present = 1, Static = 2, Huge = 4, Pending = 8 };
    void cellRange(const Aabb& b, CellRange& r) const;
    void list(std::uint32_t id);
    void unlist(std::uint32_t id);
    void relist(std::uint32_t id, const CellRange& next);
    std::uint32_t enterCell(std::uint32_t id, int x, int z);
    void leaveCell(std::uint32_t id, std::uint32_t cell);
    void dropEmptyCells();
    void collect(const Aabb& box, std::vector<std::uint32_t>& out) const;
    void sortPairs(std::vector<std::uint64_t>& pairs);
    void fitCells();
    void rebuild(float cellSize);
    void countSize(std::uint32_t id, const Aabb& bounds);
    void uncountSize(std::uint32_t id);
    void pairsInCell(const Cell& cell, std::span<const std::uint32_t> ids, std::vector<std::uint64_t>& pairs);
    void updateCrowded(std::uint32_t cell) {
        markCrowded(cell, cells_[cell].count >= 2 && cellMoving_[cell] > 0);
    }
    void markCrowded(std::uint32_t cell, bool on) {
        std::uint64_t& word = crowded_[cell >> 6];
        if (on)
            word |= 1ull << (cell & 63);
        else
            word &= ~(1ull << (cell & 63));
        const std::uint32_t w = cell >> 6;
        if (word)
            crowdedWords_[w >> 6] |= 1ull << (w & 63);
        else
            crowdedWords_[w >> 6] &= ~(1ull << (w & 63));
    }
    void growCrowded(std::size_t words) {
        crowded_.resize(words, 0);
        crowdedWords_.resize((words + 63) / 64, 0);
    }
    bool has(std::uint32_t id, Flag f) const { return (flags_[id] & f) != 0; }

    float cellSize_ = 12, inverseCell_ = 1.0f / 12;
    bool fastPairs_ = true;
    // Moving proxies by width when inserted, in half-octave buckets, for fitting the cells.
    bool fitCells_ = false, sizesChanged_ = false;
    static constexpr int kSizeBuckets = 48;
    std::uint32_t sizeCounts_[kSizeBuckets] = {};
    std::uint32_t movingCount_ = 0;
    std::vector<std::uint8_t> sizeBucket_;
    // A crowded cell's members as its pair checks read them, one array per field.
    struct CellColumns {
        std::vector<float> minX, maxX, minZ, maxZ, minY, maxY;
        std::vector<std::uint32_t> corner; // bit 0: starts over x in the cell, bit 1: over z
        std::vector<std::uint32_t> isStatic, hit;
        void resize(std::size_t n) {
            for (std::vector<float>* v : {&minX, &maxX, &minZ, &maxZ, &minY, &maxY})
                v->resize(n);
            for (std::vector<std::uint32_t>* v : {&corner, &isStatic, &hit})
                v->resize(n);
        }
    };
    CellColumns columns_;
    struct Hot {
        Aabb bounds;
        CellRange range;
    };
    std::vector<Hot> hot_; // read together by every pair check

    std::vector<std::uint8_t> flags_;
    // Indices into cells_ of the proxy's cell range, x major then z.
    std::vector<MemberList> proxyCells_;
    std::vector<std::uint32_t> relistScratch_;
    std::vector<std::uint32_t> pending_; // proxies whose bounds left their listed cells
    std::vector<Cell> cells_;
    std::vector<std::vector<std::uint32_t>> spill_;
    std::vector<std::uint32_t> freeSpills_;
    std::vector<std::uint32_t> cellMoving_; // per cell: members that are not static
    // One bit per cell that can hold a pair: two or more members, at least one of them moving
    // (static scenery never pairs with itself, so cells of scenery alone are not walked).
    std::vector<std::uint64_t> crowded_;
    // One bit per word of crowded_ that is not zero: a sea of scenery has thousands of cells and
    // few crowded ones, so the walk skips the empty words 64 at a time.
    std::vector<std::uint64_t> crowdedWords_;
    std::vector<std::uint32_t> crowdedList_;
    CellMap cellIndex_;
    std::size_t emptyCells_ = 0; // listed in cellIndex_ but without members
    std::vector<std::uint32_t> huge_;
    std::vector<std::uint32_t> moving_; // ids of moving proxies, ascending
    bool movingDirty_ = false;
    std::vector<std::uint32_t> sortKeys_, sortSpare_;
    mutable std::vector<std::uint32_t> stamp_;
    mutable std::uint32_t stampValue_ = 0;
};

} // namespace sw::physics
