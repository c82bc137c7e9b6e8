// Packing images into atlas pages.
#include <gtest/gtest.h>

#include "engine/render/render.h"

namespace sw {
namespace {

// Every byte, alpha included, gets the same value, so reading any one byte of a page tells which
// image it belongs to.
ImageData solid(std::string name, int w, int h, std::uint8_t value) {
    ImageData img;
    img.name = std::move(name);
    img.width = w;
    img.height = h;
    img.rgba.assign(std::size_t(w) * std::size_t(h) * 4, value);
    return img;
}

TEST(TextureAtlas, EntriesDoNotOverlapAndKeepTheirPixelsAndBorders) {
    TextureAtlas atlas(64);
    std::vector<TextureAtlas::Entry> entries;
    // Widths run from 10 to 15 and values from 40 to 240, which still fit a byte, so each image
    // can be told apart by size and by content.
    for (int i = 0; i < 6; ++i)
        entries.push_back(
            *atlas.add(solid("img" + std::to_string(i), 10 + i, 8, std::uint8_t(40 * (i + 1)))));
    for (std::size_t a = 0; a < entries.size(); ++a) {
        const auto& e = entries[a];
        // An entry's x and y point at the image itself, inside its border, so x - 1 is a border
        // pixel. Pages have four bytes per pixel.
        const auto& px = atlas.pagePixels(e.page);
        // The pixel just outside the image repeats its edge.
        EXPECT_EQ(px[(std::size_t(e.y) * 64 + std::size_t(e.x - 1)) * 4], 40 * (a + 1));
        for (std::size_t b = a + 1; b < entries.size(); ++b) {
            const auto& f = entries[b];
            // Each image owns a border of 4 pixels on every side and borders may touch but not
            // overlap. An image at x = 4 with width 10 ends at 18 with its border, so a neighbour
            // on its right starts at x = 22 or later.
            const bool apart = e.page != f.page || e.x + e.width + 4 <= f.x - 4 ||
                               f.x + f.width + 4 <= e.x - 4 || e.y + e.height + 4 <= f.y - 4 ||
                               f.y + f.height + 4 <= e.y - 4;
            EXPECT_TRUE(apart) << a << " overlaps " << b;
        }
    }
}

TEST(TextureAtlas, AFullPageOpensANewOne) {
    TextureAtlas atlas(32);
    // With borders each image takes 28 x 28 of the 32 x 32 page, which leaves no room for a second
    // one.
    EXPECT_EQ(atlas.add(solid("a", 20, 20, 1))->page, 0);
    EXPECT_EQ(atlas.add(solid("b", 20, 20, 2))->page, 1);
    EXPECT_EQ(atlas.pageCount(), 2);
    EXPECT_EQ(atlas.pagePixels(1)[(std::size_t(2) * 32 + 2) * 4], 2);
}

// A backend that uploaded a page at some version sends only what changed after: the union of the
// images added since, borders included.
TEST(TextureAtlas, ChangedSinceCoversEveryImageAddedAfterAVersion) {
    TextureAtlas atlas(64);
    const auto a = *atlas.add(solid("a", 10, 6, 1));
    const auto b = *atlas.add(solid("b", 12, 8, 2));
    const auto c = *atlas.add(solid("c", 5, 5, 3));
    const auto around = [](const TextureAtlas::Entry& e) {
        // x1 and y1 are one past the last changed pixel, border included.
        return TextureAtlas::Region{e.x - 4, e.y - 4, e.x + e.width + 4, e.y + e.height + 4};
    };
    const auto same = [](TextureAtlas::Region r, TextureAtlas::Region s) {
        return r.x0 == s.x0 && r.y0 == s.y0 && r.x1 == s.x1 && r.y1 == s.y1;
    };
    // Each added image raises its page's version by one. Asking from version 3 gives nothing, from
    // 2 only c, from 1 the box around b and c.
    ASSERT_EQ(atlas.pageVersion(0), 3u);
    EXPECT_TRUE(atlas.changedSince(0, 3).empty());
    EXPECT_TRUE(same(atlas.changedSince(0, 2), around(c)));
    const TextureAtlas::Region bc = atlas.changedSince(0, 1);
    EXPECT_TRUE(
        same(bc, {std::min(b.x, c.x) - 4, std::min(b.y, c.y) - 4, std::max(b.x + b.width, c.x + c.width) + 4,
                  std::max(b.y + b.height, c.y + c.height) + 4}));
    const TextureAtlas::Region all = atlas.changedSince(0, 0);
    // Tested as covering, not as equal: for a backend that has uploaded nothing yet, a larger
    // region is fine too.
    EXPECT_TRUE(all.x0 <= a.x - 4 && all.y0 <= a.y - 4 && all.x1 >= bc.x1 && all.y1 >= bc.y1);
}

TEST(TextureAtlas, SameNameReturnsTheFirstEntryAndOversizedImagesAreRefused) {
    TextureAtlas atlas(32);
    const auto first = atlas.add(solid("a", 4, 4, 1));
    // A known name wins over the new size and pixels: the 8 x 8 image is ignored and the 4 x 4
    // entry comes back.
    const auto again = atlas.add(solid("a", 8, 8, 2));
    ASSERT_TRUE(first && again);
    EXPECT_EQ(first->x, again->x);
    EXPECT_EQ(again->width, 4);
    EXPECT_FALSE(atlas.add(solid("huge", 31, 31, 3))); // with its border it no longer fits
    // A refused image must leave no entry behind, or a later lookup would find a place that holds
    // no pixels.
    EXPECT_EQ(atlas.find("huge"), nullptr);
}

} // namespace
} // namespace sw
