/*
 * Turns a path of member and item steps into a line number by rescanning the JSON text, without
 * building a document. One cursor moves forward only: each step enters an object or array, skips
 * the values ahead of the wanted one and stops before it, where the next step begins. The line
 * comes from the newlines behind the cursor.
 */
#include "engine/data/json_lines.h"

#include <algorithm>

namespace sw {

namespace {

// Walks JSON text the parser has already accepted, so it only needs to find its way.
class Walker {
public:
    explicit Walker(std::string_view text) : text_(text) {}

    // Moves to the start of the value at the path; false when a step finds nothing.
    bool follow(const JsonPath& path) {
        space();
        for (const JsonStep& step : path) {
            if (!(step.item ? intoItem(step.index) : intoMember(step.member, step.index))) return false;
            space();
        }
        return pos_ < text_.size();
    }
    std::size_t line() const {
        return std::size_t(1) + std::size_t(std::count(text_.begin(), text_.begin() + long(pos_), '\n'));
    }

private:
    void space() {
        while (pos_ < text_.size() &&
               (text_[pos_] == ' ' || text_[pos_] == '\n' || text_[pos_] == '\r' || text_[pos_] == '\t'))
            ++pos_;
    }
    // Moves past whitespace even when the answer is false; at(':') is called just for that, and
    // the caller then steps over the colon.
    bool at(char c) {
        space();
        return pos_ < text_.size() && text_[pos_] == c;
    }
    // Reads a string; escapes are kept as written except \" and \\, which member names use.
    std::string string() {
        std::string out;
        ++pos_; // the opening quote
        while (pos_ < text_.size() && text_[pos_] != '"') {
            // Stepping over the backslash keeps an escaped quote from ending the string.
            if (text_[pos_] == '\\' && pos_ + 1 < text_.size()) ++pos_;
            out.push_back(text_[pos_++]);
        }
        ++pos_;
        return out;
    }
    void skip() {
        space();
        if (pos_ >= text_.size()) return;
        const char c = text_[pos_];
        if (c == '"') {
            string();
        } else if (c == '{' || c == '[') {
            const char close = c == '{' ? '}' : ']';
            ++pos_;
            while (!at(close) && pos_ < text_.size()) {
                if (c == '{') {
                    space();
                    string();
                    at(':');
                    ++pos_;
                }
                skip();
                if (at(',')) ++pos_;
            }
            ++pos_;
        } else {
            // Numbers, true, false and null have no closing mark, so they run to the next comma or
            // closing bracket, which is left for the caller.
            while (pos_ < text_.size() && text_[pos_] != ',' && text_[pos_] != '}' && text_[pos_] != ']')
                ++pos_;
        }
    }
    bool intoMember(const std::string& name, std::size_t occurrence) {
        if (!at('{')) return false;
        ++pos_;
        while (!at('}') && pos_ < text_.size()) {
            space();
            const std::string key = string();
            at(':');
            ++pos_;
            // The count drops only on a matching name: with occurrence 1, the first match lowers
            // it to 0 and is skipped, and the second returns with the cursor just after its colon.
            if (key == name && occurrence-- == 0) return true;
            skip();
            if (at(',')) ++pos_;
        }
        return false;
    }
    bool intoItem(std::size_t index) {
        if (!at('[')) return false;
        ++pos_;
        for (std::size_t i = 0; !at(']') && pos_ < text_.size(); ++i) {
            if (i == index) return true;
            skip();
            if (at(',')) ++pos_;
        }
        return false;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

} // namespace

std::size_t lineOfValue(std::string_view text, const JsonPath& path) {
    Walker walker(text);
    return walker.follow(path) ? walker.line() : 0;
}

} // namespace sw
