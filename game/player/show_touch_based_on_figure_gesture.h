// A marker on the sea beside the boat that points in the drag direction; it flashes and fades
// each time the drag joystick reports.
#pragma once

#include "engine/anim/anim.h"
#include "engine/core/component.h"
#include "engine/data/registry.h"
#include "engine/render/render.h"
#include "game/data/target_so.h"
#include "game/player/finger_gestures.h"

namespace sw {

// Designer settings of a colour fade (the values and timing of one colour tween).
struct ColorFadeSettings {
    Color startValue = Color::white();
    Color endValue = Color::white().withAlpha(0);
    bool startFromCurrent = false;
    float duration = 1;
    Ease ease = kDefaultEase;
    int cycles = 1;
    CycleMode cycleMode = CycleMode::Restart;
    float startDelay = 0;
    float endDelay = 0;
    bool useRealTime = false;

    ColorTweenSettings tween() const;
    static void describe(TypeBuilder<ColorFadeSettings>& t);
};

class ShowTouchBasedOnFigureGesture : public Component {
public:
    // Found in the scene (inactive objects too) when left empty.
    Handle<FingerGestures> figureGesture;
    TargetSo* targetSo = nullptr;
    Handle<SpriteRenderer> spriteRenderer;
    // Distance of the marker from the boat, world units.
    float range = 1;
    ColorFadeSettings tweenSettings;

    // Places the marker `range` from the boat along the drag laid flat on the sea, turned to the
    // joystick's heading, and restarts its fade. The third argument is not used.
    void show(Vec2 startingPos, Vec2 currentPos, float ignored);
    void fillFromScene();

    void onEnable() override;
    void onDisable() override;

private:
    Tween tween_;
};

} // namespace sw
