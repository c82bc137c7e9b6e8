// The root record of the save file: one ordered map per kind of value.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/save/ordered_map.h"

namespace sw {

struct GameDataClass {
    OrderedMap<bool> boolData;
    OrderedMap<float> floatData;
    OrderedMap<std::int32_t> intData;
    OrderedMap<std::string> stringData;

    bool operator==(const GameDataClass&) const = default;
};

// A record's entries in file order, without the lookup index: what the save writer's thread turns
// into text. Assigning a record to one reuses the storage of the last, so a copy each frame costs
// little more than the bytes.
struct GameDataEntries {
    std::vector<OrderedMap<bool>::Entry> boolData;
    std::vector<OrderedMap<float>::Entry> floatData;
    std::vector<OrderedMap<std::int32_t>::Entry> intData;
    std::vector<OrderedMap<std::string>::Entry> stringData;

    void assign(const GameDataClass& data) {
        boolData = data.boolData.entries();
        floatData = data.floatData.entries();
        intData = data.intData.entries();
        stringData = data.stringData.entries();
    }
};

} // namespace sw
