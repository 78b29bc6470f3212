// Time for waits and time-outs: a monotonic high-resolution counter, a
// millisecond tick count and a sleep that gives up the processor. None of
// them follows changes of the wall clock.
#pragma once
#include "platform/base/wintypes.h"

// The counter value type the callers read through QuadPart.
struct LARGE_INTEGER {
    long long QuadPart = 0;
};

// Counts of the monotonic clock; QueryPerformanceFrequency gives the counts
// per second. Both always succeed here.
BOOL QueryPerformanceCounter(LARGE_INTEGER* count);
BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);

// Milliseconds since an arbitrary start, monotonic; wraps after 49.7 days, so
// callers compare differences (now - start), never absolute values.
DWORD GetTickCount();

// Gives up the processor for at least ms milliseconds (0: just yields).
void Sleep(DWORD ms);
