// Gives a spawned copy (an island, a tower) back to its pool once the player has sailed more than
// `distance` away from it, so the sea behind the boat is cleared and the pools stay warm.
#pragma once

#include "engine/core/component.h"

namespace sw {

class PoolAsset;
class TargetSo;
template <class T>
class TypeBuilder;

class ReleaseWhenFar : public Component {
public:
    static void describe(TypeBuilder<ReleaseWhenFar>& t);

    TargetSo* targetSo = nullptr;
    PoolAsset* pool = nullptr;
    float distance = 320; // beyond the spawn ring and the far sea tiles
    float checkInterval = 1;

    void onEnable() override;

private:
    Routine watch();
};

} // namespace sw
