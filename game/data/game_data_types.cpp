#include "game/data/game_data_types.h"

#include "engine/data/registry.h"
#include "game/data/coin_so.h"
#include "game/data/event_channels.h"
#include "game/data/float_variable.h"
#include "game/data/game_enums.h"
#include "game/data/identity.h"
#include "game/data/key_manager.h"
#include "game/data/shop_elements_so.h"
#include "game/data/steering_elements_so.h"

namespace sw {

void FloatReference::describe(TypeBuilder<FloatReference>& t) {
    t.field("UseConstant", &FloatReference::useConstant)
        .field("ConstantValue", &FloatReference::constantValue)
        .field("Variable", &FloatReference::variable);
}

namespace {

template <class Channel>
void channel(Registry& registry, const char* name) {
    registry.asset<Channel>(name)
        .field("onEventRaised", &Channel::onEventRaised)
        .operation("RaiseEvent", &Channel::raiseEvent);
}

template <class Channel>
void recordChannel(Registry& registry, const char* name) {
    // A record cannot be written as a constant in the data, so designers only listen here.
    registry.asset<Channel>(name).field("onEventRaised", &Channel::onEventRaised);
}

template <class T>
void identityFields(TypeBuilder<T>& t) {
    t.field("key", &Key::key).afterLoad(&Key::fillKeyFromObjectName);
}

} // namespace

void registerGameDataTypes(Registry& registry) {
    channel<VoidEvent>(registry, "VoidEvent");
    channel<IntEvent>(registry, "IntEvent");
    channel<FloatEvent>(registry, "FloatEvent");
    channel<StringEvent>(registry, "StringEvent");
    recordChannel<CustomClassEvent>(registry, "CustomClassEvent");
    recordChannel<PopupEvent>(registry, "PopupEvent");

    registry.asset<CoinSo>("CoinSo");

    registry.asset<FloatVariable>("FloatVariable")
        .field("Value", &FloatVariable::value)
        .operation("SetValue", static_cast<void (FloatVariable::*)(float)>(&FloatVariable::setValue))
        .operation("ApplyChange", static_cast<void (FloatVariable::*)(float)>(&FloatVariable::applyChange));

    auto key = registry.component<Key>("Key");
    identityFields(key);
    auto title = registry.component<Title>("Title");
    identityFields(title);
    title.field("title", &Title::title);
    auto info = registry.component<BasicInfo>("BasicInfo");
    identityFields(info);
    info.field("title", &Title::title)
        .field("description", &BasicInfo::description)
        .field("icon", &BasicInfo::icon);

    using BoatKey = KeyManager::BoatKey;
    using SteeringKey = KeyManager::SteeringKey;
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
    const auto all = [](auto last) {
        using E = decltype(last);
        std::vector<std::pair<std::string, E>> values;
        for (int i = 0; i <= static_cast<int>(last); ++i)
            values.emplace_back(std::string(nameOf(E(i))), E(i));
        return values;
    };
    registry.enumeration<SceneEnum>("SceneEnum", all(SceneEnum::ShopUI));
    registry.enumeration<ItemTypes>("ItemTypes", all(ItemTypes::Shield));
    registry.enumeration<SpawnType>("SpawnType", all(SpawnType::Bonus));
    registry.enumeration<GameAudiosSounds>("GameAudiosSounds", all(GameAudiosSounds::StartingEngineNoise));
    registry.enumeration<GameAudiosMusic>("GameAudiosMusic", all(GameAudiosMusic::BoatMusic5));

    registry.asset<ShopElementsSO>("ShopElementsSO");
    registry.asset<SteeringElementsSO>("SteeringElementsSO");
}

} // namespace sw
