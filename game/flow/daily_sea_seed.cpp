/*
 * Reseeds the World's random source on creation, but only for a daily run whose day passes
 * isDay(); otherwise the seed stays untouched.
 */
#include "game/flow/daily_sea_seed.h"

#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "game/data/daily_sea_so.h"

namespace sw {

void DailySeaSeed::describe(TypeBuilder<DailySeaSeed>& t) {
    t.field("dailySea", &DailySeaSeed::dailySea);
}

void DailySeaSeed::onCreate() {
    if (dailySea && dailySea->isDailyRun && DailySeaSo::isDay(dailySea->day))
        world().random().setSeed(DailySeaSo::seedOf(dailySea->day));
}

} // namespace sw
