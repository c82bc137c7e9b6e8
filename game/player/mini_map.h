// A top-down camera that follows the tracked boat over the sea at its own height.
#pragma once

#include "engine/core/component.h"
#include "game/data/target_so.h"

namespace sw {

class MiniMap : public Component {
public:
    static void describe(TypeBuilder<MiniMap>& t);
    TargetSo* targetSo = nullptr;

    void onFrame() override;
};

} // namespace sw
