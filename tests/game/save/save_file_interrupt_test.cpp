// A save cut short at any step, by a failing call or by the process dying, leaves the file
// holding the old or the new text, never anything else.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include "game/save/save_file.h"
#include "game/save/save_json_writer.h"
#include "tests/game/save/save_test_support.h"

namespace sw {
namespace {

using test::FaultyFileSystem;
using test::readText;
using test::ScratchFolder;

// Two results differ only in TotalCoin, so comparing whole file texts tells which save the file
// holds.
GameDataClass dataWithCoins(int coins) {
    GameDataClass data;
    data.boolData.set("IsHapticOn", true);
    data.intData.set("TotalCoin", coins);
    data.stringData.set("BoatSelected", std::string(300, 'b')); // long enough for several writes
    return data;
}

// Counts the file system calls of one complete save, which gives the loops below their upper
// bound. It leaves a file with 0 coins at the path, and each round replaces that before testing.
int callsOfOneSave(const std::string& path) {
    FaultyFileSystem counter;
    EXPECT_EQ(saveJsonFile(counter, path, dataWithCoins(0)), "");
    return counter.calls;
}

TEST(SaveFileInterrupted, AFailingCallAtAnyStepLeavesTheOldOrTheNewFile) {
    ScratchFolder folder;
    const std::string path = folder.file("GameData.json");
    const std::string oldText = toSaveJson(dataWithCoins(1));
    const std::string newText = toSaveJson(dataWithCoins(2));
    const int steps = callsOfOneSave(path);
    ASSERT_GE(steps, 6);
    for (int step = 1; step <= steps; ++step) {
        SCOPED_TRACE("failing call " + std::to_string(step));
        PosixSaveFileSystem real;
        // Each round first puts the 1-coin text in place with a working file system, so the old
        // text is known whatever the round before left.
        ASSERT_EQ(saveJsonFile(real, path, dataWithCoins(1)), "");

        FaultyFileSystem faulty;
        faulty.failAt = step;
        const std::string error = saveJsonFile(faulty, path, dataWithCoins(2));
        const std::string now = readText(path);
        // A failing call need not fail the whole save. If the save reports no error the new text
        // must be there, and if it reports one the old text must be untouched.
        if (error.empty()) {
            EXPECT_EQ(now, newText);
        } else {
            EXPECT_EQ(now, oldText) << error;
        }
        EXPECT_EQ(folder.names(), std::vector<std::string>{"GameData.json"}) << "no attempt is left behind";
        // A save that failed must not block the next one, so a third value is written over the
        // result.
        EXPECT_EQ(saveJsonFile(real, path, dataWithCoins(3)), "");
        EXPECT_EQ(readText(path), toSaveJson(dataWithCoins(3)));
    }
}

TEST(SaveFileInterrupted, DyingAfterAnyStepLeavesTheOldOrTheNewFile) {
    ScratchFolder folder;
    const std::string path = folder.file("GameData.json");
    const std::string oldText = toSaveJson(dataWithCoins(1));
    const std::string newText = toSaveJson(dataWithCoins(2));
    const int steps = callsOfOneSave(path);
    bool sawOld = false;
    bool sawNew = false;
    for (int step = 1; step <= steps; ++step) {
        SCOPED_TRACE("killed after call " + std::to_string(step));
        PosixSaveFileSystem real;
        ASSERT_EQ(saveJsonFile(real, path, dataWithCoins(1)), "");

        // The save runs in a child process because the kill takes down the whole process; the
        // parent stays alive to inspect the file.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child is killed inside the save once it has made the given number of calls. If
            // it ever got past the save, _exit would end it without running destructors, so the
            // scratch folder would still be there for the parent.
            FaultyFileSystem dying;
            dying.dieAfter = step;
            saveJsonFile(dying, path, dataWithCoins(2));
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // An ordinary exit fails here, which shows that each round really was cut short at its
        // step and did not simply finish the save.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        // There is no error text to go by after a kill, so both texts are accepted, but a mixture
        // or an empty file is not.
        const std::string now = readText(path);
        EXPECT_TRUE(now == oldText || now == newText) << now;
        sawOld = sawOld || now == oldText;
        sawNew = sawNew || now == newText;
        // Whatever the dead attempt left beside the file, the next write goes through.
        ASSERT_EQ(saveJsonFile(real, path, dataWithCoins(3)), "");
        EXPECT_EQ(readText(path), toSaveJson(dataWithCoins(3)));
        EXPECT_EQ(folder.names(), std::vector<std::string>{"GameData.json"});
    }
    // Both outcomes must occur over the whole loop. If only one did, the kills would all lie on
    // the same side of the moment the new file takes effect.
    EXPECT_TRUE(sawOld && sawNew);
}

} // namespace
} // namespace sw
