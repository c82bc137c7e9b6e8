/*
 * Answers the joystick's input event by placing a marker near the tracked boat, turning it and
 * playing a colour fade on it. Enabling the component subscribes `show` and puts the marker in the
 * fade's final colour, so it starts out as a finished fade leaves it. The tween is kept between
 * calls, to be restarted or replaced.
 */
#include "game/player/show_touch_based_on_figure_gesture.h"

#include <vector>

#include "engine/anim/animation_system.h"
#include "engine/anim/object_tweens.h"
#include "engine/core/world.h"
#include "engine/data/registry.h"

namespace sw {

void ShowTouchBasedOnFigureGesture::onLoaded() {
    if (!figureGesture) figureGesture = world().findObjectOfType<FingerGestures>(true);
}

void ShowTouchBasedOnFigureGesture::onEnable() {
    // Needs no joystick, so the marker gets its resting colour even when none was found.
    if (SpriteRenderer* marker = spriteRenderer.get()) marker->color = tweenSettings.endValue;
    if (FingerGestures* gestures = figureGesture.get())
        listen(gestures->onInputStart, &ShowTouchBasedOnFigureGesture::show);
}

void ShowTouchBasedOnFigureGesture::show(Vec2 startingPos, Vec2 currentPos, float) {
    SpriteRenderer* marker = spriteRenderer.get();
    const Transform* boat = targetSo ? targetSo->transform() : nullptr;
    if (!marker || !boat) return;
    // Screen y becomes world z. A drag from (100, 100) to (103, 104) gives (3, 0, 4) with length
    // 5, so the direction is (0.6, 0, 0.8) and a range of 2 puts the marker 1.2 along x and 1.6
    // along z from the boat.
    const Vec3 d{currentPos.x - startingPos.x, 0, currentPos.y - startingPos.y};
    const float length = d.length();
    // A drag too short to have a direction leaves the marker at the boat's position and avoids
    // dividing by zero.
    const Vec3 direction = length > 1e-5f ? d / length : Vec3::zero();
    Transform& t = marker->transform();
    t.setPosition(boat->position() + direction * range);
    // Both branches replace only the heading and keep the marker's pitch and roll. Without a
    // joystick the heading is 0.
    if (world().frameShortcuts()) {
        turnQuick(t, figureGesture ? figureGesture->angle : 0.0f);
    } else {
        const Vec3 euler = t.eulerAngles();
        const float heading = figureGesture ? figureGesture->angle : 0.0f;
        t.setEulerAngles({euler.x, heading, euler.z});
    }

    // The restart is tried last, only once marker and settings are known to match; if it reports
    // failure, a new fade is built below.
    if (world().frameShortcuts() && fadedMarker_.get() == marker && fadedWith_ == tweenSettings &&
        tween_.restart())
        return;
    // Two live fades would both write the marker's colour.
    if (tween_.isAlive()) tween_.stop();
    // The callbacks can outlive this call, so they hold a handle and test it on each use instead
    // of keeping the raw pointer.
    const Handle<SpriteRenderer> target(marker);
    TweenDef fade = tweenValue<Color>(
        tweenSettings, [target] { return target ? target->color : Color::white(); },
        [target](Color c) {
            if (SpriteRenderer* s = target.get()) s->color = c;
        });
    fade.aliveWhile([target] { return bool(target); });
    tween_ = tweens(world()).play(std::move(fade));
    fadedMarker_.reset(marker);
    fadedWith_ = tweenSettings;
}

void ShowTouchBasedOnFigureGesture::turnQuick(Transform& t, float heading) {
    const Vec2 pitchAndRoll = t.rotation().eulerPitchAndRoll();
    t.setRotation(turn_(pitchAndRoll.x, heading, pitchAndRoll.y));
}

void ShowTouchBasedOnFigureGesture::describe(TypeBuilder<ShowTouchBasedOnFigureGesture>& t) {
    t.field("figureGesture", &ShowTouchBasedOnFigureGesture::figureGesture)
        .field("targetSo", &ShowTouchBasedOnFigureGesture::targetSo)
        .field("spriteRenderer", &ShowTouchBasedOnFigureGesture::spriteRenderer)
        .field("range", &ShowTouchBasedOnFigureGesture::range)
        .field("tweenSettings", &ShowTouchBasedOnFigureGesture::tweenSettings);
}

} // namespace sw
