// The data-file JSON reader on any bytes: it never crashes, and what it reads writes back as
// valid UTF-8 JSON that reads again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/utf8.h"
#include "engine/data/value.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    sw::DataValue value;
    std::string error;
    if (!sw::DataValue::parse(text, value, error)) {
        if (error.empty() || !sw::isValidUtf8(error)) std::abort();
        return 0;
    }
    const std::string written = value.write(0);
    if (!sw::isValidUtf8(written)) std::abort();
    sw::DataValue again;
    if (!sw::DataValue::parse(written, again, error)) std::abort();
    return 0;
}
