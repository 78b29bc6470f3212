#include "foundation/progress.h"

#include <climits>

#include "platform/base/vectorstate.h"

namespace {
ProgressHost* g_host = nullptr;
}

int g_nProgressStepLimit = 0;
int g_nProgressStepCount = 0;

void SetProgressHost(ProgressHost* host) { g_host = host; }
ProgressHost* GetProgressHost() { return g_host; }

// The progress display is Qt's drawing; the long loop that shows its
// progress goes on in the clean vector-register state.
LRESULT ShowProgress(int percent, const char* text) {
    if (!g_host || !g_host->HasProgressWindow()) return 0;
    LRESULT result = g_host->SendProgressPercent(percent);
    if (text) {
        g_host->DrawProgressText(text);
        result = 0;
    }
    stitchora::ClearUpperVectorState();
    return result;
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
    if (!g_host) return;
    g_host->StepStatusProgress(done, total);
    stitchora::ClearUpperVectorState();
}

int StepFrameProgressText(int step, const char* text) {
    if (!g_host) return 0;
    const int result = g_host->StepStatusProgressText(step, text);
    stitchora::ClearUpperVectorState();
    return result;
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
