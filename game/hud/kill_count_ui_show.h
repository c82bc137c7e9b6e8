// The HUD's live kill counter: shows the run's kill count whenever it is enabled, then every new
// count with a font pulse.
#pragma once

#include "engine/anim/tween.h"
#include "engine/core/component.h"
#include "engine/data/describe.h"
#include "engine/ui/graphic.h"

namespace sw {

class StarPointSo;

class KillCountUIShow : public Component {
public:
    static void describe(TypeBuilder<KillCountUIShow>& t);
    StarPointSo* starPointSo = nullptr;
    Handle<Text> killCountText; // the label on the same object when left empty
    TweenTiming tweenSettings;  // the pulse: a yoyo with an even cycle count
    float fontIncrease = 10;

    void onLoaded() override;
    void onEnable() override;

    void updateKillCount(int count);

private:
    Tween tween_;
};

} // namespace sw
