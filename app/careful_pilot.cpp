/*
 * Turns an occasional look at the world into one dragging finger. feed() owns the finger: it
 * lifts, presses or drags, and once a quarter second has gathered it calls look(), then
 * bestHeading(). look() refills seen_ and keeps the former list in previous_, so that matching ids
 * give velocities. bestHeading() reads only its arguments, sailing a simulated course per
 * candidate through courseCost(), and its answer stays in heading_ for the frames between looks.
 */
#include "app/careful_pilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/combat/cannon_ball.h"
#include "game/combat/damage.h"
#include "game/combat/dragon_island.h"
#include "game/combat/healing_island.h"
#include "game/combat/health_so.h"
#include "game/combat/island.h"
#include "game/combat/item_shield.h"
#include "game/combat/pick_up_able.h"
#include "game/combat/shoot_arrow.h"
#include "game/data/target_so.h"
#include "game/player/boat_motion.h"
#include "game/player/player_boat_controller.h"
#include "game/world/spawn_room.h"

namespace sw {

namespace {

constexpr float kLookEvery = 0.25f;   // seconds between looks: a player's reaction time
constexpr int kHeadings = 24;         // candidate headings round the compass
constexpr float kAhead = 3.0f;        // seconds of course judged
constexpr float kCourseStep = 0.1f;   // seconds between judged points of a course
constexpr float kBoatReach = 3.0f;    // half the boat's length and a little
constexpr float kIslandMargin = 4.0f; // water kept between the boat and a rock
constexpr float kHazardReach = 9.0f;  // how near a chaser or a torpedo may come
constexpr float kBurnRange = 12.0f;   // a dragon island's range and a little
constexpr float kHealRange = 9.0f;    // inside a healing island's range

// Brings an angle into [-180, 180). fmod keeps the sign of its first argument, so a negative
// remainder needs a full turn added: -190 leaves -10, becomes 350 and ends as 170.
float wrapDegrees(float a) {
    a = std::fmod(a + 180.0f, 360.0f);
    if (a < 0) a += 360.0f;
    return a - 180.0f;
}

// Yaw 0 points along +z and 90 along +x, the inverse of the atan2(f.x, f.z) in feed().
Vec3 along(float yawDegrees) {
    const float r = yawDegrees * kDeg2Rad;
    return {std::sin(r), 0, std::cos(r)};
}

float flatDistance(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// What one course (a steady drag toward `heading`) costs; lower is better.
float courseCost(const std::vector<CarefulPilot::Seen>& seen, Vec3 position, float yaw, float heading,
                 float speed, float turnRate, bool hurt) {
    using Seen = CarefulPilot::Seen;
    float cost = std::fabs(wrapDegrees(heading - yaw)) * 0.02f; // a little for turning
    // The share of the remaining angle closed in one step: at turnRate 1 it is about 0.095, which
    // leaves some 5% of the turn after three seconds.
    const float blend = 1 - std::exp(-turnRate * kCourseStep);
    Vec3 p = position;
    float y = yaw;
    for (float t = kCourseStep; t <= kAhead + 1e-4f; t += kCourseStep) {
        y += wrapDegrees(heading - y) * blend;
        p += along(y) * (speed * kCourseStep);
        const float soon = 1.5f - t / kAhead; // what comes first matters most
        for (const Seen& s : seen) {
            const Vec3 at = s.position + s.velocity * t;
            const float d = flatDistance(p, at);
            switch (s.kind) {
            case Seen::Solid: {
                // An island of radius 6.5 gives hit = 9.5: inside it a point costs 400 * soon, and
                // from there the cost falls from 40 * soon to nothing at 13.5, so 11.5 costs 20 *
                // soon.
                const float hit = s.radius + kBoatReach;
                if (d < hit)
                    cost += 400 * soon;
                else if (d < hit + kIslandMargin)
                    cost += 40 * soon * (hit + kIslandMargin - d) / kIslandMargin;
                break;
            }
            case Seen::Burning:
                if (d < kBurnRange) cost += 15 * soon;
                break;
            case Seen::Hazard:
                if (d < kHazardReach) cost += 120 * soon * (kHazardReach - d) / kHazardReach;
                break;
            case Seen::Coin:
                // Paid for each judged point in reach and not once per pickup, so a straight
                // course through the middle earns more than one clipping the edge.
                if (d < 4) cost -= 6;
                break;
            case Seen::Shield:
                if (d < 4) cost -= 40;
                break;
            case Seen::Healing:
                if (hurt && d < kHealRange && d > s.radius + kBoatReach + 1) cost -= 8;
                break;
            }
        }
    }
    return cost;
}

} // namespace

// Tries headings 15 degrees apart; the strict comparison keeps the first of equals. The final test
// lets the present yaw win even when it is up to 0.5 dearer. With nothing in sight the nearest
// candidate costs at most 0.15 for turning and yaw costs nothing, so yaw is returned.
float CarefulPilot::bestHeading(const std::vector<Seen>& seen, Vec3 position, float yaw, float speed,
                                float turnRate, bool hurt) {
    float best = yaw, bestCost = INFINITY;
    for (int i = 0; i < kHeadings; ++i) {
        const float heading = wrapDegrees(float(i) * (360.0f / kHeadings));
        const float c = courseCost(seen, position, yaw, heading, speed, turnRate, hurt);
        if (c < bestCost) best = heading, bestCost = c;
    }
    // Holding the present course when it is as good keeps the drag steady.
    if (courseCost(seen, position, yaw, yaw, speed, turnRate, hurt) <= bestCost + 0.5f) return yaw;
    return best;
}

void CarefulPilot::look() {
    // Swapped before clearing, so previous_ holds just the last look; a thing not in view then
    // starts with zero velocity.
    previous_.swap(seen_);
    seen_.clear();
    const auto add = [&](Seen::Kind kind, const GameObject& o, float radius) {
        const Vec3 at = o.transform().position();
        if (!inCameraView(world_, at)) return;
        // Index in the upper 32 bits, generation in the lower, so both must match for an object to
        // count as the one seen before. The index is widened before the shift to give its bits
        // room.
        Seen s{kind, at, Vec3::zero(), radius, std::uint64_t(o.id().index) << 32 | o.id().generation};
        for (const Seen& before : previous_)
            if (before.id == s.id) s.velocity = (at - before.position) / std::max(sinceLook_, 1e-3f);
        s.velocity.y = 0;
        seen_.push_back(s);
    };
    for (Island* island : world_.findObjectsOfType<Island>()) {
        add(Seen::Solid, island->gameObject(), 6.5f);
        if (dynamic_cast<DragonIsland*>(island)) add(Seen::Burning, island->gameObject(), 0);
        if (dynamic_cast<HealingIsland*>(island)) add(Seen::Healing, island->gameObject(), 6.5f);
    }
    for (ShootArrow* tower : world_.findObjectsOfType<ShootArrow>())
        add(Seen::Solid, tower->gameObject(), 2.5f);
    for (Damage* hazard : world_.findObjectsOfType<Damage>())
        add(Seen::Hazard, hazard->gameObject(), 0);
    for (CannonBall* ball : world_.findObjectsOfType<CannonBall>())
        add(Seen::Hazard, ball->gameObject(), 0);
    for (PickUpAble* pickup : world_.findObjectsOfType<PickUpAble>()) {
        // A pickup with no item, or with one that is not an ItemShield, is scored as a coin.
        const bool shield = pickup->item && dynamic_cast<const ItemShield*>(pickup->item.get());
        add(shield ? Seen::Shield : Seen::Coin, pickup->gameObject(), 0);
    }
}

void CarefulPilot::feed(Input& input, float frameSeconds) {
    const Vec2 centre = size_ * 0.5f;
    const float radius = std::min(size_.x, size_.y) * 0.2f;
    sinceLook_ += frameSeconds;
    const TargetSo* target = world_.asset<TargetSo>("PlayerTarget");
    const Transform* boat = target ? target->transform() : nullptr;
    if (!boat || world_.time().timeScale() <= 0) {
        // Nothing to steer while the game stands still: the finger lifts, as a player's would.
        if (down_) input.feedTouch(0, TouchPhase::Ended, centre);
        down_ = false;
        return;
    }
    if (!down_) {
        input.feedTouch(0, TouchPhase::Began, centre);
        down_ = true;
        return;
    }
    if (sinceLook_ >= kLookEvery) {
        // look() divides by sinceLook_ to get velocities, so the reset must come after it.
        look();
        sinceLook_ = 0;
        const auto* controller = boat->gameObject().getComponent<PlayerBoatController>();
        const float speed =
            controller ? controller->accelerationRestingPoint * controller->currentSpeed * kBoatSpeedScale
                       : 10.0f;
        const float turn = controller ? controller->currentRotationSensitivity : 1.0f;
        const auto* health = world_.asset<HealthSo>("PlayerHealth");
        const bool hurt = health && health->getCurrent() < health->getMax() * 0.7f;
        const Vec3 f = boat->forward();
        const float yaw = std::atan2(f.x, f.z) * kRad2Deg;
        heading_ = bestHeading(seen_, boat->position(), yaw, speed, turn, hurt);
    }
    // Reached on each frame of a held finger, with the last heading when no look was due. Heading
    // 90 puts the finger straight right of the centre.
    const float r = heading_ * kDeg2Rad;
    input.feedTouch(0, TouchPhase::Moved, centre + Vec2{std::sin(r), std::cos(r)} * radius);
}

} // namespace sw
