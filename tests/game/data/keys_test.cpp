#include <gtest/gtest.h>

#include "game/data/game_enums.h"
#include "game/data/key_manager.h"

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
    EXPECT_EQ(KeyManager::key(BoatKey::Boat_1), KeyManager::DefaultBoat);
    EXPECT_EQ(KeyManager::key(SteeringKey::Steering_1), KeyManager::DefaultSteering);
}

TEST(GameEnums, NamesAreTheValuesNames) {
    EXPECT_EQ(nameOf(SceneEnum::Initialization), "Initialization");
    EXPECT_EQ(nameOf(SceneEnum::ShopUI), "ShopUI");
    EXPECT_EQ(nameOf(GameAudiosSounds::SFX_coin), "SFX_coin");
    EXPECT_EQ(nameOf(GameAudiosSounds::ButtonClickSound), "ButtonClickSound");
    EXPECT_EQ(nameOf(GameAudiosSounds::StartingEngineNoise), "StartingEngineNoise");
    EXPECT_EQ(nameOf(GameAudiosMusic::DefaultBGMusic), "DefaultBGMusic");
    EXPECT_EQ(nameOf(GameAudiosMusic::BoatMusic5), "BoatMusic5");
    EXPECT_EQ(nameOf(SpawnType::Islands), "Islands");
    EXPECT_EQ(nameOf(ItemTypes::Shield), "Shield");
    EXPECT_EQ(nameOf(static_cast<GameAudiosSounds>(15)), "");
}

} // namespace
} // namespace sw
