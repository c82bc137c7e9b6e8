// The game's data files for tests: the copy the build put beside the binaries, or SALTWAKE_ASSETS.
#pragma once

#include <cstdlib>
#include <string>

namespace sw::test {

inline std::string assetsRoot() {
    const char* env = std::getenv("SALTWAKE_ASSETS");
    return env ? env : std::string(SALTWAKE_BINARY_DIR) + "/assets";
}

} // namespace sw::test
