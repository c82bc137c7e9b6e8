/*
 * Checks how ArtLibrary looks up meshes and sprites by name, using a small catalogue that is
 * shared by the tests. The catalogue adds one mesh and one sprite and also repeats the built-in
 * name "white", so additions and clashes can be seen in one library. The tests then cover unknown
 * names, which give empty art plus an error text, and sprites asked for in other sizes, which are
 * cached separately.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/art/art.h"
#include "engine/render/art/canvas.h"

namespace sw {
namespace {

// The function given to fill is negative inside radius 0.8 and positive outside: -0.8 at the
// centre, 0.2 at (1, 0).
void drawDisc(art::Canvas& c) {
    c.fill(
        c.all(), [](Vec2 p) { return p.length() - 0.8f; }, Color::white());
}

const ArtCatalogue& testArt() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for each library made from it.
    static const ArtCatalogue instance{
        {{"test/quad",
          [](std::string name) {
              return MeshData{std::move(name), {}, {}};
          }}},
        {{"test/disc", 32, 16, drawDisc, Vec4{2, 0, 2, 0}}, {"white", 8, 8, drawDisc, {}}}};
    return instance;
}

TEST(ArtLibrary, HoldsTheBasicSpritesAndWhatCataloguesAdd) {
    Log log;
    ArtLibrary art(testArt(), &log);
    EXPECT_TRUE(art.hasSprite("white"));
    EXPECT_TRUE(art.hasSprite("particle/dot"));
    EXPECT_TRUE(art.hasSprite("test/disc"));
    EXPECT_TRUE(art.hasMesh("test/quad"));
    EXPECT_EQ(art.mesh("test/quad").name, "test/quad");
    EXPECT_EQ(art.spriteSize("test/disc"), (Vec2{32, 16}));
    EXPECT_EQ(art.spriteBorder("test/disc"), (Vec4{2, 0, 2, 0}));
    // A second "white" is reported and the first kept.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("\"white\""), std::string::npos);
    // The size tells the two apart: the built-in "white" is 4 by 4, the catalogue's is 8 by 8.
    EXPECT_EQ(art.spriteSize("white"), (Vec2{4, 4}));
    EXPECT_EQ(std::count(art.spriteNames().begin(), art.spriteNames().end(), "white"), 1);
}

TEST(ArtLibrary, UnknownNamesGiveEmptyArtAndSayWhy) {
    Log log;
    ArtLibrary art(&log);
    EXPECT_TRUE(art.mesh("boat/Boat_9").vertices.empty());
    // Read before the sprite lookup below, which replaces the last error with its own.
    EXPECT_NE(art.lastError().find("boat/Boat_9"), std::string::npos);
    EXPECT_NE(art.lastError().find("meshNames()"), std::string::npos);
    const ImageData& image = art.sprite("White"); // names are case-sensitive
    EXPECT_EQ(image.width, 0);
    EXPECT_TRUE(image.rgba.empty());
    EXPECT_NE(art.lastError().find("White"), std::string::npos);
    // One line for the mesh and one for the sprite. The count comes before the size and border
    // lookups, so it says nothing about whether those log.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[1].level, LogLevel::Error);
    EXPECT_EQ(art.spriteSize("nope"), Vec2{});
    EXPECT_EQ(art.spriteBorder("nope"), Vec4{});
}

TEST(ArtLibrary, AnySizeCanBeAskedForAndIsCachedApart) {
    ArtLibrary art(testArt());
    const ImageData& small = art.sprite("test/disc", 40, 30);
    EXPECT_EQ(small.width, 40);
    EXPECT_EQ(small.height, 30);
    const ImageData& normal = art.sprite("test/disc");
    EXPECT_EQ(normal.width, 32);
    // Addresses are compared to show that each size has its own cache entry, and that the first
    // reference still holds after another size was made.
    EXPECT_NE(&normal, &small);
    EXPECT_EQ(&art.sprite("test/disc", 40, 30), &small);
    EXPECT_EQ(art.sprite("test/disc", 0, -5).width, 1) << "sizes are clamped, never zero";
}

} // namespace
} // namespace sw
