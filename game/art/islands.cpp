// Islands: one sandy, grassy base shape and a landmark per kind that reads at a glance.
#include <array>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "engine/core/random.h"
#include "engine/render/art/mesh_builder.h"
#include "game/art/game_art.h"
#include "game/art/meshes.h"
#include "game/art/palette.h"

namespace sw::art {
namespace {

using namespace palette;

// Nominal radius at the waterline; the other rings of the ground are fractions of it.
constexpr float kRadius = 5.0f;
// Height of the plateau rim, and the level the landmarks are placed from.
constexpr float kGrassTop = 1.0f;

// Member order matters: islandMesh fills this by position for the dragon island, as shore, top,
// skirt.
struct Ground {
    Color shore = sand;
    Color top = grass;
    Color skirt = darkSand;
};

// An irregular layered disc: underwater skirt, beach, and a raised top plateau.
void addGround(MeshBuilder& b, Random& random, const Ground& ground) {
    constexpr int sides = 14;
    std::array<float, sides> wobble;
    // One factor per direction, shared by the five rings, so they keep the same outline and stay
    // nested. With separate factors the plateau could reach 0.62 * 1.08 = 0.67 of the radius where
    // the grass edge shrinks to 0.74 * 0.85 = 0.63, and the slope would fold over.
    for (float& w : wobble)
        w = random.range(0.85f, 1.08f);
    auto ring = [&](float y, float radius) {
        std::vector<Vec3> r;
        for (int i = 0; i < sides; ++i) {
            const float a = float(i) / float(sides) * 2 * kPi;
            const float k = radius * wobble[std::size_t(i)];
            r.push_back({std::cos(a) * k, y, std::sin(a) * k});
        }
        return r;
    };
    const auto seabed = ring(-1.5f, kRadius * 1.15f);
    const auto waterline = ring(0.0f, kRadius);
    const auto beach = ring(0.35f, kRadius * 0.88f);
    // The grass starts on its own ring, a little above the sand fan that closes the beach, so the
    // two surfaces share no vertices and keep separate colours.
    const auto grassEdge = ring(0.45f, kRadius * 0.74f);
    const auto plateau = ring(kGrassTop, kRadius * 0.62f);
    // A point inside the island that the faces are turned away from, so the winding of the rings
    // need not be worked out by hand.
    const Vec3 core{0, -0.3f, 0};
    auto band = [&](const std::vector<Vec3>& lower, const std::vector<Vec3>& upper) {
        for (int i = 0; i < sides; ++i) {
            // The modulo joins the last side back to the first: with 14 sides, k = 13 pairs with j
            // = 0.
            const auto j = std::size_t((i + 1) % sides), k = std::size_t(i);
            b.quadFacingAway(lower[k], lower[j], upper[j], upper[k], core);
        }
    };
    b.setColor(ground.skirt);
    band(seabed, waterline);
    b.setColor(ground.shore);
    band(waterline, beach);
    b.fan({0, 0.4f, 0}, beach, core);
    b.setColor(ground.top);
    band(grassEdge, plateau);
    b.fan({0, kGrassTop + 0.05f, 0}, plateau, core);
}

// The position is the centre, not the foot, so a boulder placed at ground level sits half buried.
void boulder(MeshBuilder& b, Vec3 at, float size, unsigned seed) {
    b.setColor(rock);
    b.icosahedron(at, {size, size * 0.7f, size}, 0.7f, seed);
}

void palm(MeshBuilder& b, Vec3 foot, float height, float leanDeg) {
    b.setColor(wood);
    Vec3 p = foot;
    constexpr int segments = 4;
    for (int i = 0; i < segments; ++i) {
        const float t = float(i) / float(segments);
        // Each segment leans further than the one below, which bends the trunk. A lean of 14 gives
        // 5.6, 9.1, 12.6 and 16.1 degrees; the sign picks the side.
        const Vec3 dir = (Quat::euler(0, 0, -leanDeg * (0.4f + t)) * Vec3::up()).normalized();
        const float len = height / float(segments);
        // The top radius equals the next segment's bottom radius (0.22 to 0.19, then 0.19 to
        // 0.16), so the joints do not step. After the loop p is the top of the trunk, where the
        // crown is attached.
        b.frustum(p, dir, len, 0.22f - 0.03f * float(i), 0.19f - 0.03f * float(i), 6);
        p += dir * len;
    }
    b.setColor(darkGreen);
    for (int i = 0; i < 6; ++i) {
        const float a = float(i) * 60.0f + 15.0f;
        const Quat yaw = Quat::euler(0, a, 0);
        const Vec3 out = yaw * Vec3::forward();
        const Vec3 side = yaw * Vec3::right();
        // The leaf rises to its widest part at 0.9 and droops to a tip at 1.7. These sizes are
        // fixed, so a shorter palm has a relatively larger crown.
        const std::array<Vec3, 4> leaf = {p, p + out * 0.9f + side * 0.3f + Vec3{0, 0.25f, 0},
                                          p + out * 1.7f + Vec3{0, -0.5f, 0},
                                          p + out * 0.9f - side * 0.3f + Vec3{0, 0.25f, 0}};
        b.doubleSided(leaf);
    }
    b.setColor(darkWood);
    b.icosahedron(p + Vec3{0.15f, -0.15f, 0}, {0.13f, 0.13f, 0.13f});
    b.icosahedron(p + Vec3{-0.1f, -0.18f, 0.12f}, {0.13f, 0.13f, 0.13f});
}

void leafyTree(MeshBuilder& b, Vec3 foot, float height, Color leaves, unsigned seed) {
    b.setColor(darkWood);
    // The trunk stops at half the height, while the crown reaches down to 0.38 of it (0.7 - 0.32),
    // so the trunk's end is hidden in the leaves.
    b.frustum(foot, Vec3::up(), height * 0.5f, 0.18f, 0.12f, 6);
    b.setColor(leaves);
    b.icosahedron(foot + Vec3{0, height * 0.7f, 0}, {height * 0.35f, height * 0.32f, height * 0.35f}, 0.5f,
                  seed);
}

void bush(MeshBuilder& b, Vec3 at, float size, Color color, unsigned seed) {
    b.setColor(color);
    b.icosahedron(at, {size, size * 0.7f, size}, 0.5f, seed);
}

void coinStack(MeshBuilder& b, Vec3 at, int count) {
    for (int i = 0; i < count; ++i) {
        b.setColor(i % 2 ? gold : darkGold);
        // The sideways shift cycles through 0, 0.02 and 0.04 so the pile looks hand-stacked; the
        // vertical step equals the coin thickness, leaving no gaps. A count of zero draws nothing.
        b.cylinder(at + Vec3{0.02f * float(i % 3), 0.12f * float(i), 0}, Vec3::up(), 0.12f, 0.32f, 10);
    }
}

void treasure(MeshBuilder& b) {
    // A mound of gold with stacks on it and an open chest beside it.
    b.setColor(gold);
    b.frustum({0, kGrassTop, 0}, Vec3::up(), 0.9f, 1.5f, 0.5f, 10);
    b.setColor(yellow);
    b.cone({0, kGrassTop + 0.9f, 0}, Vec3::up(), 0.3f, 0.5f, 10);
    coinStack(b, {1.1f, kGrassTop, 1.0f}, 5);
    coinStack(b, {-1.2f, kGrassTop, 0.8f}, 3);
    coinStack(b, {0.4f, kGrassTop, -1.4f}, 4);
    b.setColor(wood);
    b.box({-1.4f, kGrassTop + 0.35f, -0.9f}, {0.55f, 0.35f, 0.38f}, Quat::euler(0, 20, 0));
    b.box({-1.55f, kGrassTop + 0.95f, -1.3f}, {0.55f, 0.3f, 0.06f}, Quat::euler(-20, 20, 0));
    b.setColor(darkGold);
    // Slightly wider and deeper than the chest (0.58 by 0.4 against 0.55 by 0.38), so the trim
    // stands out from its sides instead of lying in the same plane. It must keep the chest's yaw.
    b.box({-1.4f, kGrassTop + 0.55f, -0.9f}, {0.58f, 0.05f, 0.4f}, Quat::euler(0, 20, 0));
    b.setColor(gold);
    b.box({-1.4f, kGrassTop + 0.72f, -0.9f}, {0.45f, 0.05f, 0.3f}, Quat::euler(0, 20, 0));
}

void dragon(MeshBuilder& b) {
    const float base = kGrassTop;
    b.setColor(darkRock);
    b.frustum({0, base, 0}, Vec3::up(), 0.6f, 1.4f, 1.2f, 8);
    // Top of the rock pedestal; the body parts below are placed from here, so changing the
    // pedestal height means changing this offset too.
    const float y = base + 0.6f;
    b.setColor(darkRed);
    b.icosahedron({0, y + 0.9f, -0.2f}, {0.75f, 0.7f, 1.1f}, 0.2f, 21);
    // Neck rising forward, head at its top.
    b.frustum({0, y + 1.2f, 0.5f}, Vec3{0, 1, 0.55f}, 1.4f, 0.35f, 0.22f, 6);
    b.setColor(red);
    b.box({0, y + 2.5f, 1.35f}, {0.3f, 0.26f, 0.45f}, Quat::euler(15, 0, 0));
    b.box({0, y + 2.32f, 1.75f}, {0.22f, 0.1f, 0.3f}, Quat::euler(30, 0, 0));
    b.setColor(yellow);
    b.box({0.22f, y + 2.62f, 1.55f}, {0.08f, 0.06f, 0.06f});
    b.box({-0.22f, y + 2.62f, 1.55f}, {0.08f, 0.06f, 0.06f});
    b.setColor(cream);
    b.cone({0.15f, y + 2.7f, 1.1f}, Vec3{0.3f, 1, -0.8f}, 0.55f, 0.08f, 5);
    b.cone({-0.15f, y + 2.7f, 1.1f}, Vec3{-0.3f, 1, -0.8f}, 0.55f, 0.08f, 5);
    // Flame in the jaws.
    b.setColor(orange);
    b.cone({0, y + 2.2f, 2.0f}, Vec3{0, -0.3f, 1}, 0.9f, 0.2f, 6);
    // Wings.
    b.setColor(darkRed);
    // Mirroring x reverses the order of the corners, which does not matter because the wing is
    // drawn from both sides.
    for (float side : {1.0f, -1.0f}) {
        const std::array<Vec3, 4> wing = {
            Vec3{0.4f * side, y + 1.3f, 0.2f}, Vec3{2.0f * side, y + 2.6f, -0.3f},
            Vec3{2.2f * side, y + 1.5f, -0.9f}, Vec3{0.4f * side, y + 1.1f, -0.6f}};
        b.doubleSided(wing);
    }
    b.setColor(red);
    b.cone({0, y + 0.7f, -1.1f}, Vec3{0, -0.2f, -1}, 1.3f, 0.3f, 6);
    // Back spikes.
    b.setColor(cream);
    for (int i = 0; i < 3; ++i) {
        b.cone({0, y + 1.55f, 0.3f - 0.45f * float(i)}, Vec3::up(), 0.35f, 0.1f, 4);
    }
}

void healingCross(MeshBuilder& b) {
    b.setColor(white);
    b.frustum({0, kGrassTop, 0}, Vec3::up(), 0.5f, 1.0f, 0.85f, 10);
    b.setColor(red);
    const float y = kGrassTop + 0.5f;
    b.box({0, y + 1.3f, 0}, {0.3f, 1.2f, 0.2f});
    b.box({0, y + 1.5f, 0}, {1.0f, 0.3f, 0.2f});
    b.setColor(white);
    // The white boxes are 0.06 larger across the front but thinner in depth (0.14 against 0.2).
    // The red faces therefore stay in front on both sides and the white shows as an outline.
    b.box({0, y + 1.3f, 0}, {0.36f, 1.26f, 0.14f});
    b.box({0, y + 1.5f, 0}, {1.06f, 0.36f, 0.14f});
    for (const auto& [x, z] :
         {std::pair{1.7f, 1.0f}, std::pair{-1.8f, 0.6f}, std::pair{0.8f, -1.8f}, std::pair{-1.0f, -1.6f}}) {
        b.setColor(pink);
        b.icosahedron({x, kGrassTop + 0.15f, z}, {0.2f, 0.15f, 0.2f});
        bush(b, {x + 0.3f, kGrassTop + 0.1f, z + 0.2f}, 0.35f, green, 31);
    }
}

void shieldShrine(MeshBuilder& b) {
    b.setColor(lightGrey);
    // The platform height is derived from the pickup spot, so moving that constant moves the
    // platform with it. This is also why islandMesh does not enlarge the shrine: scaling would
    // lift the platform away from the spot.
    b.frustum({0, kGrassTop, 0}, Vec3::up(), kShieldIslandPickupSpot.y - kGrassTop, 1.3f, 1.1f, 10);
    b.setColor(blue);
    b.cylinder({0, kShieldIslandPickupSpot.y - 0.1f, 0}, Vec3::up(), 0.12f, 1.15f, 10);
    // A big emblem on a post behind the platform.
    b.setColor(grey);
    b.box({0, kGrassTop + 1.6f, -2.1f}, {0.14f, 1.6f, 0.14f});
    // The emblem is drawn around the builder's origin, so it is moved into place by the transform.
    // The reset afterwards keeps later parts, such as the bushes, from being shifted; it would
    // also cancel an enclosing scale.
    b.setTransform(Mat4::translation({0, kGrassTop + 3.5f, -1.9f}));
    addShieldEmblem(b, 2.8f, blue, lightGrey, yellow);
    b.setTransform(Mat4());
}

void windmill(MeshBuilder& b) {
    const Vec3 foot{kWindmillHub.x, kGrassTop, 0};
    b.setColor(white);
    // The tower, roof and axle follow the hub constant, so they stay in line with it when it
    // moves. The sails are not drawn here; windmillBladesMesh makes them as a separate mesh.
    b.frustum(foot, Vec3::up(), kWindmillHub.y - kGrassTop + 0.2f, 0.9f, 0.55f, 8);
    b.setColor(red);
    b.cone(foot + Vec3{0, kWindmillHub.y - kGrassTop + 0.2f, 0}, Vec3::up(), 0.9f, 0.7f, 8);
    b.setColor(darkWood);
    b.box({kWindmillHub.x, kGrassTop + 0.4f, 0.85f}, {0.2f, 0.4f, 0.05f});
    b.setColor(glass);
    b.box({kWindmillHub.x, kGrassTop + 2.6f, 0.72f}, {0.15f, 0.2f, 0.05f});
    b.setColor(charcoal);
    b.cylinder({kWindmillHub.x, kWindmillHub.y, 0.3f}, Vec3::forward(), kWindmillHub.z - 0.3f, 0.1f, 6);
    // Windsock on a pole so the kind reads even when the sails are turned edge-on.
    b.setColor(lightGrey);
    b.cylinder({-2.0f, kGrassTop, 0.5f}, Vec3::up(), 2.2f, 0.05f, 5);
    b.setColor(orange);
    b.frustum({-2.0f, kGrassTop + 2.05f, 0.5f}, Vec3{1, -0.15f, 0}, 0.9f, 0.18f, 0.09f, 6);
}

void autumnGrove(MeshBuilder& b) {
    const std::array<Color, 3> leaves = {autumnOrange, autumnRed, autumnYellow};
    const std::array<Vec3, 5> spots = {Vec3{0.3f, 0, 0.2f}, Vec3{-1.6f, 0, 0.9f}, Vec3{1.5f, 0, -1.2f},
                                       Vec3{-0.9f, 0, -1.6f}, Vec3{1.7f, 0, 1.3f}};
    for (std::size_t i = 0; i < spots.size(); ++i) {
        // Index modulo 3 picks both height and colour: the five trees are 2.6, 2.3, 2.0, 2.6 and
        // 2.3 tall, and trees of equal height share a colour. The seeds run from 41 to 45.
        leafyTree(b, spots[i] + Vec3{0, kGrassTop, 0}, 2.6f - 0.3f * float(i % 3), leaves[i % 3],
                  unsigned(41 + i));
    }
    // Fallen leaves on the grass and a pumpkin.
    Random random(77);
    for (int i = 0; i < 14; ++i) {
        const Vec2 p = random.insideUnitCircle() * 2.8f;
        b.setColor(leaves[std::size_t(i) % 3]);
        // The circle's y becomes z on the ground. The 0.07 lift clears the plateau, whose centre
        // is raised by 0.05, so the leaves do not sink into the grass.
        const Vec3 c{p.x, kGrassTop + 0.07f, p.y};
        const std::array<Vec3, 3> leaf = {c + Vec3{0.18f, 0, 0}, c + Vec3{-0.1f, 0, 0.15f},
                                          c + Vec3{-0.08f, 0, -0.16f}};
        // Facing away from a point straight below turns the leaf upward whatever the order of its
        // corners.
        b.polygonFacingAway(leaf, c - Vec3{0, 1, 0});
    }
    b.setColor(orange);
    b.sphere({-0.2f, kGrassTop + 0.25f, 1.9f}, {0.35f, 0.25f, 0.35f}, 4, 8);
    b.setColor(darkGreen);
    b.cylinder({-0.2f, kGrassTop + 0.45f, 1.9f}, Vec3::up(), 0.15f, 0.05f, 5);
}

} // namespace

// Draws a landmark larger than it was modelled, growing from the middle of the island top.
template <class Draw>
void scaled(MeshBuilder& b, float scale, Draw&& draw) {
    // Read right to left, the transform moves the pivot to the origin, scales, and moves it back,
    // so the grass level stays put. At scale 1.6 a point at y = 1.6 goes to 1 + 0.6 * 1.6 = 1.96.
    // The drawing function must not set a transform itself, as that would replace this one.
    const Vec3 pivot{0, kGrassTop, 0};
    b.setTransform(Mat4::translation(pivot) * Mat4::scaling({scale, scale, scale}) *
                   Mat4::translation(-pivot));
    draw(b);
    b.setTransform(Mat4());
}

MeshData islandMesh(IslandKind kind, std::string name) {
    MeshBuilder b(std::move(name));
    // Seeding by kind gives each kind its own coastline, the same on each call. Reordering the
    // enum changes the coastlines and the seeds of the shore boulders.
    Random random(1000 + std::uint64_t(kind));
    Ground ground;
    // Colours must be settled before addGround runs; kinds not named here keep the default sand
    // and grass.
    if (kind == IslandKind::Dragon) ground = {darkSand, darkRock, darkRock};
    if (kind == IslandKind::Autumn) ground.top = Color::hex(0xc9b25a);
    if (kind == IslandKind::Healing) ground.top = green;
    addGround(b, random, ground);
    // Both shore boulders lie about 4.2 from the middle, between the nominal grass edge at 3.7 and
    // beach rim at 4.4, leaving the plateau free for the landmark.
    boulder(b, {3.6f, 0.2f, -2.2f}, 0.6f, 3 + unsigned(kind));
    boulder(b, {-3.2f, 0.2f, 2.6f}, 0.45f, 5 + unsigned(kind));
    // There is no default case, so a kind without an entry here yields bare ground with the two
    // boulders.
    switch (kind) {
    case IslandKind::Plain:
        palm(b, {0.4f, kGrassTop, 0.2f}, 4.0f, 14);
        palm(b, {-1.4f, kGrassTop, -1.0f}, 3.2f, -18);
        bush(b, {1.6f, kGrassTop + 0.1f, -1.4f}, 0.6f, darkGreen, 9);
        boulder(b, {-1.2f, kGrassTop, 1.5f}, 0.5f, 12);
        break;
    case IslandKind::Coin:
        // Just the landmark is enlarged; the palm after it uses plain island coordinates because
        // the transform has been reset.
        scaled(b, 1.3f, treasure);
        palm(b, {1.8f, kGrassTop, -1.2f}, 2.6f, 16);
        break;
    case IslandKind::Dragon:
        scaled(b, 1.6f, dragon);
        boulder(b, {2.0f, kGrassTop, -1.5f}, 0.7f, 22);
        boulder(b, {-2.1f, kGrassTop, -1.0f}, 0.6f, 23);
        break;
    case IslandKind::Healing:
        scaled(b, 1.4f, healingCross);
        palm(b, {-2.0f, kGrassTop, -1.8f}, 2.4f, -12);
        break;
    case IslandKind::Shield:
        shieldShrine(b);
        bush(b, {2.0f, kGrassTop + 0.1f, 0.8f}, 0.5f, darkGreen, 51);
        bush(b, {-2.0f, kGrassTop + 0.1f, 0.9f}, 0.5f, darkGreen, 52);
        break;
    case IslandKind::Wind:
        windmill(b);
        bush(b, {-0.5f, kGrassTop + 0.1f, -1.6f}, 0.5f, darkGreen, 61);
        break;
    case IslandKind::Autumn:
        autumnGrove(b);
        break;
    }
    return b.take();
}

// Four lattice sails around the hub, in the x-y plane, facing +z.
MeshData windmillBladesMesh(std::string name) {
    MeshBuilder b(std::move(name));
    b.setColor(charcoal);
    b.cylinder({0, 0, -0.05f}, Vec3::forward(), 0.2f, 0.18f, 8);
    for (int i = 0; i < 4; ++i) {
        // The sails stand at 15, 105, 195 and 285 degrees. Both the centre and the orientation of
        // a box need the rotation, or the sails would turn in place instead of around the hub.
        const Quat spin = Quat::euler(0, 0, float(i) * 90.0f + 15.0f);
        b.setColor(darkWood);
        // The centre offset equals the half length, so the spar runs from the axis out to 2.7.
        b.box(spin * Vec3{0, 1.35f, 0.05f}, {0.06f, 1.35f, 0.05f}, spin);
        b.setColor(cream);
        // The cloth lies to one side of the spar, from x = 0.06, where the spar ends, to 0.5.
        b.box(spin * Vec3{0.28f, 1.55f, 0.07f}, {0.22f, 1.0f, 0.02f}, spin);
    }
    return b.take();
}

} // namespace sw::art
