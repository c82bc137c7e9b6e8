/*
 * Keeps a switch's state in _buttonOn and animates its handle and colours towards the matching
 * look. onCreate records the resting look, from which startSlide derives its targets; onEnable and
 * onSwitch both go through startSlide, which replaces any slide still running. The slide routine
 * then works frame by frame until animationDuration has passed.
 */
#include "game/ui/toggle_switch.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/data/registry.h"

namespace sw {

void ToggleSwitch::describe(TypeBuilder<ToggleSwitch>& t) {
    t.field("toggle", &ToggleSwitch::toggle)
        .field("handleImage", &ToggleSwitch::handleImage)
        .field("animationDuration", &ToggleSwitch::animationDuration)
        .field("animateColor", &ToggleSwitch::animateColor)
        .field("backgroundImage", &ToggleSwitch::backgroundImage)
        .field("handleActiveColor", &ToggleSwitch::handleActiveColor)
        .field("backgroundActiveColor", &ToggleSwitch::backgroundActiveColor)
        .field("_backgroundDefaultColor", &ToggleSwitch::_backgroundDefaultColor)
        .field("_handleDefaultColor", &ToggleSwitch::_handleDefaultColor)
        .field("_handlePosition", &ToggleSwitch::_handlePosition)
        .field("_buttonOn", &ToggleSwitch::_buttonOn)
        .operation("SetButton", &ToggleSwitch::setButton)
        .operation("OnSwitch", &ToggleSwitch::onSwitch);
}

void ToggleSwitch::onLoaded() {
    // A button that is already set is kept; the lookup on this object only fills an empty handle.
    if (!toggle.get()) toggle = gameObject().getComponent<Button>();
}

// Must run before the first startSlide, because both end positions come from the values captured
// here. It also sets the state to on, replacing whatever _buttonOn held before creation.
void ToggleSwitch::onCreate() {
    if (Image* h = handleImage.get()) {
        _handleDefaultColor = h->color;
        _handle = h->gameObject().getComponent<RectTransform>();
        if (RectTransform* r = _handle.get()) _handlePosition = r->anchoredPosition();
    }
    if (Image* b = backgroundImage.get()) _backgroundDefaultColor = b->color;
    _buttonOn = true;
}

void ToggleSwitch::onEnable() {
    if (Button* b = toggle.get()) listen(b->onClick, &ToggleSwitch::onSwitch);
    // Brings the look in line with the current state, including one set through setButton, without
    // raising OnSwitchPressed.
    startSlide();
}

void ToggleSwitch::setButton(bool value) {
    // The new state becomes visible at the next startSlide, for example when the component is
    // enabled.
    _buttonOn = value;
}

void ToggleSwitch::onSwitch() {
    _buttonOn = !_buttonOn;
    startSlide();
    // Raised when the slide has just been started, so listeners get the new state while the handle
    // may still be moving.
    OnSwitchPressed.raise(this, _buttonOn);
}

void ToggleSwitch::startSlide() {
    // Two slides at once would pull the handle towards different targets. The new one starts from
    // wherever the handle stands, so a click in mid-slide causes no jump.
    stopRoutine(_currentAnimation);
    const bool flipped = !_buttonOn;
    // A resting position of (20, 0) gives a flipped target of (-20, 0).
    const Vec2 handleTarget = flipped ? Vec2{-_handlePosition.x, -_handlePosition.y} : _handlePosition;
    const Color handleColor = flipped && animateColor ? handleActiveColor : _handleDefaultColor;
    const Color backgroundColor = flipped && animateColor ? backgroundActiveColor : _backgroundDefaultColor;
    _currentAnimation = startRoutine(slide(handleTarget, handleColor, backgroundColor));
}

Routine ToggleSwitch::slide(Vec2 handleTarget, Color handleColorTarget, Color backgroundColorTarget) {
    float elapsed = 0;
    for (;;) {
        // The handles are resolved again on each pass, since an object may have gone while the
        // routine was waiting.
        RectTransform* handle = _handle.get();
        Image* handleImg = handleImage.get();
        Image* background = backgroundImage.get();
        // The last pass sets the exact targets, which the easing steps need not reach. A duration
        // of 0 or less ends here on the first pass.
        if (elapsed >= animationDuration) {
            if (handle) handle->setAnchoredPosition(handleTarget);
            if (animateColor) {
                if (handleImg) handleImg->color = handleColorTarget;
                if (background) background->color = backgroundColorTarget;
            }
            co_return;
        }
        // Each frame closes the fraction t of what is left, so the slide eases out.
        const float t = animationDuration > 0 ? std::clamp(elapsed / animationDuration, 0.0f, 1.0f) : 1.0f;
        // The first pass has t at 0 and moves nothing. With a duration of 0.4 and 0.1 elapsed, t
        // is 0.25, so a handle at x 20 heading for -20 moves to 10.
        if (handle) handle->setAnchoredPosition(Vec2::lerp(handle->anchoredPosition(), handleTarget, t));
        if (animateColor) {
            if (handleImg) handleImg->color = Color::lerp(handleImg->color, handleColorTarget, t);
            if (background) background->color = Color::lerp(background->color, backgroundColorTarget, t);
        }
        elapsed += world().time().deltaTime();
        co_await nextFrame();
    }
}

} // namespace sw
