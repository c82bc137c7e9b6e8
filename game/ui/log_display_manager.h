// The log panel's entry point for the popup display.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "game/ui/log_controller.h"

namespace sw {

class LogDisplayManager : public Component {
public:
    static void describe(TypeBuilder<LogDisplayManager>& t);
    void log(const std::string& logTxt) {
        if (LogController* c = _controller.get()) c->setLogText(logTxt);
    }

    Handle<LogController> _controller;
};

} // namespace sw
