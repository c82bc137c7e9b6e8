// Fonts: a TrueType face baked once into a bitmap and laid out at any size.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/geometry.h"
#include "engine/render/text_align.h"

namespace sw {

struct GlyphQuad {
    Vec2 min, max;     // layout pixels, y up, origin at the layout rectangle's top-left
    Vec2 uvMin, uvMax; // in the font's own bitmap (0..1, v down)
};

struct TextLayout {
    std::vector<GlyphQuad> glyphs;
    float width = 0;  // widest line, pixels
    float height = 0; // lines x line height
    int lineCount = 0;
};

// A font baked once at a fixed pixel height (Latin-1 range) into a coverage bitmap; laid out at any
// size by scaling.
class Font {
public:
    // Reads a TrueType file; nullopt (with a reason) when missing or unreadable.
    static std::optional<Font> load(const std::string& path, std::string* error = nullptr);
    static std::optional<Font> fromBytes(std::vector<std::uint8_t> ttf, std::string name,
                                         std::string* error = nullptr);
    const std::string& name() const { return name_; }
    float bakedPixelHeight() const { return bakeHeight_; }
    // Distance between baselines and the ascent, at fontSize pixels.
    float lineHeight(float fontSize) const;
    float ascent(float fontSize) const;
    // Advance width of a single line of text (no wrapping), pixels.
    float measure(std::string_view utf8, float fontSize) const;
    // Lays text into a box of the given width (0 or wrap false: no wrapping). Glyphs are positioned
    // for the alignment inside [0, boxWidth] x [-boxHeight, 0] (y up from the top edge).
    TextLayout layout(std::string_view utf8, float fontSize, float boxWidth, float boxHeight, TextAlign align,
                      TextVAlign verticalAlign, bool wrap) const;
    // The baked bitmap as an RGBA image (white, alpha = coverage), named after the font.
    const ImageData& image() const { return image_; }

private:
    struct Glyph {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0; // bitmap pixels
        float xoff = 0, yoff = 0, xoff2 = 0, yoff2 = 0, advance = 0;
    };
    const Glyph* glyph(std::uint32_t codepoint) const;
    std::string name_;
    float bakeHeight_ = 64;
    float ascent_ = 0, descent_ = 0, lineGap_ = 0; // at the baked height
    std::vector<Glyph> glyphs_;                    // codepoints 32..255
    ImageData image_;
};

// Decodes UTF-8; malformed bytes become U+FFFD.
std::vector<std::uint32_t> decodeUtf8(std::string_view text);

} // namespace sw
