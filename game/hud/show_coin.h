// The floating coin text: hidden until the wallet changes, then shows the run's collected coins
// and plays the designer's colour tween on the text (a fade, usually).
#pragma once

#include "engine/anim/tween.h"
#include "engine/core/component.h"
#include "engine/data/describe.h"
#include "engine/ui/graphic.h"

namespace sw {

class CoinSo;

class ShowCoin : public Component {
public:
    static void describe(TypeBuilder<ShowCoin>& t);
    CoinSo* coinSo = nullptr;
    Handle<Text> text; // the label on the same object when left empty
    ColorTweenSettings tweenSettings;

    void onLoaded() override;
    void onEnable() override;

    // Shows the run's collected coins (the value passed is the total, and is not used).
    void updateCoin(int total);

private:
    Tween tween_;
};

} // namespace sw
