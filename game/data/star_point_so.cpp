/*
 * Keeps the score's writes in one chain, so that the star level follows from the points.
 * addPoints, resetPointsAndKills and onEnable go through setPoints, which stores and announces the
 * points, derives the level with levelFor and hands a changed level to setStar. Points and level
 * are stored before their events, so a listener that reads the asset sees the new values.
 */
#include "game/data/star_point_so.h"

#include <string>

#include "engine/core/world.h"
#include "engine/data/registry.h"

namespace sw {

// The cast picks the one-argument overload of addPoints, which passes a null id.
void StarPointSo::describe(TypeBuilder<StarPointSo>& t) {
    t.field("starCount", &StarPointSo::starCount)
        .field("starRule", &StarPointSo::starRule)
        .field("onStarChanged", &StarPointSo::onStarChanged)
        .field("onStarIncreased", &StarPointSo::onStarIncreased)
        .field("onStarDecries", &StarPointSo::onStarDecries)
        .field("point", &StarPointSo::point)
        .field("currentKillCount", &StarPointSo::currentKillCount)
        .field("onPointChange", &StarPointSo::onPointChange)
        .field("onKillCurrentKillCountChange", &StarPointSo::onKillCurrentKillCountChange)
        .operation("AddPoints", static_cast<void (StarPointSo::*)(int)>(&StarPointSo::addPoints))
        .operation("ResetPointsAndKills", &StarPointSo::resetPointsAndKills)
        .operation("NotifyAll", &StarPointSo::notifyAll);
}

// Thresholds must ascend, as the first one above the points ends the search. With {10, 25, 50}, 25
// points give level 2, since a threshold counts once equalled. An empty rule gives 0.
int StarPointSo::levelFor(const std::vector<int>& rule, int points) {
    for (std::size_t i = 0; i < rule.size(); ++i)
        if (rule[i] > points) return int(i);
    return int(rule.size());
}

void StarPointSo::setKillCount(int count) {
    // Listeners get the new count while the field still holds the old one.
    onKillCurrentKillCountChange.raise(count);
    currentKillCount = count;
}

void StarPointSo::setPoints(int value) {
    point = value;
    onPointChange.raise(value);
    const int level = levelFor(starRule, value);
    if (level != starCount) setStar(level);
}

void StarPointSo::setStar(int value) {
    if (value == starCount) return;
    // Kept for the difference: going from 3 to 1 raises onStarDecries with 2.
    const int previous = starCount;
    starCount = value;
    world().log().info("Star: " + std::to_string(value));
    onStarChanged.raise(value);
    if (value < previous)
        onStarDecries.raise(previous - value);
    else
        onStarIncreased.raise(value - previous);
}

void StarPointSo::addPoints(const Key*, int points) {
    setKillCount(currentKillCount + 1);
    setPoints(point + points);
}

void StarPointSo::resetPointsAndKills() {
    setKillCount(0);
    setPoints(0);
}

void StarPointSo::notifyAll() {
    onPointChange.raise(point);
    onStarChanged.raise(starCount);
}

void StarPointSo::onEnable() {
    // The level is derived again here too; the kill count stays as loaded.
    setPoints(0);
}

} // namespace sw
