// The daily sea's day: only real calendar days written YYYY-MM-DD; the seed is the day's digits.
#include <gtest/gtest.h>

#include "game/data/daily_sea_so.h"

namespace sw {
namespace {

// Calls the static functions of DailySeaSo on plain strings. The leap days test the full calendar
// rule: 2000 has one as a multiple of 400, while 1900 does not.
TEST(DailySea, OnlyRealDaysWrittenYearMonthDayCount) {
    const struct {
        const char* text;
        bool day;
    } cases[] = {{"2027-01-02", true},  {"2024-02-29", true},  {"2000-02-29", true},  {"2027-12-31", true},
                 {"2027-02-29", false}, {"1900-02-29", false}, {"2027-13-01", false}, {"2027-04-31", false},
                 {"2027-00-10", false}, {"2027-1-02", false},  {"2027/01/02", false}, {"20270102", false},
                 {"2027-01-0x", false}, {"", false},           {"0000-01-01", false}};
    for (const auto& c : cases)
        EXPECT_EQ(DailySeaSo::isDay(c.text), c.day) << c.text;
}

// Read as one number, 2027-01-02 gives 20270102, which fits in 32 bits, so two different days get
// different seeds.
TEST(DailySea, TheSeedIsTheDaysDigitsAndTheBestKeyNamesTheDay) {
    EXPECT_EQ(DailySeaSo::seedOf("2027-01-02"), 20270102u);
    EXPECT_NE(DailySeaSo::seedOf("2027-01-02"), DailySeaSo::seedOf("2027-01-03"));
    EXPECT_EQ(DailySeaSo::bestKey("2027-01-02"), "DailyBest_2027-01-02");
}

} // namespace
} // namespace sw
