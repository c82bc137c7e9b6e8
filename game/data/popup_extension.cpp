/*
 * Sends a popup by building the message and raising it on the given channel.
 */
#include "game/data/popup_extension.h"

#include "engine/core/log.h"
#include "game/data/event_channels.h"

namespace sw {

void PopupExtension::showPopup(PopupEvent* popupEvent, Log& log, std::string description, std::string title,
                               bool onlyLog) {
    if (!popupEvent) {
        log.info("Popup event object is not set in broadcaster:");
        return;
    }
    // A local object: a reference to it kept beyond this call would dangle.
    const Messenge message(std::move(description), std::move(title), onlyLog);
    popupEvent->raiseEvent(message);
}

} // namespace sw
