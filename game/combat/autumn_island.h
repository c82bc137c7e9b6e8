// An island that, besides the crash, offers the player the watch-an-ad coin reward when the boat
// crashes into it and lives on (no offer from a crash that ended the run).
#pragma once

#include "game/combat/island.h"
#include "game/ui/reward_with_ad.h"

namespace sw {

class AutumnIsland : public Island {
public:
    static void describe(TypeBuilder<AutumnIsland>& t);

    // The offer; when unset, the RewardWithAd found on the island or its children.
    Handle<RewardWithAd> rewardWithAd;

    void onLoaded() override;
    void onCollisionEnter(const Collision& collision) override;
};

} // namespace sw
