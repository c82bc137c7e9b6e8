// The HUD's counter of the coins collected in the run: "0" when enabled, then the run's coins at
// once and after every change of the wallet, each with a font pulse.
#pragma once

#include "engine/anim/tween.h"
#include "engine/core/component.h"
#include "engine/data/describe.h"
#include "engine/ui/graphic.h"

namespace sw {

class CoinSo;

class CoinCountUIShow : public Component {
public:
    static void describe(TypeBuilder<CoinCountUIShow>& t);
    CoinSo* coinSo = nullptr;
    Handle<Text> coinCountText; // the label on the same object when left empty
    TweenTiming tweenSettings;  // the pulse: a yoyo with an even cycle count
    float fontIncrease = 10;

    void onLoaded() override;
    void onEnable() override;

    // Shows the run's collected coins (the value passed is the total, and is not used).
    void updateCoinCount(int total);

private:
    Tween tween_;
};

} // namespace sw
