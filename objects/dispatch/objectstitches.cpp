// The group-or-stitch family: each operation passes its request either to
// the members of a group, in the group's own walk, or to the CStitch of a
// stitch object or tape (part 53).
#include "objects/dispatch/objectstitches.h"

#include <cmath>

#include "foundation/objectcriteria.h"
#include "foundation/units.h"
#include "geometry/distance.h"
#include "geometry/distrange.h"
#include "machine/outputparams.h"
#include "objects/group.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/curves/polyline.h"
#include "stitch/stitchcontainer.h"
#include "stitch/stitchedit.h"
#include "view/drawcontext.h"

namespace {

// Applies stitch operations to an object without the caller having to know whether it is a group,
// a single stitch object or something with no stitches. A group either has its members walked
// here, calling the same function again for nested groups, or is handed to its own method; any
// other object is asked for its stitch container, and without one the operation does nothing or
// gives a neutral answer. Picking and drawing add list walks, in which a request or drawing
// context carries state from object to object. Paths to single points hold one list position for
// each group level, followed by the container's own part.
const CObList* MembersOf(CObject* obj) {
    return ObjectTypeOf(obj) == ObjectType::Group ? &static_cast<CGroup*>(obj)->m_members : nullptr;
}

// Sum of fn over the members of a group.
template <class Fn>
int SumMembers(const CObList& members, Fn&& fn) {
    // Every member is visited, even after a non-zero answer, so this also suits operations with
    // side effects. An empty group gives 0.
    int sum = 0;
    for (POSITION pos = members.GetHeadPosition(); pos;) sum += fn(members.GetNext(pos));
    return sum;
}

// The first member, from the head or the tail, for which fn answers.
template <class T, class Fn>
T FirstMemberAnswer(const CObList& members, bool fromHead, T none, Fn&& fn) {
    // The value passed as none means no answer, and the walk stops at the first member that
    // returns something else. An operation that must reach all members therefore cannot use this
    // walk.
    for (POSITION pos = fromHead ? members.GetHeadPosition() : members.GetTailPosition(); pos;) {
        CObject* m = fromHead ? members.GetNext(pos) : members.GetPrev(pos);
        const T answer = fn(m);
        if (answer != none) return answer;
    }
    return none;
}

// Counts point by point over all blocks. Ignored points are left out even if their selected flag
// is set.
int CountSelectedPoints(const CStitch& stitch) {
    int n = 0;
    const CObList& blocks = stitch.Blocks();
    for (POSITION b = blocks.GetHeadPosition(); b;) {
        const auto& points = CStitch::BlockAt(blocks, b)->Points();
        // The block is read before its position is advanced; the other way round the walk would
        // miss the head block and read past the tail.
        blocks.GetNext(b);
        for (POSITION p = points.GetHeadPosition(); p;) {
            const NeedlePoint& pt = points.GetNext(p);
            n += !pt.IsIgnored() && pt.IsSelected();
        }
    }
    return n;
}

// Equal edges do not count as reversed, so a flat rectangle around a straight run still passes.
bool IsReversedRect(const RECT& r) { return r.right < r.left || r.bottom < r.top; }

// The point-flag setters act only on the low byte of their bits.
constexpr int kLowByteMask = 0xFF;

}  // namespace

// The rectangle is zeroed first, so an object without stitches returns 0 with a defined result.
// The return value says that there is a stitch rectangle to speak of, not that it has any area.
int GetGroupOrStitchRect(const CObject* obj, RECT& rect) {
    rect = {0, 0, 0, 0};
    if (ObjectTypeOf(obj) == ObjectType::Group) {
        // A group answers from its stored rectangle and its members are not measured here, so the
        // field must be current before this call.
        rect = static_cast<const CGroup*>(obj)->m_rcStitch;
        return 1;
    }
    CStitch* stitch = GetObjectStitch(const_cast<CObject*>(obj));
    if (!stitch) return 0;
    rect = stitch->GetBounds();
    return 1;
}

int SetGroupOrStitchState(CObject* obj, int flag) {
    if (MembersOf(obj)) return static_cast<CGroup*>(obj)->SetStitchState(flag);
    CStitch* stitch = GetObjectStitch(obj);
    if (!stitch) return 0;
    return stitch->SetVisibleState(flag);
}

// All members take the type, and a group's answer is reduced to 1 or 0. A single object returns
// the container's own result.
int SetGroupOrStitchType(CObject* obj, int type) {
    if (const CObList* members = MembersOf(obj))
        return SumMembers(*members, [&](CObject* m) { return SetGroupOrStitchType(m, type); }) ? 1 : 0;
    CStitch* stitch = GetObjectStitch(obj);
    return stitch ? stitch->SetLeadingAttr(type) : 0;
}

// Members without points answer null and are passed over, so the result can come from a later
// member or from a nested group.
NeedlePoint* GetGroupOrStitchFirstPoint(CObject* obj) {
    if (const CObList* members = MembersOf(obj))
        return FirstMemberAnswer<NeedlePoint*>(*members, true, nullptr, GetGroupOrStitchFirstPoint);
    CStitch* stitch = GetObjectStitch(obj);
    return stitch ? stitch->GetFirstPoint(0) : nullptr;
}

// The mirror of the first-point search: members are tried from the tail, and each is asked for its
// last point.
NeedlePoint* GetGroupOrStitchLastPoint(CObject* obj) {
    if (const CObList* members = MembersOf(obj))
        return FirstMemberAnswer<NeedlePoint*>(*members, false, nullptr, GetGroupOrStitchLastPoint);
    CStitch* stitch = GetObjectStitch(obj);
    return stitch ? stitch->GetLastPoint(0) : nullptr;
}

// Returns -1 when there is no attribute to give. For a group, first chooses the end from which
// members are tried, and it goes on unchanged into the member that is asked.
int GetGroupOrStitchAttr(CObject* obj, int first, int firstBlock) {
    if (const CObList* members = MembersOf(obj))
        return FirstMemberAnswer<int>(*members, first != 0, -1, [&](CObject* m) {
            // Empty members are skipped before they are asked, because a container without points
            // might still hold an attribute that would end the search too early.
            return IsGroupOrStitchEmpty(m) ? -1 : GetGroupOrStitchAttr(m, first, firstBlock);
        });
    CStitch* stitch = GetObjectStitch(obj);
    if (!stitch) return -1;
    // The block request takes precedence over first: it reads the head block of the container,
    // even when the member was reached from the tail of its group.
    if (firstBlock) {
        const CObList& blocks = stitch->Blocks();
        return blocks.IsEmpty() ? -1 : CStitch::BlockAt(blocks, blocks.GetHeadPosition())->GetAttr();
    }
    const int attr = stitch->GetFirstAttr();
    // The leading attribute stands in only when first is zero and the container gave a negative
    // one. With first set, the negative value goes back to the caller.
    return first == 0 && attr < 0 ? stitch->GetLeadingAttr() : attr;
}

// For a group this is the sum over all depths. The running index of a point search relies on this
// count when it passes over an object.
int GetGroupOrStitchCount(CObject* obj) {
    if (const CObList* members = MembersOf(obj)) return SumMembers(*members, GetGroupOrStitchCount);
    CStitch* stitch = GetObjectStitch(obj);
    return stitch ? stitch->GetPointCount() : 0;
}

// Manual objects and tapes count as zero at any depth, since the test is made on each member. A
// group with a fill of 100 points, a manual object of 20 and a tape of 5 gives 100.
int GetStitchCountNoManual(CObject* obj) {
    if (const CObList* members = MembersOf(obj)) return SumMembers(*members, GetStitchCountNoManual);
    const ObjectType type = ObjectTypeOf(obj);
    if (type == ObjectType::Manual || type == ObjectType::Tape) return 0;
    return GetGroupOrStitchCount(obj);
}

// The return value tells how to read the number: 1 means selected points, 0 means that nothing is
// selected and the number is the whole point count. The pointer must be valid, as it is written at
// once.
int GetGroupOrStitchSelectedCount(CObject* obj, int* selected) {
    *selected = 0;
    if (const CObList* members = MembersOf(obj)) {
        // The selected points of the members with a selection; without any,
        // the point count, as one container answers.
        int any = 0, total = 0;
        // Two sums are kept because a later member may be the first with a selection. Ten points
        // unselected and then three selected of eight give 3 and return 1; with no selection in
        // either, the answer is 18 and the return is 0.
        for (POSITION pos = members->GetHeadPosition(); pos;) {
            int n = 0;
            if (GetGroupOrStitchSelectedCount(members->GetNext(pos), &n)) {
                any = 1;
                *selected += n;
            }
            total += n;
        }
        if (!any) *selected = total;
        return any;
    }
    CStitch* stitch = GetObjectStitch(obj);
    if (!stitch) return 0;
    // The container's selection state decides, not the flags of its points. If it reports a
    // selection, the answer is 1 even if the count then comes to 0.
    if (!stitch->HasSelection()) {
        *selected = stitch->GetPointCount();
        return 0;
    }
    *selected = CountSelectedPoints(*stitch);
    return 1;
}

// An object without a stitch container answers 0, so a zero here does not prove that there are
// points.
int IsGroupOrStitchEmpty(CObject* obj) {
    if (MembersOf(obj)) return static_cast<CGroup*>(obj)->IsStitchEmpty();
    CStitch* stitch = GetObjectStitch(obj);
    return stitch ? stitch->GetPointCount() == 0 : 0;
}

// For a single object the result is whatever the container reports for unpicking all its points;
// without a container it is 0.
int ClearGroupOrStitchPickedPoints(CObject* obj) {
    if (MembersOf(obj)) return static_cast<CGroup*>(obj)->DeselectPoints();
    CStitch* stitch = GetObjectStitch(obj);
    return stitch ? stitch->UnpickAll() : 0;
}

int HasGroupOrStitchPointSelection(CObject* obj) {
    if (MembersOf(obj)) return static_cast<CGroup*>(obj)->HasPointSelection();
    CStitch* stitch = GetObjectStitch(obj);
    return stitch ? stitch->HasSelection() : 0;
}

// A single object with stitches returns 1 whether or not a selection was there to clear.
int ClearGroupOrStitchPointSelection(CObject* obj) {
    if (MembersOf(obj)) return static_cast<CGroup*>(obj)->ClearPointSelection();
    CStitch* stitch = GetObjectStitch(obj);
    if (!stitch) return 0;
    stitch->ClearSelection();
    return 1;
}

// Finds how many points lie before the first selected one across a list. The index is added to and
// never reset, so the caller sets its start. From 0, an object of 10 unselected points followed by
// one whose fourth point is selected gives 13 and returns 1.
int CountListSelection(const CObList& objects, int& index) {
    for (POSITION pos = objects.GetHeadPosition(); pos;) {
        int count = 0;
        const int found = CountGroupOrStitchSelection(objects.GetNext(pos), count);
        index += count;
        if (found) return 1;
    }
    return 0;
}

// For a single object, counts the points ahead of the first selected one, which makes the count
// that point's zero-based index. Without a selection it ends as the number of points that are not
// ignored, and the return is 0.
int CountGroupOrStitchSelection(CObject* obj, int& count) {
    if (MembersOf(obj)) return static_cast<CGroup*>(obj)->GetFirstSelectedPointIndex(count);
    count = 0;
    CStitch* stitch = GetObjectStitch(obj);
    if (!stitch) return 0;
    const CObList& blocks = stitch->Blocks();
    for (POSITION b = blocks.GetHeadPosition(); b;) {
        const auto& points = CStitch::BlockAt(blocks, b)->Points();
        blocks.GetNext(b);
        for (POSITION p = points.GetHeadPosition(); p;) {
            const NeedlePoint& pt = points.GetNext(p);
            if (pt.IsIgnored()) continue;
            // The test comes before the increment, so the selected point is not counted itself. A
            // selected flag on a point means nothing while the container reports no selection.
            if (stitch->HasSelection() && pt.IsSelected()) return 1;
            ++count;
        }
    }
    return 0;
}

// Stops at the first member with picked points, since one is enough for the answer.
int HasGroupOrStitchPickedPoints(CObject* obj) {
    if (const CObList* members = MembersOf(obj))
        return FirstMemberAnswer<int>(*members, true, 0, HasGroupOrStitchPickedPoints);
    CStitch* stitch = GetObjectStitch(obj);
    return stitch ? stitch->HasPicked() : 0;
}

// A single object's count of matching points is reduced to 1 or 0.
int HasGroupOrStitchFunctionCode(CObject* obj, int code) {
    if (MembersOf(obj)) return static_cast<CGroup*>(obj)->HasFunctionCode(code);
    CStitch* stitch = GetObjectStitch(obj);
    return stitch && stitch->CountPointsOfKind(kPointFunctionCode, code) > 0 ? 1 : 0;
}

// The budget is passed by pointer, so successive calls can work on the same counter. An object
// without stitches leaves the rectangle and the other results untouched, so the caller must set
// them beforehand.
void MeasureGroupOrStitchSelection(CObject* obj, int* budget, RECT& rect, int* first) {
    if (MembersOf(obj)) return static_cast<CGroup*>(obj)->MeasureSelection(budget, rect, first);
    if (CStitch* stitch = GetObjectStitch(obj)) stitch->GetPickedBoundsBudget(budget, rect, first);
}

void GetGroupOrStitchSelectionExtent(CObject* obj, int* count, RECT& rect) {
    if (MembersOf(obj)) return static_cast<CGroup*>(obj)->GetSelectionExtent(count, rect);
    if (CStitch* stitch = GetObjectStitch(obj)) stitch->GetPickedBounds(count, rect);
}

// Nothing is reported back, and an object without stitches is left as it is.
void MoveGroupOrStitchSelection(CObject* obj, int dx, int dy, int* budget) {
    if (MembersOf(obj)) return static_cast<CGroup*>(obj)->MoveSelectedPoints(dx, dy, budget);
    if (CStitch* stitch = GetObjectStitch(obj)) stitch->MovePicked(dx, dy, budget);
}

void TransformGroupOrStitchSelection(CObject* obj, const AffineMatrix& m, int* budget) {
    if (MembersOf(obj)) return static_cast<CGroup*>(obj)->TransformSelectedPoints(m, budget);
    if (CStitch* stitch = GetObjectStitch(obj)) stitch->TransformPicked(m, budget);
}

// For a single object, a missing or used-up budget answers 0 without asking the container. A group
// receives the budget as it is and has to deal with those cases itself.
int HitGroupOrStitchSelection(CObject* obj, int* budget, int kind, int code) {
    if (MembersOf(obj)) return static_cast<CGroup*>(obj)->HitSelection(budget, kind, code);
    CStitch* stitch = GetObjectStitch(obj);
    return stitch && budget && *budget > 0 ? stitch->HasPickedCode(budget, kind, code) : 0;
}

void DragGroupOrStitchSelection(CObject* obj, int kind, int code, int newKind, int newCode, int* budget) {
    if (MembersOf(obj)) return static_cast<CGroup*>(obj)->DragSelectedPoint(kind, code, newKind, newCode, budget);
    if (CStitch* stitch = GetObjectStitch(obj)) stitch->ReplacePickedCode(kind, code, newKind, newCode, budget);
}

// The result for a single object comes straight from the container; 0 also stands for an object
// without stitches.
int DeleteGroupOrStitchSelection(CObject* obj, int* budget, int mode) {
    if (MembersOf(obj)) return static_cast<CGroup*>(obj)->DeleteSelectedPoints(budget, mode);
    CStitch* stitch = GetObjectStitch(obj);
    return stitch ? stitch->DeletePicked(budget, mode) : 0;
}

// Visits the containers depth first, from head to tail. A true from the function ends the whole
// walk, through all nested groups, and is returned; a visitor that must reach every container has
// to return false.
bool VisitGroupOrStitch(CObject* obj, const std::function<bool(CStitch&)>& fn) {
    if (const CObList* members = MembersOf(obj)) {
        for (POSITION pos = members->GetHeadPosition(); pos;)
            if (VisitGroupOrStitch(members->GetNext(pos), fn)) return true;
        return false;
    }
    CStitch* stitch = GetObjectStitch(obj);
    return stitch && fn(*stitch);
}

void RefreshGroupOrStitch(CObject* obj) {
    if (const CObList* members = MembersOf(obj)) {
        for (POSITION pos = members->GetHeadPosition(); pos;) RefreshGroupOrStitch(members->GetNext(pos));
        return;
    }
    if (CStitch* stitch = GetObjectStitch(obj)) stitch->RecalcFlags();
}

// Narrows the picked points to what the request allows. An object that fails the request loses all
// its picked points; one that passes loses those its container excludes by the criteria, which may
// be null.
int ApplyRequestToPickedPoints(CObject* obj, const PickRequest* request) {
    if (!request) return 0;
    if (!IsObjectSelectable(obj, request)) return ClearGroupOrStitchPickedPoints(obj);
    const ObjectCriteria* criteria = request->pStitchPick ? request->pStitchPick->criteria : nullptr;
    int unpicked = 0;
    // The visitor returns false so that the sum covers all containers of a group.
    VisitGroupOrStitch(obj, [&](CStitch& stitch) {
        unpicked += stitch.UnpickExcluded(criteria);
        return false;
    });
    return unpicked;
}

// Sets point flags in all containers of the object, despite the name. The answer reports whether
// the low byte held any bit: 0x101 gives 1, while 0x100 still reaches the setter but gives 0. It
// is also 0 when no container was visited.
int GetGroupOrStitchRange(CObject* obj, int bits, int includeIgnored) {
    int answer = 0;
    VisitGroupOrStitch(obj, [&](CStitch& stitch) {
        stitch.SetPointFlags(bits, includeIgnored);
        answer = (bits & kLowByteMask) != 0 ? 1 : 0;
        return false;
    });
    return answer;
}

// The counterpart of the flag setter above, also applied to all containers, but without an answer.
void ApplyGroupOrStitchFlag(CObject* obj, int bits) {
    VisitGroupOrStitch(obj, [&](CStitch& stitch) {
        stitch.ClearPointFlags(bits);
        return false;
    });
}

void ClearGroupOrStitchSelectionBudget(CObject* obj, int* budget) {
    VisitGroupOrStitch(obj, [&](CStitch& stitch) {
        stitch.Unpick(budget);
        // The budget is checked after a container has been handled, so the first one is called
        // even when the budget starts at zero. The pointer must not be null.
        return *budget <= 0;
    });
}

// The new object passes to the caller, as nothing here keeps hold of it. The output pointer is
// cleared first, so a return of 0 comes with null.
int SplitGroupOrStitch(CObject* obj, CObject** out) {
    *out = nullptr;
    if (MembersOf(obj)) {
        auto* pieces = new CGroup;
        // The group fills the new group itself, and the new group is returned without a look at
        // whether it received any members.
        static_cast<CGroup*>(obj)->SplitSelection(pieces);
        *out = pieces;
        return 1;
    }
    CStitch* stitch = GetObjectStitch(obj);
    // A return of 1 for a single object says only that it has stitches; the cut-out result is
    // stored unexamined, so callers should look at the pointer as well.
    if (!stitch) return 0;
    *out = stitch->CutOutPicked(obj);
    return 1;
}

// Gathers into one target container supplied by the caller. A single source is read through a
// const pointer and stays unchanged.
void CopyGroupOrStitchSelection(CObject* obj, CStitch& target) {
    if (MembersOf(obj)) return static_cast<CGroup*>(obj)->CopySelection(target);
    if (const CStitch* stitch = GetObjectStitch(obj)) stitch->CopyPickedTo(target);
}

void CompactGroupOrStitch(CObject* obj, int* first, int* last) {
    if (MembersOf(obj)) return static_cast<CGroup*>(obj)->CompactStitches(first, last);
    if (CStitch* stitch = GetObjectStitch(obj)) stitch->PurgeIgnored(first, last);
}

int RenumberGroupOrStitchBlocks(CObject* obj, int* first, int* last) {
    if (MembersOf(obj)) return static_cast<CGroup*>(obj)->RenumberStitches(first, last);
    CStitch* stitch = GetObjectStitch(obj);
    return stitch ? stitch->Normalize(first, last, 0) : 0;
}

// The rule is passed by reference, so what one object leaves in it is there for the next one
// handled.
int TidyGroupOrStitchPoints(CObject* obj, ShortStitchState& rule, int test) {
    if (MembersOf(obj)) return static_cast<CGroup*>(obj)->TidyPoints(rule, test);
    CStitch* stitch = GetObjectStitch(obj);
    return stitch && stitch->RemoveShortStitches(rule, test) ? 1 : 0;
}

// Members are drawn from head to tail, so a later member is painted over an earlier one where they
// overlap.
void DrawObjectStitches(CObject* obj, DrawContext& ctx) {
    if (const CObList* members = MembersOf(obj)) {
        for (POSITION pos = members->GetHeadPosition(); pos;) DrawObjectStitches(members->GetNext(pos), ctx);
        return;
    }
    CStitch* stitch = GetObjectStitch(obj);
    if (!stitch) return;
    int selected = 0, editing = 0;
    // The flags are read from the object itself, because the container receives them as arguments.
    GetObjectStateFlags(obj, selected, editing);
    stitch->DrawWithPointMarks(ctx, selected, editing);
}

// Draws the marks without asking for the selected or editing state, unlike the stitch drawing
// above.
void DrawObjectStitchMarks(CObject* obj, DrawContext& ctx) {
    if (const CObList* members = MembersOf(obj)) {
        for (POSITION pos = members->GetHeadPosition(); pos;) DrawObjectStitchMarks(members->GetNext(pos), ctx);
        return;
    }
    if (CStitch* stitch = GetObjectStitch(obj)) stitch->DrawPointMarks(ctx);
}

namespace {
// The switches and the output parameters may both be missing; either case counts as a display of
// another kind.
bool IsSchiffliDisplay(const DrawContext& ctx) {
    return ctx.pSwitches && ctx.pSwitches->outputParams &&
           ctx.pSwitches->outputParams->machine.nType == kMachineSchiffli;
}
}  // namespace

void AdvanceDrawState(CObject* obj, DrawContext& ctx) {
    if (MembersOf(obj)) return static_cast<CGroup*>(obj)->AdvanceDrawState(ctx);
    CStitch* stitch = GetObjectStitch(obj);
    if (!stitch) return;
    int selected = 0, editing = 0;
    GetObjectStateFlags(obj, selected, editing);
    stitch->DrawPassThrough(ctx, selected, editing);
}

// Selected and editing are merged into one flag here, while AdvanceDrawState passes them
// separately. Without stitches the answer is 0, which lets the list walk go on to the next object.
int CaptureDrawEndState(CObject* obj, DrawContext& ctx) {
    if (MembersOf(obj)) return static_cast<CGroup*>(obj)->CaptureDrawEndState(ctx);
    CStitch* stitch = GetObjectStitch(obj);
    if (!stitch) return 0;
    int selected = 0, editing = 0;
    GetObjectStateFlags(obj, selected, editing);
    return stitch->UpdateDrawEnd(obj, ctx, selected || editing);
}

// The display test is made here only for a single object; a group receives the context untested.
int DrawGroupOrStitchCodePass(CObject* obj, DrawContext& ctx) {
    if (MembersOf(obj)) return static_cast<CGroup*>(obj)->DrawSequinPass(ctx);
    CStitch* stitch = GetObjectStitch(obj);
    if (!stitch || !IsSchiffliDisplay(ctx)) return 0;
    stitch->TrackSchiffliState(ctx);
    return 1;
}

void AdvanceListDrawState(const CObList& objects, DrawContext& ctx) {
    const DisplaySwitches* s = ctx.pSwitches;
    // The state is advanced only for a view that shows link lines and stitches. A missing set of
    // switches counts as nothing to do.
    if (!s || !s->showLinkLines || s->stitchesHidden || ctx.nOutlineOnly == 1) return;
    // The walk runs from the tail to the head, the opposite of the drawing order.
    for (POSITION pos = objects.GetTailPosition(); pos;) AdvanceDrawState(objects.GetPrev(pos), ctx);
}

// Does two jobs: it takes the end state from the last object in the list that has one, and it
// records whether any object has a point selection.
int CaptureListDrawEndState(const CObList& objects, DrawContext& ctx) {
    if (ctx.nOutlineOnly == 1) return 0;
    int answer = 0;
    // Stops at the first non-zero answer from the tail, so objects nearer the head are not asked.
    for (POSITION pos = objects.GetTailPosition(); pos && !answer;) answer = CaptureDrawEndState(objects.GetPrev(pos), ctx);
    // This walk is separate because the one above may stop before it reaches the object with the
    // selection. A flag that is already set is kept and saves the search.
    if (ctx.pSwitches && !ctx.pSwitches->pointSelectionSeen) {
        for (POSITION pos = objects.GetHeadPosition(); pos && !ctx.pSwitches->pointSelectionSeen;)
            ctx.pSwitches->pointSelectionSeen = HasGroupOrStitchPointSelection(objects.GetNext(pos)) ? 1 : 0;
    }
    return answer;
}

int ListCodePass(const CObList& objects, DrawContext& ctx) {
    // Testing the display once up front spares the walk over the whole list for other machine
    // types.
    if (!IsSchiffliDisplay(ctx)) return 0;
    int answer = 0;
    for (POSITION pos = objects.GetHeadPosition(); pos;) answer = DrawGroupOrStitchCodePass(objects.GetNext(pos), ctx);
    return answer;
}

namespace {

// Passing over an object counts its points for the running index.
int SkipObject(CObject* obj, PointPickRequest& request) {
    // Without this step, the indexes of later points would be too low: at a running count of 40,
    // passing over 25 points must leave 65. The zero returned tells the caller that there was no
    // hit.
    request.runningCount += GetGroupOrStitchCount(obj);
    return 0;
}

// Whether the point lies within the header rectangle grown by the pick
// distance.
bool NearHeaderRect(const RECT* r, int x, int y, double distance) {
    // A straight horizontal or vertical run has a flat extent that still
    // holds needle points; only a reversed rectangle holds none.
    if (!r || IsReversedRect(*r)) return false;
    RECT grown = *r;
    // The distance is rounded to whole units and all four edges count as inside. A vertical run at
    // x = 10 with a distance of 2.4 grows by 2 and accepts x from 8 to 12.
    const int d = static_cast<int>(std::lround(distance));
    InflateRect(&grown, d, d);
    return x >= grown.left && x <= grown.right && y >= grown.top && y <= grown.bottom;
}

// A nearest-point search that already holds a hit passes over an object whose
// rectangle lies no nearer than that hit.
bool FartherThanFound(const RECT* r, int x, int y, const PointPickRequest& request) {
    // A negative index or distance means that no hit is held yet, so nothing can be ruled out.
    if (request.nearestIndex < 0 || request.nearestDistance < 0.0) return false;
    if (!r || IsReversedRect(*r)) return false;
    // A point inside the rectangle has to be settled first: the distance below is to the outline,
    // which can be far away although the needle points are close.
    if (x >= r->left && x <= r->right && y >= r->top && y <= r->bottom) return false;
    double nearDist = 1e300, farDist = -1.0;
    RectOutlineDistanceRange(POINT{x, y}, *r, nearDist, farDist);
    // An equal distance also passes over, so the hit found earlier wins a tie. With a hit at 5.0,
    // a rectangle 5.0 away is skipped.
    return nearDist >= request.nearestDistance;
}

}  // namespace

namespace {

// A miss and a pass-over both end the search in this container, but after a pass-over its points
// still have to be added to the running index.
enum PointPickBounds { kPickGoOn, kPickMiss, kPickPassOver };

// The first test against a container's rectangle: go on, a miss, or (a
// nearest-point search that already holds a nearer hit) pass over.
PointPickBounds TestPointPickBounds(const RECT& r, int x, int y, const PointPickRequest& request) {
    const bool nearest = request.searchMode == 2 || request.searchMode == 3;
    const bool hasBest = request.nearestIndex >= 0 && request.nearestDistance >= 0.0;
    // Both sides must be below one unit. A horizontal run 50 wide and 0 high is not tiny and is
    // still searched.
    const bool tiny = r.right - r.left < 1 && r.bottom - r.top < 1;
    const POINT p{x, y};
    if (!nearest) {
        if (tiny) return kPickMiss;
        // Search mode 0 has its own half size; the remaining mode that is not a nearest search
        // uses the other one.
        const int grow = RoundToNearest(request.searchMode == 0 ? request.boxHalfSize0 : request.boxHalfSize1);
        RECT widened = r;
        InflateRect(&widened, grow, grow);
        // PtInRect leaves out the right and bottom edges, unlike the inclusive comparison in
        // NearHeaderRect.
        return PtInRect(&widened, p) ? kPickGoOn : kPickMiss;
    }
    // Until a first hit exists, even a tiny rectangle is searched, because any point would be an
    // improvement.
    if (!hasBest) return kPickGoOn;
    bool passOver = tiny;
    if (!passOver && !PtInRect(&r, p)) {
        double nearDist = 0.0, farDist = 0.0;
        POINT a, b, c, d;
        SegmentDistanceRange(p, p, POINT{r.left, r.top}, POINT{r.right, r.bottom}, nearDist, farDist, a, b, c, d);
        passOver = nearDist >= request.nearestDistance;
    }
    return passOver ? kPickPassOver : kPickGoOn;
}

}  // namespace

// Tries the objects of a list in order and reports each hit through onHit. The return is the
// number of hits, or 1 when the walk stops at the first. The point counter is a callback, so the
// count is made only when the whole list is passed over.
int PickPointsInList(const CObList& objects, bool shown, const RECT& bounds, int x, int y, int add, int mode,
                     ObjectPath& path, ObjectCriteria* filter, PointPickRequest& request,
                     const std::function<int()>& countPoints, const std::function<void(POSITION, int)>& onHit) {
    constexpr int kTestOnly = -1;
    constexpr int kSelectOne = 0;
    constexpr int kRectFirst = 2;
    const bool nearest = request.searchMode == 2 || request.searchMode == 3;
    if (!shown) {
        // A nearest search numbers points across everything, so a hidden list still takes up its
        // share of the index. The other search modes do not need that.
        if (nearest) request.runningCount += countPoints();
        return 0;
    }
    if (objects.IsEmpty()) return 0;
    // The list's rectangle is tested only in these two modes; in the others all objects are
    // reached, even when the point lies far away.
    if (mode == kTestOnly || mode == kRectFirst) {
        const PointPickBounds test = TestPointPickBounds(bounds, x, y, request);
        if (test == kPickPassOver) request.runningCount += countPoints();
        if (test != kPickGoOn) return 0;
    }
    int hits = 0;
    bool clearing = false;
    for (POSITION pos = objects.GetHeadPosition(); pos;) {
        // The position is kept because GetNext has already moved on by the time a hit has to be
        // reported.
        const POSITION at = pos;
        CObject* obj = objects.GetNext(pos);
        // After the one hit of select-one mode, the remaining objects are not tested but lose
        // their picked points, so that no older pick survives behind the hit.
        if (clearing) {
            ClearGroupOrStitchPickedPoints(obj);
            continue;
        }
        // The hit test can lengthen the path, so its length is noted beforehand. The callback
        // receives it as the place where this list's own position belongs.
        const int depth = path.count;
        if (!HitTestObjectStitches(obj, x, y, add, mode, path, filter, request)) continue;
        onHit(at, depth);
        // A plain test, or a call without add, ends at the first hit, and the later objects keep
        // their picks.
        if (mode == kTestOnly || !add) return 1;
        if (mode == kSelectOne) clearing = true;
        ++hits;
    }
    return hits;
}

// Tests one object for a point hit. Groups are sent on before the selectable check, because they
// run their own walk. An object that cannot be selected counts as no hit, but in a nearest search
// its points still enter the running index.
int HitTestObjectStitches(CObject* obj, int x, int y, int all, int which, ObjectPath& path, ObjectCriteria* filter,
                          PointPickRequest& request) {
    const bool nearest = request.searchMode == 2 || request.searchMode == 3;
    if (MembersOf(obj)) return static_cast<CGroup*>(obj)->PickPointAtPoint(x, y, all, which, path, filter, request);
    if (!IsObjectSelectable(obj, nullptr)) return nearest ? SkipObject(obj, request) : 0;
    CStitch* stitch = GetObjectStitch(obj);
    if (!stitch) return 0;
    // The quick rectangle tests apply only in these two modes; in the others the container is
    // asked even when the point is far away.
    if (which == -1 || which == 2) {
        int selected = 0, editing = 0;
        // The rectangle may be null. The nearest search then goes on to the container, while the
        // two box searches take it as no hit.
        const RECT* r = GetObjectStateFlags(obj, selected, editing);
        if (nearest && FartherThanFound(r, x, y, request)) return SkipObject(obj, request);
        if (request.searchMode == 0 && !NearHeaderRect(r, x, y, request.boxHalfSize0)) return 0;
        if (request.searchMode == 1 && !NearHeaderRect(r, x, y, request.boxHalfSize1)) return 0;
    }
    return stitch->PickAtPoint(POINT{x, y}, all, which, path, filter, request);
}

// ---- walking needle points across blocks and members ----
//
// A path into a group holds the member's list position at the group's depth,
// followed by the member's own path; a CStitch path ends in its block and
// node.

namespace {

// Checks a position against the list before it is used. GetAt would follow a stale position
// blindly, whereas this walk only compares it, at the cost of passing through the list.
bool MemberInList(const CObList& members, POSITION at) {
    for (POSITION pos = members.GetHeadPosition(); pos; members.GetNext(pos))
        if (pos == at) return true;
    return false;
}

// Appends the path of the object's first (last) needle point.
bool AppendEndPath(CObject* obj, ObjectPath& path, bool first) {
    if (const CObList* members = MembersOf(obj)) {
        // The depth is remembered so that each member starts from the same path length. A member
        // without points may have added positions of its own, which must not remain in front of
        // the next member's path.
        const int depth = path.count;
        for (POSITION pos = first ? members->GetHeadPosition() : members->GetTailPosition(); pos;) {
            const POSITION at = pos;
            CObject* m = first ? members->GetNext(pos) : members->GetPrev(pos);
            path.count = depth;
            if (path.Add(at) && AppendEndPath(m, path, first)) return true;
        }
        // On failure the path is cut back to the length it had on entry, so a group without points
        // leaves no trace.
        path.count = depth;
        return false;
    }
    CStitch* stitch = GetObjectStitch(obj);
    if (!stitch) return false;
    return (first ? stitch->AppendFirstPointPath(path) : stitch->AppendLastPointPath(path)) != 0;
}

// Moves a path by one needle point. The recursion goes down to the container first, and only when
// that cannot step does the innermost group look for a neighbouring member, then the group around
// it. A path through groups A and B thus leaves B before it leaves A.
bool StepPath(CObject* obj, ObjectPath& path, int depth, bool forward) {
    if (const CObList* members = MembersOf(obj)) {
        // The path must reach this level and name a current member of the group; otherwise the
        // step fails before the position is followed.
        if (depth >= path.count || !MemberInList(*members, path.positions[depth])) return false;
        if (StepPath(members->GetAt(path.positions[depth]), path, depth + 1, forward)) return true;
        // On into the next member that has points.
        return static_cast<const CGroup*>(obj)->StepToNeighbourMember(path, depth, forward) != 0;
    }
    CStitch* stitch = GetObjectStitch(obj);
    if (!stitch) return false;
    // The container takes its step count by pointer, so a local one limits it to a single point.
    int one = 1;
    return stitch->Step(path, &one, forward) != 0;
}

}  // namespace

// Resolves a path to its point, one group level per call. Reading starts at the path's cursor, not
// at the front, and leaves the cursor advanced, even when a deeper level fails; a caller that
// resolves the same path again must set the cursor back.
NeedlePoint* GetGroupOrStitchPointAt(CObject* obj, ObjectPath& path) {
    if (const CObList* members = MembersOf(obj)) {
        if (!path.IsValid() || path.cursor >= path.count) return nullptr;
        const POSITION at = path.positions[path.cursor];
        // The position is checked against the current members because the list may have changed
        // since the path was made.
        if (!MemberInList(*members, at)) return nullptr;
        ++path.cursor;
        return GetGroupOrStitchPointAt(members->GetAt(at), path);
    }
    CStitch* stitch = GetObjectStitch(obj);
    return stitch ? stitch->ResolvePathPoint(path) : nullptr;
}

// Starts at depth 0, so the path must begin with a member of this object if it is a group.
int GetGroupOrStitchNext(CObject* obj, ObjectPath& path) { return StepPath(obj, path, 0, true) ? 1 : 0; }

int GetGroupOrStitchPrev(CObject* obj, ObjectPath& path) { return StepPath(obj, path, 0, false) ? 1 : 0; }

// Adds to whatever the path already holds, so the caller can put the positions of outer levels in
// front.
int AppendGroupOrStitchFirstPath(CObject* obj, ObjectPath& path) { return AppendEndPath(obj, path, true) ? 1 : 0; }

int AppendGroupOrStitchLastPath(CObject* obj, ObjectPath& path) { return AppendEndPath(obj, path, false) ? 1 : 0; }

// ---- picking needle points by area ----

int SelectObjectStitchesInRect(CObject* obj, const RECT& rect, int mode, ObjectCriteria* filter) {
    // The check comes before the group walk, so a group that cannot be selected shuts out its
    // members as well.
    if (!IsObjectSelectable(obj, nullptr)) return 0;
    if (const CObList* members = MembersOf(obj))
        return SumMembers(*members, [&](CObject* m) { return SelectObjectStitchesInRect(m, rect, mode, filter); });
    CStitch* stitch = GetObjectStitch(obj);
    if (!stitch) return 0;
    RECT own;
    // The object's own rectangle is compared first, which spares the container a pass over its
    // points when the areas do not meet.
    if (GetObjectRect(obj, own) && RectsIntersect(own, rect)) return stitch->PickPointsInRect(rect, 0, filter);
    // In mode 0 the new area replaces the old pick, so an object outside it must lose its picked
    // points. In the other modes they stay.
    if (mode == 0) stitch->UnpickAll();
    return 0;
}

int SelectObjectStitchesInLasso(CObject* obj, CPolyLine& lasso, HitTestInfo& lassoData, int mode,
                                ObjectCriteria* filter) {
    // As with the rectangle, a group that fails this check is left out with all its members.
    if (!IsObjectSelectable(obj, nullptr)) return 0;
    if (const CObList* members = MembersOf(obj))
        return SumMembers(*members, [&](CObject* m) {
            return SelectObjectStitchesInLasso(m, lasso, lassoData, mode, filter);
        });
    CStitch* stitch = GetObjectStitch(obj);
    if (!stitch) return 0;
    RECT own;
    // Only the bounding boxes are compared here, so an object may pass although it lies outside
    // the lasso's curve; the container then tests its points against the polygon itself.
    if (GetObjectRect(obj, own) && RectsIntersect(own, lasso.m_header.bounds))
        return stitch->PickPointsInPolygon(lasso, lassoData, mode, filter);
    // Also reached when the object has no rectangle, which is treated like one outside the lasso.
    if (mode == 0) stitch->UnpickAll();
    return 0;
}
