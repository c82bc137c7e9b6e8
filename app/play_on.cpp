#include "app/play_on.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/services/services.h"
#include "game/combat/health_so.h"
#include "game/data/star_point_so.h"
#include "game/flow/game_over_ui.h"
#include "game/flow/play_button_actions.h"
#include "game/save/coin_so.h"
#include "game/ui/ad_notification_ui.h"

namespace sw {

namespace {

std::uint64_t idOf(const GameObject& o) {
    return std::uint64_t(o.id().index) << 32 | o.id().generation;
}

} // namespace

void PlayOn::update(float frameSeconds) {
    const Scene* scene = world_.activeScene();
    if (scene && scene->name() == "DayMode" && world_.time().timeScale() > 0)
        seconds_ += double(frameSeconds) * world_.time().timeScale();
    if (auto* ads = world_.services().get<SimulatedAdNetwork>(); ads && ads->overlay().visible) {
        ads->skipToEnd(); // watched in full
        return;
    }
    // A watch-an-ad offer for coins (an autumn island's) is taken; with no ad to show, closed.
    // (With no offer open anywhere, the search is one look-up: the window type is final.)
    for (AdNotificationUI* notice : world_.findObjectsOfType<AdNotificationUI>()) {
        if (notice->closing()) continue;
        const std::uint64_t id = idOf(notice->gameObject());
        if (offeredNotice_ != id) {
            offeredNotice_ = id;
            notice->offer();
        } else {
            notice->close();
        }
        return;
    }
    GameOverUI* screen = GameOverUI::instance(world_);
    if (!screen || screen->closing()) return;
    const GameObject* offer = screen->reviveVisual.get();
    const GameObject* result = screen->gameOverVisual.get();
    const std::uint64_t id = idOf(screen->gameObject());
    if (offer && offer->activeInHierarchy() && watchedScreen_ != id) {
        watchedScreen_ = id;
        screen->watchAd();
    } else if (result && result->activeInHierarchy() && restartedScreen_ != id) {
        restartedScreen_ = id; // the screen stays up while the sea loads again
        startCleanRun(world_, world_.asset<HealthSo>("PlayerHealth"), world_.asset<StarPointSo>("StarPoint"),
                      world_.asset<CoinSo>("Coin"));
        ++runs_;
    }
}

} // namespace sw
