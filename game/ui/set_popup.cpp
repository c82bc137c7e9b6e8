/*
 * Runs the life of one popup. setPopupData() stores the texts and duration and starts the show
 * animation; the first frame then starts life(), which waits, plays the hide animation and
 * destroys the object.
 */
#include "game/ui/set_popup.h"

#include "engine/core/world.h"
#include "engine/data/registry.h"

namespace sw {

void SetPopup::setPopupData(const std::string& titleText, const std::string& descriptionText,
                            float duration) {
    popupDuration = duration;
    if (Text* t = title.get()) t->setText(titleText);
    if (Text* d = description.get()) d->setText(descriptionText);
    if (Animator* a = animationCom.get()) a->play(kShowState);
}

void SetPopup::onFirstFrame() {
    startRoutine(life());
}

Routine SetPopup::life() {
    // The duration is read once, when the routine starts, so later changes do not move the end.
    // With a duration of 3, the object is destroyed about 3.5 seconds after the first frame: 3
    // shown and 0.5 hiding.
    co_await waitRealSeconds(popupDuration);
    if (Animator* a = animationCom.get()) a->play(kHideState);
    co_await waitRealSeconds(kHideSeconds);
    world().destroy(gameObject());
}

void SetPopup::describe(TypeBuilder<SetPopup>& t) {
    t.field("title", &SetPopup::title)
        .field("description", &SetPopup::description)
        .field("animationCom", &SetPopup::animationCom)
        .field("popupDuration", &SetPopup::popupDuration);
}

} // namespace sw
