// The wait cursor and, given a text, the status-bar progress, for the
// length of a long view command.
#pragma once
#include "foundation/progress.h"
#include "platform/win/winapp.h"

class BusyScope {
public:
    explicit BusyScope(const char* progressText) : m_progress(progressText != nullptr) {
        if (m_progress) BeginStatusProgress(progressText);
    }
    ~BusyScope() {
        if (m_progress) EndStatusProgress();
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    CWaitCursor m_wait;
    bool m_progress;
};
