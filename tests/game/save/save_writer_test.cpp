// Writes off the main thread: the changes of one frame reach the file in one write at the frame's
// end, and the file always holds the state of some frame end, also when the process dies while
// the writer's thread is in the middle of a write.
#include <functional>
#include <set>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include "game/save/save_batch.h"
#include "game/save/save_file.h"
#include "game/save/save_json_writer.h"
#include "game/save/save_store.h"
#include "game/save/save_writer.h"
#include "tests/game/save/save_test_support.h"

namespace sw {
namespace {

using test::FaultyFileSystem;
using test::readText;
using test::ScratchFolder;

SaveWriter::Write writeTo(SaveFileSystem& fs, const std::string& path) {
    return [&fs, path](std::string_view bytes) { return replaceFile(fs, path, bytes); };
}

// One frame of play: a burst of coins, a purchase (charge and grant) and a switch.
void playFrame(SaveStore& store, int frame) {
    for (int coin = 0; coin < 10; ++coin)
        store.setInt("TotalCoin", frame * 100 + coin);
    {
        const SaveBatch purchase(&store);
        store.setInt("TotalCoin", frame * 100 - 50);
        store.setBool("Boat_" + std::to_string(frame) + "BoatBought", true);
    }
    store.setBool("IsMusicOn", frame % 2 == 0);
}

TEST(SaveWriter, TheChangesOfOneFrameReachTheFileInOneWriteAtItsEnd) {
    ScratchFolder folder;
    const std::string path = folder.file("GameData.json");
    FaultyFileSystem fs;
    std::vector<std::string> notices;
    SaveStore store(fs);
    store.setNotice([&](const std::string& d, const std::string&, bool) { notices.push_back(d); });
    store.start(path);
    SaveWriter writer(writeTo(fs, path));
    store.setWriter(&writer);

    playFrame(store, 1);
    EXPECT_FALSE(store.fileExists()) << "nothing is written before the frame ends";
    store.endOfFrame();
    store.flush();
    EXPECT_EQ(fs.renames, 1);
    EXPECT_EQ(readText(path), toSaveJson(store.Storage));

    store.endOfFrame(); // a frame without changes writes nothing
    store.flush();
    EXPECT_EQ(writer.writes(), 1);

    // A failed write is reported at a later frame's end, and flushing tries it once more.
    fs.failAt = fs.calls + 1;
    playFrame(store, 2);
    store.flush();
    ASSERT_EQ(notices.size(), 3u); // the first is the fresh install's
    EXPECT_TRUE(notices[1].starts_with("This system exception has been thrown during saving: cannot create"));
    EXPECT_EQ(notices[2], "Progress saved again after 1 failed writes.");
    EXPECT_EQ(readText(path), toSaveJson(store.Storage));
    playFrame(store, 3);
    store.setWriter(nullptr); // hands over and waits, as quitting does
    EXPECT_EQ(readText(path), toSaveJson(store.Storage));
}

TEST(SaveWriter, DyingAtAnyStepOfTheWriterLeavesTheStateOfSomeFrameEnd) {
    ScratchFolder folder;
    const std::string path = folder.file("GameData.json");
    constexpr int kFrames = 6;
    // The state at every frame end, as the file would hold it.
    std::set<std::string> frameEnds;
    {
        PosixSaveFileSystem real;
        SaveStore store(real);
        store.start(folder.file("unused.json"));
        store.runtimeOnly = true;
        for (int frame = 1; frame <= kFrames; ++frame) {
            playFrame(store, frame);
            frameEnds.insert(toSaveJson(store.Storage));
        }
    }
    int steps = 0;
    {
        FaultyFileSystem counter;
        ASSERT_EQ(saveJsonFile(counter, path, GameDataClass()), "");
        steps = counter.calls;
    }
    for (int step = 1; step <= 3 * steps; ++step) {
        SCOPED_TRACE("killed after call " + std::to_string(step));
        std::filesystem::remove(path);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            FaultyFileSystem dying;
            dying.dieAfter = step;
            SaveStore store(dying);
            store.start(path);
            SaveWriter writer(writeTo(dying, path));
            store.setWriter(&writer);
            for (int frame = 1; frame <= kFrames; ++frame) {
                playFrame(store, frame);
                store.endOfFrame();
            }
            store.flush();
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (!std::filesystem::exists(path)) continue; // died before the first rename: a fresh install
        const std::string now = readText(path);
        EXPECT_TRUE(frameEnds.count(now)) << now;
    }
}

// A frame that only sets values hands the writer those values, not the whole record: whatever a
// frame does to the record, the file at its end holds the record exactly.
TEST(SaveWriter, TheFileHoldsTheRecordAfterEveryKindOfFrame) {
    ScratchFolder folder;
    const std::string path = folder.file("GameData.json");
    PosixSaveFileSystem fs;
    SaveStore store(fs);
    store.start(path);
    SaveWriter writer(writeTo(fs, path));
    store.setWriter(&writer);
    const auto fill = [&] {
        for (int i = 1; i <= 40; ++i)
            store.setInt("Counter" + std::to_string(i), i);
        store.setBool("IsMusicOn", true);
        store.setFloat("Volume", 0.5f);
        store.setString("SelectedBoat", "Boat_1");
        store.endOfFrame();
    };

    struct Frame {
        const char* what;
        std::function<void()> play;
    };
    const Frame frames[] = {
        {"values of each kind",
         [&] {
             store.setInt("Counter2", 20);
             store.setInt("Counter39", 390);
             store.setBool("IsMusicOn", false);
             store.setFloat("Volume", 0.25f);
             store.setString("SelectedBoat", "Boat_4 with a name longer than a short string");
         }},
        {"one key set again and again",
         [&] {
             for (int coin = 0; coin < 100; ++coin)
                 store.setInt("Counter1", coin);
         }},
        {"more values than are handed over one by one",
         [&] {
             for (int i = 1; i <= 40; ++i)
                 store.setInt("Counter" + std::to_string(i), -i);
         }},
        {"a new key among set values",
         [&] {
             store.setInt("Counter3", 33);
             store.setInt("TotalCoin", 5);
             store.setInt("Counter4", 44);
         }},
        {"a key deleted, then one after it set",
         [&] {
             store.deleteKey("Counter5");
             store.setInt("Counter6", 66);
         }},
        {"changed in place, then saved",
         [&] {
             store.Storage.intData.set("Counter7", 77);
             store.save();
         }},
        {"a batch",
         [&] {
             const SaveBatch purchase(&store);
             store.setInt("TotalCoin", 1);
             store.setBool("IsMusicOn", true);
         }},
        {"everything deleted, then a value",
         [&] {
             store.deleteAll();
             store.setInt("TotalCoin", 3);
         }},
        {"a value after the record was rebuilt", [&] { store.setInt("TotalCoin", 4); }},
    };
    for (const bool waitEachFrame : {true, false}) {
        fill();
        for (const Frame& frame : frames) {
            SCOPED_TRACE(std::string(frame.what) + (waitEachFrame ? "" : ", the writer not waited for"));
            frame.play();
            store.endOfFrame();
            if (!waitEachFrame) continue;
            store.flush();
            EXPECT_EQ(readText(path), toSaveJson(store.Storage));
        }
        store.flush();
        EXPECT_EQ(readText(path), toSaveJson(store.Storage));
    }
}

} // namespace
} // namespace sw
