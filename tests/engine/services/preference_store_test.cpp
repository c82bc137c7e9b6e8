/*
 * Runs the file-backed preference store against real files and the in-memory one against its list
 * of writes. Values set on the file store go through a data folder into preferences.txt, and a
 * second store on the same folder has to read them back. Unusable files, bad lines and failed
 * writes must end up as lines in the log while the store goes on answering queries. Most tests
 * therefore check both the values and the exact number of log lines.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <sys/stat.h>

#include "engine/core/log.h"
#include "engine/services/services.h"
#include "scratch_folder.h"

namespace sw {
namespace {

std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(FilePreferenceStore, ValuesSurviveARestart) {
    Log log;
    const auto root = test::scratchFolder();
    {
        // The inner scope destroys the first store and folder before the second pair opens the
        // same path, so the later values can come only from disk.
        DataFolder folder(root / "data", log);
        FilePreferenceStore store(folder, log);
        EXPECT_FALSE(store.hasKey("ReadPolicy"));
        EXPECT_EQ(store.getInt("ReadPolicy"), 0);
        EXPECT_EQ(store.getInt("ReadPolicy", 7), 7);
        store.setInt("ReadPolicy", 1);
        // The key holds the separator, the escape sign and a line break. Written raw, it would
        // split into two lines or be cut at the wrong place.
        store.setInt("Odd=Key%\nName", -42);
        store.setInt("Gone", 5);
        store.deleteKey("Gone");
    }
    DataFolder folder(root / "data", log);
    FilePreferenceStore store(folder, log);
    EXPECT_TRUE(store.hasKey("ReadPolicy"));
    EXPECT_EQ(store.getInt("ReadPolicy"), 1);
    EXPECT_EQ(store.getInt("Odd=Key%\nName"), -42);
    EXPECT_FALSE(store.hasKey("Gone"));
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(std::filesystem::exists(root / "data" / "preferences.txt.tmp"));
}

TEST(FilePreferenceStore, AFifoOrFolderInPlaceOfTheFileIsRefusedWithoutBlocking) {
    for (const bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "fifo" : "folder");
        Log log;
        const auto root = test::scratchFolder();
        const auto path = root / "preferences.txt";
        if (fifo) {
            // Opening a FIFO for reading normally waits for a writer, and none comes here, so a
            // plain open would hang the test.
            ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
        } else {
            std::filesystem::create_directory(path);
        }
        DataFolder folder(root, log);
        FilePreferenceStore store(folder, log);
        EXPECT_FALSE(store.hasKey("ReadPolicy"));
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
        EXPECT_NE(log.lines()[0].text.find("is not a regular file"), std::string::npos)
            << log.lines()[0].text;
    }
}

TEST(FilePreferenceStore, BadLinesAreReportedAndSkipped) {
    Log log;
    const auto root = test::scratchFolder();
    std::ofstream(root / "preferences.txt")
        << "# comment\nReadPolicy=1\nnoequals\nBig=99999999999\nBad%zz=1\n=3\n"
           "Number=12x\nLast=-3\r\n";
    DataFolder folder(root, log);
    FilePreferenceStore store(folder, log);
    EXPECT_EQ(store.getInt("ReadPolicy"), 1);
    EXPECT_EQ(store.getInt("Last"), -3);
    EXPECT_FALSE(store.hasKey("Number"));
    ASSERT_EQ(log.lines().size(), 5u);
    EXPECT_NE(log.lines()[0].text.find("preferences.txt line 3"), std::string::npos);
}

TEST(FilePreferenceStore, AnUnwritableFolderIsLoggedAndValuesStillHoldForTheRun) {
    Log log;
    const auto root = test::scratchFolder();
    std::ofstream(root / "file") << "x";
    DataFolder folder(root / "file" / "data", log);
    FilePreferenceStore store(folder, log);
    store.setInt("ReadPolicy", 1);
    store.setInt("Other", 2);
    EXPECT_EQ(store.getInt("ReadPolicy"), 1);
    // Both writes fail, yet the log gets one line for the run and not one per write.
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(FilePreferenceStore, WritesOnlyWhenSomethingChanges) {
    Log log;
    const auto root = test::scratchFolder();
    DataFolder folder(root, log);
    FilePreferenceStore store(folder, log);
    // Deleting a missing key changes nothing, so no file may appear.
    store.deleteKey("Missing");
    EXPECT_FALSE(std::filesystem::exists(root / "preferences.txt"));
    store.setInt("A", 1);
    const auto written = readAll(root / "preferences.txt");
    EXPECT_NE(written.find("A=1\n"), std::string::npos);
    // With the file removed behind the store's back, any rewrite would bring it back. Setting A to
    // the value it already has must leave it missing.
    std::filesystem::remove(root / "preferences.txt");
    store.setInt("A", 1);
    EXPECT_FALSE(std::filesystem::exists(root / "preferences.txt"));
}

TEST(MemoryPreferenceStore, BehavesLikeTheFileStoreAndListsWrites) {
    MemoryPreferenceStore store;
    EXPECT_EQ(store.getInt("ReadPolicy", 3), 3);
    store.setInt("ReadPolicy", 1);
    EXPECT_TRUE(store.hasKey("ReadPolicy"));
    store.deleteKey("ReadPolicy");
    EXPECT_FALSE(store.hasKey("ReadPolicy"));
    // The list holds changes in call order; the getInt and hasKey calls leave no entry.
    EXPECT_EQ(store.writes(), (std::vector<std::string>{"set ReadPolicy=1", "delete ReadPolicy"}));
}

} // namespace
} // namespace sw
