// Small pieces of the world: the arrow tower and its cannon, projectiles, pickups, the direction
// marker and particle shapes.
#include <array>
#include <cmath>

#include "engine/render/art/mesh_builder.h"
#include "game/art/game_art.h"
#include "game/art/meshes.h"
#include "game/art/palette.h"

namespace sw::art {
namespace {

using namespace palette;

// The cannon is modelled at a handy size and drawn larger, so it reads on top of its tower.
constexpr float kCannonScale = 1.4f;
// Muzzle distance from the trunnions in model units; 1.25 * 1.4 = 1.75 after scaling.
// cannonBarrelMesh derives its lengths from it, so the barrel follows a change.
constexpr float kModelMuzzle = 1.25f;
// Trunnion height in model units, 0.7 * 1.4 = 0.98 after scaling. Only the check below reads it:
// the carriage's cheeks carry their height as literals and must be changed with it.
constexpr float kModelPivotHeight = 0.7f;
// Compares with a tolerance because the scaled products are rounded floats, and by hand so that it
// can run in a constant expression.
constexpr bool nearlyEqual(float a, float b) {
    return (a > b ? a - b : b - a) < 1e-5f;
}
// Stops the build if the scale or the model sizes move without the published offsets, which would
// leave the barrel's pivot or muzzle point away from the drawn cannon.
static_assert(nearlyEqual(kModelMuzzle * kCannonScale, kMuzzleOnBarrel.y) &&
                  nearlyEqual(kModelPivotHeight * kCannonScale, kBarrelPivotOnBase.z),
              "the published cannon layout must match the model");

// Maps a model drawn y-up/z-forward into the carriage frame (x forward, y right, z up).
Mat4 carriageFrame() {
    // The first index picks the model axis, the second the component it lands on: (0, 0.7, 0)
    // becomes (0, 0, 0.7). The axes change places in a cycle, which is a pure rotation, so faces
    // keep their winding.
    Mat4 m;
    m.m[0][0] = 0, m.m[0][1] = 1, m.m[0][2] = 0; // right -> +y
    m.m[1][0] = 0, m.m[1][1] = 0, m.m[1][2] = 1; // up -> +z
    m.m[2][0] = 1, m.m[2][1] = 0, m.m[2][2] = 0; // forward -> +x
    return m;
}

// Returns 2 * points corners, counter-clockwise from the top, alternating between the outer and
// inner radius. With 5 points the step is 36 degrees: an outer tip at 90, an inner corner at 126,
// the next tip at 162.
std::vector<Vec2> starOutline(float outer, float inner, int points) {
    std::vector<Vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        const float a = (90.0f + 180.0f * float(i) / float(points)) * kDeg2Rad;
        const float r = (i % 2) ? inner : outer;
        v.push_back({std::cos(a) * r, std::sin(a) * r});
    }
    return v;
}

// Runs clockwise from the top left: a shallow dip in the top edge, then a quarter ellipse down the
// right side to the tip at -height / 2, then back up the left.
std::vector<Vec2> shieldOutline(float halfWidth, float height) {
    std::vector<Vec2> v;
    v.push_back({-halfWidth, height * 0.5f});
    v.push_back({0, height * 0.42f});
    v.push_back({halfWidth, height * 0.5f});
    for (int i = 0; i <= 6; ++i) {
        const float t = float(i) / 6.0f;
        const float a = t * kPi * 0.5f;
        v.push_back({halfWidth * std::cos(a), height * 0.1f - std::sin(a) * height * 0.6f});
    }
    // Starts at 5 because the tip, step 6, is already in the list; a second copy would give
    // extrudeZ a side wall of no width.
    for (int i = 5; i >= 1; --i) {
        const float t = float(i) / 6.0f;
        const float a = t * kPi * 0.5f;
        v.push_back({-halfWidth * std::cos(a), height * 0.1f - std::sin(a) * height * 0.6f});
    }
    return v;
}

// Extrudes an outline drawn in the x-y plane along z, from z0 to z1.
void extrudeZ(MeshBuilder& b, std::span<const Vec2> outline, float z0, float z1) {
    std::vector<Vec3> back, front;
    Vec2 c;
    for (const Vec2& p : outline) {
        back.push_back({p.x, p.y, z0});
        front.push_back({p.x, p.y, z1});
        c += p;
    }
    // The mean of the corners is the hub of both end caps, so the outline must not be empty and
    // each corner must be visible from that point. The star and the shield both meet this.
    c = c / float(outline.size());
    const Vec3 inside{c.x, c.y, (z0 + z1) * 0.5f};
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const std::size_t j = (i + 1) % outline.size();
        // Orientation is taken from the inner point and not from the outline's direction, which
        // lets the counter-clockwise star and the clockwise shield share this code.
        b.quadFacingAway(back[i], back[j], front[j], front[i], inside);
    }
    b.fan({c.x, c.y, z0}, back, inside);
    b.fan({c.x, c.y, z1}, front, inside);
}

} // namespace

// The inner corners sit at 0.45 of the outer radius, so the coin's star of 0.3 has inner corners
// at 0.135.
void addStarRelief(MeshBuilder& b, float outer, float z0, float z1) {
    extrudeZ(b, starOutline(outer, outer * 0.45f, 5), z0, z1);
}

// A heraldic shield in the x-y plane, facing +z, about `scale` tall, centred on the origin.
void addShieldEmblem(MeshBuilder& b, float scale, Color body, Color rim, Color mark) {
    // Three nested layers, each smaller but deeper than the last: 0.08, 0.11, then 0.13 times the
    // scale. The extra depth lifts each colour clear of the one beneath on both faces; equal
    // depths would put them in the same plane and make them flicker.
    b.setColor(rim);
    extrudeZ(b, shieldOutline(0.5f * scale, 1.0f * scale), -0.08f * scale, 0.08f * scale);
    b.setColor(body);
    extrudeZ(b, shieldOutline(0.4f * scale, 0.82f * scale), -0.11f * scale, 0.11f * scale);
    b.setColor(mark);
    b.box({0, 0.02f * scale, 0}, {0.07f * scale, 0.3f * scale, 0.13f * scale});
    b.box({0, 0.1f * scale, 0}, {0.25f * scale, 0.07f * scale, 0.13f * scale});
}

MeshData cannonBallMesh(std::string name) {
    MeshBuilder b(std::move(name));
    b.setColor(black);
    b.sphere({0, 0, 0}, {0.3f, 0.3f, 0.3f}, 6, 8);
    return b.take();
}

// A round stone tower with battlements and arrow slits; the cannon stands on its top.
MeshData towerMesh(std::string name) {
    MeshBuilder b(std::move(name));
    b.setColor(darkRock);
    b.icosahedron({0, -0.2f, 0}, {2.0f, 0.8f, 2.0f}, 0.6f, 11);
    b.setColor(rock);
    // The shaft stops 0.4 below kTowerTop and the crown fills that last 0.4, so a new tower height
    // stretches the shaft and leaves the crown as it is.
    b.frustum({0, 0, 0}, Vec3::up(), kTowerTop - 0.4f, 1.3f, 1.05f, 10);
    b.setColor(lightGrey);
    b.frustum({0, kTowerTop - 0.4f, 0}, Vec3::up(), 0.4f, 1.3f, 1.3f, 10);
    // Eight battlements, 45 degrees apart, at radius 1.15 inside the crown's 1.3. The yaw is the
    // negated position angle because that angle runs from +x toward +z; this keeps the same side
    // of each block facing out.
    for (int i = 0; i < 8; ++i) {
        const float a = float(i) * 45.0f * kDeg2Rad;
        b.box({std::cos(a) * 1.15f, kTowerTop + 0.2f, std::sin(a) * 1.15f}, {0.18f, 0.2f, 0.18f},
              Quat::euler(0, -float(i) * 45.0f, 0));
    }
    b.setColor(black);
    // The slits lie on the diagonals at 45, 135, 225 and 315 degrees. Their height is a fixed 2.2
    // and does not follow kTowerTop.
    for (int i = 0; i < 4; ++i) {
        const float a = (float(i) * 90.0f + 45.0f) * kDeg2Rad;
        const float r = 1.15f;
        b.box({std::cos(a) * r, 2.2f, std::sin(a) * r}, {0.06f, 0.35f, 0.06f},
              Quat::euler(0, -float(i) * 90 - 45, 0));
    }
    b.setColor(red);
    b.cylinder({0, 0.3f, 0}, Vec3::up(), 0.25f, 1.27f, 10);
    return b.take();
}

// A wooden gun carriage on two wheels. Drawn upright, then turned into the carriage frame.
MeshData cannonBaseMesh(std::string name) {
    MeshBuilder b(std::move(name));
    // Set before the first shape so that all parts below can be given in upright model units.
    b.setTransform(carriageFrame() * Mat4::scaling({kCannonScale, kCannonScale, kCannonScale}));
    b.setColor(darkWood);
    b.cylinder({0, 0, 0}, Vec3::up(), 0.12f, 0.7f, 10);
    b.setColor(wood);
    // The cheeks are centred at 0.4 with a half height of 0.3, so they end at 0.7, the pivot
    // height on which the barrel turns.
    b.box({0.32f, 0.4f, -0.05f}, {0.07f, 0.3f, 0.45f});
    b.box({-0.32f, 0.4f, -0.05f}, {0.07f, 0.3f, 0.45f});
    b.box({0, 0.22f, -0.1f}, {0.3f, 0.08f, 0.4f});
    b.setColor(darkWood);
    for (float x : {0.42f, -0.42f}) {
        b.cylinder({x - 0.05f, 0.3f, 0.15f}, Vec3{x > 0 ? 1.0f : -1.0f, 0, 0}, 0.1f, 0.26f, 10);
    }
    b.setColor(charcoal);
    b.cylinder({-0.48f, 0.3f, 0.15f}, Vec3::right(), 0.96f, 0.05f, 6);
    return b.take();
}

// The barrel: bore along +y from the trunnions, breech knob behind, trunnions along z.
MeshData cannonBarrelMesh(std::string name) {
    MeshBuilder b(std::move(name));
    b.setTransform(Mat4::scaling({kCannonScale, kCannonScale, kCannonScale}));
    b.setColor(charcoal);
    // Runs from -0.35 behind the trunnions to 1.1. The muzzle ring adds the last 0.15 and ends at
    // kModelMuzzle, so the two lengths must change together.
    b.frustum({0, -0.35f, 0}, Vec3::up(), kModelMuzzle - 0.15f + 0.35f, 0.2f, 0.15f, 10);
    b.setColor(black);
    b.frustum({0, kModelMuzzle - 0.15f, 0}, Vec3::up(), 0.15f, 0.19f, 0.19f, 10);
    b.frustum({0, -0.2f, 0}, Vec3::up(), 0.1f, 0.22f, 0.22f, 10);
    b.sphere({0, -0.42f, 0}, {0.1f, 0.1f, 0.1f}, 4, 6);
    b.setColor(steel);
    b.cylinder({0, 0, -0.3f}, Vec3::forward(), 0.6f, 0.06f, 6);
    return b.take();
}

MeshData coinMesh(std::string name) {
    MeshBuilder b(std::move(name));
    b.setColor(darkGold);
    // Rim, face and star share one centre and grow thicker inward, 0.14, 0.18 and 0.22 in all, so
    // the coin shows the same relief from both sides.
    b.cylinder({0, 0, -0.07f}, Vec3::forward(), 0.14f, 0.6f, 16);
    b.setColor(gold);
    b.cylinder({0, 0, -0.09f}, Vec3::forward(), 0.18f, 0.47f, 16);
    b.setColor(yellow);
    addStarRelief(b, 0.3f, -0.11f, 0.11f);
    return b.take();
}

MeshData shieldMesh(std::string name) {
    MeshBuilder b(std::move(name));
    addShieldEmblem(b, 1.2f, blue, lightGrey, yellow);
    return b.take();
}

MeshData markerRingMesh(std::string name) {
    MeshBuilder b(std::move(name));
    constexpr int sides = 32;
    // Both rings use the same number of sides, so equal indices lie on the same spoke and each
    // pair of neighbours spans one quad of the band.
    const auto outer = ringAround({0, 0.05f, 0}, Vec3::up(), 1.0f, sides);
    const auto inner = ringAround({0, 0.05f, 0}, Vec3::up(), 0.8f, sides);
    b.setColor(Color::white());
    const Vec3 below{0, -1, 0};
    for (int i = 0; i < sides; ++i) {
        const auto j = std::size_t((i + 1) % sides), k = std::size_t(i);
        b.quadFacingAway(outer[k], outer[j], inner[j], inner[k], below);
    }
    return b.take();
}

MeshData markerArrowMesh(std::string name) {
    MeshBuilder b(std::move(name));
    b.setColor(Color::white());
    const Vec3 below{0, -1, 0};
    // Lies 0.01 above the marker ring's 0.05, so the two do not share a plane when placed at the
    // same spot.
    constexpr float y = 0.06f;
    const std::array<Vec3, 3> head = {Vec3{0, y, 0.5f}, Vec3{0.35f, y, 0.05f}, Vec3{-0.35f, y, 0.05f}};
    b.polygonFacingAway(head, below);
    // The shaft reaches z = 0.06, just past the head's base at 0.05, so no gap opens between the
    // two pieces.
    const std::array<Vec3, 4> shaft = {Vec3{-0.12f, y, 0.06f}, Vec3{0.12f, y, 0.06f}, Vec3{0.12f, y, -0.5f},
                                       Vec3{-0.12f, y, -0.5f}};
    b.polygonFacingAway(shaft, below);
    return b.take();
}

MeshData effectMesh(EffectShape shape, std::string name) {
    MeshBuilder b(std::move(name));
    // There is no default: a shape without a case would give a named mesh with no geometry.
    switch (shape) {
    case EffectShape::Explosion:
        b.setColor(orange);
        b.icosahedron({0, 0, 0}, {0.5f, 0.5f, 0.5f}, 0.9f, 3);
        b.setColor(yellow);
        b.icosahedron({0.25f, 0.2f, -0.15f}, {0.3f, 0.3f, 0.3f}, 0.7f, 5);
        b.setColor(red);
        b.icosahedron({-0.25f, -0.1f, 0.2f}, {0.3f, 0.3f, 0.3f}, 0.7f, 7);
        break;
    case EffectShape::Smoke:
        b.setColor(lightGrey);
        b.icosahedron({0, 0, 0}, {0.45f, 0.4f, 0.45f}, 0.4f, 13);
        b.setColor(grey);
        b.icosahedron({0.3f, 0.15f, 0.1f}, {0.3f, 0.28f, 0.3f}, 0.4f, 17);
        break;
    case EffectShape::Splash:
        b.setColor(foam);
        for (int i = 0; i < 8; ++i) {
            const float a = float(i) * 45.0f * kDeg2Rad;
            const Vec3 out{std::cos(a), 0, std::sin(a)};
            // Each jet starts 0.3 from the centre and leans outward by 0.35 for 1 up, about 19
            // degrees. The direction is normalized so that the lean does not alter the jet's
            // length.
            b.cone(out * 0.3f, (out * 0.35f + Vec3::up()).normalized(), 0.9f, 0.09f, 5);
        }
        b.setColor(sky);
        b.frustum({0, 0, 0}, Vec3::up(), 0.12f, 0.45f, 0.3f, 12);
        break;
    case EffectShape::SpeedLine:
        // A thin streak along z, for the wind lines beside a fast boat.
        b.setColor(Color::white());
        // Starts at -0.75 and is 1.5 long, which centres the streak on the origin; it thins to
        // half its radius toward +z.
        b.frustum({0, 0, -0.75f}, Vec3::forward(), 1.5f, 0.03f, 0.015f, 4, 45);
        break;
    case EffectShape::Debris:
        b.setColor(wood);
        b.box({0, 0, 0}, {0.35f, 0.05f, 0.1f}, Quat::euler(10, 25, 5));
        b.setColor(darkWood);
        b.box({0.1f, 0.08f, 0.12f}, {0.2f, 0.05f, 0.08f}, Quat::euler(-15, -40, 20));
        break;
    }
    return b.take();
}

} // namespace sw::art
