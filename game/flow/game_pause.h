// The pause switch wired to pause and resume controls: time scale 0 and sound effects muted, then
// time scale 1 and sound effects unmuted (whatever the sound setting says, until it is touched).
#pragma once

#include "engine/core/component.h"

namespace sw {

class GamePause : public Component {
public:
    static void describe(TypeBuilder<GamePause>& t);
    void pause();
    void unPause();
};

} // namespace sw
