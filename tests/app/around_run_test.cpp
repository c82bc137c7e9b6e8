// What a script can do around a run, through the command-line path: pause and resume it with the
// HUD's pause button, leave it from the pause panel.
#include <gtest/gtest.h>

#include <string>

#include "app/game_app.h"
#include "game/data/target_so.h"
#include "tests/app/fresh_run.h"
#include "tests/support/assets_root.h"

namespace sw {
namespace {

struct SeaRun {
    AppOptions options;
    std::unique_ptr<GameApp> app;
    SeaRun(const std::string& name, const std::string& script, double seconds) {
        options = test::freshRun(name, script);
        options.scene = "DayMode";
        options.seconds = seconds;
        options.adFillRate = 0;
        app = std::make_unique<GameApp>(options, test::assetsRoot());
        std::string error;
        EXPECT_TRUE(app->start(error)) << error;
        EXPECT_EQ(app->run(), 0);
    }
    World& world() { return app->world(); }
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
    EXPECT_EQ(run.world().time().timeScale(), 1);
}

} // namespace
} // namespace sw
