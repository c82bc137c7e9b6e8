// Runs of the sea through the command-line path: a death with a rewarded ad ready offers the
// revive, watching it to the end revives once, a second death ends the run; with no ad fill the
// run ends at once while the ads manager keeps retrying; an ad closed early gives nothing.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "app/game_app.h"
#include "engine/services/services.h"
#include "engine/ui/graphic.h"
#include "game/combat/health_so.h"
#include "game/flow/game_over_ui.h"
#include "tests/app/fresh_run.h"

namespace sw {
namespace {

// What is left to read once a run has ended. The -1 values lie outside what a run can show, so a
// timeBar still at -1 means that no time bar was found in the scene.
struct RunResult {
    bool screen = false;
    std::string title;
    float timeScale = -1;
    float health = -1;
    float timeBar = -1;
    int heavyPulses = 0;
    int errors = 0;
    std::vector<std::string> adCalls;
    std::vector<std::string> log;
    bool logged(std::string_view text) const { return std::find(log.begin(), log.end(), text) != log.end(); }
    bool called(std::string_view call) const {
        return std::find(adCalls.begin(), adCalls.end(), call) != adCalls.end();
    }
};

// Plays the sea scene for the given seconds in a fresh folder, then reads the end state from the
// world, the snapshot and the log. Only that final moment is visible, so a test picks the length
// of its run to stop where it wants to look. EXPECT is used because ASSERT needs a function that
// returns void; a failed start is therefore reported and the code below still runs.
RunResult runSea(const std::string& name, const std::string& script, double seconds, float fillRate = 1) {
    AppOptions o = test::freshRun(name, script);
    o.scene = "DayMode";
    o.seconds = seconds;
    o.adFillRate = fillRate;
    RunResult r;
    GameApp app(o, std::string(SALTWAKE_BINARY_DIR) + "/assets");
    std::string error;
    EXPECT_TRUE(app.start(error)) << error;
    EXPECT_EQ(app.run(), 0);
    World& world = app.world();
    // The title being found stands for the screen being open. When it is missing, screen stays
    // false and title stays empty.
    if (GameObject* title = world.find("InGameUICanvas/GameOver/Window/Title")) {
        r.screen = true;
        r.title = title->getComponent<Text>()->text;
    }
    if (GameObject* bar = world.find("InGameUICanvas/GameOver/Window/ReviveVisual/TimeBar"))
        r.timeBar = bar->getComponent<Image>()->fillAmount;
    r.timeScale = world.time().timeScale();
    r.health = world.asset<HealthSo>("PlayerHealth")->getCurrent();
    const DataValue snap = app.snapshot();
    const DataValue& haptics = *snap.find("haptics");
    // Each comparison adds 0 or 1, so this counts the heavy pulses among the haptics of the
    // snapshot.
    for (std::size_t i = 0; i < haptics.size(); ++i)
        r.heavyPulses += haptics[i].asString() == "heavy";
    const DataValue& ads = *snap.find("ads");
    for (std::size_t i = 0; i < ads.size(); ++i)
        r.adCalls.push_back(ads[i].find("call")->asString());
    for (const LogLine& line : world.log().lines()) {
        r.log.push_back(line.text);
        r.errors += line.level == LogLevel::Error;
    }
    return r;
}

// 1000 damage is ten times the 100 health that the revive test expects after a revive, so one hit
// kills. The newline at the end lets a test append further script lines.
constexpr const char* kDeath = "{\"t\":3.0,\"call\":\"PlayerHealth.TakeDamage\",\"args\":[1000]}\n";

TEST(GameOverRun, ADeathWithAReadyAdOffersTheReviveAndItsBarDrainsOverFiveSecondsOfRealTime) {
    // The death comes at 3.0 s, so 2.5 s of the window have passed at 5.5 s and the bar stands at
    // 1 - 2.5 / 5 = 0.5. The time scale is 0 by then, so a bar that ran on game time would still
    // be full.
    const RunResult r = runSea("gameover_offer", kDeath, 5.5);
    ASSERT_TRUE(r.screen);
    EXPECT_EQ(r.title, "Revive?");
    EXPECT_EQ(r.timeScale, 0);
    EXPECT_NEAR(r.timeBar, 0.5f, 0.01f) << "2.5 s of the 5 s window have gone";
    EXPECT_EQ(r.heavyPulses, 1);
    EXPECT_EQ(r.errors, 0) << "the sea is fully wired: screen template, canvas, ads";
}

TEST(GameOverRun, WatchingTheAdToTheEndRevivesOnceAndTheSecondDeathEndsTheRun) {
    const std::string script = std::string(kDeath) +
                               "{\"t\":3.5,\"press\":\"WatchAdButton\"}\n"
                               "{\"t\":3.55,\"press\":\"WatchAdButton\"}\n"
                               "{\"t\":4.5,\"ad\":\"finish\"}\n"
                               "{\"t\":9.0,\"call\":\"PlayerHealth.TakeDamage\",\"args\":[1000]}\n";
    // This run stops at 6.5 s, before the death scripted for 9.0 s, so the same script shows the
    // state after the revive here and the state after the second death below.
    const RunResult revived = runSea("gameover_revive", script, 6.5);
    EXPECT_FALSE(revived.screen) << "the screen closed after the reward";
    EXPECT_EQ(revived.timeScale, 1);
    EXPECT_EQ(revived.health, 100);
    EXPECT_TRUE(revived.logged("Watch Ad"));
    EXPECT_EQ(std::count(revived.adCalls.begin(), revived.adCalls.end(), "showRewarded"), 1)
        << "a double tap on Watch shows one ad";
    EXPECT_EQ(std::count(revived.adCalls.begin(), revived.adCalls.end(), "onRewardReceived"), 1);

    // The second death comes after the revive's three seconds of immunity.
    const RunResult ended = runSea("gameover_second_death", script, 10.5);
    // The fill rate is still 1 in this run, yet the title must be the final one and not a second
    // offer.
    ASSERT_TRUE(ended.screen);
    EXPECT_EQ(ended.title, "GameOver");
    EXPECT_EQ(ended.timeScale, 0);
    EXPECT_EQ(ended.heavyPulses, 2);
}

TEST(GameOverRun, ClosingTheAdEarlyGivesNoReviveAndTheCountdownLeadsToTheResult) {
    const std::string script = std::string(kDeath) + "{\"t\":3.5,\"press\":\"WatchAdButton\"}\n"
                                                     "{\"t\":4.5,\"ad\":\"close\"}\n";
    // Nine seconds leave six after the death, more than the five-second window, so the countdown
    // has run out by the end.
    const RunResult r = runSea("gameover_closed", script, 9);
    ASSERT_TRUE(r.screen);
    EXPECT_EQ(r.title, "GameOver");
    EXPECT_EQ(r.health, 0);
    EXPECT_EQ(r.timeScale, 0);
    // This proves that an ad was open and was closed, so the missing reward below is not just an
    // ad that never showed.
    EXPECT_TRUE(r.called("closeEarly"));
    EXPECT_FALSE(r.called("onRewardReceived"));
}

TEST(GameOverRun, WithNoAdFillTheRunEndsAtOnceWhileLoadsAreRetried) {
    // The third failure can come only after waits of 2 s and 4 s, which 16 s leave room for. By
    // then the death at 3.0 s has stopped the game clock, so the retries must not depend on it.
    const RunResult r = runSea("gameover_no_fill", kDeath, 16, 0);
    ASSERT_TRUE(r.screen);
    EXPECT_EQ(r.title, "GameOver");
    EXPECT_EQ(r.timeScale, 0);
    std::vector<std::string> delays;
    // Keeps only the retry part of each failure line, so the reason given before it does not
    // matter. A failure line without that part would make substr throw.
    for (const std::string& line : r.log)
        if (line.rfind("RewardedAd Load failed: ", 0) == 0)
            delays.push_back(line.substr(line.find("Retrying in ")));
    ASSERT_GE(delays.size(), 3u);
    EXPECT_EQ(delays[0], "Retrying in 2s...");
    EXPECT_EQ(delays[1], "Retrying in 4s...");
    EXPECT_EQ(delays[2], "Retrying in 8s...");
}

} // namespace
} // namespace sw
