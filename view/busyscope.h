// The wait cursor and, given a text, the status-bar progress, for the
// length of a long view command.
#pragma once
#include <optional>

#include "foundation/progress.h"
#include "platform/win/winapp.h"

class BusyScope {
public:
    explicit BusyScope(const char* progressText) {
        if (progressText) m_progress.emplace(progressText);
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    CWaitCursor m_wait;
    std::optional<StatusProgressScope> m_progress;
};
