#include "platform/base/heapreuse.h"

// First: they tell which C library this is.
#include <cstdint>
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#include <unistd.h>
#endif
#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace stitchora {

namespace {

// The heap grows in one step of this much address space at the start (the
// pages come only as they are first touched), all of it advised as huge
// pages: the design's objects, their points, the undo copies and the
// pictures of the windows then fault in 2 MiB at a time.
constexpr std::size_t kHugeHeapBytes = std::size_t{512} << 20;
constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;

void AdviseHeapAsHugePages() {
#if defined(__GLIBC__) && defined(__linux__) && defined(MADV_HUGEPAGE)
    // The next growth of the heap reserves kHugeHeapBytes beyond what it
    // needs; a block larger than the free top of the heap forces it now.
    const std::size_t freeTop = mallinfo2().keepcost;
    if (freeTop > (std::size_t{16} << 20)) return;
    mallopt(M_TOP_PAD, static_cast<int>(kHugeHeapBytes));
    void* const before = sbrk(0);
    // Volatile: a block only freed again could be left out by the compiler.
    void* volatile block = std::malloc(freeTop + (std::size_t{1} << 20));
    void* const after = sbrk(0);
    std::free(block);
    // Later growth goes back to the allocator's usual step.
    mallopt(M_TOP_PAD, 128 << 10);
    if (before == reinterpret_cast<void*>(-1) || after == reinterpret_cast<void*>(-1) || after <= before) return;
    const auto from = (reinterpret_cast<std::uintptr_t>(before) + kHugePage - 1) & ~(kHugePage - 1);
    const auto to = reinterpret_cast<std::uintptr_t>(after) & ~(kHugePage - 1);
    // Refused where the kernel has no transparent huge pages: the heap then
    // has ordinary pages.
    if (to > from) (void)madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#endif
}

}  // namespace

void KeepFreedMemoryForReuse() {
#if defined(__GLIBC__)
    // Blocks up to 32 MiB (the largest threshold the allocator accepts) come
    // from the heap; a fixed threshold also stops the allocator from moving
    // it by itself.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    // Free memory at the top of the heap goes back to the system only beyond
    // 768 MiB: enough for the points of a design of several million
    // stitches to be read again without faulting their pages in anew, and
    // more than the advised part of the heap, which would lose its advice
    // if it were given back and taken again.
    mallopt(M_TRIM_THRESHOLD, 768 << 20);
    AdviseHeapAsHugePages();
#endif
}

}  // namespace stitchora
