// UTF-8 checks for text that comes from outside (save files, data files, the command line), so
// that what the game writes back (log lines, snapshots, save files) is always valid UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace sw {

// True when the text is well-formed UTF-8 (no overlong forms, no surrogate halves, nothing
// above U+10FFFF).
bool isValidUtf8(std::string_view text);

// The text with every byte that is not part of a well-formed sequence replaced by U+FFFD.
std::string toValidUtf8(std::string_view text);

} // namespace sw
