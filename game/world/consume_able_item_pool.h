// The typed pool of pickups (coins and shields floating on the sea). PickUpAble is the pickups'
// movement and life-cycle component; a pickup gives itself back with returnCopy(*this).
#pragma once

#include "game/world/scriptable_pools.h"

namespace sw {

class PickUpAble;

class ConsumeAbleItemPool : public ScriptablePools<PickUpAble> {
public:
    static void describe(TypeBuilder<ConsumeAbleItemPool>& t) { describeScriptablePools(t); }
};

} // namespace sw
