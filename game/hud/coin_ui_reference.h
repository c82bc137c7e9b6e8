// A label of the wallet's saved total: read on its first frame, then every new total while enabled.
#pragma once

#include "engine/core/component.h"
#include "engine/data/describe.h"
#include "engine/ui/graphic.h"

namespace sw {

class CoinSo;

class CoinUIReference : public Component {
public:
    static void describe(TypeBuilder<CoinUIReference>& t);
    CoinSo* coinSo = nullptr;
    Handle<Text> text; // a label below the object when left empty

    void onLoaded() override;
    void onEnable() override;
    void onFirstFrame() override;

    void onCoinChanged(int coin);
};

} // namespace sw
