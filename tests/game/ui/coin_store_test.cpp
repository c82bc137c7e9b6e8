// The coin store's numbers: pack rewards as wallet coins and the shortest labels.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "game/ui/iap_item_list_so.h"

namespace sw {
namespace {

// Checks the coin store's plain functions and pack lookups with tables of edge values, without
// building a scene. Rewards are cut to whole coins, negative and NaN ones give 0, and those too
// large stop at the 32-bit maximum.
TEST(CoinStore, PackRewardsBecomeWholeCoinsAndBadOnesAreRefusedOrHeld) {
    const std::pair<float, std::int32_t> cases[] = {
        {99.9f, 99},
        {100, 100},
        {0, 0},
        {-5, 0},
        {std::nanf(""), 0},
        {3e9f, std::numeric_limits<std::int32_t>::max()},
        {std::numeric_limits<float>::infinity(), std::numeric_limits<std::int32_t>::max()}};
    for (const auto& [reward, coins] : cases)
        EXPECT_EQ(coinsForReward(reward), coins) << reward;
}

// 0.99f is not exactly 0.99 in binary, so the text must be the shortest that still names the same
// float.
TEST(CoinStore, LabelsUseTheShortestNumberText) {
    const std::pair<float, const char*> cases[] = {
        {100, "100"}, {2.5f, "2.5"}, {99.9f, "99.9"}, {0.99f, "0.99"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(shortestNumberText(value), text);
}

// Indexes start at 0, so with two packs index 2 is already past the end and gives null.
TEST(CoinStore, PacksAreFoundByIndexAndName) {
    IAPItemListSO list;
    list._IAPitemList = {{"coin", "Handful", 100, 0.99f}, {"coin", "Pouch", 550, 4.99f}};
    EXPECT_EQ(list.getIAPListCount(), 2);
    EXPECT_EQ(list.getIAPItemByIndex(1)->name, "Pouch");
    EXPECT_EQ(list.getIAPItemByIndex(2), nullptr);
    EXPECT_EQ(list.getIAPItemByName("Handful")->itemReward, 100);
    EXPECT_EQ(list.getIAPItemByName("Chest"), nullptr);
}

} // namespace
} // namespace sw
