/*
 * Mirrors the simulated ad network's overlay by polling: refresh() rereads the service each time,
 * and nothing about the ad is stored here.
 */
#include "game/ui/ad_screen_ui.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "engine/services/services.h"

namespace sw {

void AdScreenUI::describe(TypeBuilder<AdScreenUI>& t) {
    t.field("card", &AdScreenUI::card)
        .field("kindText", &AdScreenUI::kindText)
        .field("countdownText", &AdScreenUI::countdownText)
        .field("progressBar", &AdScreenUI::progressBar)
        .operation("Close", &AdScreenUI::close);
}

void AdScreenUI::onCreate() {
    // Sets the card at once, so it does not wait for the first late frame.
    refresh();
}

void AdScreenUI::onLateFrame() {
    refresh();
}

void AdScreenUI::refresh() {
    // Without this service the card is simply kept hidden.
    const auto* ads = world().services().get<SimulatedAdNetwork>();
    const bool visible = ads && ads->overlay().visible;
    GameObject* c = card.get();
    if (c && c->activeSelf() != visible) c->setActive(visible);
    if (!visible) return;
    const AdOverlay& o = ads->overlay();
    if (Text* t = kindText.get()) t->setText(o.rewarded() ? "Rewarded ad" : "Ad");
    if (Text* t = countdownText.get()) {
        // Rounded up, so 0 appears only when the time is over: 5 s with 3.2 s elapsed leaves 1.8
        // and shows 2. Running past the end gives 0, not a negative number.
        const int left = int(std::ceil(std::max(0.0f, o.duration - o.elapsed)));
        t->setText(o.rewarded() ? "Reward in " + std::to_string(left) + " s" : std::to_string(left) + " s");
    }
    if (Image* bar = progressBar.get()) bar->setFillAmount(o.progress());
}

void AdScreenUI::close() {
    if (auto* ads = world().services().get<SimulatedAdNetwork>()) ads->closeEarly();
    // Updates the card right after the close instead of at the frame's end.
    refresh();
}

} // namespace sw
