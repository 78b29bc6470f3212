/*
 * Walks, searches, selects and picks the needle points of a stitch container, whose list of blocks
 * each holds its own list of points. A place is a pair of list positions, block and node, and most
 * functions keep it as the last two entries of an ObjectPath. Work is shared between two levels: a
 * block searches, steps or picks among its own points, and the container code carries the path
 * into the neighbouring block along with the running count or budget. Points marked ignored are
 * passed over when points are counted or searched for. The container flags m_bSelected and
 * m_bPicked let many functions return before looking at the points, so code that marks a point
 * must set the matching flag as well.
 */
#include <algorithm>
#include <cmath>

#include "foundation/hittest.h"
#include "foundation/objectcriteria.h"
#include "foundation/settings.h"
#include "foundation/units.h"
#include "objects/curves/polyline.h"
#include "platform/base/cstring.h"
#include "platform/base/stringtable.h"
#include "platform/gdi/gdiobj.h"
#include "stitch/stitchedit.h"
#include "stitch/stitchwalk.h"

using namespace stitchwalk;

// ---- walking ----

namespace stitchwalk {

bool BlockInList(const CObList& blocks, POSITION block) {
    if (!block) return false;
    // The position is compared and never read through, so one that belongs to another list or to a
    // removed block is refused without being dereferenced. The price is a walk of the list.
    for (POSITION p = blocks.GetHeadPosition(); p; blocks.GetNext(p))
        if (p == block) return true;
    return false;
}

bool NodeInBlock(const CNeedleStitch& block, POSITION node) {
    if (!node) return false;
    // Compares positions without reading through node, like BlockInList. The block itself must
    // already be known to be valid.
    for (POSITION p = block.Points().GetHeadPosition(); p; block.Points().GetNext(p))
        if (p == node) return true;
    return false;
}

namespace {
// The first counting point of the block from p on, in the walking direction.
bool CountingFrom(const CNeedleStitch& b, POSITION p, bool forward, POSITION& node) {
    const auto& pts = b.Points();
    // A null p is allowed and gives false. The result is written on success alone, so a caller
    // that passes its current node keeps it when the block has no further counting point.
    for (; p; forward ? pts.GetNext(p) : pts.GetPrev(p))
        if (!pts.GetAt(p).IsIgnored()) {
            node = p;
            return true;
        }
    return false;
}

// The first counting point of the blocks from b on, each entered at its
// near end in the walking direction.
bool CountingInBlocksFrom(const CObList& blocks, POSITION b, bool forward, POSITION& block, POSITION& node) {
    for (; b; forward ? blocks.GetNext(b) : blocks.GetPrev(b)) {
        // A block that is empty or holds nothing but ignored points yields nothing here, and the
        // walk goes on to the next one. Block and node are therefore set together or not at all.
        const CNeedleStitch& blk = *Block(blocks, b);
        if (CountingFrom(blk, forward ? blk.Points().GetHeadPosition() : blk.Points().GetTailPosition(), forward,
                         node)) {
            block = b;
            return true;
        }
    }
    return false;
}

// The counting point after (forward) or before the given one, in its block
// or in the blocks beyond.
bool StepCounting(const CObList& blocks, POSITION& block, POSITION& node, bool forward) {
    const CNeedleStitch& blk = *Block(blocks, block);
    POSITION p = node;
    // Moves off the current point first, as CountingFrom tests the position it is given and would
    // find the same point again.
    forward ? blk.Points().GetNext(p) : blk.Points().GetPrev(p);
    if (CountingFrom(blk, p, forward, node)) return true;
    POSITION b = block;
    forward ? blocks.GetNext(b) : blocks.GetPrev(b);
    // At either end of the list b is null, the search fails, and block and node still name the
    // point they came in with. NextCounting and PrevCounting can therefore drive a loop without a
    // saved copy.
    return CountingInBlocksFrom(blocks, b, forward, block, node);
}
}  // namespace

bool FirstCounting(const CObList& blocks, POSITION& block, POSITION& node) {
    return CountingInBlocksFrom(blocks, blocks.GetHeadPosition(), true, block, node);
}

bool LastCounting(const CObList& blocks, POSITION& block, POSITION& node) {
    return CountingInBlocksFrom(blocks, blocks.GetTailPosition(), false, block, node);
}

bool NextCounting(const CObList& blocks, POSITION& block, POSITION& node) {
    return StepCounting(blocks, block, node, true);
}

bool PrevCounting(const CObList& blocks, POSITION& block, POSITION& node) {
    return StepCounting(blocks, block, node, false);
}

}  // namespace stitchwalk

bool AppendPathPoint(ObjectPath& path, POSITION block, POSITION node) {
    // Room for both entries is checked before either is written: a path one entry short of
    // kMaxDepth is refused whole and never ends in a block without its node.
    if (path.count < 0 || path.count + 2 > ObjectPath::kMaxDepth) return false;
    path.positions[path.count++] = block;
    path.positions[path.count++] = node;
    return true;
}

namespace {

// Moves the path onto the first (forward) or last (backward) counting point
// of the next block in that direction that has one; false at the end.
bool EnterNeighbour(const CObList& blocks, ObjectPath& path, bool forward) {
    POSITION b = PathBlock(path);
    // The path's own block is left before the first test. Blocks without a usable node are passed
    // over, and the path is written only once a node is found, so at the end of the list it stays
    // where it was.
    for (forward ? blocks.GetNext(b) : blocks.GetPrev(b); b; forward ? blocks.GetNext(b) : blocks.GetPrev(b)) {
        POSITION n = nullptr;
        const CNeedleStitch& blk = *Block(blocks, b);
        if (forward ? blk.GetFirstNode(n) : blk.GetLastNode(n)) {
            SetPathPoint(path, b, n);
            return true;
        }
    }
    return false;
}

// A search that each block does on its own share: the block is asked from
// the path's point; on entering a neighbouring block, its first (last) point
// is tested by enter before that block is asked. On failure the path is put
// back where it was.
template <class InBlock, class Enter>
int SearchBlocks(const CObList& blocks, ObjectPath& path, bool forward, InBlock inBlock, Enter enter) {
    if (blocks.IsEmpty() || !PathHasPoint(path)) return 0;
    // The callbacks and EnterNeighbour move the path while searching, so the start is kept here
    // for a failed search. The last two entries are all that is put back; counts gathered by the
    // callbacks are not undone.
    const POSITION b0 = PathBlock(path), n0 = PathNode(path);
    if (inBlock(*Block(blocks, PathBlock(path)))) return 1;
    while (EnterNeighbour(blocks, path, forward)) {
        if (enter(PointAt(blocks, PathBlock(path), PathNode(path)))) return 1;
        if (inBlock(*Block(blocks, PathBlock(path)))) return 1;
    }
    SetPathPoint(path, b0, n0);
    return 0;
}

}  // namespace

// ---- paths and numbers ----

int CStitch::AppendFirstPointPath(ObjectPath& path) const {
    POSITION b, n;
    // The && order matters: b and n are unset when there is no counting point, and must not be
    // read then. A result of 0 can also mean that the path had no room.
    return FirstCounting(m_blocks, b, n) && AppendPathPoint(path, b, n) ? 1 : 0;
}

int CStitch::AppendLastPointPath(ObjectPath& path) const {
    POSITION b, n;
    return LastCounting(m_blocks, b, n) && AppendPathPoint(path, b, n) ? 1 : 0;
}

NeedlePoint* CStitch::GetPointAtPath(const ObjectPath& path) const {
    if (m_blocks.IsEmpty() || !PathHasPoint(path) || !PathBlock(path) || !PathNode(path)) return nullptr;
    // The cursor goes to the end although the path is const for the caller. A later
    // ResolvePathPoint or GetIndexAtPath on the same path finds no entries left until the cursor
    // is set back.
    const_cast<ObjectPath&>(path).cursor = path.count;
    return &PointAt(m_blocks, PathBlock(path), PathNode(path));
}

NeedlePoint* CStitch::ResolvePathPoint(ObjectPath& path) const {
    if (m_blocks.IsEmpty() || !path.IsValid() || path.cursor + 1 >= path.count) return nullptr;
    // Reads the pair at the cursor, not the last two entries, and leaves the cursor where it is.
    // Both positions are looked up in their lists before use, so a path that has outlived its
    // point gives null; an ignored point does too.
    POSITION b = path.positions[path.cursor], n = path.positions[path.cursor + 1];
    if (!BlockInList(m_blocks, b) || !NodeInBlock(*Block(m_blocks, b), n)) return nullptr;
    NeedlePoint& p = PointAt(m_blocks, b, n);
    return p.IsIgnored() ? nullptr : &p;
}

int CStitch::GetAttrAtPath(const ObjectPath& path) const {
    if (m_blocks.IsEmpty() || !PathHasPoint(path) || !PathBlock(path)) return 0;
    return Block(m_blocks, PathBlock(path))->GetAttr();
}

int CStitch::GetPathAtIndex(ObjectPath& path, int n, int* counted) const {
    // The index is one-based and anything below 1 means the first point. On success *counted grows
    // by the number of points before the one found, on failure by all counting points, so a search
    // can run on through several containers.
    if (n < 1) n = 1;
    int seen = 0;
    for (POSITION b = m_blocks.GetHeadPosition(); b; m_blocks.GetNext(b)) {
        const auto& pts = Block(m_blocks, b)->Points();
        if (!m_bIgnored) {
            // Every point counts: a block is skipped by its size, and the
            // point is found from the nearer end of its block (the cursor
            // of an opened design stands on its last stitch).
            const int size = static_cast<int>(pts.GetCount());
            // With blocks of 3 and 5 points and n = 5, the first block is skipped because 5 > 3.
            // In the second, FindIndex(5 - 3 - 1) takes zero-based node 1, its second point, and
            // *counted grows by 4.
            if (n - seen > size) {
                seen += size;
                continue;
            }
            if (counted) *counted += n - 1;
            return AppendPathPoint(path, b, pts.FindIndex(n - seen - 1)) ? 1 : 0;
        }
        for (POSITION p = pts.GetHeadPosition(); p; pts.GetNext(p)) {
            if (pts.GetAt(p).IsIgnored()) continue;
            if (++seen == n) {
                if (counted) *counted += seen - 1;
                return AppendPathPoint(path, b, p) ? 1 : 0;
            }
        }
    }
    if (counted) *counted += seen;
    return 0;
}

int CStitch::GetIndexAtPath(ObjectPath& path, int* index) const {
    // The inverse of GetPathAtIndex, taking the pair at the cursor. With a block of 3 points in
    // front and the path on the second point of the next block, *index grows by 3 + 2 = 5. If the
    // block is not in this container, *index has grown by all its points and the result is 0.
    if (!path.IsValid() || path.cursor + 1 >= path.count) return 0;
    POSITION target = path.positions[path.cursor], node = path.positions[path.cursor + 1];
    for (POSITION b = m_blocks.GetHeadPosition(); b; m_blocks.GetNext(b)) {
        const CNeedleStitch& blk = *Block(m_blocks, b);
        if (b != target) {
            *index += m_bIgnored ? blk.CountPoints() : static_cast<int>(blk.Points().GetCount());
            continue;
        }
        for (POSITION p = blk.Points().GetHeadPosition(); p; blk.Points().GetNext(p)) {
            if (!blk.Points().GetAt(p).IsIgnored()) ++*index;
            if (p == node) break;
        }
        return 1;
    }
    return 0;
}

int CStitch::CountFromPath(const ObjectPath& path) const {
    if (m_blocks.IsEmpty() || !PathHasPoint(path)) return 0;
    POSITION b = PathBlock(path);
    int n = Block(m_blocks, b)->CountPointsFrom(PathNode(path));
    // Only the path's own block is counted in part; the blocks after it add their full count.
    for (m_blocks.GetNext(b); b; m_blocks.GetNext(b)) n += Block(m_blocks, b)->CountPoints();
    return n;
}

int CStitch::ClassifyPath(const ObjectPath& path) const {
    POSITION fb, fn, lb, ln;
    if (m_blocks.IsEmpty() || !PathHasPoint(path) || !FirstCounting(m_blocks, fb, fn)) return -1;
    LastCounting(m_blocks, lb, ln);
    // The last point is tested before the first, so in a design with a single counting point the
    // answer is 2. Step relies on these values. LastCounting needs no check, because FirstCounting
    // has already shown that a counting point exists.
    if (PathBlock(path) == lb && PathNode(path) == ln) return 2;
    if (PathBlock(path) == fb && PathNode(path) == fn) return 0;
    return 1;
}

NeedlePoint* CStitch::BeginPointWalk(POSITION* block, POSITION* node) const {
    *block = *node = nullptr;
    // This walk includes ignored points, unlike the counting functions. The positions are left on
    // the returned point, so the first call of NextPointInWalk returns that same point again.
    for (POSITION b = m_blocks.GetHeadPosition(); b; m_blocks.GetNext(b)) {
        auto& pts = Block(m_blocks, b)->Points();
        if (pts.IsEmpty()) continue;
        *block = b;
        *node = pts.GetHeadPosition();
        return &pts.GetHead();
    }
    return nullptr;
}

NeedlePoint* CStitch::NextPointInWalk(POSITION* block, POSITION* node) const {
    if (!*block || !*node) return nullptr;
    auto& pts = Block(m_blocks, *block)->Points();
    // Returns the point the positions stand on and then moves them ahead, so they always name the
    // point of the following call. After the last point both are null, and the next call returns
    // null.
    NeedlePoint* here = &pts.GetAt(*node);
    pts.GetNext(*node);
    if (!*node) {
        POSITION b = *block;
        // Empty blocks are stepped over here, as a block without points has no node to stand on.
        for (m_blocks.GetNext(b); b; m_blocks.GetNext(b)) {
            auto& next = Block(m_blocks, b)->Points();
            if (next.IsEmpty()) continue;
            *block = b;
            *node = next.GetHeadPosition();
            return here;
        }
        *block = nullptr;
    }
    return here;
}

int CStitch::CountJumpsFrom(POSITION block, POSITION node) const {
    if (!block || !node) return 0;
    int n = 0;
    // In the node's block the run ends at the first counting non-jump.
    const auto& pts = Block(m_blocks, block)->Points();
    for (POSITION p = node; p; pts.GetNext(p)) {
        const NeedlePoint& pt = pts.GetAt(p);
        if (pt.IsIgnored()) continue;
        // Leaves the function, not just the loop: the following blocks are looked at only when the
        // node's block holds nothing but jumps from the node on.
        if (!pt.IsJump()) return n;
        ++n;
    }
    // Each following block adds the jumps at its head.
    POSITION b = block;
    for (m_blocks.GetNext(b); b; m_blocks.GetNext(b)) {
        const auto& next = Block(m_blocks, b)->Points();
        for (POSITION p = next.GetHeadPosition(); p; next.GetNext(p)) {
            const NeedlePoint& pt = next.GetAt(p);
            if (pt.IsIgnored()) continue;
            // Ends this block's share alone; the next block is still examined. With J for jump and
            // S for stitch, the blocks J J, J S J and J S counted from the first point give 2 + 1
            // + 1 = 4.
            if (!pt.IsJump()) break;
            ++n;
        }
    }
    return n;
}

int CStitch::FindStitchAfterJumps(POSITION block, POSITION node, POINT* out) const {
    if (!block || !node) return 0;
    {
        ObjectPath back;
        AppendPathPoint(back, block, node);
        int one = 1;
        // Accepts only the start of a run: when the counting point before the node is a jump, the
        // answer is 0. On the first point of the design StepBack fails, so a run there passes.
        if (StepBack(back, &one) && PointAt(m_blocks, PathBlock(back), PathNode(back)).IsJump()) return 0;
    }
    // Goes on from a point that is neither jump nor stitch. It works on a path of its own, and out
    // is written only when a stitch is found.
    auto searchFrom = [&](POSITION b, POSITION n) {
        ObjectPath path;
        AppendPathPoint(path, b, n);
        int count = 0;
        if (!FindKindForward(kPointStitch, path, &count)) return 0;
        const NeedlePoint& p = PointAt(m_blocks, PathBlock(path), PathNode(path));
        if (out) *out = POINT{p.x, p.y};
        return 1;
    };
    const auto& pts = Block(m_blocks, block)->Points();
    for (POSITION p = node; p; pts.GetNext(p)) {
        const NeedlePoint& pt = pts.GetAt(p);
        if (pt.IsIgnored() || pt.IsJump()) continue;
        if (pt.IsStitch()) {
            if (out) *out = POINT{pt.x, pt.y};
            return 1;
        }
        return searchFrom(block, p);
    }
    // The run goes on into the following blocks: each records its first
    // non-jump point.
    bool stitchSeen = false;
    POSITION lastB = nullptr, lastN = nullptr;
    POSITION b = block;
    for (m_blocks.GetNext(b); b; m_blocks.GetNext(b)) {
        const auto& next = Block(m_blocks, b)->Points();
        for (POSITION p = next.GetHeadPosition(); p; next.GetNext(p)) {
            const NeedlePoint& pt = next.GetAt(p);
            if (pt.IsIgnored() || pt.IsJump()) continue;
            // Only the first such stitch is kept; the loop runs on through later blocks but does
            // not overwrite out.
            if (pt.IsStitch() && !stitchSeen) {
                stitchSeen = true;
                if (out) *out = POINT{pt.x, pt.y};
            }
            lastB = b;
            lastN = p;
            break;
        }
    }
    // The search below is the fallback for when no following block has a stitch as its first
    // non-jump point.
    if (stitchSeen) return 1;
    return lastB ? searchFrom(lastB, lastN) : 0;
}

// ---- stepping and searching ----

int CStitch::StepForward(ObjectPath& path, int* n) const { return Step(path, n, true); }

int CStitch::StepBack(ObjectPath& path, int* n) const { return Step(path, n, false); }

int CStitch::Step(ObjectPath& path, int* n, bool forward) const {
    if (m_blocks.IsEmpty() || !PathHasPoint(path)) return 0;
    // *n is both input and output: when the result is 0 it holds the steps still to be made, so a
    // caller can continue in the next container.
    if (*n == 0) return 1;
    if (!m_bIgnored) {
        // ClassifyPath: 0 on the first point, 2 on the last.
        const int towards = forward ? 2 : 0, from = forward ? 0 : 2;
        const int cls = ClassifyPath(path);
        if (cls == towards) return 0;
        const int total = GetPointCount();
        // From the far end the outcome is known without walking. On the first of 10 points with *n
        // = 12, 9 steps are possible, *n becomes 3 and the result is 0. The path is not moved in
        // this case.
        if (cls == from && *n > total - 1) {
            *n -= total - 1;
            return 0;
        }
    }
    // What a block could not step goes on in the neighbouring blocks;
    // entering a block counts one step. At the end the path stays on the
    // last point reached.
    int passed = 0;
    // Say the path is on the second of 4 points and *n is 5. The block takes 2 steps, entering the
    // next block takes one, and the 2 left over are made inside it, ending on its third point.
    do {
        const CNeedleStitch& blk = *Block(m_blocks, PathBlock(path));
        if (blk.Step(path, *n, forward)) return 1;
        // EnterNeighbour looks only at the block of the path, so this move matters when there is
        // no further block: the path then rests on the end of this one.
        if (forward) blk.StepToLast(path, passed);
        else blk.StepToFirst(path, passed);
        if (!EnterNeighbour(m_blocks, path, forward)) return 0;
    } while (--*n > 0);
    return 1;
}

namespace {

bool AllBlocksOfAttr(const CObList& blocks, int attr) {
    for (POSITION p = blocks.GetHeadPosition(); p;)
        if (static_cast<CNeedleStitch*>(blocks.GetNext(p))->GetAttr() != attr) return false;
    return true;
}

}  // namespace

int CStitch::StepBackToColourChange(ObjectPath& path, int attr, int* count) const {
    return StepToColourChange(path, attr, count, false);
}

int CStitch::StepForwardToColourChange(ObjectPath& path, int attr, int* count) const {
    return StepToColourChange(path, attr, count, true);
}

int CStitch::StepToColourChange(ObjectPath& path, int attr, int* count, bool forward) const {
    if (m_blocks.IsEmpty() || !PathHasPoint(path)) return 0;
    // A negative attr, or a point that already has another colour, counts as found with no step
    // made.
    if (attr < 0) return 1;
    POSITION b = PathBlock(path), nd = PathNode(path);
    if (Block(m_blocks, b)->GetAttr() != attr) return 1;
    // One colour throughout, walked from the far end: every point is passed.
    if (!m_bIgnored && AllBlocksOfAttr(m_blocks, attr) && ClassifyPath(path) == (forward ? 0 : 2)) {
        *count = GetPointCount() - 1;
        return 0;
    }
    // Stops on the first point of another colour. From the first of 3 points of colour attr
    // followed by a block of another colour, *count grows by 3 and the path names that block's
    // first point. Without a change the path ends on the last point reached.
    while (forward ? NextCounting(m_blocks, b, nd) : PrevCounting(m_blocks, b, nd)) {
        ++*count;
        SetPathPoint(path, b, nd);
        if (Block(m_blocks, b)->GetAttr() != attr) return 1;
    }
    return 0;
}

namespace {

bool KindMatches(const NeedlePoint& p, int kind) { return p.MatchesKind(kind) != 0; }

int FindKind(const CObList& blocks, ObjectPath& path, int kind, int* count, bool forward) {
    int passed = 0;
    const int found = SearchBlocks(
        blocks, path, forward,
        [&](const CNeedleStitch& b) {
            return forward ? b.FindNextKind(kind, path, passed) : b.FindPrevKind(kind, path, passed);
        },
        [&](const NeedlePoint& p) {
            // Crossing into a block passes one point that the block's own search does not count.
            ++passed;
            return KindMatches(p, kind);
        });
    // Added for a failed search too, although SearchBlocks has put the path back by then.
    if (count) *count += passed;
    return found;
}

// On entering a block: its point at the path when it carries code1 or code2
// and another counting point of the block at its position carries a sequin
// code.
bool EnteredDuplicate(const CNeedleStitch& block, POSITION node, int code1, int code2) {
    const NeedlePoint& p = block.Points().GetAt(node);
    if (p.code != code1 && p.code != code2) return false;
    for (POSITION q = block.Points().GetHeadPosition(); q;) {
        // GetNext moves q on, so the position of the point just read is kept in order to leave out
        // node itself; a point with a sequin code would otherwise match itself.
        POSITION here = q;
        const NeedlePoint& o = block.Points().GetNext(q);
        if (here != node && !o.IsIgnored() && IsSequinCode(o.code) && o.x == p.x && o.y == p.y) return true;
    }
    return false;
}

int FindDuplicate(const CObList& blocks, int code1, int code2, ObjectPath& path, int* count, bool forward) {
    int passed = 0;
    const int found = SearchBlocks(
        blocks, path, forward,
        [&](const CNeedleStitch& b) {
            // Inside a block its own search decides and is given no codes; code1 and code2 apply
            // to the point on which a neighbouring block is entered.
            return forward ? b.FindNextDuplicateSequin(path, passed) : b.FindPrevDuplicateSequin(path, passed);
        },
        [&](const NeedlePoint&) {
            ++passed;
            return EnteredDuplicate(*Block(blocks, PathBlock(path)), PathNode(path), code1, code2);
        });
    if (count) *count += passed;
    return found;
}

}  // namespace

int CStitch::FindKindBackward(int kind, ObjectPath& path, int* count) const {
    return FindKind(m_blocks, path, kind, count, false);
}

int CStitch::FindKindForward(int kind, ObjectPath& path, int* count) const {
    return FindKind(m_blocks, path, kind, count, true);
}

int CStitch::FindDuplicateSequinBackward(int code1, int code2, ObjectPath& path, int* count, int) const {
    return FindDuplicate(m_blocks, code1, code2, path, count, false);
}

int CStitch::FindDuplicateSequinForward(int code1, int code2, ObjectPath& path, int* count) const {
    return FindDuplicate(m_blocks, code1, code2, path, count, true);
}

int CStitch::StepToPrevStitchOrJump(ObjectPath& path) const {
    return SearchBlocks(
        m_blocks, path, false, [&](const CNeedleStitch& b) { return b.StepToPrevNeedle(path); },
        [](const NeedlePoint& p) { return p.IsStitchOrJump() != 0; });
}

int CStitch::StepToNextStitchOrJump(ObjectPath& path) const {
    return SearchBlocks(
        m_blocks, path, true, [&](const CNeedleStitch& b) { return b.StepToNextNeedle(path); },
        [](const NeedlePoint& p) { return p.IsStitchOrJump() != 0; });
}

int CStitch::StepToNearestStitchOrJump(ObjectPath& path) const {
    // A point behind wins however far away it is; the forward search runs only when there is none.
    // It starts from the same point, because the failed backward search has restored the path.
    return StepToPrevStitchOrJump(path) || StepToNextStitchOrJump(path) ? 1 : 0;
}

int CStitch::StepToPrevUnpicked(ObjectPath& path) const {
    return SearchBlocks(
        m_blocks, path, false, [&](const CNeedleStitch& b) { return b.StepToPrevUnpicked(path); },
        [](const NeedlePoint& p) { return !p.IsPicked(); });
}

int CStitch::StepToNextUnpicked(ObjectPath& path) const {
    return SearchBlocks(
        m_blocks, path, true, [&](const CNeedleStitch& b) { return b.StepToNextUnpicked(path); },
        [](const NeedlePoint& p) { return !p.IsPicked(); });
}

// ---- the selected point ----

namespace {

template <class F>
void ForEachPoint(const CObList& blocks, F f) {
    // Ignored points are visited too, so each callback tests for them itself. The points are
    // passed by reference and may be changed.
    for (POSITION b = blocks.GetHeadPosition(); b; blocks.GetNext(b)) {
        auto& pts = static_cast<CNeedleStitch*>(blocks.GetAt(b))->Points();
        for (POSITION p = pts.GetHeadPosition(); p; pts.GetNext(p)) f(pts.GetAt(p));
    }
}

}  // namespace

int CStitch::SelectFirstStitchOrJump() {
    // The old selection goes before the new point is looked for, so a result of 0 leaves nothing
    // selected. SelectNthPoint looks first and keeps the old selection when n is too large.
    ClearSelection();
    NeedlePoint* p = GetFirstPoint(1);
    if (!p) return 0;
    p->SetSelected(1);
    m_bSelected = 1;
    return 1;
}

int CStitch::SelectLastStitchOrJump() {
    ClearSelection();
    NeedlePoint* p = GetLastPoint(1);
    if (!p) return 0;
    p->SetSelected(1);
    m_bSelected = 1;
    return 1;
}

int CStitch::SelectNthPoint(int n) {
    if (n < 1) return 0;
    // The number 1 takes whatever GetFirstPoint(1) returns, while higher numbers take the nth
    // counting point of any kind.
    if (n == 1) return SelectFirstStitchOrJump();
    ObjectPath path;
    int counted = 0;
    if (!GetPathAtIndex(path, n, &counted)) return 0;
    ClearSelection();
    PointAt(m_blocks, PathBlock(path), PathNode(path)).SetSelected(1);
    m_bSelected = 1;
    return 1;
}

int CStitch::SelectLastPoint(ObjectPath& path) {
    POSITION b, n;
    if (!LastCounting(m_blocks, b, n)) return 0;
    ClearSelection();
    PointAt(m_blocks, b, n).SetSelected(1);
    AppendPathPoint(path, b, n);
    m_bSelected = 1;
    return 1;
}

void CStitch::ClearSelection() {
    // Relies on the flag: a point selected without setting m_bSelected would keep its mark here.
    if (!m_bSelected) return;
    m_bSelected = 0;
    ForEachPoint(m_blocks, [](NeedlePoint& p) {
        if (!p.IsIgnored()) p.SetSelected(0);
    });
}

int CStitch::GetSelectedIndex() const {
    if (!m_bSelected) return 0;
    int i = 0;
    for (POSITION b = m_blocks.GetHeadPosition(); b; m_blocks.GetNext(b)) {
        const auto& pts = Block(m_blocks, b)->Points();
        for (POSITION p = pts.GetHeadPosition(); p; pts.GetNext(p)) {
            const NeedlePoint& pt = pts.GetAt(p);
            if (pt.IsIgnored()) continue;
            // The number is one-based and counts like GetPathAtIndex, leaving 0 free to mean that
            // nothing is selected.
            ++i;
            if (pt.IsSelected()) return i;
        }
    }
    return i;
}

int CStitch::PathToSelectedPoint(ObjectPath& path, int* index) {
    // A container without a selection adds its whole count, so the index runs on over several
    // containers. After one of 100 points, a selection on the seventh point of the next gives 107
    // when *index began at 0.
    if (!m_bSelected) {
        *index += GetPointCount();
        return 0;
    }
    int i = 0;
    for (POSITION b = m_blocks.GetHeadPosition(); b; m_blocks.GetNext(b)) {
        const auto& pts = Block(m_blocks, b)->Points();
        for (POSITION p = pts.GetHeadPosition(); p; pts.GetNext(p)) {
            const NeedlePoint& pt = pts.GetAt(p);
            if (pt.IsIgnored()) continue;
            ++i;
            if (pt.IsSelected()) {
                AppendPathPoint(path, b, p);
                *index += i;
                return 1;
            }
        }
    }
    // No counting point carries the mark, so the flag was out of date; clearing it spares later
    // calls the walk.
    m_bSelected = 0;
    return 0;
}

void CStitch::FormatStitchNumber(CString& text, int withLabel) const {
    // Without a selection a design of 120 points shows as 0/120.
    text.Format("%d/%d", GetSelectedIndex(), GetPointCount());
    if (withLabel) {
        CString label;
        label.LoadString(3926);
        text = label + " " + text;
    }
}

// ---- picking ----

int CStitch::PickAtPoint(POINT at, int all, int mode, ObjectPath& path, ObjectCriteria* filter,
                         PointPickRequest& request) {
    if (!path.IsValid()) return 0;
    int blocksHit = 0;
    for (POSITION b = m_blocks.GetHeadPosition(); b; m_blocks.GetNext(b)) {
        CNeedleStitch& blk = *Block(m_blocks, b);
        // Under mode 0 the pick stays with the first block hit, and blocks reached after it are
        // cleared.
        if (mode == 0 && blocksHit > 0) {
            blk.UnpickAll();
            continue;
        }
        // Marks where this block's entries begin, since its position has to be inserted there
        // afterwards.
        const int before = path.count;
        if (!blk.PickAtPoint(at.x, at.y, mode, all, path, filter, request)) continue;
        // The block's position goes in front of its first node entry; a path
        // too full for it loses the last node instead.
        if (path.count >= ObjectPath::kMaxDepth) --path.count;
        // Shifts from the end downwards so that no entry is overwritten before it has been moved.
        // With before = 1, the entries o, n become o, b, n and the count goes from 2 to 3.
        for (int i = path.count; i > before; --i) path.positions[i] = path.positions[i - 1];
        path.positions[before] = b;
        ++path.count;
        ++blocksHit;
        if (mode == -1) return 1;
        if (!all) break;
    }
    // A call in mode -1 leaves the flag as it was, with or without a hit.
    if (mode != -1) m_bPicked = blocksHit > 0;
    return blocksHit;
}

int CStitch::PickPointsInRect(const RECT& rect, int tolerance, ObjectCriteria* filter) {
    RECT r = rect;
    // Grows a copy on all four sides: a tolerance of 5 turns the range 0 to 100 into -5 to 105.
    InflateRect(&r, tolerance, tolerance);
    int picked = 0;
    for (POSITION b = m_blocks.GetHeadPosition(); b; m_blocks.GetNext(b)) {
        CNeedleStitch& blk = *Block(m_blocks, b);
        if (filter && !blk.IsShownInMono(filter, m_bIgnored)) continue;
        picked += blk.PickInRect(r, 0, filter);
    }
    m_bPicked = picked > 0;
    return picked;
}

double ScaleLassoNodes(const CPolyLine& lasso, std::vector<POINT>& nodes) {
    nodes.clear();
    if (lasso.GetNodeCount() <= 0) return 1.0;
    const CurveNode& first = lasso.m_nodes.GetHead();
    // Held in 64 bits because the difference of two 32-bit coordinates can exceed the 32-bit
    // range.
    long long minX = first.x, maxX = minX, minY = first.y, maxY = minY;
    for (POSITION pos = lasso.m_nodes.GetHeadPosition(); pos;) {
        const CurveNode& c = lasso.m_nodes.GetNext(pos);
        minX = std::min<long long>(minX, c.x);
        maxX = std::max<long long>(maxX, c.x);
        minY = std::min<long long>(minY, c.y);
        maxY = std::max<long long>(maxY, c.y);
    }
    const long long extent = std::max(maxX - minX, maxY - minY);
    // An extent of 65520 gives the scale 0.5, and a node at x = 40000 becomes 20000. Scaling is
    // about the origin and not about a corner of the lasso, so needle points are brought to the
    // same scale by multiplication alone.
    const double scale = extent >= 32768 ? 32760.0 / static_cast<double>(extent) : 1.0;
    for (POSITION pos = lasso.m_nodes.GetHeadPosition(); pos;) {
        const CurveNode& c = lasso.m_nodes.GetNext(pos);
        nodes.push_back(scale == 1.0 ? POINT{c.x, c.y}
                                     : POINT{RoundToNearest(c.x * scale), RoundToNearest(c.y * scale)});
    }
    return scale;
}

int CStitch::PickPointsInPolygon(CPolyLine& lasso, HitTestInfo& hit, int mode, ObjectCriteria* filter) {
    if (lasso.GetNodeCount() < 2) {
        // A lasso of fewer than two nodes encloses nothing; in mode 0 it still drops the existing
        // pick.
        if (mode == 0 && m_bPicked) {
            SetAllPicked(0);
            m_bPicked = 0;
        }
        return 0;
    }
    std::vector<POINT> nodes;
    const double scale = ScaleLassoNodes(lasso, nodes);
    CRgn rgn;
    // A region needs at least three nodes. A lasso of two nodes, or a region that cannot be
    // created, falls back to judging points by their segments.
    const bool haveRegion = nodes.size() > 2 && rgn.CreatePolygonRgn(nodes.data(), static_cast<int>(nodes.size()), ALTERNATE);
    const bool segments = LassoAsksForSegments(hit) || !haveRegion;
    int picked = 0;
    POSITION b, n;
    if (!FirstCounting(m_blocks, b, n)) return 0;
    // Needle points in sewing order, so that segment picking sees each
    // point's neighbouring stitch or jump points.
    std::vector<NeedlePoint*> needles;
    do {
        NeedlePoint& pt = PointAt(m_blocks, b, n);
        // In a do-while loop, continue goes to the condition, so NextCounting still steps on from
        // a point that is skipped.
        if (!pt.IsStitchOrJump()) continue;
        // Hidden points are left out of the list altogether, so the neighbours passed on below are
        // the nearest shown ones.
        if (filter && !Block(m_blocks, b)->IsShownInMono(filter, m_bIgnored)) continue;
        needles.push_back(&pt);
    } while (NextCounting(m_blocks, b, n));
    for (size_t i = 0; i < needles.size(); ++i) {
        const NeedlePoint* prev = i > 0 ? needles[i - 1] : nullptr;
        const NeedlePoint* next = i + 1 < needles.size() ? needles[i + 1] : nullptr;
        // With segments asked for, the region is left out so that every
        // point is judged by its segments.
        if (needles[i]->PickInLasso(nodes.data(), static_cast<int>(nodes.size()), haveRegion ? &rgn : nullptr,
                                    !segments, scale, hit, prev, next, mode, filter))
            ++picked;
    }
    m_bPicked = picked > 0;
    return picked;
}

int CStitch::PickFromPath(ObjectPath& path, int* budget, ObjectCriteria* filter) {
    if (m_blocks.IsEmpty() || !PathHasPoint(path) || *budget <= 0) return 0;
    // Works on a copy, so the caller's path stays on the starting point while the blocks use up
    // *budget.
    ObjectPath cursor = path;
    int picked = Block(m_blocks, PathBlock(cursor))->PickFromCursor(cursor, *budget, filter);
    while (*budget > 0 && EnterNeighbour(m_blocks, cursor, true))
        picked += Block(m_blocks, PathBlock(cursor))->PickFromCursor(cursor, *budget, filter);
    // The flag is set but never cleared here, since earlier picks remain.
    if (picked > 0) m_bPicked = 1;
    return picked;
}

int CStitch::GetRangeBoundsFromPath(ObjectPath& path, int* budget, RECT& bounds) const {
    if (m_blocks.IsEmpty() || !PathHasPoint(path) || *budget <= 0) return 0;
    ObjectPath cursor = path;
    Block(m_blocks, PathBlock(cursor))->BoundsFromCursor(cursor, *budget, bounds);
    // The budget is tested first, so the cursor enters no further block once it is used up.
    // Whatever remains in *budget afterwards shows that the design ended early.
    while (*budget > 0 && EnterNeighbour(m_blocks, cursor, true))
        Block(m_blocks, PathBlock(cursor))->BoundsFromCursor(cursor, *budget, bounds);
    return 1;
}

int CStitch::SetPickedAtPath(ObjectPath& path, int mark) {
    NeedlePoint* p = GetPointAtPath(path);
    if (!p) return 0;
    p->SetPicked(mark);
    if (mark) m_bPicked = 1;
    else RecalcFlags();
    return 1;
}

int CStitch::UnpickAll() {
    if (!m_bPicked) return 0;
    int n = 0;
    ForEachPoint(m_blocks, [&](NeedlePoint& p) {
        if (!p.IsIgnored() && p.IsPicked()) {
            p.SetPicked(0);
            ++n;
        }
    });
    m_bPicked = 0;
    return n;
}

void CStitch::Unpick(int* budget) {
    if (!m_bPicked || *budget <= 0) return;
    for (POSITION b = m_blocks.GetHeadPosition(); b && *budget > 0; m_blocks.GetNext(b))
        Block(m_blocks, b)->UnpickCount(*budget);
    m_bPicked = 0;
}

int CStitch::UnpickExcluded(const ObjectCriteria* filter) {
    // Applies to the mono display alone; the pointers are tested in order before the setting
    // behind them is read.
    if (!filter || !filter->pDisplay || !filter->pDisplay->monoDisplay || !m_bPicked) return 0;
    int n = 0;
    for (POSITION b = m_blocks.GetHeadPosition(); b; m_blocks.GetNext(b)) {
        CNeedleStitch& blk = *Block(m_blocks, b);
        // Blocks that hold only a colour change keep their marks even when the filter does not
        // show them.
        if (blk.IsColourChangeOnly() || blk.IsShownInMono(filter, m_bIgnored)) continue;
        n += blk.UnpickAll();
    }
    if (n) RecalcFlags();
    return n;
}

int CStitch::GetPickedBounds(int* count, RECT& bounds) const {
    if (!m_bPicked) return 0;
    // Count and bounds are handed on from block to block, so the caller has to set them up first
    // and can gather several containers into one result.
    for (POSITION b = m_blocks.GetHeadPosition(); b; m_blocks.GetNext(b))
        Block(m_blocks, b)->AccumulatePickedBounds(*count, bounds);
    return 1;
}

int CStitch::GetPickedBoundsBudget(int* budget, RECT& bounds, int* first) const {
    if (!m_bPicked) return 0;
    for (POSITION b = m_blocks.GetHeadPosition(); b && *budget > 0; m_blocks.GetNext(b))
        Block(m_blocks, b)->GetPickedBounds(*budget, bounds, *first);
    return 1;
}

int CStitch::HasPickedCode(int* budget, int kind, int code) const {
    if (!m_bPicked) return 0;
    // One budget is shared by all blocks in turn, and the search ends without a match when it
    // reaches 0.
    for (POSITION b = m_blocks.GetHeadPosition(); b && *budget > 0; m_blocks.GetNext(b))
        if (Block(m_blocks, b)->FindPickedKindCode(*budget, kind, code)) return 1;
    return 0;
}

void CStitch::MovePicked(int dx, int dy, int* budget) {
    if (!m_bPicked) return;
    for (POSITION b = m_blocks.GetHeadPosition(); b && *budget > 0; m_blocks.GetNext(b))
        Block(m_blocks, b)->OffsetPicked(dx, dy, *budget);
}

void CStitch::TransformPicked(const AffineMatrix& m, int* budget) {
    if (!m_bPicked) return;
    for (POSITION b = m_blocks.GetHeadPosition(); b && *budget > 0; m_blocks.GetNext(b))
        Block(m_blocks, b)->TransformPicked(m, *budget);
}

void CStitch::ReplacePickedCode(int kind, int code, int newKind, int newCode, int* budget) {
    if (!m_bPicked) return;
    for (POSITION b = m_blocks.GetHeadPosition(); b && *budget > 0; m_blocks.GetNext(b))
        Block(m_blocks, b)->ReplacePickedKindCode(kind, code, newKind, newCode, *budget);
}

int CStitch::CountPickedBeforeSelected(int* count) {
    // Without a selection all picked points are counted and the result is 0, so the caller can go
    // on to the next container; 1 means that the selected point was reached.
    if (!m_bSelected) {
        ForEachPoint(m_blocks, [&](NeedlePoint& p) {
            if (!p.IsIgnored() && p.IsPicked()) ++*count;
        });
        return 0;
    }
    for (POSITION b = m_blocks.GetHeadPosition(); b; m_blocks.GetNext(b))
        if (Block(m_blocks, b)->CountPickedToSelected(*count)) return 1;
    // No block has found the selected point, so the flag is cleared as in PathToSelectedPoint.
    m_bSelected = 0;
    return 0;
}
