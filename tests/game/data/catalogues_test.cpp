// The boat and wheel catalogues: the game's own data, lookups by key text, and the load checks.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/data/data.h"
#include "game/art/game_art.h"
#include "game/data/shop_elements_so.h"
#include "game/data/steering_elements_so.h"
#include "game/game_types.h"

namespace sw {
namespace {

// Loads the boat and wheel catalogues through the file loader and checks their data, lookups and
// load errors. A test first calls use() with an assets folder: the built game's own for the real
// data, or the temporary root for small files made by write(). tryAsset() then returns the
// catalogue, or null with the reason in the error text. The lookup test skips loading and fills
// the lists in code.
class Catalogues : public ::testing::Test {
protected:
    // The types go into the registry before a catalogue is read, because the files refer to them
    // by name.
    void SetUp() override {
        std::filesystem::create_directories(root / "data");
        registerGameTypes(registry);
    }
    // The content is declared after the world and so is destroyed before it. The world's pointer
    // to it has to be cleared first.
    void TearDown() override {
        world.setContentSource(nullptr);
        std::filesystem::remove_all(root);
    }
    // The fixture keeps the content alive, as the world is given a plain pointer. Call it before
    // the first tryAsset().
    void use(const std::string& assetsRoot) {
        content = std::make_unique<FileContent>(registry, assetsRoot);
        world.setContentSource(content.get());
    }
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before anything loads it.
    void write(const std::string& name, const std::string& text) {
        std::ofstream(root / "data" / (name + ".json")) << text;
    }

    // The process id keeps test programs that run at the same time out of each other's folder.
    // TearDown() removes it, so the next test starts empty.
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("saltwake-catalogues-" + std::to_string(::getpid()));
    Registry registry;
    World world;
    std::unique_ptr<FileContent> content;
};

TEST_F(Catalogues, TheGameSellsFiveBoatsAndFiveWheelsWithArtTemplatesAndFairPrices) {
    // Reads the assets in the build folder, so they must have been built before this test runs.
    use(std::string(SALTWAKE_BINARY_DIR) + "/assets");
    std::string error;
    auto* boats = dynamic_cast<ShopElementsSO*>(world.tryAsset("ShopElementsSO", error));
    ASSERT_NE(boats, nullptr) << error;
    auto* wheels = dynamic_cast<SteeringElementsSO*>(world.tryAsset("SteeringElementsSO", error));
    ASSERT_NE(wheels, nullptr) << error;
    ArtLibrary art(gameArt());

    // Has to stop the test on failure: the loop dereferences the result of an index lookup, which
    // is null past the end.
    ASSERT_EQ(boats->BoatDetailList().size(), 5u);
    // Below zero, so that the free first boat passes the strictly greater check.
    int previousPrice = -1;
    for (int i = 0; i < 5; ++i) {
        const BoatDetail& b = *boats->getBoatDetailByIndex(i);
        EXPECT_EQ(b.getBoatKey(), "Boat_" + std::to_string(i + 1)) << "shop order is key order";
        for (const std::string* sprite : {&b.boatNameSprite, &b.boatSprite, &b.boatBGSprite})
            EXPECT_TRUE(art.hasSprite(*sprite)) << *sprite;
        // Asks only whether the template exists; the boat is not built here.
        EXPECT_TRUE(content->templateExists(b.boatTemplate.name)) << b.boatTemplate.name;
        EXPECT_GT(b.boatPrice, previousPrice) << b.name << ": dearer boats come later";
        // With the next line this pins the bundle between two bounds: a boat at 100 with music at
        // 50 may be bundled for 100 to 150.
        EXPECT_LE(b.bundlePrice, b.boatPrice + b.musicPrice) << b.name << ": a bundle never costs more";
        EXPECT_GE(b.bundlePrice, b.boatPrice) << b.name << ": nor less than the boat alone";
        previousPrice = b.boatPrice;
    }
    EXPECT_EQ(boats->getBoatDetailByIndex(0)->boatPrice, 0) << "the first boat is free";
    EXPECT_EQ(boats->getBackgroundMusicByKey("Boat_3"), GameAudiosMusic::BoatMusic3);

    ASSERT_EQ(wheels->SteeringDetailList().size(), 5u);
    for (int i = 0; i < 5; ++i) {
        const SteeringDetail& s = *wheels->getSteeringDetailByIndex(i);
        EXPECT_EQ(s.getSteeringKey(), "Steering_" + std::to_string(i + 1));
        EXPECT_TRUE(art.hasSprite(s.steeringSprite)) << s.steeringSprite;
        EXPECT_TRUE(art.hasSprite(s.steeringNameSprite)) << s.steeringNameSprite;
    }
    EXPECT_EQ(wheels->getSteeringDetailByIndex(0)->price, 0)
        << "the default wheel is never marked owned, so buying it back must be free";
}

TEST_F(Catalogues, LookupsMatchTheExactKeyTextAndTheEarlierOfTwoEntriesWins) {
    // Built directly and not loaded, so the load checks stay out of the way and two entries can
    // share a key.
    ShopElementsSO boats;
    boats.boatDetailList.resize(3);
    boats.boatDetailList[0].boatKey = KeyManager::BoatKey::Boat_1;
    boats.boatDetailList[1].boatKey = KeyManager::BoatKey::Boat_2;
    boats.boatDetailList[1].name = "first";
    boats.boatDetailList[1].backgroundMusic = GameAudiosMusic::BoatMusic2;
    boats.boatDetailList[2].boatKey = KeyManager::BoatKey::Boat_2;
    boats.boatDetailList[2].name = "duplicate";

    // Compares addresses, not contents: the result must be the entry inside the list, and the
    // first of the two with this key.
    EXPECT_EQ(boats.getBoatTemplateByKey("Boat_2"), &boats.boatDetailList[1]);
    EXPECT_EQ(boats.getBackgroundMusicByKey("Boat_2"), GameAudiosMusic::BoatMusic2);
    // Wrong case, a trailing space, an unknown key and empty text all miss, so the text is neither
    // trimmed nor folded.
    for (const char* missing : {"boat_2", "Boat_2 ", "Boat_9", ""}) {
        EXPECT_EQ(boats.getBoatTemplateByKey(missing), nullptr) << missing;
        // A miss is an empty optional, so a caller can tell it from a real track.
        EXPECT_EQ(boats.getBackgroundMusicByKey(missing), std::nullopt) << missing;
    }
    EXPECT_EQ(boats.getBoatDetailByIndex(0), &boats.boatDetailList[0]);
    // Both ends: -1 is below the list and 3 is one past the last of its three entries.
    for (int outside : {-1, 3, 1000})
        EXPECT_EQ(boats.getBoatDetailByIndex(outside), nullptr) << outside;

    SteeringElementsSO wheels;
    wheels.steeringDetailList.resize(2);
    wheels.steeringDetailList[0].steeringSprite = "wheel/Steering_1";
    wheels.steeringDetailList[1].steeringKey = KeyManager::SteeringKey::Steering_2;
    wheels.steeringDetailList[1].steeringSprite = "wheel/Steering_2";
    // The lookup returns a pointer to the sprite name and null on a miss, so it is checked before
    // the next line dereferences it.
    ASSERT_NE(wheels.getSteeringSpriteByKey("Steering_2"), nullptr);
    EXPECT_EQ(*wheels.getSteeringSpriteByKey("Steering_2"), "wheel/Steering_2");
    EXPECT_EQ(wheels.getSteeringSpriteByKey("STEERING_2"), nullptr);
    EXPECT_EQ(wheels.getSteeringDetailByIndex(2), nullptr);
}

TEST_F(Catalogues, BadPricesAndAMissingDefaultEntryAreLoadErrorsNamingFileEntryAndField) {
    use(root.string());
    struct Case {
        const char* type;
        const char* list;
        const char* expected; // in the error line
    };
    // The price rows cover a negative number, a fraction, a value too large for a 32-bit int, and
    // text. The index in a message counts from zero, so the bad second boat is reported as [1].
    // The other rows lack the default key: a list without Boat_1 or Steering_1 is refused, and so
    // is an empty one.
    const Case cases[] = {
        {"ShopElementsSO", R"([{"boatKey": "Boat_1"}, {"boatKey": "Boat_2", "boatPrice": -250}])",
         "field 'boatDetailList[1].boatPrice': a price must be a whole number"},
        {"ShopElementsSO", R"([{"boatKey": "Boat_1", "musicPrice": 12.5}])",
         "field 'boatDetailList[0].musicPrice'"},
        {"ShopElementsSO", R"([{"boatKey": "Boat_1", "bundlePrice": 1e12}])",
         "field 'boatDetailList[0].bundlePrice'"},
        {"ShopElementsSO", R"([{"boatKey": "Boat_1", "boatPrice": "free"}])",
         "field 'boatDetailList[0].boatPrice'"},
        {"ShopElementsSO", R"([{"boatKey": "Boat_2"}])", "no entry with the key 'Boat_1'"},
        {"ShopElementsSO", R"([])", "no entry with the key 'Boat_1'"},
        {"SteeringElementsSO", R"([{"steeringKey": "Steering_1", "price": -1}])",
         "field 'steeringDetailList[0].price'"},
        {"SteeringElementsSO", R"([{"steeringKey": "Steering_3"}])", "no entry with the key 'Steering_1'"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A new name per row, so no row can pick up the file or the result of an earlier one.
        const std::string name = "Catalogue" + std::to_string(n++);
        const std::string listField =
            std::string(c.type) == "ShopElementsSO" ? "boatDetailList" : "steeringDetailList";
        // Puts together text such as {"type": "ShopElementsSO", "fields": {"boatDetailList":
        // [...]}}, with the row's list dropped in unchanged.
        write(name, std::string(R"({"type": ")") + c.type + R"(", "fields": {")" + listField + R"(": )" +
                        c.list + "}}");
        std::string error;
        // A failed check gives no asset at all, not one with the bad entry left out.
        EXPECT_EQ(world.tryAsset(name, error), nullptr) << c.list;
        // The message must name the file and the object, for example "Catalogue0.json: object
        // 'Catalogue0'". It is searched for, not compared whole, so other text may stand around
        // it.
        EXPECT_NE(error.find(name + ".json: object '" + name + "'"), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

} // namespace
} // namespace sw
