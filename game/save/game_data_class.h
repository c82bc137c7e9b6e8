// The root record of the save file: one ordered map per kind of value.
#pragma once

#include <cstdint>
#include <string>

#include "game/save/ordered_map.h"

namespace sw {

struct GameDataClass {
    OrderedMap<bool> boolData;
    OrderedMap<float> floatData;
    OrderedMap<std::int32_t> intData;
    OrderedMap<std::string> stringData;

    bool operator==(const GameDataClass&) const = default;
};

} // namespace sw
