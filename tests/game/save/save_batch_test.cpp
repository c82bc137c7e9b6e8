// Batched writes: several set operations reach the file in one write, when the outermost batch
// closes, so a purchase's charge never lands without its grant.
#include <gtest/gtest.h>

#include "game/save/save_store.h"
#include "tests/game/save/save_test_support.h"

namespace sw {
namespace {

// Starts a store in a scratch folder and saves one value, so the file exists before a test opens a
// batch. A completed write ends in one rename, so writes() counts the renames made since SetUp.
class SaveBatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        store.start(path);
        store.setInt("TotalCoin", 500);
        writesBefore = fs.renames;
    }
    int writes() const { return fs.renames - writesBefore; }

    test::ScratchFolder folder;
    std::string path = folder.file("GameData.json");
    test::FaultyFileSystem fs;
    SaveStore store{fs};
    int writesBefore = 0;
};

TEST_F(SaveBatchTest, ChangesInsideABatchReachTheFileTogetherWhenItCloses) {
    const std::string before = test::readText(path);
    {
        const SaveBatch batch(&store);
        store.setInt("TotalCoin", 250);
        store.setBool("Boat_2BoatBought", true);
        {
            // Closing this inner batch must not write while the outer one is open, or BoatSelected
            // would reach the file while the block is still running.
            const SaveBatch nested(&store);
            store.setString("BoatSelected", "Boat_2");
        }
        EXPECT_EQ(store.getInt("TotalCoin", 0), 250) << "reads see the change at once";
        EXPECT_EQ(test::readText(path), before) << "the file waits, also past a nested batch";
        EXPECT_EQ(writes(), 0);
    }
    EXPECT_EQ(writes(), 1);
    // A second store loads the path from scratch, which shows that the single write carried the
    // changes of both batches.
    SaveStore reread(fs);
    reread.start(path);
    EXPECT_EQ(reread.getInt("TotalCoin", 0), 250);
    EXPECT_TRUE(reread.getBool("Boat_2BoatBought", false));
    EXPECT_EQ(reread.getString("BoatSelected", ""), "Boat_2");
}

TEST_F(SaveBatchTest, ABatchWithoutChangesWritesNothingAndOrdinaryWritesResumeAfterIt) {
    { const SaveBatch batch(&store); }
    { const SaveBatch none(nullptr); } // no live store: nothing to do
    EXPECT_EQ(writes(), 0);
    // One rename for one set shows that neither empty batch left the store holding back its
    // writes.
    store.setInt("TotalCoin", 1);
    EXPECT_EQ(writes(), 1);
    EXPECT_FALSE(store.inBatch());
}

} // namespace
} // namespace sw
