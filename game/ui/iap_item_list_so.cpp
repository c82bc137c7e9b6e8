/*
 * Finds packs by position or name and turns their float amounts into whole coins and label text.
 * The lookups return pointers into the list's own vector, so a caller must not keep one across a
 * change to that vector.
 */
#include "game/ui/iap_item_list_so.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/number_text.h"
#include "engine/data/registry.h"

namespace sw {

void IAPItemDetail::describe(TypeBuilder<IAPItemDetail>& t) {
    t.field("icon", &IAPItemDetail::icon)
        .field("name", &IAPItemDetail::name)
        .field("itemReward", &IAPItemDetail::itemReward)
        .field("itemPrice", &IAPItemDetail::itemPrice);
}

void IAPItemListSO::describe(TypeBuilder<IAPItemListSO>& t) {
    t.field("_IAPitemList", &IAPItemListSO::_IAPitemList);
}

const IAPItemDetail* IAPItemListSO::getIAPItemByIndex(int index) const {
    if (index < 0 || index >= getIAPListCount()) return nullptr;
    return &_IAPitemList[std::size_t(index)];
}

const IAPItemDetail* IAPItemListSO::getIAPItemByName(std::string_view name) const {
    for (const IAPItemDetail& item : _IAPitemList)
        if (item.name == name) return &item;
    return nullptr;
}

std::int32_t coinsForReward(float reward) {
    // The test is negated because every comparison with NaN is false, which sends NaN down this
    // branch too.
    if (!(reward >= 0)) return 0; // NaN or negative
    // Converting a float this large to int32 would be undefined, so it is capped first. The value
    // 2^31 is exact as a float.
    if (reward >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
    // 99.9 becomes 99.
    return std::int32_t(std::trunc(reward));
}

std::string shortestNumberText(float value) {
    char buffer[32];
    const auto r = toChars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, r.ptr);
}

} // namespace sw
