// Takes copies from a pool and puts them on a ring around the boat, at an interval that a designer
// curve maps from the star level, once the star level reaches `activesAt`. The interval is
// recomputed when the spawner is enabled and whenever the level rises (a fall keeps the interval
// of the higher level). Copies become children of the spawner and leave the sea through their own
// logic; the spawner never holds more than maxOut of them (the farthest one out of view gives way,
// see spawn_room.h), and with a clearance it places copies only in open water.
#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/core/curve.h"
#include "engine/core/object.h"

namespace sw {

class PointInDonut2D;
class ScriptAblePool;
class StarPointSo;
struct FieldProblem;
template <class T>
class TypeBuilder;

class AdaptiveSpawner : public Component {
public:
    static void describe(TypeBuilder<AdaptiveSpawner>& t);

    // Designer data, in the component's field order.
    StarPointSo* starPointSo = nullptr;       // no asset: level 0
    ScriptAblePool* scriptAblePool = nullptr; // what is spawned
    Handle<PointInDonut2D> pointGenerator;    // filled from the same object when empty
    bool shouldSpawn = true;                  // what the last due check found
    Curve curve;                              // star level -> seconds between spawns; keys > 0
    float activesAt = 0;                      // star level from which it works
    float spawnInterval = 5;                  // seconds; recomputed from curve
    float time = 0;                           // game time of the last spawn (or of enabling)
    int maxOut = 16;                          // most copies out at once; 0: no cap
    float clearance = 0; // nothing solid this near a new copy (islands: two radii and a gap); 0: none

    // spawnInterval = curve at starCount.
    void calculateSpawnInterval(int starCount);
    // activesAt = the first key's time, truncated to a whole number.
    void actives();
    int starLevel() const;

    void onLoaded() override;
    std::optional<FieldProblem> checkFields() const;

    void onEnable() override;
    void onDisable() override;
    void onFrame() override;

private:
    void onStarIncreased(int levelsGained);
    void spawn();
};

} // namespace sw
