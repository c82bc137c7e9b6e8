// Internal: reading and writing the colour or fill of a component through the animation
// interfaces (targets.h). The interface is found once, when a binding or a tween is made; reading
// and writing then cost no cast (they run every frame).
#pragma once

#include "engine/anim/targets.h"

namespace sw {
class Component;
class GameObject;
} // namespace sw

namespace sw::anim_detail {

// The colour of a component: its Tintable side.
struct ColorAccess {
    Tintable* tintable = nullptr;

    static ColorAccess of(Component& c);
    explicit operator bool() const { return tintable != nullptr; }
    Color read() const { return tintable ? tintable->tint() : Color::white(); }
    void write(Color color) const {
        if (tintable) tintable->setTint(color);
    }
};

// The fill amount of a component: its Fillable side.
struct FillAccess {
    Fillable* fillable = nullptr;

    static FillAccess of(Component& c);
    explicit operator bool() const { return fillable != nullptr; }
    float read() const { return fillable ? fillable->fillFraction() : 0; }
    void write(float amount) const {
        if (fillable) fillable->setFillFraction(amount);
    }
};

// The first live component on `object` that has a colour; nullptr when none.
Component* colorComponentOn(GameObject& object);

} // namespace sw::anim_detail
