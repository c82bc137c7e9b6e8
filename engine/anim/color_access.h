// Internal: reading and writing the colour or fill of a component, whether it implements the
// animation interfaces or is a UI graphic. The interface is found once, when a binding or a tween
// is made; reading and writing then cost no cast (they run every frame).
#pragma once

#include "engine/anim/targets.h"

namespace sw {
class Component;
class GameObject;
class Graphic;
class Image;
} // namespace sw

namespace sw::anim_detail {

// The colour of a component: its Tintable side, else its Graphic side.
struct ColorAccess {
    Tintable* tintable = nullptr;
    Graphic* graphic = nullptr;

    static ColorAccess of(Component& c);
    explicit operator bool() const { return tintable || graphic; }
    Color read() const;
    void write(Color color) const;
};

// The fill amount of a component: its Fillable side, else its Image side.
struct FillAccess {
    Fillable* fillable = nullptr;
    Image* image = nullptr;

    static FillAccess of(Component& c);
    explicit operator bool() const { return fillable || image; }
    float read() const;
    void write(float amount) const;
};

// The first live component on `object` that has a colour; nullptr when none.
Component* colorComponentOn(GameObject& object);

} // namespace sw::anim_detail
