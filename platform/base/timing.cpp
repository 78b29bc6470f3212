/*
 * Answers the platform's timing calls from the C++ steady clock, the counter in nanoseconds and
 * the tick count in milliseconds.
 */
#include "platform/base/timing.h"

#include <chrono>
#include <thread>

namespace {
using Clock = std::chrono::steady_clock;
}

BOOL QueryPerformanceCounter(LARGE_INTEGER* count) {
    if (!count) return FALSE;
    count->QuadPart = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
    return TRUE;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
    if (!frequency) return FALSE;
    frequency->QuadPart = 1000000000LL;  // the counter counts nanoseconds
    return TRUE;
}

DWORD GetTickCount() {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
    // Keeps the low 32 bits. Unsigned differences survive the wrap: start 4294967290 and now 4
    // give 10.
    return static_cast<DWORD>(static_cast<unsigned long long>(ms));
}

void Sleep(DWORD ms) {
    if (ms == 0) {
        std::this_thread::yield();
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}
