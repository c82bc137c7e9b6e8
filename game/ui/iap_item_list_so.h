// The coin store's packs: an ordered list of coin packs, each with its icon, name, the coins it
// grants and the price shown beside it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/data_asset.h"

namespace sw {

template <class T>
class TypeBuilder;

struct IAPItemDetail {
    static void describe(TypeBuilder<IAPItemDetail>& t);
    std::string icon; // sprite name in the art library
    std::string name;
    float itemReward = 0; // coins granted
    float itemPrice = 0;  // the price shown, in dollars
};

class IAPItemListSO : public DataAsset {
public:
    static void describe(TypeBuilder<IAPItemListSO>& t);
    std::vector<IAPItemDetail> _IAPitemList;

    const std::vector<IAPItemDetail>& IAPItemList() const { return _IAPitemList; }
    int getIAPListCount() const { return int(_IAPitemList.size()); }
    // nullptr outside the list.
    const IAPItemDetail* getIAPItemByIndex(int index) const;
    // The first pack with that name, or nullptr.
    const IAPItemDetail* getIAPItemByName(std::string_view name) const;
};

// A pack's reward as whole coins for the wallet: truncated toward zero; a reward that is not a
// number or below 0 grants nothing, one at or above 2^31 is held at the largest 32-bit count.
std::int32_t coinsForReward(float reward);
// A float in its shortest decimal form ("100", "2.5", "99.9").
std::string shortestNumberText(float value);

} // namespace sw
