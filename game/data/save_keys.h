// Every value the game keeps in the save store, declared once: its key (a text of KeyManager), its
// kind and the value a read gets while the store holds nothing under it. Game code reads and writes
// them through game/save/saved.h, never by key text, so two readers cannot disagree on a default
// by accident and a key's kind is checked by the compiler.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/data/key_manager.h"

namespace sw {

template <class T>
struct SaveKey {
    std::string name;
    T fallback;
};

struct SaveKeys {
    // Settings.
    static inline const SaveKey<bool> IsBoy{std::string(KeyManager::IsBoy), KeyManager::IsBoyDefault};
    static inline const SaveKey<bool> IsMusicOn{std::string(KeyManager::IsMusicOn), true};
    static inline const SaveKey<bool> IsSoundOn{std::string(KeyManager::IsSoundOn), true};
    static inline const SaveKey<bool> IsHapticOn{std::string(KeyManager::IsHapticOn), true};

    // Selections: item keys (KeyManager::key), the first items while nothing was chosen.
    static inline const SaveKey<std::string> BoatSelected{std::string(KeyManager::BoatSelected),
                                                          std::string(KeyManager::DefaultBoat)};
    static inline const SaveKey<std::string> MusicSelected{std::string(KeyManager::MusicSelected),
                                                           std::string(KeyManager::DefaultMusic)};
    static inline const SaveKey<std::string> SteeringSelected{std::string(KeyManager::SteeringSelected),
                                                              std::string(KeyManager::DefaultSteering)};

    // The wallet's total (CoinSo) and the run's revive.
    static inline const SaveKey<std::int32_t> TotalCoin{std::string(KeyManager::TotalCoin), 0};
    static inline const SaveKey<bool> ReviveUsed{std::string(KeyManager::ReviveUsed), false};

    // The player's bests (whole metres; points) and a day's best distance ("DailyBest_YYYY-MM-DD").
    static inline const SaveKey<std::int32_t> BestDistance{std::string(KeyManager::BestDistance), 0};
    static inline const SaveKey<std::int32_t> BestPoints{std::string(KeyManager::BestPoints), 0};
    static SaveKey<std::int32_t> dayBest(std::string_view day) {
        return {"DailyBest_" + std::string(day), 0};
    }
    // Runs started with the drag hint.
    static inline const SaveKey<std::int32_t> HintRunsShown{std::string(KeyManager::HintRunsShown), 0};

    // Purchases, one entry per item ("Boat_3BoatBought").
    static SaveKey<bool> boatBought(std::string_view boatKey) {
        return {KeyManager::boatBoughtKey(boatKey), false};
    }
    static SaveKey<bool> musicBought(std::string_view boatKey) {
        return {KeyManager::musicBoughtKey(boatKey), false};
    }
    static SaveKey<bool> steeringBought(std::string_view steeringKey) {
        return {KeyManager::steeringBoughtKey(steeringKey), false};
    }

    // The save store's demonstration panel (Controller).
    static inline const SaveKey<std::int32_t> IntVal{std::string(KeyManager::IntVal), 0};
    static inline const SaveKey<float> FloatVal{std::string(KeyManager::FloatVal), 0.0f};
    static inline const SaveKey<std::string> StringVal{std::string(KeyManager::StringVal), ""};
};

} // namespace sw
