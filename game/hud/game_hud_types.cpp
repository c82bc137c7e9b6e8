/*
 * Gives the registry the HUD's components, assets and one enumeration, each under a string name.
 * registerGameHudTypes is a flat list of calls that keeps no state of its own and passes
 * everything to the registry it is given. The names are written out by hand rather than taken from
 * the C++ types, so renaming a class leaves its registered name as it was.
 */
#include "game/hud/game_hud_types.h"
#include "engine/data/registry.h"
#include "game/hud/activate_particles.h"
#include "game/hud/add_indicator.h"
#include "game/hud/arrow_indicator_animation.h"
#include "game/hud/boat_ui_kill_reference.h"
#include "game/hud/change_camera_based_on_star.h"
#include "game/hud/coin_count_ui_show.h"
#include "game/hud/coin_pop_up.h"
#include "game/hud/coin_ui_collected_reference.h"
#include "game/hud/coin_ui_reference.h"
#include "game/hud/distance_traveled_ui.h"
#include "game/hud/drag_hint.h"
#include "game/hud/indicator.h"
#include "game/hud/indicator_manager_set_parent.h"
#include "game/hud/indicator_manager_so.h"
#include "game/hud/kill_count_ui_show.h"
#include "game/hud/player_expression.h"
#include "game/hud/show_coin.h"
#include "game/hud/so_player_expressions.h"
#include "game/hud/star_register_on_touch.h"
#include "game/hud/star_view.h"

namespace sw {

// The list is kept by hand, so a new HUD type needs both its include above and a line here. The
// bases HideAbleAnimation and IndicatorBase have no line: Indicator describes the base's fields
// together with its own.
void registerGameHudTypes(Registry& registry) {
    registry.component<DistanceTraveledUI>("DistanceTraveledUI");
    registry.component<StarRegisterOnTouch>("StarRegisterOnTouch");
    registry.component<StarView>("StarView");
    registry.component<DragHint>("DragHint");
    registry.component<ChangeCameraBasedOnStar>("ChangeCameraBasedOnStar");
    registry.component<KillCountUIShow>("KillCountUIShow");
    registry.component<BoatUIKillReference>("BoatUIKillReference");
    registry.component<CoinCountUIShow>("CoinCountUIShow");
    registry.component<ShowCoin>("ShowCoin");
    registry.component<CoinUIReference>("CoinUIReference");
    registry.component<CoinUICollectedReference>("CoinUICollectedReference");
    registry.component<ActivateParticles>("ActivateParticles");
    registry.component<CoinPopUp>("CoinPopUp");
    // Shared data objects go through asset() instead of component(), as IndicatorManagerSo derives
    // from DataAsset and not from Component.
    registry.asset<IndicatorManagerSo>("IndicatorManagerSo");
    registry.component<ArrowIndicatorAnimation>("ArrowIndicatorAnimation");
    registry.component<Indicator>("Indicator");
    registry.component<AddIndicator>("AddIndicator");
    registry.component<AddCustomIndicator>("AddCustomIndicator");
    registry.component<IndicatorManagerSetParent>("IndicatorManagerSetParent");
    // Each name is paired with its enumerator and not with a bare number, so the pairs survive a
    // renumbering. The list does not follow the enum by itself: a new expression needs its own
    // pair here.
    registry.enumeration<ExpressionsEnum>("ExpressionsEnum",
                                          {{"Neutral", ExpressionsEnum::Neutral},
                                           {"Happy", ExpressionsEnum::Happy},
                                           {"Neutral_Happy", ExpressionsEnum::Neutral_Happy},
                                           {"Sad", ExpressionsEnum::Sad},
                                           {"Neutral_Sad", ExpressionsEnum::Neutral_Sad},
                                           {"Wounded", ExpressionsEnum::Wounded},
                                           {"Wounded_Happy", ExpressionsEnum::Wounded_Happy},
                                           {"Wounded_Sad", ExpressionsEnum::Wounded_Sad},
                                           {"Crying", ExpressionsEnum::Crying}});
    registry.asset<SOPlayerExpressions>("SOPlayerExpressions");
    registry.component<PlayerExpression>("PlayerExpression");
}

} // namespace sw
