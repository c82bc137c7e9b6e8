#include "engine/data/registry.h"
#include "game/combat/damage.h"
#include "game/combat/durability_so.h"
#include "game/combat/health_reference.h"
#include "game/combat/health_so.h"
#include "game/game_types.h"

namespace sw {

void registerGameCombatTypes(Registry& registry) {
    registry.asset<DurabilitySo>("DurabilitySo");
    registry.asset<HealthSo>("HealthSo");
    registry.component<Damage>("Damage");
    registry.component<DamageOverTime>("DamageOverTime");
    registry.component<HealthReference>("HealthReference");
}

} // namespace sw
