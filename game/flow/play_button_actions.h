// The main menu's play button: starts a run. Resetting the run's health, points and coins joins
// here once those assets exist; for now a run start clears the revive flag and loads the sea.
#pragma once

#include "engine/core/component.h"
#include "game/flow/ui_button.h"

namespace sw {

class PlayButtonActions : public Component {
public:
    static void describe(TypeBuilder<PlayButtonActions>& t);
    // Installs the play action on the button.
    void onCreate() override;
    void playButtonAction();

    Handle<UIButton> playButton;
};

} // namespace sw
