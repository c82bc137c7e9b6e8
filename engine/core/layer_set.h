// A set of collision layers as a bit mask (bit i = layer i of the World's layer table). Data
// files name the layers: "objectLayerMask": ["Island", "Enemy"].
#pragma once

#include <cstdint>

namespace sw {

struct LayerSet {
    std::uint32_t mask = 0;
    bool contains(int layer) const { return layer >= 0 && layer < 32 && (mask >> layer) & 1u; }
    bool operator==(const LayerSet&) const = default;
};

} // namespace sw
