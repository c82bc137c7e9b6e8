// Where the save file lives: the per-user data folder, provided by the app as a World service
// (tests point it at a scratch folder). A file system may be provided too, to inject faults.
#pragma once

#include <string>

namespace sw {

struct SaveLocation {
    std::string folder;
};

} // namespace sw
