// A small JSON document model for designer data and snapshots. Members keep their file order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sw {

class DataValue {
public:
    enum class Kind : std::uint8_t { Null, Bool, Number, String, Array, Object };
    using Array = std::vector<DataValue>;
    using Members = std::vector<std::pair<std::string, DataValue>>;

    DataValue() = default;
    DataValue(std::nullptr_t) {}
    DataValue(bool b) : kind_(Kind::Bool), bool_(b) {}
    DataValue(int n) : kind_(Kind::Number), number_(n), integral_(true) {}
    DataValue(std::int64_t n) : kind_(Kind::Number), number_(double(n)), integral_(true) {}
    DataValue(std::uint64_t n) : kind_(Kind::Number), number_(double(n)), integral_(true) {}
    DataValue(float n) : kind_(Kind::Number), number_(n) {}
    DataValue(double n) : kind_(Kind::Number), number_(n) {}
    DataValue(const char* s) : kind_(Kind::String), string_(s) {}
    DataValue(std::string s) : kind_(Kind::String), string_(std::move(s)) {}
    DataValue(std::string_view s) : kind_(Kind::String), string_(s) {}
    static DataValue array() {
        DataValue v;
        v.kind_ = Kind::Array;
        return v;
    }
    static DataValue object() {
        DataValue v;
        v.kind_ = Kind::Object;
        return v;
    }

    Kind kind() const { return kind_; }
    bool isNull() const { return kind_ == Kind::Null; }
    bool isBool() const { return kind_ == Kind::Bool; }
    bool isNumber() const { return kind_ == Kind::Number; }
    bool isIntegral() const { return kind_ == Kind::Number && integral_; }
    bool isString() const { return kind_ == Kind::String; }
    bool isArray() const { return kind_ == Kind::Array; }
    bool isObject() const { return kind_ == Kind::Object; }
    static std::string_view kindName(Kind kind);

    bool asBool() const { return bool_; }
    double asNumber() const { return number_; }
    const std::string& asString() const { return string_; }
    const Array& items() const { return items_; }
    Array& items() { return items_; }
    const Members& members() const { return members_; }
    Members& members() { return members_; }
    std::size_t size() const { return kind_ == Kind::Array ? items_.size() : members_.size(); }
    const DataValue& operator[](std::size_t i) const { return items_[i]; }

    // Object member lookup; nullptr when absent (or not an object).
    const DataValue* find(std::string_view key) const;
    DataValue* find(std::string_view key);
    // Sets (or replaces) a member, keeping the order of first insertion.
    DataValue& set(std::string key, DataValue value);
    DataValue& push(DataValue value);

    // Parses JSON text; on failure returns false with a message that names the line and column.
    static bool parse(std::string_view text, DataValue& out, std::string& error);
    // Writes JSON: indent 0 gives one compact line; otherwise the data-file layout with that many
    // spaces of indent (number arrays on one line, short arrays and objects on one line).
    std::string write(int indent = 2) const;

    bool operator==(const DataValue& o) const;

private:
    void writeTo(std::string& out, int indent, int depth) const;

    Kind kind_ = Kind::Null;
    bool bool_ = false;
    double number_ = 0;
    bool integral_ = false;
    std::string string_;
    Array items_;
    Members members_;
};

// Reads a whole file; false with an error line when it cannot be read.
bool readTextFile(const std::string& path, std::string& out, std::string& error);

} // namespace sw
