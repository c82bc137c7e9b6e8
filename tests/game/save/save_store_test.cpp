/*
 * Runs the save store against real files in a scratch folder, through a file system that can
 * refuse chosen calls. A typical test puts the file in some state, starts a store on it, changes
 * values and then compares the store's answers, the notices it sent and the bytes on disk.
 * Starting another store on the same path plays the next launch of the game and shows what really
 * reached the file. No writer is attached here, so a set has done its write, or failed at it, by
 * the time it returns. The stores of one test share the path, the file system and the notice list.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "game/save/save_file.h"
#include "game/save/save_json_writer.h"
#include "game/save/save_store.h"
#include "tests/game/save/save_test_support.h"

namespace sw {
namespace {

using test::FaultyFileSystem;
using test::readText;
using test::ScratchFolder;
using test::writeText;

// The three arguments of the store's notice callback, kept so that a test can check what was sent.
struct Notice {
    std::string description;
    std::string title;
    // True for a message that goes to the log without being shown to the player.
    bool onlyLog;
    // Lets a test compare the whole list at once, which also catches a notice too many.
    bool operator==(const Notice&) const = default;
};

class SaveStoreTest : public ::testing::Test {
protected:
    // The callback is set before start, because loading can already send a notice. It captures the
    // fixture and not the store, so it stays valid when the store is returned by value.
    SaveStore makeStore(bool runtimeOnly = false) {
        SaveStore store(fs);
        store.runtimeOnly = runtimeOnly;
        store.setNotice([this](const std::string& d, const std::string& t, bool o) {
            notices.push_back({d, t, o});
        });
        return store;
    }
    // Loading is over when this returns. Tests that need only the effects of a start drop the
    // result.
    SaveStore startedStore(bool runtimeOnly = false) {
        SaveStore store = makeStore(runtimeOnly);
        store.start(path);
        return store;
    }

    // Declared before `path`, whose initializer calls it; members are built in this order.
    ScratchFolder folder;
    std::string path = folder.file("GameData.json");
    FaultyFileSystem fs;
    std::vector<Notice> notices;
};

// Compared byte for byte, so the blank line inside each empty kind is part of the format.
const char* const kEmptyFile = "{\n"
                               "    \"boolData\": {\n\n    },\n"
                               "    \"floatData\": {\n\n    },\n"
                               "    \"intData\": {\n\n    },\n"
                               "    \"stringData\": {\n\n    }\n"
                               "}\n";

TEST_F(SaveStoreTest, FreshInstallReadsDefaultsAndWritesNothingUntilTheFirstSet) {
    SaveStore store = startedStore();
    EXPECT_EQ(notices, (std::vector<Notice>{{"The file " + path + " doesn't exist.", "Popup", true}}));
    EXPECT_FALSE(store.fileExists());
    // The getters hand back the caller's default without storing it, which is why hasKey stays
    // false and the folder stays empty below.
    EXPECT_EQ(store.getString("BoatSelected", "Boat_1"), "Boat_1");
    EXPECT_EQ(store.getInt("TotalCoin", 0), 0);
    EXPECT_TRUE(store.getBool("IsHapticOn", true));
    EXPECT_EQ(store.getFloat("FloatVal", 0.5f), 0.5f);
    EXPECT_FALSE(store.hasKey("TotalCoin", DataType::All));
    EXPECT_EQ(folder.names(), std::vector<std::string>{});

    store.setInt("TotalCoin", 10);
    EXPECT_EQ(notices.size(), 1u) << "a good write sends no message";
    EXPECT_EQ(readText(path), "{\n"
                              "    \"boolData\": {\n\n    },\n"
                              "    \"floatData\": {\n\n    },\n"
                              "    \"intData\": {\n        \"TotalCoin\": 10\n    },\n"
                              "    \"stringData\": {\n\n    }\n"
                              "}\n");
    // The temporary file must be gone once the write has succeeded.
    EXPECT_EQ(folder.names(), std::vector<std::string>{"GameData.json"});
}

TEST_F(SaveStoreTest, EverySetRewritesTheFileEvenWhenNothingChanged) {
    SaveStore store = startedStore();
    store.setBool("IsSoundOn", true);
    store.setBool("IsSoundOn", true);
    // A finished write ends in one rename onto the save file, so two equal sets must give two
    // renames.
    EXPECT_EQ(fs.renames, 2);
    EXPECT_EQ(store.Storage.boolData.size(), 1u);
    store.setFloat("FloatVal", 3.0f);
    // A whole number keeps its ".0" in the file.
    EXPECT_NE(readText(path).find("\"FloatVal\": 3.0\n"), std::string::npos);
}

TEST_F(SaveStoreTest, KindsAreSeparateNamespaces) {
    SaveStore store = startedStore();
    store.setInt("IsBoy", 0);
    // The stored int 0 must not be taken for false: with no bool under this key, the default comes
    // back.
    EXPECT_TRUE(store.getBool("IsBoy", true));
    EXPECT_FALSE(store.hasKey("IsBoy", DataType::Boolean));
    EXPECT_TRUE(store.hasKey("IsBoy", DataType::Integer));
    EXPECT_TRUE(store.hasKey("IsBoy", DataType::All));
    EXPECT_FALSE(store.hasKey("isboy", DataType::All)) << "keys are case-sensitive";
}

TEST_F(SaveStoreTest, DeleteKeyRemovesOnlyTheFirstKindAndWaitsForTheNextWrite) {
    {
        // The inner block destroys this store before the restart, so the test also shows that
        // destruction does not write the pending removals.
        SaveStore store = startedStore();
        store.setBool("Both", true);
        store.setString("Both", "text");
        store.setInt("Both", 3);
        store.deleteKey("Both");
        EXPECT_FALSE(store.hasKey("Both", DataType::Boolean));
        EXPECT_TRUE(store.hasKey("Both", DataType::Integer));
        store.deleteKey("Both"); // bool gone; float holds none; int next
        EXPECT_FALSE(store.hasKey("Both", DataType::Integer));
        EXPECT_TRUE(store.hasKey("Both", DataType::String));
    }
    // Reads the file as the last setInt left it, with all three entries still in it.
    SaveStore restarted = startedStore();
    EXPECT_TRUE(restarted.getBool("Both", false)) << "the removals never reached the disk";
    EXPECT_EQ(restarted.getInt("Both", 0), 3);
}

TEST_F(SaveStoreTest, DeleteAllWritesTheEmptyRecord) {
    SaveStore store = startedStore();
    store.setInt("TotalCoin", 5);
    // Unlike deleteKey, this writes at once.
    store.deleteAll();
    EXPECT_EQ(readText(path), kEmptyFile);
    EXPECT_FALSE(store.hasKey("TotalCoin", DataType::All));
}

TEST_F(SaveStoreTest, RuntimeOnlyNeverTouchesTheFile) {
    // Any attempt to load this text would send a notice, so the empty list below shows that the
    // file was not read.
    writeText(path, "not even JSON");
    SaveStore store = startedStore(true);
    EXPECT_TRUE(notices.empty());
    store.setInt("TotalCoin", 4);
    EXPECT_EQ(store.getInt("TotalCoin", 0), 4);
    EXPECT_EQ(notices, (std::vector<Notice>{{"Runtime mode active, not saving to disk.", "Popup", false}}));
    GameDataClass cloud;
    cloud.intData.set("TotalCoin", 99);
    EXPECT_TRUE(store.save(&cloud));
    EXPECT_EQ(store.getInt("TotalCoin", 0), 99);
    EXPECT_EQ(notices.back(), (Notice{"Game data from cloud is stored in RAM.", "Popup", false}));
    EXPECT_EQ(readText(path), "not even JSON");
    // Neither a temporary file nor a damaged copy may appear beside it.
    EXPECT_EQ(folder.names(), std::vector<std::string>{"GameData.json"});
}

TEST_F(SaveStoreTest, ReplacementDataGoesToDiskAndBecomesTheData) {
    SaveStore store = startedStore();
    GameDataClass cloud;
    cloud.stringData.set("BoatSelected", "Boat_2");
    EXPECT_TRUE(store.save(&cloud));
    EXPECT_EQ(notices.back(), (Notice{"Game data from cloud is stored in disk.", "Popup", false}));
    // This set writes the whole record again, so the boat survives the restart only if the cloud
    // data has become the store's own data.
    store.setInt("TotalCoin", 1);
    EXPECT_EQ(startedStore().getString("BoatSelected", ""), "Boat_2");
}

TEST_F(SaveStoreTest, FailedWriteKeepsTheValueAndTheNextWriteCatchesUp) {
    SaveStore store = startedStore();
    store.setInt("TotalCoin", 1);
    // `calls` counts the file-changing calls made so far, so adding 1 picks the very next one, the
    // creation of the temporary file.
    fs.failAt = fs.calls + 1; // the next file creation fails
    store.setInt("TotalCoin", 2);
    EXPECT_EQ(notices.back(), (Notice{"This system exception has been thrown during saving: cannot create " +
                                          path + ".tmp: No space left on device",
                                      "Popup", true}));
    EXPECT_EQ(store.getInt("TotalCoin", 0), 2);
    // The new text goes to the temporary file first, so a failure there leaves the previous save
    // whole.
    EXPECT_NE(readText(path).find("\"TotalCoin\": 1\n"), std::string::npos);
    // Call 1 creates the file and call 2 writes the first half of the text, as the test file
    // system passes on half at a time; call 3 fails with the rest unwritten.
    fs.failAt = fs.calls + 3; // in the middle of writing the text
    EXPECT_FALSE(store.save());
    EXPECT_EQ(folder.names(), std::vector<std::string>{"GameData.json"}) << "the attempt is cleaned away";
    // Sets another key on purpose: the 2 can reach the file only because each write carries the
    // whole record.
    store.setInt("Other", 0);
    EXPECT_NE(readText(path).find("\"TotalCoin\": 2,\n"), std::string::npos);
}

// Damaged files at start: what is readable comes back, the damaged file is kept aside untouched,
// the start carries on, and the file written next is good.
TEST_F(SaveStoreTest, DamagedFilesAreKeptAsideAndTheGameCarriesOn) {
    GameDataClass good;
    good.boolData.set("IsHapticOn", false);
    good.intData.set("TotalCoin", 250);
    const std::string goodText = toSaveJson(good);
    const struct {
        const char* name;
        std::string text;
        // 0 is the default passed to getInt and means the entry was lost. Cutting 250 after its
        // second digit must give 0, not 25; the huge file gives 0 because it is refused before its
        // intact entry is read.
        int coins; // what TotalCoin reads afterwards
        std::string problem;
    } cases[] = {
        {"truncated", goodText.substr(0, goodText.find("\"stringData\"")), 250,
         "line 11, column 5: unexpected end of file"},
        {"truncated in the value", goodText.substr(0, goodText.find("250") + 2), 0, "unexpected end of file"},
        {"empty", "", 0, "line 1, column 1: unexpected end of file"},
        {"not JSON", "\x89PNG\r\n", 0, "line 1, column 1: the data is not a JSON object"},
        {"wrong value types",
         R"({"boolData":{"IsHapticOn":"no"},"floatData":{},"intData":{"TotalCoin":250},"stringData":{}})",
         250, "boolData.IsHapticOn: expected true or false"},
        {"members missing", R"({"intData":{"TotalCoin":250}})", 250, "member \"boolData\" is missing"},
        {"members extra",
         R"({"boolData":{},"floatData":{},"intData":{"TotalCoin":250},"stringData":{},"v":2})", 250,
         "unexpected member \"v\" was ignored"},
        {"invalid UTF-8 in keys and text",
         "{\"boolData\":{\"\xff\":true,\"\xfe\":false},\"floatData\":{},\"intData\":{\"TotalCoin\":250},"
         "\"stringData\":{\"S\":\"a\xc0\xaf\"}}",
         250, "boolData.\xEF\xBF\xBD: not valid UTF-8; the entry is dropped"},
        {"huge", "{\"intData\":{\"TotalCoin\":250}, \"pad\":\"" + std::string(kMaxSaveFileBytes, 'x') + "\"}",
         0, "cannot read " + path + ": File too large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case expects the suffix .damaged-1, so copies left by the previous case have to go.
        // names() returns a list of its own, which removing files does not disturb.
        for (const auto& name : folder.names())
            std::filesystem::remove(folder.file(name));
        notices.clear();
        writeText(path, c.text);

        SaveStore store = startedStore();
        EXPECT_EQ(store.getInt("TotalCoin", 0), c.coins);
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_TRUE(notices[0].onlyLog);
        EXPECT_EQ(notices[0].title, "Popup");
        EXPECT_TRUE(
            notices[0].description.starts_with("This system exception has been thrown during loading: "));
        EXPECT_NE(notices[0].description.find(c.problem), std::string::npos) << notices[0].description;
        EXPECT_NE(notices[0].description.find("kept as " + path + ".damaged-1"), std::string::npos);
        // The copy must match byte for byte, including the parts the reader could not use.
        EXPECT_EQ(readText(path + ".damaged-1"), c.text);

        // Recovered entries are written back at once; with nothing readable there is no file
        // until the first write, as on a fresh install.
        const bool recovered = !(store.Storage == GameDataClass());
        EXPECT_EQ(store.fileExists(), recovered);
        // Makes sure a file exists before the restart, even in the cases where nothing was
        // recovered.
        store.setBool("IsSoundOn", true);
        SaveStore restarted = startedStore();
        EXPECT_EQ(notices.size(), 1u) << "the written file reads without complaint";
        EXPECT_EQ(restarted.getInt("TotalCoin", 0), c.coins);
        EXPECT_TRUE(restarted.getBool("IsSoundOn", false));
        EXPECT_EQ(readText(path), toSaveJson(restarted.Storage));
    }
}

TEST_F(SaveStoreTest, KeysWithEveryEscapeAndLettersAbove127LoadAndSurviveTheNextWrite) {
    // Written by hand, in another layout, with every escape a reader may meet.
    writeText(path,
              "{\"stringData\":{\"q\\\"b\\\\s\\/\\b\\f\\n\\r\\t\\a\\0\": \"\\u00e9\xC3\xA9\\ud83d\\udea2\"},"
              "\"boolData\":{\"\xC3\x9C\\u20ac\":true},\"intData\":{},\"floatData\":{}}");
    SaveStore store = startedStore();
    EXPECT_TRUE(notices.empty()) << notices.front().description;
    // The NUL is appended on its own because a std::string built from a literal would stop at it.
    // \a and \0 are not standard JSON escapes, yet the reader has to take them.
    const std::string key = std::string("q\"b\\s/\b\f\n\r\t\a") + '\0';
    // The same letter twice, once from an escape and once from raw bytes, then the surrogate pair
    // d83d dea2 joined into U+1F6A2, four bytes in UTF-8.
    EXPECT_EQ(store.getString(key, ""), "\xC3\xA9\xC3\xA9\xF0\x9F\x9A\xA2");
    EXPECT_TRUE(store.getBool("\xC3\x9C\xE2\x82\xAC", false));
    store.setInt("TotalCoin", 1);
    EXPECT_NE(readText(path).find("\"q\\\"b\\\\s/\\b\\f\\n\\r\\t\\a\\0\": \"\\u00e9\\u00e9\\ud83d\\udea2\""),
              std::string::npos)
        << readText(path);
    SaveStore restarted = startedStore();
    EXPECT_EQ(restarted.Storage, store.Storage);
}

TEST_F(SaveStoreTest, AnEarlierDamagedCopyIsNeverOverwritten) {
    writeText(path, "first damage");
    // Nothing in this text is readable, so the start moves it aside and writes no new file in its
    // place.
    startedStore();
    writeText(path, "second damage");
    startedStore();
    EXPECT_EQ(readText(path + ".damaged-1"), "first damage");
    EXPECT_EQ(readText(path + ".damaged-2"), "second damage");
}

TEST_F(SaveStoreTest, ADamagedFileThatCannotBeMovedAsideIsNeverOverwritten) {
    writeText(path, "{\"intData\":{\"TotalCoin\":8}");
    // Refuses only the move to the damaged name; a rename onto the save file itself would still
    // work, so the store has to hold back by its own decision.
    fs.failRenamesTo = ".damaged";
    SaveStore store = startedStore();
    EXPECT_EQ(store.getInt("TotalCoin", 0), 8);
    EXPECT_NE(notices.back().description.find("cannot move aside " + path), std::string::npos);
    // The value is kept in memory while the write is refused, because it would replace the only
    // copy of the damaged file.
    store.setInt("TotalCoin", 9);
    EXPECT_EQ(store.getInt("TotalCoin", 0), 9);
    EXPECT_EQ(readText(path), "{\"intData\":{\"TotalCoin\":8}");
    EXPECT_TRUE(
        notices.back().description.starts_with("This system exception has been thrown during saving: "));
}

TEST_F(SaveStoreTest, AFifoInPlaceOfTheFileIsRefusedWithoutBlockingAndMovedAside) {
    // Opening a FIFO for reading normally waits for a writer, so a plain open would hang the test
    // in the next line.
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    SaveStore store = startedStore();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].description.find("not a regular file"), std::string::npos) << notices[0].description;
    store.setInt("TotalCoin", 3);
    EXPECT_EQ(startedStore().getInt("TotalCoin", 0), 3);
    ASSERT_EQ(::mkfifo((path + ".tmp").c_str(), 0644), 0);
    store.setInt("TotalCoin", 4); // a FIFO as the temporary is replaced, never written into
    EXPECT_EQ(startedStore().getInt("TotalCoin", 0), 4);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST_F(SaveStoreTest, ADamagedFileOnAFullDiskStaysInPlaceUntilTheRecoveredEntriesAreWritten) {
    const std::string damaged = "{\"intData\":{\"TotalCoin\":8}";
    writeText(path, damaged);
    // Writes fail but renames still work, so moving the file aside would succeed and leave no save
    // under its own name.
    fs.diskFull = true;
    SaveStore store = startedStore();
    EXPECT_EQ(store.getInt("TotalCoin", 0), 8);
    EXPECT_NE(notices.back().description.find("the damaged file stays in place"), std::string::npos)
        << notices.back().description;
    EXPECT_EQ(folder.names(), std::vector<std::string>{"GameData.json"});
    EXPECT_EQ(readText(path), damaged) << "the only copy of the entries is never moved away unwritten";

    store.setInt("TotalCoin", 9); // still full
    EXPECT_EQ(readText(path), damaged);
    fs.diskFull = false;
    // With space again, one set does both steps: the damaged file goes aside and the record takes
    // its place.
    store.setInt("TotalCoin", 10);
    EXPECT_EQ(readText(path + ".damaged-1"), damaged);
    SaveStore restarted = startedStore();
    EXPECT_EQ(restarted.getInt("TotalCoin", 0), 10);
}

} // namespace
} // namespace sw
