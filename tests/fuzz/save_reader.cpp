// The save file reader on any bytes: it never crashes, and whatever it keeps writes as valid
// UTF-8 that reads back cleanly and writes again byte for byte (a not-a-number float compares
// unequal to itself, so the texts are compared, not the data).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/utf8.h"
#include "game/save/save_json_reader.h"
#include "game/save/save_json_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const sw::SaveJsonReadResult read = sw::readSaveJson(text);
    const std::string written = sw::toSaveJson(read.data);
    if (!sw::isValidUtf8(written)) std::abort();
    const sw::SaveJsonReadResult again = sw::readSaveJson(written);
    if (!again.problems.empty()) std::abort(); // what the game writes always reads back cleanly
    if (sw::toSaveJson(again.data) != written) std::abort();
    return 0;
}
