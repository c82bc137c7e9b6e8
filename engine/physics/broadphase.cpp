#include "engine/physics/broadphase.h"

#include <algorithm>
#include <cmath>

namespace sw::physics {
namespace {

constexpr int kCellBits = 21;
constexpr int kCellOffset = 1 << (kCellBits - 1);
constexpr std::uint64_t kCellMask = (1ull << kCellBits) - 1;
// A proxy over more cells than this is checked against everything instead of listed per cell.
constexpr long kHugeCells = 512;

int cellCoordinate(float v, float inverseCell) {
    const float c = std::floor(v * inverseCell);
    return static_cast<int>(clamp(c, -float(kCellOffset - 1), float(kCellOffset - 1)));
}

std::uint64_t cellKey(int x, int y, int z) {
    return (std::uint64_t(x + kCellOffset) << (2 * kCellBits)) |
           (std::uint64_t(y + kCellOffset) << kCellBits) | std::uint64_t(z + kCellOffset);
}

std::uint64_t pairKey(std::uint32_t a, std::uint32_t b) {
    return a < b ? (std::uint64_t(a) << 32) | b : (std::uint64_t(b) << 32) | a;
}

} // namespace

void GridBroadphase::cellRange(const Aabb& b, int lo[3], int hi[3]) const {
    lo[0] = cellCoordinate(b.min.x, inverseCell_);
    lo[1] = cellCoordinate(b.min.y, inverseCell_);
    lo[2] = cellCoordinate(b.min.z, inverseCell_);
    hi[0] = cellCoordinate(b.max.x, inverseCell_);
    hi[1] = cellCoordinate(b.max.y, inverseCell_);
    hi[2] = cellCoordinate(b.max.z, inverseCell_);
}

void GridBroadphase::fill(Side& side, const std::vector<Proxy>& proxies) const {
    side.proxies = proxies;
    side.entries.clear();
    side.huge.clear();
    for (std::uint32_t i = 0; i < proxies.size(); ++i) {
        int lo[3], hi[3];
        cellRange(proxies[i].bounds, lo, hi);
        const long cells = long(hi[0] - lo[0] + 1) * (hi[1] - lo[1] + 1) * (hi[2] - lo[2] + 1);
        if (cells > kHugeCells) {
            side.huge.push_back(i);
            continue;
        }
        for (int x = lo[0]; x <= hi[0]; ++x)
            for (int y = lo[1]; y <= hi[1]; ++y)
                for (int z = lo[2]; z <= hi[2]; ++z)
                    side.entries.push_back({cellKey(x, y, z), i});
    }
    std::sort(side.entries.begin(), side.entries.end());
    std::uint32_t maxId = 0;
    for (const Proxy& p : proxies)
        maxId = std::max(maxId, p.id + 1);
    if (stamp_.size() < maxId) stamp_.resize(maxId, 0);
}

void GridBroadphase::setStatic(const std::vector<Proxy>& proxies) {
    fill(static_, proxies);
}

void GridBroadphase::setMoving(const std::vector<Proxy>& proxies) {
    fill(moving_, proxies);
}

bool GridBroadphase::lowCornerIn(const Aabb& a, const Aabb& b, std::uint64_t cell) const {
    const Vec3 corner = Vec3::max(a.min, b.min);
    return cellKey(cellCoordinate(corner.x, inverseCell_), cellCoordinate(corner.y, inverseCell_),
                   cellCoordinate(corner.z, inverseCell_)) == cell;
}

void GridBroadphase::findPairs(std::vector<std::uint64_t>& pairs) const {
    pairs.clear();
    const std::vector<Entry>& mv = moving_.entries;
    const std::vector<Entry>& st = static_.entries;
    std::size_t m = 0, s = 0;
    while (m < mv.size()) {
        const std::uint64_t cell = mv[m].cell;
        std::size_t mEnd = m;
        while (mEnd < mv.size() && mv[mEnd].cell == cell)
            ++mEnd;
        while (s < st.size() && st[s].cell < cell)
            ++s;
        std::size_t sEnd = s;
        while (sEnd < st.size() && st[sEnd].cell == cell)
            ++sEnd;
        for (std::size_t i = m; i < mEnd; ++i) {
            const Proxy& a = moving_.proxies[mv[i].proxy];
            for (std::size_t j = i + 1; j < mEnd; ++j) {
                const Proxy& b = moving_.proxies[mv[j].proxy];
                if (a.bounds.overlaps(b.bounds) && lowCornerIn(a.bounds, b.bounds, cell))
                    pairs.push_back(pairKey(a.id, b.id));
            }
            for (std::size_t j = s; j < sEnd; ++j) {
                const Proxy& b = static_.proxies[st[j].proxy];
                if (a.bounds.overlaps(b.bounds) && lowCornerIn(a.bounds, b.bounds, cell))
                    pairs.push_back(pairKey(a.id, b.id));
            }
        }
        m = mEnd;
        s = sEnd;
    }
    // Huge proxies against everything that moves (and huge moving ones against statics too).
    auto againstAll = [&](const Proxy& h, const Side& side, bool skipHuge) {
        for (std::uint32_t i = 0; i < side.proxies.size(); ++i) {
            if (skipHuge && std::find(side.huge.begin(), side.huge.end(), i) != side.huge.end()) continue;
            const Proxy& p = side.proxies[i];
            if (p.id != h.id && h.bounds.overlaps(p.bounds)) pairs.push_back(pairKey(h.id, p.id));
        }
    };
    for (const std::uint32_t hi : moving_.huge) {
        againstAll(moving_.proxies[hi], moving_, false);
        againstAll(moving_.proxies[hi], static_, false);
    }
    for (const std::uint32_t hi : static_.huge)
        againstAll(static_.proxies[hi], moving_, true);
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
}

void GridBroadphase::collect(const Side& side, const Aabb& box, std::vector<std::uint32_t>& out) const {
    auto consider = [&](std::uint32_t proxy) {
        const Proxy& p = side.proxies[proxy];
        if (stamp_[p.id] == stampValue_ || !p.bounds.overlaps(box)) return;
        stamp_[p.id] = stampValue_;
        out.push_back(p.id);
    };
    for (const std::uint32_t h : side.huge)
        consider(h);
    int lo[3], hi[3];
    cellRange(box, lo, hi);
    const long cells = long(hi[0] - lo[0] + 1) * (hi[1] - lo[1] + 1) * (hi[2] - lo[2] + 1);
    if (cells > long(side.entries.size())) {
        for (std::uint32_t i = 0; i < side.proxies.size(); ++i)
            consider(i);
        return;
    }
    for (int x = lo[0]; x <= hi[0]; ++x)
        for (int y = lo[1]; y <= hi[1]; ++y)
            for (int z = lo[2]; z <= hi[2]; ++z) {
                const std::uint64_t key = cellKey(x, y, z);
                auto it = std::lower_bound(side.entries.begin(), side.entries.end(), Entry{key, 0});
                for (; it != side.entries.end() && it->cell == key; ++it)
                    consider(it->proxy);
            }
}

void GridBroadphase::query(const Aabb& box, std::vector<std::uint32_t>& out) const {
    if (++stampValue_ == 0) std::fill(stamp_.begin(), stamp_.end(), 0), stampValue_ = 1;
    collect(static_, box, out);
    collect(moving_, box, out);
}

void GridBroadphase::querySegment(Vec3 from, Vec3 to, float inflate, std::vector<std::uint32_t>& out) const {
    if (++stampValue_ == 0) std::fill(stamp_.begin(), stamp_.end(), 0), stampValue_ = 1;
    const float length = (to - from).length();
    const int pieces = std::max(1, std::min(100000, int(std::ceil(length / (cellSize_ * 2)))));
    for (int i = 0; i < pieces; ++i) {
        const Vec3 a = Vec3::lerp(from, to, float(i) / float(pieces));
        const Vec3 b = Vec3::lerp(from, to, float(i + 1) / float(pieces));
        const Aabb box = Aabb{Vec3::min(a, b), Vec3::max(a, b)}.inflated(inflate);
        collect(static_, box, out);
        collect(moving_, box, out);
    }
}

} // namespace sw::physics
