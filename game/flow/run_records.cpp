#include "game/flow/run_records.h"

#include <algorithm>
#include <cmath>

#include "game/data/daily_sea_so.h"
#include "game/data/key_manager.h"
#include "game/save/saved.h"

namespace sw {

int wholeMetres(float distanceUnits) {
    if (!(distanceUnits > 0)) return 0;
    return int(std::min(std::floor(double(distanceUnits)), 2e9));
}

RunRecord recordRunEnd(World& world, float distanceUnits, int points, const DailySeaSo* daily) {
    RunRecord r;
    r.distance = wholeMetres(distanceUnits);
    r.points = std::max(points, 0);
    const SaveBatch batch = batchSaves(world);
    // A best beaten is written; one that holds is left as it is (nothing to write).
    const auto raise = [&](const SaveKey<std::int32_t>& key, int value) {
        const int best = readSaved(world, key);
        if (value <= best) return best;
        writeSaved(world, key, value);
        r.newBest = true;
        return value;
    };
    r.bestDistance = raise(SaveKeys::BestDistance, r.distance);
    r.bestPoints = raise(SaveKeys::BestPoints, r.points);
    if (daily && daily->isDailyRun && DailySeaSo::isDay(daily->day))
        r.dayBest = raise(SaveKeys::dayBest(daily->day), r.distance);
    return r;
}

} // namespace sw
