// The stitch cursor's steps and searches inside one block, counting along a
// point path, and the block's share of point and rectangle picking. The
// container (stitch/stitchpath.cpp) joins the blocks: when a block answers
// 0 it moves on to the neighbouring block.
#include "foundation/objectcriteria.h"
#include "stitch/needlestitch.h"
#include "stitch/stitchedit.h"

namespace {

using PointList = CNeedleStitch::PointList;

// Both codes belong to one family, so a point with code 15 and one with code 51 at the same place
// count as twins of each other.
bool IsDuplicateSequinCode(int code) { return code == kCodeSequin || code == kCodeSequin2; }

// Whether a counting point with code 15 or 51 other than the one at skip lies
// at (x, y) in the list between from and to (both inclusive; null from means
// the head, null to the tail).
bool SequinAtPosition(const PointList& pts, POSITION skip, int x, int y, POSITION from, POSITION to) {
    // The test for to comes after the match test and is reached for ignored points too, so the
    // scan ends at that node whatever its state, and the node itself can still match unless it is
    // skip.
    for (POSITION p = from ? from : pts.GetHeadPosition(); p;) {
        POSITION here = p;
        const NeedlePoint& q = pts.GetNext(p);
        if (here != skip && !q.IsIgnored() && IsDuplicateSequinCode(q.code) && q.x == x && q.y == y) return true;
        if (here == to) break;
    }
    return false;
}

// Continue markers of the duplicate-sequin searches: set when a search left
// a block without a match, so that the next block tests its first sequin of
// a group again. Shared by all blocks, one per direction.
int g_bDupSequinForwardContinue = 0;
// Both markers outlive the call, so what a search finds in a block depends on how the previous
// search in that direction ended. Two searches in one direction must not be interleaved.
int g_bDupSequinBackwardContinue = 0;

// Walks the whole list to prove that the node belongs to it. A POSITION carries no owner, so
// stepping from a node of another block would walk that block's points instead.
bool InList(const PointList& pts, POSITION node) {
    if (!node) return false;
    for (POSITION p = pts.GetHeadPosition(); p; pts.GetNext(p))
        if (p == node) return true;
    return false;
}

// Shared walk of the single-step searches. The predicate sees each counting point passed exactly
// once, in walking order, so it may keep a tally as FindKindIn does.
template <class Stop>
int StepUntil(const PointList& pts, ObjectPath& path, bool forward, Stop stop) {
    if (!PathHasPoint(path)) return 0;
    POSITION p = PathNode(path);
    if (!InList(pts, p)) return 0;
    // Leaves the current node before the first test, so a search never answers with the point it
    // started on. From the last node in the direction p becomes null and the loop is skipped.
    forward ? pts.GetNext(p) : pts.GetPrev(p);
    for (; p; forward ? pts.GetNext(p) : pts.GetPrev(p)) {
        const NeedlePoint& q = pts.GetAt(p);
        if (q.IsIgnored()) continue;
        if (stop(q)) {
            // Only the last entry is replaced; the entries leading to this block stay valid.
            path.positions[path.count - 1] = p;
            return 1;
        }
    }
    return 0;
}

bool KindMatches(const NeedlePoint& p, int kind) {
    if (p.kind == kind) return true;
    return kind == kPointFunctionCode && p.kind == kPointStitch && IsSequinCode(p.code);
}

// The count grows for every counting point passed, the match included. After a failure it keeps
// this block's share, so a caller going on in the next block gets a total over both.
int FindKindIn(const PointList& pts, int kind, ObjectPath& path, int& count, bool forward) {
    return StepUntil(pts, path, forward, [&](const NeedlePoint& q) {
        ++count;
        return KindMatches(q, kind);
    });
}

// Uses up n as it walks. With n at 5 and three counting points after the cursor, the block answers
// 0 and leaves n at 2, which is what remains to be stepped in the next block.
int StepCount(const PointList& pts, ObjectPath& path, int& n, bool forward) {
    if (!PathHasPoint(path)) return 0;
    // Zero steps succeed at once with the path as it is, before the node is looked up in this
    // block.
    if (n == 0) return 1;
    POSITION p = PathNode(path);
    if (!InList(pts, p)) return 0;
    forward ? pts.GetNext(p) : pts.GetPrev(p);
    for (; p; forward ? pts.GetNext(p) : pts.GetPrev(p)) {
        if (pts.GetAt(p).IsIgnored()) continue;
        if (--n == 0) {
            path.positions[path.count - 1] = p;
            return 1;
        }
    }
    return 0;
}

// Unlike the other steps, this answers 1 even when no counting point follows; the path then keeps
// its node and count is unchanged. From the second of five points with the fourth ignored, count
// grows by 2 and the path ends on the fifth.
int StepToEnd(const PointList& pts, ObjectPath& path, int& count, bool forward) {
    if (pts.IsEmpty() || !PathHasPoint(path)) return 0;
    POSITION p = PathNode(path);
    if (!InList(pts, p)) return 0;
    POSITION last = nullptr;
    forward ? pts.GetNext(p) : pts.GetPrev(p);
    for (; p; forward ? pts.GetNext(p) : pts.GetPrev(p)) {
        if (pts.GetAt(p).IsIgnored()) continue;
        ++count;
        last = p;
    }
    if (last) path.positions[path.count - 1] = last;
    return 1;
}

// With sequins A and C at (10, 10) and a stitch between them, a forward search from before A
// reports A, since C is its twin. The next search passes C, because A lies before it, and leaves
// the block with the marker set. Each sequin may scan the block twice, so the cost grows with the
// square of the block's length.
int FindDuplicateSequin(const PointList& pts, ObjectPath& path, int& count, bool forward) {
    if (!PathHasPoint(path)) return 0;
    POSITION p = PathNode(path);
    if (!InList(pts, p)) return 0;
    int& marker = forward ? g_bDupSequinForwardContinue : g_bDupSequinBackwardContinue;
    forward ? pts.GetNext(p) : pts.GetPrev(p);
    for (; p; forward ? pts.GetNext(p) : pts.GetPrev(p)) {
        const NeedlePoint& q = pts.GetAt(p);
        if (q.IsIgnored()) continue;
        ++count;
        if (!IsDuplicateSequinCode(q.code)) {
            marker = 0;
            continue;
        }
        // A later member of a group already found: only the first met in the
        // search direction is reported.
        const bool earlierTwin = forward ? SequinAtPosition(pts, p, q.x, q.y, nullptr, p)
                                         : SequinAtPosition(pts, p, q.x, q.y, p, nullptr);
        // A set marker switches this exclusion off, so a sequin with a twin behind it can still be
        // reported by the scan of the whole block below. The marker survives sequins without a
        // twin and falls at the first match or other counting point.
        if (!marker && earlierTwin) {
            marker = 0;
            continue;
        }
        if (SequinAtPosition(pts, p, q.x, q.y, nullptr, nullptr)) {
            path.positions[path.count - 1] = p;
            marker = 0;
            return 1;
        }
    }
    marker = 1;
    return 0;
}

// Answers false and leaves the path unchanged when it has no room for another entry.
bool AppendNode(ObjectPath& positions, POSITION node) {
    if (positions.count < 0 || positions.count >= ObjectPath::kMaxDepth) return false;
    positions.positions[positions.count++] = node;
    return true;
}

}  // namespace

// ---- counting along a path ----

int CNeedleStitch::CountToNode(ObjectPath& path, int& count) const {
    // The cursor moves on even if the node is then not found in this block.
    if (!path.IsValid() || path.cursor >= path.count) return 0;
    const POSITION node = path.positions[path.cursor++];
    for (POSITION p = m_points.GetHeadPosition(); p;) {
        POSITION here = p;
        const NeedlePoint& q = m_points.GetNext(p);
        // Tested before the ignored flag, so the target is counted even when it is ignored itself.
        // Without a match, count has grown by all counting points of the block.
        if (here == node) {
            ++count;
            return 1;
        }
        if (!q.IsIgnored()) ++count;
    }
    return 0;
}

// n is one-based and count runs on across blocks. With n at 7 and a first block of four points,
// that block answers 0 with count at 4, and the next one appends its third counting node. Since
// the test is for equality, count must come in below n.
int CNeedleStitch::FindNthNode(ObjectPath& positions, int n, int& count) const {
    for (POSITION p = m_points.GetHeadPosition(); p;) {
        POSITION here = p;
        if (m_points.GetNext(p).IsIgnored()) continue;
        if (++count == n) return AppendNode(positions, here) ? 1 : 0;
    }
    return 0;
}

// On success count is the one-based number of the selected point, including what earlier blocks
// added. A full path also gives 0, although the point was found.
int CNeedleStitch::FindSelectedNode(ObjectPath& positions, int& count) const {
    for (POSITION p = m_points.GetHeadPosition(); p;) {
        POSITION here = p;
        const NeedlePoint& q = m_points.GetNext(p);
        if (q.IsIgnored()) continue;
        ++count;
        if (q.IsSelected()) return AppendNode(positions, here) ? 1 : 0;
    }
    return 0;
}

// ---- point-cursor steps ----

int CNeedleStitch::StepForward(ObjectPath& path, int& n) const { return Step(path, n, true); }

int CNeedleStitch::StepBack(ObjectPath& path, int& n) const { return Step(path, n, false); }

int CNeedleStitch::Step(ObjectPath& path, int& n, bool forward) const { return StepCount(m_points, path, n, forward); }

int CNeedleStitch::StepToLast(ObjectPath& path, int& count) const { return StepToEnd(m_points, path, count, true); }

int CNeedleStitch::StepToFirst(ObjectPath& path, int& count) const {
    return StepToEnd(m_points, path, count, false);
}

int CNeedleStitch::StepToNextNeedle(ObjectPath& path) const {
    return StepUntil(m_points, path, true, [](const NeedlePoint& q) { return q.IsStitchOrJump() != 0; });
}

int CNeedleStitch::StepToPrevNeedle(ObjectPath& path) const {
    return StepUntil(m_points, path, false, [](const NeedlePoint& q) { return q.IsStitchOrJump() != 0; });
}

int CNeedleStitch::StepToNextUnpicked(ObjectPath& path) const {
    return StepUntil(m_points, path, true, [](const NeedlePoint& q) { return !q.IsPicked(); });
}

int CNeedleStitch::StepToPrevUnpicked(ObjectPath& path) const {
    return StepUntil(m_points, path, false, [](const NeedlePoint& q) { return !q.IsPicked(); });
}

int CNeedleStitch::FindNextKind(int kind, ObjectPath& path, int& count) const {
    return FindKindIn(m_points, kind, path, count, true);
}

int CNeedleStitch::FindPrevKind(int kind, ObjectPath& path, int& count) const {
    return FindKindIn(m_points, kind, path, count, false);
}

int CNeedleStitch::FindNextDuplicateSequin(ObjectPath& path, int& count) const {
    return FindDuplicateSequin(m_points, path, count, true);
}

int CNeedleStitch::FindPrevDuplicateSequin(ObjectPath& path, int& count) const {
    return FindDuplicateSequin(m_points, path, count, false);
}

// The point under the cursor is the first one taken, unlike in the steps above. The node is not
// looked up here, so the path must already name a node of this block.
int CNeedleStitch::PickFromCursor(ObjectPath& path, int& n, const ObjectCriteria* filter) {
    if (!PathHasPoint(path) || n <= 0) return 0;
    if (filter && !IsShownInMono(filter, 0)) {
        n -= CountPoints();
        return 0;
    }
    int picked = 0;
    for (POSITION p = PathNode(path); p && n > 0;) {
        NeedlePoint& q = m_points.GetNext(p);
        if (q.IsIgnored()) continue;
        // A point already picked uses up one of n but is left out of the result. With n at 3 over
        // a picked, an ignored and two unpicked points, the answer is 2 and n ends at 0.
        if (!q.IsPicked()) {
            q.SetPicked(1);
            ++picked;
        }
        --n;
    }
    return picked;
}

// Function codes use up n without widening the rectangle.
void CNeedleStitch::BoundsFromCursor(ObjectPath& path, int& n, RECT& rect) const {
    if (!PathHasPoint(path)) return;
    for (POSITION p = PathNode(path); p && n > 0;) {
        const NeedlePoint& q = m_points.GetNext(p);
        if (q.IsIgnored()) continue;
        --n;
        if (!q.IsStitchOrJump()) continue;
        // A right edge below the left one marks a rectangle still without points, so the caller
        // must start with such a one; all zeros would count as the point (0, 0). From there (5, 7)
        // and (2, 9) give left 2, top 7, right 5, bottom 9.
        if (rect.right < rect.left) {
            rect = {q.x, q.y, q.x, q.y};
            continue;
        }
        if (q.x < rect.left) rect.left = q.x;
        if (q.x > rect.right) rect.right = q.x;
        if (q.y < rect.top) rect.top = q.y;
        if (q.y > rect.bottom) rect.bottom = q.y;
    }
}

// ---- picking ----

int CNeedleStitch::UnpickAllShown(const ObjectCriteria* filter) {
    if (m_points.IsEmpty() || IsColourChangeOnly() || (filter && !IsShownInMono(filter, 0))) return 0;
    return UnpickAll();
}

int CNeedleStitch::PickAtPoint(int x, int y, int mode, int allHits, ObjectPath& positions,
                               const ObjectCriteria* filter, PointPickRequest& request) {
    if (filter && !IsShownInMono(filter, 0)) {
        // The points of a hidden block are not tested, but in these two search modes they still
        // advance the running number, so that it covers them for the blocks that follow.
        if (request.searchMode == 2 || request.searchMode == 3) request.runningCount += CountPoints();
        return 0;
    }
    int hits = 0;
    bool setDone = false;
    for (POSITION p = m_points.GetHeadPosition(); p;) {
        POSITION here = p;
        NeedlePoint& q = m_points.GetNext(p);
        // Setting leaves one hit at most: once it is found, the rest of the block loses its picks
        // without being tested.
        if (setDone) {
            q.SetPicked(0);
            continue;
        }
        if (!q.HitTest(x, y, mode, filter, request)) continue;
        AppendNode(positions, here);
        // Returning here leaves the points after the hit untouched, even in mode 0.
        if (mode == -1 || !allHits) return 1;
        ++hits;
        if (mode == 0) setDone = true;
    }
    return hits;
}

int CNeedleStitch::PickInRect(const RECT& rect, int mode, const ObjectCriteria* filter) {
    if (m_points.IsEmpty() || (filter && !IsShownInMono(filter, 0))) return 0;
    int picked = 0;
    bool answered = false;  // the point right before answered
    for (POSITION p = m_points.GetHeadPosition(); p;) {
        NeedlePoint& q = m_points.GetNext(p);
        if (q.IsIgnored()) {
            // An ignored point breaks the adjacency, so a code after it is tested by the rectangle
            // on its own.
            answered = false;
            continue;
        }
        // A code that belongs to the stitch right before it goes with it,
        // under the same pick mode; it carries nothing further.
        if (answered && (q.code == 2 || q.code == 15 || q.code == 16 || q.code == 83)) {
            // The code's own position is not looked at: with a stitch inside the rectangle, a code
            // 15 right after it is taken even from outside. A second code following that one must
            // pass the rectangle test itself.
            if (q.ApplySelMode(1, mode)) ++picked;
            answered = false;
            continue;
        }
        answered = q.PickInRect(rect, mode, filter) != 0;
        if (answered) ++picked;
    }
    return picked;
}
