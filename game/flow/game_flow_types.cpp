#include "game/flow/game_flow_types.h"

#include "engine/data/registry.h"
#include "game/flow/game_pause.h"
#include "game/flow/main_menu_actions.h"
#include "game/flow/play_button_actions.h"
#include "game/flow/play_default_music.h"
#include "game/flow/privacy_policy.h"
#include "game/flow/splash_screen_ui.h"
#include "game/flow/ui_button.h"

namespace sw {

void registerGameFlowTypes(Registry& registry) {
    registry.component<UIButton>("UIButton")
        .field("button", &UIButton::button)
        .field("animator", &UIButton::animator)
        .field("onButtonPress", &UIButton::onButtonPress)
        .field("clickSound", &UIButton::clickSound)
        .operation("Call", &UIButton::call)
        .operation("CallOnAnimationFinished", &UIButton::callOnAnimationFinished)
        .operation("ResetButtonAction", &UIButton::resetButtonAction)
        .afterLoad(&UIButton::fillReferences);

    registry.component<SplashScreenUI>("SplashScreenUI")
        .field("_isPolicyRead", &SplashScreenUI::_isPolicyRead)
        .field("_timer", &SplashScreenUI::_timer)
        .field("loadingTime", &SplashScreenUI::loadingTime)
        .operation("StartCountdown", &SplashScreenUI::startCountdown);

    registry.component<PrivacyPolicy>("PrivacyPolicy")
        .field("androidAppStorePolicyLink", &PrivacyPolicy::androidAppStorePolicyLink)
        .field("androidAppStoreTermsAndConditionLink", &PrivacyPolicy::androidAppStoreTermsAndConditionLink)
        .field("privacyPolicyButton", &PrivacyPolicy::privacyPolicyButton)
        .field("termsAndConditionButton", &PrivacyPolicy::termsAndConditionButton)
        .field("continueButton", &PrivacyPolicy::continueButton)
        .field("splashScreenUI", &PrivacyPolicy::splashScreenUI)
        .operation("PrivacyPolicyAction", &PrivacyPolicy::privacyPolicyAction)
        .operation("TermsConditionAction", &PrivacyPolicy::termsConditionAction)
        .operation("NoAction", &PrivacyPolicy::noAction);

    registry.component<MainMenuActions>("MainMenuActions")
        .field("settingButton", &MainMenuActions::settingButton)
        .field("shopButton", &MainMenuActions::shopButton)
        .operation("SetDefaultBoat", &MainMenuActions::setDefaultBoat)
        .operation("ShopButtonAction", &MainMenuActions::shopButtonAction)
        .operation("SettingButtonAction", &MainMenuActions::settingButtonAction);

    registry.component<PlayButtonActions>("PlayButtonActions")
        .field("playButton", &PlayButtonActions::playButton)
        .operation("PlayButtonAction", &PlayButtonActions::playButtonAction);

    registry.component<PlayDefaultMusic>("PlayDefaultMusic").field("music", &PlayDefaultMusic::music);

    registry.component<GamePause>("GamePause")
        .operation("Pause", &GamePause::pause)
        .operation("UnPause", &GamePause::unPause);
}

} // namespace sw
