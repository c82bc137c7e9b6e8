/*
 * Ties the active state of the listed objects to the health's zero and revive events, subscribing
 * each time the component is enabled.
 */
#include "game/flow/disable_ui_on_game_over.h"

#include "engine/data/registry.h"
#include "game/combat/health_so.h"

namespace sw {

void DisableUIOnGameOver::describe(TypeBuilder<DisableUIOnGameOver>& t) {
    t.field("health", &DisableUIOnGameOver::health)
        .field("gameObjectsToDisable", &DisableUIOnGameOver::gameObjectsToDisable)
        .operation("DisableUI", &DisableUIOnGameOver::disableUI)
        .operation("EnableUI", &DisableUIOnGameOver::enableUI);
}

void DisableUIOnGameOver::onEnable() {
    if (health) {
        listen(health->onZero, &DisableUIOnGameOver::disableUI);
        listen(health->onRevive, &DisableUIOnGameOver::enableUI);
    }
    // Runs even without a health, so objects left inactive by an earlier death show again.
    enableUI();
}

void DisableUIOnGameOver::disableUI() {
    for (const Handle<GameObject>& o : gameObjectsToDisable)
        if (GameObject* go = o.get()) go->setActive(false);
}

void DisableUIOnGameOver::enableUI() {
    for (const Handle<GameObject>& o : gameObjectsToDisable)
        if (GameObject* go = o.get()) go->setActive(true);
}

} // namespace sw
