// The game's shared vocabulary: save keys, item identifiers and how composite save keys are made.
// Keys are case-sensitive texts; every reader and writer of the save store uses these.
#pragma once

#include <string>
#include <string_view>

namespace sw {

struct KeyManager {
    static constexpr std::string_view IsBoy = "IsBoy";
    // The captain of a fresh save, in the options menu and on the HUD alike: the boy.
    static constexpr bool IsBoyDefault = true;
    static constexpr std::string_view IsMusicOn = "IsMusicOn";
    static constexpr std::string_view IsSoundOn = "IsSoundOn";
    static constexpr std::string_view IsHapticOn = "IsHapticOn";
    static constexpr std::string_view BoatBought = "BoatBought";
    static constexpr std::string_view BoatSelected = "BoatSelected";
    static constexpr std::string_view DefaultBoat = "Boat_1";
    static constexpr std::string_view MusicBought = "MusicBought";
    static constexpr std::string_view MusicSelected = "MusicSelected";
    static constexpr std::string_view DefaultMusic = "Boat_1";
    static constexpr std::string_view SteeringBought = "SteeringBought";
    static constexpr std::string_view SteeringSelected = "SteeringSelected";
    static constexpr std::string_view DefaultSteering = "Steering_1";
    static constexpr std::string_view TotalCoin = "TotalCoin";
    static constexpr std::string_view ReviveUsed = "ReviveUsed";
    // The player's bests (whole metres, rounded down; points), kept beside the game's own keys and
    // written once per run end; "DailyBest_YYYY-MM-DD" keeps a day's best distance (DailySeaSo).
    static constexpr std::string_view BestDistance = "BestDistance";
    static constexpr std::string_view BestPoints = "BestPoints";
    // How many runs have started with the drag hint (it shows for the first three).
    static constexpr std::string_view HintRunsShown = "HintRunsShown";

    enum class BoatKey { Boat_1 = 0, Boat_2 = 1, Boat_3 = 2, Boat_4 = 3, Boat_5 = 4 };
    enum class SteeringKey { Steering_1 = 0, Steering_2 = 1, Steering_3 = 2, Steering_4 = 3, Steering_5 = 4 };

    // The key text of an item: the value's name ("Boat_3", "Steering_4").
    static std::string_view key(BoatKey boat);
    static std::string_view key(SteeringKey steering);

    // Composite keys: the item's key with the suffix appended, no separator ("Boat_3BoatBought").
    static std::string boatBoughtKey(std::string_view boatKey) { return join(boatKey, BoatBought); }
    static std::string musicBoughtKey(std::string_view boatKey) { return join(boatKey, MusicBought); }
    static std::string steeringBoughtKey(std::string_view steeringKey) {
        return join(steeringKey, SteeringBought);
    }
    static std::string boatBoughtKey(BoatKey boat) { return boatBoughtKey(key(boat)); }
    static std::string musicBoughtKey(BoatKey boat) { return musicBoughtKey(key(boat)); }
    static std::string steeringBoughtKey(SteeringKey steering) { return steeringBoughtKey(key(steering)); }

    // The save keys of the store's demonstration panel.
    static constexpr std::string_view IntVal = "IntVal";
    static constexpr std::string_view FloatVal = "FloatVal";
    static constexpr std::string_view StringVal = "StringVal";

    // The platform preference (outside the save store) set once the privacy notice is accepted.
    static constexpr std::string_view ReadPolicy = "ReadPolicy";

private:
    static std::string join(std::string_view item, std::string_view suffix) {
        std::string out;
        out.reserve(item.size() + suffix.size());
        out.append(item).append(suffix);
        return out;
    }
};

} // namespace sw
