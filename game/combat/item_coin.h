// A coin pickup's effect: `amount` coins into the wallet (with its coin sound).
#pragma once

#include "game/combat/item.h"

namespace sw {

class CoinSo;
template <class T>
class TypeBuilder;

class ItemCoin : public Item {
public:
    static void describe(TypeBuilder<ItemCoin>& t);

    int amount = 1;
    CoinSo* coinSo = nullptr;

    void collect() override;
};

} // namespace sw
