// Every #include of engine/, game/, platform/ and app/ against the floor table that the build writes
// (build/module_floors.txt, from cmake/modules.cmake): a file may include only headers of its own
// module and of the modules below it. The build already refuses such an include where it compiles
// the file; this also covers the files the build leaves out (the other window platform).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Floor {
    std::string module;
    std::set<std::string> reach; // folders its files may include from
};

// Folder (relative to the repository) -> the module that builds it.
using FloorTable = std::map<std::string, Floor>;

std::vector<std::string> splitList(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream in(text);
    for (std::string item; std::getline(in, item, ';');)
        if (!item.empty()) out.push_back(item);
    return out;
}

FloorTable parseFloors(std::istream& in) {
    FloorTable table;
    for (std::string line; std::getline(in, line);) {
        const auto a = line.find('|'), b = line.find('|', a + 1);
        if (a == std::string::npos || b == std::string::npos) continue;
        Floor floor{line.substr(0, a), {}};
        for (const auto& dir : splitList(line.substr(b + 1)))
            floor.reach.insert(dir);
        for (const auto& dir : splitList(line.substr(a + 1, b - a - 1)))
            table[dir] = floor;
    }
    return table;
}

std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash);
}

// The includes of one file (at `path`, relative to the repository) that its floor may not make.
std::vector<std::string> wrongIncludes(const FloorTable& table, const std::string& path, std::istream& text) {
    std::vector<std::string> wrong;
    const auto floor = table.find(folderOf(path));
    if (floor == table.end()) return {path + ": in a folder that no module of the build owns"};
    static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    int lineNumber = 0;
    for (std::string line; std::getline(text, line);) {
        ++lineNumber;
        std::smatch m;
        if (!std::regex_search(line, m, include)) continue;
        const std::string header = m[1];
        const std::string folder = folderOf(header);
        if (floor->second.reach.count(folder)) continue;
        const auto owner = table.find(folder);
        wrong.push_back(path + ":" + std::to_string(lineNumber) + " (" + floor->second.module +
                        ") includes " + header +
                        (owner == table.end() ? ", which no module owns"
                                              : " of " + owner->second.module + ", not a floor below"));
    }
    return wrong;
}

TEST(Floors, NoFileIncludesAHeaderAboveItsFloor) {
    std::ifstream tableFile(std::string(SALTWAKE_BINARY_DIR) + "/module_floors.txt");
    ASSERT_TRUE(tableFile) << "the build writes module_floors.txt when it configures";
    const FloorTable table = parseFloors(tableFile);
    ASSERT_TRUE(table.count("game/ui") && table.count("platform/web") && table.count("app"));

    const fs::path root = SALTWAKE_SOURCE_DIR;
    std::vector<std::string> wrong;
    int files = 0;
    for (const char* top : {"engine", "game", "platform", "app"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            const std::string path = fs::relative(entry.path(), root).generic_string();
            std::ifstream text(entry.path());
            for (auto& w : wrongIncludes(table, path, text))
                wrong.push_back(std::move(w));
            ++files;
        }
    }
    EXPECT_GT(files, 100);
    std::string report;
    for (const auto& w : wrong)
        report += w + "\n";
    EXPECT_TRUE(wrong.empty()) << report;
}

TEST(Floors, AnIncludeIsCheckedAgainstTheFloorsBelowOnly) {
    std::istringstream tableText("game_data|game/data|engine/core;game/data\n"
                                 "game_hud|game/hud|engine/core;game/data;game/hud\n");
    const FloorTable table = parseFloors(tableText);
    struct Case {
        const char* file;
        const char* text;
        bool allowed;
    };
    const Case cases[] = {
        {"game/hud/a.cpp", "#include \"game/hud/a.h\"", true},
        {"game/hud/a.cpp", "#include \"game/data/b.h\"", true},
        {"game/hud/a.cpp", "  #  include \"engine/core/c.h\"", true},
        {"game/hud/a.cpp", "#include <vector>", true},
        {"game/data/b.cpp", "// #include \"game/hud/a.h\" in a comment", true},
        {"game/data/b.cpp", "#include \"game/hud/a.h\"", false},
        {"game/data/b.cpp", "#include \"game/flow/x.h\"", false},
        {"game/other/c.cpp", "", false},
    };
    for (const Case& c : cases) {
        std::istringstream text(c.text);
        EXPECT_EQ(wrongIncludes(table, c.file, text).empty(), c.allowed) << c.file << ": " << c.text;
    }
}

} // namespace
