/*
 * Runs the options panel: three switches for sound, music and haptics, a choice of two avatars, a
 * link to more games and a back button. Changes are saved as soon as they are made, and the music
 * and sound switches also mute or unmute the audio manager. Start-up order matters: buttons are
 * connected on enable, but switches only after the first frame has put back their saved positions.
 * The panel's visuals are a separate object, shown by showVisual() and hidden once the closing
 * animation has run.
 */
#include "game/ui/options_menu_ui.h"

#include "engine/audio/audio.h"
#include "engine/core/single_instance.h"
#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "engine/services/services.h"
#include "game/data/key_manager.h"
#include "game/save/save_data.h"
#include "game/ui/set_active.h"

namespace sw {

void OptionsMenuUI::describe(TypeBuilder<OptionsMenuUI>& t) {
    t.field("soundToggle", &OptionsMenuUI::soundToggle)
        .field("musicToggle", &OptionsMenuUI::musicToggle)
        .field("hapticToggle", &OptionsMenuUI::hapticToggle)
        .field("boyAvatarButton", &OptionsMenuUI::boyAvatarButton)
        .field("girlAvatarButton", &OptionsMenuUI::girlAvatarButton)
        .field("backButton", &OptionsMenuUI::backButton)
        .field("moreGameButton", &OptionsMenuUI::moreGameButton)
        .field("animator", &OptionsMenuUI::animator)
        .field("openMenuAnimationClip", &OptionsMenuUI::openMenuAnimationClip)
        .field("visuals", &OptionsMenuUI::visuals)
        .field("moreGamesAddress", &OptionsMenuUI::moreGamesAddress)
        .operation("ShowVisual", &OptionsMenuUI::showVisual)
        .operation("OnBackButtonClick", &OptionsMenuUI::onBackButtonClick)
        .operation("OnBoyAvatarButtonClick", &OptionsMenuUI::onBoyAvatarButtonClick)
        .operation("OnGirlAvatarButtonClick", &OptionsMenuUI::onGirlAvatarButtonClick)
        .operation("SetAvatar", &OptionsMenuUI::setAvatar)
        .operation("OnMusicButtonClick", &OptionsMenuUI::onMusicButtonClick)
        .operation("OnSoundButtonClick", &OptionsMenuUI::onSoundButtonClick)
        .operation("OnHapticButtonClick", &OptionsMenuUI::onHapticButtonClick)
        .operation("OnMoreGameButtonClick", &OptionsMenuUI::onMoreGameButtonClick);
}

OptionsMenuUI* OptionsMenuUI::instance(World& world) {
    return instanceOf<OptionsMenuUI>(world);
}

// Pairs each plain button with its handler in one place. The switches are not in it because their
// handlers take the new position as a bool.
template <class F>
void OptionsMenuUI::forEachClick(F&& f) {
    f(boyAvatarButton, &OptionsMenuUI::onBoyAvatarButtonClick);
    f(girlAvatarButton, &OptionsMenuUI::onGirlAvatarButtonClick);
    f(backButton, &OptionsMenuUI::onBackButtonClick);
    f(moreGameButton, &OptionsMenuUI::onMoreGameButtonClick);
}

void OptionsMenuUI::onCreate() {
    // A later copy takes over as the instance, so instance() then leads to the newest panel.
    claimInstance(*this, {.laterCopy = LaterCopy::TakesOver});
}

void OptionsMenuUI::onEnable() {
    forEachClick([this](Handle<Button>& b, void (OptionsMenuUI::*m)()) {
        if (Button* button = b.get()) listen(button->onClick, m);
    });
    // On the first enable the switches are not yet restored, so they are left to onFirstFrame().
    // Later enables connect them here, because onFirstFrame() does not run again.
    if (switchesWired_) listenToSwitches();
}

void OptionsMenuUI::listenToSwitches() {
    switchesWired_ = true;
    if (Toggle* t = soundToggle.get()) listen(t->onValueChanged, &OptionsMenuUI::onSoundButtonClick);
    if (Toggle* t = musicToggle.get()) listen(t->onValueChanged, &OptionsMenuUI::onMusicButtonClick);
    if (Toggle* t = hapticToggle.get()) listen(t->onValueChanged, &OptionsMenuUI::onHapticButtonClick);
}

void OptionsMenuUI::onFirstFrame() {
    // Only moves the highlight; the saved choice is read, not written.
    setAvatar(SaveData::getBool(world(), KeyManager::IsBoy, KeyManager::IsBoyDefault));
    // Restore first, subscribe after: putting the saved positions back must not save or mute.
    if (Toggle* t = soundToggle.get()) t->setIsOn(SaveData::getBool(world(), KeyManager::IsSoundOn, true));
    if (Toggle* t = musicToggle.get()) t->setIsOn(SaveData::getBool(world(), KeyManager::IsMusicOn, true));
    if (Toggle* t = hapticToggle.get()) t->setIsOn(SaveData::getBool(world(), KeyManager::IsHapticOn, true));
    // Also sets switchesWired_, which lets later enables reconnect the switches.
    listenToSwitches();
}

void OptionsMenuUI::showVisual() {
    if (GameObject* v = visuals.get()) v->setActive(true);
    if (Animator* a = animator.get()) a->play(kOpenState);
}

void OptionsMenuUI::onBackButtonClick() {
    startRoutine(closeSequence());
}

Routine OptionsMenuUI::closeSequence() {
    Animator* a = animator.get();
    // The visuals stay active until the clip's length has passed; hiding them now would cut the
    // closing animation off. With no animator the wait is 0.
    if (a) a->setTrigger(kCloseTrigger);
    // Real time: the panel closes the same way while the game is paused.
    co_await waitRealSeconds(a ? a->clipLength(openMenuAnimationClip) : 0.0f);
    if (GameObject* v = visuals.get()) v->setActive(false);
}

void OptionsMenuUI::onBoyAvatarButtonClick() {
    SaveData::setBool(world(), KeyManager::IsBoy, true);
    setAvatar(true);
}

void OptionsMenuUI::onGirlAvatarButtonClick() {
    SaveData::setBool(world(), KeyManager::IsBoy, false);
    setAvatar(false);
}

// Exactly one avatar is highlighted: true marks the boy, false the girl. A button that is missing
// or has no SetActive is skipped. Saving is left to the click handlers, so this can also be used
// to show a stored choice.
void OptionsMenuUI::setAvatar(bool isOn) {
    const auto highlight = [](Handle<Button>& b, bool shown) {
        if (Button* button = b.get())
            if (auto* bg = button->gameObject().getComponent<SetActive>()) bg->setBGActive(shown);
    };
    highlight(boyAvatarButton, isOn);
    highlight(girlAvatarButton, !isOn);
}

void OptionsMenuUI::onMusicButtonClick(bool value) {
    // The switch says on while the audio manager asks for muted, hence the negation: switching
    // music off passes true. The choice is saved even when there is no audio service.
    if (auto* audio = world().services().get<AudioManager>()) audio->setMusicMuted(!value);
    SaveData::setBool(world(), KeyManager::IsMusicOn, value);
}

void OptionsMenuUI::onSoundButtonClick(bool value) {
    if (auto* audio = world().services().get<AudioManager>()) audio->setSoundsMuted(!value);
    SaveData::setBool(world(), KeyManager::IsSoundOn, value);
}

void OptionsMenuUI::onHapticButtonClick(bool value) {
    // Only the setting is stored; nothing is switched on or off here.
    SaveData::setBool(world(), KeyManager::IsHapticOn, value);
}

void OptionsMenuUI::onMoreGameButtonClick() {
    // The opener refuses anything but http and https addresses and starts no shell.
    if (auto* opener = world().services().get<BrowserOpener>())
        opener->open(moreGamesAddress);
    else
        world().log().warning("OptionsMenuUI: no browser opener service, cannot open " + moreGamesAddress);
}

} // namespace sw
