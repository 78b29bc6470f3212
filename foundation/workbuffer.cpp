#include "foundation/workbuffer.h"

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include "platform/base/largerun.h"
#include "shell/mainframeshared.h"

namespace {

struct WorkBufferState {
    // The buffer allocated here last, and its size.
    // A large run: the compile of a large design touches all of it at once.
    stitchora::LargeBuffer current;
    // Earlier buffers of this module that were not shown when a newer one
    // came (someone had put a buffer of their own in place): a copy of the
    // old view may still point into them, so they live until destruction.
    std::vector<stitchora::LargeBuffer> retired;
    std::size_t limit = kWorkBufferLimit;
    int depth = 0;
    bool shortfall = false;
    std::uint64_t largestRequest = 0;
};

WorkBufferState& State() {
    static WorkBufferState state;
    return state;
}

bool InsideWorkBuffer(const void* start, std::size_t size) {
    const MainFrameBuffer& w = g_mainWorkBuffer;
    if (!w.bExists || !w.pData || !start) return false;
    const auto base = reinterpret_cast<std::uintptr_t>(w.pData);
    const auto end = base + w.nSize;
    const auto at = reinterpret_cast<std::uintptr_t>(start);
    return at >= base && at <= end && size <= end - at;
}

// The next size for the buffer, or 0 when it cannot grow: twice the present
// size, at least enough for the largest refused request beside what the
// buffer holds, never past the limit.
std::size_t NextSize(const WorkBufferState& s) {
    const MainFrameBuffer& w = g_mainWorkBuffer;
    if (!w.bExists || !w.pData || w.nSize == 0) return 0;
    if (w.nSize >= s.limit || s.largestRequest > s.limit) return 0;
    std::size_t next = w.nSize <= s.limit / 2 ? w.nSize * 2 : s.limit;
    const std::uint64_t wanted = static_cast<std::uint64_t>(w.nSize) + s.largestRequest;
    if (wanted > next) next = wanted >= s.limit ? s.limit : static_cast<std::size_t>(wanted);
    return next;
}

struct DepthScope {
    explicit DepthScope(WorkBufferState& s) : state(s) { ++state.depth; }
    ~DepthScope() {
        if (--state.depth == 0) state.shortfall = false;
    }
    WorkBufferState& state;
};

}  // namespace

bool CreateWorkBuffer(std::size_t size) {
    if (size == 0) return false;
    stitchora::LargeBuffer fresh;
    if (!fresh.Allocate(size)) return false;
    WorkBufferState& s = State();
    if (!s.current.empty() && g_mainWorkBuffer.pData != s.current.data()) s.retired.push_back(std::move(s.current));
    s.current = std::move(fresh);
    g_mainWorkBuffer = MainFrameBuffer{s.current.data(), size, 1};
    return true;
}

bool GrowWorkBufferTo(std::size_t size) {
    const MainFrameBuffer& w = g_mainWorkBuffer;
    if (!w.bExists || !w.pData || w.nSize == 0) return false;
    size = std::min(size, State().limit);
    if (size <= w.nSize) return true;
    return CreateWorkBuffer(size);
}

void DestroyWorkBuffer() {
    WorkBufferState& s = State();
    const auto ours = [&](const void* p) {
        if (p && p == s.current.data()) return true;
        return std::any_of(s.retired.begin(), s.retired.end(), [p](const auto& r) { return r.data() == p; });
    };
    if (ours(g_mainWorkBuffer.pData)) g_mainWorkBuffer = MainFrameBuffer{};
    s.current.Reset();
    s.retired.clear();
}

bool OwnsWorkBuffer() {
    const WorkBufferState& s = State();
    return !s.current.empty() && g_mainWorkBuffer.pData == s.current.data();
}

void GiveBackWorkBufferBytes(std::size_t bytes) {
    if (OwnsWorkBuffer()) State().current.GiveBackPages(0, bytes);
}

void SetWorkBufferLimit(std::size_t bytes) { State().limit = bytes; }

std::size_t GetWorkBufferLimit() { return State().limit; }

void NoteArenaShortfall(const void* regionStart, std::size_t regionSize, std::uint64_t bytes) {
    if (!InsideWorkBuffer(regionStart, regionSize)) return;
    WorkBufferState& s = State();
    s.shortfall = true;
    s.largestRequest = std::max(s.largestRequest, bytes);
}

bool WorkBufferRanShort() { return State().shortfall; }

WorkBufferRun RunWithWorkBuffer(const std::function<void()>& body) {
    WorkBufferState& s = State();
    if (s.depth > 0) {
        body();
        return s.shortfall ? kWorkBufferRunsAgain : kWorkBufferFitted;
    }
    DepthScope scope(s);
    for (;;) {
        s.shortfall = false;
        s.largestRequest = 0;
        body();
        if (!s.shortfall) return kWorkBufferFitted;
        const std::size_t next = NextSize(s);
        if (next == 0 || !CreateWorkBuffer(next)) return kWorkBufferOutOfMemory;
    }
}
