/*
 * Keeps named integers in a sorted map, either purely in memory with a list of writes, or mirrored
 * to a text file. The file-backed store reads its file once, in the constructor; from then on
 * lookups use the map alone, and each change rewrites the whole file from it. Names go through
 * escapeKey when saved and unescapeKey when loaded, so a '=' or line break inside a name cannot be
 * taken for the separator or the end of an entry.
 */
#include <cctype>
#include <charconv>
#include <sstream>

#include "engine/core/log.h"
#include "engine/services/services.h"

namespace sw {

namespace {

bool needsEscape(char c) {
    return c == '%' || c == '=' || c == '\n' || c == '\r';
}

// Writes each reserved character as '%' and two hex digits: '=' is 0x3D, so "a=b" becomes "a%3Db".
// '%' is reserved too, otherwise a name that really contains "%3D" would load back as "=".
std::string escapeKey(std::string_view key) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : key) {
        if (needsEscape(c)) {
            out += '%';
            out += kHex[(static_cast<unsigned char>(c) >> 4) & 0xf];
            out += kHex[static_cast<unsigned char>(c) & 0xf];
        } else {
            out += c;
        }
    }
    return out;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::optional<std::string> unescapeKey(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both digits must lie inside the text: "%4" has size 2, so 0 + 2 >= 2 refuses it, while
        // "%41" passes and yields 4 * 16 + 1 = 65, 'A'.
        if (i + 2 >= text.size()) return std::nullopt;
        const int hi = hexValue(text[i + 1]);
        const int lo = hexValue(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += char(hi * 16 + lo);
        i += 2;
    }
    return out;
}

} // namespace

// ---- In memory -----------------------------------------------------------------------------

int MemoryPreferenceStore::getInt(std::string_view key, int fallback) const {
    const auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

void MemoryPreferenceStore::setInt(std::string_view key, int value) {
    values_.insert_or_assign(std::string(key), value);
    // Recorded even when the value is unchanged; the file store returns early in that case.
    writes_.push_back("set " + std::string(key) + "=" + std::to_string(value));
}

bool MemoryPreferenceStore::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void MemoryPreferenceStore::deleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
    // An absent key still leaves a "delete" record.
    writes_.push_back("delete " + std::string(key));
}

// ---- In a file -----------------------------------------------------------------------------

FilePreferenceStore::FilePreferenceStore(DataFolder& folder, Log& log) : folder_(folder), log_(log) {
    load();
}

int FilePreferenceStore::getInt(std::string_view key, int fallback) const {
    const auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

void FilePreferenceStore::setInt(std::string_view key, int value) {
    const auto it = values_.find(key);
    // Setting the value already held costs no disk write.
    if (it != values_.end() && it->second == value) return;
    values_.insert_or_assign(std::string(key), value);
    save();
}

bool FilePreferenceStore::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void FilePreferenceStore::deleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    save();
}

void FilePreferenceStore::load() {
    const std::filesystem::path path = folder_.file(kFileName);
    constexpr std::size_t kMaxBytes = 1u << 20; // a real one holds a line or two
    std::string text, readError;
    bool missing = false;
    if (!readRegularFile(path, kMaxBytes, text, readError, missing)) {
        if (!missing) log_.warning(readError + "; the preferences start empty");
        return; // first run: nothing stored yet
    }
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // getline removes only '\n'. In a file with CRLF endings the leftover '\r' would follow
        // the number and get the line refused.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const std::size_t eq = line.find('=');
        std::optional<std::string> key;
        int value = 0;
        // The first '=' is the separator, since those inside names are escaped; eq > 0 refuses a
        // line with no name, such as "=5".
        bool ok = eq != std::string::npos && eq > 0;
        if (ok) key = unescapeKey(std::string_view(line).substr(0, eq));
        if (ok && key) {
            const char* first = line.data() + eq + 1;
            const char* last = line.data() + line.size();
            const auto [end, error] = std::from_chars(first, last, value);
            // The number must fill the rest of the line: "12x" stops at 'x', before last, and is
            // refused, as are a leading space or '+', an empty value and a number too large for
            // int.
            ok = error == std::errc() && end == last && first != last;
        }
        if (!ok || !key) {
            log_.warning(path.string() + " line " + std::to_string(number) +
                         ": expected 'name=integer'; the line is skipped");
            continue;
        }
        // When a name appears twice, the later line wins.
        values_.insert_or_assign(std::move(*key), value);
    }
}

void FilePreferenceStore::save() {
    if (!folder_.ensureExists()) return; // already reported by the folder
    std::string text = "# Saltwake preferences: one name=integer per line\n";
    // The map is sorted, so the same entries always produce the same text.
    for (const auto& [key, value] : values_)
        text += escapeKey(key) + "=" + std::to_string(value) + "\n";
    std::string error;
    if (!writeFileAtomically(folder_.file(kFileName), text, error, folder_.folderSync()))
        log_.error("Preferences not saved: " + error);
}

} // namespace sw
