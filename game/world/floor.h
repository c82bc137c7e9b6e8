// One sea tile. It knows where its neighbours belong (anchor objects placed in the tile template,
// at the centres of the adjacent tiles) and asks the FloorManager to re-lay the sea around it
// whenever something enters its trigger volume.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "game/world/pooled_object.h"

namespace sw {

struct FieldProblem;

class Floor : public IPooledObject {
public:
    static void describe(TypeBuilder<Floor>& t);
    std::vector<Handle<GameObject>> spawnPositions;

    const std::vector<Handle<GameObject>>& getSpawnPositions() const { return spawnPositions; }
    // The anchors' positions minus the tile's (lost anchors left out).
    std::vector<Vec3> anchorOffsets() const;
    // Why the anchors cannot tile the sea (a load error), or nothing.
    std::optional<FieldProblem> anchorProblem() const;

    void onObjectSpawn() override {}
    void onObjectDeSpawn() override {}
    void onTriggerEnter(Collider& other) override;
};

} // namespace sw
