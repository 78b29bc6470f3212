/*
 * Cuts the stitches of an object into parts: at a given point, by point counts, down to a range,
 * or around the picked points. SplitAtPath and CutOutPicked leave their source as it is and return
 * new objects, whereas SplitInTwo and KeepRange trim the object they are handed, so the former two
 * pass them clones. Positions are numbers of counting points from 1. Runs also carry a stitch
 * range that is divided in proportion to the points; tapes get their bounds updated instead.
 */
#include <cstring>

#include "foundation/linkline.h"
#include "objects/group.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/stitchrun.h"
#include "stitch/stitchedit.h"
#include "stitch/stitchwalk.h"
#include "stitchobjects/tape.h"

using namespace stitchwalk;

namespace {

constexpr int kSplitCommandId = 1302;

void FinishTape(CTape& tape) {
    tape.UpdateBounds(1);
    tape.m_stitch.SetLeadingAttrFromBlocks();
    tape.m_stitch.RecalcFlags();
}

// Points into the object itself, start at [0] and end at [1], so writes change the object and the
// pointer dies with it. Null means there is no stitch object part.
double* StitchRange(CObject* obj) {
    auto* run = static_cast<CStitchRun*>(GetObjectPart(obj, kPartStitchObject));
    return run ? run->m_dStitchRange : nullptr;
}

}  // namespace

CObject* CStitch::SplitAtPath(CObject* object, POSITION block, POSITION point, int asTapes) {
    if (m_blocks.IsEmpty() || !BlockInList(m_blocks, block)) return nullptr;
    CNeedleStitch& blk = *Block(m_blocks, block);
    if (blk.Points().IsEmpty() || !NodeInBlock(blk, point)) return nullptr;
    if (block == m_blocks.GetTailPosition() && point == blk.Points().GetTailPosition()) return nullptr;

    // The split point: the given needle point, else the needle point before it.
    bool haveSplit = false;
    NeedlePoint split;
    {
        ObjectPath path;
        AppendPathPoint(path, block, point);
        const NeedlePoint& at = blk.Points().GetAt(point);
        // The second tape starts with a copy of this point. If the path names a code, the nearest
        // earlier stitch or jump serves; with none before it, the second tape starts without a
        // copy.
        if (at.IsStitchOrJump()) {
            split = at;
            haveSplit = true;
        } else if (StepToPrevStitchOrJump(path)) {
            split = PointAt(m_blocks, PathBlock(path), PathNode(path));
            haveSplit = true;
        }
        split.ClearFlags(kPointSelected | kPointPicked);
    }

    if (ObjectTypeOf(object) == ObjectType::Tape || asTapes) {
        auto* first = new CTape;
        auto* second = new CTape;
        // With asTapes the source may be another type; the new tapes then keep their default link
        // and compensation.
        if (auto* src = dynamic_cast<CTape*>(object)) {
            first->m_link = second->m_link = src->m_link;
            first->m_compensation = second->m_compensation = src->m_compensation;
        }
        bool after = false;
        for (POSITION b = m_blocks.GetHeadPosition(); b; m_blocks.GetNext(b)) {
            const CNeedleStitch& cur = *Block(m_blocks, b);
            if (b != block) {
                (after ? second : first)->m_stitch.Blocks().AddTail(cur.Clone());
                continue;
            }
            after = true;
            auto* head = new CNeedleStitch(cur.GetAttr());
            auto* rest = new CNeedleStitch(cur.GetAttr());
            if (haveSplit) rest->Points().AddTail(split);
            bool past = false;
            for (POSITION p = cur.Points().GetHeadPosition(); p; cur.Points().GetNext(p)) {
                NeedlePoint pt = cur.Points().GetAt(p);
                pt.ClearFlags(kPointSelected | kPointPicked);
                (past ? rest : head)->Points().AddTail(pt);
                // Set after the point is added, so the cut point itself closes the first tape's
                // block. Points A, B, C cut at stitch B give A, B and B, C.
                if (p == point) past = true;
            }
            first->m_stitch.Blocks().AddTail(head);
            second->m_stitch.Blocks().AddTail(rest);
        }
        FinishTape(*first);
        FinishTape(*second);
        auto* group = new CGroup;
        group->AddObject(first);
        group->AddObject(second);
        return group;
    }

    const int n = GetPointCount();
    if (n <= 1) return nullptr;
    ObjectPath path;
    AppendPathPoint(path, block, point);
    const int m = CountFromPath(path);
    if (m < 2) return nullptr;
    CObject* clone = CloneObject(object);
    CStitch* cs = GetObjectStitch(clone);
    // The count m runs from the cut point to the end, and both parts share that point. With 10
    // points and m 4, the clone keeps 7 points and the second part gets 4, beginning with point 7.
    CObject* secondPart = cs ? cs->SplitInTwo(clone, n - m + 1, m - 1, 0, 0) : nullptr;
    if (!secondPart) {
        delete clone;
        return nullptr;
    }
    auto* group = new CGroup;
    const ObjectType type = ObjectTypeOf(object);
    if (type == ObjectType::Manual || type == ObjectType::Run) {
        group->m_members.AddTail(clone);
        group->m_members.AddTail(secondPart);
        group->RecalcBounds();
    } else {
        group->AddObject(clone);
        group->AddObject(secondPart);
    }
    return group;
}

CObject* CStitch::SplitAtPathOf(CObject* object, ObjectPath& path, int asTapes) {
    if (!PathHasPoint(path)) return nullptr;
    return SplitAtPath(object, PathBlock(path), PathNode(path), asTapes);
}

// The object becomes the first part with a points, and the caller owns the returned second. The
// counts a and b have to add up to the point count. Range checks come before any trimming, so a
// null result leaves the object unchanged.
CObject* CStitch::SplitInTwo(CObject* object, int a, int b, int recordUndo, int undoLevel) {
    if (a <= 0 || b <= 0 || m_blocks.IsEmpty()) return nullptr;
    const bool tape = ObjectTypeOf(object) == ObjectType::Tape;
    CObject* second = nullptr;
    if (tape) {
        second = static_cast<CTape*>(object)->Clone();
    } else {
        if (!StitchRange(object)) return nullptr;
        second = CloneObject(object);
        if (!second) return nullptr;
        if (!StitchRange(second)) {
            delete second;
            return nullptr;
        }
    }
    CStitch* other = GetObjectStitch(second);
    if (!other) {
        delete second;
        return nullptr;
    }
    if (m_bSelected) other->ClearSelection();
    // Saved before the trim, as the history step must hold the uncut state.
    if (recordUndo) ObjectHistoryStep(object, kHistorySave, undoLevel, kSplitCommandId);
    TrimPoints(0, b, 1);
    other->TrimPoints(a - 1, 0, 1);
    if (tape) {
        static_cast<CTape*>(object)->UpdateBounds(1);
        static_cast<CTape*>(second)->UpdateBounds(1);
        return second;
    }
    double* r1 = StitchRange(object);
    double* r2 = StitchRange(second);
    const double s = r1[0], e = r1[1];
    // Divides the range by point counts: a range of 0 to 1 with a 7 and b 3 meets at 0.7.
    const double f = s + (e - s) * a / (a + b);
    if (f < s) r1[0] = f;
    else r1[1] = f;
    if (f > r2[1]) r2[1] = f;
    else r2[0] = f;
    RefreshObject(object);
    RefreshObject(second);
    return second;
}

// Both numbers are inclusive. Keeping 3 to 6 of 10 points trims 2 in front and 4 behind, and a
// range of 0 to 1 becomes 0.3 to 0.6. An end that is not cut keeps its exact old value. A return
// of 0 comes before anything is trimmed.
int CStitch::KeepRange(CObject* object, int first, int last) {
    if (first <= 0 || last <= 0 || last < first || m_blocks.IsEmpty()) return 0;
    const int n = GetPointCount();
    if (n <= 0 || n < first || n < last) return 0;
    if (ObjectTypeOf(object) == ObjectType::Tape) {
        TrimPoints(first - 1, n - last, 1);
        static_cast<CTape*>(object)->UpdateBounds(1);
        return 1;
    }
    double* r = StitchRange(object);
    if (!r) return 0;
    TrimPoints(first - 1, n - last, 1);
    const double s = r[0], e = r[1];
    const double ns = first == 1 ? s : s + (e - s) * first / n;
    double ne = last == n ? e : s + (e - s) * last / n;
    if (ne < ns) ne = ns;
    r[0] = ns;
    r[1] = ne;
    RefreshObject(object);
    return 1;
}

CObject* CStitch::CutOutPicked(CObject* object) {
    if (!m_bPicked || m_blocks.IsEmpty() || GetPointCount() == 0) return CloneObject(object);
    auto* group = new CGroup;
    POSITION wb, wn;
    NeedlePoint* pt = BeginPointWalk(&wb, &wn);
    int number = 0;  // number of the counting point under the walk
    bool stop = false;
    while (pt && !stop) {
        // Pass over picked points up to the first unpicked counting point.
        int first = 0;
        while ((pt = NextPointInWalk(&wb, &wn)) != nullptr) {
            if (pt->IsIgnored()) continue;
            // Picked points raise the number too, because KeepRange counts over a full clone of
            // the object.
            ++number;
            if (!pt->IsPicked()) {
                first = number;
                break;
            }
        }
        if (!first) break;
        int last = first;
        bool codeNoted = false;
        // The walk positions stand on the next unread point, so it is looked at before being
        // stepped over. The picked point that ends a piece stays unread and is counted by the
        // outer loop.
        while (wb && wn) {
            NeedlePoint& next = PointAt(m_blocks, wb, wn);
            if (next.IsIgnored()) {
                NextPointInWalk(&wb, &wn);
                continue;
            }
            if (!next.IsPicked()) {
                NextPointInWalk(&wb, &wn);
                last = ++number;
                continue;
            }
            // Picked edited codes do not end a piece, but last stays put, so they fall inside only
            // if an unpicked point follows: stitch, code, stitch gives 1 to 3, while a trailing
            // code leaves 1 to 1.
            if (next.IsCodeOrArrangement() && next.IsEdited()) {
                NextPointInWalk(&wb, &wn);
                ++number;
                codeNoted = true;
                continue;
            }
            break;
        }
        pt = wb ? &PointAt(m_blocks, wb, wn) : nullptr;

        CObject* clone = CloneObject(object);
        CStitch* cs = GetObjectStitch(clone);
        if (!cs) {
            delete clone;
            break;
        }
        if (codeNoted) {
            // The picked edited codes inside the piece go with the cut-out part.
            ObjectPath mine, theirs;
            int c1 = 0, c2 = 0;
            int dropped = 0;
            if (GetPathAtIndex(mine, first, &c1) && cs->GetPathAtIndex(theirs, first, &c2)) {
                POSITION ab = PathBlock(mine), an = PathNode(mine), bb = PathBlock(theirs), bn = PathNode(theirs);
                for (int k = first; k <= last; ++k) {
                    NeedlePoint& p1 = PointAt(m_blocks, ab, an);
                    NeedlePoint& p2 = PointAt(cs->m_blocks, bb, bn);
                    // The clone may lack the selected and picked bits; any other difference means
                    // the two walks no longer match, and the dropping ends there.
                    if (p1.kind != p2.kind || p1.flags != (p2.flags | (p1.flags & (kPointSelected | kPointPicked))))
                        break;
                    if (p1.IsPicked() && p1.IsCodeOrArrangement() && p1.IsEdited()) {
                        p2.SetIgnored(1);
                        cs->m_bIgnored = 1;
                        ++dropped;
                    }
                    if (!NextCounting(m_blocks, ab, an) || !NextCounting(cs->m_blocks, bb, bn)) break;
                }
            }
            // Ignored points no longer count, so the range shrinks: 1 to 5 with one code dropped
            // becomes 1 to 4.
            last -= dropped;
        }
        if (cs->KeepRange(clone, first, last)) {
            group->AddObject(clone);
        } else {
            delete clone;
            stop = true;
        }
    }
    group->RecalcBounds();
    CObject* result = CGroup::Simplify(group);
    if (!result) {
        // A null from Simplify is replaced by a clone emptied of its stitches.
        result = CloneObject(object);
        if (CStitch* cs = GetObjectStitch(result)) cs->RemoveAll();
    }
    return result;
}

void CStitch::CopyPickedTo(CStitch& target) const {
    if (&target == this) return;
    for (POSITION b = m_blocks.GetHeadPosition(); b; m_blocks.GetNext(b)) Block(m_blocks, b)->CopyPickedTo(target);
}

// The tape joins the list only if a point was copied; otherwise it is deleted and the list stays
// as it was. Link and compensation are copied by value, or left at their defaults if the object
// has none.
void CStitch::CopyPickedToTape(CObList& list, CObject* object) {
    if (!m_bPicked || m_blocks.IsEmpty()) return;
    auto* tape = new CTape;
    CopyPickedTo(tape->m_stitch);
    if (!tape->m_stitch.GetFirstPoint(0)) {
        delete tape;
        return;
    }
    if (auto* link = static_cast<LinkLineParams*>(GetObjectPart(object, kPartLinkLine))) tape->m_link = *link;
    if (auto* comp = static_cast<CompensationParams*>(GetObjectPart(object, kPartCompensation)))
        tape->m_compensation = *comp;
    tape->UpdateBounds(1);
    list.AddTail(tape);
}
