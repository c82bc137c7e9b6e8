// What the canonical rewrite refuses before it changes anything: a member written twice, a field
// value that does not read (an unknown enumeration name), a "#id" reference to no object of the
// file. Errors name the file, the line and the member.
#pragma once

#include <string>
#include <string_view>

#include "engine/data/canonical.h"

namespace sw {

// True when the parsed file (of that text) may be rewritten; else false with `error` set.
bool checkDataFile(const DataValue& data, DataFileKind kind, World& world, Registry& registry,
                   const std::string& fileName, std::string_view text, std::string& error);

} // namespace sw
