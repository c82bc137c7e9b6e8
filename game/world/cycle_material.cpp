/*
 * Listens for fade reports from DayNightCycleManager and answers each one by giving the renderer a
 * fresh blend of the two materials.
 */
#include "game/world/cycle_material.h"

#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "engine/render/render.h"

namespace sw {

void CycleMaterial::describe(TypeBuilder<CycleMaterial>& t) {
    t.field("dayMaterial", &CycleMaterial::dayMaterial)
        .field("nightMaterial", &CycleMaterial::nightMaterial)
        .field("targetRenderer", &CycleMaterial::targetRenderer);
}

void CycleMaterial::onLoaded() {
    if (!targetRenderer) targetRenderer.reset(gameObject().getComponent<MeshRenderer>());
}

void CycleMaterial::onFirstFrame() {
    // Without a manager in this World there is nothing to follow.
    DayNightCycleManager* manager = DayNightCycleManager::instance(world());
    if (!manager) return;
    listen(manager->onTriggerMaterialCycle, &CycleMaterial::onCycle);
}

void CycleMaterial::onCycle(DayNightCycleManager*, DayNightCycleManager::DayNightTriggerData data) {
    MeshRenderer* renderer = targetRenderer.get();
    // All three are needed for a blend; with one missing the renderer keeps what it has.
    if (!renderer || !dayMaterial || !nightMaterial) return;
    const bool toNight = data.state == DayNightCycleManager::State::Night;
    // changeLerp grows towards the requested look in both directions, so the two ends are swapped
    // instead: 0.25 is a quarter of the way from day to night in one case, from night to day in
    // the other.
    const Material& from = toNight ? dayMaterial->material() : nightMaterial->material();
    const Material& to = toNight ? nightMaterial->material() : dayMaterial->material();
    renderer->setMaterialInstance(Material::blend(from, to, data.changeLerp));
}

} // namespace sw
