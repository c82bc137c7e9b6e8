// The coin store through the command-line path: every press of a pack credits its coins, a
// watched ad pays 10, an ad closed early pays nothing.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "app/game_app.h"
#include "tests/app/fresh_run.h"
#include "tests/game/save/save_test_support.h"

namespace sw {
namespace {

// Plays the script in the store scene and returns the text of the save file. Log lines are copied
// out on request, since the app is gone by the time the caller looks. The checks inside are EXPECT
// because ASSERT needs a function returning void.
std::string runStore(const std::string& name, const std::string& script,
                     std::vector<std::string>* log = nullptr) {
    AppOptions o = test::freshRun(name, script);
    o.scene = "CoinShopUI";
    // The last script entry is at 4.0 s, which leaves three seconds for its effects to play out.
    o.seconds = 7;
    // A rate of 1 takes chance out of the ad load.
    o.adFillRate = 1;
    {
        GameApp app(o, std::string(SALTWAKE_BINARY_DIR) + "/assets");
        std::string error;
        EXPECT_TRUE(app.start(error)) << error;
        EXPECT_EQ(app.run(), 0); // run() flushes the save file before it returns
        if (log)
            for (const LogLine& line : app.world().log().lines())
                log->push_back(line.text);
    }
    return test::readText(o.dataDir + "/GameData.json");
}

TEST(CoinStoreRun, ThreePressesOfAPackCreditItThreeTimesAndAWatchedAdGivesTen) {
    std::vector<std::string> log;
    const std::string saved = runStore("coin_store_buy",
                                       "{\"t\":0.5,\"press\":\"HandfulButton\"}\n"
                                       "{\"t\":1.0,\"press\":\"HandfulButton\"}\n"
                                       "{\"t\":1.5,\"press\":\"HandfulButton\"}\n"
                                       "{\"t\":2.5,\"press\":\"WatchAdButton\"}\n"
                                       "{\"t\":3.2,\"press\":\"OkButton\"}\n"
                                       "{\"t\":4.0,\"ad\":\"finish\"}\n",
                                       &log);
    EXPECT_NE(saved.find("\"TotalCoin\": 310"), std::string::npos) << saved; // 3 x 100 + 10
    EXPECT_NE(std::find(log.begin(), log.end(), "Number of items in IAPItemListSO is: 4"), log.end());
    // The whole entry is compared, line break included. Three matches for three presses half a
    // second apart show that no press was dropped or merged with another.
    EXPECT_EQ(std::count(log.begin(), log.end(), "You will get 100 Coins \nFor 0.99Dollar"), 3);
}

TEST(CoinStoreRun, AnAdClosedEarlyPaysNothing) {
    std::vector<std::string> log;
    const std::string saved = runStore("coin_store_closed",
                                       "{\"t\":2.5,\"press\":\"WatchAdButton\"}\n"
                                       "{\"t\":3.2,\"press\":\"OkButton\"}\n"
                                       "{\"t\":4.0,\"ad\":\"close\"}\n",
                                       &log);
    // Proves that the ad was on screen, so the missing reward below comes from closing it and not
    // from an ad that failed to appear.
    EXPECT_NE(std::find(log.begin(), log.end(), "RewardedAd Showing"), log.end());
    EXPECT_EQ(std::find(log.begin(), log.end(), "Rewarded ad received reward"), log.end());
    // The run starts without a save file and buys nothing, so a paid reward would have made the
    // total 10.
    EXPECT_EQ(saved.find("\"TotalCoin\": 10"), std::string::npos) << saved;
}

} // namespace
} // namespace sw
