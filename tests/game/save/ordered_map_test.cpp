#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>

#include "game/save/ordered_map.h"

namespace sw {
namespace {

// Counts the key comparisons a map makes, to pin down how the work grows with the entries.
struct CountingLess {
    using is_transparent = void;
    static inline long long comparisons = 0;
    bool operator()(std::string_view a, std::string_view b) const {
        ++comparisons;
        return a < b;
    }
};

// A save with many keys (damaged, or written by hand) loads in O(n log n), keeping the key order:
// a linear search per key made 170,000 keys take minutes.
TEST(OrderedMap, ManyKeysTakeLogarithmicWorkEachAndKeepTheirFirstOrder) {
    constexpr int kKeys = 50000;
    OrderedMap<int, CountingLess> map;
    CountingLess::comparisons = 0;
    for (int i = 0; i < kKeys; ++i) {
        const std::string key = "Key" + std::to_string((i * 7919) % kKeys); // not in sorted order
        ASSERT_FALSE(map.contains(key));
        map.set(key, i);
    }
    for (int i = 0; i < kKeys; i += 2)
        map.set("Key" + std::to_string((i * 7919) % kKeys), -i); // replacing keeps the place
    const double perKey = double(CountingLess::comparisons) / kKeys;
    EXPECT_LT(perKey, 4 * std::log2(double(kKeys))) << "comparisons per key";

    int i = 0;
    for (const auto& [key, value] : map) {
        ASSERT_EQ(key, "Key" + std::to_string((i * 7919) % kKeys));
        ASSERT_EQ(value, i % 2 == 0 ? -i : i);
        ++i;
    }
    EXPECT_EQ(i, kKeys);
    EXPECT_TRUE(map.erase("Key0"));
    EXPECT_FALSE(map.contains("Key0"));
    EXPECT_EQ(*map.find("Key7919"), 1) << "the index follows the entries that moved up";
    EXPECT_EQ(map.size(), std::size_t(kKeys - 1));
}

// Setting a key returns its place, which the save store hands to its writer: it follows the entries
// through an erase, a copy and a clear.
TEST(OrderedMap, SetReturnsTheKeysPlaceThroughEraseCopyAndClear) {
    OrderedMap<int> map;
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(map.set("Key" + std::to_string(i), i), std::size_t(i));
    EXPECT_EQ(map.set("Key5", 50), 5u);
    EXPECT_TRUE(map.erase("Key3"));
    EXPECT_EQ(map.set("Key5", 51), 4u) << "its place moved up";
    EXPECT_EQ(*map.find("Key5"), 51);
    EXPECT_EQ(*map.find("Key99"), 99);
    OrderedMap<int> copy = map;
    EXPECT_EQ(copy.set("Key5", 52), 4u);
    EXPECT_EQ(*map.find("Key5"), 51);
    map.clear();
    EXPECT_EQ(map.find("Key5"), nullptr);
    EXPECT_EQ(map.set("Key5", 1), 0u);
    EXPECT_EQ(*copy.find("Key99"), 99);
}

} // namespace
} // namespace sw
