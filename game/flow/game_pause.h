// The pause switch wired to pause and resume controls: a pause hold (time scale 0) with sound
// effects muted, then the hold let go (time resumes once no other screen holds a pause) and the
// player's saved sound and music switches put back, rather than sound simply unmuted.
#pragma once

#include "engine/core/component.h"
#include "game/flow/pause_requests.h"

namespace sw {

class GamePause : public Component {
public:
    static void describe(TypeBuilder<GamePause>& t);
    void pause();
    void unPause();

private:
    PauseHold hold_;
};

} // namespace sw
