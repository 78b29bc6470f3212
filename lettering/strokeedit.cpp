// Display and editing of a stroke: every operation goes to the stroke's
// objects, and the stroke's box follows when geometry changed.
#include <memory>

#include "foundation/hittest.h"
#include "foundation/objectlist.h"
#include "geometry/rectvisible.h"
#include "lettering/stroke.h"
#include "lettering/subnodes.h"
#include "objects/curves/altercurve.h"
#include "objects/curves/curve.h"
#include "objects/curves/edcurve.h"
#include "objects/group.h"
#include "objects/shapes/line.h"
#include "objects/dispatch/objectcasts.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/point.h"
#include "objects/shapes/shapecommon.h"
#include "foundation/objectholder.h"
#include "objects/curves/polyline.h"
#include "view/drawcontext.h"

namespace {

// An object without a style field answers 0, the same value as a style whose role is 0, so callers
// cannot tell the two apart.
int RoleOf(const CObject* obj) {
    const ObjectStyle* s = GetObjectRoleField(obj);
    return s ? s->role : 0;
}

// The four edges count as inside, unlike the Win32 PtInRect, which leaves out the right and bottom
// ones: with left 0 and right 10, x = 10 is in and x = 11 is out.
bool InRect(const RECT& r, int x, int y) { return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom; }

// The object a hit names: the position recorded in hitObject.
CObject* HitObject(const CObList& list, const HitTestInfo* hit) {
    if (!hit || !hit->hitObject) return nullptr;
    // The recorded position is compared with those of this list and not followed, so one taken
    // from another list finds nothing and gives null. It is saved in at before GetNext moves pos
    // on.
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        const POSITION at = pos;
        CObject* obj = list.GetNext(pos);
        if (at == hit->hitObject) return obj;
    }
    return nullptr;
}

}  // namespace

void CStroke::Draw(DrawContext* ctx) {
    if (!ctx || ctx->nOutlineOnly == 1) return;
    // A stroke being edited is left out of a normal drawing pass and appears when the context asks
    // for it through drawEditing.
    if (m_nEditing && !ctx->drawEditing) return;
    if (!IsObjectDrawable(&m_header, nullptr, ctx)) return;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) DrawObject(m_objects.GetNext(pos), ctx);
}

void CStroke::DrawMarks(DrawContext* ctx) {
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) DrawObjectGuides(m_objects.GetNext(pos), ctx);
}

void CStroke::SetSelected(int flag) {
    m_bSelected = flag ? 1 : 0;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) SetObjectSelected(m_objects.GetNext(pos), flag, nullptr, nullptr, nullptr);
}

void CStroke::SetEditing(intptr_t value) {
    // The stroke keeps the value as given, while its objects get just 0 or 1: a value of 5 is
    // stored as 5 and passed on as 1.
    m_nEditing = value;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) SetObjectEditing(m_objects.GetNext(pos), value != 0, nullptr);
}

void CStroke::SetVisibleState(int flag) {
    SetVisibleStateInList(m_objects, flag);
    // A nonzero flag empties the box. Zero has to measure the objects again, because the former
    // box was not kept anywhere; they take their new state first so that the measuring meets it.
    if (flag) m_header.bounds = RECT{0, 0, 0, 0};
    else RecalcBounds(1);
}

void CStroke::Transform(const AffineMatrix& m) {
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) TransformObject(m_objects.GetNext(pos), &m, nullptr, 0, 0, 0, 0);
    // A general matrix can turn or skew the objects, and the box of a turned shape is not the
    // turned box, so it is measured anew.
    RecalcBounds(1);
}

void CStroke::Offset(int dx, int dy) {
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) OffsetObject(m_objects.GetNext(pos), dx, dy);
    // A plain shift keeps the size of the box, so the header moves by the same whole numbers and
    // nothing is measured, unlike in Transform.
    DrawObjectHeader::Offset(&m_header, dx, dy);
}

int CStroke::PtInside(int x, int y) const {
    // The box test rejects distant points cheaply before the objects are asked. It relies on the
    // box being up to date, which is why the geometry edits here end in RecalcBounds.
    if (!InRect(m_header.bounds, x, y)) return 0;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        CObject* obj = m_objects.GetNext(pos);
        const int role = RoleOf(obj);
        // Entry points, exit points and cross lines do not count as the body of the stroke, so a
        // point that touches just one of these answers 0.
        if (role == kRoleEntryPoint || role == kRoleExitPoint || role == kRoleCrossLine) continue;
        if (IsPointOnObject(obj, x, y)) return 1;
    }
    return 0;
}

int CStroke::SelectInLasso(const CPolyLine* lasso, const int* lassoData, RECT* rectOut, int mode) {
    if (!lasso || !IsHeaderVisible(&m_header)) return 0;
    // In mode 1 a stroke that is already selected answers at once with its box, without testing
    // its outlines against the lasso.
    if (mode == 1 && m_bSelected) {
        if (rectOut) *rectOut = m_header.bounds;
        return 1;
    }
    int hit = 0;
    // Outlines are collected only when the boxes meet; otherwise hit stays 0 and still goes
    // through SelectByMode, since a miss can matter to the selection too. Without lassoData the
    // region test gets 0.
    if (RectsIntersect(m_header.bounds, lasso->m_header.bounds)) {
        CObjectHolder holder;
        CollectOutlines(holder.m_objects);
        hit = OutlineListInRegion(holder.m_objects, lasso, lassoData ? lassoData[0] : 0);
    }
    shape::SelectByMode(m_bSelected, m_header.bounds, hit, rectOut, mode);
    // Passes the stroke's resulting flag on to its objects, so that they agree with the stroke
    // after the mode was applied.
    SetSelected(m_bSelected);
    return m_bSelected;
}

// Modes 2 and 3 look through the whole list for the nearest hit; other modes stop at the first
// object hit. The result is that object's answer, or -1 for a miss, when hit keeps its contents
// apart from the tolerance mode.
int CStroke::HitTest(int x, int y, const ViewMapping* mapping, HitTestInfo& hit, int searchMode) {
    hit.tolerance.mode = searchMode;
    int result = -1;
    HitTestInfo best = hit;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        const POSITION at = pos;
        CObject* obj = m_objects.GetNext(pos);
        // Each object is tried on a fresh copy of the caller's info, so what one object wrote
        // cannot leak into the test of the next.
        HitTestInfo trial = hit;
        int kind = 0;
        const int r = HitTestObjectNode(obj, x, y, mapping, &kind, trial, -1);
        if (r < 0) continue;
        const double nd = trial.tolerance.foundDistance, cd = best.tolerance.foundDistance;
        // The first hit is taken whatever its distance. After that a smaller distance wins, or any
        // distance if the best one is negative: with 5.0 and then 2.0 the second object is kept,
        // with 2.0 and then 5.0 the first.
        if (result < 0 || ((searchMode == 2 || searchMode == 3) && (cd < 0 || cd > nd))) {
            best = trial;
            // The list position, not the object pointer, is recorded here; HitObject turns it back
            // into the object for the node methods below.
            best.hitObject = at;
            result = r;
        }
        if (searchMode != 2 && searchMode != 3) break;
    }
    if (result >= 0) hit = best;
    return result;
}

int CStroke::CanEditNodes(const HitTestInfo* hit) const {
    for (POSITION pos = m_objects.GetHeadPosition(); pos;)
        if (subnodes::CanEdit(m_objects.GetNext(pos), hit)) return 1;
    return 0;
}

int CStroke::BeginNodeDrag(DrawContext* ctx, const HitTestInfo* hit, int x, int y) {
    int any = 0;
    // The loop does not stop at the first success, as several objects may have picked nodes. The
    // answers are joined bit by bit, so 1 and 2 would give 3.
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) any |= BeginObjectNodeDrag(ctx, m_objects.GetNext(pos), hit, x, y);
    return any;
}

int CStroke::MoveNodes(DrawContext* ctx, HitTestInfo* hit, int x0, int y0, int x1, int y1) {
    // The stroke's box is not measured during the drag; EndNodeDrag does that once the nodes have
    // come to rest.
    int any = 0;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;)
        any |= EditObjectNode(ctx, m_objects.GetNext(pos), hit, x0, y0, x1, y1) ? 1 : 0;
    return any;
}

int CStroke::EndNodeDrag(DrawContext* ctx, const HitTestInfo* hit, int x, int y) {
    int any = 0;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) any |= EndObjectNodeDrag(ctx, m_objects.GetNext(pos), hit, x, y);
    // Cross lines are dropped before the box is measured, so that a removed line no longer widens
    // it. Both steps run even if no object reported a change.
    RemoveStrayCrossLines();
    RecalcBounds(1);
    return any;
}

int CStroke::HasPickedNodes() const {
    for (POSITION pos = m_objects.GetHeadPosition(); pos;)
        if (HasSelectedNodes(m_objects.GetNext(pos), 1, nullptr)) return 1;
    return 0;
}

// The result is a set of bits: 1 when nodes were deleted, 2 when an emptied outline was removed as
// well. Deleting some nodes of a rail gives 1, deleting its last ones gives 3, and 0 means nothing
// was picked.
int CStroke::DeletePickedNodes(DrawContext* ctx) {
    int result = 0;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        const POSITION at = pos;
        CObject* obj = m_objects.GetNext(pos);
        // The role is read before the deletion, while the object is still intact.
        const int role = RoleOf(obj);
        const int r = subnodes::DeletePicked(obj, ctx);
        if (r < 0) continue;
        result |= 1;
        // Only an object left empty is taken out of the stroke; entry and exit points stay in the
        // list even then.
        if (r == 1 && role != kRoleEntryPoint && role != kRoleExitPoint) {
            // A node curve without a role counts as an outline too, so its loss is reported in the
            // same way.
            if (role == kRoleOutline || (role == 0 && IsNodeCurveType(ObjectTypeOf(obj)))) result |= 2;
            // Removing this entry leaves the walk intact, because pos has already moved to the
            // next one. The list only holds pointers, so the object is deleted separately.
            m_objects.RemoveAt(at);
            delete obj;
        }
    }
    if (result) {
        RemoveStrayCrossLines();
        RecalcBounds(1);
    }
    return result;
}

int CStroke::ClearNodeSelection(int flag) {
    // A nonzero flag also ends the editing state of the stroke; with zero just the node selection
    // of the objects is handled.
    if (flag) m_nEditing = 0;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) ClearObjectNodeSelection(m_objects.GetNext(pos), flag);
    return 1;
}

int CStroke::DeselectNodes(DrawContext* ctx) {
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) DeselectObjectNodes(ctx, m_objects.GetNext(pos));
    return 1;
}

int CStroke::IsNodePicked(const HitTestInfo* hit) const {
    CObject* obj = HitObject(m_objects, hit);
    return obj ? IsObjectNodePicked(obj, hit) : 0;
}

int CStroke::SelectNodesInRect(DrawContext* ctx, const RECT& rect, int mode) {
    int any = 0;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) any |= SelectObjectNodesInRect(ctx, m_objects.GetNext(pos), &rect, mode);
    return any;
}

int CStroke::SelectNodeByHit(DrawContext* ctx, const HitTestInfo* hit, int mode) {
    CObject* target = HitObject(m_objects, hit);
    if (!target) return 0;
    const int served = SelectObjectNodeByHit(ctx, target, hit, mode);
    // Mode 0 makes the choice exclusive: the other objects lose their picked nodes, even when the
    // target itself answered 0.
    if (mode == 0)
        for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
            CObject* obj = m_objects.GetNext(pos);
            if (obj != target) DeselectObjectNodes(ctx, obj);
        }
    return served;
}

int CStroke::EditNode(DrawContext* ctx, HitTestInfo* hit) {
    CObject* obj = HitObject(m_objects, hit);
    if (!obj) return 0;
    const int r = AddObjectNodeAtHit(ctx, obj, hit) ? 1 : 0;
    if (r) RecalcBounds(1);
    return r;
}

CObject* CStroke::DoNodeCommand(DrawContext*, HitTestInfo* hit, const NodeCommand* command) {
    if (!command) return nullptr;
    // Codes 11 and 12 go to the whole stroke and need no valid hit; the remaining codes act on the
    // object that was hit.
    if (command->code == 11 || command->code == 12) {
        for (POSITION pos = m_objects.GetHeadPosition(); pos;) DoObjectNodeCommand(m_objects.GetNext(pos), hit, command);
        RecalcBounds(1);
        return nullptr;
    }
    CObject* target = HitObject(m_objects, hit);
    if (!target) return nullptr;
    if (command->code != 2) {
        DoObjectNodeCommand(target, hit, command);
        RecalcBounds(1);
        return nullptr;
    }
    // A break of a rail.
    CCurve *r1 = nullptr, *r2 = nullptr;
    CEdCurve* e = nullptr;
    // The rails are looked up before the break, while the stroke still has its unbroken form.
    const int kind = GetRails(&r1, &r2, &e);
    CObject* secondPart = subnodes::Command(target, hit, command);
    if (!secondPart) return nullptr;
    CObject* otherPart = nullptr;
    CObject* otherRail = nullptr;
    // The partner is broken along only if the target is one of the two rails, there is no
    // CEdCurve, and the target is not an AlterCurve.
    if (kind == 0 && (target == r1 || target == r2) && !e && ObjectTypeOf(target) != ObjectType::AlterCurve) {
        otherRail = target == r1 ? r2 : r1;
        auto* other = static_cast<CCurve*>(otherRail);
        // The other rail breaks at its node of the same index.
        const int index = static_cast<CCurve*>(target)->GetNodeCount() - 1;
        POSITION node = other->m_nodes.FindIndex(index);
        if (node && other->CanBreakAtNode(node)) otherPart = other->BreakAtNode(node);
    }
    auto* fresh = new CStroke;
    fresh->m_header = m_header;
    fresh->m_style = m_style;
    // With no piece of the other rail there is nothing to wait for, so placedOther starts out
    // true. Otherwise each flag turns true when its piece takes the place of its rail in the new
    // list.
    bool placed = false, placedOther = !otherPart;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        CObject* obj = m_objects.GetNext(pos);
        if (obj == target) {
            fresh->m_objects.AddTail(secondPart);
            placed = true;
        } else if (obj == otherRail && otherPart) {
            fresh->m_objects.AddTail(otherPart);
            placedOther = true;
        } else if (CObject* copy = CloneObject(obj)) {
            fresh->m_objects.AddTail(copy);
        }
    }
    if (!placed || !placedOther) {
        delete fresh;
        auto* group = new CGroup;
        if (!placed) group->AddObject(secondPart);
        if (otherPart && !placedOther) group->AddObject(otherPart);
        return group;
    }
    UpdateLinkPoints(2);
    fresh->UpdateLinkPoints(1);
    // The new stroke got clones of the remaining objects, so both strokes begin with the same
    // cross lines; each drops its strays before its box is measured.
    RemoveStrayCrossLines();
    fresh->RemoveStrayCrossLines();
    fresh->m_bSelected = m_bSelected;
    fresh->m_nEditing = m_nEditing;
    RecalcBounds(1);
    fresh->RecalcBounds(1);
    return fresh;
}

void CStroke::DrawHitNodeMark(DrawContext* ctx, const HitTestInfo* hit) {
    if (CObject* obj = HitObject(m_objects, hit)) DrawObjectHitMark(obj, ctx, hit);
}

int CStroke::SetHitNodeSelected(const HitTestInfo* hit, int value) {
    CObject* obj = HitObject(m_objects, hit);
    // If the hit names no object of this stroke, the caller's value comes back unchanged.
    return obj ? SetObjectHitNodeSelected(obj, hit, value) : value;
}

int CStroke::ApplyEnvelope(const CArtTextEnvelope* envelope, int band, const AffineMatrix* m) {
    int any = 0;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        CObject* obj = m_objects.GetNext(pos);
        const ObjectType t = ObjectTypeOf(obj);
        if (t == ObjectType::Point) any |= static_cast<CPOINT*>(obj)->ApplyEnvelope(envelope, band, m, TRUE);
        else if (t == ObjectType::Line) any |= static_cast<CLine*>(obj)->MapThroughEnvelope(envelope, band, m, TRUE);
        else if (t == ObjectType::EdCurve) {
            auto* e = static_cast<CEdCurve*>(obj);
            // An EdCurve is mapped with FALSE, then regenerated and measured once, in that order,
            // so that its box fits the regenerated shape. It is tested ahead of the general node
            // curves to get this treatment.
            any |= e->ApplyEnvelope(envelope, band, m, FALSE);
            e->Regenerate();
            e->RecalcBounds(TRUE);
        } else if (IsNodeCurveType(t)) any |= static_cast<CCurve*>(obj)->ApplyEnvelope(envelope, band, m, TRUE);
        else if (t == ObjectType::AlterCurve) any |= AsAlter(obj)->ApplyEnvelope(envelope, band, m);
    }
    RecalcBounds(1);
    return any ? 1 : 0;
}

// Works like ApplyEnvelope, with a character layout and an index in place of the envelope and
// band. Types not named in the chain stay as they are, and the result is 1 if any object reported
// a change.
int CStroke::ApplyCharLayout(const CArtTextCharLayout* layout, int index, const AffineMatrix* m) {
    int any = 0;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        CObject* obj = m_objects.GetNext(pos);
        const ObjectType t = ObjectTypeOf(obj);
        if (t == ObjectType::Point) any |= static_cast<CPOINT*>(obj)->ApplyEnvelopeObject(layout, index, m, TRUE);
        else if (t == ObjectType::Line) any |= static_cast<CLine*>(obj)->MapThroughCharLayout(layout, index, m, TRUE);
        else if (t == ObjectType::EdCurve) {
            auto* e = static_cast<CEdCurve*>(obj);
            any |= e->ApplyEnvelopeObject(layout, index, m, FALSE);
            e->Regenerate();
            e->RecalcBounds(TRUE);
        } else if (IsNodeCurveType(t)) any |= static_cast<CCurve*>(obj)->ApplyEnvelopeObject(layout, index, m, TRUE);
        else if (t == ObjectType::AlterCurve) any |= AsAlter(obj)->ApplyEnvelopeObject(layout, index, m);
    }
    RecalcBounds(1);
    return any ? 1 : 0;
}
