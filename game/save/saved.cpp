/*
 * Maps the type of a key to the matching SaveData call, passing on the key's text and, for reads,
 * its fallback. The key picks the overload, so writing 3 through a float key stores the float 3.0.
 */
#include "game/save/saved.h"

#include "game/save/save_data.h"

namespace sw {

bool readSaved(const World& world, const SaveKey<bool>& key) {
    return SaveData::getBool(world, key.name, key.fallback);
}

std::int32_t readSaved(const World& world, const SaveKey<std::int32_t>& key) {
    return SaveData::getInt(world, key.name, key.fallback);
}

float readSaved(const World& world, const SaveKey<float>& key) {
    return SaveData::getFloat(world, key.name, key.fallback);
}

std::string readSaved(const World& world, const SaveKey<std::string>& key) {
    return SaveData::getString(world, key.name, key.fallback);
}

void writeSaved(const World& world, const SaveKey<bool>& key, bool value) {
    SaveData::setBool(world, key.name, value);
}

void writeSaved(const World& world, const SaveKey<std::int32_t>& key, std::int32_t value) {
    SaveData::setInt(world, key.name, value);
}

void writeSaved(const World& world, const SaveKey<float>& key, float value) {
    SaveData::setFloat(world, key.name, value);
}

void writeSaved(const World& world, const SaveKey<std::string>& key, std::string_view value) {
    SaveData::setString(world, key.name, value);
}

template <class T>
bool hasSaved(const World& world, const SaveKey<T>& key) {
    // True does not promise a stored value to readSaved(): a bool key whose text is held as an int
    // still reads as its fallback.
    return SaveData::hasKey(world, key.name);
}
// The template's body is visible only here, so a key type without such a line fails to link.
template bool hasSaved(const World&, const SaveKey<bool>&);
template bool hasSaved(const World&, const SaveKey<std::int32_t>&);
template bool hasSaved(const World&, const SaveKey<float>&);
template bool hasSaved(const World&, const SaveKey<std::string>&);

SaveBatch batchSaves(const World& world) {
    // The caller must keep the result in a variable; a discarded one closes its batch at once.
    return SaveData::batch(world);
}

} // namespace sw
