#include "game/combat/wind_island.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/data/registry.h"
#include "game/data/target_so.h"
#include "game/player/player_boat_controller.h"

namespace sw {

void WindIsland::describe(TypeBuilder<WindIsland>& t) {
    t.base<Island>()
        .field("activeRange", &WindIsland::activeRange)
        .field("acceleration", &WindIsland::acceleration)
        .field("targetSo", &WindIsland::targetSo)
        .field("playerBoatController", &WindIsland::playerBoatController);
}

void WindIsland::findController() {
    Transform* boat = targetSo ? targetSo->transform() : nullptr;
    if (boat) playerBoatController = boat->gameObject().getComponent<PlayerBoatController>();
}

void WindIsland::onFirstFrame() {
    findController();
}

void WindIsland::onFrame() {
    if (!playerBoatController) findController();
    PlayerBoatController* controller = playerBoatController.get();
    if (!controller) return;
    if ((targetSo->position() - transform().position()).sqrLength() < activeRange * activeRange)
        controller->acceleration = acceleration;
}

} // namespace sw
