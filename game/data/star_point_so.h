// The run's score, shared through one data asset ("StarPoint"): points, kills and the star level
// the points reach through the designer's thresholds. Nothing persists: loading the asset writes
// 0 points, and the play button clears kills and points at the start of every run.
//
// Order of events on a points write: onPointChange(points), then, when the level moved,
// onStarChanged(level) and onStarIncreased(levels gained) or onStarDecries(levels lost), with a
// "Star: N" log line. A kill-count write raises onKillCurrentKillCountChange(new count) before the
// count is stored.
#pragma once

#include <vector>

#include "engine/core/data_asset.h"
#include "engine/core/event.h"

namespace sw {

class Key;
template <class T>
class TypeBuilder;

class StarPointSo : public DataAsset {
public:
    static void describe(TypeBuilder<StarPointSo>& t);

    // Designer data and run state, in the asset's field order.
    int starCount = 0;          // current level; written only through the star write
    std::vector<int> starRule;  // point thresholds: entry i is what level i + 1 needs
    Event<int> onStarChanged;   // the new level
    Event<int> onStarIncreased; // levels gained
    Event<int> onStarDecries;   // levels lost
    int point = 0;
    int currentKillCount = 0;
    Event<int> onPointChange;                // the new points
    Event<int> onKillCurrentKillCountChange; // the new kill count

    int points() const { return point; }
    int star() const { return starCount; }
    int killCount() const { return currentKillCount; }
    void setKillCount(int count);

    // One kill and `points` more points (the id names who scored; it is not used).
    void addPoints(const Key* id, int points);
    void addPoints(int points) { addPoints(nullptr, points); }
    // Kill count 0, then points 0.
    void resetPointsAndKills();
    // onPointChange(points), then onStarChanged(level); nothing changes.
    void notifyAll();

    // The level `points` reach: the index of the first threshold above them, else the count.
    static int levelFor(const std::vector<int>& rule, int points);

    void onEnable() override;

private:
    void setPoints(int value);
    void setStar(int value);
};

} // namespace sw
