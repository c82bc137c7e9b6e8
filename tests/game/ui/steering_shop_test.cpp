// The wheel shop: the panel of the game's shop scene, and the carousel variant over the same
// catalogue.
#include <gtest/gtest.h>

#include "game/data/steering_elements_so.h"
#include "game/save/coin_so.h"
#include "game/ui/buy_btn.h"
#include "game/ui/coin_ui.h"
#include "game/ui/scroll_view.h"
#include "game/ui/select_btn.h"
#include "game/ui/steering_shop_scroll.h"
#include "game/ui/steering_shop_ui.h"
#include "tests/game/ui/shop_world.h"

namespace sw {
namespace {

using test::ShopWorld;

// Path from the canvas down to the panel's window. ShopWorld::shown returns false for a path that
// matches nothing, so a slip in this prefix would make a "not shown" check pass for the wrong
// reason.
constexpr const char* kWindow = "ShopCanvas/SteeringShop/Visual/Window/";

std::string in(const std::string& name) {
    return kWindow + name;
}

// What the panel shows for the wheel on show: its price, or the select button's text.
std::string shownState(ShopWorld& s) {
    // The buy button decides. While it is on screen the wheel on show counts as for sale and its
    // price is returned, so a result such as "100" also proves that the buy button is visible.
    if (s.shown(in("SteeringBuyButton"))) return s.text(in("SteeringBuyButton/Price"));
    return s.text(in("SteeringSelectButton/Label"));
}

// Opens the shop on a save with nothing but coins, then walks the tiles. Wheel 1 reads "Selected"
// although no selection key is stored, and pressing that button must not store one either.
TEST(SteeringShopPanel, AFreshSaveSelectsWheelOneAndPricesTheOthers) {
    ShopWorld s("wheels-fresh");
    EXPECT_FALSE(s.shown("ShopCanvas/SteeringShop/Visual")) << "hidden until opened";
    s.press("SteeringShopButton");
    EXPECT_TRUE(s.shown("ShopCanvas/SteeringShop/Visual"));
    EXPECT_EQ(shownState(s), "Selected");
    s.press("SteeringSelectButton");
    EXPECT_FALSE(SaveData::hasKey(s.w.world, "SteeringSelected")) << "pressing \"Selected\" does nothing";
    EXPECT_EQ(s.get<Image>(in("Steering1Button")).sprite, "button/yellow");
    // Prices of wheels 2 to 5, so wheel i sits at index i - 2: wheel 2 reads prices[0], "100", and
    // wheel 5 reads prices[3], "500".
    const char* prices[] = {"100", "200", "350", "500"};
    for (int i = 2; i <= 5; ++i) {
        s.press("Steering" + std::to_string(i) + "Button");
        EXPECT_EQ(shownState(s), prices[i - 2]) << i;
        EXPECT_EQ(s.get<Image>(in("Steering" + std::to_string(i) + "Button")).sprite, "button/yellow");
        // Yellow marks the wheel on show. Checking wheel 1 for blue in every round proves that the
        // highlight moves instead of spreading from tile to tile.
        EXPECT_EQ(s.get<Image>(in("Steering1Button")).sprite, "button/blue");
    }
}

// Follows tiles 1 and 2 through one purchase and one selection. With 100 coins, wheel 2 can just
// be paid for and wheel 3, at 200, cannot.
TEST(SteeringShopPanel, EveryTileShowsItsNamePriceAndALockUntilOwned) {
    ShopWorld s("wheels-tiles", R"("TotalCoin": 100)");
    s.press("SteeringShopButton");
    const auto tile = [&](int i, const char* part) {
        return in("Steering" + std::to_string(i) + "Button/") + part;
    };
    EXPECT_EQ(s.text(tile(1, "Name")), "Classic");
    EXPECT_EQ(s.text(tile(1, "Price")), "Selected");
    EXPECT_FALSE(s.shown(tile(1, "Lock")));
    EXPECT_EQ(s.text(tile(2, "Name")), "Racer");
    EXPECT_EQ(s.text(tile(2, "Price")), "100");
    EXPECT_TRUE(s.shown(tile(2, "Lock")));
    s.press("Steering3Button");
    // The lack of coins shows only as a tint: a red channel below 1 means the button is no longer
    // plain white.
    EXPECT_LT(s.get<Button>(in("SteeringBuyButton")).normalColor.r, 1) << "200 of 100 coins: looks disabled";
    s.press("Steering2Button");
    EXPECT_EQ(s.get<Button>(in("SteeringBuyButton")).normalColor, Color::white()) << "100 of 100: affordable";
    s.press("SteeringBuyButton");
    // Buying changes the tile to "Owned" and not to "Selected", because selecting takes a press of
    // its own.
    EXPECT_EQ(s.text(tile(2, "Price")), "Owned");
    EXPECT_FALSE(s.shown(tile(2, "Lock")));
    s.press("SteeringSelectButton");
    EXPECT_EQ(s.text(tile(2, "Price")), "Selected");
    // Wheel 1 counted as selected only while no choice was stored. Once wheel 2 is selected, its
    // tile falls back to its price of 0 and shows the lock.
    EXPECT_EQ(s.text(tile(1, "Price")), "0") << "wheel 1 was never owned";
    EXPECT_TRUE(s.shown(tile(1, "Lock")));
}

TEST(SteeringShopPanel, BuyingSetsTheFlagWithoutSelectingAndSelectNeedsItsOwnPress) {
    ShopWorld s("wheels-buy", R"("TotalCoin": 200)");
    s.press("SteeringShopButton");
    s.press("Steering3Button");
    // The presses go to the GameWorld directly because ShopWorld::press runs 0.3 s after each one.
    // Here the second press must come 0.05 s after the first, so that a double press is tested.
    s.w.press("SteeringBuyButton");
    s.w.run(0.05f);
    s.w.press("SteeringBuyButton");
    s.w.run(0.5f);
    // The save starts with 200 coins and wheel 3 costs 200, so one charge leaves 0.
    EXPECT_EQ(s.coins(), 0) << "exactly the price, charged once";
    EXPECT_TRUE(SaveData::getBool(s.w.world, "Steering_3SteeringBought", false));
    EXPECT_FALSE(SaveData::hasKey(s.w.world, "SteeringSelected"));
    EXPECT_EQ(shownState(s), "Select");
    EXPECT_EQ(s.text("ShopCanvas/CoinSlot/CoinLabel/Amount"), "0");

    // The selection key appears only with this press. It holds the wheel's key, "Steering_3", not
    // an index.
    s.press("SteeringSelectButton");
    EXPECT_EQ(SaveData::getString(s.w.world, "SteeringSelected", ""), "Steering_3");
    EXPECT_EQ(shownState(s), "Selected");

    s.press("Steering1Button");
    EXPECT_EQ(shownState(s), "0") << "wheel 1 was never marked owned: it is for sale, for nothing";
    // A price of 0 passes the coin check even with 0 coins. The purchase makes wheel 1 owned, so
    // the button changes from the price to "Select".
    s.press("SteeringBuyButton");
    EXPECT_EQ(shownState(s), "Select");
    EXPECT_EQ(s.coins(), 0);
}

TEST(SteeringShopPanel, TooFewCoinsShowTheNoticeOverThePanel) {
    // 99 coins is one short of wheel 2's price of 100, the closest case that must be refused.
    ShopWorld s("wheels-poor", R"("TotalCoin": 99)");
    s.press("SteeringShopButton");
    s.press("Steering2Button");
    s.press("SteeringBuyButton");
    // A fatal check, since the lines below read the text of a notice that has to exist.
    ASSERT_NE(s.notice(), nullptr);
    EXPECT_EQ(s.text("ShopCanvas/SteeringShop/Notification/Window/Body"), "Not Enough Coin");
    EXPECT_EQ(s.coins(), 99);
    // A refused purchase leaves no trace: no ownership flag, no coins taken, and the price still
    // on show.
    EXPECT_FALSE(SaveData::hasKey(s.w.world, "Steering_2SteeringBought"));
    EXPECT_EQ(shownState(s), "100");
}

TEST(SteeringShopPanel, ButtonsBeyondTheCatalogueDoNothingAndCloseHidesThePanel) {
    ShopWorld s("wheels-short");
    auto& panel = s.get<SteeringShopUI>("ShopCanvas/SteeringShop");
    SteeringElementsSO shortList;
    // Two entries stand against five wheel buttons. Button 2 maps to index 1 with the made-up
    // price 42, which the game's own catalogue does not use for it, while button 4 would need
    // index 3 and has no entry.
    shortList.steeringDetailList.resize(2);
    shortList.steeringDetailList[1].steeringKey = KeyManager::SteeringKey::Steering_2;
    shortList.steeringDetailList[1].price = 42;
    // The panel keeps a plain pointer to this local list, and it is swapped before the shop opens
    // so that the panel is filled from it.
    panel.steeringElementsSo = &shortList;
    s.press("SteeringShopButton");
    s.press("Steering2Button");
    EXPECT_EQ(shownState(s), "42");
    s.press("Steering4Button");
    EXPECT_EQ(shownState(s), "42") << "nothing changes";
    EXPECT_EQ(s.get<Image>(in("Steering4Button")).sprite, "button/blue");
    s.press("CloseButton");
    s.w.run(0.3f);
    EXPECT_FALSE(s.shown("ShopCanvas/SteeringShop/Visual"));
    // shortList is declared after the world and is therefore destroyed first. Clearing the pointer
    // keeps the panel from holding an address that no longer exists while the world is torn down.
    panel.steeringElementsSo = nullptr;
}

// The carousel variant, built in code over the game's catalogue and cell template.
class SteeringShopCarousel : public ::testing::Test {
protected:
    // Builds the carousel by hand inside the loaded shop scene. Objects come first, then their
    // components, then the references between them, and only at the end does the root become
    // active and run one frame.
    void SetUp() override {
        GameObject& canvas = s.w.world.createObject("WheelCanvas");
        canvas.addComponent<RectTransform>();
        canvas.addComponent<Canvas>();
        GameObject& root = s.w.world.createObject("WheelShop", &canvas.transform());
        // The root stays inactive while its parts are added, so the shop does not come alive
        // before its buttons, catalogue, coins and scroll view are all set.
        root.setActive(false);
        root.addComponent<RectTransform>();
        shop = &root.addComponent<SteeringShopScroll>();
        GameObject& visual = child("Visual", root);
        GameObject& carousel = child("Carousel", visual);
        carousel.getComponent<RectTransform>()->setSizeDelta({1080, 600});
        view = &carousel.addComponent<ScrollView>();
        view->scroller.reset(&carousel.addComponent<Scroller>());
        view->cellTemplate.name = "BoatCell";
        GameObject& name = child("Name", visual);
        shop->steeringNameSprite.reset(&name.addComponent<Image>());
        GameObject& buy = child("Buy", visual);
        shop->buyBtn.reset(&buy.addComponent<BuyBtn>());
        shop->buyBtn->priceTxt.reset(&child("Price", buy).addComponent<Text>());
        buy.addComponent<UIButton>();
        GameObject& select = child("Select", visual);
        shop->selectBtn.reset(&select.addComponent<SelectBtn>());
        shop->selectBtn->selectTxt.reset(&child("Label", select).addComponent<Text>());
        select.addComponent<UIButton>();
        shop->steeringElementsSo = s.w.world.asset<SteeringElementsSO>("SteeringElementsSO");
        shop->coinSo = s.w.world.asset<CoinSo>("Coin");
        shop->visual.reset(&visual);
        shop->scrollView.reset(view);
        root.setActive(true);
        s.w.frame();
    }
    GameObject& child(const char* name, GameObject& parent) {
        GameObject& o = s.w.world.createObject(name, &parent.transform());
        o.addComponent<RectTransform>();
        return o;
    }
    // The carousel's counterpart of shownState: the price while the buy button is active,
    // otherwise the text of the select button.
    std::string state() {
        if (shop->buyBtn->gameObject().activeSelf()) return shop->buyBtn->priceTxt->text;
        return shop->selectBtn->text();
    }

    // 100 coins is exactly the price of wheel 2, so the purchase in the test must end at 0. The
    // two pointers below refer to components that this world owns.
    ShopWorld s{"wheels-carousel", R"("TotalCoin": 100)"};
    SteeringShopScroll* shop = nullptr;
    ScrollView* view = nullptr;
};

TEST_F(SteeringShopCarousel, ArrowsWalkTheWheelsAndTheRulesMatchThePanel) {
    EXPECT_FALSE(shop->visual->activeSelf()) << "hidden until opened";
    shop->openSteeringDetail(0);
    EXPECT_EQ(shop->steeringNameSprite->sprite, "wheel_name/Steering_1");
    EXPECT_EQ(state(), "Selected");
    view->selectPrevCell(); // ignored at the start
    EXPECT_EQ(view->selectedIndex(), 0);
    view->selectNextCell();
    EXPECT_EQ(shop->steeringNameSprite->sprite, "wheel_name/Steering_2");
    EXPECT_EQ(state(), "100");
    // Calls the button's end-of-animation callback directly, so the purchase happens at once
    // without a press or frames to wait for.
    shop->buyBtn->gameObject().getComponent<UIButton>()->callOnAnimationFinished();
    EXPECT_EQ(state(), "Select");
    EXPECT_EQ(s.coins(), 0);
    EXPECT_FALSE(SaveData::hasKey(s.w.world, "SteeringSelected"));
    shop->selectBtn->gameObject().getComponent<UIButton>()->callOnAnimationFinished();
    EXPECT_EQ(SaveData::getString(s.w.world, "SteeringSelected", ""), "Steering_2");
    EXPECT_EQ(state(), "Selected");
    EXPECT_LE(view->createdCells(), 4) << "the carousel reuses its cells";
}

} // namespace
} // namespace sw
