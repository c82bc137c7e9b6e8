/*
 * Tells the registry about the world types under the names given here as strings, in one function
 * that does nothing else. Components, assets and one enumeration go through separate calls. The
 * includes bring in the classes named as template arguments, so a new type needs both its header
 * above and a line below.
 */
#include "game/world/game_world_types.h"

#include "engine/data/registry.h"
#include "game/world/adaptive_spawner.h"
#include "game/world/boat_highlight.h"
#include "game/world/car_lights.h"
#include "game/world/consume_able_item_pool.h"
#include "game/world/consume_able_item_spawner.h"
#include "game/world/cycle_material.h"
#include "game/world/day_night_cycle_manager.h"
#include "game/world/day_night_timer.h"
#include "game/world/floor.h"
#include "game/world/floor_manager.h"
#include "game/world/light_alternate.h"
#include "game/world/light_day_night_activator.h"
#include "game/world/object_pooler_v2.h"
#include "game/world/override_exploration_point.h"
#include "game/world/point_in_donut_2d.h"
#include "game/world/pool_lifetime.h"
#include "game/world/pool_object.h"
#include "game/world/release_when_far.h"
#include "game/world/script_able_pool.h"
#include "game/world/sea_sound.h"
#include "game/world/wake_trail.h"
#include "game/world/water_rings.h"

namespace sw {

// The names are written out by hand, not derived from the classes, so renaming a class leaves its
// registered name as it was until the string is changed too.
void registerGameWorldTypes(Registry& registry) {
    registry.component<PoolObject>("PoolObject");
    registry.component<Floor>("Floor");
    registry.component<SeaSound>("SeaSound");
    registry.component<WakeTrail>("WakeTrail");
    registry.component<WaterRing>("WaterRing");
    registry.component<Shore>("Shore");
    registry.component<BoatHighlight>("BoatHighlight");
    registry.component<FloorManager>("FloorManager");
    registry.component<ObjectPoolerV2>("ObjectPoolerV2");
    // The pools are registered as assets, not components: spawners such as ConsumeAbleItemSpawner
    // point to one through a plain pointer instead of a Handle.
    registry.asset<ScriptAblePool>("ScriptAblePool");
    registry.asset<ScriptAblePoolParent>("ScriptAblePoolParent");
    registry.asset<ConsumeAbleItemPool>("ConsumeAbleItemPool");
    registry.component<OverrideExplorationPoint>("OverrideExplorationPoint");
    registry.component<PoolLifetime>("PoolLifetime");
    registry.component<ReleaseWhenFar>("ReleaseWhenFar");
    registry.component<PointInDonut2D>("PointInDonut2D");
    registry.component<AdaptiveSpawner>("AdaptiveSpawner");
    registry.component<ConsumeAbleItemSpawner>("ConsumeAbleItemSpawner");
    // The enumeration is registered as DayNightState, although the C++ type is the nested State.
    // Its value names are listed by hand, so a new enumerator needs its own entry here.
    registry.enumeration<DayNightCycleManager::State>(
        "DayNightState",
        {{"Day", DayNightCycleManager::State::Day}, {"Night", DayNightCycleManager::State::Night}});
    registry.component<DayNightCycleManager>("DayNightCycleManager");
    registry.component<DayNightTimer>("DayNightTimer");
    registry.component<CycleMaterial>("CycleMaterial");
    registry.component<LightDayNightActivator>("LightDayNightActivator");
    // Two separate beacons: LightAlternate gathers time in _timer and shows blue first, while
    // CarLights runs a routine that shows red first.
    registry.component<LightAlternate>("LightAlternate");
    registry.component<CarLights>("CarLights");
}

} // namespace sw
