// The pool assets of the game load as their families, and bad sizes are load errors that name
// the file, the asset and the field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/game_app.h"
#include "engine/data/data.h"
#include "game/data/star_point_so.h"
#include "game/game_types.h"
#include "game/world/consume_able_item_pool.h"
#include "game/world/script_able_pool.h"

namespace sw {
namespace {

// Asking for an asset as a given family yields null when it is missing or of another type, so a
// non-null result checks the load and the type together. The types must be registered before the
// content is read.
TEST(PoolAssets, EveryPoolOfThePlaySceneLoadsAsItsFamily) {
    Registry registry;
    registerGameTypes(registry);
    FileContent content(registry, std::string(SALTWAKE_BINARY_DIR) + "/assets");
    World world;
    world.setContentSource(&content);
    for (const char* name :
         {"EnemyBoatPool", "BigBoatPool", "SubmarinePool", "ArrowTowerPool", "IslandPool", "CoinIslandPool",
          "DragonIslandPool", "HealingIslandPool", "ShieldIslandPool", "WindIslandPool", "AutumnIslandPool"})
        EXPECT_NE(world.asset<ScriptAblePool>(name), nullptr) << name;
    for (const char* name : {"ExplosionPool", "TorpedoPool", "CannonBallPool", "CannonSmokePool",
                             "CoinPopupPool", "IndicatorPool"})
        EXPECT_NE(world.asset<ScriptAblePoolParent>(name), nullptr) << name;
    for (const char* name : {"CoinPool", "ShieldPool"})
        EXPECT_NE(world.asset<ConsumeAbleItemPool>(name), nullptr) << name;
    EXPECT_NE(world.asset<StarPointSo>("StarPoint"), nullptr);
    // Detaches the content before the locals go away, so the world no longer refers to it during
    // teardown.
    world.setContentSource(nullptr);
}

TEST(PoolAssets, AMaximumOfZeroOrLessIsALoadError) {
    const auto root = std::filesystem::path(::testing::TempDir()) / "pool_assets";
    std::filesystem::create_directories(root / "data");
    // The two files cover both sides of the rule: 0 is the largest value that must be refused, and
    // -1 stands for the negative ones. They also cover two pool types with differently named size
    // fields.
    std::ofstream(root / "data" / "Bad.json") << R"({"type": "ScriptAblePool", "fields": {"maxSize": 0}})";
    std::ofstream(root / "data" / "BadTyped.json")
        << R"({"type": "ConsumeAbleItemPool", "fields": {"maxCapacity": -1}})";
    Registry registry;
    registerGameTypes(registry);
    FileContent content(registry, root.string());
    World world;
    world.setContentSource(&content);
    for (auto [name, field] : {std::pair{"Bad", "maxSize"}, std::pair{"BadTyped", "maxCapacity"}}) {
        std::string error;
        EXPECT_EQ(world.tryAsset(name, error), nullptr);
        // For the first pair the expected text is "Bad.json: object 'Bad', field 'maxSize': must
        // be greater than 0".
        EXPECT_NE(error.find(std::string(name) + ".json: object '" + name + "', field '" + field +
                             "': must be greater than 0"),
                  std::string::npos)
            << error;
    }
    world.setContentSource(nullptr);
    // Removes the temporary folder so that a later run starts without these broken files.
    std::filesystem::remove_all(root);
}

} // namespace
} // namespace sw
