// The layer's needle-point work: picking, area selection, the walks of a
// path over its points, and the passes over marked points.
#include <cmath>

#include "document/layer.h"
#include "document/undorecord.h"
#include "foundation/units.h"
#include "geometry/distance.h"
#include "geometry/distrange.h"
#include "foundation/objectlist.h"
#include "objects/group.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/dispatch/objectstitches.h"
#include "objects/curves/polyline.h"
#include "stitch/needlepoint.h"
#include "stitch/stitchcontainer.h"
#include "stitch/stitchedit.h"
#include "view/drawcontext.h"

int CLayer::PickPointAtPoint(int x, int y, int add, int mode, ObjectPath& path, ObjectCriteria* filter,
                             PointPickRequest& request) {
    return PickPointsInList(
        m_objects, IsVisibleAndEditable() != 0, m_header.bounds, x, y, add, mode, path, filter, request,
        [this] { return CountPoints(); }, [&path](POSITION at, int) { path.objectPos = at; });
}

int CLayer::SelectPointsInRect(const RECT& rect, int add, ObjectCriteria* filter) {
    if (!IsOpen()) return 0;
    if (!RectsIntersectOr(rect, m_header.bounds, 1)) {
        if (!add) CountSelectedPointsDeselecting();
        return 0;
    }
    int n = 0;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;)
        n += SelectObjectStitchesInRect(m_objects.GetNext(pos), rect, add ? 1 : 0, filter);
    return n;
}

int CLayer::SelectPointsInRegion(CPolyLine& region, HitTestInfo& regionData, int add, ObjectCriteria* filter) {
    if (!IsOpen()) return 0;
    if (!RectsIntersect(region.m_header.bounds, m_header.bounds)) {
        if (!add) CountSelectedPointsDeselecting();
        return 0;
    }
    int n = 0;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;)
        n += SelectObjectStitchesInLasso(m_objects.GetNext(pos), region, regionData, add ? 1 : 0, filter);
    return n;
}

int CLayer::PathToEndPoint(ObjectPath& path, int first) const {
    for (POSITION pos = first ? m_objects.GetHeadPosition() : m_objects.GetTailPosition(); pos;) {
        const POSITION at = pos;
        CObject* obj = first ? m_objects.GetNext(pos) : m_objects.GetPrev(pos);
        const int depth = path.count;
        if (first ? AppendGroupOrStitchFirstPath(obj, path) : AppendGroupOrStitchLastPath(obj, path)) {
            path.objectPos = at;
            return 1;
        }
        path.count = depth;
    }
    return 0;
}

int CLayer::GetEndStitchPoint(const OutputParams& out, POINT& point, int first) const {
    for (POSITION p = first ? m_objects.GetHeadPosition() : m_objects.GetTailPosition(); p;) {
        CObject* obj = first ? m_objects.GetNext(p) : m_objects.GetPrev(p);
        POINT a, b;
        if (!GetObjectStartEndPoints(obj, out, &a, &b)) continue;
        point = first ? a : b;
        return 1;
    }
    return 0;
}

int CLayer::SetObjectsStitchFlag(int value) {
    int any = 0;
    for (POSITION p = m_objects.GetHeadPosition(); p;)
        if (HasGroupOrStitchFunctionCode(m_objects.GetNext(p), value)) any = 1;
    return any;
}

void CLayer::RefreshObjectsStitches() {
    for (POSITION p = m_objects.GetHeadPosition(); p;) RefreshGroupOrStitch(m_objects.GetNext(p));
}

int CLayer::CollectPositionsByMode(CObjectPosArray& out, POSITION layerPos, int mode, PickRequest* filter) {
    // Whether an object could be selected: select it and take it back.
    auto selectable = [filter](CObject* obj) {
        RECT r;
        const int can = SelectDrawObject(obj, 1, filter) && GetObjectBoundsAndSelected(obj, r);
        SelectDrawObject(obj, 0, nullptr);
        return can != 0;
    };
    int added = 0;
    for (POSITION p = m_objects.GetHeadPosition(); p;) {
        const POSITION at = p;
        CObject* obj = m_objects.GetNext(p);
        RECT r;
        const int selected = GetObjectBoundsAndSelected(obj, r);
        bool take = mode == 0;
        if (mode == 1 && !selected) take = selectable(obj);
        if (mode == 2 && HasGroupOrStitchPickedPoints(obj)) take = selected || selectable(obj);
        if (!take) continue;
        out.Add(ObjectPos{layerPos, at});
        ++added;
    }
    return added;
}

int CLayer::SplitSelectedPoints(int* budget, CUndoRecord* record, int layerIndex, POSITION layerPos,
                                CObjectPosArray* changed) {
    if (!IsOpen()) return 0;
    int any = 0;
    int index = 0;
    for (POSITION p = m_objects.GetHeadPosition(); p && *budget > 0; ++index) {
        const POSITION at = p;
        CObject* obj = m_objects.GetNext(p);
        if (!HasGroupOrStitchPickedPoints(obj)) continue;
        int marked = 0;
        RECT unused;
        GetGroupOrStitchSelectionExtent(obj, &marked, unused);
        // The unmarked pieces: a group's members split one by one, a stitch
        // object cut at its marks.
        CObject* pieces = nullptr;
        if (!SplitGroupOrStitch(obj, &pieces) || !pieces) continue;
        m_objects.SetAt(at, pieces);
        // Undo puts the old object back as it was before the points were
        // marked.
        ClearGroupOrStitchPickedPoints(obj);
        if (record) {
            record->m_objects.AddTail(obj);
            record->m_posBefore.AddTail({layerIndex, index});
            record->m_posAfter.AddTail({layerIndex, index});
        } else {
            delete obj;
        }
        *budget -= marked;
        any = 1;
        if (changed) changed->Add(ObjectPos{layerPos, at});
    }
    if (any) RecalcRect();
    return any;
}

int CLayer::MarkedStitchPass(int* budget, CUndoRecord* record, int layerIndex, int snapshotKind, int openOnly,
                             POSITION layerPos, CObjectPosArray* changed,
                             const std::function<void(CObject*, int*)>& op) {
    if (openOnly ? !IsOpen() : m_objects.IsEmpty()) return 0;
    int any = 0;
    int index = 0;
    for (POSITION p = m_objects.GetHeadPosition(); p && *budget > 0; ++index) {
        const POSITION at = p;
        CObject* obj = m_objects.GetNext(p);
        if (!HasGroupOrStitchPickedPoints(obj)) continue;
        // A change that undo could not take back is not made.
        if (record && !PushObjectHistory(obj, record, snapshotKind)) continue;
        const int before = *budget;
        op(obj, budget);
        if (*budget == before) {
            DropObjectHistory(obj, record);
            continue;
        }
        any = 1;
        SetGroupOrStitchState(obj, 0);
        if (record) record->m_posAfter.AddTail({layerIndex, index});
        if (changed) changed->Add(ObjectPos{layerPos, at});
    }
    if (any) RecalcRect();
    return any;
}

// ---- walks of a path from object to object ----

int CLayer::StepPointPath(ObjectPath& path, bool forward) const {
    if (path.objectPos && IndexOfPosition(m_objects, path.objectPos) >= 0) {
        const CObject* own = m_objects.GetAt(path.objectPos);
        if (ObjectTypeOf(own) == ObjectType::Group &&
            static_cast<const CGroup*>(own)->StepMemberPath(path, 0, forward))
            return 1;
    }
    return PathToObjectPoint(path, forward);
}

int CLayer::PathToObjectPoint(ObjectPath& path, bool forward) const {
    POSITION pos = path.objectPos;
    if (pos && IndexOfPosition(m_objects, pos) < 0) return 0;
    if (pos) {
        forward ? m_objects.GetNext(pos) : m_objects.GetPrev(pos);
    } else {
        pos = forward ? m_objects.GetHeadPosition() : m_objects.GetTailPosition();
    }
    while (pos) {
        const POSITION at = pos;
        CObject* obj = forward ? m_objects.GetNext(pos) : m_objects.GetPrev(pos);
        ObjectPath probe = path;
        probe.Clear();
        if (!(forward ? AppendGroupOrStitchFirstPath(obj, probe) : AppendGroupOrStitchLastPath(obj, probe))) continue;
        path = probe;
        path.objectPos = at;
        return 1;
    }
    return 0;
}

// ---- passes over every object's stitches ----

void CLayer::ResolveBlockAttributes(int* first, int* last) {
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        CObject* obj = m_objects.GetNext(pos);
        if (ObjectTypeOf(obj) == ObjectType::Group) {
            static_cast<CGroup*>(obj)->ResolveBlockAttributes(first, last);
        } else if (CStitch* stitch = GetObjectStitch(obj)) {
            stitch->PropagateAttributes(first, last);
        }
    }
}

void CLayer::CompactStitches(int* first, int* last) {
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) CompactGroupOrStitch(m_objects.GetNext(pos), first, last);
}

int CLayer::RenumberStitches(int* first, int* last) {
    int changed = 0;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;)
        changed |= RenumberGroupOrStitchBlocks(m_objects.GetNext(pos), first, last);
    return changed;
}

int CLayer::TidyPoints(ShortStitchState& rule, CUndoRecord* record, int layerIndex, int markedOnly) {
    constexpr int kSnapshotTidy = 405;
    int any = 0;
    int index = 0;
    for (POSITION p = m_objects.GetHeadPosition(); p; ++index) {
        CObject* obj = m_objects.GetNext(p);
        if (markedOnly && !HasGroupOrStitchPickedPoints(obj)) continue;
        const ShortStitchState saved = rule;
        if (!TidyGroupOrStitchPoints(obj, rule, 1)) continue;
        rule = saved;
        // A change that undo could not take back is not made.
        if (record && !PushObjectHistory(obj, record, kSnapshotTidy)) continue;
        if (!TidyGroupOrStitchPoints(obj, rule, 0)) {
            if (record) DropObjectHistory(obj, record);
            continue;
        }
        any = 1;
        // The stitch rectangle follows the points that are left.
        SetGroupOrStitchState(obj, 0);
        if (record) record->m_posAfter.AddTail({layerIndex, index});
    }
    if (any) RecalcRect();
    return any;
}

int CLayer::HitSelection(int* budget, int kind, int code) const {
    if (!IsOpen()) return 0;
    for (POSITION pos = m_objects.GetHeadPosition(); pos && *budget > 0;)
        if (HitGroupOrStitchSelection(m_objects.GetNext(pos), budget, kind, code)) return 1;
    return 0;
}

int CLayer::DragSelectedPoint(int kind, int code, int newKind, int newCode, int* budget, CUndoRecord* record,
                              int layerIndex, POSITION layerPos) {
    return MarkedStitchPass(budget, record, layerIndex, kSnapshotPointsMoved, 0, layerPos, nullptr,
                            [&](CObject* obj, int* left) {
                                int probe = *left;
                                if (!HitGroupOrStitchSelection(obj, &probe, kind, code)) return;
                                DragGroupOrStitchSelection(obj, kind, code, newKind, newCode, left);
                            });
}

void CLayer::CopySelection(CStitch& target) const {
    if (!IsOpen()) return;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) CopyGroupOrStitchSelection(m_objects.GetNext(pos), target);
}
