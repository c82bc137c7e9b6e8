/*
 * Holds the editing, comparison and text output of the JSON value tree, plus the routine that
 * loads a whole file into a string. Output starts in write and recurses through writeTo, which
 * appends to one shared string; its indent argument selects the layout, and scalars go to
 * writeString and writeNumber. A positive indent first tries each non-empty container on one line
 * and falls back to one item per line when it is too long.
 */
#include "engine/data/value.h"

#include "engine/core/utf8.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/core/number_text.h"

namespace sw {

std::string_view DataValue::kindName(Kind kind) {
    switch (kind) {
    case Kind::Null:
        return "null";
    case Kind::Bool:
        return "a boolean";
    case Kind::Number:
        return "a number";
    case Kind::String:
        return "a string";
    case Kind::Array:
        return "an array";
    case Kind::Object:
        return "an object";
    }
    return "?";
}

// Linear search, so members keep their insertion order. A value that is not an object has no
// members and gives null, the same as a missing key.
const DataValue* DataValue::find(std::string_view key) const {
    if (kind_ != Kind::Object) return nullptr;
    for (const auto& [k, v] : members_)
        if (k == key) return &v;
    return nullptr;
}

DataValue* DataValue::find(std::string_view key) {
    return const_cast<DataValue*>(static_cast<const DataValue*>(this)->find(key));
}

// A null value turns into an object on its first set. An existing key is overwritten in place and
// keeps its position, so keys stay unique and the output order is stable.
DataValue& DataValue::set(std::string key, DataValue value) {
    if (kind_ == Kind::Null) kind_ = Kind::Object;
    if (DataValue* existing = find(key)) return *existing = std::move(value);
    members_.emplace_back(std::move(key), std::move(value));
    return members_.back().second;
}

DataValue& DataValue::push(DataValue value) {
    if (kind_ == Kind::Null) kind_ = Kind::Array;
    items_.push_back(std::move(value));
    return items_.back();
}

// integral_ takes no part, so 2 stored as an integer equals 2.0. Objects compare member by member
// in order: the same keys set in another order are unequal.
bool DataValue::operator==(const DataValue& o) const {
    if (kind_ != o.kind_) return false;
    switch (kind_) {
    case Kind::Null:
        return true;
    case Kind::Bool:
        return bool_ == o.bool_;
    case Kind::Number:
        return number_ == o.number_;
    case Kind::String:
        return string_ == o.string_;
    case Kind::Array:
        return items_ == o.items_;
    case Kind::Object:
        return members_ == o.members_;
    }
    return false;
}

static void writeString(std::string& out, const std::string& text) {
    // Snapshots are read back by JSON readers: text from outside never breaks them.
    const std::string s = toValidUtf8(text);
    out += '"';
    // The bytes must be unsigned: where char is signed, UTF-8 bytes from 0x80 up would be negative
    // and fall into the control character branch below.
    for (unsigned char c : s) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += char(c);
            }
        }
    }
    out += '"';
}

static void writeNumber(std::string& out, double n, bool integral) {
    if (!std::isfinite(n)) {
        out += "null"; // JSON has no infinities; a reader sees "no value"
        return;
    }
    // Whole values print without a fraction or exponent, so 3.0 gives 3. Below 1e15 a double holds
    // each whole number exactly; values flagged integral take this path at any size.
    if (integral || (n == std::floor(n) && std::fabs(n) < 1e15)) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", n);
        out += buf;
        return;
    }
    // Shortest text that reads back as the same float (designer values are floats).
    char buf[64];
    const auto f = float(n);
    // A float 0.1 widened to double is 0.10000000149011612; it passes this test and prints as 0.1.
    // A double that needs more precision than a float has fails it and keeps its own digits.
    if (double(f) == n || std::fabs(double(f) - n) < 1e-12 * std::fabs(n)) {
        auto r = toChars(buf, buf + sizeof buf, f);
        out.append(buf, r.ptr);
    } else {
        auto r = toChars(buf, buf + sizeof buf, n);
        out.append(buf, r.ptr);
    }
}

// The one text layout of data files and snapshots: arrays of numbers always on one line; any
// other array or object on one line when it fits in kLineWidth columns, else one item per line.
static constexpr std::size_t kLineWidth = 100;

void DataValue::writeTo(std::string& out, int indent, int depth) const {
    // Called only with a positive indent; a negative product would convert to an enormous count.
    const auto newline = [&](int d) {
        out += '\n';
        out.append(std::size_t(indent * d), ' ');
    };
    switch (kind_) {
    case Kind::Null:
        out += "null";
        return;
    case Kind::Bool:
        out += bool_ ? "true" : "false";
        return;
    case Kind::Number:
        writeNumber(out, number_, integral_);
        return;
    case Kind::String:
        writeString(out, string_);
        return;
    case Kind::Array:
    case Kind::Object:
        break;
    }
    // Handled before the layout choice, so an empty container never spans lines.
    if (size() == 0) {
        out += kind_ == Kind::Array ? "[]" : "{}";
        return;
    }
    if (indent > 0) {
        bool numbers = kind_ == Kind::Array;
        for (const auto& i : items_)
            numbers = numbers && (i.isNumber() || i.isBool() || i.isNull());
        // Measuring from the last line break counts the indentation and key already written. After
        // two spaces and "fields": with its trailing space, 12 columns are used and 88 remain.
        const std::size_t lineStart = out.rfind('\n') == std::string::npos ? 0 : out.rfind('\n') + 1;
        const std::size_t mark = out.size();
        // The attempt goes straight into out; nested values inherit the -1 and make no attempts of
        // their own. If the line is too long, resize drops it and the code below lays the
        // container out again with line breaks.
        writeTo(out, -1, depth);
        if (numbers || out.size() - lineStart <= kLineWidth) return;
        out.resize(mark);
    }
    // indent < 0: one line with spaces after separators; indent 0: compact.
    const bool spaced = indent < 0;
    const bool lines = indent > 0;
    if (kind_ == Kind::Array) {
        out += '[';
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (i) out += spaced ? ", " : ",";
            if (lines) newline(depth + 1);
            items_[i].writeTo(out, indent, depth + 1);
        }
        if (lines) newline(depth);
        out += ']';
        return;
    }
    out += spaced ? "{ " : "{";
    for (std::size_t i = 0; i < members_.size(); ++i) {
        if (i) out += spaced ? ", " : ",";
        if (lines) newline(depth + 1);
        writeString(out, members_[i].first);
        out += indent != 0 ? ": " : ":";
        members_[i].second.writeTo(out, indent, depth + 1);
    }
    if (lines) newline(depth);
    out += spaced ? " }" : "}";
}

std::string DataValue::write(int indent) const {
    std::string out;
    writeTo(out, indent, 0);
    return out;
}

// On failure returns false with out empty and error starting with the path; on success error is
// left untouched.
bool readTextFile(const std::string& path, std::string& out, std::string& error) {
    out.clear();
    // Non-blocking, and regular files only: a FIFO or a folder named as a file is an error, never
    // a hang or an empty text.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = path + ": cannot be opened";
        return false;
    }
    struct stat info {};
    // Checking the open descriptor, not the path, ensures that the file tested is the one read.
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (!ok) error = path + ": not a regular file";
    char buffer[65536];
    while (ok) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal interrupted the read before any data arrived, so it is simply repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ok = false;
            error = path + ": cannot be read";
        } else if (n == 0) {
            break;
        } else {
            out.append(buffer, std::size_t(n));
        }
    }
    ::close(fd);
    // A read error can come after some blocks were appended; the partial text is dropped so a
    // caller never sees half a file.
    if (!ok) out.clear();
    return ok;
}

} // namespace sw
