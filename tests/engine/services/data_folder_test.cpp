/*
 * Checks where the game's data folder is placed, how it is created and how files in it are
 * replaced. The location comes from an argument and a fake environment, so the real environment
 * plays no part. The folder is created only on demand, and a recording callback shows which
 * folders are synced to disk. The write tests use a scratch folder and check both the file and
 * what is left beside it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "engine/core/log.h"
#include "engine/services/services.h"
#include "scratch_folder.h"

namespace sw {
namespace {

// The returned function holds its own copy of the map, so it stays valid after the argument is
// gone. An unset variable gives nullopt while an empty one gives an empty string, which lets the
// cases tell the two apart.
EnvironmentLookup fakeEnvironment(std::map<std::string, std::string> values) {
    return [values](std::string_view name) -> std::optional<std::string> {
        const auto it = values.find(std::string(name));
        if (it == values.end()) return std::nullopt;
        return it->second;
    };
}

TEST(DataFolder, ResolvesInOrderOfPreference) {
    struct Case {
        const char* argument;
        std::map<std::string, std::string> environment;
        const char* expected;
    };
    // The argument is used as it stands, without the game's name appended. XDG_DATA_HOME counts
    // only when it is an absolute path, so an empty or relative value falls through to HOME. With
    // neither, the result is a relative folder.
    const Case cases[] = {
        {"/tmp/mine", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/u"}}, "/tmp/mine"},
        {"", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/u"}}, "/xdg/tidegame"},
        {"", {{"XDG_DATA_HOME", ""}, {"HOME", "/home/u"}}, "/home/u/.local/share/tidegame"},
        {"", {{"XDG_DATA_HOME", "relative/xdg"}, {"HOME", "/home/u"}}, "/home/u/.local/share/tidegame"},
        {"", {{"HOME", "/home/u"}}, "/home/u/.local/share/tidegame"},
        {"", {}, "tidegame-data"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(resolveDataFolder("tidegame", c.argument, fakeEnvironment(c.environment)),
                  std::filesystem::path(c.expected))
            << c.expected;
}

TEST(DataFolder, IsCreatedOnDemand) {
    Log log;
    const auto root = test::scratchFolder();
    DataFolder folder(root / "a" / "b", log);
    // Constructing the object must not touch the disk; only ensureExists does.
    EXPECT_FALSE(std::filesystem::exists(folder.path()));
    EXPECT_TRUE(folder.ensureExists());
    EXPECT_TRUE(std::filesystem::is_directory(folder.path()));
    EXPECT_EQ(folder.file("x.txt"), root / "a" / "b" / "x.txt");
    EXPECT_TRUE(log.lines().empty());
}

// After a power loss a folder's new entry is only there if its parent was synced.
TEST(DataFolder, EveryCreatedFolderAndEveryReplacedFileIsSyncedInItsFolder) {
    Log log;
    const auto root = test::scratchFolder();
    std::vector<std::filesystem::path> synced;
    DataFolder folder(root / "a" / "b", log);
    folder.setFolderSync([&](const std::filesystem::path& p) { synced.push_back(p); });
    ASSERT_TRUE(folder.ensureExists());
    // Creating a changes root, and creating b changes root / "a", so those parents are synced,
    // outermost first. The new innermost folder holds nothing yet and is not in the list.
    EXPECT_EQ(synced, (std::vector<std::filesystem::path>{root, root / "a"}));

    synced.clear();
    FilePreferenceStore store(folder, log);
    // A single set writes the preferences file at once. The folder already exists, so the only
    // sync left is for the folder holding the replaced file.
    store.setInt("ReadPolicy", 1);
    EXPECT_EQ(synced, std::vector<std::filesystem::path>{root / "a" / "b"});
}

TEST(DataFolder, AFolderThatCannotBeCreatedIsOneErrorLine) {
    Log log;
    const auto root = test::scratchFolder();
    // A plain file in the middle of the path makes creation fail on any system, whatever the
    // user's permissions.
    std::ofstream(root / "file") << "not a folder";
    DataFolder folder(root / "file" / "data", log);
    EXPECT_FALSE(folder.ensureExists());
    // The second failure must be reported to the caller again but not logged again.
    EXPECT_FALSE(folder.ensureExists());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
}

TEST(AtomicWrite, ReplacesTheWholeFileAndLeavesNoTemporary) {
    const auto root = test::scratchFolder();
    const auto target = root / "f.txt";
    std::string error;
    ASSERT_TRUE(writeFileAtomically(target, "a much longer first version\n", error)) << error;
    // The second text is shorter than the first, so overwriting in place without truncating would
    // leave a visible tail.
    ASSERT_TRUE(writeFileAtomically(target, "short\n", error)) << error;
    std::ifstream in(target);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "short\n");
    // Only the target may remain in the folder; a leftover temporary file would make this 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root), std::filesystem::directory_iterator()),
              1);
}

TEST(AtomicWrite, AFailedWriteKeepsTheOldFile) {
    const auto root = test::scratchFolder();
    const auto target = root / "f.txt";
    std::string error;
    ASSERT_TRUE(writeFileAtomically(target, "old\n", error));
    // A folder where the temporary file would go makes the write fail before the target is touched.
    std::filesystem::create_directory(root / "f.txt.tmp");
    EXPECT_FALSE(writeFileAtomically(target, "new\n", error));
    // The caller gets a reason as well as the false result.
    EXPECT_NE(error, "");
    std::ifstream in(target);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "old");
}

} // namespace
} // namespace sw
