/*
 * Answers where the boat is and how far it went, reading it through a handle that may be empty.
 * transform() turns that handle into a pointer or null, which the other methods check first. Two
 * separate sums are kept: distance grows when updateDistance is called and can be reset, while
 * sailed_ grows when it is read and has its own start point.
 */
#include "game/data/target_so.h"

#include <cmath>
#include <cstdio>

#include "engine/core/world.h"
#include "engine/data/registry.h"

namespace sw {

Vec3 TargetSo::position() {
    const Transform* t = transform();
    if (!t) return Vec3::zero();
    return blurredTargetPosition(t->position(), dizzy, world().random());
}

Transform* TargetSo::transform() const {
    GameObject* object = tracked.get();
    return object ? &object->transform() : nullptr;
}

void TargetSo::updateDistance() {
    const Transform* t = transform();
    if (!t) return;
    const Vec3 now = t->position();
    const float step = Vec3::distance(previousPosition, now);
    // A non-finite jump would poison the run's distance for good.
    if (std::isfinite(step)) distance += step;
    previousPosition = now;
}

double TargetSo::sailedAsOfNow() {
    const std::uint64_t frame = world().time().frameCount();
    const Transform* t = transform();
    // sailedFrom_ stays as it was, so the offset to a later target counts as movement.
    if (!t) return sailed_;
    const Vec3 now = t->position();
    // The first read with a target only sets the start point and adds nothing.
    if (sailing_) {
        const float step = Vec3::distance(sailedFrom_, now);
        // A non-finite jump is as far as anything can be: every sleeper wakes.
        sailed_ += std::isfinite(step) ? double(step) : 1e30;
    }
    sailing_ = true;
    sailedFrom_ = now;
    sailedFrame_ = frame;
    return sailed_;
}

Vec3 blurredTargetPosition(Vec3 tracked, float dizzy, Random& random) {
    // In this form NaN also means no blur, and no random number is drawn.
    if (!(dizzy > 0.0f)) return tracked;
    const Vec2 r = random.insideUnitCircle();
    return tracked + Vec3{r.x * dizzy, 0.0f, r.y * dizzy};
}

// Exactly 1000 still prints in metres, as "1000.00 m".
std::string formatTraveledDistance(float distance) {
    char buffer[64];
    if (distance > 1000.0f)
        std::snprintf(buffer, sizeof buffer, "%.2f km", double(distance / 1000.0f));
    else
        std::snprintf(buffer, sizeof buffer, "%.2f m", double(distance));
    return buffer;
}

void TargetSo::describe(TypeBuilder<TargetSo>& t) {
    t.field("previousPosition", &TargetSo::previousPosition)
        .field("transform", &TargetSo::tracked)
        .field("dizzy", &TargetSo::dizzy)
        .field("distance", &TargetSo::distance)
        .operation("UpdateDistance", &TargetSo::updateDistance)
        .operation("ResetDistance", &TargetSo::resetDistance);
}

} // namespace sw
