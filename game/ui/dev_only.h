// The designer tools (the Day/Night buttons, the log panel's tab) are for the people making the
// game, not for players: an object carrying DevOnly takes itself off the screen when it is created,
// unless the run shows the designer tools (`--dev`). The tools keep working as wired; only their
// objects are hidden.
#pragma once

#include "engine/core/component.h"

namespace sw {

class World;
template <class T>
class TypeBuilder;

// The service that says whether this run shows the designer tools (absent: it does not).
struct DesignerTools {
    bool shown = false;
};

bool designerToolsShown(const World& world);

class DevOnly : public Component {
public:
    static void describe(TypeBuilder<DevOnly>& t);
    void onCreate() override;
};

} // namespace sw
