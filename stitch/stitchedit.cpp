/*
 * Edits a list of stitch blocks in place and carries edited codes and colour changes over to
 * regenerated stitches. A colour change sits in a block of its own between stitch blocks. Index
 * calls find a path and hand over to the path calls, with index 0 meaning the front and an index
 * that finds no path meaning the end. Deletion first marks points as ignored; PurgeIgnored later
 * removes them and has Normalize restore a minimal list. Flags such as m_bIgnored and m_bPicked
 * let calls return early, so code that changes points has to keep them in step.
 */
#include "stitch/stitchedit.h"

#include <algorithm>
#include <map>
#include <vector>

#include "foundation/memarena.h"
#include "foundation/sequin.h"
#include "foundation/settings.h"
#include "foundation/units.h"
#include "geometry/matrix.h"
#include "stitch/stitchrecord.h"
#include "stitch/stitchwalk.h"

using namespace stitchwalk;

namespace {

// The constructor called with a code already puts one point in the block, so GetHead is valid. The
// edited mark lets MergeEditsFrom find this change when it is asked for edited points only.
CNeedleStitch* NewColourChange(int attr) {
    auto* b = new CNeedleStitch(attr, kCodeColorChange);
    b->Points().GetHead().SetEdited(1);
    return b;
}

// The order of the tests matters: a path may hold positions that have left the list, so the block
// is looked up before it is dereferenced, and only then is the node searched for inside it.
bool ResolvesIn(const CObList& blocks, const ObjectPath& path) {
    return PathHasPoint(path) && BlockInList(blocks, PathBlock(path)) &&
           NodeInBlock(*Block(blocks, PathBlock(path)), PathNode(path));
}

}  // namespace

// ---- inserting ----

NeedlePoint* CStitch::InsertPointAtPath(ObjectPath& path, const NeedlePoint& point) {
    if (m_blocks.IsEmpty() || !ResolvesIn(m_blocks, path)) return nullptr;
    POSITION bpos = PathBlock(path);
    CNeedleStitch* blk = Block(m_blocks, bpos);
    NeedlePoint* stored = nullptr;
    // A colour-change block is kept to its one point, so a point added behind it opens a new block
    // with the same attribute.
    if (blk->IsColourChangeOnly()) {
        auto* nb = new CNeedleStitch(blk->GetAttr());
        m_blocks.InsertAfter(bpos, nb);
        stored = &nb->Points().GetAt(nb->Points().AddTail(point));
    } else {
        const NeedlePoint& at = blk->Points().GetAt(PathNode(path));
        // A second sequin code on the same needle position would drop two sequins.
        if (IsSequinCode(point.code) && at.code == point.code && blk->Points().GetCount() > 1) return nullptr;
        stored = &blk->Points().GetAt(blk->Points().InsertAfter(PathNode(path), point));
    }
    stored->SetEdited(1);
    m_bEdited = 1;
    if (stored->kind == kPointArrangement) m_bArrangement = 1;
    return stored;
}

NeedlePoint* CStitch::InsertCodeAtPath(ObjectPath& path, int kind, int code) {
    NeedlePoint p(kind, code);
    return InsertPointAtPath(path, p);
}

NeedlePoint* CStitch::InsertStitchAtPath(ObjectPath& path, int x, int y, int jump) {
    NeedlePoint p(jump == 1 ? kPointJump : kPointStitch, kCodeNone);
    p.x = x;
    p.y = y;
    return InsertPointAtPath(path, p);
}

// Index 0 puts the point in front, an index that resolves puts it behind that point, and one past
// the end appends. A refusal by InsertPointAtPath is returned as null and does not fall back to
// appending.
NeedlePoint* CStitch::InsertPointAtIndex(int index, const NeedlePoint& point) {
    if (index < 0) return nullptr;
    NeedlePoint* stored = nullptr;
    if (index == 0) {
        CNeedleStitch* first = GetFirstBlock(0);
        if (!first || first->IsColourChangeOnly()) {
            first = new CNeedleStitch(m_nLeadingAttr);
            m_blocks.AddHead(first);
        }
        stored = &first->Points().GetAt(first->Points().AddHead(point));
    } else {
        ObjectPath path;
        int counted = 0;
        if (GetPathAtIndex(path, index, &counted)) return InsertPointAtPath(path, point);
        CNeedleStitch* last = GetLastBlock(0);
        if (!last || last->IsColourChangeOnly()) {
            last = new CNeedleStitch(m_nLeadingAttr);
            m_blocks.AddTail(last);
        }
        stored = &last->Points().GetAt(last->Points().AddTail(point));
    }
    stored->SetEdited(1);
    m_bEdited = 1;
    if (stored->kind == kPointArrangement) m_bArrangement = 1;
    return stored;
}

// ---- colour changes ----

NeedlePoint* CStitch::SetColourAtPath(ObjectPath& path, int attr, int* added) {
    *added = 0;
    if (m_blocks.IsEmpty() || attr < 0 || attr > CNeedleStitch::kMaxAttr || !ResolvesIn(m_blocks, path))
        return nullptr;
    POSITION bpos = PathBlock(path);
    CNeedleStitch* blk = Block(m_blocks, bpos);
    if (blk->GetAttr() == attr) return nullptr;
    // Recolouring an existing change adds no block, so a point is returned while *added stays 0.
    // MergeEditsFrom depends on this when it counts how far later indexes have shifted.
    if (blk->IsColourChangeOnly()) {
        blk->SetAttr(attr);
        return &blk->Points().GetHead();
    }
    CNeedleStitch* change = nullptr;
    switch (blk->GetNodeEndKind(PathNode(path))) {
    // The block stays whole and the change goes behind it. If the next block with points already
    // has the wanted attribute, the change would be pointless and null is returned.
    case 2: {
        POSITION p = bpos;
        m_blocks.GetNext(p);
        for (; p; m_blocks.GetNext(p)) {
            const CNeedleStitch* next = Block(m_blocks, p);
            if (!BlockHasPoints(*next)) continue;
            if (next->GetAttr() == attr) return nullptr;
            break;
        }
        change = NewColourChange(attr);
        m_blocks.InsertAfter(bpos, change);
        break;
    }
    case 0:
    case 1: {
        // Splits the block behind the node. With points A B C D and the path on B, the old block
        // keeps A B, the new change follows, and rest holds C D in the new colour.
        auto* rest = new CNeedleStitch(attr);
        auto& pts = blk->Points();
        POSITION p = PathNode(path);
        pts.GetNext(p);
        while (p) {
            POSITION here = p;
            rest->Points().AddTail(pts.GetNext(p));
            pts.RemoveAt(here);
        }
        POSITION restPos = m_blocks.InsertAfter(bpos, rest);
        change = NewColourChange(attr);
        m_blocks.InsertBefore(restPos, change);
        break;
    }
    default: return nullptr;
    }
    *added = 1;
    PropagateAttributes(nullptr, nullptr);
    SetLeadingAttrFromBlocks();
    m_bEdited = 1;
    return &change->Points().GetHead();
}

// Follows the same index rule as InsertPointAtIndex. Null covers both bad arguments and a colour
// that is already set there, and in either case *added is 0.
NeedlePoint* CStitch::SetColourAtIndex(int index, int attr, int* added) {
    *added = 0;
    if (index < 0 || attr < 0 || attr > CNeedleStitch::kMaxAttr) return nullptr;
    CNeedleStitch* change = nullptr;
    if (index == 0) {
        const CNeedleStitch* first = GetFirstBlock(0);
        if (first && first->GetAttr() == attr) return nullptr;
        change = NewColourChange(attr);
        m_blocks.AddHead(change);
    } else {
        ObjectPath path;
        int counted = 0;
        if (GetPathAtIndex(path, index, &counted)) return SetColourAtPath(path, attr, added);
        const CNeedleStitch* last = GetLastBlock(0);
        if (last && last->GetAttr() == attr) return nullptr;
        change = NewColourChange(attr);
        m_blocks.AddTail(change);
    }
    PropagateAttributes(nullptr, nullptr);
    SetLeadingAttrFromBlocks();
    m_bEdited = 1;
    *added = 1;
    return &change->Points().GetHead();
}

// ---- deleting ----

int CStitch::DeletePointAtPath(ObjectPath& path) {
    // Only marks the point, so positions held elsewhere stay valid until PurgeIgnored runs. A
    // point already marked returns 0, so a repeated call is not counted twice.
    if (m_blocks.IsEmpty() || !PathHasPoint(path)) return 0;
    NeedlePoint* p = GetPointAtPath(path);
    if (!p || p->IsIgnored()) return 0;
    p->SetIgnored(1);
    m_bIgnored = 1;
    if (p->IsSelected()) m_bSelected = 0;
    if (p->kind == kPointArrangement) RecalcArrangementFlag();
    return 1;
}

int CStitch::DeletePicked(int* budget, int soft) {
    // The walk ends as soon as *budget is no longer positive, so later blocks may go unvisited.
    if (!m_bPicked || m_blocks.IsEmpty() || *budget <= 0) return 0;
    for (POSITION b = m_blocks.GetHeadPosition(); b && *budget > 0; m_blocks.GetNext(b))
        if (Block(m_blocks, b)->DeletePicked(*budget, soft)) m_bSelected = 0;
    m_bPicked = 0;
    m_bIgnored = 1;
    RecalcArrangementFlag();
    return 1;
}

void CStitch::PurgeIgnored(int* curAttr, int* lastAttr) {
    if (!m_bIgnored || m_blocks.IsEmpty()) return;
    for (POSITION b = m_blocks.GetHeadPosition(); b;) {
        POSITION here = b;
        CNeedleStitch* blk = Block(m_blocks, b);
        // Step on before a possible removal. CObList does not own its objects, so taking a block
        // out must be paired with a delete.
        m_blocks.GetNext(b);
        blk->RemoveIgnored();
        if (blk->Points().IsEmpty()) {
            m_blocks.RemoveAt(here);
            delete blk;
        }
    }
    m_bIgnored = 0;
    // Removing points can leave two changes in a row or two blocks of one colour side by side, so
    // normal form is restored here.
    Normalize(curAttr, lastAttr, 0);
}

int CStitch::DropTrailingColourChanges(int remove) {
    int found = 0;
    // With remove set, each pass deletes one change and reads the new tail; otherwise the trailing
    // changes are marked and stay in place. The result says whether one was found.
    while (!m_blocks.IsEmpty()) {
        POSITION tail = m_blocks.GetTailPosition();
        CNeedleStitch* blk = Block(m_blocks, tail);
        if (!blk->IsColourChangeOnly()) break;
        found = 1;
        if (remove) {
            m_blocks.RemoveAt(tail);
            delete blk;
            continue;
        }
        // Marked blocks stay in the list: look past them.
        blk->Points().GetHead().SetIgnored(1);
        m_bIgnored = 1;
        POSITION p = tail;
        m_blocks.GetPrev(p);
        while (p && Block(m_blocks, p)->IsColourChangeOnly()) {
            Block(m_blocks, p)->Points().GetHead().SetIgnored(1);
            m_blocks.GetPrev(p);
        }
        break;
    }
    return found;
}

// ---- normal form ----

int CStitch::Normalize(int* curAttr, int* lastAttr, int testOnly) {
    // Returns 1 if the list was changed or, with testOnly, if it would be; a test stops at the
    // first hit before touching a block. *curAttr follows the colour of the last change and
    // *lastAttr that of the last block with points, with a negative value for none.
    if (m_blocks.IsEmpty()) {
        if (!testOnly) m_bPicked = m_bSelected = m_bIgnored = m_bEdited = m_bArrangement = 0;
        return 0;
    }
    const int savedCur = *curAttr, savedLast = *lastAttr;
    // With both attributes negative nothing precedes this object, so a change ahead of the first
    // stitches is removed as having nothing to separate. With *curAttr = 3 the start is not
    // special, but a change to 3 is still redundant.
    bool atStart = savedCur < 0 && savedLast < 0;
    int changed = 0;
    // A test leaves the caller's running attributes as they were.
    auto testHit = [&]() {
        *curAttr = savedCur;
        *lastAttr = savedLast;
        return 1;
    };
    auto removeBlock = [&](POSITION pos) {
        CNeedleStitch* blk = Block(m_blocks, pos);
        if (blk->HasSelectedPoint()) m_bSelected = 0;
        m_blocks.RemoveAt(pos);
        delete blk;
        changed = 1;
    };
    // First pass: redundant colour changes.
    for (POSITION pos = m_blocks.GetHeadPosition(); pos;) {
        POSITION here = pos;
        CNeedleStitch* blk = Block(m_blocks, pos);
        m_blocks.GetNext(pos);
        if (!BlockHasPoints(*blk)) continue;
        *lastAttr = blk->GetAttr();
        if (!blk->IsColourChangeOnly()) {
            atStart = false;
            continue;
        }
        if (atStart || (*curAttr >= 0 && *curAttr == blk->GetAttr())) {
            if (testOnly) return testHit();
            removeBlock(here);
            continue;
        }
        atStart = false;
        POSITION current = here;
        *curAttr = blk->GetAttr();
        // Of several changes in a row the last one wins. With changes to 2 and 5 before stitches
        // and *curAttr = 1, the 2 is deleted when the 5 is met, and current moves on to the 5.
        while (pos) {
            POSITION p2 = pos;
            CNeedleStitch* next = Block(m_blocks, pos);
            m_blocks.GetNext(pos);
            if (!BlockHasPoints(*next)) continue;
            *lastAttr = next->GetAttr();
            if (!next->IsColourChangeOnly()) break;
            if (testOnly) return testHit();
            removeBlock(current);
            current = p2;
            *curAttr = next->GetAttr();
        }
    }
    if (m_blocks.IsEmpty()) {
        if (!testOnly) m_bPicked = m_bSelected = m_bIgnored = m_bEdited = m_bArrangement = 0;
        *curAttr = savedCur;
        *lastAttr = savedLast;
        return changed;
    }
    *curAttr = savedCur;
    *lastAttr = savedLast;
    // Second pass: neighbouring stitch blocks of one attribute become one.
    for (POSITION pos = m_blocks.GetHeadPosition(); pos;) {
        POSITION here = pos;
        CNeedleStitch* blk = Block(m_blocks, pos);
        m_blocks.GetNext(pos);
        if (!BlockHasPoints(*blk)) continue;
        *lastAttr = blk->GetAttr();
        if (blk->IsColourChangeOnly()) {
            *curAttr = blk->GetAttr();
            continue;
        }
        // Blocks of attributes 4, 4, 4, 7 become one 4 and one 7. A colour change in between ends
        // the joining even if the attributes match.
        for (POSITION p2 = pos; p2;) {
            POSITION h2 = p2;
            CNeedleStitch* next = Block(m_blocks, p2);
            m_blocks.GetNext(p2);
            if (!BlockHasPoints(*next)) continue;
            if (next->IsColourChangeOnly() || next->GetAttr() != blk->GetAttr()) break;
            if (testOnly) return testHit();
            blk->TakePointsFrom(*next);
            m_blocks.RemoveAt(h2);
            delete next;
            changed = 1;
        }
        // The saved pos may name a block that was just merged and deleted, so the walk goes on
        // from here, which is still in the list.
        pos = here;
        m_blocks.GetNext(pos);
    }
    if (!testOnly && changed) RecalcFlags();
    return changed;
}

// ---- reversal ----

void CStitch::Reverse(int keepColourOrder) {
    if (m_blocks.IsEmpty()) return;
    auto has = [this](POSITION p) { return BlockHasPoints(*Block(m_blocks, p)); };
    auto isChange = [this](POSITION p) { return Block(m_blocks, p)->IsColourChangeOnly() != 0; };
    auto nextWithPoints = [&](POSITION p) {
        for (m_blocks.GetNext(p); p; m_blocks.GetNext(p))
            if (has(p)) return p;
        return POSITION(nullptr);
    };
    bool anyChange = false;
    for (POSITION p = m_blocks.GetHeadPosition(); p; m_blocks.GetNext(p))
        if (isChange(p)) anyChange = true;
    // Swapping the list end for end would leave each change behind its stitches, so a change is
    // first moved behind the run it announces. With S for stitches and C for changes, S1 C2 S2
    // becomes C1 S1 C2 S2, then S1 C1 S2 C2, and the final swap gives C2 S2 C1 S1.
    if (keepColourOrder && m_blocks.GetCount() >= 2 && anyChange) {
        POSITION lastPos = nullptr, closing = nullptr;
        for (POSITION p = m_blocks.GetTailPosition(); p; m_blocks.GetPrev(p))
            if (has(p)) {
                lastPos = p;
                break;
            }
        // A change at the very end announces no stitches. It is left out of the moves and put at
        // the head further down, so that the swap brings it back to the end.
        if (lastPos && isChange(lastPos)) closing = lastPos;
        POSITION first = nullptr;
        for (POSITION p = m_blocks.GetHeadPosition(); p; m_blocks.GetNext(p))
            if (has(p)) {
                first = p;
                break;
            }
        if (first && !isChange(first)) {
            // The first run has no change of its own, so one is made from its attribute; without
            // it the run would have no change ahead of it after the swap.
            POSITION second = nextWithPoints(first);
            if (second && isChange(second) && second != closing)
                m_blocks.InsertBefore(first, NewColourChange(Block(m_blocks, first)->GetAttr()));
        }
        if (m_blocks.GetCount() > 2) {
            POSITION pos = m_blocks.GetHeadPosition();
            while (pos) {
                if (!has(pos) || !isChange(pos)) {
                    m_blocks.GetNext(pos);
                    continue;
                }
                if (pos == closing) break;
                POSITION current = pos;
                POSITION resume = nullptr;
                bool end = true;
                for (POSITION q = nextWithPoints(pos); q; q = nextWithPoints(q)) {
                    // When changes follow one another, the last one belongs to the coming
                    // stitches, so that is the one to move.
                    if (isChange(q)) {
                        current = q;
                        if (q == closing) break;
                        continue;
                    }
                    const int attr = Block(m_blocks, current)->GetAttr();
                    // Stitches of another attribute are not this change's run. The change stays
                    // where it is and the search goes on behind this block, unless it is the last.
                    if (Block(m_blocks, q)->GetAttr() != attr) {
                        if (q != lastPos && q != m_blocks.GetTailPosition()) {
                            resume = q;
                            m_blocks.GetNext(resume);
                            end = resume == nullptr;
                        }
                        break;
                    }
                    POSITION runLast = q, r = nextWithPoints(q);
                    while (r && !isChange(r) && Block(m_blocks, r)->GetAttr() == attr) {
                        runLast = r;
                        r = nextWithPoints(r);
                    }
                    // RemoveAt makes current invalid, and pos may be that same position, so the
                    // walk continues from r, found beforehand. The block itself is relinked, not
                    // copied.
                    CObject* moved = m_blocks.GetAt(current);
                    m_blocks.RemoveAt(current);
                    m_blocks.InsertAfter(runLast, moved);
                    resume = r;
                    end = r == nullptr;
                    break;
                }
                if (end) break;
                pos = resume;
            }
            if (lastPos && closing) {
                CObject* moved = m_blocks.GetAt(lastPos);
                m_blocks.RemoveAt(lastPos);
                m_blocks.AddHead(moved);
            }
        }
    }
    // Points are reversed inside each block, then the block pointers are swapped from both ends.
    // An odd middle block stays put: 5 blocks need 2 swaps.
    for (POSITION p = m_blocks.GetHeadPosition(); p; m_blocks.GetNext(p)) Block(m_blocks, p)->Reverse();
    POSITION a = m_blocks.GetHeadPosition(), z = m_blocks.GetTailPosition();
    for (INT_PTR i = 0; i < m_blocks.GetCount() / 2; ++i) {
        CObject* t = m_blocks.GetAt(a);
        m_blocks.SetAt(a, m_blocks.GetAt(z));
        m_blocks.SetAt(z, t);
        m_blocks.GetNext(a);
        m_blocks.GetPrev(z);
    }
}

// ---- marks ----

void CStitch::SetPointFlags(int bits, int includeIgnored) {
    if (bits & 0xFF)
        for (POSITION p = m_blocks.GetHeadPosition(); p; m_blocks.GetNext(p))
            Block(m_blocks, p)->SetFlags(bits & 0xFF, includeIgnored);
    RecalcFlags();
}

void CStitch::ClearPointFlags(int bits) {
    if (bits & 0xFF)
        for (POSITION p = m_blocks.GetHeadPosition(); p; m_blocks.GetNext(p))
            Block(m_blocks, p)->ClearFlags(bits & 0xFF);
    RecalcFlags();
}

void CStitch::SetAllPicked(int mark) {
    for (POSITION p = m_blocks.GetHeadPosition(); p; m_blocks.GetNext(p)) Block(m_blocks, p)->SetPickedAll(mark);
}

// Codes that are not sequin codes are refused with 0; SetStitchPointCode itself makes no such
// check.
int CStitch::ApplyCommand(int code) { return IsSequinCode(code) ? SetStitchPointCode(code) : 0; }

int CStitch::SetStitchPointCode(int code) {
    int any = 0;
    for (POSITION b = m_blocks.GetHeadPosition(); b; m_blocks.GetNext(b)) {
        auto& pts = Block(m_blocks, b)->Points();
        for (POSITION p = pts.GetHeadPosition(); p; pts.GetNext(p)) {
            NeedlePoint& pt = pts.GetAt(p);
            if (!pt.IsStitch()) continue;
            pt.code = static_cast<BYTE>(code);
            any = 1;
        }
    }
    return any;
}

// ---- trimming ----

int CStitch::TrimPoints(int head, int tail, int recalc) {
    if (m_blocks.IsEmpty()) return 0;
    // Both counts cover points that are not ignored; ignored ones are stepped over and stay. A
    // block may end up empty but remains in the list.
    for (POSITION b = m_blocks.GetHeadPosition(); b && head > 0; m_blocks.GetNext(b)) {
        auto& pts = Block(m_blocks, b)->Points();
        for (POSITION p = pts.GetHeadPosition(); p && head > 0;) {
            POSITION here = p;
            if (pts.GetNext(p).IsIgnored()) continue;
            pts.RemoveAt(here);
            --head;
        }
    }
    for (POSITION b = m_blocks.GetTailPosition(); b && tail > 0; m_blocks.GetPrev(b)) {
        auto& pts = Block(m_blocks, b)->Points();
        for (POSITION p = pts.GetTailPosition(); p && tail > 0;) {
            POSITION here = p;
            if (pts.GetPrev(p).IsIgnored()) continue;
            pts.RemoveAt(here);
            --tail;
        }
    }
    if (recalc) RecalcFlags();
    return 1;
}

int CStitch::KeepFraction(const double range[2]) {
    const double start = range[0], end = range[1];
    if (start < 0.0 || end > 1.0 || start > end) return 0;
    if (IsNearZero(start) && IsNearOne(end)) return 0;
    if (m_blocks.IsEmpty()) return 0;
    const int n = GetPointCount();
    if (n == 0) return 0;
    const int s = RoundToNearest(start * n);
    const int e = RoundToNearest(n * end);
    if (e < s) return 0;
    // Keeps the point at the cut so that neighbouring ranges share it. With 100 points, none
    // ignored, 0.25 to 0.75 gives s = 25 and e = 75: 24 go from the front and 25 from the back,
    // leaving points 25 to 75, while 0 to 0.25 leaves 1 to 25. The flags are not recalculated
    // here.
    TrimPoints(s > 0 ? s - 1 : 0, n - e, 0);
    return 1;
}

// ---- regeneration ----

namespace {

bool IsEditPoint(const NeedlePoint& p, int editedOnly) {
    return p.IsCodeOrArrangement() && (!editedOnly || p.IsEdited());
}

bool IsEditChange(const CNeedleStitch& b, int editedOnly) {
    return b.IsColourChangeOnly() && (!editedOnly || b.Points().GetHead().IsEdited());
}

}  // namespace

// Replays code, arrangement and colour-change edits from old onto the stitches now in this object.
// The result is 1 when such an edit was met, even if its insertion was refused.
int CStitch::MergeEditsFrom(const CStitch& old, int editedOnly) {
    const int nOld = old.GetPointCount();
    if (nOld <= 0) return 0;
    // The two -1 values tell Normalize that no colour precedes this object. The purge has to come
    // before GetPointCount, so that targets are scaled to the points that remain.
    int cur = -1, last = -1;
    PurgeIgnored(&cur, &last);
    const int nNew = GetPointCount();
    int met = 0;
    const CObList& ob = old.m_blocks;
    if (nNew <= 0) {
        for (POSITION b = ob.GetHeadPosition(); b; ob.GetNext(b)) {
            const CNeedleStitch& blk = *Block(ob, b);
            if (blk.Points().IsEmpty()) continue;
            if (blk.IsColourChangeOnly()) {
                if (!IsEditChange(blk, editedOnly)) continue;
                met = 1;
                m_blocks.AddTail(NewColourChange(blk.GetAttr()));
                continue;
            }
            for (POSITION p = blk.Points().GetHeadPosition(); p; blk.Points().GetNext(p)) {
                const NeedlePoint& pt = blk.Points().GetAt(p);
                if (!IsEditPoint(pt, editedOnly)) continue;
                met = 1;
                CNeedleStitch* tail = m_blocks.IsEmpty() ? nullptr : Block(m_blocks, m_blocks.GetTailPosition());
                if (!tail || tail->IsColourChangeOnly()) {
                    tail = new CNeedleStitch(blk.GetAttr());
                    m_blocks.AddTail(tail);
                }
                tail->Points().AddTail(pt);
            }
        }
    } else {
        int i = 0, inserted = 0, lastTarget = -1, lastSource = -1;
        // Places an edit at the same fraction of the new stitches. With nOld = 100, nNew = 200, i
        // = 49 and 3 already inserted, the target is 50 / 100 * 200 + 3 = 103. The last old point
        // goes past the end, edits that were neighbours stay neighbours, and targets must rise
        // strictly or the edits would change order.
        auto target = [&]() {
            int t;
            if (lastSource >= 0 && i == lastSource + 1 && lastTarget >= 0) t = lastTarget + 1;
            else if (i == 0) t = 0;
            else if (i == nOld - 1) t = nNew + inserted + 1;
            else t = static_cast<int>(static_cast<double>(i + 1) / nOld * nNew) + inserted;
            if (t <= lastTarget) t = lastTarget + 1;
            return t;
        };
        // Sequin check: whether the old stitches were sequin stitches whose
        // codes are to be carried to the new ones.
        bool carrySequins = old.GetFirstPoint(1) != nullptr;
        bool plainSeen = false;
        std::map<int, int> sequinCounts;
        POSITION lastBlock = ob.GetTailPosition();
        for (POSITION b = ob.GetHeadPosition(); b; ob.GetNext(b)) {
            const CNeedleStitch& blk = *Block(ob, b);
            if (blk.Points().IsEmpty()) continue;
            if (blk.IsColourChangeOnly()) {
                if (IsEditChange(blk, editedOnly)) {
                    met = 1;
                    const int t = target();
                    int added = 0;
                    // A refused edit leaves lastTarget and lastSource alone, so the next one is
                    // not placed beside something that is not there.
                    if (SetColourAtIndex(t, blk.GetAttr(), &added)) {
                        inserted += added;
                        lastTarget = t;
                        lastSource = i;
                    }
                }
                ++i;
                continue;
            }
            for (POSITION p = blk.Points().GetHeadPosition(); p; blk.Points().GetNext(p)) {
                const NeedlePoint& pt = blk.Points().GetAt(p);
                // An unedited stitch without a sequin code, met before one that has such a code,
                // rules out carrying. The very last point is excused when old has more than one.
                if (carrySequins && pt.IsStitch() && !pt.IsEdited()) {
                    plainSeen = true;
                    if (IsSequinCode(pt.code)) {
                        ++sequinCounts[pt.code == 83 ? g_SequinFunctionCodes.codeA : pt.code];
                    } else {
                        POSITION after = p;
                        blk.Points().GetNext(after);
                        if (b == lastBlock && !after) carrySequins = nOld > 1;
                        else if (sequinCounts.empty()) carrySequins = false;
                    }
                }
                if (IsEditPoint(pt, editedOnly)) {
                    met = 1;
                    const int t = target();
                    if (InsertPointAtIndex(t, pt)) {
                        ++inserted;
                        lastTarget = t;
                        lastSource = i;
                    }
                }
                ++i;
            }
        }
        if (carrySequins && plainSeen) CarrySequinCodes(old);
    }
    RecalcFlags();
    SetLeadingAttrFromBlocks();
    return met;
}

int CStitch::CarrySequinCodes(const CStitch& old) {
    const int nNew = GetPointCount(), nOld = old.GetPointCount();
    if (nNew <= 0 || nOld <= 0) return 0;
    // The arena works inside this buffer, so it has to outlive rec. If the arena gives up with
    // CMemArenaJump, the codes stay as they are.
    std::vector<char> buffer(static_cast<size_t>(24) * static_cast<size_t>(nOld));
    CMemArena arena;
    arena.Init(buffer.data(), buffer.size());
    StitchRecord* rec = nullptr;
    int m = 0;
    try {
        rec = old.ToStitchRecords(arena, &m);
    } catch (const CMemArenaJump&) {
        return 0;
    }
    auto coded = [](const StitchRecord& r) { return StitchRecord::HasStitchCode(r) != 0; };
    int firstCode = 255, lastCode = 255;
    for (int k = 0; k < m; ++k)
        if (coded(rec[k])) {
            firstCode = rec[k].code;
            break;
        }
    for (int k = m - 1; k >= 0; --k)
        if (coded(rec[k])) {
            lastCode = rec[k].code;
            break;
        }
    int i = 0;
    for (POSITION b = m_blocks.GetHeadPosition(); b; m_blocks.GetNext(b)) {
        auto& pts = Block(m_blocks, b)->Points();
        for (POSITION p = pts.GetHeadPosition(); p; pts.GetNext(p), ++i) {
            NeedlePoint& pt = pts.GetAt(p);
            if (!pt.IsStitch()) continue;
            int code;
            if (i == 0) code = firstCode;
            else if (i == nNew - 1) code = lastCode;
            else {
                code = firstCode;
                // Starts at the same fraction of the old records and takes the first coded one
                // from there on: i = 50 of 200 with m = 100 starts at record 25. If none follows,
                // firstCode is used.
                for (int k = static_cast<int>(static_cast<double>(i) / nNew * m); k < m; ++k)
                    if (coded(rec[k])) {
                        code = rec[k].code;
                        break;
                    }
            }
            if (code != 255) pt.code = static_cast<BYTE>(code);
        }
    }
    return 0;
}

// ---- clean-up for output ----

int CStitch::RemoveShortStitches(ShortStitchState& state, int testOnly) {
    // The state passes from call to call, so the first stitch here can be measured against a point
    // handled before this object.
    if (m_blocks.IsEmpty()) return 0;
    int changed = 0;
    if (state.enabled && state.minLengthSquared > 0) {
        for (POSITION b = m_blocks.GetHeadPosition(); b; m_blocks.GetNext(b)) {
            auto& pts = Block(m_blocks, b)->Points();
            for (POSITION p = pts.GetHeadPosition(); p;) {
                POSITION here = p;
                NeedlePoint& pt = pts.GetNext(p);
                if (pt.IsStitchOrJump()) {
                    // The differences are widened first because squares soon overflow int: 50000 *
                    // 50000 is 2.5 billion. With a limit of 100, a move of (6, 7) gives 85 and is
                    // dropped, while (6, 8) gives exactly 100 and stays.
                    const long long dx = static_cast<long long>(pt.x) - state.lastX;
                    const long long dy = static_cast<long long>(pt.y) - state.lastY;
                    if (state.haveLastPoint && (state.alsoInBorer || !state.borerMode) &&
                        (state.alsoInCode38 || !state.code38Mode) && dx * dx + dy * dy < state.minLengthSquared) {
                        if (testOnly) return 1;
                        pts.RemoveAt(here);
                        changed = 1;
                        // The reference point is not moved, so a string of tiny steps is measured
                        // from the last point kept, and one is kept again once the distance has
                        // added up.
                        continue;
                    }
                    state.haveLastPoint = 1;
                    state.lastX = pt.x;
                    state.lastY = pt.y;
                } else if (pt.IsFunctionCode()) {
                    // Code 13 suspends the removal until code 14, unless alsoInBorer is set; 38
                    // and 39 work the same way with alsoInCode38. The modes live in state, so a
                    // suspended stretch may run on into the next call.
                    if (!state.alsoInBorer && pt.code == 13) state.borerMode = 1;
                    if (!state.alsoInBorer && pt.code == 14) state.borerMode = 0;
                    if (!state.alsoInCode38 && pt.code == 38) state.code38Mode = 1;
                    if (!state.alsoInCode38 && pt.code == 39) state.code38Mode = 0;
                }
            }
        }
    }
    if (state.normaliseColours && Normalize(&state.curAttr, &state.lastAttr, testOnly)) {
        if (testOnly) return 1;
        changed = 1;
    }
    // This points into the object's own list and goes stale once that point is removed. The
    // position below is recorded even when removal is disabled, so a later call has a point to
    // measure from.
    state.lastPointRef = GetLastPoint(0);
    if (const NeedlePoint* lp = GetLastPoint(1)) {
        state.haveLastPoint = 1;
        state.lastX = lp->x;
        state.lastY = lp->y;
    }
    return changed;
}
