// Fonts baked with stb_truetype and the layout of text lines inside a box.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

// Internal linkage keeps these from clashing with any other user of the same headers; the headers
// unused helpers are expected then.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
// The rectangle packer goes first so the font baker uses it instead of its own fallback.
#define STB_RECT_PACK_IMPLEMENTATION
#define STBRP_STATIC
#include <stb_rect_pack.h>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>
#pragma GCC diagnostic pop

#include "engine/render/font.h"

namespace sw {

namespace {
// The baked range is contiguous, 224 glyphs, so a codepoint maps to its glyph by subtraction.
// Anything outside it is drawn as '?'.
constexpr std::uint32_t kFirstCodepoint = 32;
constexpr std::uint32_t kLastCodepoint = 255;
constexpr int kBitmapWidth = 1024;
constexpr int kBitmapMaxHeight = 1024;
} // namespace

// Malformed input never fails: a bad byte yields U+FFFD and decoding resumes at the next byte. For
// example C3 A9 gives (3 << 6) | 0x29 = 233, while C3 41 gives U+FFFD and then 'A'. There are
// never more codepoints than bytes, so the reserve is enough.
std::vector<std::uint32_t> decodeUtf8(std::string_view text) {
    std::vector<std::uint32_t> out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = std::uint8_t(text[i]);
        int extra = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xe0) == 0xc0) {
            cp = c & 0x1f;
            extra = 1;
        } else if ((c & 0xf0) == 0xe0) {
            cp = c & 0x0f;
            extra = 2;
        } else if ((c & 0xf8) == 0xf0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            out.push_back(0xfffd);
            ++i;
            continue;
        }
        // Confirms that the last continuation byte exists before any is read, so text cut off in
        // mid-sequence does not read past its end.
        bool ok = i + std::size_t(extra) < text.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto cc = std::uint8_t(text[i + std::size_t(k)]);
            if ((cc & 0xc0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (cc & 0x3f);
        }
        if (!ok) {
            out.push_back(0xfffd);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += std::size_t(extra) + 1;
    }
    return out;
}

// Returns nullopt on failure and writes the reason only if `error` is not null.
std::optional<Font> Font::load(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open font file " + path;
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The font is named after the last path component. Without a slash find_last_of gives npos,
    // and adding 1 wraps it to 0, which keeps the whole path.
    return fromBytes(std::move(bytes), path.substr(path.find_last_of('/') + 1), error);
}

std::optional<Font> Font::fromBytes(std::vector<std::uint8_t> ttf, std::string name, std::string* error) {
    stbtt_fontinfo info;
    // The empty check comes first because the offset lookup reads the leading bytes. Index 0 picks
    // the first font of a collection.
    if (ttf.empty() || stbtt_GetFontOffsetForIndex(ttf.data(), 0) < 0 ||
        !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
        if (error) *error = "not a TrueType font: " + name;
        return std::nullopt;
    }
    Font font;
    font.name_ = std::move(name);
    // All stored metrics and glyph sizes are in pixels at bakeHeight_; later methods multiply by
    // fontSize / bakeHeight_ to reach the wanted size.
    const float scale = stbtt_ScaleForPixelHeight(&info, font.bakeHeight_);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    font.ascent_ = float(ascent) * scale;
    font.descent_ = float(descent) * scale;
    font.lineGap_ = float(gap) * scale;

    const int count = int(kLastCodepoint - kFirstCodepoint + 1);
    std::vector<stbtt_packedchar> packed(static_cast<std::size_t>(count));
    std::vector<std::uint8_t> coverage(std::size_t(kBitmapWidth) * kBitmapMaxHeight, 0);
    stbtt_pack_context pc;
    // Stride 0 means tightly packed rows. The padding of 2 pixels keeps neighbouring glyphs from
    // bleeding into each other when the image is sampled with filtering.
    if (!stbtt_PackBegin(&pc, coverage.data(), kBitmapWidth, kBitmapMaxHeight, 0, 2, nullptr)) {
        if (error) *error = "cannot bake font " + font.name_;
        return std::nullopt;
    }
    const int ok =
        stbtt_PackFontRange(&pc, ttf.data(), 0, font.bakeHeight_, int(kFirstCodepoint), count, packed.data());
    // Ends the packing before the result is tested, so the packer's memory is released on failure
    // as well.
    stbtt_PackEnd(&pc);
    if (!ok) {
        if (error) *error = "font glyphs do not fit the bake bitmap: " + font.name_;
        return std::nullopt;
    }
    // Starts at 1 so the image always has a row, even if no glyph has any pixels.
    int usedHeight = 1;
    font.glyphs_.reserve(packed.size());
    // Keeps the packed order, which glyph() relies on when it indexes by codepoint.
    for (const stbtt_packedchar& p : packed) {
        usedHeight = std::max(usedHeight, int(p.y1) + 1);
        font.glyphs_.push_back({float(p.x0), float(p.y0), float(p.x1), float(p.y1), p.xoff, p.yoff, p.xoff2,
                                p.yoff2, p.xadvance});
    }
    // Only the rows in use go to the atlas.
    font.image_.name = "font:" + font.name_;
    font.image_.width = kBitmapWidth;
    font.image_.height = usedHeight;
    font.image_.rgba.resize(std::size_t(kBitmapWidth) * std::size_t(usedHeight) * 4);
    for (std::size_t i = 0; i < std::size_t(kBitmapWidth) * std::size_t(usedHeight); ++i) {
        // Colour is white even where coverage is zero, so the glyph shape lives in alpha alone and
        // blending at the edges brings in no dark colour.
        font.image_.rgba[i * 4 + 0] = 255;
        font.image_.rgba[i * 4 + 1] = 255;
        font.image_.rgba[i * 4 + 2] = 255;
        font.image_.rgba[i * 4 + 3] = coverage[i];
    }
    return font;
}

// Never returns null: '?' replaces what was not baked, and 'A' is entry 65 - 32 = 33. A newline
// would become '?' too, so callers handle it before asking. The pointer refers to this font's own
// storage.
const Font::Glyph* Font::glyph(std::uint32_t cp) const {
    if (cp < kFirstCodepoint || cp > kLastCodepoint) cp = '?';
    return &glyphs_[cp - kFirstCodepoint];
}

float Font::lineHeight(float fontSize) const {
    // The descent is normally negative, below the baseline, so subtracting it adds height. With
    // ascent 40, descent -10 and gap 2 a line is 52 baked pixels, or 26 at half the bake height.
    return (ascent_ - descent_ + lineGap_) * fontSize / bakeHeight_;
}

float Font::ascent(float fontSize) const {
    return ascent_ * fontSize / bakeHeight_;
}

// Measures only up to the first newline. Widths are plain sums of advances without kerning,
// matching how layout moves its pen.
float Font::measure(std::string_view utf8, float fontSize) const {
    float width = 0;
    for (std::uint32_t cp : decodeUtf8(utf8)) {
        if (cp == '\n') break;
        width += glyph(cp)->advance;
    }
    return width * fontSize / bakeHeight_;
}

// Works in two passes: the first records each line as a range of codepoints with its width, the
// second aligns the lines and emits quads. The origin is the box's top left with y upwards, so
// text normally runs into negative y.
TextLayout Font::layout(std::string_view utf8, float fontSize, float boxWidth, float boxHeight,
                        TextAlign align, TextVAlign verticalAlign, bool wrap) const {
    TextLayout out;
    const float s = fontSize / bakeHeight_;
    const std::vector<std::uint32_t> text = decodeUtf8(utf8);

    // Break into lines: explicit newlines, then greedy word wrap at spaces when a box width is set.
    struct Line {
        std::size_t begin, end; // into text
        float width;
    };
    std::vector<Line> lines;
    const bool wrapping = wrap && boxWidth > 0;
    std::size_t lineBegin = 0;
    float lineWidth = 0;
    std::size_t lastSpace = std::size_t(-1);
    float widthAtSpace = 0;
    // Runs one step past the end so that the last line is closed by the same code as a newline.
    // Empty text therefore gives one empty line, and a trailing newline adds another.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n') {
            lines.push_back({lineBegin, i, lineWidth});
            lineBegin = i + 1;
            lineWidth = 0;
            lastSpace = std::size_t(-1);
            continue;
        }
        const float advance = glyph(text[i])->advance * s;
        if (text[i] == ' ') {
            lastSpace = i;
            // Taken before the space is added, so a line broken here is aligned by its words
            // without the trailing space.
            widthAtSpace = lineWidth;
        }
        // Needing i > lineBegin leaves at least one character on each line, however narrow the
        // box. With advances of 10 and a box of 50, "abc defg" overflows at 'e': the line "abc" is
        // stored with width 30, and 'd' is measured again as the start of the next.
        if (wrapping && lineWidth + advance > boxWidth && i > lineBegin) {
            if (lastSpace != std::size_t(-1) && lastSpace > lineBegin) {
                lines.push_back({lineBegin, lastSpace, widthAtSpace});
                lineBegin = lastSpace + 1;
                // Re-measure what moved to the new line.
                lineWidth = 0;
                for (std::size_t k = lineBegin; k < i; ++k)
                    lineWidth += glyph(text[k])->advance * s;
            } else {
                // With no usable space the word itself is split, and character i opens the next
                // line.
                lines.push_back({lineBegin, i, lineWidth});
                lineBegin = i;
                lineWidth = 0;
            }
            lastSpace = std::size_t(-1);
            if (text[i] == ' ' && lineBegin == i) {
                // A space that would start the new line is dropped.
                lineBegin = i + 1;
                continue;
            }
        }
        lineWidth += advance;
    }

    const float lh = lineHeight(fontSize);
    out.lineCount = int(lines.size());
    out.height = lh * float(lines.size());
    float top = 0; // distance from the box top to the first line's top
    // Text taller than the box gets a negative offset: 140 in a box of 100 starts 20 above the top
    // and ends 20 below the bottom. Bottom alignment lets all the excess out at the top.
    if (verticalAlign == TextVAlign::Middle) top = (boxHeight - out.height) * 0.5f;
    if (verticalAlign == TextVAlign::Bottom) top = boxHeight - out.height;

    const float invW = 1.0f / float(image_.width);
    const float invH = 1.0f / float(image_.height);
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        out.width = std::max(out.width, line.width);
        float pen = 0;
        // Also works without a box: at width 0 centred lines straddle x = 0 and right-aligned ones
        // end there.
        if (align == TextAlign::Center) pen = (boxWidth - line.width) * 0.5f;
        if (align == TextAlign::Right) pen = boxWidth - line.width;
        const float baseline = -(top + float(li) * lh + ascent(fontSize));
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Glyph* g = glyph(text[i]);
            // Blank glyphs produce no quad but still move the pen below.
            if (g->x1 > g->x0 && text[i] != ' ') {
                GlyphQuad q;
                // The baked offsets grow downwards while layout y grows upwards, so the lower edge
                // yoff2 gives the minimum. With offsets -30 and 5 at scale 1 the quad spans from 5
                // below the baseline to 30 above it.
                q.min = {pen + g->xoff * s, baseline - g->yoff2 * s};
                q.max = {pen + g->xoff2 * s, baseline - g->yoff * s};
                // uvMin is the glyph's top left in the image but q.min is the quad's bottom left,
                // so v must be paired in reverse, as appendBillboard does.
                q.uvMin = {g->x0 * invW, g->y0 * invH};
                q.uvMax = {g->x1 * invW, g->y1 * invH};
                out.glyphs.push_back(q);
            }
            pen += g->advance * s;
        }
    }
    return out;
}

} // namespace sw
