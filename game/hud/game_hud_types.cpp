#include "engine/data/registry.h"
#include "game/game_types.h"
#include "game/hud/activate_particles.h"
#include "game/hud/boat_ui_kill_reference.h"
#include "game/hud/change_camera_based_on_star.h"
#include "game/hud/coin_count_ui_show.h"
#include "game/hud/coin_pop_up.h"
#include "game/hud/coin_ui_collected_reference.h"
#include "game/hud/coin_ui_reference.h"
#include "game/hud/distance_traveled_ui.h"
#include "game/hud/kill_count_ui_show.h"
#include "game/hud/show_coin.h"
#include "game/hud/star_point_so.h"
#include "game/hud/star_register_on_touch.h"
#include "game/hud/star_view.h"

namespace sw {

void registerGameHudTypes(Registry& registry) {
    registry.component<DistanceTraveledUI>("DistanceTraveledUI");
    registry.asset<StarPointSo>("StarPointSo");
    registry.component<StarRegisterOnTouch>("StarRegisterOnTouch");
    registry.component<StarView>("StarView");
    registry.component<ChangeCameraBasedOnStar>("ChangeCameraBasedOnStar");
    registry.component<KillCountUIShow>("KillCountUIShow");
    registry.component<BoatUIKillReference>("BoatUIKillReference");
    registry.component<CoinCountUIShow>("CoinCountUIShow");
    registry.component<ShowCoin>("ShowCoin");
    registry.component<CoinUIReference>("CoinUIReference");
    registry.component<CoinUICollectedReference>("CoinUICollectedReference");
    registry.component<ActivateParticles>("ActivateParticles");
    registry.component<CoinPopUp>("CoinPopUp");
}

} // namespace sw
