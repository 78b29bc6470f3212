#include "foundation/progress.h"

#include <climits>

namespace {
ProgressHost* g_host = nullptr;
}

int g_nProgressStepLimit = 0;
int g_nProgressStepCount = 0;

void SetProgressHost(ProgressHost* host) { g_host = host; }
ProgressHost* GetProgressHost() { return g_host; }

LRESULT ShowProgress(int percent, const char* text) {
    if (!g_host || !g_host->HasProgressWindow()) return 0;
    LRESULT result = g_host->SendProgressPercent(percent);
    if (!text) return result;
    g_host->DrawProgressText(text);
    return 0;
}

LRESULT ShowProgressRatio(int done, int total, const char* text) {
    if (!g_host || !g_host->HasProgressWindow()) return 0;
    // The ratio in doubles, as the progress bar always showed it; clamped so
    // that a done count far beyond the total cannot overflow the int.
    int percent = 100;
    if (total > 0) {
        double p = static_cast<double>(done) / total * 100.0;
        percent = p >= INT_MAX ? INT_MAX : p <= INT_MIN ? INT_MIN : static_cast<int>(p);
    }
    return ShowProgress(percent, text);
}

void StepFrameProgress(int done, int total) {
    if (g_host) g_host->StepStatusProgress(done, total);
}

int StepFrameProgressText(int step, const char* text) {
    return g_host ? g_host->StepStatusProgressText(step, text) : 0;
}

void SetProgressStepLimit(int limit) {
    g_nProgressStepLimit = limit;
    g_nProgressStepCount = 0;
}

void BeginStatusProgress(const char* text) {
    if (ProgressHost* host = GetProgressHost()) host->BeginStatusProgress(text);
}

void EndStatusProgress() {
    if (ProgressHost* host = GetProgressHost()) host->EndStatusProgress();
}
