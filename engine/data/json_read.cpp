// The only place that sees the JSON parsing library: it turns text into our DataValue.
#include <nlohmann/json.hpp>

#include "engine/data/value.h"

namespace sw {

namespace {

// Builds the tree as the parser reports each token. The stack holds the open containers, innermost
// last, and keys holds a name waiting for its value. The stack's pointers stay good because values
// are added to the innermost container alone, so the list that holds an open container doesn't
// grow until that container is closed.
struct Builder : nlohmann::json_sax<nlohmann::json> {
    std::vector<DataValue*> stack;
    std::vector<std::string> keys;
    DataValue root;
    bool haveRoot = false;
    std::string error;

    // Places a finished value or a newly opened container: at the root, at the end of an array, or
    // under the waiting key. In {"a": {"b": 1}} the key "a" is used up when the inner object
    // opens, before "b" arrives. A repeated key is appended as another member, not merged.
    void put(DataValue v) {
        if (stack.empty()) {
            root = std::move(v);
            haveRoot = true;
            return;
        }
        DataValue* top = stack.back();
        if (top->isArray()) {
            top->push(std::move(v));
        } else {
            top->members().emplace_back(std::move(keys.back()), std::move(v));
            keys.pop_back();
        }
    }
    // Address of the value just put, so it must be asked for straight after put() and before the
    // stack changes.
    DataValue* last() {
        if (stack.empty()) return &root;
        DataValue* top = stack.back();
        return top->isArray() ? &top->items().back() : &top->members().back().second;
    }
    bool null() override {
        put(DataValue());
        return true;
    }
    bool boolean(bool b) override {
        put(DataValue(b));
        return true;
    }
    bool number_integer(number_integer_t n) override {
        put(DataValue(std::int64_t(n)));
        return true;
    }
    bool number_unsigned(number_unsigned_t n) override {
        put(DataValue(std::uint64_t(n)));
        return true;
    }
    bool number_float(number_float_t n, const string_t&) override {
        put(DataValue(double(n)));
        return true;
    }
    bool string(string_t& s) override {
        put(DataValue(std::move(s)));
        return true;
    }
    bool binary(binary_t&) override { return false; }
    // The container is moved into its parent first and its address taken there; a pointer to the
    // temporary would dangle.
    bool start_object(std::size_t) override {
        put(DataValue::object());
        stack.push_back(last());
        return true;
    }
    bool key(string_t& k) override {
        keys.push_back(std::move(k));
        return true;
    }
    bool end_object() override {
        stack.pop_back();
        return true;
    }
    bool start_array(std::size_t) override {
        put(DataValue::array());
        stack.push_back(last());
        return true;
    }
    bool end_array() override {
        stack.pop_back();
        return true;
    }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& ex) override {
        // DataValue::parse searches for the words "at byte " and reads the number after them, so
        // the two must change together.
        error = "not valid JSON at byte " + std::to_string(position) + ": " + ex.what();
        return false;
    }
};

void lineAndColumn(std::string_view text, std::size_t byte, std::size_t& line, std::size_t& column) {
    line = 1;
    column = 1;
    for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
}

// Deeper than any designer file goes; deep enough input would otherwise overflow the stack of
// everything that walks (or destroys) the value.
constexpr int kMaxNesting = 256;

// Finds what the parser must never see: a NUL byte (it would end the text early, silently
// dropping the rest) and nesting past kMaxNesting. False with the error's place and message.
bool screen(std::string_view text, std::size_t& at, std::string& message) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Tested before the string state, so a NUL inside a string is caught too.
        if (c == '\0') {
            at = i, message = "a NUL byte, which JSON text never holds";
            return false;
        }
        if (inString) {
            // The character after a backslash is skipped, so \" does not end the string. Brackets
            // inside strings must not count as nesting.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            // 256 open brackets pass and the 257th fails, with its own offset as the place.
            if (++depth > kMaxNesting) {
                at = i, message = "nested deeper than " + std::to_string(kMaxNesting) + " levels";
                return false;
            }
        } else if (c == '}' || c == ']') {
            // Unmatched closing brackets may take the depth below zero; the parser reports those.
            --depth;
        }
    }
    return true;
}

} // namespace

bool DataValue::parse(std::string_view text, DataValue& out, std::string& error) {
    std::size_t badByte = 0;
    std::string message;
    if (!screen(text, badByte, message)) {
        std::size_t line, column;
        lineAndColumn(text, badByte, line, column);
        error = "not valid JSON at line " + std::to_string(line) + ", column " + std::to_string(column) +
                ": " + message;
        return false;
    }
    Builder b;
    // The last argument makes the parser strict: text left over after the value is an error.
    const bool ok =
        nlohmann::json::sax_parse(text.begin(), text.end(), &b, nlohmann::json::input_format_t::json, true);
    if (!ok || !b.haveRoot) {
        error = b.error.empty() ? "not valid JSON" : b.error;
        // Turn the byte offset into a line and column a designer can find.
        const auto at = error.find("at byte ");
        if (at != std::string::npos) {
            // The 8 skips "at byte ". The parser counts the bytes read including the bad one, so
            // position 5 means offset 4.
            std::size_t byte = std::strtoull(error.c_str() + at + 8, nullptr, 10);
            std::size_t line, column;
            lineAndColumn(text, byte > 0 ? byte - 1 : 0, line, column);
            error = "not valid JSON at line " + std::to_string(line) + ", column " + std::to_string(column);
        }
        return false;
    }
    // Reached on success only, so a failed parse leaves out as it was.
    out = std::move(b.root);
    return true;
}

} // namespace sw
