// Finds where a value of a parsed data file stands in its text, so an error can name the line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sw {

// One step from a value to one inside it: a member by name (its `occurrence`-th appearance, for a
// name written twice) or an array item by index.
struct JsonStep {
    std::string member;
    std::size_t index = 0; // the item, or the occurrence of the member (0 for the first)
    bool item = false;
};
using JsonPath = std::vector<JsonStep>;

// The line (from 1) on which the value at `path` starts in the JSON text; 0 when it is not there.
std::size_t lineOfValue(std::string_view text, const JsonPath& path);

} // namespace sw
