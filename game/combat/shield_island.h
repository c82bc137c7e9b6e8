// An island with a shield pickup standing on it: each time the island is enabled (handed out by
// its pool) the pickup is put back, so it can be collected again.
#pragma once

#include "engine/core/game_object.h"
#include "game/combat/island.h"

namespace sw {

class ShieldIsland : public Island {
public:
    static void describe(TypeBuilder<ShieldIsland>& t);

    Handle<GameObject> reSpawnPointConsumeAble; // the pickup's object

    void onEnable() override;
};

} // namespace sw
