// Needle-point lists filled from a run of points at once: the list takes its
// nodes in blocks sized for the run, so that a block of points read from a
// file or a machine tape costs a handful of allocations, not one for every
// few points.
#pragma once
#include <cstddef>

#include "stitch/needlestitch.h"

namespace pointrun {

// The node-block size of a list that will hold n points: as few blocks as
// possible, evenly filled (no large unused tail), each small enough that the
// allocator keeps it for reuse instead of handing its pages back to the
// system. Points an edit adds later come in blocks of the same size.
INT_PTR NodeBlockSize(size_t n);

// Appends points[0..n) to list. An empty list first takes node blocks sized
// for the run.
void Append(CNeedleStitch::PointList& list, const NeedlePoint* points, size_t n);

}  // namespace pointrun
