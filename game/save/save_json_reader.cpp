/*
 * Parses save text into four typed maps in one forward pass, collecting a line for each fault it
 * reports. Reader walks the root object and passes each map entry to store, which checks encoding
 * and type before it touches the data. Cursor does the character-level work underneath and throws
 * SyntaxError once the text cannot be followed; run catches it, so entries stored earlier survive.
 * Cursor also gathers flags about odd strings, which readMap collects entry by entry.
 */
#include "game/save/save_json_reader.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "engine/core/number_text.h"
#include "engine/core/utf8.h"

namespace sw {

namespace {

// Bounds the mutual recursion of readValue and skipComposite, so deeply nested text ends in a
// SyntaxError rather than an exhausted stack.
constexpr int kMaxDepth = 256;

// Raised inside the reader when the text cannot be followed any further; never leaves this file.
struct SyntaxError {
    // Counted in bytes from the start of the whole text; run turns it into a line and column
    // through describeAt.
    std::size_t offset;
    std::string message;
};

// Composite stands for an object or array whose content was skipped, not kept. No map accepts it,
// so store never saves one.
enum class ScalarKind { Null, Bool, Number, String, Composite };

// A number stays a token because its type depends on the map: "1" becomes a float in floatData and
// an integer in intData.
struct Scalar {
    ScalarKind kind = ScalarKind::Null;
    bool boolean = false;
    std::string text; // the number's token or the decoded string
};

// Holds only a view, so the text must outlive it. The position moves forward except where a
// look-ahead fails or an error needs an exact place.
class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) {
        // Skipping the mark by position, not by trimming the view, keeps offsets valid for the
        // full text that describeAt scans.
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3; // a byte-order mark some editors add
    }

    void skipSpace() {
        while (pos_ < text_.size() &&
               (text_[pos_] == ' ' || text_[pos_] == '\n' || text_[pos_] == '\r' || text_[pos_] == '\t'))
            ++pos_;
    }
    // Trailing white space is skipped first, so the line feed that ends a saved file does not
    // count as leftover text.
    bool atEnd() {
        skipSpace();
        return pos_ >= text_.size();
    }
    // Moves past white space but leaves the returned character unread. It belongs between tokens
    // only: readString indexes the text directly, or spaces inside strings would vanish.
    char peek() {
        skipSpace();
        if (pos_ >= text_.size()) fail("unexpected end of file");
        return text_[pos_];
    }
    // The position moves only on a match, so an error points at the character that did not fit.
    void expect(char c) {
        if (peek() != c) fail(std::string("expected '") + c + "'");
        ++pos_;
    }
    // After a member: true if another follows, false at the closing brace or bracket.
    bool nextOrClose(char close) {
        // A comma promises another member but does not check for one. In {"a":1,} the entry a is
        // stored, and the next readString then fails at the brace.
        const char c = peek();
        if (c == ',') {
            ++pos_;
            return true;
        }
        if (c == close) {
            ++pos_;
            return false;
        }
        fail(std::string("expected ',' or '") + close + "'");
    }
    std::size_t offset() const { return pos_; }

    // What the strings read since the last call held that the game never writes.
    struct Oddities {
        bool rawControl = false;    // a control character not escaped
        bool loneSurrogate = false; // an escaped surrogate half without its partner
    };
    Oddities takeOddities() {
        // Reading the flags also resets them; otherwise one bad string would taint every entry
        // after it.
        const Oddities found{rawControl_, loneSurrogate_};
        rawControl_ = loneSurrogate_ = false;
        return found;
    }

    // Being noreturn is what lets nextOrClose end in this call without returning a value.
    [[noreturn]] void fail(std::string message) const { throw SyntaxError{pos_, std::move(message)}; }

    // Returns the decoded bytes without the quotes. Bytes above 127 are copied unchecked, since
    // none can be a quote or backslash in UTF-8; store validates the finished string.
    std::string readString() {
        expect('"');
        std::string out;
        for (;;) {
            if (pos_ >= text_.size()) fail("unterminated text");
            const char c = text_[pos_++];
            if (c == '"') return out;
            if (c != '\\') {
                // The writer escapes every control character: a raw one is damage (a flipped bit).
                if (static_cast<unsigned char>(c) < 0x20) rawControl_ = true;
                out.push_back(c);
                continue;
            }
            if (pos_ >= text_.size()) fail("unterminated text");
            const char e = text_[pos_++];
            switch (e) {
            case '"':
                out.push_back('"');
                break;
            case '\\':
                out.push_back('\\');
                break;
            case '/':
                out.push_back('/');
                break;
            case 'b':
                out.push_back('\b');
                break;
            case 'f':
                out.push_back('\f');
                break;
            case 'n':
                out.push_back('\n');
                break;
            case 'r':
                out.push_back('\r');
                break;
            case 't':
                out.push_back('\t');
                break;
            case 'a':
                out.push_back('\a');
                break;
            // Takes exactly one digit. The writer puts a NUL followed by "1" as \01, which must
            // read back as those two characters.
            case '0':
                out.push_back('\0');
                break;
            case 'u':
                appendCodePoint(out, readEscapedCodePoint());
                break;
            default:
                // Steps back so the reported column is that of the character after the backslash.
                --pos_, fail(std::string("unknown escape \\") + e);
            }
        }
    }

    // Consumes exactly one value. The depth counts the containers already open around it and
    // matters only if this value is itself an object or array.
    Scalar readValue(int depth) {
        const char c = peek();
        Scalar s;
        if (c == '"') {
            s.kind = ScalarKind::String;
            s.text = readString();
        } else if (c == '{' || c == '[') {
            skipComposite(depth);
            s.kind = ScalarKind::Composite;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            s.kind = ScalarKind::Number;
            s.text = readNumberToken();
        } else if (consumeWord("true")) {
            s.kind = ScalarKind::Bool, s.boolean = true;
        } else if (consumeWord("false")) {
            s.kind = ScalarKind::Bool, s.boolean = false;
        } else if (consumeWord("null")) {
            s.kind = ScalarKind::Null;
        } else {
            fail("expected a value");
        }
        return s;
    }

private:
    // Compares a prefix and ignores what follows: "trueish" leaves "ish" behind, on which the
    // caller's nextOrClose fails. Near the end substr yields a shorter piece, which cannot match.
    bool consumeWord(std::string_view word) {
        if (text_.substr(pos_, word.size()) != word) return false;
        pos_ += word.size();
        return true;
    }

    // Only cuts the token out; toFloat or toInt converts it later, when the target map is known.
    std::string readNumberToken() {
        const std::size_t start = pos_;
        const auto digits = [&] {
            const std::size_t from = pos_;
            while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9')
                ++pos_;
            // Each run of digits needs at least one, so "-", "1." and "1e" all fail.
            if (pos_ == from) fail("malformed number");
        };
        if (text_[pos_] == '-') ++pos_;
        digits();
        if (pos_ < text_.size() && text_[pos_] == '.') ++pos_, digits();
        if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
            ++pos_;
            if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
            digits();
        }
        return std::string(text_.substr(start, pos_ - start));
    }

    std::uint32_t readHex4() {
        if (pos_ + 4 > text_.size()) fail("unterminated \\u escape");
        std::uint32_t unit = 0;
        const auto result = std::from_chars(text_.data() + pos_, text_.data() + pos_ + 4, unit, 16);
        // from_chars stops at the first character that is not a hex digit, so comparing the end
        // pointer insists on all four: "00g1" stops at the g and fails.
        if (result.ptr != text_.data() + pos_ + 4) fail("malformed \\u escape");
        pos_ += 4;
        return unit;
    }

    std::uint32_t readEscapedCodePoint() {
        const std::uint32_t unit = readHex4();
        if (unit >= 0xD800 && unit <= 0xDBFF && text_.substr(pos_, 2) == "\\u") {
            const std::size_t save = pos_;
            pos_ += 2;
            const std::uint32_t low = readHex4();
            if (low >= 0xDC00 && low <= 0xDFFF) return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
            pos_ = save;
        }
        if (unit >= 0xD800 && unit <= 0xDFFF) { // a lone surrogate half: no character at all
            loneSurrogate_ = true;
            return 0xFFFD;
        }
        return unit;
    }

    // Encodes in one to four bytes; 0x20AC becomes E2 82 AC. The caller has already replaced lone
    // surrogates, so none is encoded here.
    static void appendCodePoint(std::string& out, std::uint32_t cp) {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }

    // Must start on the opening bracket, where peek left the position, and ends after the matching
    // close. The content is dropped but still has to be well formed, or the read ends here.
    void skipComposite(int depth) {
        if (depth >= kMaxDepth) fail("nested too deeply");
        const char open = text_[pos_++];
        const char close = open == '{' ? '}' : ']';
        if (peek() == close) {
            ++pos_;
            return;
        }
        do {
            if (open == '{') {
                readString();
                expect(':');
            }
            readValue(depth + 1);
        } while (nextOrClose(close));
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    bool rawControl_ = false;
    bool loneSurrogate_ = false;
};

// Lines and columns start at 1. A column counts bytes, not characters, so a two-byte letter moves
// it by two. The offset may equal the text size when the text ended too soon.
std::string describeAt(std::string_view text, std::size_t offset, const std::string& message) {
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line, column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + message;
}

// A key for a message line: control characters shown as \u escapes, not written raw into the log.
std::string escapedKey(const std::string& key) {
    std::string out;
    for (const char c : toValidUtf8(key)) {
        if (static_cast<unsigned char>(c) >= 0x20) {
            out.push_back(c);
            continue;
        }
        static constexpr char kHex[] = "0123456789abcdef";
        out += "\\u00";
        out.push_back(kHex[(c >> 4) & 0xf]);
        out.push_back(kHex[c & 0xf]);
    }
    return out;
}

// Gives nothing unless the whole token is a number. Being out of range is not a failure: the 1e+39
// that the writer uses for infinity must come back as infinity.
std::optional<float> toFloat(const std::string& token) {
    const char* first = token.data();
    const char* last = first + token.size();
    float f = 0;
    const auto result = fromChars(first, last, f);
    if (result.ec == std::errc() && result.ptr == last) return f;
    if (result.ec != std::errc::result_out_of_range) return std::nullopt;
    // Past the float range: round as a float conversion would, to infinity or to zero.
    double d = 0;
    // A double still holds values such as 1e-50 or 1e+39, and the cast then settles on zero or
    // infinity.
    const auto wide = fromChars(first, last, d);
    if (wide.ec == std::errc()) return static_cast<float>(d);
    // Past even the double range, the signs in the token decide: 1e-400 gives zero, -1e+400
    // negative infinity.
    const bool negative = token.front() == '-';
    const bool tiny = token.find("e-") != std::string::npos || token.find("E-") != std::string::npos;
    if (tiny) return negative ? -0.0f : 0.0f;
    return negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
}

// The whole token must be consumed, so "1.0" and "1e3" are refused along with out-of-range numbers
// such as 2147483648. Nothing is rounded or clamped.
std::optional<std::int32_t> toInt(const std::string& token) {
    std::int32_t v = 0;
    const auto result = std::from_chars(token.data(), token.data() + token.size(), v);
    if (result.ec != std::errc() || result.ptr != token.data() + token.size()) return std::nullopt;
    return v;
}

// What one map expects of its values, and how it stores them.
struct MapReader {
    std::string_view name;
    // Set as soon as the name turns up, even if its value is no object, so that the member is not
    // reported missing as well.
    bool seen = false;
};

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text), cursor_(text) {}

    // Good for one call, since the result is moved out at the end.
    SaveJsonReadResult run() {
        try {
            readRoot();
            if (!cursor_.atEnd()) cursor_.fail("unexpected text after the end of the data");
        } catch (const SyntaxError& error) {
            result_.problems.push_back(describeAt(text_, error.offset, error.message));
        }
        // Runs after a syntax error too, so a cut-off text also lists the maps it never reached.
        for (const auto& map : maps_) {
            if (!map.seen) result_.problems.push_back("member \"" + std::string(map.name) + "\" is missing");
        }
        return std::move(result_);
    }

private:
    void readRoot() {
        // Checked ahead of expect only to give a clearer message than a missing brace.
        if (cursor_.peek() != '{') cursor_.fail("the data is not a JSON object");
        cursor_.expect('{');
        if (cursor_.peek() == '}') {
            cursor_.expect('}');
            return;
        }
        do {
            const std::string name = cursor_.readString();
            cursor_.expect(':');
            readRootMember(name);
        } while (cursor_.nextOrClose('}'));
    }

    // Every path must consume the member's value completely, since readRoot goes straight on to
    // look for a comma or the closing brace.
    void readRootMember(const std::string& name) {
        for (std::size_t i = 0; i < maps_.size(); ++i) {
            if (maps_[i].name != name) continue;
            // The repeated map is still read, and its entries go through store into the same map
            // as the first.
            if (maps_[i].seen) result_.problems.push_back("member \"" + name + "\" appears twice");
            maps_[i].seen = true;
            if (cursor_.peek() != '{') {
                cursor_.readValue(1);
                result_.problems.push_back("member \"" + name + "\" is not an object");
                return;
            }
            readMap(i);
            return;
        }
        cursor_.readValue(1);
        result_.problems.push_back("unexpected member \"" + toValidUtf8(name) + "\" was ignored");
    }

    void readMap(std::size_t which) {
        cursor_.expect('{');
        if (cursor_.peek() == '}') {
            cursor_.expect('}');
            return;
        }
        bool more = true;
        while (more) {
            std::string key = cursor_.readString();
            cursor_.expect(':');
            // Two containers, the root object and this map, are already open.
            Scalar value = cursor_.readValue(2);
            // An entry counts only once what follows it proves it complete (a cut-off number
            // could otherwise pass for a smaller one).
            more = cursor_.nextOrClose('}');
            // Taking the flags with each entry keeps an oddity here from being charged to the next
            // one.
            store(which, std::move(key), std::move(value), cursor_.takeOddities());
        }
    }

    // Checks come before storing, and each rejection returns early, so a dropped entry leaves the
    // map untouched.
    void store(std::size_t which, std::string key, Scalar value, Cursor::Oddities odd) {
        // Returns void, so a case can report and leave in one return statement.
        const auto problem = [&](const char* expected) {
            result_.problems.push_back(std::string(maps_[which].name) + "." + toValidUtf8(key) +
                                       ": expected " + expected);
        };
        if (odd.rawControl) {
            result_.problems.push_back(std::string(maps_[which].name) + "." + escapedKey(key) +
                                       ": a control character that is not escaped; the entry is dropped");
            return;
        }
        // Unlike the faults around it, this one does not return: the entry is kept with the
        // replacement character in it.
        if (odd.loneSurrogate)
            result_.problems.push_back(std::string(maps_[which].name) + "." + toValidUtf8(key) +
                                       ": an escaped surrogate half without its partner, read as U+FFFD");
        // The game writes only valid UTF-8; anything else is damage, and two such keys could
        // otherwise turn into the same key when written back.
        if (!isValidUtf8(key) || (value.kind == ScalarKind::String && !isValidUtf8(value.text))) {
            result_.problems.push_back(std::string(maps_[which].name) + "." + toValidUtf8(key) +
                                       ": not valid UTF-8; the entry is dropped");
            return;
        }
        // Reports without refusing the entry. It must be asked before set, or every key would look
        // like a duplicate.
        const auto duplicate = [&](bool present) {
            if (present)
                result_.problems.push_back(std::string(maps_[which].name) + "." + key + ": appears twice");
        };
        GameDataClass& data = result_.data;
        switch (which) {
        case 0:
            if (value.kind != ScalarKind::Bool) return problem("true or false");
            duplicate(data.boolData.contains(key));
            data.boolData.set(key, value.boolean);
            return;
        case 1: {
            std::optional<float> f;
            if (value.kind == ScalarKind::Number) f = toFloat(value.text);
            // The writer puts a float that is not a number as null, so null has to restore it
            // here.
            if (value.kind == ScalarKind::Null) f = std::numeric_limits<float>::quiet_NaN();
            if (!f) return problem("a number");
            duplicate(data.floatData.contains(key));
            data.floatData.set(key, *f);
            return;
        }
        case 2: {
            const std::optional<std::int32_t> i =
                value.kind == ScalarKind::Number ? toInt(value.text) : std::optional<std::int32_t>();
            if (!i) return problem("a 32-bit whole number");
            duplicate(data.intData.contains(key));
            data.intData.set(key, *i);
            return;
        }
        default:
            if (value.kind != ScalarKind::String) return problem("text");
            duplicate(data.stringData.contains(key));
            data.stringData.set(key, std::move(value.text));
            return;
        }
    }

    std::string_view text_;
    Cursor cursor_;
    SaveJsonReadResult result_;
    // The order is tied to the switch in store, which picks the target by index: boolData is 0 and
    // stringData falls to the default case.
    std::array<MapReader, 4> maps_{{{"boolData"}, {"floatData"}, {"intData"}, {"stringData"}}};
};

} // namespace

SaveJsonReadResult readSaveJson(std::string_view text) {
    return Reader(text).run();
}

} // namespace sw
