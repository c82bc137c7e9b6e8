// The typed save keys: each key's kind and fallback, declared once, as every reader sees them.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/save/save_data.h"
#include "game/save/save_data_manager.h"
#include "game/save/saved.h"

namespace sw {
namespace {

struct Store {
    World world;
    Store() {
        // The object is switched off before the component is added, so runtimeOnly is already true
        // when activation brings the manager to life.
        GameObject& store = world.createObject("SaveDataManager");
        store.setActive(false);
        store.addComponent<SaveDataManager>().runtimeOnly = true;
        store.setActive(true);
    }
};

TEST(SavedKeys, AFreshStoreReadsEachKeysFallback) {
    Store s;
    EXPECT_EQ(readSaved(s.world, SaveKeys::BoatSelected), "Boat_1");
    EXPECT_EQ(readSaved(s.world, SaveKeys::MusicSelected), "Boat_1");
    EXPECT_EQ(readSaved(s.world, SaveKeys::SteeringSelected), "Steering_1");
    EXPECT_EQ(readSaved(s.world, SaveKeys::TotalCoin), 0);
    EXPECT_FALSE(readSaved(s.world, SaveKeys::ReviveUsed));
    EXPECT_TRUE(readSaved(s.world, SaveKeys::IsHapticOn));
    EXPECT_TRUE(readSaved(s.world, SaveKeys::IsBoy)) << "the boy, in the options menu and on the HUD";
    EXPECT_FALSE(readSaved(s.world, SaveKeys::boatBought("Boat_3")));
    // A read cannot tell a missing key from a saved value equal to its fallback; hasSaved can.
    EXPECT_FALSE(hasSaved(s.world, SaveKeys::IsMusicOn));
}

TEST(SavedKeys, WritesLandUnderThePlainKeyTextsInTheirOwnKind) {
    Store s;
    writeSaved(s.world, SaveKeys::boatBought("Boat_3"), true);
    writeSaved(s.world, SaveKeys::SteeringSelected, "Steering_4");
    writeSaved(s.world, SaveKeys::TotalCoin, 35);
    // The plain reads pass fallbacks that differ from the written values (false, an empty text,
    // -1), so an entry missing under that text or kind fails the test.
    EXPECT_TRUE(SaveData::getBool(s.world, "Boat_3BoatBought", false));
    EXPECT_EQ(SaveData::getString(s.world, "SteeringSelected", ""), "Steering_4");
    EXPECT_EQ(SaveData::getInt(s.world, "TotalCoin", -1), 35);
    // The int 0 does not stand in for a bool: the typed read finds no bool under IsBoy and returns
    // the fallback true, where a conversion would have given false. hasSaved looks at the text
    // alone, so it still says yes.
    SaveData::setInt(s.world, "IsBoy", 0); // another kind under the same text
    EXPECT_TRUE(readSaved(s.world, SaveKeys::IsBoy));
    EXPECT_TRUE(hasSaved(s.world, SaveKeys::IsBoy)) << "any kind counts as saved";
}

} // namespace
} // namespace sw
