// An island that releases a coin above itself on every collision, whoever hits it.
#pragma once

#include "game/combat/island.h"

namespace sw {

class ScriptAblePoolParent;

class CoinIsland : public Island {
public:
    static void describe(TypeBuilder<CoinIsland>& t);

    ScriptAblePoolParent* coinPool = nullptr;
    float height = 10;

    void onCollisionEnter(const Collision& collision) override;
};

} // namespace sw
