// What animations and tweens drive on components other than transforms: a colour (UI images and
// labels, sprite and mesh renderers) and a fill amount (filled UI images, bars); and what marks a
// screen-space subtree. Animators and
// tweens find these on an object by interface: UI graphics and renderers implement them, so the
// animation module knows no widget. Kept free of other engine headers.
#pragma once

#include "engine/core/math.h"

namespace sw {

class Tintable {
public:
    virtual ~Tintable() = default;
    virtual Color tint() const = 0;
    virtual void setTint(Color color) = 0;
};

// Marks a component whose object's subtree is drawn in screen space (a UI canvas): particles under
// it are simulated wherever the camera looks.
class ScreenSpaceRoot {
public:
    virtual ~ScreenSpaceRoot() = default;
};

class Fillable {
public:
    virtual ~Fillable() = default;
    virtual float fillFraction() const = 0; // 0 .. 1
    virtual void setFillFraction(float amount) = 0;
};

} // namespace sw
