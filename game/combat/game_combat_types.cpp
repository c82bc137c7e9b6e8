#include "engine/data/registry.h"
#include "game/combat/damage.h"
#include "game/combat/durability_bar.h"
#include "game/combat/durability_bar_ui.h"
#include "game/combat/durability_so.h"
#include "game/combat/health_reference.h"
#include "game/combat/health_so.h"
#include "game/combat/item_coin.h"
#include "game/combat/item_magnet.h"
#include "game/combat/item_shield.h"
#include "game/combat/pick_up_able_for_target.h"
#include "game/combat/protection.h"
#include "game/combat/re_spawn_point_consume_able.h"
#include "game/combat/shield_activator.h"
#include "game/game_types.h"

namespace sw {

void registerGameCombatTypes(Registry& registry) {
    registry.asset<DurabilitySo>("DurabilitySo");
    registry.asset<HealthSo>("HealthSo");
    registry.asset<Protection>("Protection");
    registry.component<Damage>("Damage");
    registry.component<DamageOverTime>("DamageOverTime");
    registry.component<HealthReference>("HealthReference");
    registry.component<ShieldActivator>("ShieldActivator");
    registry.component<DurabilityBarUI>("DurabilityBarUI");
    registry.component<DurabilityBar>("DurabilityBar");
    registry.component<PickUpAbleForTarget>("PickUpAbleForTarget");
    registry.component<ItemCoin>("ItemCoin");
    registry.component<ItemShield>("ItemShield");
    registry.component<ReSpawnPointConsumeAble>("ReSpawnPointConsumeAble");
    registry.component<ItemMagnet>("ItemMagnet");
}

} // namespace sw
