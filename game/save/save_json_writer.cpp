/*
 * Turns the maps of a record into JSON text with at most one growth of the output string.
 * appendRecord adds up an upper bound from the size functions, resizes to it, lets the put
 * functions fill the space and trims the rest. Each put function returns the position after its
 * last character, which the next one starts from. Since they do not check for room, a change to
 * what they write needs a matching change in the size bounds.
 */
#include "game/save/save_json_writer.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/core/number_text.h"

namespace sw {

// The file is rewritten on every change, so the writer sizes the text first and then fills it
// through a plain pointer: no per-piece capacity checks.

namespace {

constexpr char kHex[] = "0123456789abcdef";
constexpr std::size_t kMaxNumberText = 24; // "-1.1754944e-38" and "-2147483648" fit with room

// Whether any of the eight bytes in the word needs an escape (a control character, a byte above
// 127, a quote or a backslash); eight bytes per step, since every key and value is scanned.
bool wordNeedsEscape(std::uint64_t word) {
    // Multiplying by this copies a byte into all eight places: ones * '"' is 0x2222222222222222.
    constexpr std::uint64_t ones = 0x0101010101010101ull;
    constexpr std::uint64_t highs = 0x8080808080808080ull;
    // Subtracting one from a zero byte borrows and sets its top bit. The borrow can mislead about
    // a higher byte, but only when a lower one really was zero, so the answer for the whole word
    // holds.
    const auto hasZeroByte = [](std::uint64_t v) { return (v - ones) & ~v & highs; };
    // The same trick with 0x20: 0x1F - 0x20 wraps to 0xFF and is caught, while a space gives 0 and
    // passes.
    const std::uint64_t below0x20 = (word - ones * 0x20) & ~word & highs;
    return ((word & highs) | below0x20 | hasZeroByte(word ^ (ones * '"')) |
            hasZeroByte(word ^ (ones * '\\'))) != 0;
}

bool isPlain(std::string_view text) {
    const char* data = text.data();
    const std::size_t size = text.size();
    std::uint64_t word = 0x2020202020202020ull; // spaces pad a short text: they need no escape
    if (size < 8) {
        std::memcpy(&word, data, size);
        return !wordNeedsEscape(word);
    }
    // With 13 bytes the loop checks bytes 0 to 7 and the final load bytes 5 to 12. Looking at some
    // twice is cheaper than a loop over the tail.
    for (std::size_t i = 0; i + 8 <= size; i += 8) {
        std::memcpy(&word, data + i, 8);
        if (wordNeedsEscape(word)) return false;
    }
    std::memcpy(&word, data + size - 8, 8); // the last, partly overlapping word
    return !wordNeedsEscape(word);
}

// The longest escaped form of the text, quotes included: no byte grows past six characters.
std::size_t quotedSizeBound(std::string_view text) {
    return (isPlain(text) ? text.size() : text.size() * 6) + 2;
}

char* put(char* p, std::string_view piece) {
    std::memcpy(p, piece.data(), piece.size());
    return p + piece.size();
}

char* putUnit(char* p, std::uint32_t unit) {
    p[0] = '\\';
    p[1] = 'u';
    p[2] = kHex[(unit >> 12) & 0xF];
    p[3] = kHex[(unit >> 8) & 0xF];
    p[4] = kHex[(unit >> 4) & 0xF];
    p[5] = kHex[unit & 0xF];
    return p + 6;
}

// Decodes one UTF-8 sequence starting at text[i] (a byte above 127). Returns its length, or 0 when
// the bytes are not a valid, shortest-form sequence.
std::size_t decodeUtf8(std::string_view text, std::size_t i, std::uint32_t& codePoint) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    std::uint32_t minimum = 0;
    // Leads from 0x80 to 0xC1 are continuation bytes or could only start an overlong pair, so they
    // fall through to the refusal.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, codePoint = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, codePoint = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, codePoint = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    // Has to come before the loop, which would otherwise read past a sequence cut off at the end
    // of the text.
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        codePoint = (codePoint << 6) | (byte(i + k) & 0x3F);
    }
    // The minimum catches overlong forms: E0 80 AF decodes to 0x2F, below 0x800.
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return 0;
    return length;
}

char* putEscaped(char* p, std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        std::size_t consumed = 1;
        switch (c) {
        case '"':
            p = put(p, "\\\"");
            break;
        case '\\':
            p = put(p, "\\\\");
            break;
        case '\b':
            p = put(p, "\\b");
            break;
        case '\f':
            p = put(p, "\\f");
            break;
        case '\n':
            p = put(p, "\\n");
            break;
        case '\r':
            p = put(p, "\\r");
            break;
        case '\t':
            p = put(p, "\\t");
            break;
        case '\a':
            p = put(p, "\\a");
            break;
        case '\0':
            p = put(p, "\\0");
            break;
        default:
            if (c >= 0x20 && c < 0x80) {
                *p++ = static_cast<char>(c);
            } else if (c < 0x20) {
                p = putUnit(p, c);
            } else {
                std::uint32_t codePoint = 0;
                consumed = decodeUtf8(text, i, codePoint);
                if (consumed == 0) {
                    consumed = 1;
                    p = putUnit(p, 0xFFFD);
                } else if (codePoint > 0xFFFF) {
                    // For U+1F600 the offset is 0xF600; its upper bits give 0xD83D and its lower
                    // ten 0xDE00.
                    const std::uint32_t offset = codePoint - 0x10000;
                    p = putUnit(p, 0xD800 + (offset >> 10));
                    p = putUnit(p, 0xDC00 + (offset & 0x3FF));
                } else {
                    p = putUnit(p, codePoint);
                }
            }
        }
        i += consumed;
    }
    return p;
}

char* putQuoted(char* p, std::string_view text) {
    *p++ = '"';
    // The same test sized the space, so the unescaped copy is used exactly when the small bound
    // was.
    p = isPlain(text) ? put(p, text) : putEscaped(p, text);
    *p++ = '"';
    return p;
}

// Keeps a float recognizable as one: 5 comes out of toChars as "5" and gets ".0", while a text
// with an exponent stays as it is.
char* putFloat(char* p, float value) {
    if (std::isnan(value)) return put(p, "null");
    if (std::isinf(value)) return put(p, value > 0 ? "1e+39" : "-1e+39");
    char* end = toChars(p, p + kMaxNumberText, value).ptr;
    for (const char* c = p; c != end; ++c) {
        if (*c == '.' || *c == 'e' || *c == 'E') return end;
    }
    return put(end, ".0");
}

char* putValue(char* p, bool v) {
    return put(p, v ? "true" : "false");
}
char* putValue(char* p, std::int32_t v) {
    return std::to_chars(p, p + kMaxNumberText, v).ptr;
}
char* putValue(char* p, float v) {
    return putFloat(p, v);
}
char* putValue(char* p, const std::string& v) {
    return putQuoted(p, v);
}

// Room for "false", the longer of the two words.
std::size_t valueSizeBound(bool) {
    return 5;
}
std::size_t valueSizeBound(std::int32_t) {
    return kMaxNumberText;
}
std::size_t valueSizeBound(float) {
    return kMaxNumberText;
}
std::size_t valueSizeBound(const std::string& v) {
    return quotedSizeBound(v);
}

constexpr std::string_view kMapIndent = "    ";
constexpr std::string_view kEntryBreak = ",\n        ";

// The name is counted as its length plus two quotes, so it must be one that needs no escaping.
// Each entry is charged a full break and two characters for the colon and space.
template <typename Map>
std::size_t mapSizeBound(std::string_view name, const Map& map) {
    // ",\n" + indent + quoted name + ": {" + entries + "\n\n" + indent + "}"
    std::size_t size = 2 + kMapIndent.size() + name.size() + 2 + 3 + 2 + kMapIndent.size() + 1;
    for (const auto& [key, value] : map)
        size += kEntryBreak.size() + quotedSizeBound(key) + 2 + valueSizeBound(value);
    return size;
}

template <typename Map>
char* putMap(char* p, std::string_view name, const Map& map, bool first) {
    p = put(p, first ? "\n" : ",\n");
    p = put(p, kMapIndent);
    p = putQuoted(p, name);
    p = put(p, ": {");
    if (map.empty()) {
        // Together with the line feed after the loop this makes the blank line of an empty map.
        p = put(p, "\n");
    } else {
        bool firstEntry = true;
        for (const auto& [key, value] : map) {
            // The first entry drops the leading comma of the break but keeps its line end and
            // indentation.
            p = put(p, firstEntry ? kEntryBreak.substr(1) : kEntryBreak);
            firstEntry = false;
            p = putQuoted(p, key);
            p = put(p, ": ");
            p = putValue(p, value);
        }
    }
    p = put(p, "\n");
    p = put(p, kMapIndent);
    return put(p, "}");
}

} // namespace

// The text must not point into out, because the resize may move the buffer before the text is
// copied.
void appendJsonString(std::string& out, std::string_view text) {
    const std::size_t at = out.size();
    out.resize(at + quotedSizeBound(text));
    char* end = putQuoted(out.data() + at, text);
    out.resize(static_cast<std::size_t>(end - out.data()));
}

void appendJsonFloat(std::string& out, float value) {
    const std::size_t at = out.size();
    out.resize(at + kMaxNumberText);
    char* end = putFloat(out.data() + at, value);
    out.resize(static_cast<std::size_t>(end - out.data()));
}

namespace {

// Either form of a record: the maps, or their entries alone.
template <typename Record>
void appendRecord(std::string& out, const Record& data) {
    // The 1 is for the opening brace and the 3 for the closing brace with its two line feeds.
    const std::size_t bound =
        1 + mapSizeBound("boolData", data.boolData) + mapSizeBound("floatData", data.floatData) +
        mapSizeBound("intData", data.intData) + mapSizeBound("stringData", data.stringData) + 3;
    const std::size_t at = out.size();
    out.resize(at + bound);
    // Taken after the resize, which may move the buffer. Whatever out held before stays in front.
    char* p = out.data() + at;
    *p++ = '{';
    p = putMap(p, "boolData", data.boolData, true);
    p = putMap(p, "floatData", data.floatData, false);
    p = putMap(p, "intData", data.intData, false);
    p = putMap(p, "stringData", data.stringData, false);
    p = put(p, "\n}\n");
    out.resize(static_cast<std::size_t>(p - out.data()));
}

} // namespace

void appendSaveJson(std::string& out, const GameDataClass& data) {
    appendRecord(out, data);
}

void appendSaveJson(std::string& out, const GameDataEntries& data) {
    appendRecord(out, data);
}

std::string toSaveJson(const GameDataClass& data) {
    std::string out;
    appendSaveJson(out, data);
    return out;
}

} // namespace sw
