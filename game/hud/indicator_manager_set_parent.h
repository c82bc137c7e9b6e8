// Registers its object as the container of the off-screen markers on its first frame in each play
// scene (a fresh marker pool, then any marker requests that were waiting).
#pragma once

#include "engine/core/component.h"
#include "engine/data/describe.h"

namespace sw {

class IndicatorManagerSo;

class IndicatorManagerSetParent : public Component {
public:
    static void describe(TypeBuilder<IndicatorManagerSetParent>& t);
    IndicatorManagerSo* indicatorManagerSo = nullptr;

    void onFirstFrame() override;
};

} // namespace sw
