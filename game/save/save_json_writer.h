// Writes the save file's JSON text: the fixed pretty form every saved file has, byte for byte.
//
// - An object is "{", a line end, its members separated by "," and a line end, a line end, the
//   object's own indentation and "}"; an empty object is "{", an empty line and the indented "}".
// - Members are indented by four spaces per level and written as "name": value.
// - Floats in the shortest text that reads back to the same float, ".0" appended when the text has
//   no ".", "e" or "E"; integers in decimal; text quoted with the escapes of appendJsonString.
// - Line ends are a single line feed; the text ends with one.
#pragma once

#include <string>
#include <string_view>

#include "game/save/game_data_class.h"

namespace sw {

// Appends text in double quotes. Escapes \" \\ \b \f \n \r \t, the bell as \a, NUL as \0, other
// control characters and every character above 127 as \u with four lowercase hex digits (a
// character outside the 16-bit range as its two surrogate halves; a byte that is not valid UTF-8
// as \ufffd). Member names are written the same way, so any key survives the file.
void appendJsonString(std::string& out, std::string_view text);

// Appends a float as described above. A value that is not a number is written as null and an
// infinite one as +-1e+39 (past the float range), so the file stays readable JSON.
void appendJsonFloat(std::string& out, float value);

// The complete text of the save file for the data.
std::string toSaveJson(const GameDataClass& data);
// The same, appended to out (lets a caller reuse one buffer).
void appendSaveJson(std::string& out, const GameDataClass& data);
void appendSaveJson(std::string& out, const GameDataEntries& data);

} // namespace sw
