// The arrow's show and hide animation: showing grows it to full size and fades it to activeColor;
// hiding switches the image off at once and leaves it small and transparent, ready to grow again.
#pragma once

#include "engine/anim/tween.h"
#include "engine/data/describe.h"
#include "engine/ui/graphic.h"
#include "game/hud/hide_able_animation.h"

namespace sw {

class ArrowIndicatorAnimation : public HideAbleAnimation {
public:
    static void describe(TypeBuilder<ArrowIndicatorAnimation>& t);
    Handle<Image> image; // the image on the same object when left empty
    float scale = 0.5f;  // uniform scale when hidden
    float duration = 0.3f;
    Color activeColor = Color::white();
    Color deactivateColor{1, 1, 1, 0};

    void onLoaded() override;
    void show() override;
    void hide() override;

private:
    TweenDef group(float toScale, Color toColor);
    Tween sequence_; // the group started by the last hide
};

} // namespace sw
