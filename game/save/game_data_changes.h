// What changed in the save record between two handoffs to the save writer, so a frame that sets a
// few values hands over those values, not a copy of the whole record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/save/game_data_class.h"

namespace sw {

// The places (in each map's entries) of the values set since the last handoff, or `whole` when a
// key came or went or the record was replaced: the places of the entries then moved, so only a
// copy of all of it will do.
struct GameDataChanges {
    // More places than this in one map, and a whole copy costs no more.
    static constexpr std::size_t kMostPlaces = 32;

    bool whole = true;
    std::vector<std::uint32_t> boolData;
    std::vector<std::uint32_t> floatData;
    std::vector<std::uint32_t> intData;
    std::vector<std::uint32_t> stringData;

    // Notes that the entry at `place` of one of the maps above was set; `added` when it is new.
    void set(std::vector<std::uint32_t>& places, std::size_t place, bool added);
    void clear();
};

// The values at the changed places, copied out of the record: what the writer applies to the
// record it holds from the handoffs before.
struct GameDataChangedValues {
    std::vector<std::pair<std::uint32_t, bool>> boolData;
    std::vector<std::pair<std::uint32_t, float>> floatData;
    std::vector<std::pair<std::uint32_t, std::int32_t>> intData;
    std::vector<std::pair<std::uint32_t, std::string>> stringData;

    // Adds the current values at the places (a place given twice is simply applied twice).
    void add(const GameDataClass& data, const GameDataChanges& changes);
    void applyTo(GameDataEntries& entries) const;
    void clear();
};

} // namespace sw
