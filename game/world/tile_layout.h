// Growing and trimming a layout of sea tiles around a centre.
//
// A tile knows the points where its neighbours belong (its anchors). Trimming drops every tile
// farther than the radius; filling adds a tile on every free anchor nearer than the radius, one
// ring of neighbours per pass, until a pass adds nothing. The algorithm is independent of how
// tiles are made: a Host supplies them.
//
// Host requirements (Tile is a cheap copyable handle, e.g. a pointer):
//   Vec3 tilePosition(Tile) const;
//   std::size_t anchorCount(Tile) const;
//   Vec3 anchorPosition(Tile, std::size_t index) const;
//   Tile spawnTile(Vec3 center, Vec3 anchor);  // a tile standing on anchor; Tile{} when none
//   void releaseTile(Tile);
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/math.h"

namespace sw {

// Two tiles stand on the same point when they are closer than about 1e-5 units.
inline constexpr float kSameTileSqrDistance = 9.9999994e-11f;

inline bool isPositionFree(Vec3 position, const std::vector<Vec3>& taken) {
    for (const Vec3& p : taken)
        if ((p - position).sqrLength() < kSameTileSqrDistance) return false;
    return true;
}

// How a fill pass tells a taken point: by looking at every tile, or by a search among the tiles
// sorted along x, which looks only at those near the point in x (same answers, fewer looks).
enum class TileLookup { Scan, Sorted };

// The places of the tiles of one fill pass.
class TakenPlaces {
public:
    explicit TakenPlaces(TileLookup lookup) : lookup_(lookup) {}
    void reserve(std::size_t n) { places_.reserve(n); }
    void add(Vec3 p) {
        if (lookup_ == TileLookup::Scan) {
            places_.push_back(p);
            return;
        }
        if (!(p.x == p.x)) return; // a place that is not a number is never the same as another
        places_.insert(std::upper_bound(places_.begin(), places_.end(), p.x,
                                        [](float x, const Vec3& q) { return x < q.x; }),
                       p);
    }
    bool isFree(Vec3 position) const {
        if (lookup_ == TileLookup::Scan) return isPositionFree(position, places_);
        // Two places as close as kSameTileSqrDistance are within about 1e-5 of each other in x;
        // this reach keeps every such place in the range, whatever the rounding at that size.
        constexpr float kReach = 1e-4f;
        auto at = std::lower_bound(places_.begin(), places_.end(), position.x - kReach,
                                   [](const Vec3& q, float x) { return q.x < x; });
        for (; at != places_.end() && at->x <= position.x + kReach; ++at)
            if ((*at - position).sqrLength() < kSameTileSqrDistance) return false;
        return true;
    }

private:
    TileLookup lookup_;
    std::vector<Vec3> places_;
};

// One ring of growth from the tiles of `live` at and after `from`: what it laid, and whether
// a free anchor within the radius got no tile on its own place (the host refused it, or put it
// somewhere else).
template <class Tile>
struct GrownRing {
    std::vector<Tile> created;
    bool missed = false;
};

template <class Tile, class Host>
GrownRing<Tile> growRing(const std::vector<Tile>& live, Vec3 center, float radius, Host& host,
                         TileLookup lookup, std::size_t from) {
    // Tiles do not move during a pass, so their positions are read once.
    TakenPlaces taken(lookup);
    taken.reserve(live.size());
    for (const Tile& tile : live)
        taken.add(host.tilePosition(tile));
    GrownRing<Tile> ring;
    for (std::size_t i = live.size(); i-- > from;) {
        const Tile tile = live[i];
        const std::size_t anchors = host.anchorCount(tile);
        for (std::size_t a = 0; a < anchors; ++a) {
            const Vec3 anchor = host.anchorPosition(tile, a);
            // Tiles created in this pass are added to `taken` too, so one anchor point shared
            // by two tiles gets one tile. A non-finite anchor fails the distance test.
            if (!taken.isFree(anchor)) continue;
            if (!(Vec3::distance(anchor, center) < radius)) continue;
            const Tile fresh = host.spawnTile(center, anchor);
            if (fresh == Tile{}) {
                ring.missed = true;
                continue;
            }
            ring.created.push_back(fresh);
            const Vec3 laid = host.tilePosition(fresh);
            taken.add(laid);
            if (!((laid - anchor).sqrLength() < kSameTileSqrDistance)) ring.missed = true;
        }
    }
    return ring;
}

// One ring of growth: fills free anchors of the tiles in `live` (scanned last to first, anchors
// in order) that lie strictly within `radius` of center. Returns the new tiles, not yet in live.
template <class Tile, class Host>
std::vector<Tile> fillPass(const std::vector<Tile>& live, Vec3 center, float radius, Host& host,
                           TileLookup lookup = TileLookup::Scan) {
    return growRing(live, center, radius, host, lookup, 0).created;
}

// Repeats fill passes until one adds nothing, appending each pass's tiles to live.
//
// With the sorted lookup (the frame's shortcuts) a pass after the first looks only at the tiles
// the pass before laid: every older anchor was then taken, out of reach or filled, and stays so
// while nothing is given back, so looking again would lay nothing and ask the host for nothing.
// Unless an anchor missed its tile: then the next pass looks at every tile again.
template <class Tile, class Host>
void fillLayout(std::vector<Tile>& live, Vec3 center, float radius, Host& host,
                TileLookup lookup = TileLookup::Scan) {
    std::size_t from = 0;
    for (;;) {
        GrownRing<Tile> ring = growRing(live, center, radius, host, lookup, from);
        if (ring.created.empty()) return;
        from = lookup == TileLookup::Sorted && !ring.missed ? live.size() : 0;
        live.insert(live.end(), ring.created.begin(), ring.created.end());
    }
}

// Drops the tiles farther than radius from center (collected last to first, then given back in
// that order) and refills the layout around center.
template <class Tile, class Host>
void updateLayout(std::vector<Tile>& live, Vec3 center, float radius, Host& host,
                  TileLookup lookup = TileLookup::Scan) {
    std::vector<Tile> far;
    for (std::size_t i = live.size(); i-- > 0;)
        if (Vec3::distance(host.tilePosition(live[i]), center) > radius) far.push_back(live[i]);
    for (const Tile& tile : far) {
        std::erase(live, tile);
        host.releaseTile(tile);
    }
    fillLayout(live, center, radius, host, lookup);
}

} // namespace sw
