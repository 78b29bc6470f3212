#include "platform/base/heapreuse.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace stitchora {

void KeepFreedMemoryForReuse() {
#if defined(__GLIBC__)
    // Blocks up to 32 MiB (the largest threshold the allocator accepts) come
    // from the heap; a fixed threshold also stops the allocator from moving
    // it by itself.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    // Free memory at the top of the heap goes back to the system only beyond
    // 256 MiB: enough for the points of a design of several million
    // stitches to be read again without faulting their pages in anew.
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
#endif
}

}  // namespace stitchora
