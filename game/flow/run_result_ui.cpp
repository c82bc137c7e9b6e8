/*
 * Presents a finished run and records it the first time the view is enabled. show() keeps the
 * outcome in record_ and fills whichever labels are set, so a later enable redraws the same
 * outcome without recording again. The daily flag chooses which best is shown, and playAgain()
 * hands the next run to startCleanRun().
 */
#include "game/flow/run_result_ui.h"

#include <string>

#include "engine/audio/audio.h"
#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "game/combat/health_so.h"
#include "game/data/daily_sea_so.h"
#include "game/data/star_point_so.h"
#include "game/data/target_so.h"
#include "game/flow/play_button_actions.h"
#include "game/hud/label_pulse.h"
#include "game/save/coin_so.h"

namespace sw {

void RunResultUI::describe(TypeBuilder<RunResultUI>& t) {
    t.field("starPointSo", &RunResultUI::starPointSo)
        .field("targetSo", &RunResultUI::targetSo)
        .field("dailySea", &RunResultUI::dailySea)
        .field("healthSo", &RunResultUI::healthSo)
        .field("coinSo", &RunResultUI::coinSo)
        .field("pointsText", &RunResultUI::pointsText)
        .field("killsText", &RunResultUI::killsText)
        .field("bestText", &RunResultUI::bestText)
        .field("newBestText", &RunResultUI::newBestText)
        .field("dayText", &RunResultUI::dayText)
        .field("playAgainButton", &RunResultUI::playAgainButton)
        .field("newBestSound", &RunResultUI::newBestSound)
        .field("newBestPulse", &RunResultUI::newBestPulse)
        .field("newBestGrowth", &RunResultUI::newBestGrowth)
        .operation("PlayAgain", &RunResultUI::playAgain);
}

void RunResultUI::onCreate() {
    if (UIButton* b = playAgainButton.get()) b->setButtonAction(*this, &RunResultUI::playAgain);
}

void RunResultUI::onEnable() {
    show();
}

void RunResultUI::show() {
    const int points = starPointSo ? starPointSo->point : 0;
    const bool daily = dailySea && dailySea->isDailyRun;
    // Recording twice would lose the news: 500 m over a best of 400 gives newBest, but a second
    // call would compare 500 with the 500 just saved and give false. The sound sits inside this
    // block, so it is not replayed on a later enable either.
    if (!recorded_) {
        recorded_ = true;
        record_ = recordRunEnd(world(), targetSo ? targetSo->traveledDistance() : 0.0f, points,
                               daily ? dailySea : nullptr);
        if (record_.newBest)
            if (auto* audio = world().services().get<AudioManager>()) audio->playSound(nameOf(newBestSound));
    }
    if (Text* t = pointsText.get()) t->setText(std::to_string(points) + " points");
    if (Text* t = killsText.get())
        t->setText(std::to_string(starPointSo ? starPointSo->currentKillCount : 0) + " kills");
    if (Text* t = bestText.get())
        t->setText(daily ? "Best today " + std::to_string(record_.dayBest) + " m"
                         : "Best " + std::to_string(record_.bestDistance) + " m   " +
                               std::to_string(record_.bestPoints) + " points");
    // The asset can be read here because daily is true only when dailySea is not null. On an
    // ordinary run the label is emptied and hidden.
    if (Text* t = dayText.get()) {
        t->setText(daily ? "Daily sea " + dailySea->day : std::string());
        t->gameObject().setActive(daily);
    }
    if (Text* t = newBestText.get()) {
        t->gameObject().setActive(record_.newBest);
        if (record_.newBest) pulseFontSize(world(), *t, pulse_, newBestPulse, newBestGrowth);
    }
}

void RunResultUI::playAgain() {
    // A second tap before the scene changes would repeat the resets and the load. The flag is not
    // cleared again, as the load replaces this screen.
    if (starting_) return;
    starting_ = true;
    world().time().setTimeScale(1); // the sea starts running; the screen's hold goes with the scene
    // The daily-sea asset is left alone, so the next run is of the same kind. After a daily run it
    // sails the stored day again with the same seed, even if the date has changed since.
    startCleanRun(world(), healthSo, starPointSo, coinSo);
}

} // namespace sw
