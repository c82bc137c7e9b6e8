// An animated sliding switch driven by a plain button: each click flips it, slides the handle
// (and, if set, fades the colours) to the new look and raises OnSwitchPressed. The resting look
// (on) is the handle where the designer put it; the flipped look (off) mirrors it through the
// track's centre.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace sw {

template <class T>
class TypeBuilder;

class ToggleSwitch : public Component {
public:
    static void describe(TypeBuilder<ToggleSwitch>& t);

    // The button on this object when left empty.
    Handle<Button> toggle;
    Handle<Image> handleImage;
    float animationDuration = 0.4f;
    bool animateColor = true;
    Handle<Image> backgroundImage;
    Color handleActiveColor = Color::white();
    Color backgroundActiveColor = Color::white();
    // Captured when configured (on creation).
    Color _backgroundDefaultColor = Color::white();
    Color _handleDefaultColor = Color::white();
    Vec2 _handlePosition;
    Handle<RectTransform> _handle;
    bool _buttonOn = true;
    RoutineHandle _currentAnimation;

    // Raised after every flip with the switch and the new state.
    Event<ToggleSwitch*, bool> OnSwitchPressed;

    void onLoaded() override;
    void onCreate() override;
    void onEnable() override;

    // Sets the state without a slide or a notification.
    void setButton(bool value);
    void onSwitch();

private:
    void startSlide();
    Routine slide(Vec2 handleTarget, Color handleColorTarget, Color backgroundColorTarget);
};

} // namespace sw
