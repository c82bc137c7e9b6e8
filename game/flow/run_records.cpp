/*
 * Reduces a finished run to whole numbers and raises the saved bests it beats, applying one shared
 * rule to each best.
 */
#include "game/flow/run_records.h"

#include <algorithm>
#include <cmath>

#include "game/data/daily_sea_so.h"
#include "game/data/key_manager.h"
#include "game/save/save_data.h"

namespace sw {

int wholeMetres(float distanceUnits) {
    // The negated test also sends NaN to 0. 12.7 gives 12, and the 2e9 cap keeps the cast within
    // int.
    if (!(distanceUnits > 0)) return 0;
    return int(std::min(std::floor(double(distanceUnits)), 2e9));
}

RunRecord recordRunEnd(World& world, float distanceUnits, int points, const DailySeaSo* daily) {
    RunRecord r;
    r.distance = wholeMetres(distanceUnits);
    r.points = std::max(points, 0);
    const SaveBatch batch = SaveData::batch(world);
    // A best beaten is written; one that holds is left as it is (nothing to write).
    const auto raise = [&](std::string_view key, int value) {
        const int best = SaveData::getInt(world, key, 0);
        // A tie is no new best: 500 against 500 changes nothing. A missing key reads 0, so a first
        // run of 10 counts as new.
        if (value <= best) return best;
        SaveData::setInt(world, key, value);
        r.newBest = true;
        return value;
    };
    r.bestDistance = raise(KeyManager::BestDistance, r.distance);
    r.bestPoints = raise(KeyManager::BestPoints, r.points);
    if (daily && daily->isDailyRun && DailySeaSo::isDay(daily->day))
        r.dayBest = raise(DailySeaSo::bestKey(daily->day), r.distance);
    return r;
}

} // namespace sw
