// The coin label and the notice window, as the game's own templates build them.
#include <fstream>

#include <gtest/gtest.h>

#include "game/save/coin_so.h"
#include "game/save/save_data.h"
#include "game/save/save_data_manager.h"
#include "game/ui/coin_ui.h"
#include "game/ui/notification_ui.h"
#include "tests/game/flow/game_world.h"

namespace sw {
namespace {

class ShopWidgets : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(w.root / "data");
        // The stream is a temporary, closed at the end of this statement, so the whole text is in
        // the file before the save manager is created and reads it.
        std::ofstream(w.saveFile()) << R"({"boolData": {}, "floatData": {}, "intData": {"TotalCoin": 735},
                                          "stringData": {}})";
        w.world.createObject("SaveDataManager").addComponent<SaveDataManager>();
        canvas = &w.world.createObject("ShopCanvas");
        canvas->addComponent<RectTransform>();
        canvas->addComponent<Canvas>();
    }

    // The preferences are declared before the world that is built on them, so they are constructed
    // first and destroyed last.
    MemoryPreferenceStore prefs;
    test::GameWorld w{"shop-widgets", prefs, std::string(SALTWAKE_BINARY_DIR) + "/assets"};
    GameObject* canvas = nullptr;
};

TEST_F(ShopWidgets, CoinLabelShowsTheSavedTotalAndFollowsTheWallet) {
    GameObject* label = w.world.instantiate("CoinLabel", &canvas->transform());
    ASSERT_NE(label, nullptr) << w.world.log().lines().back().text;
    CoinUI& coins = *label->getComponent<CoinUI>();
    w.frame();
    EXPECT_EQ(coins.coinTxt->text, "735") << "read from the store on the first frame";

    ASSERT_NE(coins.coinSo, nullptr) << "the template names the wallet";
    // The label follows the wallet without a frame in between: 735 + 5 gives 740, and the purchase
    // of 40 then gives 700.
    coins.coinSo->addCoin(5);
    EXPECT_EQ(coins.coinTxt->text, "740") << "a gain shows at once";
    ASSERT_TRUE(coins.coinSo->buy(40, nullptr));
    EXPECT_EQ(coins.coinTxt->text, "700") << "so does a purchase, with no screen refreshing the label";

    // This write goes to the store and not through the wallet, so the label gets no word of it and
    // keeps 700 even after a frame. updateCoinTxt reads the store again and finds 40.
    SaveData::setInt(w.world, "TotalCoin", 40);
    w.frame();
    EXPECT_EQ(coins.coinTxt->text, "700") << "a write around the wallet shows when asked";
    coins.updateCoinTxt();
    EXPECT_EQ(coins.coinTxt->text, "40");

    w.press("AddCoinButton");
    w.run(0.3f);
    ASSERT_NE(w.world.activeScene(), nullptr);
    EXPECT_EQ(w.world.activeScene()->name(), "CoinShopUI") << "the + opens the coin store";
    EXPECT_NE(w.world.find("CoinShopCanvas"), nullptr);
}

TEST_F(ShopWidgets, NoticeShowsItsTextAndClosesOnRealTimeRestoringTheTimeScale) {
    // Both buttons must close the window in the same way. Each round needs the previous window
    // gone, because presses find their button by name.
    for (const char* button : {"OkButton", "CloseButton"}) {
        GameObject* window = w.world.instantiate("Notification", &canvas->transform());
        ASSERT_NE(window, nullptr) << w.world.log().lines().back().text;
        NotificationUI& notice = *window->getComponent<NotificationUI>();
        notice.showNotification("Not Enough Coin", "Notification");
        EXPECT_EQ(notice.title->text, "Notification");
        EXPECT_EQ(notice.bodyTxt->text, "Not Enough Coin");

        // Game time stands still from here on, so the closing can finish only if it runs on real
        // time.
        w.world.time().setTimeScale(0);
        w.press(button);
        w.press(button); // a second press while closing changes nothing
        w.run(0.3f);     // the button's press animation has ended and the closing began
        EXPECT_TRUE(notice.closing()) << button;
        EXPECT_EQ(w.world.time().timeScale(), 0) << "paused until the closing animation ends";
        w.run(0.3f);
        EXPECT_EQ(w.world.find("Notification"), nullptr) << button;
        // The scale was 0 when the button was pressed, so the 1 is set by the closing itself; it
        // also lets the next round start unpaused.
        EXPECT_EQ(w.world.time().timeScale(), 1);
    }
}

} // namespace
} // namespace sw
