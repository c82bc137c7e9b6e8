/*
 * Keeps the coin total in the save store and tells listeners about each write. Gains and spending
 * follow one path: read the store, which refreshes the cache, compute a clamped total, then write
 * it. That order matters because the write measures the rise against the cache.
 */
#include "game/save/coin_so.h"

#include <limits>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "game/data/key_manager.h"
#include "game/save/save_data.h"

namespace sw {

void CoinSo::describe(TypeBuilder<CoinSo>& t) {
    t.field("coin", &CoinSo::coin)
        .field("currentCoinCollected", &CoinSo::currentCoinCollected)
        .field("onCoinChanged", &CoinSo::onCoinChanged)
        .field("coinSound", &CoinSo::coinSound)
        .field("onCoinIncrease", &CoinSo::onCoinIncrease)
        .operation("AddCoin", &CoinSo::addCoin)
        .operation("NotifyCoinChanged", &CoinSo::notifyCoinChanged)
        .operation("ResetCurrentCoinCollected", &CoinSo::resetCurrentCoinCollected);
}

// Adding 5 to 2147483647 gives 2147483652 in 64 bits, which is held at 2147483647 instead of
// wrapping to a negative number.
std::int32_t saturatingAdd(std::int32_t a, std::int64_t b) {
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    // b is at most a 32-bit value plus a 32-bit value in every caller, so a + b cannot wrap.
    const std::int64_t sum = std::int64_t(a) + b;
    return std::int32_t(sum < lo ? lo : sum > hi ? hi : sum);
}

std::int32_t CoinSo::readCoin() {
    coin = SaveData::getInt(world(), KeyManager::TotalCoin, 0);
    return coin;
}

void CoinSo::writeCoin(std::int32_t value) {
    SaveData::setInt(world(), KeyManager::TotalCoin, value);
    // With 100 cached and 130 written, listeners get a rise of 30 and then the total 130. The
    // cache is replaced only afterwards, so during the first event `coin` still reads 100. The
    // cast comes before the minus because negating the smallest 32-bit value would overflow.
    if (coin < value) onCoinIncrease.raise(saturatingAdd(value, -std::int64_t(coin)));
    coin = value;
    onCoinChanged.raise(value);
}

void CoinSo::addCoin(std::int32_t value) {
    // Zero passes this test: the total is written again, onCoinChanged is raised and the sound
    // plays.
    if (value < 0) {
        world().log().warning(name() + ": AddCoin(" + std::to_string(value) +
                              ") refused: a gain cannot be negative (spend with SubtractCoin).");
        return;
    }
    currentCoinCollected = saturatingAdd(currentCoinCollected, value);
    // Near the limit the two counts can part: adding 20 to a total of 2147483640 raises it by 7,
    // while the run count, clamped separately, may grow by the full 20.
    writeCoin(saturatingAdd(readCoin(), value));
    if (auto* audio = world().services().get<AudioManager>()) audio->playSound(nameOf(coinSound));
}

bool CoinSo::subtractCoin(std::int32_t price) {
    if (price < 0) {
        world().log().warning(name() + ": SubtractCoin(" + std::to_string(price) +
                              ") refused: a price cannot be negative (gain with AddCoin).");
        return false;
    }
    // A price equal to the total is accepted and leaves 0.
    if (readCoin() < price) return false;
    // The price is not negative, so the new total cannot exceed the cache just refreshed and
    // onCoinIncrease stays quiet.
    writeCoin(saturatingAdd(readCoin(), -std::int64_t(price)));
    return true;
}

} // namespace sw
