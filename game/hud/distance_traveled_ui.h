// Shows the run's travelled distance on a label each time it is enabled ("12.34 m", "1.20 km").
// A label that stays up during the run (the in-run HUD) can also refresh every refreshEvery
// seconds of game time; 0 keeps the value shown at enable time (the game-over screen).
#pragma once

#include "engine/core/component.h"
#include "engine/ui/ui.h"
#include "game/data/target_so.h"

namespace sw {

class DistanceTraveledUI : public Component {
public:
    static void describe(TypeBuilder<DistanceTraveledUI>& t);
    TargetSo* targetSo = nullptr;
    Handle<Text> text;
    float refreshEvery = 0;

    void onEnable() override;

private:
    void show();
    Routine refresh();
};

} // namespace sw
