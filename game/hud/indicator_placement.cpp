#include "game/hud/indicator_placement.h"

#include <algorithm>
#include <cmath>

namespace sw {

Vec3 findArrowPosition(Vec3 halfScreen, Vec3 d) {
    Vec3 v = d.length() > 0.00001f ? d.normalized() : Vec3::zero();
    if (v.x == 0) v.x = 0.01f;
    if (v.y == 0) v.y = 0.01f;
    // For a half screen of (960, 540) and direction (0.8, 0.6), a is (960, 720) and b is (720,
    // 540). The shorter one, b, is where the ray first meets an edge, here the top.
    const Vec3 a = v * (halfScreen.x / std::fabs(v.x));
    const Vec3 b = v * (halfScreen.y / std::fabs(v.y));
    const Vec3 chosen = a.sqrLength() < b.sqrLength() ? a : b;
    return Vec3{halfScreen.x, halfScreen.y, 0} + chosen;
}

namespace {

// `upsideDown()` gives the turn of a marker in view: made on demand, or taken ready-made.
template <class UpsideDown>
IndicatorPlacement place(Vec3 screen, Vec2 size, float border, UpsideDown upsideDown) {
    IndicatorPlacement out;
    Vec3 d{screen.x - size.x / 2, screen.y - size.y / 2, 0};
    if (screen.z < 0) d = Vec3{-d.x, -d.y, 0}; // a point behind the camera projects mirrored
    out.inView = screen.z >= 0 && screen.x >= 0 && screen.x <= size.x && screen.y >= 0 && screen.y <= size.y;
    Vec3 at;
    if (out.inView) {
        out.rotation = upsideDown();
        at = screen;
    } else {
        out.rotation = Quat::fromToRotation(Vec3::up(), d);
        at = findArrowPosition({size.x / 2, size.y / 2, 0}, d);
    }
    // max of min rather than clamp: a screen narrower than two borders pins the marker to the border.
    out.position = {std::max(border, std::min(at.x, size.x - border)),
                    std::max(border, std::min(at.y, size.y - border)), screen.z};
    return out;
}

} // namespace

IndicatorPlacement placeIndicator(Vec3 screen, Vec2 size, float border) {
    return place(screen, size, border, [] { return Quat::euler(0, 0, 180); });
}

IndicatorPlacement placeIndicatorQuick(Vec3 screen, Vec2 size, float border) {
    static const Quat upsideDown = Quat::euler(0, 0, 180);
    return place(screen, size, border, [] { return upsideDown; });
}

float indicatorScale(float distance) {
    // Returning early keeps zero out of the division below; a distance of 10 then gives 0.5.
    if (distance <= 0) return 1;
    return std::clamp(5 / distance, 0.3f, 1.0f);
}

} // namespace sw
