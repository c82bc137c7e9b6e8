// The main menu's options panel: music, sound and vibration switches, boy or girl captain, back
// and "more games". Every change is saved at once; music and sound also mute or unmute the audio
// at once. Restoring the saved switch positions on the first frame writes nothing.
//
// The options menu of a World is reached through instance(): the latest one created wins.
#pragma once

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"

namespace sw {

template <class T>
class TypeBuilder;
class World;

class OptionsMenuUI : public Component {
public:
    static constexpr std::string_view kOpenState = "OptionsMenuOpen";
    static constexpr std::string_view kCloseTrigger = "CloseMenu";

    static void describe(TypeBuilder<OptionsMenuUI>& t);
    // The options menu of `world`, or nullptr.
    static OptionsMenuUI* instance(World& world);

    Handle<Toggle> soundToggle;
    Handle<Toggle> musicToggle;
    Handle<Toggle> hapticToggle;
    Handle<Button> boyAvatarButton;
    Handle<Button> girlAvatarButton;
    Handle<Button> backButton;
    Handle<Button> moreGameButton;
    Handle<Animator> animator;
    // The clip whose length is the wait before the panel is hidden.
    std::string openMenuAnimationClip = "OptionsMenuOpen";
    Handle<GameObject> visuals;
    // Opened in the system browser (http and https only).
    std::string moreGamesAddress = "https://saltwake.example/games";

    void onCreate() override;
    void onEnable() override;
    void onFirstFrame() override;

    void showVisual();
    void onBackButtonClick();
    void onBoyAvatarButtonClick();
    void onGirlAvatarButtonClick();
    void setAvatar(bool isOn);
    void onMusicButtonClick(bool value);
    void onSoundButtonClick(bool value);
    void onHapticButtonClick(bool value);
    void onMoreGameButtonClick();

private:
    Routine closeSequence();
    void listenToSwitches();
    template <class F>
    void forEachClick(F&& f);
    bool switchesWired_ = false;
};

} // namespace sw
