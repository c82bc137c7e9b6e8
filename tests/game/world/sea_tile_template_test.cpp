/*
 * Checks the SeaTile template that the game ships, then a copy with one number changed, through
 * the same file loader the game types are registered with. The first test instantiates the tile
 * and measures each anchor against it; the second edits the text of the template, writes it to a
 * temporary folder and expects the load to fail. Both need the types registered before anything is
 * instantiated.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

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
    // The last log line tells why the load failed; an empty log is checked first, as it has no
    // last line.
    ASSERT_NE(tile, nullptr) << (world.log().lines().empty() ? "" : world.log().lines().back().text);
    // Away from the origin, so that anchors which failed to move with their tile would show up.
    tile->transform().setPosition({300, 0, -200});
    const Floor* floor = tile->getComponent<Floor>();
    ASSERT_NE(floor, nullptr);
    ASSERT_EQ(floor->spawnPositions.size(), 8u);
    const float size = 100.0f;
    for (const auto& anchor : floor->spawnPositions) {
        ASSERT_TRUE(anchor);
        const Vec3 offset = anchor->transform().position() - tile->transform().position();
        EXPECT_EQ(offset.y, 0.0f);
        // Offsets that are multiples of 100, at most 100 and not both zero leave just the
        // neighbour cells, such as (100, 0) or (-100, 100).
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
    // Finds the first 100 after the position key of the north anchor. This relies on the name
    // standing before the position in the file.
    const auto hundred = text.find("100", text.find("\"position\"", north));
    text.replace(hundred, 3, "-1");
    const std::string dir = ::testing::TempDir() + "/broken_tile";
    std::filesystem::create_directories(dir + "/templates");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before it is loaded.
    std::ofstream(dir + "/templates/SeaTile.json") << text;

    Registry registry;
    registerGameTypes(registry);
    FileContent content(registry, dir);
    World world;
    world.setContentSource(&content);
    EXPECT_EQ(world.instantiate("SeaTile"), nullptr);
    ASSERT_FALSE(world.log().lines().empty());
    const std::string& line = world.log().lines().back().text;
    // The anchor now sits at z = -1, one hundredth of a cell from the centre, and the message
    // gives that offset.
    for (const char* word : {"SeaTile.json", "object 'SeaTile'", "Floor", "(0, -1) has no opposite"})
        EXPECT_NE(line.find(word), std::string::npos) << line;
}
