// One marker of the off-screen indicators: what it tracks, the picture it shows and its show/hide
// state. `isShown` is true while the marker is hidden (the name is the designers'): hide() sets it
// and show() clears it, each running the arrow animation only when the state changes.
#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/data/describe.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "game/hud/hide_able_animation.h"

namespace sw {

class ScriptAblePool;

class IndicatorBase : public HideAbleAnimation {
public:
    ScriptAblePool* pool = nullptr; // where the marker goes back
    Handle<Image> image;            // the image on the same object when left empty
    std::string defaultSprite;      // the image's own sprite when left empty
    Handle<GameObject> target;
    Handle<Camera> cam; // the main camera, taken on the first frame
    Handle<HideAbleAnimation> hideAbleAnimation;
    bool isShown = false; // true while hidden

    void onLoaded() override;
    void onFirstFrame() override;

    void show() override;
    void hide() override;
    // Tracks `t` with the default picture (or `sprite`) and shows the marker: a marker taken again
    // from its pool was hidden when it went back.
    virtual void setTarget(GameObject& t);
    virtual void setTarget(GameObject& t, const std::string& sprite);
    // Lets go of the target: the marker hides and goes back to its pool on its next frame.
    void clearTarget() { target.reset(); }

protected:
    // Hides the marker and returns it to its pool when its target is gone or inactive; true then.
    bool releaseWhenLost();

    template <class T>
    static void describeBase(TypeBuilder<T>& t) {
        t.field("pool", &IndicatorBase::pool)
            .field("image", &IndicatorBase::image)
            .field("defaultSprite", &IndicatorBase::defaultSprite)
            .field("target", &IndicatorBase::target)
            .field("cam", &IndicatorBase::cam)
            .field("hideAbleAnimation", &IndicatorBase::hideAbleAnimation)
            .field("IsShown", &IndicatorBase::isShown);
    }
};

} // namespace sw
