/*
 * Records which entries of the save record were set, then carries just their values to a second
 * copy of it. Places are bare indexes, so this works only while both copies hold the same keys in
 * the same order. A new key therefore asks for a whole copy instead.
 */
#include "game/save/game_data_changes.h"

#include <algorithm>

namespace sw {

namespace {

template <class Value>
void addValues(std::vector<std::pair<std::uint32_t, Value>>& values, const OrderedMap<Value>& map,
               const std::vector<std::uint32_t>& places) {
    for (const std::uint32_t place : places)
        values.emplace_back(place, map.entries()[place].second);
}

template <class Value>
void applyValues(const std::vector<std::pair<std::uint32_t, Value>>& values,
                 std::vector<typename OrderedMap<Value>::Entry>& entries) {
    // Pairs are applied in the order added, so the later value wins for a repeated place.
    for (const auto& [place, value] : values)
        entries[place].second = value;
}

} // namespace

void GameDataChanges::set(std::vector<std::uint32_t>& places, std::size_t place, bool added) {
    if (whole) return;
    // Checked before the limit, so setting a listed place again with 32 recorded changes nothing,
    // while a 33rd distinct place switches to a whole copy.
    if (std::find(places.begin(), places.end(), place) != places.end()) return;
    if (added || places.size() == kMostPlaces) {
        whole = true;
        return;
    }
    places.push_back(std::uint32_t(place));
}

void GameDataChanges::clear() {
    whole = false;
    boolData.clear();
    floatData.clear();
    intData.clear();
    stringData.clear();
}

void GameDataChangedValues::add(const GameDataClass& data, const GameDataChanges& changes) {
    addValues(boolData, data.boolData, changes.boolData);
    addValues(floatData, data.floatData, changes.floatData);
    addValues(intData, data.intData, changes.intData);
    addValues(stringData, data.stringData, changes.stringData);
}

void GameDataChangedValues::applyTo(GameDataEntries& entries) const {
    applyValues(boolData, entries.boolData);
    applyValues(floatData, entries.floatData);
    applyValues(intData, entries.intData);
    applyValues(stringData, entries.stringData);
}

void GameDataChangedValues::clear() {
    boolData.clear();
    floatData.clear();
    intData.clear();
    stringData.clear();
}

} // namespace sw
