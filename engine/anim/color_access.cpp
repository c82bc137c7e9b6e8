/*
 * Uses dynamic_cast to find a component's Tintable or Fillable side; a failed cast leaves a null
 * pointer, so the access tests false and colorComponentOn moves on.
 */
#include "engine/anim/color_access.h"

#include "engine/core/game_object.h"

namespace sw::anim_detail {

ColorAccess ColorAccess::of(Component& c) {
    return {dynamic_cast<Tintable*>(&c)};
}

FillAccess FillAccess::of(Component& c) {
    return {dynamic_cast<Fillable*>(&c)};
}

Component* colorComponentOn(GameObject& object) {
    for (const auto& c : object.components())
        if (c->alive() && ColorAccess::of(*c)) return c.get();
    return nullptr;
}

} // namespace sw::anim_detail
