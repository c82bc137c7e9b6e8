/*
 * Loads the "SeaTile" template through the file content source and checks the grid rules its
 * anchors must keep. The first test reads the game's own assets. The other two write altered
 * copies into a temporary folder, point a new World at it and expect the load to be refused. The
 * reason for a refusal is then read from the last line of the world's log.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/game_app.h"
#include "engine/data/data.h"
#include "game/game_types.h"
#include "game/world/floor.h"
#include "game/world/floor_manager.h"
#include "game/world/object_pooler_v2.h"
#include "tests/support/assets_root.h"

using namespace sw;

namespace {

using test::assetsRoot;

} // namespace

TEST(SeaTileTemplate, AnchorsSitOnTheEightNeighbourCellsOfItsGrid) {
    Registry registry;
    registerGameTypes(registry);
    FileContent content(registry, assetsRoot());
    World world;
    world.setContentSource(&content);
    GameObject* tile = world.instantiate("SeaTile");
    ASSERT_NE(tile, nullptr) << (world.log().lines().empty() ? "" : world.log().lines().back().text);
    // Moves the tile off the origin, so the offsets below hold only if the anchors travel with it.
    tile->transform().setPosition({300, 0, -200});
    const Floor* floor = tile->getComponent<Floor>();
    ASSERT_NE(floor, nullptr);
    ASSERT_EQ(floor->spawnPositions.size(), 8u);
    const float size = 100.0f;
    for (const auto& anchor : floor->spawnPositions) {
        ASSERT_TRUE(anchor);
        const Vec3 offset = anchor->transform().position() - tile->transform().position();
        EXPECT_EQ(offset.y, 0.0f);
        // Together these checks allow only -100, 0 or 100 on x and z, and not both 0. An offset of
        // (50, 0, 0) fails with a remainder of 50, and (200, 0, 0) fails the limit on the larger
        // axis.
        EXPECT_EQ(std::fmod(std::fabs(offset.x), size), 0.0f);
        EXPECT_EQ(std::fmod(std::fabs(offset.z), size), 0.0f);
        EXPECT_LE(std::max(std::fabs(offset.x), std::fabs(offset.z)), size);
        EXPECT_GT(offset.sqrLength(), 0.0f);
    }
}

TEST(SeaTileTemplate, OneAnchorOffTheGridIsALoadErrorNamingTheTile) {
    std::ifstream in(assetsRoot() + "/templates/SeaTile.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto north = text.find("\"name\": \"AnchorNorth\"");
    ASSERT_NE(north, std::string::npos);
    // Finds the first "100" after the north anchor's "position", so only that one number changes
    // and the other seven anchors stay on the grid.
    const auto hundred = text.find("100", text.find("\"position\"", north));
    // If the search found nothing, replace throws std::out_of_range, so a changed template layout
    // fails the test instead of leaving the text unbroken.
    text.replace(hundred, 3, "-1");
    const std::string dir = ::testing::TempDir() + "/broken_tile";
    std::filesystem::create_directories(dir + "/templates");
    // The unnamed stream closes at the end of the statement, so the whole file is on disk before
    // the content source reads it.
    std::ofstream(dir + "/templates/SeaTile.json") << text;

    Registry registry;
    registerGameTypes(registry);
    FileContent content(registry, dir);
    World world;
    world.setContentSource(&content);
    EXPECT_EQ(world.instantiate("SeaTile"), nullptr);
    ASSERT_FALSE(world.log().lines().empty());
    const std::string& line = world.log().lines().back().text;
    for (const char* word : {"SeaTile.json", "object 'SeaTile'", "Floor", "(0, -1) has no opposite"})
        EXPECT_NE(line.find(word), std::string::npos) << line;
}

TEST(SeaTileTemplate, SettingsThatWouldLayTooManyTilesAreALoadErrorNamingTheRadius) {
    std::ifstream in(assetsRoot() + "/templates/SeaTile.json");
    const std::string original((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // At radius 320 with anchors 100 apart, 37 cells lie within reach. With a step of 1 it is
    // roughly 320,000, and a radius of 100000 with the normal step gives about three million.
    const struct {
        const char* name;
        const char* anchorStep; // the anchors' 100 written as this
        int radius;
        bool loads;
    } cases[] = {
        {"the game's own settings", "100", 320, true},
        {"anchors a hundredth apart", "1", 320, false},
        {"a radius of 100000", "100", 100000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dir = ::testing::TempDir() + "/crowded_sea";
        std::filesystem::create_directories(dir + "/templates");
        std::filesystem::create_directories(dir + "/scenes");
        std::istringstream lines(original);
        std::ofstream tile(dir + "/templates/SeaTile.json");
        for (std::string line; std::getline(lines, line);) {
            // Only lines that hold an anchor's name are rewritten, so this relies on name and
            // position sharing a line. The search goes on from at + 1 because the first case
            // writes "100" back, and starting at the same place would find it forever.
            for (auto at = line.find("100");
                 line.find("\"Anchor") != std::string::npos && at != std::string::npos;
                 at = line.find("100", at + 1))
                line.replace(at, 3, c.anchorStep);
            tile << line << "\n";
        }
        // This stream has a name and would stay open until the end of the round, so it is closed
        // by hand before the template is loaded.
        tile.close();
        std::ofstream(dir + "/scenes/Sea.json")
            << R"({"format": 1, "objects": [{"name": "FloorManager", "components": [{"type": "FloorManager",
                "fields": {"floorTemplates": [{"template": "SeaTile"}], "spawnRadius": )"
            << c.radius << "}}]}]}";
        Registry registry;
        registerGameTypes(registry);
        FileContent content(registry, dir);
        World world;
        world.setContentSource(&content);
        EXPECT_EQ(world.loadSceneNow("Sea"), c.loads);
        if (c.loads) continue;
        ASSERT_FALSE(world.log().lines().empty());
        const std::string& line = world.log().lines().back().text;
        // The message must lead a designer to the setting: the scene file, the field, its value
        // and the limit.
        for (const std::string& word : {std::string("Sea.json"), std::string("FloorManager.spawnRadius"),
                                        "is " + std::to_string(c.radius), std::string("more than the 1024")})
            EXPECT_NE(line.find(word), std::string::npos) << line;
    }
}
