// Progress reporting during long operations: the global progress window (a
// percentage) and the main frame's status-bar progress. The window side
// installs a ProgressHost; without one every call does nothing.
#pragma once
#include "platform/base/wintypes.h"

// What the main frame offers to progress reporting.
class ProgressHost {
public:
    virtual ~ProgressHost() = default;
    // Whether the progress window is open (only while an operation shows it).
    virtual bool HasProgressWindow() const = 0;
    // Sends the percentage to the progress window as WM_USER + 2 (wParam the
    // percentage, lParam 0) and answers the message's result.
    virtual LRESULT SendProgressPercent(int percent) = 0;
    // Repaints the progress window at once and draws text in green
    // (RGB 0, 255, 0) on a transparent background, centred in its client
    // rectangle (a rectangle of the text's extent plus one pixel each side).
    virtual void DrawProgressText(const char* text) = 0;
    // The frame's status-bar progress: updates only with the progress window
    // open, at every 10th item and at the last one.
    virtual void StepStatusProgress(int done, int total) = 0;
    // Shows the step and text in the status bar; without the progress window
    // answers 0, below the step limit skips steps that are not a multiple of
    // 10 (answering step / 10).
    virtual int StepStatusProgressText(int step, const char* text) = 0;
    // The status-bar text with a progress bar, and its removal.
    virtual void BeginStatusProgress(const char* text) {}
    virtual void EndStatusProgress() {}
};

void SetProgressHost(ProgressHost* host);
ProgressHost* GetProgressHost();

// The step limit below which the status text shows only every 10th step,
// and the step counter that SetProgressStepLimit clears.
extern int g_nProgressStepLimit;
extern int g_nProgressStepCount;

// Without the progress window 0. Sends percent; with a text also draws it
// and answers 0, else answers the message's result.
LRESULT ShowProgress(int percent, const char* text = nullptr);
// ShowProgress with done × 100 / total truncated, or 100 when total ≤ 0.
LRESULT ShowProgressRatio(int done, int total, const char* text = nullptr);
void StepFrameProgress(int done, int total);
int StepFrameProgressText(int step, const char* text);
void SetProgressStepLimit(int limit);
void BeginStatusProgress(const char* text);
void EndStatusProgress();

// The status-bar progress for the length of a scope: it goes when the scope
// ends, also when a read or write fails with an exception.
class StatusProgressScope {
public:
    explicit StatusProgressScope(const char* text) { BeginStatusProgress(text); }
    ~StatusProgressScope() { EndStatusProgress(); }
    StatusProgressScope(const StatusProgressScope&) = delete;
    StatusProgressScope& operator=(const StatusProgressScope&) = delete;
};
