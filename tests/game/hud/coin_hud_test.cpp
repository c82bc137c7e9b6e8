// The coin HUD: the run's coin counter and its pulse, the floating text, the glow timers, the
// wallet labels and the coin pop-ups that fly to the boat.
#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "game/hud/activate_particles.h"
#include "game/hud/coin_count_ui_show.h"
#include "game/hud/coin_pop_up.h"
#include "game/hud/coin_ui_collected_reference.h"
#include "game/hud/coin_ui_reference.h"
#include "game/hud/show_coin.h"
#include "game/world/script_able_pool.h"
#include "tests/game/hud/hud_world.h"

namespace sw {
namespace {

TEST(CoinCountUIShow, EnablingMidRunShowsTheRunsCoinsAndEveryGainPulsesBackToBase) {
    test::HudWorld h("coin-label");
    // Gives the wallet a saved total that differs from the run's count: after the 7 coins the run
    // has 7 and the wallet 107, so a label reading the wrong one is caught.
    h.coins->writeCoin(100);
    h.coins->addCoin(7);
    Text& text = h.label("CoinCountLabel", 52);
    auto& counter = text.gameObject().addComponent<CoinCountUIShow>();
    counter.coinSo = h.coins;
    counter.coinCountText.reset(&text);
    counter.tweenSettings = test::HudWorld::pulse();
    counter.fontIncrease = 14;
    text.gameObject().setActive(true);
    EXPECT_EQ(text.text, "7") << "the run's coins, not the saved total";
    // Up to three gains fall between two frames, so new pulses start while older ones still run. A
    // pulse that took the enlarged font as its base would leave the label bigger after each gain.
    for (int i = 0; i < 30; ++i) {
        h.coins->addCoin(1);
        if (i % 3 == 0) h.frames(1);
    }
    EXPECT_EQ(text.text, "37");
    EXPECT_EQ(h.coins->readCoin(), 137) << "the saved total is not what the label shows";
    // Well past a pulse of two 0.08 s cycles, so the last one has settled.
    h.seconds(0.5f);
    EXPECT_FLOAT_EQ(text.fontSize, 52);
}

TEST(ShowCoin, HiddenUntilAGainThenShowsTheRunsCoinsAndFades) {
    test::HudWorld h("floating");
    Text& text = h.label("FloatingCoinText");
    auto& show = text.gameObject().addComponent<ShowCoin>();
    show.coinSo = h.coins;
    show.text.reset(&text);
    show.tweenSettings.startValue = {1, 1, 0, 1};
    show.tweenSettings.endValue = {1, 1, 0, 0};
    show.tweenSettings.timing.duration = 1;
    text.gameObject().setActive(true);
    // Only the text is off; its object stays active and still reacts to the gain below.
    EXPECT_FALSE(text.enabled());
    h.coins->addCoin(3);
    EXPECT_TRUE(text.enabled());
    EXPECT_EQ(text.text, "3");
    h.seconds(0.5f);
    h.coins->addCoin(1); // restarts the fade from opaque
    h.frames(2);
    // A fade that simply went on would be about halfway through its 1 s by now, so an alpha above
    // 0.9 shows the restart.
    EXPECT_GT(text.color.a, 0.9f);
    h.seconds(1.2f);
    EXPECT_FLOAT_EQ(text.color.a, 0);
}

struct Glow {
    test::HudWorld h{"glow"};
    Image* image = nullptr;
    Glow() {
        GameObject& o = h.world().createObject("CoinGlow", &h.canvas->transform());
        o.setActive(false);
        image = &o.addComponent<Image>();
        auto& glow = o.addComponent<ActivateParticles>();
        glow.coin = h.coins;
        // The object is built in code, so the fixture makes this call itself, after the coin asset
        // is set and before the object is enabled.
        glow.onLoaded();
        o.setActive(true);
    }
};

TEST(ActivateParticles, EachGainLightsTheGlowAndWhicheverTimerEndsFirstPutsItOut) {
    Glow g;
    EXPECT_FALSE(g.image->enabled());
    g.h.coins->addCoin(5); // 0.5 s
    g.h.seconds(0.2f);
    EXPECT_TRUE(g.image->enabled());
    g.h.coins->addCoin(1); // 0.1 s, ends at 0.3 s
    g.h.seconds(0.05f);
    EXPECT_TRUE(g.image->enabled());
    g.h.seconds(0.1f);
    EXPECT_FALSE(g.image->enabled()) << "the shorter, later timer ended the longer glow";
}

TEST(ActivateParticles, DisablingDropsThePendingTimers) {
    Glow g;
    g.h.coins->addCoin(5);
    g.image->gameObject().setActive(false);
    g.image->gameObject().setActive(true);
    g.h.coins->addCoin(10); // 1 s
    // Must lie between 0.5 s, where the dropped timer would have put the glow out, and 1 s, where
    // the new one does.
    g.h.seconds(0.7f);
    EXPECT_TRUE(g.image->enabled()) << "the first gain's timer was cancelled with the disable";
}

struct PopUps {
    test::HudWorld h{"popups"};
    ScriptAblePoolParent* pool = nullptr;
    PopUps() {
        h.w.write("templates/Popup.json",
                  R"({ "name": "Popup", "components": [ { "type": "CoinPopUp", "fields": {
            "pool": { "asset": "PopupPool" }, "targetSo": { "asset": "PlayerTarget" }, "coinSo": { "asset": "Coin" } } } ] })");
        h.w.write("data/PopupPool.json",
                  R"({ "type": "ScriptAblePoolParent", "fields": { "template": { "template": "Popup" } } })");
        // Loaded after both files are written; the pool names the template, and the template names
        // the pool its coins go back to.
        pool = h.world().asset<ScriptAblePoolParent>("PopupPool");
        // With the boat at the origin, a coin's x is its distance to the boat.
        h.boat->transform().setPosition({0, 0, 0});
    }
};

TEST(CoinPopUp, FliesToTheBoatCreditsOnceWithinOneUnitAndGoesBack) {
    PopUps p;
    GameObject* coin = p.pool->get({20, 0, 0}, Quat{});
    ASSERT_NE(coin, nullptr);
    p.h.frames(1);
    // The share covered in a frame is 10 times the frame time: 10 / 60 leaves 20 * 5 / 6 = 16.67.
    EXPECT_NEAR(coin->transform().position().x, 20 * (1 - 10.0f / 60), 1e-3f) << "a sixth of the way";
    EXPECT_TRUE(coin->activeSelf());
    p.h.seconds(1.0f);
    EXPECT_FALSE(coin->activeSelf());
    // The second holds many more frames than the flight needs, so a coin that went on after
    // arriving would be credited again.
    EXPECT_EQ(p.h.coins->currentCoinCollectedCount(), 1);
    EXPECT_EQ(p.pool->givenBack(), 1);
    EXPECT_EQ(p.pool->refusedGiveBacks(), 0);
}

TEST(CoinPopUp, CreditsOnItsFirstFrameWhenCloseOrWhenTheFrameIsLong) {
    const struct {
        Vec3 start;
        float frame;
    } cases[] = {{{0.5f, 0, 0}, 1.0f / 60}, {{50, 0, 0}, 0.25f}};
    for (const auto& c : cases) {
        PopUps p;
        GameObject* coin = p.pool->get(c.start, Quat{});
        p.h.w.engine.frame(c.frame);
        EXPECT_FALSE(coin->activeSelf()) << c.start.x;
        EXPECT_EQ(p.h.coins->currentCoinCollectedCount(), 1) << c.start.x;
    }
}

TEST(CoinLabels, TheTotalFollowsTheWalletAndTheRunLabelShowsItsCoinsWhenEnabled) {
    test::HudWorld h("coin-refs");
    h.coins->addCoin(4);
    Text& total = h.label("Total");
    auto& ref = total.gameObject().addComponent<CoinUIReference>();
    ref.coinSo = h.coins;
    ref.onLoaded();
    total.gameObject().setActive(true);
    h.frames(1);
    const int saved = h.coins->readCoin();
    EXPECT_EQ(total.text, std::to_string(saved));
    h.coins->addCoin(2);
    EXPECT_EQ(total.text, std::to_string(saved + 2));

    Text& run = h.label("Run");
    auto& collected = run.gameObject().addComponent<CoinUICollectedReference>();
    collected.coinSo = h.coins;
    collected.text.reset(&run);
    run.gameObject().setActive(true);
    // The run stood at 4 + 2 = 6 when the label was enabled. This seventh coin does not change the
    // text, because the label takes the count on enabling and does not follow later gains.
    h.coins->addCoin(1);
    EXPECT_EQ(run.text, "6");
}

} // namespace
} // namespace sw
