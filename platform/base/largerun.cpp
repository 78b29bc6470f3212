#include "platform/base/largerun.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#define STITCHORA_LARGE_RUNS_MAPPED 1
#endif

namespace stitchora {

namespace {

// Freed runs kept for reuse, at most this many bytes in all: enough for the
// stores of a design of several million stitches to be made again.
constexpr std::size_t kKeepBytes = std::size_t{256} << 20;

struct Kept {
    void* run;
    std::size_t bytes;  // the mapped size, a multiple of kLargeRunStep
};

struct Runs {
    std::mutex lock;
    std::vector<Kept> kept;  // oldest first
    std::size_t keptBytes = 0;
};

Runs& State() {
    static Runs* runs = new Runs;  // lives to the end: runs may be freed late
    return *runs;
}

std::size_t Mapped(std::size_t bytes) {
    if (bytes > SIZE_MAX - kLargeRunStep) return 0;
    return (bytes + kLargeRunStep - 1) / kLargeRunStep * kLargeRunStep;
}

#if STITCHORA_LARGE_RUNS_MAPPED
void* MapRun(std::size_t bytes) {
    // Mapped one step larger, the ends cut off at the step boundary: a huge
    // page can only back an aligned 2 MiB.
    const std::size_t span = bytes + kLargeRunStep;
    void* raw = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return nullptr;
    const auto at = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t start = (at + kLargeRunStep - 1) & ~(std::uintptr_t{kLargeRunStep} - 1);
    if (start > at) munmap(raw, start - at);
    const std::uintptr_t tail = at + span - (start + bytes);
    if (tail > 0) munmap(reinterpret_cast<void*>(start + bytes), tail);
    auto* run = reinterpret_cast<void*>(start);
#if defined(MADV_HUGEPAGE)
    // Refused where the kernel has no transparent huge pages: the run then
    // has ordinary pages.
    (void)madvise(run, bytes, MADV_HUGEPAGE);
#endif
    return run;
}

void UnmapRun(void* run, std::size_t bytes) { munmap(run, bytes); }
#else
void* MapRun(std::size_t bytes) {
    return ::operator new(bytes, std::align_val_t{kLargeRunStep}, std::nothrow);
}
void UnmapRun(void* run, std::size_t) { ::operator delete(run, std::align_val_t{kLargeRunStep}); }
#endif

}  // namespace

void* AllocateLargeRun(std::size_t bytes) {
    const std::size_t mapped = Mapped(bytes);
    if (mapped == 0) return nullptr;
    Runs& s = State();
    {
        std::lock_guard<std::mutex> guard(s.lock);
        // The newest kept run of the same size; the memory stays faulted in.
        for (auto it = s.kept.rbegin(); it != s.kept.rend(); ++it) {
            if (it->bytes != mapped) continue;
            void* run = it->run;
            s.keptBytes -= it->bytes;
            s.kept.erase(std::next(it).base());
            return run;
        }
    }
    if (void* run = MapRun(mapped)) return run;
    // Short of address space or memory: what is kept goes back first.
    ReleaseKeptLargeRuns();
    return MapRun(mapped);
}

void FreeLargeRun(void* run, std::size_t bytes) {
    if (!run) return;
    const std::size_t mapped = Mapped(bytes);
    if (mapped > kKeepBytes) {
        UnmapRun(run, mapped);
        return;
    }
    std::vector<Kept> drop;
    {
        Runs& s = State();
        std::lock_guard<std::mutex> guard(s.lock);
        s.kept.push_back({run, mapped});
        s.keptBytes += mapped;
        std::size_t n = 0;
        while (s.keptBytes > kKeepBytes && n < s.kept.size()) {
            s.keptBytes -= s.kept[n].bytes;
            drop.push_back(s.kept[n]);
            ++n;
        }
        s.kept.erase(s.kept.begin(), s.kept.begin() + static_cast<std::ptrdiff_t>(n));
    }
    for (const Kept& k : drop) UnmapRun(k.run, k.bytes);
}

std::size_t KeptLargeRunBytes() {
    Runs& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.keptBytes;
}

void ReleaseKeptLargeRuns() {
    std::vector<Kept> drop;
    {
        Runs& s = State();
        std::lock_guard<std::mutex> guard(s.lock);
        drop.swap(s.kept);
        s.keptBytes = 0;
    }
    for (const Kept& k : drop) UnmapRun(k.run, k.bytes);
}

void GiveBackLargeRunPages(void* start, std::size_t bytes) {
#if STITCHORA_LARGE_RUNS_MAPPED
    if (!start || bytes == 0) return;
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto at = reinterpret_cast<std::uintptr_t>(start);
    if (bytes > UINTPTR_MAX - at) return;
    // Only pages lying wholly inside the range: the bytes around it stay.
    const std::uintptr_t first = (at + page - 1) & ~(page - 1);
    const std::uintptr_t end = (at + bytes) & ~(page - 1);
    if (end <= first) return;
    (void)madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED);
#else
    (void)start;
    (void)bytes;
#endif
}

LargeBuffer::LargeBuffer(LargeBuffer&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)),
      m_size(std::exchange(other.m_size, 0)),
      m_run(std::exchange(other.m_run, false)) {}

LargeBuffer& LargeBuffer::operator=(LargeBuffer&& other) noexcept {
    if (this != &other) {
        Reset();
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_run = std::exchange(other.m_run, false);
    }
    return *this;
}

bool LargeBuffer::Allocate(std::size_t size) {
    Reset();
    if (size == 0) return true;
    const bool run = size >= kLargeRunMinBytes;
    void* p = run ? AllocateLargeRun(size) : ::operator new(size, std::nothrow);
    if (!p) return false;
    m_data = static_cast<unsigned char*>(p);
    m_size = size;
    m_run = run;
    return true;
}

void LargeBuffer::GiveBackPages(std::size_t offset, std::size_t bytes) {
    if (!m_run || offset >= m_size) return;
    GiveBackLargeRunPages(m_data + offset, std::min(bytes, m_size - offset));
}

void LargeBuffer::Reset() {
    if (m_data) {
        if (m_run) FreeLargeRun(m_data, m_size);
        else ::operator delete(m_data);
    }
    m_data = nullptr;
    m_size = 0;
    m_run = false;
}

}  // namespace stitchora
