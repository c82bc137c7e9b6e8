// The script parser (--script) on any bytes: it never crashes; a refused script says which line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/headless/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<sw::ScriptEvent> events;
    std::string error;
    if (!sw::parseScript(text, events, error) && error.find("line") == std::string::npos) std::abort();
    return 0;
}
