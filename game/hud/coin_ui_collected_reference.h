// Shows the run's collected coins each time it is enabled (the game-over screen); it does not
// follow later changes.
#pragma once

#include "engine/core/component.h"
#include "engine/data/describe.h"
#include "engine/ui/graphic.h"

namespace sw {

class CoinSo;

class CoinUICollectedReference : public Component {
public:
    static void describe(TypeBuilder<CoinUICollectedReference>& t);
    CoinSo* coinSo = nullptr;
    Handle<Text> text;

    void onEnable() override;
};

} // namespace sw
