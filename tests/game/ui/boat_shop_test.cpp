// The boat shop scene: what it shows for each boat, the purchases and their save entries.
#include <gtest/gtest.h>

#include "game/data/shop_elements_so.h"
#include "game/ui/scroll_view.h"
#include "game/ui/shop_button_manager.h"
#include "game/ui/shop_ui.h"
#include "game/ui/simple_scroll.h"
#include "tests/game/ui/shop_world.h"

namespace sw {
namespace {

using test::ShopWorld;

constexpr const char* kDetail = "ShopCanvas/BoatDetail/";

// Gives the full path from the canvas that get, shown and interactable are called with here. The
// press helpers are given the bare object name instead.
std::string at(const std::string& name) {
    return kDetail + name;
}

TEST(BoatShop, AFreshSaveOpensOnTheFreeFirstBoatAndStoresItAsOwned) {
    ShopWorld s("shop-fresh");
    EXPECT_EQ(s.get<ScrollView>(at("Carousel")).selectedIndex(), 0);
    EXPECT_FALSE(s.shown(at("BoatBuyButton"))) << "the free boat and its music read as owned";
    EXPECT_FALSE(s.shown(at("MusicBuyButton")));
    EXPECT_TRUE(s.shown(at("BoatOwnedLabel")));
    EXPECT_TRUE(s.shown(at("MusicOwnedLabel")));
    // The boat on show is already the selected one, so there is nothing left to select.
    EXPECT_FALSE(s.interactable(at("BoatSelectButton")));
    EXPECT_FALSE(s.shown(at("BundleSection")));
    EXPECT_TRUE(s.shown(at("SelectedIndicator")));
    EXPECT_FALSE(s.shown(at("PrevCellButton")));
    EXPECT_TRUE(s.shown(at("NextCellButton")));
    // The fallback is false, so these pass only if opening the shop really stored the two entries,
    // not merely showed the boat as owned.
    EXPECT_TRUE(SaveData::getBool(s.w.world, "Boat_1BoatBought", false));
    EXPECT_TRUE(SaveData::getBool(s.w.world, "Boat_1MusicBought", false));
    // This test names no coins, so 500 is the balance ShopWorld gives by default; the purchase
    // tests below that name none count down from it.
    EXPECT_EQ(s.text("ShopCanvas/CoinSlot/CoinLabel/Amount"), "500");
    EXPECT_EQ(s.get<Image>(at("BoatName")).sprite, "boat_name/Boat_1");
    EXPECT_TRUE(s.w.audioCalled("playMusic", "BoatMusic1"));

    s.press("InfoButton");
    ASSERT_NE(s.notice(), nullptr);
    EXPECT_EQ(s.text("ShopCanvas/Notification/Window/Body"), ShopUI::kInfoText);
}

// The scene is built by hand to fix the order: the carousel's object is created before the shop's,
// so its start comes at a moment when the shop may not have started yet.
TEST(BoatShop, TheShopHearsTheCarouselStartEvenWhenTheCarouselStartsFirst) {
    MemoryPreferenceStore prefs;
    test::GameWorld w("shop-order", prefs);
    GameObject& scrollObject = w.world.createObject("Carousel"); // its first frame runs first
    SimpleScroll& scroll = scrollObject.addComponent<SimpleScroll>();
    GameObject& shopObject = w.world.createObject("Shop");
    // The shop stays inactive until its scroll and button references are set, so it does not wake
    // with empty fields.
    shopObject.setActive(false);
    GameObject& button = w.world.createObject("BoatShopButton", &shopObject.transform());
    Button& raw = button.addComponent<Button>();
    UIButton& boatShopButton = button.addComponent<UIButton>();
    boatShopButton.button.reset(&raw);
    ShopUI& shop = shopObject.addComponent<ShopUI>();
    shop.boatShopScroll.reset(&scroll);
    shop.boatShopButton.reset(&boatShopButton);
    shopObject.setActive(true);
    w.frame();
    // Opening the boat detail turns the boat shop button off, which makes the button the visible
    // trace that the carousel's start was heard.
    EXPECT_FALSE(raw.interactable) << "the boat detail was opened";
}

TEST(BoatShop, ADoubleTapOnBuyChargesOnceAndTheChargeGrantAndSelectionReachTheFileTogether) {
    ShopWorld s("shop-buy");
    s.press("NextCellButton");
    EXPECT_EQ(s.get<Image>("ShopBackdrop/Background").sprite, "shop_bg/Boat_2");
    EXPECT_EQ(s.text(at("BoatBuyButton/Price")), "250");
    EXPECT_TRUE(s.shown(at("BundleSection")));

    // The taps go straight to the world with a run of 0.05 s between them, which keeps the second
    // one close behind the first.
    s.w.press("BoatBuyButton");
    s.w.run(0.05f);
    s.w.press("BoatBuyButton"); // within 0.1 s
    s.w.run(1);
    // 500 coins would pay the price of 250 twice, so a second charge would not be stopped by lack
    // of money: it would leave 0 instead of 250.
    EXPECT_EQ(s.coins(), 250);
    // The three entries are looked for in the text of the file, not in the store, so a change that
    // stayed in memory would fail here.
    const std::string file = s.savedFile();
    EXPECT_NE(file.find("\"TotalCoin\": 250"), std::string::npos) << file;
    EXPECT_NE(file.find("\"Boat_2BoatBought\": true"), std::string::npos) << file;
    EXPECT_NE(file.find("\"BoatSelected\": \"Boat_2\""), std::string::npos) << file;
    EXPECT_FALSE(SaveData::hasKey(s.w.world, "MusicSelected")) << "boat 2's music is not owned";
    // Owning one half of the pair takes the bundle away, while the music can still be bought by
    // itself.
    EXPECT_FALSE(s.shown(at("BundleSection")));
    EXPECT_TRUE(s.interactable(at("MusicBuyButton")));
    EXPECT_FALSE(s.shown(at("BoatBuyButton")));
    EXPECT_TRUE(s.shown(at("BoatOwnedLabel")));
    EXPECT_TRUE(s.shown(at("SelectedIndicator")));
    EXPECT_EQ(s.text("ShopCanvas/CoinSlot/CoinLabel/Amount"), "250");

    // A press that slips past the button finds the boat owned and charges nothing.
    s.get<ShopButtonManager>("ShopCanvas").buyBoatAction();
    EXPECT_EQ(s.coins(), 250);

    // The music costs 100, taking 250 down to 150. Boat 2 is the selected boat by now, and buying
    // its music selects that too, although the boat's purchase had left MusicSelected unset.
    s.press("MusicBuyButton");
    EXPECT_EQ(s.coins(), 150);
    EXPECT_EQ(SaveData::getString(s.w.world, "MusicSelected", ""), "Boat_2");
    EXPECT_FALSE(s.shown(at("MusicBuyButton")));
    EXPECT_TRUE(s.shown(at("MusicOwnedLabel")));
}

TEST(BoatShop, TooFewCoinsShowTheNoticeAndChangeNothing) {
    // 249 is one coin short of boat 2's price of 250, the closest balance that must be refused.
    ShopWorld s("shop-poor", R"("TotalCoin": 249)");
    s.press("NextCellButton");
    for (const char* button : {"BoatBuyButton", "BundleButton"}) {
        s.press(button);
        ASSERT_NE(s.notice(), nullptr) << button;
        EXPECT_EQ(s.text("ShopCanvas/NoticeLayer/Notification/Window/Body"), "Not Enough Coin");
        EXPECT_EQ(s.text("ShopCanvas/NoticeLayer/Notification/Window/Title"), "Notification");
        s.press("OkButton");
        // The window needs time to close, and it has to be gone before the next round, or the old
        // notice could pass for the new one.
        s.w.run(0.5f);
        EXPECT_EQ(s.notice(), nullptr);
    }
    EXPECT_EQ(s.coins(), 249);
    // hasKey is asked rather than the value, because a stored false would read the same as no
    // entry. A refused purchase must leave no entry at all.
    EXPECT_FALSE(SaveData::hasKey(s.w.world, "Boat_2BoatBought"));
    EXPECT_FALSE(SaveData::hasKey(s.w.world, "BoatSelected"));
}

TEST(BoatShop, ABuyButtonTooDearLooksDisabledButStillAnswersAndTheBarsShowTheBoat) {
    // 300 lies between the price of boat 2 and that of boat 3, so the same button is seen both
    // affordable and too dear within one scene.
    ShopWorld s("shop-dear", R"("TotalCoin": 300)");
    // The look is judged by the button's tint: a red channel below 1 means dimmed. It is separate
    // from interactable, which stays true so that a tap can still explain the refusal.
    const auto looksDisabled = [&](const std::string& button) {
        return s.get<Button>(at(button)).normalColor.r < 1;
    };
    const auto speed = [&] { return s.get<Image>(at("SpeedStat/SpeedBar")).fillAmount; };
    EXPECT_FLOAT_EQ(speed(), 0.2f) << "the starting boat: a little of each bar";
    s.press("NextCellButton"); // boat 2: 250
    EXPECT_FALSE(looksDisabled("BoatBuyButton"));
    s.press("NextCellButton"); // boat 3: 600
    EXPECT_TRUE(looksDisabled("BoatBuyButton"));
    EXPECT_TRUE(looksDisabled("BundleSection/BundleButton"));
    EXPECT_TRUE(s.interactable(at("BoatBuyButton"))) << "a tap still brings the notice";
    // A bar starts at 0.2 and the other 0.8 is shared out by bonus: 0.55 of the best 1.05 gives
    // 0.2 + 0.8 * 0.524, about 0.619.
    EXPECT_NEAR(speed(), 0.2f + 0.8f * 0.55f / 1.05f, 1e-5f) << "boat 3's speed bonus over the best one's";
    s.press("BoatBuyButton");
    ASSERT_NE(s.notice(), nullptr);
    EXPECT_TRUE(s.shown("ShopCanvas/NoticeLayer/Notification/Window/CoinStoreButton"));
    EXPECT_TRUE(s.shown("ShopCanvas/NoticeLayer/Notification/Window/OkButton"));
    s.press("CoinStoreButton");
    s.w.run(1);
    EXPECT_EQ(s.w.world.activeScene()->name(), "CoinShopUI") << "the way to more coins";
}

TEST(BoatShop, TheBundleGrantsBothAndSelectsBoatAndMusic) {
    // The balance equals the bundle's price, so this also pins the comparison: having exactly
    // enough counts as enough.
    ShopWorld s("shop-bundle", R"("TotalCoin": 650)");
    s.press("NextCellButton");
    s.press("NextCellButton");
    EXPECT_EQ(s.text(at("BundleSection/BundleButton/Price")), "650");
    s.press("BundleButton");
    EXPECT_EQ(s.coins(), 0) << "exactly the price leaves nothing";
    EXPECT_TRUE(SaveData::getBool(s.w.world, "Boat_3BoatBought", false));
    EXPECT_TRUE(SaveData::getBool(s.w.world, "Boat_3MusicBought", false));
    // Unlike buying the boat alone, the bundle moves both selections, since the music is owned
    // from the same moment.
    EXPECT_EQ(SaveData::getString(s.w.world, "BoatSelected", ""), "Boat_3");
    EXPECT_EQ(SaveData::getString(s.w.world, "MusicSelected", ""), "Boat_3");
    EXPECT_FALSE(s.shown(at("BundleSection")));
    EXPECT_TRUE(s.shown(at("MusicOwnedLabel")));
}

TEST(BoatShop, SelectingAnOwnedBoatWithoutItsMusicKeepsTheMusicSelected) {
    // The three texts fill the int, bool and string entries of the save, in that order. Boat 2 is
    // owned without its music, and with 0 coins a selection that tried to charge could not go
    // through.
    ShopWorld s("shop-select", R"("TotalCoin": 0)", R"("Boat_2BoatBought": true)",
                R"("BoatSelected": "Boat_1", "MusicSelected": "Boat_1")");
    s.press("NextCellButton");
    EXPECT_TRUE(s.interactable(at("BoatSelectButton")));
    EXPECT_FALSE(s.shown(at("SelectedIndicator")));
    s.press("BoatSelectButton");
    EXPECT_EQ(SaveData::getString(s.w.world, "BoatSelected", ""), "Boat_2");
    EXPECT_EQ(SaveData::getString(s.w.world, "MusicSelected", ""), "Boat_1");
    EXPECT_TRUE(s.shown(at("SelectedIndicator")));
    EXPECT_FALSE(s.interactable(at("BoatSelectButton")));
}

TEST(BoatShop, ArrowsStopAtTheEndsAndEveryBoatRestartsItsOwnTrack) {
    ShopWorld s("shop-arrows");
    for (int i = 2; i <= 5; ++i) {
        // Clearing first means the records hold the calls of this one move, so a track started for
        // the previous boat cannot satisfy the checks.
        s.w.audio->clearRecords();
        s.press("NextCellButton");
        const auto& records = s.w.audio->records();
        ASSERT_GE(records.size(), 2u);
        // The last two calls must be the stop and then the start of the new track. In the reverse
        // order the stop would silence the track just started.
        EXPECT_EQ(records[records.size() - 2].call, "stopAllMusic");
        EXPECT_EQ(records.back().id, "BoatMusic" + std::to_string(i));
    }
    EXPECT_FALSE(s.shown(at("NextCellButton"))) << "hidden on the last boat";
    // The arrow is hidden on the fifth boat, so the carousel is asked directly. Indices run from 0
    // to 4, and the selection must stay on 4.
    s.get<ScrollView>(at("Carousel")).selectNextCell();
    EXPECT_EQ(s.get<ScrollView>(at("Carousel")).selectedIndex(), 4) << "and a move past the end is ignored";
    s.press("PrevCellButton");
    EXPECT_EQ(s.get<ScrollView>(at("Carousel")).selectedIndex(), 3);
    EXPECT_TRUE(s.shown(at("NextCellButton")));
}

TEST(BoatShop, AFingerDragAcrossTheCarouselShowsTheNextBoat) {
    ShopWorld s("shop-drag");
    const Rect view = s.get<RectTransform>(at("Carousel")).screenRect();
    // The finger goes down at 70% of the carousel's width and travels left by 50% in twenty steps
    // of 2.5%, ending at 20%, so the whole drag stays inside the view.
    const Vec2 start{view.x + view.width * 0.7f, view.y + view.height * 0.5f};
    auto touch = [&](TouchPhase phase, Vec2 where) { s.w.touch(phase, where); };
    touch(TouchPhase::Began, start);
    for (int i = 1; i <= 20; ++i)
        touch(TouchPhase::Moved, start - Vec2{view.width * 0.5f * float(i) / 20, 0});
    touch(TouchPhase::Ended, start - Vec2{view.width * 0.5f, 0});
    // After the finger lifts, the carousel gets half a second to settle before the selection and
    // the boat's details are read.
    s.w.run(0.5f);
    EXPECT_EQ(s.get<ScrollView>(at("Carousel")).selectedIndex(), 1);
    EXPECT_EQ(s.get<Image>(at("BoatName")).sprite, "boat_name/Boat_2");
    EXPECT_TRUE(s.interactable(at("BoatBuyButton")));
}

TEST(BoatShop, AnEmptyCatalogueLogsItsErrorAndShowsNoCell) {
    ShopWorld s("shop-empty", R"("TotalCoin": 500)", "", "", false);
    ShopElementsSO empty;
    // The empty catalogue is put in place before the run that is expected to log the error.
    s.get<SimpleScroll>("ShopCanvas").shopElementsSo = &empty;
    s.w.run(0.5f);
    EXPECT_TRUE(s.w.world.log().contains("Boat Detail List is empty"));
    EXPECT_TRUE(s.get<ScrollView>(at("Carousel")).visibleCells().empty());
    s.press("NextCellButton");
    s.press("BoatBuyButton");
    EXPECT_EQ(s.coins(), 500) << "nothing on show, nothing to buy";
    // The catalogue is declared after the shop world and so is destroyed before it; clearing the
    // pointer keeps the carousel from holding a dead object during teardown.
    s.get<SimpleScroll>("ShopCanvas").shopElementsSo = nullptr;
}

} // namespace
} // namespace sw
