// The stitch cursor's numbering, the operations that keep it valid after
// edits and regeneration, snapshots, the current-stitch mark, the point
// getters and the stitch pane's text.
#include "view/stitchcursor/stitchcursor.h"

#include <cmath>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/restext.h"
#include "foundation/units.h"
#include "machine/needlepattern.h"
#include "machine/outputparams.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/dispatch/objectstitches.h"
#include "shell/mainframe.h"
#include "stitch/needlepoint.h"
#include "stitch/stitchcontainer.h"
#include "stitch/stitchedit.h"
#include "view/drawingview.h"

namespace {

// Stitch-information switches of the main frame.
enum StitchSwitch {
    // Each value is one bit of the switch word, so 19 (1 + 2 + 16) shows the label, the count and
    // the coordinates.
    kSwitchLabel = 1,
    kSwitchCount = 2,
    kSwitchObjectType = 4,
    kSwitchPointType = 8,
    kSwitchCoordinates = 16,
    kSwitchStep = 32,
    kSwitchNeedle = 64,
    kSwitchPicked = 128,
    kSwitchObjectCount = 256,
};
constexpr UINT kIdsStitchLabel = 3647;  // "针迹"
constexpr UINT kIdsStep = 3648;         // "针步"
constexpr UINT kIdsNeedle = 3649;       // "针头"
constexpr UINT kIdsPicked = 3650;       // "选中"
constexpr UINT kIdsOrdinal = 4053;      // "序号"
constexpr int kToolStitchEdit = 33;

bool Contains(const CObArray& objects, const CObject* obj) {
    for (INT_PTR i = 0; i < objects.GetSize(); ++i)
        if (objects.GetAt(i) == obj) return true;
    return false;
}

// The path with its trailing block and point removed.
ObjectPath ObjectLevel(const ObjectPath& path) {
    ObjectPath out = path;
    // A path that reaches a point ends in two extra entries, the block and the point, so a count
    // of 4 becomes 2. The slots behind the new count are then nulled so that no old list position
    // stays in the copy.
    if (PathHasPoint(out)) out.count -= 2;
    for (int i = out.count; i < ObjectPath::kMaxDepth; ++i) out.positions[i] = nullptr;
    out.cursor = 0;
    return out;
}

}  // namespace

CDrawingDoc* CStitchCursor::GetDocument() const { return m_pView ? m_pView->GetDrawingDoc() : nullptr; }

// ---------------------------------------------------------------- shared steps

void CStitchCursor::Invalidate() const {
    if (m_pView && m_pView->GetSafeHwnd()) m_pView->Invalidate(FALSE);
}

void CStitchCursor::InvalidateDesign(const RECT& design) const {
    if (!m_pView || !m_pView->GetSafeHwnd()) return;
    RECT r = design;
    m_pView->Viewport().DesignRectToDevice(r);
    // The edges can come out of the mapping in reverse order, and inflating a reversed rectangle
    // would shrink it, so it is normalized before the two-pixel margin is added.
    r = NormalizedRect(r);
    InflateRect(&r, 2, 2);
    m_pView->InvalidateRect(&r, FALSE);
}

void CStitchCursor::UpdatePanes() const {
    if (!m_pView) return;
    m_pView->Status().UpdateObjectInfoPane();
    m_pView->Status().UpdateStitchInfoPane();
}

void CStitchCursor::ShowMessage(unsigned id, int show) const {
    if (show && m_pView) m_pView->Status().ShowStatusMessage(LoadResString(id, 0), 0);
}

// Sets or clears the mark in the design data itself: the flag on the point and the flag on the
// container that holds it. Both are changed or neither, and 0 means that the path no longer leads
// to a point. A mark elsewhere is left alone.
int CStitchCursor::MarkPath(const ObjectPath& path, int on) const {
    CStitch* stitch = GetStitchContainerAt(path);
    NeedlePoint* point = GetPointAt(path);
    if (!stitch || !point) return 0;
    point->SetSelected(on);
    stitch->SetHasSelection(on);
    return 1;
}

// Relies on m_state.last and m_state.total being up to date, so callers count the stitches and
// call UpdateLastPath first. The mark it sets is what RestoreMarkedStitch looks for later.
void CStitchCursor::PlaceOnLast() {
    m_state.path = m_state.last;
    MarkPath(m_state.path, 1);
    m_state.current = m_state.total;
}

void CStitchCursor::PlaceOnFirst() {
    m_state.path = m_state.first;
    MarkPath(m_state.path, 1);
    // Stitch numbers start at 1; 0 stands for a design without stitches.
    m_state.current = m_state.total > 0 ? 1 : 0;
}

// ---------------------------------------------------------------- keeping valid

void CStitchCursor::Clear() {
    m_state.total = 0;
    m_state.current = 0;
    m_state.first.Reset();
    m_state.path.Reset();
    m_state.last.Reset();
}

// Recounts and then follows the mark in the data, not the number held so far, and falls back to
// the last stitch when no mark is found. Refresh is the counterpart that goes by the number.
void CStitchCursor::Reset(int redraw) {
    CDrawingDoc* doc = GetDocument();
    m_state.total = doc ? doc->CountDesignStitches() : 0;
    if (m_state.total > 0) {
        UpdateFirstPath();
        UpdateLastPath();
        if (!RestoreMarkedStitch()) PlaceOnLast();
    } else {
        Clear();
    }
    if (redraw) {
        Invalidate();
        UpdatePanes();
    }
}

void CStitchCursor::Refresh(int redraw, const RECT* dirty) {
    CDrawingDoc* doc = GetDocument();
    if (!doc) return;  // nothing to count yet
    const int old = m_state.current;
    m_state.total = doc->CountDesignStitches();
    if (m_state.total <= 0) {
        Clear();
    } else {
        UpdateFirstPath();
        UpdateLastPath();
        // The old number decides the place. With 5 stitches left, an old number of 7 lands on
        // stitch 5, while 0 or 1 lands on the first stitch.
        if (old <= 1) PlaceOnFirst();
        else if (old > m_state.total || !GoToStitch(old)) PlaceOnLast();
    }
    if (!redraw) return;
    // A null rectangle repaints the whole view, a rectangle of four zeros repaints nothing, and
    // other rectangles repaint their own area. The panes are updated in all three cases.
    if (!dirty) {
        Invalidate();
    } else if (dirty->left || dirty->top || dirty->right || dirty->bottom) {
        InvalidateDesign(*dirty);
    }
    UpdatePanes();
}

// Recounts and goes to the last stitch without looking for a mark in the data. The regeneration
// steps use it as their fallback when the old position cannot be found again.
void CStitchCursor::ResetToLast(int redraw) {
    CDrawingDoc* doc = GetDocument();
    m_state.total = doc ? doc->CountDesignStitches() : 0;
    if (m_state.total > 0) {
        UpdateFirstPath();
        UpdateLastPath();
        PlaceOnLast();
    } else {
        Clear();
    }
    if (redraw) {
        Invalidate();
        UpdatePanes();
    }
}

// Finds the end paths and the marked stitch again but does not recount, so m_state.total must
// already be right when this is called. If no mark is found, the current path and number stay as
// they were.
void CStitchCursor::RefreshEnds() {
    if (m_state.total <= 0) {
        Clear();
        return;
    }
    UpdateFirstPath();
    UpdateLastPath();
    RestoreMarkedStitch();
    Invalidate();
    UpdatePanes();
}

void CStitchCursor::RecountAfterPurge() {
    CDrawingDoc* doc = GetDocument();
    if (!doc) return;
    // The state is copied before the purge so that the result can be compared with it: the view is
    // repainted when the current number changed, the panes when the total did. If 100 stitches
    // become 97 behind a cursor on 10, the panes change and the view is not repainted.
    const StitchCursorState old = m_state;
    doc->PurgeRemovedStitches();
    if (old.total <= 0) return;
    m_state.total = doc->CountDesignStitches();
    if (m_state.total > 0) {
        UpdateFirstPath();
        UpdateLastPath();
        if (!RestoreMarkedStitch()) {
            m_state.path = m_state.last;
            m_state.current = m_state.total;
        }
    } else {
        Clear();
    }
    if (m_state.current != old.current) Invalidate();
    if (m_state.total != old.total) UpdatePanes();
}

void CStitchCursor::Recount(int what) {
    CDrawingDoc* doc = GetDocument();
    if (!doc) return;
    // A value of 1 recounts the current number, 2 recounts the total, and other values recount
    // both. The stored paths are not touched.
    if (what != 2) m_state.current = doc->CountStitchesToMark();
    if (what != 1) m_state.total = doc->CountDesignStitches();
}

int CStitchCursor::UpdateFirstPath() {
    CDrawingDoc* doc = GetDocument();
    return doc ? doc->PathToFirstStitch(m_state.first) : 0;
}

int CStitchCursor::UpdateLastPath() {
    CDrawingDoc* doc = GetDocument();
    return doc ? doc->PathToLastStitch(m_state.last) : 0;
}

int CStitchCursor::RestoreMarkedStitch() {
    CDrawingDoc* doc = GetDocument();
    if (!doc) return 0;
    // The search fills local variables, so a failed search leaves the cursor's path and number
    // unchanged.
    ObjectPath path;
    int number = 0;
    if (!doc->PathToMarkedStitch(path, number)) return 0;
    m_state.path = path;
    m_state.current = number;
    return 1;
}

void CStitchCursor::Resync(int preferred) {
    CDrawingDoc* doc = GetDocument();
    if (!doc) return;
    m_state.total = doc->CountDesignStitches();
    if (m_state.total <= 0) {
        Clear();
        return;
    }
    UpdateFirstPath();
    UpdateLastPath();
    if (RestoreMarkedStitch()) return;
    // Reached when the data holds no mark. The preferred number is brought into 1..total: with 50
    // stitches, 80 becomes 50 and -3 becomes 1. Nothing is repainted here, which is left to the
    // caller.
    const int n = preferred < 1 ? 1 : preferred > m_state.total ? m_state.total : preferred;
    if (!GoToStitch(n)) PlaceOnLast();
}

void CStitchCursor::GoToLastStitch(int show) {
    CDrawingDoc* doc = GetDocument();
    m_state.total = doc ? doc->CountDesignStitches() : 0;
    if (m_state.total <= 0) {
        Clear();
        return;
    }
    // Objects put into an earlier layer may bring a new first stitch too.
    UpdateFirstPath();
    UpdateLastPath();
    PlaceOnLast();
    if (show) ShowCurrent(nullptr);
}

// Moves the cursor to the new end and tells whether it stood at the end, or had no stitches, in
// the snapshot, which therefore has to hold the state before the append. With 100 stitches and 5
// added the cursor goes to 105; the result is 1 if the snapshot stood on 100 and 0 if it stood on
// 40.
int CStitchCursor::AfterStitchesAppended(int added) {
    const int atEnd = m_snapshot.total <= 0 || m_snapshot.current == m_snapshot.total ? 1 : 0;
    // The total is carried forward by the given number instead of being counted again, so added
    // must match what really went into the design.
    m_state.total += added;
    if (m_state.total > 0) {
        UpdateFirstPath();
        UpdateLastPath();
        PlaceOnLast();
        Invalidate();
        UpdatePanes();
    } else {
        Clear();
        m_nRangeCount = 0;
        ResetRange();
        Invalidate();
        UpdatePanes();
        if (CMainFrame* frame = GetMainFrame()) frame->ShowMonoColorDialog(1, 0, 0);
    }
    return atEnd;
}

// Places the cursor inside one container: where is 0 for its first point, 1 for its point n
// counted from 1, and another value for its last. Bad arguments return 0 before anything changes.
// If marking fails later, the cursor goes to the last stitch of the design and the result is also
// 0.
int CStitchCursor::PlaceOnObjectStitch(CStitch* container, int where, int n, int redraw) {
    if (!container) return 0;
    const int count = container->GetPointCount();
    if (count <= 0 || (where == 1 && (n < 1 || n > count))) return 0;
    // The old mark has to go first, because RestoreMarkedStitch below searches the design for a
    // mark and could find the old one instead of the new one.
    MarkCurrent(0);
    int marked = 0;
    if (where == 0) marked = container->SelectNthPoint(1);
    else if (where == 1) marked = container->SelectNthPoint(n);
    else {
        ObjectPath scratch;
        marked = container->SelectLastPoint(scratch);
    }
    // Selecting a point only marks it within its container. The search through the document turns
    // that mark into a full path and a stitch number of the whole design.
    if (marked && RestoreMarkedStitch()) {
        if (redraw) {
            Invalidate();
            UpdatePanes();
        }
        return 1;
    }
    ResetToLast(redraw);
    return 0;
}

// ---------------------------------------------------------------- regeneration

int CStitchCursor::KeepPositionOnRegenerate(StitchRegenMemo& memo, int phase, int redraw) {
    m_nRegenPhase = phase;
    if (phase == 0) {
        // The memo is set back in full so that it can be used again. With an empty object list
        // done stays 0, and phase 1 then goes to the last stitch.
        memo.done = 0;
        memo.object = nullptr;
        memo.oldCount = 0;
        memo.positionClass = -1;
        memo.ordinal = 0;
        memo.objectRegenerated = 0;
        if (memo.objects.IsEmpty()) return 0;
        StoreSnapshot();
        memo.hadPoint = HasCurrentPoint();
        CObject* obj = memo.hadPoint ? GetCurrentStitchObject() : nullptr;
        // The object is remembered only when it is about to be regenerated. Its pointer is used
        // again in phase 1, so the object itself has to outlive the regeneration, though its
        // points may be replaced.
        if (obj && Contains(memo.objects, obj)) {
            CStitch* stitch = GetObjectStitch(obj);
            memo.object = obj;
            memo.oldCount = GetGroupOrStitchCount(obj);
            // The class decides where phase 1 puts the mark: 0 on the first point, 2 on the last,
            // 1 at a proportional place inside, and -1 leaves the existing mark alone.
            memo.positionClass = stitch ? stitch->ClassifyPath(m_state.path) : -1;
            if (memo.positionClass == 1) {
                ObjectPath probe = m_state.path;
                // The path's cursor is set on the block entry, two from the end, so that the index
                // is looked up from the block and point.
                probe.cursor = probe.count - 2;
                int index = 0;
                if (stitch->GetIndexAtPath(probe, &index)) memo.ordinal = index;
            }
            // For class -1 the mark must stay in the data, since phase 1 then counts on finding it
            // there.
            if (memo.positionClass != -1) MarkCurrent(0);
        }
        memo.done = 1;
        return 1;
    }
    if (!memo.done) {
        ResetToLast(redraw);
        return 0;
    }
    int marked = 0;
    CStitch* stitch = memo.object ? GetObjectStitch(memo.object) : nullptr;
    if (memo.hadPoint && memo.object && stitch) {
        switch (memo.positionClass) {
        case 1:
            if (memo.oldCount > 0) {
                const int d = stitch->GetPointCount();
                if (d > 0) {
                    // Keeps the relative place when the number of points changes: point 10 of 40
                    // becomes 60 * 10 / 40 = 15 of 60. Integer division can give 0, as in 10 * 1 /
                    // 40, so the result is raised to 1, the lowest point number.
                    int target = d * memo.ordinal / memo.oldCount;
                    if (target <= 0) target = 1;
                    if (target > d) target = d;
                    marked = stitch->SelectNthPoint(target);
                }
                if (!marked) {
                    ObjectPath scratch;
                    marked = stitch->SelectLastPoint(scratch);
                }
            } else {
                ObjectPath scratch;
                marked = stitch->SelectLastPoint(scratch);
            }
            break;
        case 2: {
            ObjectPath scratch;
            marked = stitch->SelectLastPoint(scratch);
            break;
        }
        case 0:
            marked = stitch->SelectNthPoint(1);
            break;
        default:
            marked = 1;  // the old mark stays
            break;
        }
    } else if (memo.hadPoint && !memo.object) {
        marked = 1;  // the point lay in an object not regenerated
    }
    // Also reached when there was no current point before the regeneration, so the cursor then
    // starts on the last stitch.
    if (!marked) {
        ResetToLast(redraw);
        return 1;
    }
    Reset(redraw);  // recount, the cursor back on the mark in the data
    return 1;
}

// Used when the cursor's own object may not offer a place to return to: phase 0 picks a neighbour
// outside the array and phase 1 marks its nearest end. With objects A, B, C and D in order, the
// cursor in C and B and C in the array, the backward walk skips B and settles on the last stitch
// of A.
int CStitchCursor::KeepPositionOnRegenerateMany(StitchRegenMemo& memo, int phase, int redraw) {
    m_nRegenPhase = phase;
    CDrawingDoc* doc = GetDocument();
    if (phase == 0) {
        memo.done = 0;
        memo.object = nullptr;
        memo.oldCount = 0;
        memo.positionClass = -1;
        memo.ordinal = 0;
        memo.objectRegenerated = 0;
        if (memo.objects.IsEmpty()) return 0;
        StoreSnapshot();
        memo.hadPoint = HasCurrentPoint();
        CObject* own = memo.hadPoint ? GetCurrentStitchObject() : nullptr;
        if (doc && own && Contains(memo.objects, own)) {
            memo.objectRegenerated = 1;
            // The nearest element outside the array: backwards first.
            for (int forward = 0; forward < 2 && !memo.object; ++forward) {
                ObjectPath probe = ObjectLevel(m_state.path);
                probe.Clear();
                while (doc->StepToElement(probe, forward)) {
                    CObject* element = doc->GetObjectAtPos(ObjectPos{probe.layerPos, probe.objectPos});
                    probe.Clear();
                    if (!element || Contains(memo.objects, element)) continue;
                    // A group stands for its member holding the stitches at
                    // the end the cursor will take.
                    ObjectPath end = probe;
                    CObject* target = nullptr;
                    if (forward ? AppendGroupOrStitchFirstPath(element, end) : AppendGroupOrStitchLastPath(element, end))
                        target = doc->GetStitchObjectAtPath(end);
                    // A neighbour without stitches cannot carry the mark, so the walk goes on to
                    // the next element.
                    if (!target || !GetObjectStitch(target)) continue;
                    memo.object = target;
                    // A neighbour found backwards is entered at its last point and one found
                    // forwards at its first, which puts the cursor beside the regenerated objects.
                    memo.positionClass = forward ? 0 : 2;
                    break;
                }
            }
            // The mark is removed even if no neighbour was found; memo.object is then null and
            // phase 1 falls back to the last stitch.
            MarkCurrent(0);
        }
        memo.done = 1;
        return 1;
    }
    if (!memo.done || !memo.hadPoint) {
        ResetToLast(redraw);
        return memo.done ? 1 : 0;
    }
    // If the cursor's object was not in the array, its mark was never removed and the Reset at the
    // end finds it as it stands.
    if (memo.objectRegenerated) {
        CStitch* stitch = memo.object ? GetObjectStitch(memo.object) : nullptr;
        int marked = 0;
        if (stitch) {
            ObjectPath scratch;
            marked = memo.positionClass == 2 ? stitch->SelectLastPoint(scratch) : stitch->SelectNthPoint(1);
        }
        if (!marked) {
            ResetToLast(redraw);
            return 1;
        }
    }
    Reset(redraw);  // recount, the cursor back on the mark in the data
    return 1;
}

// ---------------------------------------------------------------- snapshots and marks

void CStitchCursor::RestoreState(const StitchCursorState& state) {
    m_state = state;
    // When the restored path still leads to a point, marking it is enough and no recount is made.
    if (MarkPath(m_state.path, 1)) return;
    // The objects the paths ran through were exchanged (an undo step puts
    // copies back): the number is kept and the paths found again, after the
    // marks the copies carried are cleared.
    CDrawingDoc* doc = GetDocument();
    if (!doc || m_state.total <= 0) return;
    for (POSITION lp = doc->m_layers.GetHeadPosition(); lp;) {
        const CObList& objects = static_cast<CLayer*>(doc->m_layers.GetNext(lp))->m_objects;
        for (POSITION p = objects.GetHeadPosition(); p;) ClearGroupOrStitchPointSelection(objects.GetNext(p));
    }
    // Refresh takes the number just copied into m_state.current, so the state must be assigned
    // before this call. Nothing is repainted, which is left to the caller.
    Refresh(0, nullptr);
}

int CStitchCursor::MarkCurrent(int on) {
    CStitch* stitch = GetStitchContainerAt(m_state.path);
    NeedlePoint* point = GetPointAt(m_state.path);
    if (!stitch || !point) return 0;
    point->SetSelected(on ? 1 : 0);
    stitch->SetHasSelection(on ? 1 : 0);
    return 1;
}

// Reads the flag from the point in the design, so the answer follows marks set or cleared
// elsewhere.
int CStitchCursor::IsMarkShown() const {
    const NeedlePoint* point = GetCurrentPoint();
    return point && point->IsSelected() ? 1 : 0;
}

// Changes the path and sets the mark but not the stitch number, which keeps its old value until it
// is counted again, for example by Recount(1). The mark on the previous point is not cleared here.
int CStitchCursor::SetCurrentPath(const ObjectPath& path) {
    m_state.path = path;
    return MarkCurrent(1);
}

int CStitchCursor::IsInActiveLayer() const {
    const CDrawingDoc* doc = GetDocument();
    return doc && HasCurrentPoint() && m_state.path.layerPos == doc->m_posCurrentLayer ? 1 : 0;
}

// A path kept across edits may name list nodes that are gone: its layer and
// object are looked up in the lists before anything is read through them.
CObject* CStitchCursor::GetStitchObjectAt(const ObjectPath& path) const {
    CDrawingDoc* doc = GetDocument();
    if (!doc || !doc->GetObjectIfValid(path.layerPos, path.objectPos)) return nullptr;
    ObjectPath probe = path;
    return doc->GetStitchObjectAtPath(probe);
}

CStitch* CStitchCursor::GetStitchContainerAt(const ObjectPath& path) const {
    CObject* obj = GetStitchObjectAt(path);
    return obj ? GetObjectStitch(obj) : nullptr;
}

NeedlePoint* CStitchCursor::GetPointAt(const ObjectPath& path) const {
    CDrawingDoc* doc = GetDocument();
    // A path that stops at an object has no point to return, so it is refused before the lookup.
    if (!doc || !PathHasPoint(path) || !doc->GetObjectIfValid(path.layerPos, path.objectPos)) return nullptr;
    ObjectPath probe = path;
    return doc->GetPointAtPath(probe);
}

// The result 0 is ambiguous: it is returned when there is no point at the path and also for a
// point whose attribute is 0.
int CStitchCursor::GetAttributeAt(const ObjectPath& path) const {
    if (m_state.total <= 0) return 0;
    const CStitch* stitch = GetStitchContainerAt(path);
    return stitch && GetPointAt(path) ? stitch->GetAttrAtPath(path) : 0;
}

// Returns the point itself if it is a stitch or jump, otherwise the nearest one found by searching
// backwards and then forwards, first within the container and then across the design. Each search
// starts from a fresh copy of the path, so a failed one cannot displace the next. Null means that
// none of them found a point.
NeedlePoint* CStitchCursor::GetRealStitchPointAt(const ObjectPath& path) const {
    // The point is resolved in this cursor's own document: a path of one
    // design means nothing in another window's design.
    NeedlePoint* point = GetPointAt(path);
    if (!point) return nullptr;
    if (point->IsStitchOrJump()) return point;
    if (const CStitch* stitch = GetStitchContainerAt(path)) {
        ObjectPath probe = path;
        if (stitch->StepToPrevStitchOrJump(probe)) return GetPointAt(probe);
        probe = path;
        if (stitch->StepToNextStitchOrJump(probe)) return GetPointAt(probe);
    }
    ObjectPath probe = path;
    if (PathToPreviousRealStitch(probe)) return GetPointAt(probe);
    probe = path;
    if (PathToNextRealStitch(probe)) return GetPointAt(probe);
    return nullptr;
}

// ---------------------------------------------------------------- status text

namespace {

// The needle-pattern text of a needle-arrangement point.
CString ArrangementText(const CDrawingDoc& doc, int code) {
    CString text;
    const NeedlePatternList& list = doc.m_output.schiffli.npList;
    if (code == 0) {
        const int format = doc.m_output.machine.nDataFormat;
        return format == 2100 || format == 2105 ? CString("Null") : CString("4/4");
    }
    // Codes count from 1 while the list counts from 0, so code 3 reads entry 2. With 4 patterns,
    // code 5 gives "Invalid"; an entry without a name shows its code, as in "3/4".
    if (code > list.GetCount()) return CString("Invalid");
    const NeedlePattern* pattern = list.GetPattern(code - 1);
    if (pattern && !pattern->sName.IsEmpty()) return pattern->sName;
    text.Format("%d/4", code);
    return text;
}

}  // namespace

void CStitchCursor::GetStatusText(CString& out) const {
    const CMainFrame* frame = GetMainFrame();
    const int switches = frame ? frame->m_nStitchIndicatorID : CMainFrame::kDefaultStitchIndicator;
    CString item;
    out.Empty();
    // Format replaces the whole text, so the count has to come first. The later items are appended
    // with a leading comma.
    if (switches & kSwitchCount) out.Format("%d/%d", m_state.current, m_state.total);
    const CDrawingDoc* doc = GetDocument();
    const NeedlePoint* point = GetCurrentPoint();
    // Without a current point the text is the count alone.
    if (!doc || !point) return;
    CObject* obj = GetCurrentStitchObject();
    CStitch* stitch = obj ? GetObjectStitch(obj) : nullptr;
    if ((switches & kSwitchObjectType) && obj) {
        ObjectInfo info;
        GetObjectInfo(obj, info);
        out += "," + GetObjectTypeName(info.type);
        // The place within the object is shown only together with the object type, so its switch
        // has no effect alone. The index stays 0 if the lookup does not set it.
        if ((switches & kSwitchObjectCount) && stitch) {
            ObjectPath probe = m_state.path;
            probe.cursor = probe.count - 2;
            int index = 0;
            stitch->GetIndexAtPath(probe, &index);
            item.Format("(%d/%d)", index, stitch->GetPointCount());
            out += item;
        }
    }
    if (switches & kSwitchPointType) {
        const int abbreviated = frame && frame->IsStatusAbbreviation() ? 1 : 0;
        out += "," + point->GetName(abbreviated);
        if (point->kind == kPointArrangement) out += "(" + ArrangementText(*doc, point->code) + ")";
    }
    const bool real = point->kind == kPointStitch || point->kind == kPointJump;
    if (real && (switches & kSwitchCoordinates))
        out += ",[" + FormatUnitValueInt(point->x, true) + "," + FormatUnitValueInt(point->y, true) + "]";
    if (real && (switches & kSwitchStep)) {
        ObjectPath previous = m_state.path;
        // The first real stitch has no predecessor, so the step is left out for it.
        const NeedlePoint* before = PathToPreviousRealStitch(previous) ? GetPointAt(previous) : nullptr;
        if (before) {
            // Rounds the distance to tenths of a millimetre, with 100 design units to the
            // millimetre: 234 units give 23.4, rounded to 23, shown as 2.3.
            const double dist = std::hypot(double(point->x) - before->x, double(point->y) - before->y);
            out += "," + LoadResString(kIdsStep, 0) + ":" + FormatDecimal(RoundToNearest(dist / 10.0) * 0.1, -1) +
                   "mm";
        }
    }
    if (switches & kSwitchNeedle) {
        if (real || point->IsColorChange()) {
            // Attributes count from 0 and needles are shown from 1, so attribute 0 reads as needle
            // 1, which is also the value used without a container.
            const int attr = stitch ? stitch->GetAttrAtPath(m_state.path) + 1 : 1;
            item.Format("%d", attr);
            out += "," + LoadResString(kIdsNeedle, 0) + ":" + item;
        } else if (point->kind == kPointArrangement) {
            item.Format("%d", point->code);
            out += "," + LoadResString(kIdsOrdinal, 0) + ":" + item;
        }
    }
    if ((switches & kSwitchPicked) && m_pView && m_pView->m_nTool == kToolStitchEdit && m_state.total > 0) {
        item.Format("%d", m_nRangeCount);
        out += "," + LoadResString(kIdsPicked, 0) + ":" + item;
    }
    while (!out.IsEmpty() && out[0] == ',') out = out.Mid(1);
    // The label goes in front last, after the leading comma has been stripped; added earlier, it
    // would hide that comma from the loop.
    if (switches & kSwitchLabel) out = LoadResString(kIdsStitchLabel, 0) + ": " + out;
}
