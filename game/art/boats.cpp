// The boats: five player boats, each with its own silhouette, and the three enemy craft.
#include <array>
#include <cmath>
#include <initializer_list>
#include <tuple>
#include <utility>

#include "game/art/hull.h"
#include "game/art/meshes.h"
#include "game/art/palette.h"

namespace sw::art {
namespace {

using namespace palette;

// The half extents should exceed the wall's by a little, usually 0.01, on the sides where glass is
// to show; flush faces would flicker against the wall. The builder is left on the glass colour, so
// set a colour before adding more.
void windowStrip(MeshBuilder& b, Vec3 center, Vec3 half) {
    b.setColor(glass);
    b.box(center, half);
}

// The pennant hangs from the masthead and streams towards -z, the stern: 0.3 high at the mast,
// with its tip 0.55 behind. The builder is left on the flag's colour.
void mastWithFlag(MeshBuilder& b, Vec3 foot, float height, Color flag) {
    b.setColor(darkWood);
    b.cylinder(foot, Vec3::up(), height, 0.05f, 6);
    b.setColor(flag);
    const Vec3 top = foot + Vec3{0, height, 0};
    const std::array<Vec3, 3> pennant = {top, top + Vec3{0, -0.3f, 0}, top + Vec3{0, -0.15f, -0.55f}};
    b.doubleSided(pennant);
}

// A sail hanging from a yard: a slightly bellied quad, seen from both sides.
void squareSail(MeshBuilder& b, Vec3 center, float halfWidth, float halfHeight, float belly, Color color) {
    // Three rows of points make the curve: the top edge is flat at the yard, the middle swells
    // forward by belly, and the foot comes back to 0.4 of it and narrows to 90%. With a belly of
    // 0.3 the foot sits 0.12 forward.
    const Vec3 tl = center + Vec3{-halfWidth, halfHeight, 0}, tr = center + Vec3{halfWidth, halfHeight, 0};
    const Vec3 bl = center + Vec3{-halfWidth * 0.9f, -halfHeight, belly * 0.4f},
               br = center + Vec3{halfWidth * 0.9f, -halfHeight, belly * 0.4f};
    const Vec3 ml = center + Vec3{-halfWidth * 0.97f, 0, belly},
               mr = center + Vec3{halfWidth * 0.97f, 0, belly};
    b.setColor(color);
    // Both quads run round in the same direction and share the edge from ml to mr, so the sail has
    // no gap at its fold.
    const std::array<Vec3, 4> upper = {tl, tr, mr, ml};
    const std::array<Vec3, 4> lower = {ml, mr, br, bl};
    b.doubleSided(upper);
    b.doubleSided(lower);
}

// side must be 1 or -1, since it both offsets the start and gives the axis. The cylinder starts
// 0.06 inboard and runs 0.12 outboard, so it is centred on the given point.
void tyre(MeshBuilder& b, Vec3 center, float side) {
    b.setColor(black);
    b.cylinder(center - Vec3{0.06f * side, 0, 0}, Vec3{side, 0, 0}, 0.12f, 0.16f, 8);
}

// Boat_1: a little wooden fishing boat with a cabin and a mast.
void fishingBoat(MeshBuilder& b) {
    HullShape h;
    h.length = 4.4f;
    h.beam = 1.8f;
    h.topsides = wood;
    h.band = cream;
    h.bottom = darkRed;
    h.deckColor = lightWood;
    addHull(b, h);
    // Deck height varies along the hull, so it is sampled at the cabin's own z. The shape has to
    // be complete by now, because addHull() and the height query both read it.
    const float deck = hullDeckHeightAt(h, -0.6f);
    b.setColor(white);
    // Boxes take a centre and half extents, so a centre 0.4 above the deck with a half height of
    // 0.4 stands exactly on it. The walls end at 0.8, and the roof below starts at 0.79 to leave
    // no seam.
    b.box({0, deck + 0.4f, -0.6f}, {0.55f, 0.4f, 0.6f});
    // Two crossing strips make windows on four sides: this one is wider than the cabin (0.56
    // against 0.55) and shows at the sides, the next is longer (0.61 against 0.6) and shows at
    // front and back.
    windowStrip(b, {0, deck + 0.55f, -0.6f}, {0.56f, 0.12f, 0.4f});
    windowStrip(b, {0, deck + 0.55f, -0.6f}, {0.4f, 0.12f, 0.61f});
    b.setColor(blue);
    b.box({0, deck + 0.85f, -0.6f}, {0.65f, 0.06f, 0.72f});
    mastWithFlag(b, {0, hullDeckHeightAt(h, 0.9f), 0.9f}, 1.8f, red);
    // A crate of the day's catch.
    b.setColor(lightWood);
    b.box({0.35f, deck + 0.15f, -1.65f}, {0.25f, 0.15f, 0.2f});
}

// Boat_2: a low, sharp speedboat with a windscreen and an outboard.
void speedBoat(MeshBuilder& b) {
    HullShape h;
    h.length = 5.0f;
    h.beam = 1.9f;
    h.deck = 0.45f;
    h.sheer = 0.12f;
    h.draft = 0.25f;
    h.transom = 0.8f;
    h.topsides = white;
    h.band = red;
    h.stripe = 0.16f;
    h.bottom = navy;
    h.deckColor = lightGrey;
    addHull(b, h);
    const float deck = hullDeckHeightAt(h, 0.0f);
    // Raked windscreen across the cockpit.
    b.setColor(glass);
    // The lower edge is at z 0.55 and the upper at 0.15, so the glass leans back 0.4 over a rise
    // of 0.45.
    const std::array<Vec3, 4> screen = {Vec3{-0.75f, deck, 0.55f}, Vec3{0.75f, deck, 0.55f},
                                        Vec3{0.6f, deck + 0.45f, 0.15f}, Vec3{-0.6f, deck + 0.45f, 0.15f}};
    b.doubleSided(screen);
    // Two seats.
    b.setColor(red);
    b.box({-0.38f, deck + 0.18f, -0.35f}, {0.26f, 0.18f, 0.25f});
    b.box({0.38f, deck + 0.18f, -0.35f}, {0.26f, 0.18f, 0.25f});
    // The seat backs start at 0.23 above the deck, below the cushions' top at 0.36, so the two
    // parts join.
    b.box({-0.38f, deck + 0.45f, -0.58f}, {0.26f, 0.22f, 0.05f});
    b.box({0.38f, deck + 0.45f, -0.58f}, {0.26f, 0.22f, 0.05f});
    // Outboard engine hanging off the transom.
    b.setColor(charcoal);
    b.box({0, deck + 0.1f, -2.65f}, {0.22f, 0.3f, 0.2f});
    // The leg reaches up to 0.1 below deck level and the engine block down to 0.2 below it, so
    // they overlap.
    b.box({0, deck - 0.45f, -2.7f}, {0.07f, 0.35f, 0.08f});
    // A racing stripe on the foredeck.
    b.setColor(red);
    // The stripe straddles the deck surface, from 0.01 below to 0.03 above the height at its
    // middle.
    b.box({0, hullDeckHeightAt(h, 1.2f) + 0.01f, 1.2f}, {0.12f, 0.02f, 0.7f});
}

// Boat_3: a blue sailing yacht with a tall mast, mainsail and jib.
void sailBoat(MeshBuilder& b) {
    HullShape h;
    h.length = 5.0f;
    h.beam = 1.7f;
    h.deck = 0.5f;
    h.sheer = 0.2f;
    h.draft = 0.4f;
    h.transom = 0.6f;
    h.topsides = navy;
    h.band = white;
    h.bottom = red;
    h.deckColor = lightWood;
    addHull(b, h);
    const float deck = hullDeckHeightAt(h, 0.4f);
    b.setColor(white);
    b.box({0, deck + 0.15f, -0.7f}, {0.45f, 0.15f, 0.6f});
    windowStrip(b, {0, deck + 0.18f, -0.7f}, {0.46f, 0.06f, 0.4f});
    b.setColor(lightGrey);
    b.cylinder({0, deck, 0.4f}, Vec3::up(), 4.2f, 0.06f, 6);
    // The boom runs aft from the mast at z 0.4 to z -1.6. The mainsail's foot lies 0.05 above its
    // centre line and ends at -1.55, just short of its tip.
    b.cylinder({0, deck + 0.6f, 0.4f}, Vec3::back(), 2.0f, 0.04f, 5);
    b.setColor(white);
    const std::array<Vec3, 3> mainsail = {Vec3{0, deck + 4.1f, 0.35f}, Vec3{0, deck + 0.65f, 0.35f},
                                          Vec3{0.05f, deck + 0.65f, -1.55f}};
    b.doubleSided(mainsail);
    b.setColor(sky);
    // The jib's forward corner uses the deck height at its own z, where the bow may stand higher
    // than at the mast. The small x offset at its aft corner sets the sail slightly out of the
    // centre plane.
    const std::array<Vec3, 3> jib = {Vec3{0, deck + 3.6f, 0.5f},
                                     Vec3{0, hullDeckHeightAt(h, 2.3f) + 0.05f, 2.3f},
                                     Vec3{0.08f, deck + 0.5f, 0.55f}};
    b.doubleSided(jib);
    // The flagstaff starts where the 4.2 high mast ends.
    mastWithFlag(b, {0, deck + 4.2f, 0.4f}, 0.35f, yellow);
}

// Boat_4: a stout tug with a tall wheelhouse, a striped funnel and tyres on its sides.
void tugBoat(MeshBuilder& b) {
    HullShape h;
    h.length = 4.8f;
    h.beam = 2.2f;
    h.deck = 0.6f;
    h.sheer = 0.35f;
    h.draft = 0.45f;
    h.transom = 0.85f;
    h.topsides = red;
    h.band = black;
    h.bottom = charcoal;
    h.deckColor = grey;
    addHull(b, h);
    const float deck = hullDeckHeightAt(h, 0.2f);
    b.setColor(white);
    // The storeys stack without gaps: the lower house reaches 0.9 above the deck, the upper runs
    // from 0.9 to 1.4, and the roof sits on that.
    b.box({0, deck + 0.45f, 0.2f}, {0.7f, 0.45f, 0.7f});
    b.box({0, deck + 1.15f, 0.35f}, {0.55f, 0.25f, 0.45f});
    windowStrip(b, {0, deck + 1.2f, 0.35f}, {0.56f, 0.1f, 0.36f});
    windowStrip(b, {0, deck + 1.2f, 0.35f}, {0.42f, 0.1f, 0.46f});
    b.setColor(red);
    b.box({0, deck + 1.44f, 0.35f}, {0.62f, 0.04f, 0.52f});
    // Funnel with a band.
    b.setColor(yellow);
    b.cylinder({0, deck + 0.9f, -0.55f}, Vec3::up(), 0.9f, 0.26f, 8);
    b.setColor(black);
    // The black band caps the funnel, which ends at 1.8, and is 0.01 larger in radius so that it
    // forms a lip.
    b.cylinder({0, deck + 1.8f, -0.55f}, Vec3::up(), 0.18f, 0.27f, 8);
    for (float z : {-1.2f, 0.0f, 1.1f}) {
        // The half breadth is taken at the tyre's own z, so the pairs follow the curve of the
        // sides. They hang 0.22 below the deck edge and 0.02 clear of the hull.
        const float w = hullHalfBreadthAt(h, z);
        const float y = hullDeckHeightAt(h, z) - 0.22f;
        tyre(b, {w + 0.02f, y, z}, 1);
        tyre(b, {-w - 0.02f, y, z}, -1);
    }
    // Towing bitt at the stern.
    b.setColor(charcoal);
    b.cylinder({0, hullDeckHeightAt(h, -1.8f), -1.8f}, Vec3::up(), 0.3f, 0.12f, 6);
}

// Boat_5: a dark galleon with a raised stern castle, two masts of square sails and side guns.
void galleon(MeshBuilder& b) {
    HullShape h;
    h.length = 6.0f;
    h.beam = 2.2f;
    h.deck = 0.75f;
    h.sheer = 0.4f;
    h.draft = 0.5f;
    h.transom = 0.75f;
    h.topsides = darkWood;
    h.band = gold;
    h.stripe = 0.1f;
    h.bottom = black;
    h.deckColor = wood;
    addHull(b, h);
    const float deck = hullDeckHeightAt(h, 0.0f);
    // Stern castle.
    b.setColor(darkWood);
    b.box({0, deck + 0.35f, -2.3f}, {0.82f, 0.35f, 0.7f});
    b.setColor(gold);
    // The gold slab is wider than both the castle and the wooden top laid over it, which leaves a
    // gold rim showing all round.
    b.box({0, deck + 0.66f, -2.3f}, {0.86f, 0.05f, 0.74f});
    b.setColor(wood);
    b.box({0, deck + 0.72f, -2.3f}, {0.8f, 0.03f, 0.68f});
    windowStrip(b, {0, deck + 0.35f, -2.3f}, {0.5f, 0.12f, 0.71f});
    // Masts, yards and sails.
    for (const auto& [z, height, sail] : {std::tuple{0.9f, 3.6f, 1.0f}, std::tuple{-0.8f, 3.1f, 0.85f}}) {
        b.setColor(darkWood);
        b.cylinder({0, deck, z}, Vec3::up(), height, 0.08f, 6);
        // The yard starts at -sail and is twice that long, so it is centred on the mast. At height
        // 3.6 it sits 2.95 above the deck, and the sail's top edge, 2.16 + 0.75 = 2.91, hangs just
        // under it.
        b.cylinder({-1.0f * sail, deck + height * 0.82f, z}, Vec3::right(), 2.0f * sail, 0.04f, 5);
        squareSail(b, {0, deck + height * 0.6f, z + 0.05f}, 0.95f * sail, 0.75f * sail, 0.3f, cream);
        b.setColor(black);
        const std::array<Vec3, 4> flag = {Vec3{0, deck + height, z}, Vec3{0, deck + height - 0.4f, z},
                                          Vec3{0, deck + height - 0.35f, z - 0.7f},
                                          Vec3{0, deck + height + 0.05f, z - 0.7f}};
        b.doubleSided(flag);
    }
    // Bowsprit.
    b.setColor(darkWood);
    b.cylinder({0, hullDeckHeightAt(h, 2.6f), 2.6f}, Vec3{0, 0.35f, 1}, 1.3f, 0.05f, 5);
    // Guns peeking out of both sides.
    for (float z : {-1.0f, 0.0f, 1.0f}) {
        const float w = hullHalfBreadthAt(h, z);
        const float y = hullDeckHeightAt(h, z) - 0.22f;
        b.setColor(black);
        // The barrel starts 0.1 inside the hull and is 0.35 long, so 0.25 sticks out and its inner
        // end stays hidden.
        b.cylinder({w - 0.1f, y, z}, Vec3::right(), 0.35f, 0.08f, 6);
        b.cylinder({-w + 0.1f, y, z}, Vec3::left(), 0.35f, 0.08f, 6);
    }
}

} // namespace

// The index is zero-based, so Boat_1 is index 0. The galleon is index 4 and also the fallback for
// a value out of range, negative ones included, so the caller gets a mesh in any case.
MeshData playerBoatMesh(int index, std::string name) {
    MeshBuilder b(std::move(name));
    switch (index) {
    case 0:
        fishingBoat(b);
        break;
    case 1:
        speedBoat(b);
        break;
    case 2:
        sailBoat(b);
        break;
    case 3:
        tugBoat(b);
        break;
    default:
        galleon(b);
        break;
    }
    return b.take();
}

// A small, mean raider: black hull, red band, a ram at the bow and a deck load of powder kegs.
MeshData smallEnemyBoatMesh(std::string name) {
    MeshBuilder b(std::move(name));
    HullShape h;
    h.length = 3.6f;
    h.beam = 1.5f;
    h.deck = 0.45f;
    h.sheer = 0.2f;
    h.draft = 0.3f;
    h.topsides = black;
    h.band = red;
    h.stripe = 0.14f;
    h.bottom = darkRed;
    h.deckColor = darkWood;
    addHull(b, h);
    b.setColor(steel);
    // The ram starts at z 1.6 and tapers to a point at 2.5.
    b.cone({0, 0.3f, 1.6f}, Vec3::forward(), 0.9f, 0.18f, 6);
    for (const auto& [x, z] : {std::pair{-0.3f, -0.5f}, std::pair{0.3f, -0.5f}, std::pair{0.0f, 0.1f}}) {
        b.setColor(red);
        b.cylinder({x, hullDeckHeightAt(h, z), z}, Vec3::up(), 0.45f, 0.2f, 8);
        b.setColor(black);
        // The hoops are 0.005 larger in radius than the keg, enough to stand out from its side.
        b.cylinder({x, hullDeckHeightAt(h, z) + 0.15f, z}, Vec3::up(), 0.06f, 0.205f, 8);
        b.cylinder({x, hullDeckHeightAt(h, z) + 0.32f, z}, Vec3::up(), 0.06f, 0.205f, 8);
    }
    b.setColor(darkWood);
    b.cylinder({0, hullDeckHeightAt(h, -1.2f), -1.2f}, Vec3::up(), 1.4f, 0.04f, 5);
    b.setColor(black);
    const float top = hullDeckHeightAt(h, -1.2f) + 1.4f;
    const std::array<Vec3, 4> flag = {Vec3{0, top, -1.2f}, Vec3{0, top - 0.4f, -1.2f},
                                      Vec3{0, top - 0.4f, -1.8f}, Vec3{0, top, -1.8f}};
    b.doubleSided(flag);
    b.setColor(white);
    // The white patch sits at the middle of the 0.4 by 0.6 flag. The flag has no thickness, so a
    // box 0.02 thick shows on both faces.
    b.box({0, top - 0.2f, -1.5f}, {0.01f, 0.09f, 0.08f});
    return b.take();
}

// A grey gunboat, about twice the player's length, with two turrets and a funnel.
MeshData bigBoatMesh(std::string name) {
    MeshBuilder b(std::move(name));
    HullShape h;
    h.length = 9.0f;
    h.beam = 3.0f;
    h.deck = 0.9f;
    h.sheer = 0.35f;
    h.draft = 0.6f;
    h.transom = 0.7f;
    h.topsides = steel;
    h.band = darkRed;
    h.stripe = 0.14f;
    h.bottom = darkRed;
    h.deckColor = grey;
    addHull(b, h);
    const float deck = hullDeckHeightAt(h, 0.0f);
    b.setColor(lightGrey);
    b.box({0, deck + 0.5f, -0.6f}, {0.9f, 0.5f, 1.6f});
    // The bridge starts at 0.95, sunk 0.05 into the block below, and ends at 1.65, where the mast
    // is set.
    b.box({0, deck + 1.3f, -0.2f}, {0.65f, 0.35f, 0.7f});
    windowStrip(b, {0, deck + 1.4f, -0.2f}, {0.66f, 0.1f, 0.5f});
    windowStrip(b, {0, deck + 1.4f, -0.2f}, {0.5f, 0.1f, 0.71f});
    b.setColor(charcoal);
    b.cylinder({0, deck + 1.0f, -1.5f}, Vec3::up(), 1.3f, 0.35f, 8);
    b.setColor(darkRed);
    // This band lies within the top 0.2 of the funnel, both ending at 2.3, and shows because its
    // radius is 0.01 larger.
    b.cylinder({0, deck + 2.1f, -1.5f}, Vec3::up(), 0.2f, 0.36f, 8);
    b.setColor(lightGrey);
    b.cylinder({0, deck + 1.65f, -0.2f}, Vec3::up(), 1.4f, 0.05f, 5);
    // dir turns the guns: the forward turret points to +z and the after one to -z. The barrels
    // start 0.3 from the centre, inside the drum of radius 0.55, and rise by 0.1 for each unit of
    // run.
    for (const auto& [z, dir] : {std::pair{2.2f, 1.0f}, std::pair{-3.0f, -1.0f}}) {
        const float y = hullDeckHeightAt(h, z);
        b.setColor(grey);
        b.cylinder({0, y, z}, Vec3::up(), 0.35f, 0.55f, 8);
        b.setColor(charcoal);
        b.cylinder({-0.18f, y + 0.2f, z + 0.3f * dir}, Vec3{0, 0.1f, dir}, 1.1f, 0.07f, 6);
        b.cylinder({0.18f, y + 0.2f, z + 0.3f * dir}, Vec3{0, 0.1f, dir}, 1.1f, 0.07f, 6);
    }
    return b.take();
}

// A submarine riding half out of the water: round hull, sail tower, periscope, tail fins.
MeshData submarineMesh(std::string name) {
    MeshBuilder b(std::move(name));
    constexpr float length = 7.0f;
    constexpr float radius = 0.8f;
    constexpr int stations = 9;
    std::vector<std::vector<Vec3>> rings;
    // The bound is inclusive, so nine stations give ten rings, from the tail at z -3.5 to the nose
    // at 3.5.
    for (int i = 0; i <= stations; ++i) {
        const float t = float(i) / float(stations);
        const float z = (t - 0.5f) * length;
        // Blunt nose, long tapering tail.
        const float profile = t > 0.75f ? std::sqrt(std::max(0.0f, 1 - std::pow((t - 0.75f) / 0.25f, 2.0f)))
                                        : std::pow(std::sin(std::min(1.0f, t / 0.45f) * kPi * 0.5f), 0.8f);
        // The profile is 1 between t 0.45 and 0.75, giving the full radius of 0.8. It falls to 0
        // at both ends, where the floor of 0.05 keeps the ring from collapsing to a point.
        rings.push_back(ringAround({0, 0.1f, z}, Vec3::forward(), std::max(radius * profile, 0.05f), 10, 90));
    }
    b.setColor(teal);
    b.loft(rings);
    b.setColor(yellow);
    // The tower starts at 0.7, below the hull's top at 0.1 + 0.8 = 0.9, so the round hull leaves
    // no gap under its edges.
    b.box({0, radius + 0.45f, 0.7f}, {0.3f, 0.55f, 0.8f});
    b.setColor(black);
    b.box({0, radius + 0.65f, 0.7f}, {0.31f, 0.08f, 0.55f});
    b.setColor(charcoal);
    b.cylinder({0, radius + 1.0f, 0.9f}, Vec3::up(), 0.7f, 0.05f, 5);
    // The periscope's head is centred on the tube's upper end at radius + 1.7 and is set 0.1 ahead
    // of it, so it looks forward.
    b.box({0, radius + 1.7f, 1.0f}, {0.05f, 0.05f, 0.15f});
    b.setColor(yellow);
    b.box({0, radius + 0.9f, 0.6f}, {0.8f, 0.04f, 0.22f});
    // Tail cross.
    b.box({0, 0.1f, -3.1f}, {0.95f, 0.04f, 0.3f});
    // The same fin with its x and y half extents swapped, which completes the cross.
    b.box({0, 0.1f, -3.1f}, {0.04f, 0.95f, 0.3f});
    b.setColor(darkGold);
    b.cylinder({0, 0.1f, -3.55f}, Vec3::back(), 0.15f, 0.12f, 6);
    return b.take();
}

// A torpedo along +z: grey body, red warhead, four fins and a screw.
MeshData torpedoMesh(std::string name) {
    MeshBuilder b(std::move(name));
    b.setColor(lightGrey);
    // The round parts share eight sides and a turn of 22.5 degrees, half of a 45 degree step, so
    // their facets line up from tail to nose.
    b.cylinder({0, 0, -0.7f}, Vec3::forward(), 1.3f, 0.15f, 8, 22.5f);
    b.setColor(red);
    // The parts meet end to end: the body stops at z 0.6, this section narrows from 0.15 to 0.12
    // by 0.75, and the nose cone takes over at that radius and ends at 0.95.
    b.frustum({0, 0, 0.6f}, Vec3::forward(), 0.15f, 0.15f, 0.12f, 8, 22.5f);
    b.cone({0, 0, 0.75f}, Vec3::forward(), 0.2f, 0.12f, 8, 22.5f);
    b.setColor(charcoal);
    b.cone({0, 0, -0.7f}, Vec3::back(), 0.2f, 0.15f, 8, 22.5f);
    b.box({0, 0, -0.72f}, {0.28f, 0.015f, 0.1f});
    b.box({0, 0, -0.72f}, {0.015f, 0.28f, 0.1f});
    b.setColor(darkGold);
    // The screw sits just behind the tail cone, whose point is at z -0.9.
    b.box({0, 0, -0.92f}, {0.14f, 0.02f, 0.02f});
    b.box({0, 0, -0.92f}, {0.02f, 0.14f, 0.02f});
    return b.take();
}

} // namespace sw::art
