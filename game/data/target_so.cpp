#include "game/data/target_so.h"

#include <cstdio>

namespace sw {

Vec3 blurredTargetPosition(Vec3 tracked, float dizzy, Random& random) {
    if (!(dizzy > 0.0f)) return tracked;
    const Vec2 r = random.insideUnitCircle();
    return tracked + Vec3{r.x * dizzy, 0.0f, r.y * dizzy};
}

std::string formatTraveledDistance(float distance) {
    char buffer[64];
    if (distance > 1000.0f)
        std::snprintf(buffer, sizeof buffer, "%.2f km", double(distance / 1000.0f));
    else
        std::snprintf(buffer, sizeof buffer, "%.2f m", double(distance));
    return buffer;
}

} // namespace sw
