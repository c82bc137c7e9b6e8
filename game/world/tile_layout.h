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

// One ring of growth: fills free anchors of the tiles in `live` (scanned last to first, anchors
// in order) that lie strictly within `radius` of center. Returns the new tiles, not yet in live.
template <class Tile, class Host>
std::vector<Tile> fillPass(const std::vector<Tile>& live, Vec3 center, float radius, Host& host) {
    // Tiles do not move during a pass, so their positions are read once.
    std::vector<Vec3> taken;
    taken.reserve(live.size());
    for (const Tile& tile : live)
        taken.push_back(host.tilePosition(tile));
    std::vector<Tile> created;
    for (std::size_t i = live.size(); i-- > 0;) {
        const Tile tile = live[i];
        const std::size_t anchors = host.anchorCount(tile);
        for (std::size_t a = 0; a < anchors; ++a) {
            const Vec3 anchor = host.anchorPosition(tile, a);
            // Tiles created in this pass are appended to `taken` too, so one anchor point shared
            // by two tiles gets one tile. A non-finite anchor fails the distance test.
            if (!isPositionFree(anchor, taken)) continue;
            if (!(Vec3::distance(anchor, center) < radius)) continue;
            const Tile fresh = host.spawnTile(center, anchor);
            if (fresh == Tile{}) continue;
            created.push_back(fresh);
            taken.push_back(host.tilePosition(fresh));
        }
    }
    return created;
}

// Repeats fill passes until one adds nothing, appending each pass's tiles to live.
template <class Tile, class Host>
void fillLayout(std::vector<Tile>& live, Vec3 center, float radius, Host& host) {
    for (;;) {
        std::vector<Tile> created = fillPass(live, center, radius, host);
        if (created.empty()) return;
        live.insert(live.end(), created.begin(), created.end());
    }
}

// Drops the tiles farther than radius from center (collected last to first, then given back in
// that order) and refills the layout around center.
template <class Tile, class Host>
void updateLayout(std::vector<Tile>& live, Vec3 center, float radius, Host& host) {
    std::vector<Tile> far;
    for (std::size_t i = live.size(); i-- > 0;)
        if (Vec3::distance(host.tilePosition(live[i]), center) > radius) far.push_back(live[i]);
    for (const Tile& tile : far) {
        std::erase(live, tile);
        host.releaseTile(tile);
    }
    fillLayout(live, center, radius, host);
}

} // namespace sw
