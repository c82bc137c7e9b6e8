/*
 * Plays the show and hide of one image as a pair of tweens, scale and colour, built by group with
 * shared timing. The hide keeps its tween in sequence_, so that a show arriving before it ends can
 * stop it first. Without an image both calls do nothing.
 */
#include "game/hud/arrow_indicator_animation.h"

#include "engine/anim/animation_system.h"
#include "engine/anim/object_tweens.h"
#include "engine/core/game_object.h"
#include "engine/data/registry.h"

namespace sw {

void ArrowIndicatorAnimation::describe(TypeBuilder<ArrowIndicatorAnimation>& t) {
    t.field("image", &ArrowIndicatorAnimation::image)
        .field("scale", &ArrowIndicatorAnimation::scale)
        .field("duration", &ArrowIndicatorAnimation::duration)
        .field("activeColor", &ArrowIndicatorAnimation::activeColor)
        .field("deactivateColor", &ArrowIndicatorAnimation::deactivateColor)
        .operation("Show", &ArrowIndicatorAnimation::show)
        .operation("Hide", &ArrowIndicatorAnimation::hide);
}

void ArrowIndicatorAnimation::onLoaded() {
    if (!image) image.reset(gameObject().getComponent<Image>());
}

// Dereferences image unchecked, so callers test the handle first.
TweenDef ArrowIndicatorAnimation::group(float toScale, Color toColor) {
    Image& img = *image;
    TweenTiming timing;
    timing.duration = duration;
    return tweenGroup({tweenLocalScale(img.transform(), toScale, timing), tweenColor(img, toColor, timing)});
}

void ArrowIndicatorAnimation::show() {
    if (!image) return;
    image->setEnabled(true);
    // A hide still running would end by switching off the image just enabled above.
    if (sequence_.isAlive()) sequence_.stop();
    tweens(world()).play(group(1, activeColor));
}

void ArrowIndicatorAnimation::hide() {
    if (!image) return;
    image->setEnabled(false);
    // The callback runs after the tween, when the image may be gone, so it holds a handle.
    const Handle<Image> target = image;
    TweenDef def = group(scale, deactivateColor);
    def.onComplete([target] {
        if (Image* img = target.get()) img->setEnabled(false);
    });
    sequence_ = tweens(world()).play(std::move(def));
}

} // namespace sw
