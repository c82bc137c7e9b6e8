// Font baking and text layout with the game's font.
#include <gtest/gtest.h>

#include "engine/render/render.h"

namespace sw {
namespace {

// These tests check font loading, text measuring, layout and UTF-8 decoding against the game's own
// font. The font is loaded once, on first use, and shared by the tests; the TTF must be in the
// build's assets folder, since the optional is dereferenced unchecked. Expected sizes are derived
// from measure and lineHeight, not written as pixel constants, so they hold for whatever metrics
// the font has.
const Font& font() {
    static const std::optional<Font> f =
        Font::load(std::string(SALTWAKE_BINARY_DIR) + "/assets/fonts/DejaVuSans.ttf");
    return *f;
}

TEST(Font, MissingFileIsAnErrorNotACrash) {
    std::string error;
    EXPECT_FALSE(Font::load("/nonexistent/font.ttf", &error));
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
    EXPECT_FALSE(Font::fromBytes({1, 2, 3, 4}, "junk", &error));
}

TEST(Font, WidthsScaleWithSizeAndDependOnTheLetters) {
    const float narrow = font().measure("iiii", 32);
    const float wide = font().measure("WWWW", 32);
    EXPECT_GT(narrow, 0);
    EXPECT_GT(wide, narrow * 2);
    EXPECT_NEAR(font().measure("WWWW", 64), wide * 2, 1e-3f);
    EXPECT_NEAR(font().lineHeight(64), font().lineHeight(32) * 2, 1e-3f);
    EXPECT_GT(font().lineHeight(32), 32 * 0.9f);
}

TEST(Font, WrapsAtSpacesWithinTheBoxAndKeepsExplicitLineBreaks) {
    const float word = font().measure("coins", 30);
    // A box width of 0 sets no limit, so both words stay on one line even with wrapping on.
    const TextLayout oneLine =
        font().layout("coins coins", 30, 0, 100, TextAlign::Left, TextVAlign::Top, true);
    EXPECT_EQ(oneLine.lineCount, 1);
    // A box 1.5 words wide holds one word but not two, so three words need three lines.
    const TextLayout wrapped =
        font().layout("coins coins coins", 30, word * 1.5f, 100, TextAlign::Left, TextVAlign::Top, true);
    EXPECT_EQ(wrapped.lineCount, 3);
    // The width is that of one bare word: the space at a wrap point is not counted.
    EXPECT_NEAR(wrapped.width, word, 0.5f);
    EXPECT_NEAR(wrapped.height, 3 * font().lineHeight(30), 1e-3f);
    // The final newline opens an empty third line, and line breaks add no glyphs, so only a and b
    // are drawn.
    const TextLayout broken = font().layout("a\nb\n", 30, 0, 100, TextAlign::Left, TextVAlign::Top, false);
    EXPECT_EQ(broken.lineCount, 3);
    EXPECT_EQ(broken.glyphs.size(), 2u);
}

TEST(Font, AlignmentPlacesTheLineInsideTheBox) {
    struct Case {
        TextAlign align;
        TextVAlign valign;
        float left, top; // expected distance of the text's ink from the left and top edges
    };
    const float w = font().measure("Hi", 40);
    const float h = font().lineHeight(40);
    for (const Case& c : {Case{TextAlign::Left, TextVAlign::Top, 0, 0},
                          Case{TextAlign::Center, TextVAlign::Middle, (400 - w) / 2, (200 - h) / 2},
                          Case{TextAlign::Right, TextVAlign::Bottom, 400 - w, 200 - h}}) {
        const TextLayout l = font().layout("Hi", 40, 400, 200, c.align, c.valign, true);
        ASSERT_EQ(l.glyphs.size(), 2u);
        // The first glyph's ink starts near the pen, and the line's top sits at the expected depth.
        EXPECT_NEAR(l.glyphs[0].min.x, c.left, 4.0f);
        // Layout y is 0 at the top of the box and falls going down. The ink's top must therefore
        // lie between -c.top and one line height below it, with one unit of slack above.
        EXPECT_LT(l.glyphs[0].max.y, -c.top + 1);
        EXPECT_GT(l.glyphs[0].max.y, -c.top - h);
    }
}

TEST(Font, UnknownCharactersDrawAsQuestionMarks) {
    // The three bytes are one character, so the width is that of one question mark, not three.
    EXPECT_NEAR(font().measure("\xe2\x82\xac", 30), font().measure("?", 30), 1e-4f); // the euro sign
}

TEST(Utf8, DecodesAndReplacesMalformedBytes) {
    // The lead byte c3 gives 3 and a9 gives 0x29, so the result is 3 * 64 + 0x29 = 0xe9.
    EXPECT_EQ(decodeUtf8("A\xc3\xa9"), (std::vector<std::uint32_t>{'A', 0xe9}));
    EXPECT_EQ(decodeUtf8("\xe2\x82\xac"), (std::vector<std::uint32_t>{0x20ac}));
    // A lead byte with nothing after it becomes one replacement character.
    EXPECT_EQ(decodeUtf8("\xc3"), (std::vector<std::uint32_t>{0xfffd}));
    // Decoding resumes right after the bad byte, so the a survives. The literal is split because
    // the hex escape would otherwise swallow the a as another digit.
    EXPECT_EQ(decodeUtf8("\xff"
                         "a"),
              (std::vector<std::uint32_t>{0xfffd, 'a'}));
}

} // namespace
} // namespace sw
