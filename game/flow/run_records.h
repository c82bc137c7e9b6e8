// The player's bests, kept in the save store and brought up to date once when a run ends: the best
// distance (whole metres, rounded down) and the best points, and on a daily run that day's best
// distance as well.
#pragma once

#include <string>

namespace sw {

class World;
class DailySeaSo;

struct RunRecord {
    int distance = 0; // metres of the run, rounded down
    int points = 0;
    int bestDistance = 0; // the bests after the run
    int bestPoints = 0;
    int dayBest = 0;      // the day's best distance after a daily run
    bool newBest = false; // the run beat a best that was there (distance, points or the day's)
};

// Writes the bests the run beat (in one save write) and says what they are now. `daily` is the
// daily sea's asset when the run was the day's, else nullptr.
RunRecord recordRunEnd(World& world, float distanceUnits, int points, const DailySeaSo* daily);

// Whole metres of a distance in world units, rounded down (never below 0).
int wholeMetres(float distanceUnits);

} // namespace sw
