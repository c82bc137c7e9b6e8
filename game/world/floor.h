// One sea tile. It knows where its neighbours belong (anchor objects placed in the tile template,
// at the centres of the adjacent tiles) and asks the FloorManager to re-lay the sea around it
// whenever something enters its trigger volume.
#pragma once

#include <vector>

#include "engine/core/game_object.h"
#include "game/world/pooled_object.h"

namespace sw {

class Floor : public IPooledObject {
public:
    static void describe(TypeBuilder<Floor>& t);
    std::vector<Handle<GameObject>> spawnPositions;

    const std::vector<Handle<GameObject>>& getSpawnPositions() const { return spawnPositions; }

    void onObjectSpawn() override {}
    void onObjectDeSpawn() override {}
    void onTriggerEnter(Collider& other) override;
};

} // namespace sw
