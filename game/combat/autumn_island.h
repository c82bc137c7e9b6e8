// An island that, besides the crash, offers the player the watch-an-ad coin reward when the boat
// crashes into it.
#pragma once

#include "game/combat/island.h"

namespace sw {

class AutumnIsland : public Island {
public:
    static void describe(TypeBuilder<AutumnIsland>& t);

    void onCollisionEnter(const Collision& collision) override;

private:
    void offerReward();
};

} // namespace sw
