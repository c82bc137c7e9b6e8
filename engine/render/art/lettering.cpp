/*
 * Turns text into outlined capitals by looking up each character's strokes and filling their
 * combined signed distance on the canvas. drawLettering settles the size of a grid unit from the
 * wanted height and width limit, then walks the text twice. Glyphs stay in grid units; the shape
 * function maps canvas points into the grid and the distance back.
 */
#include "engine/render/art/lettering.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <vector>

#include "engine/render/art/sdf.h"

namespace sw::art {
namespace {

using Stroke = std::vector<Vec2>;
using Glyph = std::vector<Stroke>;

// Strokes are open polylines, so the first point is repeated at the end to close the loop.
const Stroke kRing = {{1, 0}, {0, 1}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 1}, {3, 0}, {1, 0}};
const Stroke kBowlTop = {{0, 0}, {0, 6}, {3, 6}, {4, 5}, {4, 4}, {3, 3}, {0, 3}};

// x runs 0 to 4 and y runs 0 to 6, upward from the baseline. Characters without a case, the space
// among them, return no strokes.
Glyph glyphOf(char ch) {
    switch (ch) {
    case 'A':
        return {{{0, 0}, {2, 6}, {4, 0}}, {{0.7f, 2}, {3.3f, 2}}};
    case 'B':
        return {kBowlTop, {{3, 3}, {4, 2}, {4, 1}, {3, 0}, {0, 0}}};
    case 'C':
        return {{{4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}, {3, 0}, {4, 1}}};
    case 'D':
        return {{{0, 0}, {0, 6}, {2.5f, 6}, {4, 4.5f}, {4, 1.5f}, {2.5f, 0}, {0, 0}}};
    case 'E':
        return {{{4, 6}, {0, 6}, {0, 0}, {4, 0}}, {{0, 3}, {3, 3}}};
    case 'F':
        return {{{4, 6}, {0, 6}, {0, 0}}, {{0, 3}, {3, 3}}};
    case 'G':
        return {{{4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 3}, {2, 3}}};
    case 'H':
        return {{{0, 0}, {0, 6}}, {{4, 0}, {4, 6}}, {{0, 3}, {4, 3}}};
    case 'I':
        return {{{1, 6}, {3, 6}}, {{2, 6}, {2, 0}}, {{1, 0}, {3, 0}}};
    case 'J':
        return {{{4, 6}, {4, 1}, {3, 0}, {1, 0}, {0, 1}}};
    case 'K':
        return {{{0, 0}, {0, 6}}, {{4, 6}, {0, 2.5f}}, {{1.3f, 3.5f}, {4, 0}}};
    case 'L':
        return {{{0, 6}, {0, 0}, {4, 0}}};
    case 'M':
        return {{{0, 0}, {0, 6}, {2, 3}, {4, 6}, {4, 0}}};
    case 'N':
        return {{{0, 0}, {0, 6}, {4, 0}, {4, 6}}};
    case 'O':
        return {kRing};
    case 'P':
        return {kBowlTop};
    case 'Q':
        return {kRing, {{2.5f, 1.5f}, {4, 0}}};
    case 'R':
        return {kBowlTop, {{2, 3}, {4, 0}}};
    case 'S':
        return {
            {{4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 4}, {1, 3}, {3, 3}, {4, 2}, {4, 1}, {3, 0}, {1, 0}, {0, 1}}};
    case 'T':
        return {{{0, 6}, {4, 6}}, {{2, 6}, {2, 0}}};
    case 'U':
        return {{{0, 6}, {0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 6}}};
    case 'V':
        return {{{0, 6}, {2, 0}, {4, 6}}};
    case 'W':
        return {{{0, 6}, {1, 0}, {2, 4}, {3, 0}, {4, 6}}};
    case 'X':
        return {{{0, 0}, {4, 6}}, {{0, 6}, {4, 0}}};
    case 'Y':
        return {{{0, 6}, {2, 3}, {4, 6}}, {{2, 3}, {2, 0}}};
    case 'Z':
        return {{{0, 6}, {4, 6}, {0, 0}, {4, 0}}};
    case '0':
        return {kRing, {{0.5f, 1}, {3.5f, 5}}};
    case '1':
        return {{{1, 5}, {2, 6}, {2, 0}}, {{1, 0}, {3, 0}}};
    case '2':
        return {{{0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 4}, {0, 0}, {4, 0}}};
    case '3':
        return {{{0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 4}, {3, 3}, {4, 2}, {4, 1}, {3, 0}, {1, 0}, {0, 1}},
                {{1.5f, 3}, {3, 3}}};
    case '4':
        return {{{3, 0}, {3, 6}, {0, 2}, {4, 2}}};
    case '5':
        return {{{4, 6}, {0, 6}, {0, 3.5f}, {3, 3.5f}, {4, 2.5f}, {4, 1}, {3, 0}, {0, 0}}};
    case '6':
        return {{{4, 5},
                 {3, 6},
                 {1, 6},
                 {0, 5},
                 {0, 1},
                 {1, 0},
                 {3, 0},
                 {4, 1},
                 {4, 2.5f},
                 {3, 3.5f},
                 {0, 3.5f}}};
    case '7':
        return {{{0, 6}, {4, 6}, {1.5f, 0}}};
    case '8':
        return {kRing, {{0, 3}, {4, 3}}};
    case '9':
        return {{{0, 1},
                 {1, 0},
                 {3, 0},
                 {4, 1},
                 {4, 5},
                 {3, 6},
                 {1, 6},
                 {0, 5},
                 {0, 3.5f},
                 {1, 2.5f},
                 {4, 2.5f}}};
    case '-':
        return {{{1, 3}, {3, 3}}};
    case '.':
        // A second point is needed because drawing works on pairs of points; the stroke's
        // half-width turns this tiny segment into a round dot.
        return {{{2, 0}, {2, 0.01f}}};
    default:
        return {};
    }
}

} // namespace

void drawLettering(Canvas& c, std::string_view text, Vec2 center, float height, float maxWidth, Color fill,
                   Color outline) {
    constexpr float kAdvance = 5.6f; // grid units per letter, gap included
    constexpr float kStroke = 0.55f; // half-width of a stroke in grid units
    if (text.empty()) return;
    float unit = height / 6.0f;
    // The last letter has no gap after it: three letters take 3 * 5.6 - 1.6 = 15.2 units. The size
    // counts bytes, so a multi-byte character leaves one blank cell per byte.
    const float width = (float(text.size()) * kAdvance - (kAdvance - 4.0f)) * unit;
    // Shrinking the unit scales height along with width: at height 0.6 those three letters are
    // 1.52 wide, and a limit of 0.76 halves the unit from 0.1 to 0.05.
    if (width > maxWidth) unit *= maxWidth / width;
    const float total = (float(text.size()) * kAdvance - (kAdvance - 4.0f)) * unit;
    const Vec2 origin = center - Vec2{total * 0.5f, 3.0f * unit};
    const float outlineWidth = unit * 0.9f;
    // Outlines go down first because a band reaches 0.55 + 0.9 = 1.45 units from its stroke's
    // centre line, while the neighbouring letter's fill can begin 1.05 units away; in a single
    // pass a band would cover part of the letter before it.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            char ch = text[i];
            if (ch >= 'a' && ch <= 'z') ch = char(ch - 'a' + 'A');
            const Glyph glyph = glyphOf(ch);
            // Position follows the index, so a skipped character still takes up its cell.
            if (glyph.empty()) continue;
            const Vec2 at = origin + Vec2{float(i) * kAdvance * unit, 0};
            const float grow = pass == 0 ? outlineWidth : 0.0f;
            auto shape = [&](Vec2 p) {
                const Vec2 q = (p - at) / unit;
                float d = 1e9f;
                for (const Stroke& s : glyph) {
                    for (std::size_t k = 0; k + 1 < s.size(); ++k)
                        d = std::min(d, sdf::segment(q, s[k], s[k + 1], kStroke));
                }
                // Back to canvas units, which the canvas compares with its pixel size; subtracting
                // grow widens the stroke by the band.
                return d * unit - grow;
            };
            // Strokes may reach 1.45 units outside the 4 x 6 cell; the padding of 1.9 covers that.
            const Vec2 pad{outlineWidth + unit, outlineWidth + unit};
            c.fill(Bounds{at - pad, at + Vec2{4 * unit, 6 * unit} + pad}, shape, pass == 0 ? outline : fill);
        }
    }
}

} // namespace sw::art
