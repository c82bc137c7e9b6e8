/*
 * Checks the generated sprites by measuring pixels instead of comparing against stored pictures:
 * alpha coverage, colour differences, content hashes and the outline of a shape. The tests read
 * from one library that is built on first use and kept for the whole run, so they must not depend
 * on each other's order. The last test is a tool more than a check: it writes all sprites and mesh
 * previews to disk, and is skipped unless a dump directory is set.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "art_test_support.h"
#include "game/art/game_art.h"

namespace sw {
namespace {

using test::hashOf;

// Pixel counts by alpha: 0, 1 to 254, and 255. Together they add up to the number of pixels.
struct Coverage {
    int transparent = 0;
    int partial = 0;
    int opaque = 0;
};

Coverage coverageOf(const ImageData& image) {
    Coverage c;
    // Starts at byte 3 and steps by 4, so it reads just the alpha of each RGBA pixel.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) {
        const int a = image.rgba[i];
        (a == 0 ? c.transparent : a == 255 ? c.opaque : c.partial)++;
    }
    return c;
}

// Pixels whose colour differs clearly between two images of the same size.
int differingPixels(const ImageData& a, const ImageData& b) {
    int count = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
        int d = 0;
        for (std::size_t k = 0; k < 4; ++k)
            d += std::abs(int(a.rgba[i + k]) - int(b.rgba[i + k]));
        // The four channel differences are summed and the limit is strict: 20 + 20 + 20 + 0 is not
        // counted, 21 + 20 + 20 + 0 is. Faint changes in smoothing therefore do not pass for a
        // different drawing.
        if (d > 60) ++count;
    }
    return count;
}

ArtLibrary& shared() {
    // A function-local static is built by the first test that asks, and later tests reuse it.
    static ArtLibrary library(gameArt());
    return library;
}

bool fillsItsFrame(const std::string& name) {
    // rfind with position 0 can match at the start only, which makes it a prefix test.
    return name == "white" || name.rfind("shop_bg/", 0) == 0;
}

// Drawn see-through on purpose: no pixel is fully opaque.
bool isTranslucent(const std::string& name) {
    return name == "particle/dot" || name == "panel/dark" || name == "joystick/ring" || name == "bar/back";
}

TEST(ArtSprites, EverySpriteHasItsSizeAndVisibleAntialiasedContent) {
    ArtLibrary& art = shared();
    for (const std::string& name : art.spriteNames()) {
        SCOPED_TRACE(name);
        const ImageData& image = art.sprite(name);
        const Vec2 size = art.spriteSize(name);
        EXPECT_EQ(image.name, name);
        ASSERT_EQ(image.width, int(size.x));
        ASSERT_EQ(image.height, int(size.y));
        // Four bytes per pixel, which the alpha walk in coverageOf relies on. The size checks are
        // ASSERTs because the measurements after them mean nothing for a wrongly sized buffer.
        ASSERT_EQ(image.rgba.size(), std::size_t(image.width * image.height * 4));
        const Coverage c = coverageOf(image);
        EXPECT_GT(c.opaque + c.partial, 0) << "something is drawn";
        // Three cases: frame-filling sprites may have no clear pixel, see-through ones need only
        // some content, and the rest must show clear, partial and opaque pixels.
        if (fillsItsFrame(name)) {
            EXPECT_EQ(c.transparent, 0);
        } else if (!isTranslucent(name)) {
            EXPECT_GT(c.transparent, 0) << "a cut-out shape, not a filled square";
            EXPECT_GT(c.partial, 0) << "edges are anti-aliased";
            EXPECT_GT(c.opaque, 0);
        }
    }
}

TEST(ArtSprites, StretchableSpritesHaveBordersThatLeaveAMiddle) {
    ArtLibrary& art = shared();
    for (const char* name : {"button/blue", "panel/light", "panel/dark", "bar/fill", "bar/back",
                             "switch/track_on", "boat_name/Boat_1"}) {
        const Vec4 border = art.spriteBorder(name);
        const Vec2 size = art.spriteSize(name);
        EXPECT_GT(border.x, 0) << name;
        // x and z are taken off the width, y and w off the height. Their sums must stay below the
        // size, or no middle is left to stretch.
        EXPECT_LT(border.x + border.z, size.x) << name;
        EXPECT_LT(border.y + border.w, size.y) << name;
    }
    EXPECT_EQ(art.spriteBorder("heart/full"), Vec4{});
    // An unknown name gives a zero border, the same as a sprite that does not stretch.
    EXPECT_EQ(art.spriteBorder("nope"), Vec4{});
}

TEST(ArtSprites, CaptainExpressionsAreClearlyDifferentFaces) {
    ArtLibrary& art = shared();
    for (bool boy : {true, false}) {
        for (std::size_t i = 0; i < std::size(art::kExpressionNames); ++i) {
            // Starting at i + 1 compares each pair once and never a face with itself.
            for (std::size_t j = i + 1; j < std::size(art::kExpressionNames); ++j) {
                const ImageData& a = art.sprite(art::captainName(boy, art::kExpressionNames[i]));
                const ImageData& b = art.sprite(art::captainName(boy, art::kExpressionNames[j]));
                // At least a mouth's worth of pixels (0.4 % of the portrait) must change.
                EXPECT_GT(differingPixels(a, b), a.width * a.height / 250)
                    << (boy ? "boy " : "girl ") << art::kExpressionNames[i] << " vs "
                    << art::kExpressionNames[j];
            }
        }
        const ImageData& boyFace = art.sprite(art::captainName(true, "Neutral"));
        const ImageData& girlFace = art.sprite(art::captainName(false, "Neutral"));
        // The two captains must differ in more than 5 % of the pixels, a far higher bar than
        // between expressions: over 3276 pixels if a portrait were 256 x 256.
        EXPECT_GT(differingPixels(boyFace, girlFace), boyFace.width * boyFace.height / 20);
    }
}

TEST(ArtSprites, WheelsBoatPicturesPlatesAndBackgroundsAreDistinct) {
    ArtLibrary& art = shared();
    // Each family pairs a naming function with the stem of its keys, so the loop below asks for
    // stem 1 to stem 5.
    const std::pair<std::string (*)(std::string_view), const char*> families[] = {
        {art::steeringWheelName, "Steering_"},
        {art::steeringNamePlateName, "Steering_"},
        {art::boatPictureName, "Boat_"},
        {art::boatNamePlateName, "Boat_"},
        {art::shopBackgroundName, "Boat_"}};
    const std::uint64_t blankPlate = hashOf(art.sprite("plate/blank"));
    for (const auto& [nameOf, keyStem] : families) {
        // Equal hashes collapse in the set, so a size of 5 means that no two pictures in the
        // family are alike. Since the hash ignores names, a picture reused under another key is
        // caught.
        std::set<std::uint64_t> hashes;
        for (int i = 1; i <= 5; ++i)
            hashes.insert(hashOf(art.sprite(nameOf(keyStem + std::to_string(i)))));
        EXPECT_EQ(hashes.size(), 5u) << nameOf("N");
        EXPECT_EQ(hashes.count(blankPlate), 0u) << "plates carry their lettering";
    }
}

TEST(ArtSprites, OffscreenArrowPointsUpTheImage) {
    // The indicator turns it to point at its target, so "up" must be its resting direction.
    const ImageData& arrow = shared().sprite("arrow/offscreen");
    int widestRow = -1, widest = 0, top = -1;
    for (int y = 0; y < arrow.height; ++y) {
        int width = 0;
        for (int x = 0; x < arrow.width; ++x)
            width += arrow.pixel(x, y)[3] > 128;
        if (width > 0 && top < 0) top = y;
        // The strict comparison keeps the topmost of equally wide rows. For an arrow pointing up
        // that row belongs to the head, in the upper half.
        if (width > widest) widest = width, widestRow = y;
    }
    EXPECT_LT(widestRow, arrow.height / 2) << "the head is at the top";
    int apexX = 0, apexCount = 0;
    for (int x = 0; x < arrow.width; ++x) {
        // Averages the columns of the solid pixels in the top row, so a tip several pixels wide
        // still yields one centre.
        if (arrow.pixel(x, top)[3] > 128) apexX += x, ++apexCount;
    }
    EXPECT_NEAR(float(apexX) / float(apexCount), float(arrow.width) / 2, 2.0f) << "the tip is centred";
}

TEST(ArtSprites, TransparentEdgesCarryTheShapeColourNotBlack) {
    const ImageData& heart = shared().sprite("heart/full");
    // Just outside the heart's outline on the left lobe: transparent, yet coloured like the edge.
    int coloured = 0, blackTransparent = 0;
    for (int x = 0; x < heart.width; ++x) {
        // Texture filtering blends in the colour of neighbouring texels even where their alpha is
        // 0, so black there would show as a dark rim. One row, a third of the way down, samples
        // both the coloured edge and the empty area beyond it.
        const std::uint8_t* p = heart.pixel(x, heart.height / 3);
        if (p[3] != 0) continue;
        (p[0] + p[1] + p[2] > 0 ? coloured : blackTransparent)++;
    }
    EXPECT_GT(coloured, 0);
    EXPECT_GT(blackTransparent, 0) << "far from any shape the bleed stops";
}

TEST(ArtSprites, DumpsEverythingWhenAsked) {
    const std::string dir = test::dumpDirectory();
    if (dir.empty()) GTEST_SKIP() << "set SALTWAKE_ART_DUMP=/some/dir to write the art as PPM files";
    ArtLibrary art(gameArt());
    // Slashes become underscores so that each name is a single file in the directory: heart/full
    // is written as heart_full.ppm. The directory itself must exist already, since opening a file
    // does not create it.
    auto fileOf = [&](std::string name) {
        for (char& ch : name) {
            if (ch == '/') ch = '_';
        }
        return dir + "/" + name + ".ppm";
    };
    for (const std::string& name : art.spriteNames())
        test::writePpm(fileOf(name), art.sprite(name));
    for (const std::string& name : art.meshNames()) {
        // The prefix keeps a mesh from overwriting a sprite of the same name. Size 256 gives a
        // picture of 512 x 256, with two views.
        test::writePpm(fileOf("mesh_" + name), test::previewOf(art.mesh(name), 256));
    }
}

} // namespace
} // namespace sw
