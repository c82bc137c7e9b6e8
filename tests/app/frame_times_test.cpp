/*
 * Feeds frame durations in seconds to FrameTimes and compares the record it builds, in
 * milliseconds, with totals worked out by hand.
 */
#include <gtest/gtest.h>

#include "app/frame_times.h"

namespace sw {
namespace {

TEST(FrameTimes, RecordsTheLongestFrameThe99thPercentileAndTheSlowAndFrozenOnes) {
    FrameTimes times;
    EXPECT_EQ(times.record().write(0),
              R"({"frames":0,"longestMs":0,"p99Ms":0,"slowFrames":0,"frozenFrames":0})");
    // 990 frames of 2 ms, 9 of 10 ms and one of 20 ms make 1000; sorted, the 990th is still 2 ms.
    for (int i = 0; i < 990; ++i)
        times.add(0.002);
    for (int i = 0; i < 9; ++i)
        times.add(0.010);
    times.add(0.020); // one slow frame: still within the slowest 1 %
    EXPECT_EQ(times.record().write(0),
              R"({"frames":1000,"longestMs":20,"p99Ms":2,"slowFrames":1,"frozenFrames":0})");
    times.add(0.9);
    times.add(0.010);
    const DataValue record = times.record();
    EXPECT_DOUBLE_EQ(record.find("longestMs")->asNumber(), 900);
    // With 1002 frames, 99 % is 991.98, so the 992nd counts, and that is a 10 ms one.
    EXPECT_DOUBLE_EQ(record.find("p99Ms")->asNumber(), 10);
    // The 900 ms frame counts as slow and as frozen.
    EXPECT_EQ(record.find("slowFrames")->asNumber(), 2);
    EXPECT_EQ(record.find("frozenFrames")->asNumber(), 1);
    EXPECT_EQ(record.find("settledFrames"), nullptr);
}

TEST(FrameTimes, ASettledStretchReportsItsMeanFrame) {
    FrameTimes times;
    // Together 0.054 s over 12000 frames, which is 4.5 microseconds each.
    times.addSettled(10800, 0.0486);
    times.addSettled(1200, 0.0054);
    EXPECT_EQ(times.record().write(0),
              R"({"frames":0,"longestMs":0,"p99Ms":0,"slowFrames":0,"frozenFrames":0,)"
              R"("settledFrames":12000,"settledMicrosecondsPerFrame":4.5})");
}

} // namespace
} // namespace sw
