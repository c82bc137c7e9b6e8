// Every file the game writes goes through a temporary beside it. Whatever stands at the
// temporary's name (a stale leftover, a FIFO, a link out of the data folder) can neither stall the
// write nor redirect it; --state-out writes only where a snapshot belongs.
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include "app/data_files.h"
#include "app/output_files.h"
#include "engine/core/log.h"
#include "engine/services/services.h"
#include "game/save/save_file.h"
#include "tests/game/save/save_test_support.h"

namespace sw {
namespace {

using test::readText;
using test::writeText;

namespace fs = std::filesystem;

// One of the game's ways to write a file, wrapped so that the same obstacles can be tried on each
// of them. write returns true when the new content has been written.
struct Writer {
    const char* name;
    const char* file;                                // inside the data folder
    std::function<bool(const fs::path& file)> write; // writes the file anew
    // Null when the full text is not compared; the write function then has to check the content
    // itself, as the preferences entry does.
    const char* written;                             // what the file then holds
};

// The preferences entry keeps a reference to the log, so the log must outlive the returned list.
std::vector<Writer> writers(Log& log) {
    return {
        {"save file", "GameData.json",
         [](const fs::path& file) {
             // replaceFile answers with a text, and an empty one counts as success.
             PosixSaveFileSystem files;
             return replaceFile(files, file, "{\"new\": true}\n").empty();
         },
         "{\"new\": true}\n"},
        {"preferences", "preferences.txt",
         [&log](const fs::path& file) {
             // The store's calls are not asked for a result here. Success is judged by the file on
             // disk holding the new setting, so a write that did not arrive counts as false.
             DataFolder folder(file.parent_path(), log);
             FilePreferenceStore store(folder, log);
             store.setInt("ReadPolicy", 1);
             return std::filesystem::exists(file) && readText(file).find("ReadPolicy=1") != std::string::npos;
         },
         nullptr},
        {"snapshot", "state.json",
         [](const fs::path& file) {
             std::string error;
             return writeStateOut(file, "{\"frame\": 1}\n", error);
         },
         "{\"frame\": 1}\n"},
        {"canonical rewrite", "data/Coin.json",
         [](const fs::path& file) {
             // The input lacks the spaces and the final newline of the expected text, so the
             // rewrite has something to change. The file itself is written directly, before the
             // temporary comes into play.
             writeText(file, "{\"type\":\"CoinSo\"}");
             return canonicalizeDataFiles({file.string()}) == 0;
         },
         "{ \"type\": \"CoinSo\" }\n"},
    };
}

enum class Planted { Leftover, Fifo, LinkOutside, Folder };

// Tries each writer against each obstacle, sixteen combinations in all. A write has to get past
// the first three obstacles and has to report failure on a folder, which stays where it is.
TEST(WrittenFiles, NothingAtTheTemporaryNameStallsOrRedirectsAWrite) {
    Log log;
    const struct {
        const char* name;
        Planted planted;
        bool written;
    } cases[] = {
        {"a leftover of a dead write", Planted::Leftover, true},
        {"a FIFO", Planted::Fifo, true},
        {"a link to a file outside the folder", Planted::LinkOutside, true},
        {"a folder (never removed)", Planted::Folder, false},
    };
    for (const Writer& writer : writers(log)) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(writer.name) + ", " + c.name);
            test::ScratchFolder scratch;
            const fs::path folder = scratch.file("data"), outside = scratch.file("outside.txt");
            const fs::path file = folder / writer.file;
            // The canonical rewrite puts its file one folder deeper than the others, so the parent
            // is created from the file's path and not from the data folder.
            fs::create_directories(file.parent_path());
            writeText(outside, "someone else's");
            // The name the writers are expected to use. If one used another name, the planted
            // object would be left over and the last check of the loop would fail.
            const fs::path temporary = file.string() + ".tmp";
            switch (c.planted) {
            case Planted::Leftover:
                writeText(temporary, "half a write");
                break;
            case Planted::Fifo:
                // Opening a FIFO for writing normally waits until somebody reads from it, so a
                // writer that simply opened this name would hang the test.
                ASSERT_EQ(::mkfifo(temporary.c_str(), 0644), 0);
                break;
            case Planted::LinkOutside:
                fs::create_symlink(outside, temporary);
                break;
            case Planted::Folder:
                fs::create_directory(temporary);
                break;
            }
            EXPECT_EQ(writer.write(file), c.written);
            // Matters most for the link: a writer that followed it would overwrite this file.
            EXPECT_EQ(readText(outside), "someone else's");
            if (c.written && writer.written) {
                EXPECT_EQ(readText(file), writer.written);
            }
            // symlink_status looks at the link itself, where a plain exists would follow it to its
            // target. Only the folder may remain; the other three must be gone after the write.
            EXPECT_EQ(fs::exists(fs::symlink_status(temporary)), c.planted == Planted::Folder);
        }
    }
}

TEST(WrittenFiles, StateOutWritesOnlyToFilesPipesAndCharacterDevices) {
    // The types are the file type bits of a stat mode. 0 has none of them set and is treated like
    // a regular file.
    const struct {
        unsigned type;
        StateOutTarget target;
    } kinds[] = {
        {0, StateOutTarget::File},           {S_IFREG, StateOutTarget::File},
        {S_IFIFO, StateOutTarget::Stream},   {S_IFCHR, StateOutTarget::Stream},
        {S_IFBLK, StateOutTarget::Refused},  {S_IFDIR, StateOutTarget::Refused},
        {S_IFSOCK, StateOutTarget::Refused},
    };
    for (const auto& k : kinds)
        EXPECT_EQ(stateOutTargetOf(k.type), k.target) << std::oct << k.type;

    test::ScratchFolder scratch;
    std::string error;
    // An empty answer means no objection. The path does not exist yet, which is fine for a new
    // snapshot.
    EXPECT_EQ(stateOutProblem(scratch.file("new.json")), "");
    EXPECT_EQ(stateOutProblem("/dev/null"), "");
    EXPECT_TRUE(writeStateOut("/dev/null", "{}\n", error)) << error;
    EXPECT_NE(stateOutProblem(scratch.file("")).find("is a folder"), std::string::npos);
    // A device node made here (where allowed) is never opened: it is refused by its kind.
    const std::string device = scratch.file("disk");
    // Making a device node usually needs special rights. Where mknod fails, the two checks inside
    // are skipped and the test can still pass.
    if (::mknod(device.c_str(), S_IFBLK | 0600, makedev(7, 200)) == 0) {
        EXPECT_NE(stateOutProblem(device).find("is a block device"), std::string::npos);
        EXPECT_FALSE(writeStateOut(device, "{}\n", error));
    }
    // A link is written through: the snapshot lands in the file it names.
    const std::string target = scratch.file("real.json"), link = scratch.file("link.json");
    writeText(target, "old");
    fs::create_symlink(target, link);
    EXPECT_TRUE(writeStateOut(link, "{}\n", error)) << error;
    // A write that renamed a temporary over the link would have replaced it with a regular file
    // and left the target old.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readText(target), "{}\n");
}

} // namespace
} // namespace sw
