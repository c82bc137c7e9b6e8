// The coin wallet, shared through one data asset ("Coin"): the player's lifetime coin total, kept
// in the save store under "TotalCoin", and the coins gained since the last run start (memory only).
// Coin pickups, coin pop-ups, rewards and the coin store add coins; the shops spend them; coin
// labels listen to the two events.
//
// The saved total is the truth: every read refreshes the cached `coin`, which is only used as the
// old value of the increase test. Order of a gain: the run count grows first, then the total is
// written (onCoinIncrease(gain) when it rose, then onCoinChanged(total)), then the coin sound plays.
//
// Limits: totals are added in 64 bits and saturate at the largest 32-bit value; a negative gain or
// price is refused with a warning (a negative price would otherwise pay the player).
#pragma once

#include <cstdint>

#include "engine/core/data_asset.h"
#include "engine/core/event.h"
#include "game/data/game_enums.h"

namespace sw {

template <class T>
class TypeBuilder;

class CoinSo : public DataAsset {
public:
    static void describe(TypeBuilder<CoinSo>& t);

    // Designer data and run state, in the asset's field order.
    std::int32_t coin = 100;               // cached copy of the saved total
    std::int32_t currentCoinCollected = 0; // gained since the last run start
    Event<int> onCoinChanged;              // the new total, after every write of the total
    GameAudiosSounds coinSound = GameAudiosSounds::SFX_coin;
    Event<int> onCoinIncrease; // the size of the rise, when a write raised the total

    // Reads "TotalCoin" (default 0) and refreshes the cache.
    std::int32_t readCoin();
    // Saves `value` under "TotalCoin", raises onCoinIncrease when it is above the cache, then
    // stores it in the cache and raises onCoinChanged.
    void writeCoin(std::int32_t value);
    std::int32_t currentCoinCollectedCount() const { return currentCoinCollected; }
    void setCurrentCoinCollected(std::int32_t value) { currentCoinCollected = value; }

    // A gain of `value` coins (0 or more), with the coin sound; a negative value is refused.
    void addCoin(std::int32_t value);
    // Spends `price` coins when the total holds at least that much: one onCoinChanged, no sound,
    // true. Otherwise (too few coins, or a negative price) nothing changes and false comes back.
    bool subtractCoin(std::int32_t price);
    // Announces the saved total again (saves it and raises onCoinChanged only). It reads the store
    // first: the cache may still hold its starting value, which must never overwrite saved coins.
    void notifyCoinChanged() { writeCoin(readCoin()); }
    void resetCurrentCoinCollected() { currentCoinCollected = 0; }
};

// a + b for 32-bit counts, computed in 64 bits and held within the 32-bit range.
std::int32_t saturatingAdd(std::int32_t a, std::int64_t b);

} // namespace sw
