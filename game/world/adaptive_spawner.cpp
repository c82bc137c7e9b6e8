/*
 * Places pooled objects at generated points, at a pace that follows the star level. onEnable
 * starts the clock, creates the pool and reads the interval from the curve, and each star increase
 * reads it again. onFrame waits for the interval and the required level, then spawn looks for open
 * water, asks for room under the maxOut limit and takes a copy from the pool.
 */
#include "game/world/adaptive_spawner.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "game/data/star_point_so.h"
#include "game/data/target_so.h"
#include "game/world/point_in_donut_2d.h"
#include "game/world/script_able_pool.h"
#include "game/world/spawn_room.h"

namespace sw {

namespace {

// Ring points tried for open water before a spawn is skipped until the next interval.
constexpr int kPlacingTries = 8;

} // namespace

void AdaptiveSpawner::describe(TypeBuilder<AdaptiveSpawner>& t) {
    t.field("starPointSo", &AdaptiveSpawner::starPointSo)
        .field("scriptAblePool", &AdaptiveSpawner::scriptAblePool)
        .field("pointGenerator", &AdaptiveSpawner::pointGenerator)
        .field("shouldSpawn", &AdaptiveSpawner::shouldSpawn)
        .field("curve", &AdaptiveSpawner::curve)
        .field("activesAt", &AdaptiveSpawner::activesAt)
        .field("spawnInterval", &AdaptiveSpawner::spawnInterval)
        .field("time", &AdaptiveSpawner::time)
        .field("maxOut", &AdaptiveSpawner::maxOut)
        .field("clearance", &AdaptiveSpawner::clearance)
        .operation("CalculateSpawnInterval", &AdaptiveSpawner::calculateSpawnInterval)
        .operation("ActivesAt", &AdaptiveSpawner::actives)
        .validate(&AdaptiveSpawner::checkFields);
}

void AdaptiveSpawner::onLoaded() {
    // The generator on this object is only a fallback for an empty field.
    if (!pointGenerator) pointGenerator.reset(gameObject().getComponent<PointInDonut2D>());
}

std::optional<FieldProblem> AdaptiveSpawner::checkFields() const {
    // An empty curve or an interval of 0 or less would spawn on every frame.
    if (curve.empty())
        return FieldProblem{"curve", "needs at least one key (star level, seconds between spawns)"};
    for (const Keyframe& k : curve.keys())
        if (!(k.value > 0))
            return FieldProblem{"curve", "every key needs more than 0 seconds between spawns, found " +
                                             std::to_string(k.value) + " at level " + std::to_string(k.time)};
    return std::nullopt;
}

int AdaptiveSpawner::starLevel() const {
    // Without a star source the level counts as 0.
    return starPointSo ? starPointSo->star() : 0;
}

void AdaptiveSpawner::calculateSpawnInterval(int starCount) {
    spawnInterval = curve.evaluate(float(starCount));
}

void AdaptiveSpawner::actives() {
    // The first key's level is cut to a whole number, so 2.7 gives 2. An empty curve leaves
    // activesAt as it was, since it has no front key to read.
    if (!curve.empty()) activesAt = std::trunc(curve.keys().front().time);
}

void AdaptiveSpawner::onEnable() {
    // Starting the clock now makes the first spawn wait a full interval after enabling.
    time = float(world().time().time());
    if (scriptAblePool) scriptAblePool->createPool();
    calculateSpawnInterval(starLevel());
    if (starPointSo) listen(starPointSo->onStarIncreased, &AdaptiveSpawner::onStarIncreased);
}

void AdaptiveSpawner::onDisable() {
    // The pool lasts only while the component is enabled; onEnable calls createPool again.
    if (scriptAblePool) scriptAblePool->dispose();
}

// The event carries the levels gained; the interval follows the level reached.
void AdaptiveSpawner::onStarIncreased(int) {
    calculateSpawnInterval(starLevel());
}

void AdaptiveSpawner::onFrame() {
    const float now = float(world().time().time());
    // With time at 10 and an interval of 5, frames before 15 stop here and the frame at 15 goes
    // on.
    if (now - time < spawnInterval) return;
    shouldSpawn = activesAt <= float(starLevel());
    // The clock is not reset here, so the interval stays expired and the first frame on which the
    // level reaches activesAt spawns at once. With activesAt at 3, level 2 waits and level 3
    // spawns.
    if (!shouldSpawn) return;
    // Reset before the attempt, whatever its outcome; otherwise a failed placing would try up to
    // kPlacingTries points again on every frame.
    time = now;
    spawn();
}

void AdaptiveSpawner::spawn() {
    if (!scriptAblePool || !pointGenerator) return;
    Vec3 point;
    bool open = false;
    // Stops at the first open point, which point then still holds for the spawn below.
    for (int i = 0; i < kPlacingTries && !open; ++i) {
        point = pointGenerator->getPointInGeometry();
        open = isOpenWater(world(), point, clearance);
    }
    if (!open) return;
    const TargetSo* target = pointGenerator->targetSo;
    // A default Vec3 stands in for the boat's position when there is no target or it has no
    // transform.
    const Vec3 boat = target && target->transform() ? target->transform()->position() : Vec3{};
    // Asked only once an open point is found, so a failed placing never gets this far. A refusal
    // ends the attempt before a copy is taken.
    if (!makeRoomForOne(world(), transform(), *scriptAblePool, maxOut, boat)) return;
    GameObject* copy = scriptAblePool->get(point, Quat::identity());
    // Copies are gathered under this transform, the same one that is handed to makeRoomForOne.
    if (copy) copy->transform().setParent(&transform(), true);
}

} // namespace sw
