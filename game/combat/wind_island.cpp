#include "game/combat/wind_island.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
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

// With no boat tracked the handle keeps its old value, which lets onFrame() try again later.
void WindIsland::findController() {
    Transform* boat = targetSo ? targetSo->transform() : nullptr;
    if (boat) playerBoatController = boat->gameObject().getComponent<PlayerBoatController>();
}

void WindIsland::onFirstFrame() {
    findController();
}

void WindIsland::onFrame() {
    // Asleep: the boat cannot have come within range, and the island stayed put.
    if (wakeAt_ >= 0 && stillAsleep()) return;
    wakeAt_ = -1;
    if (!playerBoatController) findController();
    PlayerBoatController* controller = playerBoatController.get();
    if (!controller) return;
    const Vec3 boat = targetSo->position();
    if ((boat - transform().position()).sqrLength() < activeRange * activeRange) {
        controller->acceleration = acceleration;
        return;
    }
    if (world().frameShortcuts()) sleepWhileFar(boat);
}

bool WindIsland::stillAsleep() {
    // A blurred target draws a random offset at every read, so it is read every frame; with no boat
    // tracked the wind measures from the origin; a controller that is gone is looked up again.
    return transform().version() == sleptVersion_ && activeRange == sleptRange_ && targetSo &&
           !(targetSo->dizzy > 0.0f) && targetSo->sailedSoFar() < wakeAt_ && targetSo->tracked.get() &&
           playerBoatController.get();
}

void WindIsland::sleepWhileFar(Vec3 boat) {
    if (targetSo->dizzy > 0.0f || !targetSo->transform()) return;
    const float slack = Vec3::distance(boat, transform().position()) - activeRange;
    if (!(slack > 0.5f)) return; // too close to the edge to be worth a sleep
    // Wakes a little early: the sailed distance and the range test are both rounded.
    wakeAt_ = targetSo->sailedSoFar() + double(slack - 0.25f);
    sleptVersion_ = transform().version();
    sleptRange_ = activeRange;
}

} // namespace sw
