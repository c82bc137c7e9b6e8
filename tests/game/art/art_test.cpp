/*
 * Checks the generated meshes and sprites by their properties and hashes, without stored reference
 * files. The catalogue test looks for required names, and the mesh tests then measure what stands
 * behind them: valid triangles, sizes, distinct shapes, matching tile edges and the poses the
 * cannon takes when it aims. Most tests read from one shared library, while the repeatability test
 * builds two of its own. Lengths are in model units, with y up, the waterline at y = 0 and boats
 * facing +z.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "art_test_support.h"
#include "game/art/game_art.h"

namespace sw {
namespace {

using test::extentOf;
using test::hashOf;

// Names the meshes that are exempt from the volume check, which has a meaning only for closed
// solids. rfind with start 0 can match only at the very beginning, so it is a prefix test.
bool isFlatOrOpen(const std::string& name) {
    return name == "sea/tile" || name.rfind("marker/", 0) == 0;
}

// One library for the read-only checks: generation is deterministic, so sharing it hides nothing.
ArtLibrary& shared() {
    // Built on the first call and then kept for the whole run, so the tests may run in any order
    // or alone.
    static ArtLibrary library(gameArt());
    return library;
}

TEST(ArtCatalogue, NamesAreUniqueAndCoverTheGameKeys) {
    ArtLibrary& art = shared();
    const std::set<std::string> meshes(art.meshNames().begin(), art.meshNames().end());
    const std::set<std::string> sprites(art.spriteNames().begin(), art.spriteNames().end());
    // A set drops duplicates, so a name listed twice makes it smaller than the list.
    EXPECT_EQ(meshes.size(), art.meshNames().size());
    EXPECT_EQ(sprites.size(), art.spriteNames().size());
    // The keys are built from the same strings for all five boats and wheels, so one missing
    // picture or mesh fails under its own name.
    for (int i = 1; i <= 5; ++i) {
        const std::string boat = "Boat_" + std::to_string(i), wheel = "Steering_" + std::to_string(i);
        EXPECT_TRUE(art.hasMesh(art::boatMeshName(boat))) << boat;
        EXPECT_TRUE(art.hasSprite(art::boatPictureName(boat))) << boat;
        EXPECT_TRUE(art.hasSprite(art::boatNamePlateName(boat))) << boat;
        EXPECT_TRUE(art.hasSprite(art::shopBackgroundName(boat))) << boat;
        EXPECT_TRUE(art.hasSprite(art::steeringWheelName(wheel))) << wheel;
    }
    for (bool boy : {true, false}) {
        for (std::string_view e : art::kExpressionNames)
            EXPECT_TRUE(art.hasSprite(art::captainName(boy, e))) << e;
    }
    for (const char* name : {"enemy/small_boat", "enemy/big_boat", "enemy/submarine",   "enemy/torpedo",
                             "cannon_ball",      "tower/body",     "tower/cannon_base", "tower/cannon_barrel",
                             "pickup/coin",      "pickup/shield",  "island/plain",      "island/coin",
                             "island/dragon",    "island/healing", "island/shield",     "island/wind",
                             "island/autumn",    "sea/tile",       "marker/ring",       "marker/arrow"}) {
        EXPECT_TRUE(art.hasMesh(name)) << name;
    }
    for (const char* name :
         {"heart/full",      "heart/empty",      "star/full",     "star/empty",    "coin",
          "arrow/offscreen", "joystick/ring",    "joystick/knob", "particle/dot",  "white",
          "switch/track_on", "switch/track_off", "switch/knob",   "panel/light",   "icon/music",
          "icon/sound",      "icon/vibration",   "icon/settings", "icon/shop",     "icon/play",
          "icon/close",      "icon/ad",          "icon/shield",   "icon/coin_pack"}) {
        EXPECT_TRUE(art.hasSprite(name)) << name;
    }
}

TEST(ArtMeshes, EveryMeshIsAValidFlatShadedSolid) {
    ArtLibrary& art = shared();
    for (const std::string& name : art.meshNames()) {
        SCOPED_TRACE(name);
        const MeshData& mesh = art.mesh(name);
        EXPECT_EQ(mesh.name, name);
        ASSERT_GT(mesh.triangleCount(), 0u);
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        // An ASSERT ends the test at once. This matters here: the triangle loop below uses the
        // indices without checking them again.
        for (std::uint32_t index : mesh.indices)
            ASSERT_LT(index, mesh.vertices.size());
        for (const MeshVertex& v : mesh.vertices) {
            ASSERT_TRUE(v.position.isFinite());
            ASSERT_NEAR(v.normal.length(), 1.0f, 1e-4f);
            ASSERT_TRUE(v.color.a > 0.99f && v.color.r >= 0 && v.color.r <= 1 && v.color.g >= 0 &&
                        v.color.g <= 1 && v.color.b >= 0 && v.color.b <= 1);
            ASSERT_TRUE(std::isfinite(v.uv.x) && std::isfinite(v.uv.y));
        }
        // The stored normal is the face's own, from the winding (clockwise seen from outside).
        for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
            const MeshVertex& a = mesh.vertices[mesh.indices[i]];
            const Vec3 b = mesh.vertices[mesh.indices[i + 1]].position,
                       c = mesh.vertices[mesh.indices[i + 2]].position;
            const Vec3 face = Vec3::cross(b - a.position, c - a.position).normalized();
            ASSERT_GT(Vec3::dot(face, a.normal), 0.999f) << "triangle " << i / 3;
        }
        if (!isFlatOrOpen(name)) {
            // The per-triangle check passes even if a whole mesh is inside out, since its normals
            // would be turned as well. The sign of the enclosed volume shows that case.
            EXPECT_GT(test::signedVolume(mesh), 0.0f) << "faces must be wound to look outward";
        }
    }
}

TEST(ArtMeshes, SameArtEveryTime) {
    // Two separate libraries, because comparing the shared one with itself would not show that
    // generation repeats.
    ArtLibrary first(gameArt()), second(gameArt());
    for (const std::string& name : first.meshNames()) {
        EXPECT_EQ(hashOf(first.mesh(name)), hashOf(second.mesh(name))) << name;
    }
    for (const std::string& name : first.spriteNames()) {
        EXPECT_EQ(hashOf(first.sprite(name)), hashOf(second.sprite(name))) << name;
    }
}

TEST(ArtMeshes, BoatsAreDistinctAndShapedLikeBoats) {
    ArtLibrary& art = shared();
    std::set<std::uint64_t> hashes;
    // Hashes alone would also differ between recoloured copies of one hull. Different triangle
    // counts show that the geometry itself differs.
    std::set<int> triangleCounts;
    for (int i = 1; i <= 5; ++i) {
        const MeshData& boat = art.mesh(art::boatMeshName("Boat_" + std::to_string(i)));
        SCOPED_TRACE(boat.name);
        hashes.insert(hashOf(boat));
        triangleCounts.insert(int(boat.triangleCount()));
        const test::Extent e = extentOf(boat);
        EXPECT_GE(e.size().z, 4.0f);
        EXPECT_LE(e.size().z, 7.5f); // the galleon's bowsprit reaches past its hull
        // A boat 5 long must be less than 3 wide, which also catches a hull built along x.
        EXPECT_LT(e.size().x, e.size().z * 0.6f) << "long along +z";
        EXPECT_LT(e.min.y, 0.0f) << "keel under the waterline";
        EXPECT_GT(e.max.y, 0.5f);
        // The sum of both ends is twice the offset of the middle, so the middle may lie up to 0.15
        // off the keel line.
        EXPECT_LT(std::fabs(e.min.x + e.max.x), 0.3f) << "symmetric about the keel";
    }
    EXPECT_EQ(hashes.size(), 5u);
    EXPECT_EQ(triangleCounts.size(), 5u) << "five different builds, not recolours";
    for (const char* enemy : {"enemy/small_boat", "enemy/big_boat", "enemy/submarine", "enemy/torpedo"}) {
        const test::Extent e = extentOf(art.mesh(enemy));
        EXPECT_GT(e.size().z, e.size().x) << enemy << " faces +z";
    }
    // The big enemy must be more than one and a half times as long as the first player boat.
    EXPECT_GT(extentOf(art.mesh("enemy/big_boat")).size().z,
              extentOf(art.mesh("boat/Boat_1")).size().z * 1.5f);
}

TEST(ArtMeshes, IslandsDifferAndSitOnTheSea) {
    ArtLibrary& art = shared();
    std::set<std::uint64_t> hashes;
    for (const char* kind : {"plain", "coin", "dragon", "healing", "shield", "wind", "autumn"}) {
        const MeshData& island = art.mesh(std::string("island/") + kind);
        // Collected across the loop: two kinds with the same mesh would leave fewer than seven
        // hashes.
        hashes.insert(hashOf(island));
        const test::Extent e = extentOf(island);
        EXPECT_GT(e.size().x, 8.0f) << kind;
        EXPECT_LT(e.size().x, 14.0f) << kind;
        EXPECT_LT(e.min.y, 0.0f) << kind;
        EXPECT_GT(e.max.y, 2.0f) << kind << " has a landmark";
    }
    EXPECT_EQ(hashes.size(), 7u);
}

TEST(ArtMeshes, SeaTileEdgesMatchForSeamlessTiling) {
    const MeshData& sea = shared().mesh("sea/tile");
    constexpr int n = art::kSeaTileQuads;
    // Neighbouring quads share their corners: n quads a side need n + 1 vertices a side and two
    // triangles each. For n = 2 that is 9 vertices and 8 triangles.
    ASSERT_EQ(sea.vertices.size(), std::size_t((n + 1) * (n + 1)));
    EXPECT_EQ(sea.triangleCount(), std::size_t(2 * n * n));
    const float half = art::kSeaTileSize * 0.5f;
    const test::Extent e = extentOf(sea);
    EXPECT_FLOAT_EQ(e.min.x, -half);
    EXPECT_FLOAT_EQ(e.max.z, half);
    EXPECT_FLOAT_EQ(e.size().y, 0.0f);
    // i runs along x and j along z, stored row by row. With n = 2, at(2, 1) is vertex 1 x 3 + 2 =
    // 5.
    auto at = [&](int i, int j) { return sea.vertices[std::size_t(j * (n + 1) + i)]; };
    for (int k = 0; k <= n; ++k) {
        // Left against right, back against front: the same positions along the edge, the same colour.
        const MeshVertex left = at(0, k), right = at(n, k), back = at(k, 0), front = at(k, n);
        // Copies are laid one tile size apart, so an edge vertex must meet its partner on the
        // opposite edge at the same place along it, or gaps would show.
        EXPECT_FLOAT_EQ(left.position.z, right.position.z);
        EXPECT_FLOAT_EQ(right.position.x - left.position.x, art::kSeaTileSize);
        EXPECT_FLOAT_EQ(back.position.x, front.position.x);
        EXPECT_FLOAT_EQ(front.position.z - back.position.z, art::kSeaTileSize);
        // Edge colours must agree too, or a visible line would repeat across the sea.
        EXPECT_NEAR(left.color.b, right.color.b, 1e-5f);
        EXPECT_NEAR(back.color.g, front.color.g, 1e-5f);
    }
    EXPECT_FLOAT_EQ(at(n, n).uv.x, 1.0f);
    EXPECT_FLOAT_EQ(at(0, 0).uv.y, 0.0f);
}

TEST(ArtMeshes, CannonPartsStandUprightUnderTheAimingRotations) {
    ArtLibrary& art = shared();
    // The aiming code turns the carriage by look(direction) * euler(-90, -90, 0) and the barrel,
    // parented to it, by euler(90, 90, 0) * a turn of the elevation about z.
    for (const Vec3 direction : {Vec3{1, 0, 0}, Vec3{0, 0, 1}, Vec3{-0.6f, 0, 0.8f}}) {
        // Quaternion products apply from right to left: the fixed turn stands the model up first,
        // then the look rotation swings it towards the direction.
        const Quat base = Quat::lookRotation(direction) * Quat::euler(-90, -90, 0);
        // The bounds start the wrong way round, so the first vertex replaces both.
        float lowest = 1e9f, highest = -1e9f;
        for (const MeshVertex& v : art.mesh("tower/cannon_base").vertices) {
            const float y = (base * v.position).y;
            lowest = std::min(lowest, y);
            highest = std::max(highest, y);
        }
        EXPECT_NEAR(lowest, 0.0f, 1e-3f) << "carriage foot on its pivot";
        EXPECT_GT(highest, 0.5f);
        for (float elevation : {0.0f, 30.0f, 60.0f}) {
            // base comes first because the barrel is a child of the carriage, so its own turn is
            // applied before the carriage's.
            const Quat barrel = base * (Quat::euler(90, 90, 0) * Quat::angleAxis(elevation, {0, 0, 1}));
            const Vec3 bore = (barrel * art::kMuzzleOnBarrel).normalized();
            // bore has length 1, so its y is the sine of the angle above the horizon: 0.5 gives 30
            // degrees.
            EXPECT_NEAR(std::asin(bore.y) * kRad2Deg, elevation, 0.1f);
            // Flattening the bore shortens it as the barrel rises, to 0.5 at 60 degrees, so the
            // check is on the sign, with a little room for rounding.
            EXPECT_GT(Vec3::dot(Vec3{bore.x, 0, bore.z}, direction), -1e-3f) << "barrel points at the target";
        }
    }
    // Measured in the model's own space, without rotation: the muzzle point must sit at the top
    // end of the barrel mesh, so moving one means moving the other.
    const test::Extent barrel = extentOf(art.mesh("tower/cannon_barrel"));
    EXPECT_NEAR(barrel.max.y, art::kMuzzleOnBarrel.y, 1e-3f);
    EXPECT_NEAR(extentOf(art.mesh("tower/body")).max.y, art::kTowerTop + 0.4f, 1e-3f);
}

} // namespace
} // namespace sw
