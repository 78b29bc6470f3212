/*
 * Checks that the performance counter does not run backwards, that it and the tick count advance
 * by at least the time slept, and that null pointers are refused.
 */
#include <gtest/gtest.h>

#include "platform/base/timing.h"

namespace test_file_platform_base_timing_test {

TEST(Timing, CounterIsMonotonic) {
    LARGE_INTEGER freq;
    ASSERT_TRUE(QueryPerformanceFrequency(&freq));
    EXPECT_GT(freq.QuadPart, 0);
    LARGE_INTEGER prev;
    ASSERT_TRUE(QueryPerformanceCounter(&prev));
    for (int i = 0; i < 1000; ++i) {
        LARGE_INTEGER now;
        ASSERT_TRUE(QueryPerformanceCounter(&now));
        // Equal readings pass, since two calls may fall within one counter step.
        ASSERT_GE(now.QuadPart, prev.QuadPart);
        prev = now;
    }
    EXPECT_FALSE(QueryPerformanceCounter(nullptr));
    EXPECT_FALSE(QueryPerformanceFrequency(nullptr));
}

// Lower bounds only: a loaded machine may sleep longer, never shorter.
TEST(Timing, SleepAdvancesCounterAndTicks) {
    LARGE_INTEGER freq, start, end;
    ASSERT_TRUE(QueryPerformanceFrequency(&freq));
    ASSERT_TRUE(QueryPerformanceCounter(&start));
    DWORD tickStart = GetTickCount();
    Sleep(20);
    ASSERT_TRUE(QueryPerformanceCounter(&end));
    // Unsigned subtraction stays right even if the tick count wraps to zero in between.
    DWORD ticks = GetTickCount() - tickStart;
    EXPECT_GE(end.QuadPart - start.QuadPart, 20 * freq.QuadPart / 1000);
    EXPECT_GE(ticks, 20u);
    Sleep(0);  // only yields
}

}  // namespace test_file_platform_base_timing_test
