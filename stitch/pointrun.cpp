#include "stitch/pointrun.h"

namespace pointrun {

namespace {
// 4000 nodes of 32 bytes stay under the 128 KiB from which the allocator
// maps pages of their own (and unmaps them when freed, so that the next
// reading pays a fault for every page again).
constexpr size_t kMaxNodeBlock = 4000;
// The list's own default, for short runs.
constexpr size_t kMinNodeBlock = 10;
}  // namespace

INT_PTR NodeBlockSize(size_t n) {
    if (n <= kMinNodeBlock) return static_cast<INT_PTR>(kMinNodeBlock);
    const size_t blocks = (n + kMaxNodeBlock - 1) / kMaxNodeBlock;
    return static_cast<INT_PTR>((n + blocks - 1) / blocks);
}

void Append(CNeedleStitch::PointList& list, const NeedlePoint* points, size_t n) {
    if (n == 0) return;
    if (list.IsEmpty()) {
        CNeedleStitch::PointList sized(NodeBlockSize(n));
        list.Swap(sized);
    }
    for (size_t i = 0; i < n; ++i) list.AddTail(points[i]);
}

}  // namespace pointrun
