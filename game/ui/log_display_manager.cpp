/*
 * Registers the handle through which log() passes text to a LogController.
 */
#include "game/ui/log_display_manager.h"

#include "engine/data/registry.h"

namespace sw {

void LogDisplayManager::describe(TypeBuilder<LogDisplayManager>& t) {
    t.field("_controller", &LogDisplayManager::_controller);
}

} // namespace sw
