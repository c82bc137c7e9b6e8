// A headless run of the whole app in a fresh folder of its own (data in DIR/data), with an
// optional script.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/options.h"

namespace sw::test {

inline AppOptions freshRun(const std::string& name, const std::string& script = {}) {
    const std::string dir = ::testing::TempDir() + "/" + name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    AppOptions o;
    o.headless = true;
    o.dataDir = dir + "/data";
    if (!script.empty()) {
        o.script = dir + "/script.jsonl";
        std::ofstream(o.script) << script;
    }
    return o;
}

} // namespace sw::test
