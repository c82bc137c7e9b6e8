/*
 * Routes three buttons to their actions: two pass an address to the browser service, the third
 * records consent and lets the splash go on. Consent stored earlier runs the same noAction() on
 * the first frame, so the countdown starts on both paths.
 */
#include "game/flow/privacy_policy.h"

#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "engine/services/services.h"
#include "game/data/key_manager.h"

namespace sw {

void PrivacyPolicy::onEnable() {
    if (Button* b = privacyPolicyButton.get()) listen(b->onClick, &PrivacyPolicy::privacyPolicyAction);
    if (Button* b = termsAndConditionButton.get()) listen(b->onClick, &PrivacyPolicy::termsConditionAction);
    if (Button* b = continueButton.get()) listen(b->onClick, &PrivacyPolicy::noAction);
}

void PrivacyPolicy::onFirstFrame() {
    const PreferenceStore* prefs = world().services().get<PreferenceStore>();
    // Without a preference store, or with nothing stored under the key, the notice stays open and
    // waits for the button.
    if (prefs && prefs->getInt(KeyManager::ReadPolicy, 0) != 0) noAction();
}

void PrivacyPolicy::open(const std::string& address) {
    if (auto* opener = world().services().get<BrowserOpener>()) {
        opener->open(address);
    } else {
        world().log().warning("PrivacyPolicy: no browser opener service, cannot open " + address);
    }
}

void PrivacyPolicy::privacyPolicyAction() {
    open(androidAppStorePolicyLink);
}

void PrivacyPolicy::termsConditionAction() {
    open(androidAppStoreTermsAndConditionLink);
}

void PrivacyPolicy::noAction() {
    // SplashScreenUI::onFrame() does nothing until the flag set by this call is true, so hiding
    // the notice alone would leave the splash waiting.
    if (SplashScreenUI* splash = splashScreenUI.get()) splash->startCountdown();
    if (auto* prefs = world().services().get<PreferenceStore>()) prefs->setInt(KeyManager::ReadPolicy, 1);
    // Comes last, once the countdown and the stored consent are done; the buttons are listened to
    // only while this component is enabled.
    gameObject().setActive(false);
}

void PrivacyPolicy::describe(TypeBuilder<PrivacyPolicy>& t) {
    t.field("androidAppStorePolicyLink", &PrivacyPolicy::androidAppStorePolicyLink)
        .field("androidAppStoreTermsAndConditionLink", &PrivacyPolicy::androidAppStoreTermsAndConditionLink)
        .field("privacyPolicyButton", &PrivacyPolicy::privacyPolicyButton)
        .field("termsAndConditionButton", &PrivacyPolicy::termsAndConditionButton)
        .field("continueButton", &PrivacyPolicy::continueButton)
        .field("splashScreenUI", &PrivacyPolicy::splashScreenUI)
        .operation("PrivacyPolicyAction", &PrivacyPolicy::privacyPolicyAction)
        .operation("TermsConditionAction", &PrivacyPolicy::termsConditionAction)
        .operation("NoAction", &PrivacyPolicy::noAction);
}

} // namespace sw
