/*
 * Pays a consumed coin pickup into its wallet asset.
 */
#include "game/combat/item_coin.h"

#include "engine/data/registry.h"
#include "game/save/coin_so.h"

namespace sw {

void ItemCoin::describe(TypeBuilder<ItemCoin>& t) {
    // Item has no describe() of its own, so its flag is registered here.
    t.field("CollectAble", &Item::collectAble)
        .field("amount", &ItemCoin::amount)
        .field("coinSo", &ItemCoin::coinSo)
        .operation("Collect", &ItemCoin::collect);
}

void ItemCoin::collect() {
    if (coinSo) coinSo->addCoin(amount);
}

} // namespace sw
