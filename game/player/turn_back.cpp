/*
 * A repeating routine casts a ray ahead of the tracked boat and shows a warning object for a while
 * when something is hit. Starting, enabling and disabling all stop the old routine and hide the
 * warning first, so at most one loop runs.
 */
#include "game/player/turn_back.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "engine/physics/physics.h"
#include "game/data/target_so.h"

namespace sw {

void TurnBack::describe(TypeBuilder<TurnBack>& t) {
    t.field("detected", &TurnBack::detected)
        .field("objectLayerMask", &TurnBack::objectLayerMask)
        .field("interval", &TurnBack::interval)
        .field("radius", &TurnBack::radius)
        .field("target", &TurnBack::target)
        .field("dangerImage", &TurnBack::dangerImage)
        .field("turnImageBackAfter", &TurnBack::turnImageBackAfter);
}

void TurnBack::onLoaded() {
    if (!dangerImage.get()) dangerImage = gameObject().getComponentInChildren<Image>();
}

void TurnBack::onFirstFrame() {
    started_ = true;
    restart();
}

void TurnBack::onEnable() {
    // An enable before the first frame is left to onFirstFrame.
    if (started_) restart();
}

void TurnBack::restart() {
    stopRoutine(loop_);
    showWarning(false);
    loop_ = startRoutine(checkLoop());
}

void TurnBack::onDisable() {
    stopRoutine(loop_);
    // A loop stopped during its wait never reaches its own hiding step.
    showWarning(false);
}

void TurnBack::showWarning(bool shown) {
    // The whole warning object (the picture and its caption) comes and goes.
    if (Image* image = dangerImage.get()) image->gameObject().setActive(shown);
}

bool TurnBack::checkAhead() {
    // Cleared first, so the early return also reports nothing ahead.
    detected = false;
    Transform* boat = target ? target->transform() : nullptr;
    auto* physics = world().services().get<PhysicsSystem>();
    if (!boat || !physics) return false;
    detected = physics->raycast(boat->position(), boat->forward(), radius, objectLayerMask.mask).has_value();
    return detected;
}

Routine TurnBack::checkLoop() {
    for (;;) {
        if (!target || !target->transform()) {
            co_await waitSeconds(turnImageBackAfter);
            continue;
        }
        // If the obstacle stays, the warning blinks: with turnImageBackAfter at 2 and interval at
        // 0.5, it shows for 2 of every 2.5 seconds.
        if (checkAhead()) {
            showWarning(true);
            co_await waitSeconds(turnImageBackAfter);
            showWarning(false);
        }
        co_await waitSeconds(interval);
    }
}

} // namespace sw
