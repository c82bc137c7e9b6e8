// The steering-wheel catalogue: every wheel picture the player can own, in shop order, with its
// price. Read-only at run time; looked up by the wheel's key text.
//
// Loading checks the designer data once: every price is a whole number of coins from 0 up, and the
// list holds "Steering_1", the wheel the save keys default to. "Steering_1" is selected by default
// but not owned, so the data gives it price 0. A bad file is a load error naming the file, the
// entry and the field.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/data_asset.h"
#include "engine/data/registry.h"
#include "game/data/key_manager.h"

namespace sw {

struct SteeringDetail {
    static void describe(TypeBuilder<SteeringDetail>& t);

    KeyManager::SteeringKey steeringKey = KeyManager::SteeringKey::Steering_1;
    std::string name;
    // Art library sprite names: the wheel on screen in play, and its name plate in the shop.
    std::string steeringSprite;
    std::string steeringNameSprite;
    std::int32_t price = 0;

    // The key's name as text, e.g. "Steering_2".
    std::string_view getSteeringKey() const { return KeyManager::key(steeringKey); }
};

class SteeringElementsSO : public DataAsset {
public:
    static void describe(TypeBuilder<SteeringElementsSO>& t);

    std::vector<SteeringDetail> steeringDetailList;
    // What the prices are balanced against (for designers; the game does not read it).
    std::string designNote;

    const std::vector<SteeringDetail>& SteeringDetailList() const { return steeringDetailList; }
    // nullptr when the index is outside the list.
    const SteeringDetail* getSteeringDetailByIndex(int index) const;
    // The first entry whose key text equals `key` exactly; nullptr when none does.
    const SteeringDetail* getSteeringDetailByKey(std::string_view key) const;
    // steeringSprite of that entry; nullptr when none matches.
    const std::string* getSteeringSpriteByKey(std::string_view key) const;
};

template <>
struct Codec<std::vector<SteeringDetail>, void> {
    static bool read(const DataValue& v, std::vector<SteeringDetail>& out, ReadContext& ctx);
    static DataValue write(const std::vector<SteeringDetail>& list, WriteContext& ctx);
};

} // namespace sw
