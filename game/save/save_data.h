// The static facade through which game code reads and writes the save store: every operation
// forwards to SaveDataManager::Instance. Without a live store (a scene started without the start
// scene's objects, as in many unit tests) reads return the caller's default and writes are dropped.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/save/save_batch.h"

namespace sw {

struct SaveData {
    static void setBool(std::string_view key, bool value);
    static void setInt(std::string_view key, std::int32_t value);
    static void setFloat(std::string_view key, float value);
    static void setString(std::string_view key, std::string_view value);

    static bool getBool(std::string_view key, bool defaultValue);
    static std::int32_t getInt(std::string_view key, std::int32_t defaultValue);
    static float getFloat(std::string_view key, float defaultValue);
    static std::string getString(std::string_view key, std::string_view defaultValue);

    // Whether any kind holds the key.
    static bool hasKey(std::string_view key);
    static void deleteKey(std::string_view key);
    static void deleteAll();

    // A scope on the live store whose writes reach the file together when it closes:
    //   { const SaveBatch batch = SaveData::batch(); /* charge, grant, select */ }
    static SaveBatch batch();
    // Waits until the file holds every change so far (quitting, hiding the page).
    static void flush();
};

} // namespace sw
