/*
 * Writes small JSON files, runs canonicalizeDataFiles over them in place, and compares the return
 * code, the messages on stderr and the text left on disk. A return of 0 means the files given were
 * accepted, 1 that one was refused, and a refused file must keep its text exactly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/data_files.h"
#include "app/options.h"
#include "engine/data/value.h"

using namespace sw;

namespace {

// A failed read is not reported here; it shows when the caller compares the text.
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
    // Every word after the flag is taken as a file, in the order given.
    EXPECT_EQ(o.canonicalize, (std::vector<std::string>{"a.json", "b.json"}));

    const std::string dir = ::testing::TempDir() + "/canonicalize_tool/scenes";
    std::filesystem::create_directories(dir);
    const std::string loose = dir + "/Loose.json", bad = dir + "/Bad.json";
    const char* badText = R"({"format": 9, "objects": []})";
    // Members holding their default values disappear ("active": true and the zero position), and
    // "format" moves ahead of "objects". The temporary stream closes at the end of the statement,
    // so the file is complete before the tool reads it.
    std::ofstream(loose)
        << R"({"objects": [{"active": true, "name": "A", "position": [0, 0, 0]}], "format": 1})";
    std::ofstream(bad) << badText;
    EXPECT_EQ(canonicalizeDataFiles({loose}), 0);
    const std::string canonical = "{ \"format\": 1, \"objects\": [{ \"name\": \"A\" }] }\n";
    EXPECT_EQ(readAll(loose), canonical);
    // Canonical text must come out unchanged, or every further pass would alter the files again.
    EXPECT_EQ(canonicalizeDataFiles({loose}), 0);
    EXPECT_EQ(readAll(loose), canonical);
    // One bad file makes the whole call return 1, even with a good one beside it.
    EXPECT_EQ(canonicalizeDataFiles({bad, loose}), 1);
    EXPECT_EQ(readAll(bad), badText);

    // The check makes each component on its own to read its defaults: one that hooks into its
    // object's Transform once attached comes apart cleanly unattached.
    const std::string widget = dir + "/Widget.json";
    std::ofstream(widget)
        << R"({"format": 1, "objects": [{"name": "W", "components": [{"type": "RectTransform"}]}]})";
    EXPECT_EQ(canonicalizeDataFiles({widget}), 0);
}

TEST(CanonicalizeTool, RefusesWhatALoadWouldNotReadNamingTheLineAndLeavesTheFileAsItIs) {
    const std::string dir = ::testing::TempDir() + "/canonicalize_refusals/templates";
    std::filesystem::create_directories(dir);
    const struct {
        const char* name;
        const char* text;
        std::vector<std::string> mustMention;
    } cases[] = {
        {"a member written twice",
         "{\n  \"name\": \"T\",\n  \"active\": true,\n  \"active\": false\n}\n",
         {"T.json:4:", "member 'active' appears twice"}},
        {"an unknown enumeration name",
         "{\n  \"name\": \"T\",\n  \"components\": [\n    { \"type\": \"Animator\",\n"
         "      \"fields\": { \"updateMode\": \"sideways\" } }\n  ]\n}\n",
         {"T.json:5:", "Animator.updateMode", "sideways"}},
        {"a reference to an id no object has",
         "{\n  \"name\": \"T\",\n  \"components\": [{ \"type\": \"Button\",\n"
         "    \"fields\": { \"targetGraphic\": { \"object\": \"#Gone\", \"component\": \"Image\" } } }]\n}\n",
         {"T.json:4:", "Button.targetGraphic", "\"#Gone\"", "no object of this file has the id 'Gone'"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir + "/T.json";
        // Opening the stream empties the file, so each case replaces the text of the one before.
        std::ofstream(path) << c.text;
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(canonicalizeDataFiles({path}), 1);
        const std::string error = ::testing::internal::GetCapturedStderr();
        for (const std::string& word : c.mustMention)
            EXPECT_NE(error.find(word), std::string::npos) << error;
        EXPECT_EQ(readAll(path), c.text);
    }
}

TEST(CanonicalizeTool, ARewriteKeepsTheFilesPermissionsAndGoesThroughALink) {
    const std::string dir = ::testing::TempDir() + "/canonicalize_links";
    // A link left by an earlier run would make create_symlink fail.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir + "/shared/data");
    std::filesystem::create_directories(dir + "/assets/data");
    const std::string target = dir + "/shared/data/Coin.json", link = dir + "/assets/data/Coin.json";
    std::ofstream(target) << R"({"type":"CoinSo"})";
    // Owner-only access differs from what a newly made file usually gets, so a rewrite that
    // replaced the file without copying its permissions would be noticed.
    std::filesystem::permissions(target,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::filesystem::create_symlink(target, link);
    EXPECT_EQ(canonicalizeDataFiles({link}), 0);
    EXPECT_TRUE(std::filesystem::is_symlink(link)) << "the link stays a link";
    EXPECT_EQ(readAll(target), "{ \"type\": \"CoinSo\" }\n");
    // The mask keeps just the read, write and execute bits for the comparison.
    EXPECT_EQ(std::filesystem::status(target).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}
