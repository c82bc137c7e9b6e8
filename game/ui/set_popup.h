// One popup on screen: filled with a title and a body, animated in, left for its duration of real
// time, animated out and destroyed half a second later; the game's time scale does not matter.
#pragma once

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/ui/graphic.h"

namespace sw {

class SetPopup : public Component {
public:
    static void describe(TypeBuilder<SetPopup>& t);
    static constexpr std::string_view kShowState = "Popup Animation on";
    static constexpr std::string_view kHideState = "Popup Animation off";
    static constexpr float kHideSeconds = 0.5f;

    void setPopupData(const std::string& titleText, const std::string& descriptionText, float duration);
    void onFirstFrame() override;

    Handle<Text> title;
    Handle<Text> description;
    Handle<Animator> animationCom;
    float popupDuration = 3;

private:
    Routine life();
};

} // namespace sw
