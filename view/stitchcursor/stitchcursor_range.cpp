// The marked stitch range of the stitch-edit tool: needle points picked
// into a set (bit 2 of each point) across any number of stitch objects, with
// the cursor's cached count and rectangle, the range anchor of the last
// press, and the group or motif made of the range.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "document/drawingdoc.h"
#include "foundation/objectcriteria.h"
#include "foundation/settings.h"
#include "foundation/units.h"
#include "library/motif.h"
#include "objects/group.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/dispatch/objectstitches.h"
#include "stitch/needlepoint.h"
#include "stitch/stitchcontainer.h"
#include "stitch/stitchedit.h"
#include "view/drawingview.h"
#include "view/stitchcursor/stitchcursor.h"

namespace {

constexpr int kPickCurrentAndPicked = 5;  // the current-stitch and picked bits

}  // namespace

void CStitchCursor::ClearRangeAnchor() {
    m_bRangeAnchor = 0;
    m_rangeAnchor.Reset();
    m_pPrevPoint = m_pNextPoint = m_pAnchorPoint = nullptr;
}

void CStitchCursor::ResetRange() {
    CDrawingDoc* doc = GetDocument();
    if (doc && m_nRangeCount > 0 && m_nRangeCount <= m_state.total) doc->ClearStitchMarks();
    ForgetRange();
}

void CStitchCursor::ForgetRange() {
    m_nRangeCount = 0;
    m_rcRange = {0, 0, 0, 0};
    ClearRangeAnchor();
}

void CStitchCursor::ClearRange() {
    CDrawingDoc* doc = GetDocument();
    if (!doc || m_nRangeCount <= 0) return;
    RECT area;
    doc->GetSelectedStitchesRect(m_nRangeCount, area);
    const int margin = RoundToNearest(m_StitchPointSize);
    area = NormalizedRect(area);
    InflateRect(&area, margin, margin);
    ResetRange();
    InvalidateDesign(area);
    if (m_pView) m_pView->Status().UpdateStitchInfoPane();
}

void CStitchCursor::ApplyFilterToRange(ObjectCriteria* filter) {
    CDrawingDoc* doc = GetDocument();
    if (!doc || m_nRangeCount <= 0) return;
    const int removed = doc->FilterStitchSelection(filter);
    m_nRangeCount = std::max(0, m_nRangeCount - removed);
    m_rcRange = {0, 0, 0, 0};
    ClearRangeAnchor();
    if (m_nRangeCount > 0 && m_state.total > 0) RecalcRangeRect();
}

namespace {

// The needle point at a design position by the hit tolerance: its path.
int HitPointAt(CDrawingDoc& doc, int x, int y, ObjectCriteria* filter, const HitTestInfo& hit, ObjectPath& path) {
    PointPickRequest request;
    request.searchMode = std::clamp(hit.tolerance.mode, 0, 3);
    const double box = hit.tolerance.nodePickDistance > 0 ? hit.tolerance.nodePickDistance : 0.0;
    request.boxHalfSize0 = request.boxHalfSize1 = box;
    path.Reset();
    return doc.PickStitchPoint(x, y, 1, -1, path, filter, request) > 0 ? 1 : 0;
}

}  // namespace

int CStitchCursor::HitTestStitchKind(int x, int y, HitTestInfo& hit) {
    CDrawingDoc* doc = GetDocument();
    ObjectPath path;
    if (!doc || !HitPointAt(*doc, x, y, nullptr, hit, path)) return 0;
    const NeedlePoint* p = GetPointAt(path);
    if (!p) return 0;
    return p->kind == kPointStitch ? 1 : p->kind == kPointJump ? 2 : 0;
}

void CStitchCursor::SetRangeAnchorAt(int x, int y, ObjectCriteria* filter, HitTestInfo& hit) {
    CDrawingDoc* doc = GetDocument();
    if (!doc || m_state.total <= 0) return;
    ObjectPath path;
    m_bRangeAnchor = HitPointAt(*doc, x, y, filter, hit, path) && GetPointAt(path) ? 1 : 0;
    if (m_bRangeAnchor) m_rangeAnchor = path;
}

void CStitchCursor::ClickRange(int mode, ObjectCriteria* filter) {
    CDrawingDoc* doc = GetDocument();
    NeedlePoint* anchor = m_bRangeAnchor ? GetPointAt(m_rangeAnchor) : nullptr;
    if (!doc || !anchor) return;
    const bool onCurrent = m_rangeAnchor.Equals(m_state.path);
    auto moveMarkToAnchor = [&] {
        MarkCurrent(0);
        SetCurrentPath(m_rangeAnchor);
        m_state.current = doc->CountStitchesToMark();
    };
    auto setPicked = [&](const ObjectPath& path, int on) {
        CStitch* stitch = GetStitchContainerAt(path);
        ObjectPath probe = path;
        return stitch && stitch->SetPickedAtPath(probe, on);
    };
    if (mode == 0) {
        // A press on a picked point starts a drag of the range.
        if (anchor->IsPicked()) return;
        const bool dropped = m_nRangeCount > 0;
        if (dropped) {
            doc->UnmarkStitches(m_nRangeCount);
            m_nRangeCount = 0;
            m_rcRange = {0, 0, 0, 0};
        }
        if (onCurrent) {
            if (dropped) ShowCurrent(nullptr);
            return;
        }
        moveMarkToAnchor();
        ShowCurrent(nullptr);
        return;
    }
    if (mode == 2) {
        if (onCurrent) {
            const int on = anchor->IsPicked() ? 0 : 1;
            if (setPicked(m_state.path, on)) m_nRangeCount += on ? 1 : -1;
            RECT area;
            if (GetNeighbourRect(area, 0) && m_pView && m_pView->GetSafeHwnd()) {
                InflateRect(&area, 1, 1);
                m_pView->InvalidateRect(&area, FALSE);
                m_pView->Status().UpdateStitchInfoPane();
            } else {
                ShowCurrent(nullptr);
            }
            return;
        }
        if (anchor->IsPicked()) {
            if (setPicked(m_rangeAnchor, 0)) --m_nRangeCount;
        } else {
            moveMarkToAnchor();
            if (setPicked(m_state.path, 1)) ++m_nRangeCount;
        }
        ShowCurrent(nullptr);
        return;
    }
    if (mode != 3 || onCurrent) return;
    const ObjectPath oldPath = m_state.path;
    const int oldNumber = m_state.current;
    if (const NeedlePoint* p = GetCurrentPoint(); p && !p->IsPicked() && setPicked(oldPath, 1)) ++m_nRangeCount;
    if (!anchor->IsPicked() && setPicked(m_rangeAnchor, 1)) ++m_nRangeCount;
    moveMarkToAnchor();
    const int newNumber = m_state.current;
    m_nRangeCount += PickFrom(newNumber > oldNumber ? oldPath : m_state.path, std::abs(newNumber - oldNumber) + 1,
                              filter);
    ShowCurrent(nullptr);
}

void CStitchCursor::PickToBlockEnd(ObjectCriteria* filter) {
    CDrawingDoc* doc = GetDocument();
    if (!doc || !m_pView) return;
    // The block-end mark is a design position: its needle point is the one
    // there, found the way a press finds it.
    HitTestInfo hit;
    hit.tolerance.mode = 0;
    hit.tolerance.nodePickDistance = 0.0;
    ObjectPath end;
    const int haveEnd = HitPointAt(*doc, m_pView->Xor().m_ptBlockEnd.x, m_pView->Xor().m_ptBlockEnd.y, nullptr, hit, end);
    if (haveEnd && end.Equals(m_state.path)) {
        NeedlePoint* p = GetCurrentPoint();
        CStitch* stitch = GetStitchContainerAt(m_state.path);
        if (p && stitch && !p->IsPicked() && (!p->IsStitchOrJump() || p->ShownByFilter(filter))) {
            ObjectPath probe = m_state.path;
            if (stitch->SetPickedAtPath(probe, 1)) ++m_nRangeCount;
        }
        RECT area;
        if (GetNeighbourRect(area, 0) && m_pView->GetSafeHwnd()) {
            InflateRect(&area, 1, 1);
            m_pView->InvalidateRect(&area, FALSE);
        } else {
            Invalidate();
        }
    } else if (haveEnd) {
        int number = 0;
        if (doc->StitchNumberAtPath(end, number) && number > 0) {
            const bool endFirst = number < m_state.current;
            m_nRangeCount += PickFrom(endFirst ? end : m_state.path, std::abs(number - m_state.current) + 1, filter);
            Invalidate();
        }
    }
    m_pView->Status().UpdateStitchInfoPane();
    m_pView->Xor().ClearBlockEndMark(1);
}

void CStitchCursor::PickInRect(const RECT& rect, int pickMode, ObjectCriteria* filter) {
    CDrawingDoc* doc = GetDocument();
    if (!doc || m_state.total <= 0) return;
    const int picked = doc->SelectStitchesInRect(rect, pickMode, filter);
    if (picked == 0 && m_nRangeCount == 0) return;
    if (m_nRangeCount > 0 && pickMode != 0) {
        doc->GetStitchSelectionExtent(m_nRangeCount, m_rcRange);
    } else {
        m_nRangeCount = picked;
        RecalcRangeRect();
    }
    ShowCurrent(nullptr);
}

void CStitchCursor::PickInPolygon(CPolyLine& polygon, HitTestInfo& hit, int pickMode, ObjectCriteria* filter) {
    CDrawingDoc* doc = GetDocument();
    if (!doc || m_state.total <= 0) return;
    const int picked = doc->SelectStitchesInRegion(polygon, hit, pickMode, filter);
    if (picked == 0 && m_nRangeCount == 0) return;
    if (m_nRangeCount > 0 && pickMode != 0) {
        doc->GetStitchSelectionExtent(m_nRangeCount, m_rcRange);
    } else {
        m_nRangeCount = picked;
        RecalcRangeRect();
    }
    ShowCurrent(nullptr);
}

int CStitchCursor::PickFrom(const ObjectPath& path, int n, ObjectCriteria* filter) {
    CDrawingDoc* doc = GetDocument();
    if (!doc || n <= 0 || !GetPointAt(path)) return 0;
    StitchPickSettings settings;
    settings.criteria = filter;
    PickRequest request;
    request.pStitchPick = &settings;
    ObjectPath work = path;
    int budget = n;
    int picked = 0;
    for (;;) {
        CObject* obj = GetStitchObjectAt(work);
        CStitch* stitch = obj ? GetObjectStitch(obj) : nullptr;
        if (!stitch) break;
        if (!filter || IsObjectSelectable(obj, &request)) {
            picked += stitch->PickFromPath(work, &budget, filter);
        } else {
            // Passed over without picking.
            budget -= stitch->CountFromPath(work);
        }
        if (budget <= 0 || !StepToNeighbourObject(work, true)) break;
    }
    return picked;
}

void CStitchCursor::PickObjects(const CObjectPosArray& positions) {
    CDrawingDoc* doc = GetDocument();
    if (!doc) return;
    for (INT_PTR i = 0; i < positions.GetSize(); ++i)
        if (CObject* obj = doc->GetObjectAtPos(positions.GetAt(i))) {
            GetGroupOrStitchRange(obj, kPointPicked, 0);
            VisitGroupOrStitch(obj, [](CStitch& s) {
                s.RecalcFlags();
                return false;
            });
        }
    if (m_state.total > 0) UpdateRangeRect();
    if (!m_pView) return;
    m_pView->Status().UpdateLayerInfoPane();
    m_pView->Status().UpdateObjectInfoPane();
    m_pView->Status().UpdateStitchInfoPane();
}

void CStitchCursor::UpdateRangeRect() {
    CDrawingDoc* doc = GetDocument();
    if (doc && m_state.total > 0) doc->GetStitchSelectionExtent(m_nRangeCount, m_rcRange);
}

void CStitchCursor::RecalcRangeRect() {
    CDrawingDoc* doc = GetDocument();
    m_rcRange = {0, 0, 0, 0};
    if (doc && m_nRangeCount > 0 && m_state.total > 0) doc->GetSelectedStitchesRect(m_nRangeCount, m_rcRange);
}

int CStitchCursor::RangeHasPointOf(int kind, int code) const {
    const CDrawingDoc* doc = GetDocument();
    return doc && m_nRangeCount > 0 && m_state.total > 0 && doc->HasSelectedStitchOfKind(m_nRangeCount, kind, code)
               ? 1
               : 0;
}

CGroup* CStitchCursor::CreateGroupFromRange() {
    CDrawingDoc* doc = GetDocument();
    if (!doc || m_state.total <= 0 || m_nRangeCount <= 0) return nullptr;
    auto* group = new CGroup;
    ObjectCriteria* filter = nullptr;
    if (m_pView) {
        m_pView->Filter().ResetObjectFilter();
        filter = &m_pView->Filter().m_filter;
    }
    doc->CollectSelectedStitches(group, filter);
    if (group->CountPoints() <= 0) {
        delete group;
        return nullptr;
    }
    group->RecalcBounds();
    return group;
}

CMotif* CStitchCursor::CreateMotifFromRange(POINT* reference, int motifKind) {
    CGroup* group = CreateGroupFromRange();
    if (!group) return nullptr;
    if (group->CountPoints() <= 0) {
        delete group;
        return nullptr;
    }
    ApplyGroupOrStitchFlag(group, kPickCurrentAndPicked);
    auto* motif = new CMotif;
    motif->m_nMode = motifKind;
    while (!group->m_members.IsEmpty()) motif->m_objects.AddTail(group->m_members.RemoveHead());
    delete group;
    motif->Measure(reference);
    return motif;
}
