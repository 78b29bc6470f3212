// Walking the counting points of a container across its blocks by list
// positions. Positions are followed, never looked up by the point's value,
// so that repeated points cannot send a search back to an earlier twin.
#pragma once
#include "stitch/stitchcontainer.h"

namespace stitchwalk {

inline CNeedleStitch* Block(const CObList& blocks, POSITION pos) {
    return static_cast<CNeedleStitch*>(blocks.GetAt(pos));
}
inline NeedlePoint& PointAt(const CObList& blocks, POSITION block, POSITION node) {
    return Block(blocks, block)->Points().GetAt(node);
}
bool BlockInList(const CObList& blocks, POSITION block);
bool NodeInBlock(const CNeedleStitch& block, POSITION node);
// First (last) counting point from the head (tail); false when none.
bool FirstCounting(const CObList& blocks, POSITION& block, POSITION& node);
bool LastCounting(const CObList& blocks, POSITION& block, POSITION& node);
// Moves to the next (previous) counting point, across blocks; false and
// unchanged at the end.
bool NextCounting(const CObList& blocks, POSITION& block, POSITION& node);
bool PrevCounting(const CObList& blocks, POSITION& block, POSITION& node);

}  // namespace stitchwalk
