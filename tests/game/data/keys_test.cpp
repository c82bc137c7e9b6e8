/*
 * Checks the names that composite keys and data files depend on. The key tests compare built
 * strings with literal text, so a renamed enumerator or suffix shows up here. The enumeration test
 * takes its list from the registry after registerGameTypes fills it and sends each value through
 * readEnum and writeEnum, so a newly registered enumeration is covered without a change here.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/data/registry.h"

#include "game/data/game_enums.h"
#include "game/data/key_manager.h"
#include "game/game_types.h"

namespace sw {
namespace {

TEST(KeyManager, CompositeKeysAppendTheSuffixWithoutSeparator) {
    using BoatKey = KeyManager::BoatKey;
    using SteeringKey = KeyManager::SteeringKey;
    EXPECT_EQ(KeyManager::boatBoughtKey(BoatKey::Boat_3), "Boat_3BoatBought");
    EXPECT_EQ(KeyManager::musicBoughtKey(BoatKey::Boat_3), "Boat_3MusicBought");
    EXPECT_EQ(KeyManager::steeringBoughtKey(SteeringKey::Steering_2), "Steering_2SteeringBought");
    EXPECT_EQ(KeyManager::boatBoughtKey(KeyManager::DefaultBoat), "Boat_1BoatBought");
    EXPECT_EQ(KeyManager::key(BoatKey::Boat_5), "Boat_5");
    EXPECT_EQ(KeyManager::key(SteeringKey::Steering_4), "Steering_4");
    // The default constants must equal the text of the first enumerator, since they can be passed
    // in its place, as in the DefaultBoat call above.
    EXPECT_EQ(KeyManager::key(BoatKey::Boat_1), KeyManager::DefaultBoat);
    EXPECT_EQ(KeyManager::key(SteeringKey::Steering_1), KeyManager::DefaultSteering);
}

// Every enumeration the data files may name, engine and game: each value reads back from the name it
// is written as, and each name reads as the value it belongs to.
TEST(Enumerations, EveryRegisteredValueRoundTripsThroughItsName) {
    Registry registry;
    registerGameTypes(registry);
    World world;
    const std::vector<std::type_index> types = registry.enumerations();
    // A floor on the count, since an empty registry would let the loop below pass without checking
    // anything.
    EXPECT_GE(types.size(), 20u);
    for (const std::type_index type : types) {
        const Registry::EnumInfo& info = *registry.enumInfo(type);
        ASSERT_FALSE(info.values.empty()) << info.name;
        std::set<std::string> names;
        for (const auto& [name, value] : info.values) {
            // insert reports false in second for a name already in the set. Names must be unique,
            // while two names may share one value: the way back compares values, not names.
            EXPECT_TRUE(names.insert(name).second) << info.name << ": '" << name << "' twice";
            ReadContext read(world, registry, "test");
            std::int64_t fromName = -1;
            EXPECT_TRUE(readEnum(DataValue(name), fromName, type, read)) << info.name << "." << name;
            EXPECT_EQ(fromName, value) << info.name << "." << name;
            WriteContext write(world, registry);
            const DataValue written = writeEnum(value, type, write);
            ASSERT_TRUE(written.isString()) << info.name << "." << name;
            std::int64_t back = -1;
            EXPECT_TRUE(readEnum(written, back, type, read));
            EXPECT_EQ(back, value) << info.name << ": " << written.asString();
        }
    }
}

TEST(Enumerations, AValueOutsideTheGameTablesHasNoName) {
    // 15 matches no entry, and the lookup answers with an empty name instead of failing.
    EXPECT_EQ(nameOf(static_cast<GameAudiosSounds>(15)), "");
}

} // namespace
} // namespace sw
