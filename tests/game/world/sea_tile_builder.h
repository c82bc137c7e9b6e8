// A sea tile made in code, as the sea tests and the streaming benchmark build it: a dormant
// "SeaTile" with a Floor whose anchors sit on the eight neighbour cells.
#pragma once

#include <memory>

#include "engine/core/world.h"
#include "game/world/floor.h"

namespace sw::test {

inline GameObject& buildSeaTile(World& world, Transform* parent, float tileSize) {
    GameObject& tile = world.createDormantObject("SeaTile", parent);
    auto floor = std::make_unique<Floor>();
    for (int x = -1; x <= 1; ++x)
        for (int z = -1; z <= 1; ++z) {
            if (x == 0 && z == 0) continue;
            GameObject& anchor = world.createDormantObject("Anchor", &tile.transform());
            anchor.transform().setLocalPosition({float(x) * tileSize, 0, float(z) * tileSize});
            floor->spawnPositions.emplace_back(&anchor);
        }
    tile.addComponent(std::move(floor), 0);
    return tile;
}

} // namespace sw::test
