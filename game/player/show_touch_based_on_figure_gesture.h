// A marker on the sea beside the boat that points in the drag direction; it flashes and fades
// each time the drag joystick reports.
#pragma once

#include "engine/anim/tween.h"
#include "engine/core/component.h"
#include "engine/render/sprite_renderer.h"
#include "game/data/target_so.h"
#include "game/player/euler_parts.h"
#include "game/player/finger_gestures.h"

namespace sw {

class ShowTouchBasedOnFigureGesture : public Component {
public:
    static void describe(TypeBuilder<ShowTouchBasedOnFigureGesture>& t);
    // Found in the scene (inactive objects too) when left empty.
    Handle<FingerGestures> figureGesture;
    TargetSo* targetSo = nullptr;
    Handle<SpriteRenderer> spriteRenderer;
    // Distance of the marker from the boat, world units.
    float range = 1;
    ColorTweenSettings tweenSettings;

    // Places the marker `range` from the boat along the drag laid flat on the sea, turned to the
    // joystick's heading, and restarts its fade. The third argument is not used.
    void show(Vec2 startingPos, Vec2 currentPos, float ignored);
    void onLoaded() override;

    void onEnable() override;

private:
    // The frame's shortcut for the turn to the heading, keeping the marker's pitch and roll.
    void turnQuick(Transform& t, float heading);
    HeadingTurn turn_;
    Tween tween_;
    // What the playing fade was made from: the same marker and settings restart it in place.
    Handle<SpriteRenderer> fadedMarker_;
    ColorTweenSettings fadedWith_;
};

} // namespace sw
