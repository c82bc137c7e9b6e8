// The static facade of the save store by key text: every operation forwards to the World's
// SaveDataManager instance. Game code goes through the typed keys of game/save/saved.h instead. Without a
// live store (a scene started without the start scene's objects, as in many unit tests) reads return the
// caller's default and writes are dropped.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/save/save_batch.h"

namespace sw {

class World;

struct SaveData {
    static void setBool(const World& world, std::string_view key, bool value);
    static void setInt(const World& world, std::string_view key, std::int32_t value);
    static void setFloat(const World& world, std::string_view key, float value);
    static void setString(const World& world, std::string_view key, std::string_view value);

    static bool getBool(const World& world, std::string_view key, bool defaultValue);
    static std::int32_t getInt(const World& world, std::string_view key, std::int32_t defaultValue);
    static float getFloat(const World& world, std::string_view key, float defaultValue);
    static std::string getString(const World& world, std::string_view key, std::string_view defaultValue);

    // Whether any kind holds the key.
    static bool hasKey(const World& world, std::string_view key);
    static void deleteKey(const World& world, std::string_view key);
    static void deleteAll(const World& world);

    // A scope on the live store whose writes reach the file together when it closes:
    //   { const SaveBatch batch = batchSaves(world()); /* charge, grant, select */ }
    static SaveBatch batch(const World& world);
    // Waits until the file holds every change so far (quitting, hiding the page).
    static void flush(const World& world);
};

} // namespace sw
