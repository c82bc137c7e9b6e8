/*
 * Enters the combat types in the registry in one pass, each under a string equal to its class
 * name. Data assets and components go through separate calls, and the includes above bring in the
 * definitions that these calls are instantiated with.
 */
#include "game/combat/game_combat_types.h"
#include "engine/data/registry.h"
#include "game/combat/autumn_island.h"
#include "game/combat/big_boat.h"
#include "game/combat/cannon_ball.h"
#include "game/combat/cannon_controller.h"
#include "game/combat/coin_island.h"
#include "game/combat/damage.h"
#include "game/combat/dragon_island.h"
#include "game/combat/durability_bar.h"
#include "game/combat/durability_bar_ui.h"
#include "game/combat/durability_so.h"
#include "game/combat/enemy_boat.h"
#include "game/combat/healing_island.h"
#include "game/combat/health_reference.h"
#include "game/combat/health_so.h"
#include "game/combat/island.h"
#include "game/combat/item_coin.h"
#include "game/combat/item_magnet.h"
#include "game/combat/item_shield.h"
#include "game/combat/pick_up_able_for_target.h"
#include "game/combat/projectile_arc.h"
#include "game/combat/protection.h"
#include "game/combat/re_spawn_point_consume_able.h"
#include "game/combat/shield_activator.h"
#include "game/combat/shield_island.h"
#include "game/combat/shoot_arrow.h"
#include "game/combat/submarine_enemy.h"
#include "game/combat/torpedo.h"
#include "game/combat/wind_island.h"

namespace sw {

void registerGameCombatTypes(Registry& registry) {
    // Types derived from DataAsset, such as DurabilitySo, belong in this group; registering one as
    // a component would put it under the wrong kind.
    registry.asset<DurabilitySo>("DurabilitySo");
    registry.asset<HealthSo>("HealthSo");
    registry.asset<Protection>("Protection");
    // The names are plain strings, not taken from the classes: renaming a class leaves its
    // registered name as it was until the string is edited too.
    registry.component<Damage>("Damage");
    registry.component<DamageOverTime>("DamageOverTime");
    registry.component<HealthReference>("HealthReference");
    // EnemyBoat names Damage as its base in describe, and Damage is entered above it.
    registry.component<EnemyBoat>("EnemyBoat");
    registry.component<SubmarineEnemy>("SubmarineEnemy");
    registry.component<BigBoat>("BigBoat");
    registry.component<Torpedo>("Torpedo");
    registry.component<ShieldActivator>("ShieldActivator");
    registry.component<DurabilityBarUI>("DurabilityBarUI");
    registry.component<DurabilityBar>("DurabilityBar");
    registry.component<PickUpAbleForTarget>("PickUpAbleForTarget");
    registry.component<ItemCoin>("ItemCoin");
    registry.component<ItemShield>("ItemShield");
    registry.component<ReSpawnPointConsumeAble>("ReSpawnPointConsumeAble");
    registry.component<ItemMagnet>("ItemMagnet");
    registry.component<ProjectileArc>("ProjectileArc");
    registry.component<CannonController>("CannonController");
    registry.component<CannonBall>("CannonBall");
    registry.component<ShootArrow>("ShootArrow");
    // The same order holds here: Island comes before HealingIsland, which names it as its base.
    registry.component<Island>("Island");
    registry.component<CoinIsland>("CoinIsland");
    registry.component<DragonIsland>("DragonIsland");
    registry.component<HealingIsland>("HealingIsland");
    registry.component<ShieldIsland>("ShieldIsland");
    registry.component<WindIsland>("WindIsland");
    registry.component<AutumnIsland>("AutumnIsland");
}

} // namespace sw
