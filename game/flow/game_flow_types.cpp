/*
 * Pairs C++ types with the string names the registry knows them by. A single function makes the
 * entries, using a different registry call for each kind of type: enumeration, component or asset.
 * The work is plain registration, with no state kept here between calls.
 */
#include "game/flow/game_flow_types.h"

#include "engine/data/registry.h"
#include "game/flow/ads_manager.h"
#include "game/flow/daily_sea_seed.h"
#include "game/flow/disable_ui_on_game_over.h"
#include "game/flow/game_over_sound_pause_all_play.h"
#include "game/flow/game_over_ui.h"
#include "game/flow/game_pause.h"
#include "game/flow/pause_panel_ui.h"
#include "game/flow/pause_requests.h"
#include "game/flow/play_button_actions.h"
#include "game/flow/play_default_music.h"
#include "game/flow/privacy_policy.h"
#include "game/flow/run_result_ui.h"
#include "game/flow/scene_loader.h"
#include "game/flow/score_setter.h"
#include "game/flow/splash_screen_ui.h"
#include "game/flow/timer.h"
#include "game/flow/ui_button.h"

namespace sw {

void registerGameFlowTypes(Registry& registry) {
    // An enumeration has no describe() to call on, so its names are listed by hand as pairs of
    // string and value. A value added to BannerPosition gets a registry name only once it has a
    // pair here.
    registry.enumeration<BannerPosition>("BannerPosition", {{"TopLeft", BannerPosition::TopLeft},
                                                            {"TopCenter", BannerPosition::TopCenter},
                                                            {"TopRight", BannerPosition::TopRight},
                                                            {"CenterLeft", BannerPosition::CenterLeft},
                                                            {"Centered", BannerPosition::Centered},
                                                            {"CenterRight", BannerPosition::CenterRight},
                                                            {"BottomLeft", BannerPosition::BottomLeft},
                                                            {"BottomCenter", BannerPosition::BottomCenter},
                                                            {"BottomRight", BannerPosition::BottomRight}});
    // The strings are literals, independent of the C++ identifiers: renaming a class does not
    // rename its entry, and changing a string changes the name the type is registered under.
    registry.component<AdsManager>("AdsManager");
    registry.component<UIButton>("UIButton");
    registry.component<SplashScreenUI>("SplashScreenUI");
    registry.component<PrivacyPolicy>("PrivacyPolicy");
    registry.component<PlayButtonActions>("PlayButtonActions");
    registry.component<PlayDefaultMusic>("PlayDefaultMusic");
    registry.component<GamePause>("GamePause");
    registry.component<PausePanelUI>("PausePanelUI");
    registry.component<RunResultUI>("RunResultUI");
    registry.component<DailySeaSeed>("DailySeaSeed");
    // Registered as an asset because PauseRequests derives from DataAsset, unlike the components
    // around it. PauseHold has no entry, being a plain member object inside the screens that
    // pause.
    registry.asset<PauseRequests>("PauseRequests");
    registry.component<Timer>("Timer");
    registry.component<ScoreSetter>("ScoreSetter");
    registry.component<GameOverUI>("GameOverUI");
    registry.component<DisableUIOnGameOver>("DisableUIOnGameOver");
    registry.component<GameOverSoundPauseAllPlay>("GameOverSoundPauseAllPlay");
    registry.component<SceneLoader>("SceneLoader");
}

} // namespace sw
