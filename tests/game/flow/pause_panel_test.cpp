// The pause panel of a run: the pause button and a lost focus both open it and stop the world;
// coming back to the window leaves it paused; Resume plays on with the player's saved sound switch;
// nothing pauses over the game-over screen.
#include <gtest/gtest.h>

#include "engine/ui/toggle.h"
#include "game/flow/game_over_ui.h"
#include "game/flow/pause_panel_ui.h"
#include "game/save/save_data.h"
#include "game/save/save_data_manager.h"
#include "tests/game/flow/game_world.h"

namespace sw {
namespace {

// Wires a pause panel by hand over the game's own assets: a control object with the panel as its
// child and the two switches below the panel. The tests drive it through the focus service or by
// calling the component directly.
struct PauseWorld : test::GameWorld {
    MemoryPreferenceStore prefsStore;
    AppFocus focus;
    PausePanelUI* ui = nullptr;
    GameObject* panel = nullptr;
    Toggle* sound = nullptr;
    Toggle* music = nullptr;

    explicit PauseWorld(const std::string& name)
        : GameWorld(name, prefsStore, std::string(SALTWAKE_BINARY_DIR) + "/assets") {
        world.services().provide<AppFocus>(focus);
        world.createObject("SaveDataManager").addComponent<SaveDataManager>();
        GameObject& control = world.createObject("PauseControl");
        // Kept inactive while the references are filled in, so that the component does not start
        // up with empty ones. Activating it and stepping one frame then lets it start with
        // everything in place.
        control.setActive(false);
        panel = &world.createObject("PausePanel", &control.transform());
        sound = &world.createObject("Sound", &panel->transform()).addComponent<Toggle>();
        music = &world.createObject("Music", &panel->transform()).addComponent<Toggle>();
        ui = &control.addComponent<PausePanelUI>();
        ui->gamePause.reset(&control.addComponent<GamePause>());
        ui->panel.reset(panel);
        ui->soundToggle.reset(sound);
        ui->musicToggle.reset(music);
        control.setActive(true);
        frame();
    }
};

TEST(PausePanel, ALostFocusPausesWithThePanelUpAndOnlyResumePlaysOn) {
    // Both values are needed: with the switch on, the sounds must return after Resume; with it
    // off, they must stay muted.
    for (const bool soundOn : {true, false}) {
        PauseWorld w(soundOn ? "pause-sound-on" : "pause-sound-off");
        SaveData::setBool(w.world, "IsSoundOn", soundOn);
        EXPECT_FALSE(w.panel->activeSelf()) << "hidden while the run plays";
        w.focus.setFocused(false);
        EXPECT_TRUE(w.panel->activeSelf());
        EXPECT_EQ(w.world.time().timeScale(), 0);
        EXPECT_TRUE(w.audio->soundsMuted());
        EXPECT_EQ(w.sound->isOn, soundOn) << "the panel's switch shows the saved one";
        w.focus.setFocused(true);
        // A full second, 60 frames, so that a resume delayed by some frames would show up too.
        w.run(1);
        EXPECT_EQ(w.world.time().timeScale(), 0) << "coming back waits for Resume";
        w.ui->resume();
        EXPECT_FALSE(w.panel->activeSelf());
        EXPECT_EQ(w.world.time().timeScale(), 1);
        EXPECT_EQ(w.audio->soundsMuted(), !soundOn) << "sound as the player's switch says";
    }
}

TEST(PausePanel, TheSwitchesSaveAndMusicFollowsAtOnce) {
    PauseWorld w("pause-switches");
    w.ui->openPause();
    w.music->setIsOn(false);
    // The music is checked while the panel is still open. The sound switch is checked after
    // Resume, because an open panel mutes the sounds whatever the switch says.
    EXPECT_TRUE(w.audio->musicMuted());
    // The fallback is true, so only a stored false passes.
    EXPECT_FALSE(SaveData::getBool(w.world, "IsMusicOn", true));
    w.sound->setIsOn(false);
    EXPECT_FALSE(SaveData::getBool(w.world, "IsSoundOn", true));
    w.ui->resume();
    EXPECT_TRUE(w.audio->soundsMuted());
}

TEST(PausePanel, NothingPausesOverTheGameOverScreen) {
    PauseWorld w("pause-over-game-over");
    GameObject& screen = w.world.createObject("GameOver");
    // The component's presence is enough: gameOver() is not called here. Both ways in, the lost
    // focus and the direct openPause(), have to be refused, and the time scale stays 1 because
    // neither side paused.
    screen.addComponent<GameOverUI>();
    w.focus.setFocused(false);
    w.ui->openPause();
    EXPECT_FALSE(w.panel->activeSelf());
    EXPECT_EQ(w.world.time().timeScale(), 1);
}

} // namespace
} // namespace sw
