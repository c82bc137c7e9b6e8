// Where the command-line tools write their files: the snapshot of --state-out and the rewrites of
// --canonicalize.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace sw {

// What --state-out may name, by the kind of file at the path (st_mode's type bits; 0 for none).
enum class StateOutTarget {
    File,    // a regular file or nothing yet: replaced whole, as every file the game writes
    Stream,  // a pipe or a character device (/dev/stdout, /dev/null): written into
    Refused, // a block device, a folder, a socket: never written
};
StateOutTarget stateOutTargetOf(unsigned fileType);

// Empty when --state-out may write to the path, else a one-line error naming it (exit status 2).
std::string stateOutProblem(const std::string& path);
// Writes the snapshot text to the path as its kind asks; false with a one-line error.
bool writeStateOut(const std::string& path, std::string_view text, std::string& error);

// The file a path names once its links are followed (the path itself when it is no link): a
// rewrite goes there, so the link stays a link.
std::filesystem::path throughLinks(const std::filesystem::path& path);

} // namespace sw
