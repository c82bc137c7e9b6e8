/*
 * Tells the registry which names in the data stand for which assets, components and enumerations.
 * The two key enumerations are spelled out by hand, while the others get their name and value
 * pairs from one helper that walks the values and asks nameOf for each text.
 */
#include "game/data/game_data_types.h"

#include "engine/data/registry.h"
#include "game/data/daily_sea_so.h"
#include "game/data/event_channels.h"
#include "game/data/float_variable.h"
#include "game/data/game_enums.h"
#include "game/data/identity.h"
#include "game/data/key_manager.h"
#include "game/data/shop_elements_so.h"
#include "game/data/star_point_so.h"
#include "game/data/steering_elements_so.h"

namespace sw {

// The quoted strings are the names the data uses, so renaming one breaks data that refers to it,
// even though the code still compiles.
void registerGameDataTypes(Registry& registry) {
    registry.asset<DailySeaSo>("DailySeaSo");
    registry.asset<VoidEvent>("VoidEvent");
    registry.asset<IntEvent>("IntEvent");
    registry.asset<FloatEvent>("FloatEvent");
    registry.asset<StringEvent>("StringEvent");
    registry.asset<CustomClassEvent>("CustomClassEvent");
    registry.asset<PopupEvent>("PopupEvent");
    registry.asset<FloatVariable>("FloatVariable");
    registry.component<Key>("Key");
    registry.component<Title>("Title");
    registry.component<BasicInfo>("BasicInfo");

    using BoatKey = KeyManager::BoatKey;
    using SteeringKey = KeyManager::SteeringKey;
    // These texts must stay the same as the item keys used in saves, such as "Boat_3".
    registry.enumeration<BoatKey>("BoatKey", {{"Boat_1", BoatKey::Boat_1},
                                              {"Boat_2", BoatKey::Boat_2},
                                              {"Boat_3", BoatKey::Boat_3},
                                              {"Boat_4", BoatKey::Boat_4},
                                              {"Boat_5", BoatKey::Boat_5}});
    registry.enumeration<SteeringKey>("SteeringKey", {{"Steering_1", SteeringKey::Steering_1},
                                                      {"Steering_2", SteeringKey::Steering_2},
                                                      {"Steering_3", SteeringKey::Steering_3},
                                                      {"Steering_4", SteeringKey::Steering_4},
                                                      {"Steering_5", SteeringKey::Steering_5}});
    // Lists an enumeration from 0 up to and including last, so values must run without gaps.
    // SceneEnum::ShopUI is 3 and gives four pairs.
    const auto all = [](auto last) {
        using E = decltype(last);
        std::vector<std::pair<std::string, E>> values;
        for (int i = 0; i <= static_cast<int>(last); ++i)
            values.emplace_back(std::string(nameOf(E(i))), E(i));
        return values;
    };
    // Each argument must be the highest value of its enumeration; one added after it stays
    // unregistered until the argument is changed too.
    registry.enumeration<SceneEnum>("SceneEnum", all(SceneEnum::ShopUI));
    registry.enumeration<ItemTypes>("ItemTypes", all(ItemTypes::Shield));
    registry.enumeration<SpawnType>("SpawnType", all(SpawnType::Bonus));
    registry.enumeration<GameAudiosSounds>("GameAudiosSounds", all(GameAudiosSounds::StartingEngineNoise));
    registry.enumeration<GameAudiosMusic>("GameAudiosMusic", all(GameAudiosMusic::BoatMusic5));

    registry.asset<ShopElementsSO>("ShopElementsSO");
    registry.asset<SteeringElementsSO>("SteeringElementsSO");
    registry.asset<StarPointSo>("StarPointSo");
}

} // namespace sw
