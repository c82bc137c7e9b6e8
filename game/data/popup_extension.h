// The one way code sends a popup message.
#pragma once

#include <string>

namespace sw {

class Log;
class PopupEvent;

struct PopupExtension {
    // Raises the channel with a new message of the three values. With no channel, writes the
    // line "Popup event object is not set in broadcaster:" to the log and does nothing else.
    static void showPopup(PopupEvent* popupEvent, Log& log, std::string description, std::string title,
                          bool onlyLog);
};

} // namespace sw
