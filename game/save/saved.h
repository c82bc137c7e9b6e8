// Reading and writing the save store through the typed keys of game/data/save_keys.h: the layer
// above the string-keyed SaveData facade that every other file of the game uses. A read without a
// live store, or of a key the store does not hold in that kind, returns the key's fallback.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/data/save_keys.h"
#include "game/save/save_batch.h"

namespace sw {

class World;

bool readSaved(const World& world, const SaveKey<bool>& key);
std::int32_t readSaved(const World& world, const SaveKey<std::int32_t>& key);
float readSaved(const World& world, const SaveKey<float>& key);
std::string readSaved(const World& world, const SaveKey<std::string>& key);

void writeSaved(const World& world, const SaveKey<bool>& key, bool value);
void writeSaved(const World& world, const SaveKey<std::int32_t>& key, std::int32_t value);
void writeSaved(const World& world, const SaveKey<float>& key, float value);
void writeSaved(const World& world, const SaveKey<std::string>& key, std::string_view value);

// Whether the store holds anything under the key's text, in any kind.
template <class T>
bool hasSaved(const World& world, const SaveKey<T>& key);

// A scope whose writes reach the file together when it closes (see SaveBatch).
SaveBatch batchSaves(const World& world);

} // namespace sw
