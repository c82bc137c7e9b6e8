// Shows the run's travelled distance on a label each time it is enabled ("12.34 m", "1.20 km").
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

    void onEnable() override;
};

} // namespace sw
