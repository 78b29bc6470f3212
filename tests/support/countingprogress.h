// A progress host that counts how often the status-bar progress began and
// ended: every begun progress must end, also when the work failed.
#pragma once
#include "foundation/progress.h"

namespace testsupport {

class CountingProgress : public ProgressHost {
public:
    bool HasProgressWindow() const override { return false; }
    LRESULT SendProgressPercent(int) override { return 0; }
    void DrawProgressText(const char*) override {}
    void StepStatusProgress(int, int) override {}
    int StepStatusProgressText(int, const char*) override { return 0; }
    void BeginStatusProgress(const char*) override { ++begun; }
    void EndStatusProgress() override { ++ended; }
    int begun = 0;
    int ended = 0;
};

// Installs a host for the length of a scope.
class ProgressScope {
public:
    explicit ProgressScope(ProgressHost* host) : m_old(GetProgressHost()) { SetProgressHost(host); }
    ~ProgressScope() { SetProgressHost(m_old); }
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;

private:
    ProgressHost* m_old;
};

}  // namespace testsupport
