/*
 * Runs the save store inside a world and drives it through the SaveData functions, which find the
 * current store by way of the world. The fixture provides the data folder and listens on the popup
 * channel, so a test can compare the stored values, the files in the folder and the messages sent.
 * A store is configured while its object is inactive and starts up when the object is activated.
 * Changes made through SaveData wait for the end of the frame, so a test that expects them in the
 * file has to step the world first.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/services/services.h"
#include "game/data/event_channels.h"
#include "game/save/controller.h"
#include "game/save/save_data.h"
#include "game/save/save_data_manager.h"
#include "game/save/save_data_manager_so.h"
#include "tests/game/save/save_test_support.h"

namespace sw {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Keeps a copy of each message in order of arrival, so tests can check both the number of messages
// and their content.
struct Received {
    std::vector<Messenge> messages;
    void call(const Messenge& m) { messages.push_back(m); }
};

// The folder and the world are declared before the location built from them, since members are
// constructed in order of declaration. SetUp provides the location before a test adds a store,
// because the store takes its path from that service.
class SaveDataManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.services().provide(location);
        channel.onEventRaised.addListener(&received, &Received::call);
    }

    // The object is switched off before the component is added and on again after its fields are
    // set. Activating it first would start the store without its channel and with runtimeOnly
    // still at its default.
    SaveDataManager& addStore(const std::string& name, bool runtimeOnly = false) {
        GameObject& object = world.createObject(name);
        object.setActive(false);
        auto& store = object.addComponent<SaveDataManager>();
        store.popupEvent = &channel;
        store.runtimeOnly = runtimeOnly;
        object.setActive(true);
        return store;
    }

    test::ScratchFolder folder;
    World world;
    DataFolder location{folder.file(""), world.log()};
    PopupEvent channel;
    Received received;
};

TEST_F(SaveDataManagerTest, StartsAsTheSingleStoreKeptAcrossLoads) {
    // Without a store in the world, reads return the caller's default, here 7, and the write that
    // follows is lost, as the hasKey check shows.
    EXPECT_EQ(SaveData::getInt(world, "TotalCoin", 7), 7) << "no store yet: the default";
    SaveData::setInt(world, "TotalCoin", 1); // dropped
    EXPECT_FALSE(SaveData::hasKey(world, "TotalCoin"));

    SaveDataManager& store = addStore("SaveDataManager");
    EXPECT_EQ(SaveDataManager::instance(world), &store);
    EXPECT_EQ(store.mFileName, folder.file("GameData.json"));
    ASSERT_EQ(received.messages.size(), 1u);
    EXPECT_EQ(received.messages[0].description,
              "The file " + folder.file("GameData.json") + " doesn't exist.");
    EXPECT_TRUE(received.messages[0].onlyLog);
    ASSERT_EQ(world.keptObjects().size(), 1u);
    EXPECT_EQ(world.keptObjects()[0], &store.gameObject());

    SaveData::setInt(world, "TotalCoin", 5);
    SaveData::setBool(world, "IsBoy", false);
    EXPECT_EQ(SaveData::getInt(world, "TotalCoin", 0), 5);
    EXPECT_TRUE(SaveData::hasKey(world, "IsBoy"));
    SaveData::deleteKey(world, "IsBoy");
    EXPECT_FALSE(SaveData::hasKey(world, "IsBoy"));
    SaveData::deleteAll(world);
    EXPECT_FALSE(SaveData::hasKey(world, "TotalCoin"));
    EXPECT_FALSE(store.fileExists()) << "written at the frame's end";
    // Four changes have been made since the store appeared and still no file exists. The file is
    // looked for only after the frame has ended and the flush has returned.
    world.step(kFrame);
    SaveData::flush(world);
    EXPECT_TRUE(store.fileExists());
}

TEST_F(SaveDataManagerTest, ASecondStoreDestroysItself) {
    SaveDataManager& first = addStore("First");
    SaveData::setString(world, "BoatSelected", "Boat_2");
    SaveDataManager& second = addStore("Second");
    // The handle turns false once its object is destroyed, so the test can ask about the second
    // store without touching the reference to it after the step.
    Handle<GameObject> secondObject(second.gameObject());
    world.step(kFrame);
    EXPECT_FALSE(secondObject) << "destroyed at the end of the frame";
    EXPECT_EQ(SaveDataManager::instance(world), &first);
    SaveData::setInt(world, "TotalCoin", 3);
    EXPECT_EQ(first.getInt("TotalCoin", 0), 3);
    // The value was set before the second store appeared, so finding it here shows that the
    // newcomer did not replace or reset the data of the first.
    EXPECT_EQ(SaveData::getString(world, "BoatSelected", ""), "Boat_2");
}

TEST_F(SaveDataManagerTest, RuntimeOnlyShowsEveryWriteAndTouchesNoFile) {
    addStore("Store", true);
    // In this mode the start does not report a missing file, so the message counted below comes
    // from the write alone.
    EXPECT_TRUE(received.messages.empty());
    SaveData::setBool(world, "IsSoundOn", true);
    ASSERT_EQ(received.messages.size(), 1u);
    EXPECT_EQ(received.messages[0].description, "Runtime mode active, not saving to disk.");
    EXPECT_FALSE(received.messages[0].onlyLog);
    EXPECT_EQ(folder.names(), std::vector<std::string>{});
}

TEST_F(SaveDataManagerTest, ADamagedFileIsAnnouncedOnTheChannelAndTheGameCarriesOn) {
    // The text breaks off inside boolData, after intData has been closed, so TotalCoin 40 can
    // still be recovered.
    test::writeText(folder.file("GameData.json"), "{\"intData\": {\"TotalCoin\": 40}, \"boolData\": [");
    addStore("Store");
    ASSERT_EQ(received.messages.size(), 1u);
    EXPECT_TRUE(received.messages[0].description.starts_with(
        "This system exception has been thrown during loading: "));
    EXPECT_TRUE(received.messages[0].onlyLog);
    EXPECT_EQ(SaveData::getInt(world, "TotalCoin", 0), 40);
    SaveData::setInt(world, "TotalCoin", 41);
    // No frame has ended since the set, so the GameData.json listed here comes from the recovery
    // at start, which writes the readable entries back after moving the damaged file aside.
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"GameData.json", "GameData.json.damaged-1"}));
}

TEST_F(SaveDataManagerTest, WithoutADataFolderTheStoreKeepsItsDataInMemory) {
    // The service has to go before the store is added, because the store looks for its folder when
    // it starts.
    world.services().withdraw<DataFolder>();
    addStore("Store");
    EXPECT_TRUE(
        world.log().contains("SaveDataManager: no data folder service, so the save store keeps its data in "
                             "memory only; the app provides a DataFolder"));
    SaveData::setInt(world, "TotalCoin", 2);
    EXPECT_EQ(SaveData::getInt(world, "TotalCoin", 0), 2);
    EXPECT_EQ(folder.names(), std::vector<std::string>{});
}

TEST_F(SaveDataManagerTest, TheAssetVariantLetsTheLastEnabledWin) {
    auto& first =
        static_cast<SaveDataManagerSO&>(world.addAsset("StoreA", std::make_unique<SaveDataManagerSO>()));
    // The value is set before the second asset is created, so the 9 read through that asset below
    // must have come from the file both share.
    first.setInt("TotalCoin", 9);
    auto& second =
        static_cast<SaveDataManagerSO&>(world.addAsset("StoreB", std::make_unique<SaveDataManagerSO>()));
    EXPECT_EQ(SaveDataManagerSO::instance(world), &second);
    EXPECT_EQ(second.getInt("TotalCoin", 0), 9) << "the same file";
    EXPECT_EQ(SaveDataManager::instance(world), nullptr) << "the facade does not reach the asset";
}

TEST_F(SaveDataManagerTest, DemonstrationPanel) {
    addStore("Store");
    // The checks on the generated values are ranges, so they do not depend on what this seed
    // yields; the seed only makes a run repeatable.
    world.random().setSeed(42);
    GameObject& panelObject = world.createObject("Panel");
    auto& panel = panelObject.addComponent<Controller>();
    panel.popupEvent = &channel;
    panel.description.reset(&panelObject.addComponent<Text>());
    panel.randomGen();
    EXPECT_GE(panel.mRandomInt, 1);
    EXPECT_LE(panel.mRandomInt, 99);
    EXPECT_GE(panel.mRandomString.size(), 5u);
    EXPECT_LE(panel.mRandomString.size(), 14u);
    // The cast is needed because isalnum is undefined for negative values other than EOF, which a
    // plain char can hold.
    for (char c : panel.mRandomString)
        EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)));
    const std::string shown = panel.description->text;
    EXPECT_TRUE(shown.starts_with("Int value: " + std::to_string(panel.mRandomInt) + "\nFloat value: "))
        << shown;
    EXPECT_TRUE(shown.ends_with("\nString value: " + panel.mRandomString));

    panel.localSave();
    EXPECT_EQ(panel.description->text, "Value saved");
    // Saving replaced the panel's text with "Value saved", so the earlier text can come back only
    // if the values are read from the store again.
    panel.localLoad();
    EXPECT_EQ(panel.description->text, shown + "\nLoaded from storage");

    // Clears the message about the missing file that the store sent when it started, so the two
    // panel messages are at index 0 and 1.
    received.messages.clear();
    panel.onDataLoaded();
    panel.onSignedIn();
    ASSERT_EQ(received.messages.size(), 2u);
    EXPECT_EQ(received.messages[0].description, "Data loaded successfully from cloud.");
    EXPECT_EQ(received.messages[0].title, "Success");
    EXPECT_FALSE(received.messages[0].onlyLog);
    EXPECT_EQ(received.messages[1].title, "Popup");
    EXPECT_TRUE(received.messages[1].onlyLog);
    EXPECT_EQ(panel.randomString(0), "");
}

} // namespace
} // namespace sw
