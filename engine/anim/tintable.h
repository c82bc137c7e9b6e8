// The colour an animation or tween can drive on any component: UI images and labels, sprite and
// mesh renderers implement it, and animators and colour tweens find it on an object by interface.
// Kept free of other engine headers so lower modules can implement it without linking animation.
#pragma once

#include "engine/core/math.h"

namespace sw {

class Tintable {
public:
    virtual ~Tintable() = default;
    virtual Color tint() const = 0;
    virtual void setTint(Color color) = 0;
};

} // namespace sw
