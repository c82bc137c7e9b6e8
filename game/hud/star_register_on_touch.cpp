#include "game/hud/star_register_on_touch.h"

#include "engine/core/game_object.h"
#include "engine/data/registry.h"
#include "game/data/identity.h"
#include "game/data/star_point_so.h"

namespace sw {

void StarRegisterOnTouch::describe(TypeBuilder<StarRegisterOnTouch>& t) {
    t.field("id", &StarRegisterOnTouch::id)
        .field("starPointSo", &StarRegisterOnTouch::starPointSo)
        .field("points", &StarRegisterOnTouch::points);
}

void StarRegisterOnTouch::onLoaded() {
    if (!id) id.reset(gameObject().getComponent<BasicInfo>());
}

void StarRegisterOnTouch::onTriggerEnter(Collider&) {
    // Contacts of the same physics step still arrive after the object went back to its pool.
    if (!isActiveAndEnabled()) return;
    if (starPointSo) starPointSo->addPoints(id.get(), points);
}

} // namespace sw
