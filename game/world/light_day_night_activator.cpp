#include "game/world/light_day_night_activator.h"

#include "engine/core/world.h"
#include "engine/data/registry.h"

namespace sw {

void LightDayNightActivator::describe(TypeBuilder<LightDayNightActivator>& t) {
    t.field("light", &LightDayNightActivator::light);
}

void LightDayNightActivator::onEnable() {
    if (!light) return;
    // While a scene is being loaded its objects are enabled before it becomes the active one, so
    // the scene the object is in counts; the active scene only for objects outside any scene.
    const Scene* scene = gameObject().scene();
    if (!scene) scene = world().activeScene();
    light->setActive(scene && !scene->name().empty() && scene->name().front() == 'N');
}

} // namespace sw
