// The splash's privacy notice: policy and terms buttons open their addresses in the system
// browser; continue is the consent, remembered as "ReadPolicy" = 1 in the platform preference
// store, so a returning player never sees the notice.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "game/flow/splash_screen_ui.h"

namespace sw {

class PrivacyPolicy : public Component {
public:
    static void describe(TypeBuilder<PrivacyPolicy>& t);
    // Listens to the three buttons while enabled.
    void onEnable() override;
    // Closes at once when consent was given before.
    void onFirstFrame() override;

    void privacyPolicyAction();
    void termsConditionAction();
    // The consent: starts the splash countdown, stores "ReadPolicy" = 1, hides the notice.
    void noAction();

    std::string androidAppStorePolicyLink;
    std::string androidAppStoreTermsAndConditionLink;
    Handle<Button> privacyPolicyButton;
    Handle<Button> termsAndConditionButton;
    Handle<Button> continueButton;
    Handle<SplashScreenUI> splashScreenUI;

private:
    void open(const std::string& address);
};

} // namespace sw
