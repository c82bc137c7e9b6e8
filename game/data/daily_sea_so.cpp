/*
 * Checks the text form of a day and turns it into a seed number. Both functions work on the text
 * alone, and seedOf does not validate, so callers that need a real date must ask isDay first.
 */
#include "game/data/daily_sea_so.h"

#include "engine/data/registry.h"

namespace sw {

void DailySeaSo::describe(TypeBuilder<DailySeaSo>& t) {
    t.field("isDailyRun", &DailySeaSo::isDailyRun).field("day", &DailySeaSo::day);
}

bool DailySeaSo::isDay(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    int parts[3] = {0, 0, 0};
    const std::size_t starts[3] = {0, 5, 8}, lengths[3] = {4, 2, 2};
    for (int i = 0; i < 3; ++i)
        for (std::size_t k = starts[i]; k < starts[i] + lengths[i]; ++k) {
            if (text[k] < '0' || text[k] > '9') return false;
            parts[i] = parts[i] * 10 + (text[k] - '0');
        }
    const int year = parts[0], month = parts[1], dayOfMonth = parts[2];
    if (year < 1 || month < 1 || month > 12 || dayOfMonth < 1) return false;
    static constexpr int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // February is 29 in the table and cut to 28 outside leap years: 2000 is leap, 1900 is not.
    const int inMonth = month == 2 && !leap ? 28 : kDays[month - 1];
    return dayOfMonth <= inMonth;
}

std::uint64_t DailySeaSo::seedOf(std::string_view day) {
    std::uint64_t seed = 0;
    // Skips the dashes; text without digits gives 0.
    for (const char c : day)
        if (c >= '0' && c <= '9') seed = seed * 10 + std::uint64_t(c - '0');
    return seed;
}

} // namespace sw
