// A failed write loses nothing: the changes stay pending and reach the file once the fault
// clears, at the next frame end or when the game quits, and a fault that lasts tells the player.
#include <algorithm>
#include <memory>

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

struct Notice {
    std::string description;
    bool onlyLog;
};

// A store on the faulty file system, writing through a writer thread or at once.
struct Game {
    Game(const std::string& path, bool threaded) {
        store.setNotice([this](const std::string& d, const std::string&, bool onlyLog) {
            notices.push_back({d, onlyLog});
        });
        store.setWarning([this](const std::string& text) { warnings.push_back(text); });
        store.start(path);
        if (threaded) {
            writer = std::make_unique<SaveWriter>(
                [this, path](std::string_view bytes) { return replaceFile(fs, path, bytes); });
            store.setWriter(writer.get());
        }
    }
    ~Game() { store.setWriter(nullptr); }

    // The end of a frame, waiting for the writer so each frame's outcome is known.
    void frameEnd() {
        store.endOfFrame();
        if (writer) writer->flush();
    }
    // A boat bought for coins: the charge and the grant in one write.
    void buyBoat() {
        const SaveBatch purchase(&store);
        store.setInt("TotalCoin", 4750);
        store.setBool("Boat_2BoatBought", true);
    }
    int shown() const {
        return int(std::count_if(notices.begin(), notices.end(), [](const Notice& n) { return !n.onlyLog; }));
    }

    FaultyFileSystem fs;
    SaveStore store{fs};
    std::unique_ptr<SaveWriter> writer;
    std::vector<Notice> notices;
    std::vector<std::string> warnings;
};

int callsOfOneWrite(const std::string& path) {
    FaultyFileSystem counter;
    EXPECT_EQ(saveJsonFile(counter, path, GameDataClass()), "");
    return counter.calls;
}

TEST(SaveRetry, AWriteFailingAtAnyStepReachesTheFileOnceTheFaultClears) {
    ScratchFolder folder;
    const std::string path = folder.file("GameData.json");
    const int steps = callsOfOneWrite(path);
    ASSERT_GE(steps, 6);
    enum class Then { NextFrameEnd, Quit };
    for (const bool threaded : {true, false}) {
        for (const Then then : {Then::NextFrameEnd, Then::Quit}) {
            for (int step = 1; step <= steps; ++step) {
                SCOPED_TRACE(std::string(threaded ? "writer thread" : "immediate") + ", " +
                             (then == Then::Quit ? "quitting" : "next frame end") + ", failing call " +
                             std::to_string(step));
                std::filesystem::remove(path);
                Game game(path, threaded);
                game.store.setInt("TotalCoin", 5000);
                game.frameEnd();
                game.fs.failAt = game.fs.calls + step;
                game.buyBoat();
                game.frameEnd(); // this write fails (or, for a best-effort step, still lands)
                if (then == Then::NextFrameEnd) {
                    game.frameEnd(); // nothing changed in this frame
                } else {
                    game.store.flush();
                }
                EXPECT_EQ(readText(path), toSaveJson(game.store.Storage));
                EXPECT_EQ(game.shown(), 0) << "one failure is not worth troubling the player";
            }
        }
    }
}

TEST(SaveRetry, ALastingFaultWarnsOnceTellsThePlayerOnceAndTheRetriesSpreadOut) {
    ScratchFolder folder;
    const std::string path = folder.file("GameData.json");
    Game game(path, true);
    game.store.setInt("TotalCoin", 5000);
    game.frameEnd();
    game.fs.diskFull = true;
    game.buyBoat();
    constexpr int kFrames = 300;
    for (int frame = 0; frame < kFrames; ++frame)
        game.frameEnd();
    EXPECT_TRUE(game.store.unsaved());
    EXPECT_EQ(game.warnings.size(), 1u) << "the same reason is not repeated every attempt";
    EXPECT_EQ(game.shown(), 1);
    EXPECT_EQ(game.notices.back().description, kProgressNotSaved);
    const int attempts = game.writer->writes() - 1;
    EXPECT_GE(attempts, kFailedWritesBeforeNotice);
    EXPECT_LE(attempts, 3 + kFrames / kMaxFramesBetweenRetries + 7) << "the gaps grow to the longest";

    game.fs.diskFull = false;
    for (int frame = 0; frame < kMaxFramesBetweenRetries; ++frame)
        game.frameEnd();
    EXPECT_FALSE(game.store.unsaved());
    EXPECT_EQ(readText(path), toSaveJson(game.store.Storage));
    EXPECT_NE(readText(path).find("\"Boat_2BoatBought\": true"), std::string::npos);
    EXPECT_TRUE(game.notices.back().description.starts_with("Progress saved again after"));
}

} // namespace
} // namespace sw
