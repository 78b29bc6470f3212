#include "lettering/subnodes.h"

#include "foundation/hittest.h"
#include "objects/curve.h"
#include "objects/line.h"
#include "objects/objectdispatch.h"
#include "objects/point.h"

namespace subnodes {
namespace {

CCurve* Curve(CObject* obj) { return IsNodeCurveType(GetObjectType(obj)) ? static_cast<CCurve*>(obj) : nullptr; }
CPOINT* Point(CObject* obj) { return GetObjectType(obj) == kTypePoint ? static_cast<CPOINT*>(obj) : nullptr; }
CLine* Line(CObject* obj) { return GetObjectType(obj) == kTypeLine ? static_cast<CLine*>(obj) : nullptr; }

}  // namespace

int CanEdit(CObject* obj, const HitTestInfo* hit) {
    if (CCurve* c = Curve(obj)) return c->CanEditNodes(hit);
    if (CPOINT* p = Point(obj)) return p->IsArmed();
    if (CLine* l = Line(obj)) return l->IsArmed();
    return 0;
}

int BeginDrag(CObject* obj, DrawContext* ctx, const HitTestInfo* hit, int x, int y) {
    if (CCurve* c = Curve(obj)) return c->BeginNodeDrag(ctx, hit, x, y, x, y);
    if (CPOINT* p = Point(obj)) return p->BeginNodeDrag(ctx, hit, x, y);
    if (CLine* l = Line(obj)) return l->BeginNodeDrag(ctx, hit, x, y);
    return 0;
}

int Move(CObject* obj, DrawContext* ctx, HitTestInfo* hit, int x0, int y0, int x1, int y1) {
    if (CCurve* c = Curve(obj)) return c->MoveNodes(ctx, hit, x0, y0, x1, y1);
    if (CPOINT* p = Point(obj)) return p->MoveNodes(ctx, hit, x0, y0, x1, y1);
    if (CLine* l = Line(obj)) return l->MoveNodes(ctx, hit, x0, y0, x1, y1);
    return 0;
}

int EndDrag(CObject* obj, DrawContext* ctx, const HitTestInfo* hit, int x, int y) {
    if (CCurve* c = Curve(obj)) return c->EndNodeDrag(ctx, hit, x, y, x, y);
    if (CPOINT* p = Point(obj)) return p->EndNodeDrag(ctx, hit, x, y);
    if (CLine* l = Line(obj)) return l->EndNodeDrag(ctx, hit, x, y);
    return 0;
}

int HasPicked(CObject* obj) {
    if (CCurve* c = Curve(obj)) return c->HasSelectedNodes() ? 1 : 0;
    if (CPOINT* p = Point(obj)) return p->m_nCount >= 1 && p->m_bNodeSelected;
    if (CLine* l = Line(obj)) return (l->m_nCount >= 1 && l->m_bNodeSelected[0]) || (l->m_nCount >= 2 && l->m_bNodeSelected[1]);
    return 0;
}

int DeletePicked(CObject* obj, DrawContext* ctx) {
    if (!HasPicked(obj)) return -1;
    if (CCurve* c = Curve(obj)) {
        const int empty = c->DeleteSelectedNodes(ctx);
        return empty || c->GetNodeCount() < 2 ? 1 : 0;
    }
    // A point or line with a picked node is deleted whole.
    return 1;
}

void Clear(CObject* obj, int flag) {
    if (CCurve* c = Curve(obj)) {
        for (POSITION pos = c->m_nodes.GetHeadPosition(); pos;) c->m_nodes.GetNext(pos).code3 = 0;
        if (flag) c->SetNodeEditMode(FALSE);
    } else if (CPOINT* p = Point(obj)) {
        p->ClearNodeSelection(flag);
    } else if (CLine* l = Line(obj)) {
        l->ClearNodeSelection(flag);
    }
}

void Deselect(CObject* obj, DrawContext* ctx) {
    if (CCurve* c = Curve(obj)) c->DeselectAllNodes(ctx);
    else if (CPOINT* p = Point(obj)) p->DeselectNodes(ctx);
    else if (CLine* l = Line(obj)) l->DeselectNodes(ctx);
}

int IsPicked(CObject* obj, const HitTestInfo* hit) {
    if (CCurve* c = Curve(obj)) return c->FindSelectedNode(const_cast<HitTestInfo*>(hit), FALSE) ? 1 : 0;
    if (CPOINT* p = Point(obj)) return p->IsNodePicked(hit);
    if (CLine* l = Line(obj)) return l->IsNodePicked(hit);
    return 0;
}

int SelectInRect(CObject* obj, DrawContext* ctx, const RECT& rect, int mode) {
    if (CCurve* c = Curve(obj)) return c->SelectNodesInRect(ctx, &rect, mode);
    if (CPOINT* p = Point(obj)) return p->SelectNodesInRect(ctx, rect, mode);
    if (CLine* l = Line(obj)) return l->SelectNodesInRect(ctx, rect, mode);
    return 0;
}

int SelectByHit(CObject* obj, DrawContext* ctx, const HitTestInfo* hit, int mode) {
    if (CCurve* c = Curve(obj)) return c->SelectNodeByHit(ctx, hit, mode);
    if (CPOINT* p = Point(obj)) return p->SelectNodeByHit(ctx, hit, mode);
    if (CLine* l = Line(obj)) return l->SelectNodeByHit(ctx, hit, mode);
    return 0;
}

int SetHitSelected(CObject* obj, const HitTestInfo* hit, int value) {
    if (CCurve* c = Curve(obj)) return c->SetHitNodeSelected(hit, value);
    if (CPOINT* p = Point(obj)) return p->SwapNodePicked(hit, value);
    if (CLine* l = Line(obj)) return l->SwapNodePicked(hit, value);
    return value;
}

void DrawHitMark(CObject* obj, DrawContext* ctx, const HitTestInfo* hit) {
    if (CCurve* c = Curve(obj)) c->DrawHitNodeMark(ctx, hit);
    else if (CPOINT* p = Point(obj)) p->DrawHitNodeMark(ctx, hit);
    else if (CLine* l = Line(obj)) l->DrawHitNodeMark(ctx, hit);
}

void DrawMarks(CObject* obj, DrawContext* ctx) {
    if (CCurve* c = Curve(obj)) c->DrawAllNodeMarks(ctx);
    else if (CPOINT* p = Point(obj)) p->DrawAllNodeMarks(ctx);
    else if (CLine* l = Line(obj)) l->DrawAllNodeMarks(ctx);
}

void SetEditing(CObject* obj, int on) {
    if (CCurve* c = Curve(obj)) c->SetNodeEditMode(on ? TRUE : FALSE);
    else if (CPOINT* p = Point(obj)) p->SetNodeEditMode(on);
    else if (CLine* l = Line(obj)) l->SetNodeEditMode(on);
    else SetObjectEditing(obj, on, nullptr);
}

CObject* Command(CObject* obj, DrawContext* ctx, HitTestInfo* hit, const NodeCommand* command) {
    CCurve* c = Curve(obj);
    if (!c) return nullptr;
    void* r = c->DoNodeCommand(ctx, hit, command);
    // A break answers the split-off curve; other commands the curve or a node.
    if (command && command->code == 2 && r && r != c) return static_cast<CObject*>(static_cast<CCurve*>(r));
    return nullptr;
}

}  // namespace subnodes
