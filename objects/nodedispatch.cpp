// The node-editing operations of the shape/node tool, routed on the object's
// type code: plain curves through CCurve's node editing, the offset curve
// through its own selection rules, the simple shapes and the two-sided
// curve through their members, stitch objects through their guides.
#include "lettering/text.h"
#include "objects/circle.h"
#include "objects/edcurve.h"
#include "objects/ellipse.h"
#include "objects/line.h"
#include "objects/objectcasts.h"
#include "objects/objectdispatch.h"
#include "objects/point.h"
#include "objects/polygon.h"
#include "objects/rectangle.h"
#include "objects/stitchrun.h"

namespace {

// Curves that clear and deselect through the plain node list (all node
// curves but the offset curve).
bool IsPlainNodeCurve(int t) { return IsNodeCurveType(t) && t != kTypeEdCurve; }
// Curves with node insertion, node search and node commands.
bool TakesNodeInsertion(int t) { return t == kTypeCurve || t == kTypeEdCurve || (t >= 11 && t <= 14); }
bool IsShapeCode(int t) {
    return t == kTypePoint || t == kTypeLine || t == kTypeRectangle || t == kTypeTrapezia || t == kTypeCircle;
}
// The codes without nodes whose rows answer without touching them.
bool IsNodelessCode(int t) { return t == kTypeImage || t == kTypeTape || t == kTypeGroup || t == kTypeOle; }

// Calls f with the shape as its own class (point, line, rectangle or
// trapezium, circle); the shapes share their member names, not a base.
template <class F>
int WithShape(const CObject* obj, int t, F f) {
    auto* o = const_cast<CObject*>(obj);
    switch (t) {
    case kTypePoint: return f(static_cast<CPOINT*>(o));
    case kTypeLine: return f(static_cast<CLine*>(o));
    case kTypeRectangle: case kTypeTrapezia: return f(static_cast<CRectangle*>(o));
    case kTypeCircle: return f(static_cast<CCircle*>(o));
    default: return 0;
    }
}

CEdCurve* AsEdCurve(const CObject* obj) { return const_cast<CEdCurve*>(static_cast<const CEdCurve*>(obj)); }

}  // namespace

int ClearObjectNodeSelection(CObject* obj, int leaveEditing) {
    if (!obj) return 0;
    const int t = GetObjectType(obj);
    if (t == -1) return -1;
    if (IsPlainNodeCurve(t)) CPolygon::DeselectAllNodes(AsCurve(obj), leaveEditing);
    else if (t == kTypeEdCurve) AsEdCurve(obj)->ClearNodeSelection(leaveEditing);
    else if (t == kTypeAlterCurve) AsAlter(obj)->ClearNodeSelection(leaveEditing);
    else if (t == kTypeText) static_cast<CText*>(obj)->ClearNodeSelection(leaveEditing);
    else if (IsStitchCode(t)) return AsStitch(obj)->ClearNodeSelection(leaveEditing);
    else if (IsShapeCode(t)) WithShape(obj, t, [&](auto* s) { return s->ClearNodeSelection(leaveEditing); });
    return 1;
}

int DrawObjectNodeEditImage(DrawContext* ctx, CObject* obj, CObject* owner) {
    if (!ctx || !obj) return 0;
    const int t = GetObjectType(obj);
    if (IsNodeCurveType(t)) {
        if (!AsCurve(obj)->m_bNodeEditing) return 0;
        AsCurve(obj)->DrawAllNodeMarks(ctx);
        return 1;
    }
    if (IsShapeCode(t)) return WithShape(obj, t, [&](auto* s) { return s->DrawNodeEditImage(ctx, owner); });
    return 0;
}

int DeselectObjectNodes(DrawContext* ctx, CObject* obj) {
    const int t = GetObjectType(obj);
    if (t == -1) return -1;
    if (IsPlainNodeCurve(t)) AsCurve(obj)->DeselectAllNodes(ctx);
    else if (t == kTypeEdCurve) AsEdCurve(obj)->DeselectNodes(ctx);
    else if (t == kTypeAlterCurve) AsAlter(obj)->DeselectNodes(ctx);
    else if (t == kTypeText) static_cast<CText*>(obj)->DeselectNodes(ctx);
    else if (IsStitchCode(t)) return AsStitch(obj)->DeselectNodes(ctx);
    else if (IsShapeCode(t)) WithShape(obj, t, [&](auto* s) { return s->DeselectNodes(ctx); });
    return 1;
}

int HasSelectedNodes(const CObject* obj, int mode, const CObject* owner) {
    const int t = GetObjectType(obj);
    if (IsNodeCurveType(t)) return AsCurve(obj)->HasSelectedNodes() ? 1 : 0;
    if (t == kTypeAlterCurve) return AsAlter(obj)->HasSelectedNodes(mode, nullptr) ? 1 : 0;
    if (IsStitchCode(t)) return AsStitch(obj)->IsInGuideList(mode, owner ? owner : obj);
    if (IsShapeCode(t))
        return WithShape(obj, t, [&](auto* s) { return s->TestNodes(mode, const_cast<CObject*>(owner)); });
    return 0;
}

int DeleteSelectedNodes(DrawContext* ctx, CObject* obj, CObject*) {
    const int t = GetObjectType(obj);
    switch (t) {
    case kTypeCurve: case 11: case 12: case 13: case 14: return AsCurve(obj)->DeleteSelectedNodes(ctx);
    case kTypeEdCurve: return AsEdCurve(obj)->DeleteSelectedNodes(ctx);
    case 7: return static_cast<CEllipse*>(obj)->DeleteSelectedNodes(ctx);
    case 8: return static_cast<CPolygon*>(obj)->DeleteSelectedNodes(ctx);
    case kTypeAlterCurve: {
        // The two-sided curve answers whether anything went; its holder
        // removes it only once a side has no node left.
        CAlterCurve* a = AsAlter(obj);
        if (!a->DeleteSelectedNodes(ctx, nullptr)) return 0;
        return a->m_side[0].m_nodes.IsEmpty() || a->m_side[1].m_nodes.IsEmpty() ? 1 : 0;
    }
    case kTypeText: return static_cast<CText*>(obj)->DeletePickedCells(ctx, nullptr);
    default: break;
    }
    if (IsStitchCode(t)) return AsStitch(obj)->DeleteSelectedNodes(ctx, nullptr);
    // The simple shapes keep their nodes: their node count is fixed.
    return 0;
}

int IsObjectNodePicked(const CObject* obj, const HitTestInfo* hit) {
    const int t = GetObjectType(obj);
    if (IsNodeCurveType(t)) return CEdCurve::IsHitNodeSelected(AsCurve(obj), hit);
    if (t == kTypeAlterCurve) return AsAlter(obj)->IsHitNodeSelected(hit) ? 1 : 0;
    if (t == kTypeText) return static_cast<const CText*>(obj)->IsNodePicked(hit);
    if (IsStitchCode(t)) return AsStitch(obj)->IsNodePicked(hit);
    if (IsShapeCode(t)) return WithShape(obj, t, [&](auto* s) { return s->IsNodePicked(hit); });
    return 0;
}

int SetObjectHitNodeSelected(CObject* obj, const HitTestInfo* hit, int value) {
    const int t = GetObjectType(obj);
    if (IsNodeCurveType(t)) return AsCurve(obj)->SetHitNodeSelected(hit, value);
    if (t == kTypeAlterCurve) {
        const int previous = AsAlter(obj)->IsHitNodeSelected(hit) ? 1 : 0;
        AsAlter(obj)->SetHitNodeSelected(hit, value);
        return previous;
    }
    if (IsStitchCode(t)) return AsStitch(obj)->SetHitNodeSelected(hit, value);
    if (t == kTypeText) return static_cast<CText*>(obj)->SetHitNodeSelected(hit, value);
    if (IsShapeCode(t)) return WithShape(obj, t, [&](auto* s) { return s->SwapNodePicked(hit, value); });
    return 0;
}

int SelectObjectNodesInRect(DrawContext* ctx, CObject* obj, const RECT* rect, int mode) {
    const int t = GetObjectType(obj);
    if (IsNodeCurveType(t)) AsCurve(obj)->SelectNodesInRect(ctx, rect, mode);
    else if (t == kTypeAlterCurve) AsAlter(obj)->SelectNodesInRect(ctx, rect, mode);
    else if (t == kTypeText && rect) static_cast<CText*>(obj)->SelectNodesInRect(ctx, *rect, mode);
    else if (IsStitchCode(t)) AsStitch(obj)->SelectNodesInRect(ctx, rect, mode);
    else if (IsShapeCode(t) && rect) WithShape(obj, t, [&](auto* s) { return s->SelectNodesInRect(ctx, *rect, mode); });
    else if (!IsShapeCode(t) && !IsNodelessCode(t)) return 0;
    return 1;
}

int SelectObjectNodeByHit(DrawContext* ctx, CObject* obj, const HitTestInfo* hit, int mode) {
    const int t = GetObjectType(obj);
    if (IsNodeCurveType(t)) AsCurve(obj)->SelectNodeByHit(ctx, hit, mode);
    else if (t == kTypeAlterCurve) AsAlter(obj)->SelectNodeByHit(ctx, hit, mode);
    else if (t == kTypeText) static_cast<CText*>(obj)->SelectNodeByHit(ctx, hit, mode);
    else if (IsStitchCode(t)) AsStitch(obj)->SelectHitGuideNode(ctx, hit, mode);
    else if (IsShapeCode(t)) WithShape(obj, t, [&](auto* s) { return s->SelectNodeByHit(ctx, hit, mode); });
    else if (!IsNodelessCode(t)) return 0;
    return 1;
}

int BeginObjectNodeDrag(DrawContext* ctx, CObject* obj, const HitTestInfo* hit, int x, int y) {
    const int t = GetObjectType(obj);
    if (IsNodeCurveType(t)) AsCurve(obj)->BeginNodeDrag(ctx, hit, x, y, x, y);
    else if (t == kTypeAlterCurve) AsAlter(obj)->BeginNodeDrag(ctx, hit, x, y, x, y);
    else if (t == kTypeText) static_cast<CText*>(obj)->BeginNodeDrag(ctx, hit, x, y);
    else if (IsStitchCode(t)) AsStitch(obj)->GuideNodeOpKeep(ctx, hit, x, y);
    else if (IsShapeCode(t)) WithShape(obj, t, [&](auto* s) { return s->BeginNodeDrag(ctx, hit, x, y); });
    else if (!IsNodelessCode(t)) return 0;
    return 1;
}

int EditObjectNode(DrawContext* ctx, CObject* obj, HitTestInfo* hit, int x, int y, int x2, int y2) {
    const int t = GetObjectType(obj);
    if (IsNodeCurveType(t)) return AsCurve(obj)->MoveNodes(ctx, hit, x, y, x2, y2);
    if (t == kTypeAlterCurve) return AsAlter(obj)->MoveNodes(ctx, hit, x, y, x2, y2);
    if (t == kTypeText) return static_cast<CText*>(obj)->MoveNodes(ctx, hit, x, y, x2, y2);
    if (IsStitchCode(t)) return AsStitch(obj)->EditNode(ctx, hit, x, y, x2, y2);
    if (IsShapeCode(t)) return WithShape(obj, t, [&](auto* s) { return s->MoveNodes(ctx, hit, x, y, x2, y2); });
    return 0;
}

int EndObjectNodeDrag(DrawContext* ctx, CObject* obj, const HitTestInfo* hit, int x, int y) {
    const int t = GetObjectType(obj);
    if (IsNodeCurveType(t)) AsCurve(obj)->EndNodeDrag(ctx, hit, x, y, x, y);
    else if (t == kTypeAlterCurve) AsAlter(obj)->EndNodeDrag(ctx, hit, x, y, x, y);
    else if (t == kTypeText) static_cast<CText*>(obj)->EndNodeDrag(ctx, hit, x, y);
    else if (IsStitchCode(t)) AsStitch(obj)->GuideNodeOp(ctx, hit, x, y);
    else if (IsShapeCode(t)) WithShape(obj, t, [&](auto* s) { return s->EndNodeDrag(ctx, hit, x, y); });
    else if (!IsNodelessCode(t)) return 0;
    return 1;
}

int AddObjectNodeAtHit(DrawContext* ctx, CObject* obj, HitTestInfo* hit) {
    const int t = GetObjectType(obj);
    if (TakesNodeInsertion(t)) {
        if (!hit || hit->hitKind != 3) return 0;
        // An offset curve takes new nodes on its source only (hit part 2).
        if (t == kTypeEdCurve && hit->resultWords[4] != 2) return 0;
        if (!AsCurve(obj)->InsertNodeAtHit(ctx, hit, nullptr)) return 0;
        if (t == kTypeEdCurve) {
            AsEdCurve(obj)->Regenerate();
            AsEdCurve(obj)->RecalcBounds(TRUE);
        }
        return 1;
    }
    if (t == kTypeAlterCurve) return AsAlter(obj)->InsertNodePair(ctx, hit);
    if (t == kTypeText) return static_cast<CText*>(obj)->EditNode(ctx, hit, 3);
    if (IsStitchCode(t)) return AsStitch(obj)->AddNodeAtHit(ctx, hit);
    return 0;
}

CObject* FindObjectSelectedNode(CObject* obj, HitTestInfo* hit, int first) {
    const int t = GetObjectType(obj);
    if (TakesNodeInsertion(t)) return AsCurve(obj)->FindSelectedNode(hit, first);
    if (t == kTypeAlterCurve) return AsAlter(obj)->FindSelectedNode(hit, first) ? obj : nullptr;
    if (IsStitchCode(t)) return AsStitch(obj)->FindSelectedNode(hit, first);
    return nullptr;
}

void* DoObjectNodeCommand(CObject* obj, HitTestInfo* hit, const NodeCommand* command) {
    const int t = GetObjectType(obj);
    if (TakesNodeInsertion(t)) return AsCurve(obj)->DoNodeCommand(nullptr, hit, command);
    if (t == kTypeAlterCurve) return AsAlter(obj)->DoNodeCommand(hit, command);
    if (t == kTypeWord) return static_cast<CWord*>(obj)->DoNodeCommand(nullptr, hit, command);
    if (t == kTypeText) return static_cast<CText*>(obj)->DoNodeCommand(hit, command);
    if (IsStitchCode(t)) return AsStitch(obj)->DoNodeCommand(hit, command);
    return nullptr;
}

// ---- guide-list helpers ----------------------------------------------------------------

CObject* GetPrimaryOutline(const CObList& guides) {
    CObject* first = nullptr;
    CObject* second = nullptr;
    int count = 0;
    for (POSITION pos = guides.GetHeadPosition(); pos;) {
        CObject* g = guides.GetNext(pos);
        const ObjectStyle* s = GetObjectRoleField(g);
        if (!s || s->role != kRoleOutline) continue;
        if (++count == 1) first = g;
        else if (count == 2) second = g;
    }
    if (count == 2) return second;
    if (count != 1) return nullptr;
    const int t = GetObjectType(first);
    return t == kTypeEdCurve || t == kTypeWord || t == kTypeText || t == kTypeStroke || t == kTypeAlterCurve ? first
                                                                                                             : nullptr;
}

int TestObjectNodeInList(const CObList& list, int mode, const CObject* owner) {
    for (POSITION pos = list.GetHeadPosition(); pos;)
        if (HasSelectedNodes(list.GetNext(pos), mode, owner)) return 1;
    return 0;
}
