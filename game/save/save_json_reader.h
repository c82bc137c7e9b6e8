// Reads the save file's JSON text in any layout, keeping whatever is readable.
//
// Accepts standard JSON plus the two escapes the save writer adds (\a for the bell, \0 for NUL).
// Damage never stops the read: a truncated or malformed text keeps every entry completed before
// the fault, an entry of the wrong type is dropped, unknown members are skipped. Each such fault
// is listed in `problems`, so the caller knows the file was not exactly what the game writes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/save/game_data_class.h"

namespace sw {

struct SaveJsonReadResult {
    GameDataClass data;
    // One line per fault, e.g. "line 3, column 9: expected ',' or '}'" or
    // "boolData.IsSoundOn: expected true or false". Empty when the text was exactly understood.
    std::vector<std::string> problems;
};

SaveJsonReadResult readSaveJson(std::string_view text);

} // namespace sw
