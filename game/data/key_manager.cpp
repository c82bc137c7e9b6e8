/*
 * Turns the boat and steering enumerations into key texts by using the value as an array index, so
 * each table must follow its enumeration's order.
 */
#include "game/data/key_manager.h"

#include <array>

namespace sw {

std::string_view KeyManager::key(BoatKey boat) {
    static constexpr std::array<std::string_view, 5> names = {"Boat_1", "Boat_2", "Boat_3", "Boat_4",
                                                              "Boat_5"};
    // A value outside 0 to 4 makes at() throw std::out_of_range.
    return names.at(static_cast<std::size_t>(boat));
}

std::string_view KeyManager::key(SteeringKey steering) {
    static constexpr std::array<std::string_view, 5> names = {"Steering_1", "Steering_2", "Steering_3",
                                                              "Steering_4", "Steering_5"};
    return names.at(static_cast<std::size_t>(steering));
}

} // namespace sw
