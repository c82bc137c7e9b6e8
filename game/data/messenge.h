// The popup message record sent on a popup channel.
#pragma once

#include <string>

namespace sw {

struct Messenge {
    Messenge(std::string description_, std::string title_, bool onlyLog_)
        : description(std::move(description_)), title(std::move(title_)), onlyLog(onlyLog_) {}

    std::string description; // always logged; the popup's body
    std::string title;       // the popup's title line
    bool onlyLog;            // true: log and log panel only, no popup
};

} // namespace sw
