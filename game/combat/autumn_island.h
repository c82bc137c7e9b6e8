// An island that, besides the crash, raises onPlayerCrash when the player's boat crashes into it and
// lives on (not for a crash that ended the run); its template wires that to the watch-an-ad coin
// offer.
#pragma once

#include "engine/core/event.h"
#include "game/combat/island.h"

namespace sw {

class AutumnIsland : public Island {
public:
    static void describe(TypeBuilder<AutumnIsland>& t);

    Event<> onPlayerCrash;

    void onCollisionEnter(const Collision& collision) override;
};

} // namespace sw
