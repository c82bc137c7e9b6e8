// Something on the HUD that can be shown and hidden with an animation (an indicator's arrow).
#pragma once

#include "engine/core/component.h"

namespace sw {

class HideAbleAnimation : public Component {
public:
    virtual void show() = 0;
    virtual void hide() = 0;
};

} // namespace sw
