// The daily sea: a run whose seed is the day's date, so every player meets the same sea that day,
// with its own best for that day. The main menu's Daily button marks the next run as the day's;
// the play button marks it as an ordinary one. The play scene seeds the World's random source
// from the day when it starts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/data_asset.h"

namespace sw {

class DailySeaSo : public DataAsset {
public:
    static void describe(TypeBuilder<DailySeaSo>& t);

    bool isDailyRun = false;
    std::string day; // "YYYY-MM-DD" of the daily run

    // True for a real calendar day written YYYY-MM-DD.
    static bool isDay(std::string_view text);
    // The seed of a day: its digits as one number (2027-01-02 is 20270102).
    static std::uint64_t seedOf(std::string_view day);
    // The save key of the day's best distance: "DailyBest_" and the day.
    static std::string bestKey(std::string_view day) { return "DailyBest_" + std::string(day); }
};

// Today's date for the daily sea: the service the app provides (`--date`, else the local date).
struct Today {
    std::string day; // YYYY-MM-DD
};

} // namespace sw
