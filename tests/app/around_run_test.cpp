// What a script can do around a run, through the command-line path: pause and resume it with the
// HUD's pause button, leave it from the pause panel; the result view with the bests (kept across
// launches) and Play again; the daily sea, one sea per day whatever the seed, with its own best;
// the drag hint of the first three runs; nothing of the HUD under the game-over screen.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "engine/audio/audio.h"
#include "engine/ui/graphic.h"
#include "game/combat/health_so.h"
#include "game/data/target_so.h"
#include "game/save/save_data.h"
#include "tests/app/fresh_run.h"
#include "tests/support/assets_root.h"

namespace sw {
namespace {

// A whole run in one object: the constructor builds the app, starts it and runs it to its end, so
// tests only read the state that is left. It uses EXPECT because gtest's ASSERT cannot be used in
// a constructor; a failed start is reported and the run is still attempted.
struct SeaRun {
    AppOptions options;
    std::unique_ptr<GameApp> app;
    // `dataDir` keeps the saves of several runs (a player coming back); else a fresh folder.
    SeaRun(const std::string& name, const std::string& script, double seconds,
           const std::string& dataDir = {}) {
        options = test::freshRun(name, script);
        // Set after freshRun, whose options already name a data folder, so that a later run finds
        // the saves of the one before.
        if (!dataDir.empty()) options.dataDir = dataDir;
        options.scene = "DayMode";
        options.seconds = seconds;
        // At 0 no ad can be had, so no revive by ad comes between a death and the result view; the
        // tests below expect that view one second after the death.
        options.adFillRate = 0;
        app = std::make_unique<GameApp>(options, test::assetsRoot());
        std::string error;
        EXPECT_TRUE(app->start(error)) << error;
        EXPECT_EQ(app->run(), 0);
    }
    World& world() { return app->world(); }
    // False both for an object that is not found and for one that is hidden, by itself or through
    // a parent.
    bool shown(const char* name) {
        const GameObject* o = world().find(name);
        return o && o->activeInHierarchy();
    }
};

TEST(AroundTheRun, AScriptPausesAndResumesWithThePauseButton) {
    const struct {
        const char* script;
        bool paused;
    } cases[] = {
        {"{\"t\":1.0,\"press\":\"PauseButton\"}\n", true},
        {"{\"t\":1.0,\"press\":\"PauseButton\"}\n{\"t\":2.0,\"press\":\"ResumeButton\"}\n", false},
    };
    // The resume press at 2 s arrives while the time scale is 0, and the run still ends at 3 s:
    // script times and the run's length do not follow the paused game time.
    for (const auto& c : cases) {
        SeaRun run(c.paused ? "around_paused" : "around_resumed", c.script, 3);
        EXPECT_EQ(run.shown("PausePanel"), c.paused) << c.script;
        EXPECT_EQ(run.world().time().timeScale(), c.paused ? 0 : 1) << c.script;
        EXPECT_EQ(run.world().activeScene()->name(), "DayMode");
    }
}

TEST(AroundTheRun, HomeFromThePausePanelGoesToTheMenuWithTimeRunning) {
    SeaRun run("around_pause_home",
               "{\"t\":1.0,\"press\":\"PauseButton\"}\n{\"t\":2.0,\"press\":\"PauseHomeButton\"}\n", 3);
    EXPECT_EQ(run.world().activeScene()->name(), "MainMenu");
    // The pause had set the scale to 0; if it were not put back on leaving, the menu would stand
    // still.
    EXPECT_EQ(run.world().time().timeScale(), 1);
}

// One hit of 1000 at 3 s ends the run in the tests that use it. The closing newline lets another
// script line be appended.
constexpr const char* kDeath = "{\"t\":3.0,\"call\":\"PlayerHealth.TakeDamage\",\"args\":[1000]}\n";

std::string textOf(World& world, const char* path) {
    const GameObject* o = world.find(path);
    const Text* t = o ? o->getComponent<Text>() : nullptr;
    return t ? t->text : "<none>";
}

TEST(AroundTheRun, TheResultViewShowsTheRunAndTheBestAndTheBestSurvivesARestart) {
    const std::string dir = ::testing::TempDir() + "/around_bests_saves";
    // The first run must find no saves, or it might not set a new best. The three launches below
    // then share dir + "/data", and the save file is all that links them.
    std::filesystem::remove_all(dir);
    int firstBest = 0;
    {
        SeaRun first("around_bests", kDeath, 4, dir + "/data");
        World& w = first.world();
        EXPECT_TRUE(first.shown("GameOverVisual"));
        EXPECT_EQ(textOf(w, "InGameUICanvas/GameOver/Window/GameOverVisual/PointsText"), "0 points");
        EXPECT_EQ(textOf(w, "InGameUICanvas/GameOver/Window/GameOverVisual/KillsText"), "0 kills");
        EXPECT_TRUE(first.shown("InGameUICanvas/GameOver/Window/GameOverVisual/NewBestText"))
            << "the first run beats nothing saved";
        EXPECT_FALSE(first.shown("InGameUICanvas/GameOver/Window/GameOverVisual/DayText"))
            << "not a daily run";
        firstBest = SaveData::getInt(w, "BestDistance", -1);
        // The saved best is in whole metres, rounded down: 41.9 would be kept as 41. The -1 above
        // stands for a key that was never saved, which a real 0 could not be mistaken for.
        EXPECT_EQ(firstBest, int(std::floor(w.asset<TargetSo>("PlayerTarget")->traveledDistance())));
        EXPECT_GT(firstBest, 0);
        EXPECT_EQ(textOf(w, "InGameUICanvas/GameOver/Window/GameOverVisual/BestText"),
                  "Best " + std::to_string(firstBest) + " m   0 points");
        bool sound = false;
        for (const AudioRecord& r : first.app->world().services().get<AudioManager>()->records())
            sound |= r.call == "playSound" && r.id == "ChestOpenPlainSound";
        EXPECT_TRUE(sound) << "the new best is heard";
    }
    {
        // A shorter run: no new best, the old one stands.
        SeaRun second("around_bests", "{\"t\":1.5,\"call\":\"PlayerHealth.TakeDamage\",\"args\":[1000]}\n",
                      2.5, dir + "/data");
        EXPECT_FALSE(second.shown("InGameUICanvas/GameOver/Window/GameOverVisual/NewBestText"));
        // This run dies at 1.5 s instead of 3 s and so gets less far; the saved value must be the
        // first run's, not the latest.
        EXPECT_EQ(SaveData::getInt(second.world(), "BestDistance", -1), firstBest);
    }
    AppOptions menu = test::freshRun("around_bests_menu");
    menu.dataDir = dir + "/data";
    menu.scene = "MainMenu";
    menu.seconds = 0.5;
    GameApp app(menu, test::assetsRoot());
    std::string error;
    ASSERT_TRUE(app.start(error)) << error;
    ASSERT_EQ(app.run(), 0);
    EXPECT_EQ(textOf(app.world(), "MenuCanvas/BestText"), "Best " + std::to_string(firstBest) + " m");
}

TEST(AroundTheRun, NothingOfTheHudShowsUnderTheGameOverScreen) {
    SeaRun run("around_hud_hidden", kDeath, 4);
    const GameObject* canvas = run.world().find("InGameUICanvas");
    ASSERT_NE(canvas, nullptr);
    int screens = 0;
    // Looking at the direct children is enough, because an inactive object makes everything below
    // it inactive in the hierarchy. GameOver is the one exception, and it is counted so that the
    // test fails if it is missing.
    for (const Transform* child : canvas->transform().children()) {
        const GameObject& o = child->gameObject();
        if (o.name() == "GameOver") {
            ++screens;
            continue;
        }
        EXPECT_FALSE(o.activeInHierarchy()) << o.name();
    }
    EXPECT_EQ(screens, 1);
    EXPECT_FALSE(run.shown("MiniMapCamera")) << "the mini-map is part of the HUD";
}

TEST(AroundTheRun, PlayAgainStartsACleanRunWithoutTheMenu) {
    // The death comes at 3 s and the press at 4 s, which leaves two seconds of the new run before
    // the checks.
    SeaRun run("around_again", std::string(kDeath) + "{\"t\":4.0,\"press\":\"PlayAgainButton\"}\n", 6);
    World& w = run.world();
    EXPECT_EQ(w.activeScene()->name(), "DayMode");
    EXPECT_EQ(w.time().timeScale(), 1);
    EXPECT_EQ(w.find("GameOver"), nullptr);
    EXPECT_EQ(w.asset<HealthSo>("PlayerHealth")->getCurrent(), w.asset<HealthSo>("PlayerHealth")->getMax());
    // The default is true, so a key that is not there fails too: the flag must really be saved as
    // false.
    EXPECT_FALSE(SaveData::getBool(w, "ReviveUsed", true));
}

// Where everything the spawners placed is after a few seconds of a run started from the menu.
std::vector<Vec3> islandsOfARun(const std::string& name, const char* button, std::uint64_t seed,
                                const char* date) {
    AppOptions o = test::freshRun(name, std::string("{\"t\":0.5,\"press\":\"") + button + "\"}\n");
    o.scene = "MainMenu";
    o.seconds = 6;
    o.seed = seed;
    // Marks the seed as chosen by the player; the options are filled in by hand here, so both
    // fields have to be set together.
    o.seedGiven = true;
    o.date = date;
    GameApp app(o, test::assetsRoot());
    std::string error;
    EXPECT_TRUE(app.start(error)) << error;
    EXPECT_EQ(app.run(), 0);
    std::vector<Vec3> places;
    // Walks from "Spawners" to each spawner and on to its copies, leaving out those switched off.
    // Without such an object the list stays empty, which the caller has to check.
    if (const GameObject* spawners = app.world().find("Spawners"))
        for (const Transform* spawner : spawners->transform().children())
            for (const Transform* copy : spawner->children())
                if (copy->gameObject().activeSelf()) places.push_back(copy->position());
    return places;
}

TEST(AroundTheRun, TheDailySeaIsTheSameForEveryPlayerThatDay) {
    const std::vector<Vec3> one = islandsOfARun("around_daily_a", "DailyButton", 1, "2027-01-02");
    const std::vector<Vec3> two = islandsOfARun("around_daily_b", "DailyButton", 99, "2027-01-02");
    // Two empty lists would be equal, so the comparison below means something only if the first
    // run placed anything.
    ASSERT_FALSE(one.empty());
    EXPECT_EQ(one, two) << "two players, two seeds, one day: one sea";
    EXPECT_NE(islandsOfARun("around_daily_c", "DailyButton", 1, "2027-01-03"), one) << "another day";
    // Same seed and date as the first run; only the button differs, so the daily sea must not
    // depend on the date option alone.
    EXPECT_NE(islandsOfARun("around_daily_d", "PlayButton", 1, "2027-01-02"), one) << "an ordinary run";
}

TEST(AroundTheRun, ADailyRunKeepsItsOwnBestAndTheResultSaysTheDay) {
    AppOptions o = test::freshRun("around_daily_best",
                                  std::string("{\"t\":0.5,\"press\":\"DailyButton\"}\n") +
                                      "{\"t\":4.0,\"call\":\"PlayerHealth.TakeDamage\",\"args\":[1000]}\n");
    o.scene = "MainMenu";
    o.seconds = 5;
    o.adFillRate = 0;
    o.date = "2027-01-02";
    GameApp app(o, test::assetsRoot());
    std::string error;
    ASSERT_TRUE(app.start(error)) << error;
    ASSERT_EQ(app.run(), 0);
    World& w = app.world();
    EXPECT_EQ(textOf(w, "InGameUICanvas/GameOver/Window/GameOverVisual/DayText"), "Daily sea 2027-01-02");
    // The day is part of the key, so each date has its own best.
    const int dayBest = SaveData::getInt(w, "DailyBest_2027-01-02", -1);
    EXPECT_GT(dayBest, 0);
    // The saves were fresh, so this one run set both values and they must agree.
    EXPECT_EQ(dayBest, SaveData::getInt(w, "BestDistance", -1))
        << "a daily run counts for the overall best too";
    EXPECT_EQ(textOf(w, "InGameUICanvas/GameOver/Window/GameOverVisual/BestText"),
              "Best today " + std::to_string(dayBest) + " m");
}

TEST(AroundTheRun, TheDragHintShowsForTheFirstThreeRunsUntilTheFirstDrag) {
    const std::string dir = ::testing::TempDir() + "/around_hint_saves";
    std::filesystem::remove_all(dir);
    // The finger goes down at 1.0 s and has moved by (160, 200) at 1.2 s; it is never lifted, so
    // the move alone must hide the hint.
    const char* drag = "{\"t\":1.0,\"touch\":\"began\",\"x\":540,\"y\":700}\n{\"t\":1.2,\"touch\":\"moved\","
                       "\"x\":700,\"y\":900}\n";
    for (int run = 1; run <= 4; ++run) {
        // Each turn is a new launch on the same saves, without any touch, so only the saved count
        // can make the fourth run differ from the first three.
        SeaRun sea("around_hint", "", 0.5, dir + "/data");
        EXPECT_EQ(sea.shown("DragHintVisual"), run <= 3) << "run " << run;
    }
    SeaRun dragged("around_hint_drag", drag, 1.5);
    EXPECT_FALSE(dragged.shown("DragHintVisual")) << "gone at the first drag";
    // Hiding the hint early does not undo the count: this run still used up one of the three.
    EXPECT_EQ(SaveData::getInt(dragged.world(), "HintRunsShown", -1), 1);
}

} // namespace
} // namespace sw
