/*
 * Follows file names from the command-line flag to the rewritten files: the parser collects them,
 * and canonicalizeDataFiles rewrites valid ones in place and returns 0, or 1 when one is bad.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/data_files.h"
#include "app/options.h"
#include "engine/data/value.h"

using namespace sw;

namespace {

std::string readAll(const std::string& path) {
    std::string text, error;
    readTextFile(path, text, error);
    return text;
}

} // namespace

TEST(CanonicalizeTool, RewritesValidFilesInPlaceAndLeavesBadOnesUntouched) {
    AppOptions o;
    std::string error;
    ASSERT_TRUE(parseOptions({"--canonicalize", "a.json", "b.json"}, o, error)) << error;
    EXPECT_EQ(o.canonicalize, (std::vector<std::string>{"a.json", "b.json"}));

    const std::string dir = ::testing::TempDir() + "/canonicalize_tool/scenes";
    std::filesystem::create_directories(dir);
    const std::string loose = dir + "/Loose.json", bad = dir + "/Bad.json";
    const char* badText = R"({"format": 9, "objects": []})";
    // Valid but not canonical: the keys are out of order, and "active" and "position" spell out
    // values that the canonical text drops.
    std::ofstream(loose)
        << R"({"objects": [{"active": true, "name": "A", "position": [0, 0, 0]}], "format": 1})";
    std::ofstream(bad) << badText;
    EXPECT_EQ(canonicalizeDataFiles({loose}), 0);
    const std::string canonical = "{ \"format\": 1, \"objects\": [{ \"name\": \"A\" }] }\n";
    EXPECT_EQ(readAll(loose), canonical);
    // A second pass over canonical text must change nothing, or files would keep changing with
    // each use of the tool.
    EXPECT_EQ(canonicalizeDataFiles({loose}), 0);
    EXPECT_EQ(readAll(loose), canonical);
    EXPECT_EQ(canonicalizeDataFiles({bad, loose}), 1);
    EXPECT_EQ(readAll(bad), badText);
}
