/*
 * Decides when a run pauses and leaves the stopping itself to GamePause. No paused flag is kept:
 * the panel's active state is the state, and openPause(), resume() and home() each test it through
 * paused() before acting. Button actions and the focus event lead into those three, while the
 * toggles write the player's choices to the save store, from which openPause() reads them back.
 */
#include "game/flow/pause_panel_ui.h"

#include "engine/audio/audio.h"
#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "engine/services/services.h"
#include "game/data/key_manager.h"
#include "game/flow/game_over_ui.h"
#include "game/save/save_data.h"

namespace sw {

void PausePanelUI::describe(TypeBuilder<PausePanelUI>& t) {
    t.field("gamePause", &PausePanelUI::gamePause)
        .field("pauseButton", &PausePanelUI::pauseButton)
        .field("panel", &PausePanelUI::panel)
        .field("resumeButton", &PausePanelUI::resumeButton)
        .field("homeButton", &PausePanelUI::homeButton)
        .field("soundToggle", &PausePanelUI::soundToggle)
        .field("musicToggle", &PausePanelUI::musicToggle)
        .operation("OpenPause", &PausePanelUI::openPause)
        .operation("Resume", &PausePanelUI::resume)
        .operation("Home", &PausePanelUI::home);
}

void PausePanelUI::onCreate() {
    if (UIButton* b = pauseButton.get()) b->setButtonAction(*this, &PausePanelUI::openPause);
    if (UIButton* b = resumeButton.get()) b->setButtonAction(*this, &PausePanelUI::resume);
    if (UIButton* b = homeButton.get()) b->setButtonAction(*this, &PausePanelUI::home);
    // Needed for the logic as well as the look: paused() reads this state, so a panel left active
    // in the scene would make openPause() return at once.
    if (GameObject* p = panel.get()) p->setActive(false);
}

void PausePanelUI::onEnable() {
    if (auto* focus = world().services().get<AppFocus>())
        listen(focus->onFocusChanged, &PausePanelUI::focusChanged);
    if (Toggle* t = soundToggle.get()) listen(t->onValueChanged, &PausePanelUI::soundSwitched);
    if (Toggle* t = musicToggle.get()) listen(t->onValueChanged, &PausePanelUI::musicSwitched);
}

bool PausePanelUI::paused() const {
    const GameObject* p = panel.get();
    return p && p->activeSelf();
}

void PausePanelUI::openPause() {
    // Losing the focus with the panel already open stops at the first test, so the pause is not
    // requested again and the toggles are not reloaded.
    if (paused() || GameOverUI::instance(world())) return;
    if (GamePause* pause = gamePause.get()) pause->pause();
    // The saved switches onto the toggles before the panel shows them (not a change of the player's).
    if (Toggle* t = soundToggle.get())
        t->setIsOnWithoutNotify(SaveData::getBool(world(), KeyManager::IsSoundOn, true));
    // Both switches count as on when nothing has been saved yet.
    if (Toggle* t = musicToggle.get())
        t->setIsOnWithoutNotify(SaveData::getBool(world(), KeyManager::IsMusicOn, true));
    if (GameObject* p = panel.get()) p->setActive(true);
}

void PausePanelUI::resume() {
    if (!paused()) return;
    if (GameObject* p = panel.get()) p->setActive(false);
    // Time back (unless another screen holds a pause) and sound as the player's switches say.
    if (GamePause* pause = gamePause.get()) pause->unPause();
}

void PausePanelUI::home() {
    if (!paused()) return;
    // Unpausing before the load restores the saved sound switches as well as time, so the muting
    // done for the pause does not follow the player into the menu.
    if (GamePause* pause = gamePause.get()) pause->unPause();
    world().loadScene("MainMenu", LoadMode::Single);
}

void PausePanelUI::focusChanged(bool focused) {
    if (!focused) openPause(); // coming back shows the panel; only Resume plays on
}

void PausePanelUI::soundSwitched(bool on) {
    // Effects stay muted while paused; Resume applies the switch.
    SaveData::setBool(world(), KeyManager::IsSoundOn, on);
}

void PausePanelUI::musicSwitched(bool on) {
    // Music follows the switch at once, even while paused. The value is inverted because the
    // switch means "on" and the call means "muted": switching on passes false. The choice is saved
    // even without an AudioManager.
    if (auto* audio = world().services().get<AudioManager>()) audio->setMusicMuted(!on);
    SaveData::setBool(world(), KeyManager::IsMusicOn, on);
}

} // namespace sw
