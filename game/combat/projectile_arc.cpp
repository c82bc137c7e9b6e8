/*
 * Turns the computed ballistic points into a line that previews a cannon shot. The renderer has to
 * be found before its colour can be recorded, and the colour recorded before the first updateArc,
 * which overwrites it on the line.
 */
#include "game/combat/projectile_arc.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/data/registry.h"
#include "engine/render/render.h"
#include "game/combat/projectile_math.h"

namespace sw {

void ProjectileArc::describe(TypeBuilder<ProjectileArc>& t) {
    t.field("iterations", &ProjectileArc::iterations)
        .field("errorColor", &ProjectileArc::errorColor)
        .field("lineRenderer", &ProjectileArc::lineRenderer)
        .field("initialColor", &ProjectileArc::initialColor)
        .operation("ResetLine", &ProjectileArc::resetLine);
}

void ProjectileArc::onLoaded() {
    if (!lineRenderer.get()) lineRenderer = gameObject().getComponent<LineRenderer>();
}

void ProjectileArc::onCreate() {
    if (LineRenderer* line = lineRenderer.get()) initialColor = line->color;
}

void ProjectileArc::updateArc(float speed, float distance, float gravity, float angle, Vec3 direction,
                              bool valid) {
    LineRenderer* line = lineRenderer.get();
    if (!line) return;
    const auto points = projectile_math::projectileArcPoints(iterations, speed, distance, gravity, angle);
    // The points start at the origin, so in local space this object's transform places and turns
    // the whole arc.
    line->useWorldSpace = false;
    std::vector<Vec3> positions;
    positions.reserve(points.size());
    // A point holds distance in x and height in y: (3, 2) becomes (0, 2, 3), in the plane of the
    // up and forward axes.
    for (const Vec2 p : points)
        positions.push_back({0, p.y, p.x});
    line->setPositions(std::move(positions));
    // A zero direction gives no heading, so the previous rotation stays.
    if (direction.sqrLength() > 0) transform().setRotation(Quat::lookRotation(direction));
    line->color = valid ? initialColor : errorColor;
}

void ProjectileArc::resetLine() {
    // Only the points go; the colour and rotation stay until the next updateArc.
    if (LineRenderer* line = lineRenderer.get()) line->setPositionCount(0);
}

} // namespace sw
