// The coin wallet: gains and spends against the saved total, the order and payloads of its events,
// the coin sound, and the limits (negative amounts, the 32-bit ceiling).
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/world.h"
#include "game/save/coin_so.h"
#include "game/save/save_data.h"
#include "game/save/save_data_manager.h"

namespace sw {
namespace {

constexpr std::int32_t kMaxInt = std::numeric_limits<std::int32_t>::max();

struct Wallet {
    World world;
    // Declared after the world because it is built with the world's log. The backend records its
    // calls, which is how the tests count sounds.
    AudioManager audio{std::make_unique<RecordingAudioBackend>(), world.log()};
    CoinSo* coins = nullptr;
    std::vector<std::string> events;

    explicit Wallet(std::int32_t total) {
        world.services().provide<AudioManager>(audio);
        GameObject& store = world.createObject("SaveDataManager");
        // Inactive while the manager is added, so that runtimeOnly is already set when the
        // component is first enabled.
        store.setActive(false);
        store.addComponent<SaveDataManager>().runtimeOnly = true;
        store.setActive(true);
        // Writes the total straight into the save data, so the wallet asset created next has not
        // read it yet.
        SaveData::setInt(world, "TotalCoin", total);
        coins = &static_cast<CoinSo&>(world.addAsset("Coin", std::make_unique<CoinSo>()));
        // Notes the run count at the moment of the event, which proves that the count is raised
        // before the listeners hear of the gain. The listeners hold this pointer, so a Wallet must
        // stay where it was built.
        coins->onCoinIncrease.addListener(ListenerKey::tagged(this, 1), [this](int v) {
            events.push_back("increase " + std::to_string(v) + " (run " +
                             std::to_string(coins->currentCoinCollected) + ")");
        });
        // The second tag keeps this key apart from the one above, which uses the same address.
        coins->onCoinChanged.addListener(ListenerKey::tagged(this, 2),
                                         [this](int v) { events.push_back("changed " + std::to_string(v)); });
    }
    int coinSounds() const {
        int n = 0;
        for (const auto& r : audio.records())
            if (r.call == "playSound" && r.id == "SFX_coin") ++n;
        return n;
    }
    // The default of -1 tells a missing entry from a saved total of 0.
    std::int32_t saved() const { return SaveData::getInt(world, "TotalCoin", -1); }
};

TEST(CoinWallet, AGainCountsTheRunFirstThenRaisesTheIncreaseAndTheTotalWithOneSound) {
    Wallet w(10);
    w.coins->addCoin(5);
    EXPECT_EQ(w.events, (std::vector<std::string>{"increase 5 (run 5)", "changed 15"}));
    EXPECT_EQ(w.saved(), 15);
    EXPECT_EQ(w.coins->readCoin(), 15);
    EXPECT_EQ(w.coins->currentCoinCollected, 5);
    EXPECT_EQ(w.coinSounds(), 1);
}

TEST(CoinWallet, SpendsOnlyWhatTheTotalHoldsWithOneChangeAndNoSound) {
    struct Case {
        std::int32_t total, price;
        bool paid;
        std::int32_t after;
        std::vector<std::string> events;
    };
    // A paid purchase raises one change, even at price 0. A refused one raises nothing and leaves
    // the total as it was.
    const Case cases[] = {
        {300, 300, true, 0, {"changed 0"}}, // equality allowed: down to exactly 0
        {299, 300, false, 299, {}},
        {0, 0, true, 0, {"changed 0"}},
        {0, 1, false, 0, {}},
        {10, -5, false, 10, {}}, // a negative price would pay the player
    };
    for (const Case& c : cases) {
        Wallet w(c.total);
        EXPECT_EQ(w.coins->subtractCoin(c.price), c.paid) << c.total << " - " << c.price;
        EXPECT_EQ(w.saved(), c.after) << c.total << " - " << c.price;
        EXPECT_EQ(w.events, c.events) << c.total << " - " << c.price;
        EXPECT_EQ(w.coinSounds(), 0);
        // Only a negative price leaves a warning in the log; too few coins, as with 299 against
        // 300, is an ordinary refusal.
        EXPECT_EQ(w.world.log().contains("refused"), c.price < 0);
    }
}

TEST(CoinWallet, ANegativeGainIsRefusedWithAWarning) {
    Wallet w(10);
    w.coins->addCoin(-3);
    EXPECT_TRUE(w.events.empty());
    EXPECT_EQ(w.saved(), 10);
    EXPECT_EQ(w.coins->currentCoinCollected, 0);
    EXPECT_EQ(w.coinSounds(), 0);
    EXPECT_TRUE(w.world.log().contains("AddCoin(-3) refused"));
}

TEST(CoinWallet, TotalsSaturateAtTheLargest32BitValue) {
    Wallet w(kMaxInt - 2);
    // The two counters have different room left: 2 for the total and 1 for the run. A gain of 5
    // fills both, and the increase event reports the 2 coins the total really gained, not the 5
    // asked for.
    w.coins->currentCoinCollected = kMaxInt - 1;
    w.coins->addCoin(5);
    EXPECT_EQ(w.saved(), kMaxInt);
    EXPECT_EQ(w.coins->currentCoinCollected, kMaxInt);
    EXPECT_EQ(w.events, (std::vector<std::string>{"increase 2 (run " + std::to_string(kMaxInt) + ")",
                                                  "changed " + std::to_string(kMaxInt)}));
    w.events.clear();
    w.coins->addCoin(1); // already at the ceiling: no rise, the total is announced again
    EXPECT_EQ(w.events, (std::vector<std::string>{"changed " + std::to_string(kMaxInt)}));
}

TEST(CoinWallet, NotifyAfterAReadSavesTheSameTotalAndRaisesOnlyTheChange) {
    Wallet w(42);
    // Fills the cache first, so the notify below has the right total to announce. It raises no
    // increase, because nothing was gained.
    EXPECT_EQ(w.coins->readCoin(), 42);
    w.coins->notifyCoinChanged();
    EXPECT_EQ(w.events, (std::vector<std::string>{"changed 42"}));
    EXPECT_EQ(w.saved(), 42);
}

TEST(CoinWallet, ANotifyBeforeAnyReadAnnouncesTheSavedTotalAndLosesNoCoins) {
    Wallet w(5000); // the cache still holds its starting value
    // The notify also saves, so it must fetch the stored total first; writing back an unread cache
    // would replace the 5000 coins.
    w.coins->notifyCoinChanged();
    EXPECT_EQ(w.saved(), 5000);
    EXPECT_EQ(w.events, (std::vector<std::string>{"changed 5000"}));
}

TEST(CoinWallet, AFreshSaveReadsNoCoins) {
    // Built without the Wallet fixture, because that one always writes a total and here the entry
    // must be absent at the start.
    World world;
    GameObject& store = world.createObject("SaveDataManager");
    store.setActive(false);
    store.addComponent<SaveDataManager>().runtimeOnly = true;
    store.setActive(true);
    auto& coins = static_cast<CoinSo&>(world.addAsset("Coin", std::make_unique<CoinSo>()));
    EXPECT_EQ(coins.readCoin(), 0);
    EXPECT_FALSE(coins.subtractCoin(1));
    EXPECT_TRUE(coins.subtractCoin(0));
    // After a refused spend of 1 and an accepted spend of 0 the entry exists and holds 0; a
    // missing one would give -1.
    EXPECT_EQ(SaveData::getInt(world, "TotalCoin", -1), 0);
}

} // namespace
} // namespace sw
