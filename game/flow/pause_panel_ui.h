// The pause control of a run: the HUD's pause button opens the panel (Resume, Home, the sound and
// music switches) and stops the world through GamePause. The run also pauses, with the panel up,
// when the window loses the focus or the page is hidden; it resumes only when the player taps
// Resume, which puts the saved sound and music switches back. Nothing pauses while the game-over
// screen is up (it holds its own pause).
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/toggle.h"
#include "game/flow/game_pause.h"
#include "game/flow/ui_button.h"

namespace sw {

class PausePanelUI : public Component {
public:
    static void describe(TypeBuilder<PausePanelUI>& t);

    Handle<GamePause> gamePause;
    Handle<UIButton> pauseButton;
    Handle<GameObject> panel; // hidden while the run plays
    Handle<UIButton> resumeButton;
    Handle<UIButton> homeButton;
    Handle<Toggle> soundToggle;
    Handle<Toggle> musicToggle;

    void onCreate() override;
    void onEnable() override;

    void openPause();
    void resume();
    void home();
    bool paused() const;

private:
    void focusChanged(bool focused);
    void soundSwitched(bool on);
    void musicSwitched(bool on);
};

} // namespace sw
