// Reading and writing the save file as a whole.
//
// A write never leaves a half-written file behind: the text goes to "<path>.tmp" beside the file,
// is flushed to the device, and then replaces the file in one rename, so after a crash at any
// moment the file holds either the old or the new text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/services/save_file_system.h"
#include "game/save/game_data_class.h"

namespace sw {

// The largest save file the game reads. A real one holds a few kilobytes; anything far larger is
// damage, and reading it would only stall the start.
inline constexpr std::size_t kMaxSaveFileBytes = 4u * 1024u * 1024u;

// Writes the data in the save file's text form (see save_json_writer.h) to path. Returns an empty
// text on success, else what failed (naming the file and the system's reason).
std::string saveJsonFile(SaveFileSystem& fs, const std::string& path, const GameDataClass& data);

// Asks replaceFile to move the file it replaces out of the way first (see keepAside).
struct KeepAside {
    std::string path;  // where the old file went
    std::string error; // set when it could not be moved: then nothing was replaced
};

// Replaces the file at path with exactly these bytes, as described above. With `aside`, the old
// file is moved to "<path>.damaged-N" once the new text is safely in the temporary, and only then
// is the new text renamed into place: a failing write (a full disk) leaves the old file where it
// was, never no file at all.
std::string replaceFile(SaveFileSystem& fs, const std::string& path, std::string_view bytes,
                        KeepAside* aside = nullptr);

struct LoadedSaveFile {
    enum class State {
        Missing, // no file: a fresh install
        Read,    // the file was exactly understood
        Damaged, // unreadable or not what the game writes; `data` holds what could be read
    };
    State state = State::Missing;
    GameDataClass data;
    std::string error;       // for Damaged: the first fault, and how many more there were
    std::size_t entries = 0; // entries recovered
};

LoadedSaveFile loadJsonFile(SaveFileSystem& fs, const std::string& path);

// Moves a damaged file out of the way to the first free name "<path>.damaged-N" (never replacing
// an earlier one). Returns the new path, or an empty text with `error` set when it could not.
std::string keepAside(SaveFileSystem& fs, const std::string& path, std::string& error);

} // namespace sw
