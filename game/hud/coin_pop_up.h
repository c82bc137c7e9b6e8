// A coin flying to the player's boat: each frame it covers clamp(frame time x 10, 0, 1) of the
// remaining way, and within 1 unit it credits `coin` coins to the wallet and goes back to its pool.
#pragma once

#include "engine/core/component.h"

namespace sw {

template <class T>
class TypeBuilder;
class CoinSo;
class ScriptAblePoolParent;
class TargetSo;

class CoinPopUp : public Component {
public:
    static void describe(TypeBuilder<CoinPopUp>& t);
    ScriptAblePoolParent* pool = nullptr;
    TargetSo* targetSo = nullptr;
    CoinSo* coinSo = nullptr;
    int coin = 1;

    static constexpr float kSpeed = 10; // share of the way per second of frame time
    static constexpr float kArriveDistance = 1;

    void onFrame() override;
};

} // namespace sw
