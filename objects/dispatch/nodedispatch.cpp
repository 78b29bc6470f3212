// The node-editing operations of the shape/node tool, routed on the object's
// type code: plain curves through CCurve's node editing, the offset curve
// through its own selection rules, the simple shapes and the two-sided
// curve through their members, stitch objects through their guides.
#include "lettering/text.h"
#include "lettering/word.h"
#include "objects/shapes/circle.h"
#include "objects/curves/edcurve.h"
#include "objects/shapes/ellipse.h"
#include "objects/shapes/line.h"
#include "objects/dispatch/objectcasts.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/point.h"
#include "objects/shapes/polygon.h"
#include "objects/shapes/rectangle.h"
#include "objects/stitchrun.h"

namespace {

// Curves that clear and deselect through the plain node list (all node
// curves but the offset curve).
bool IsPlainNodeCurve(int t) { return IsNodeCurveType(t) && t != kTypeEdCurve; }
// Curves with node insertion, node search and node commands.
bool TakesNodeInsertion(int t) { return t == kTypeCurve || t == kTypeEdCurve || (t >= 11 && t <= 14); }
// Must list the same codes as the switch in WithShape; a code accepted here but absent there would
// do nothing and answer 0.
bool IsShapeCode(int t) {
    return t == kTypePoint || t == kTypeLine || t == kTypeRectangle || t == kTypeTrapezia || t == kTypeCircle;
}
// The codes without nodes whose rows answer without touching them.
bool IsNodelessCode(int t) { return t == kTypeImage || t == kTypeTape || t == kTypeGroup || t == kTypeOle; }

// Calls f with the shape as its own class (point, line, rectangle or
// trapezium, circle); the shapes share their member names, not a base.
template <class F>
int WithShape(const CObject* obj, int t, F f) {
    // Const is dropped here so that queries and edits can share one switch. A caller that holds a
    // const object must pass an f that only reads.
    auto* o = const_cast<CObject*>(obj);
    // The casts are unchecked, so t has to be the object's own type code. A generic f is compiled
    // for all four classes, so each of them must offer the member it calls.
    switch (t) {
    case kTypePoint: return f(static_cast<CPOINT*>(o));
    case kTypeLine: return f(static_cast<CLine*>(o));
    case kTypeRectangle: case kTypeTrapezia: return f(static_cast<CRectangle*>(o));
    case kTypeCircle: return f(static_cast<CCircle*>(o));
    default: return 0;
    }
}

// An unchecked cast that also drops const; call it only once the type is known to be the offset
// curve.
CEdCurve* AsEdCurve(const CObject* obj) { return const_cast<CEdCurve*>(static_cast<const CEdCurve*>(obj)); }

}  // namespace

// Answers 0 for a null object, -1 when it has no known type, and otherwise 1, even for types with
// nothing to clear. Only stitch objects pass on their own result.
int ClearObjectNodeSelection(CObject* obj, int leaveEditing) {
    if (!obj) return 0;
    const ObjectType t = ObjectTypeOf(obj);
    if (t == ObjectType::None) return -1;
    // The offset curve is kept out of this branch because it clears its selection by its own rules
    // in the next one.
    if (IsPlainNodeCurve(ToTypeCode(t))) CPolygon::DeselectAllNodes(AsCurve(obj), leaveEditing);
    else if (t == ObjectType::EdCurve) AsEdCurve(obj)->ClearNodeSelection(leaveEditing);
    else if (t == ObjectType::AlterCurve) AsAlter(obj)->ClearNodeSelection(leaveEditing);
    else if (t == ObjectType::Text) static_cast<CText*>(obj)->ClearNodeSelection(leaveEditing);
    else if (t == ObjectType::Word) static_cast<CWord*>(obj)->ClearNodeSelection(leaveEditing);
    else if (IsStitchCode(t)) return AsStitch(obj)->ClearNodeSelection(leaveEditing);
    else if (IsShapeCode(ToTypeCode(t))) WithShape(obj, ToTypeCode(t), [&](auto* s) { return s->ClearNodeSelection(leaveEditing); });
    return 1;
}

// Tells whether this call had marks to draw. Only node curves and the simple shapes are served;
// text, words, two-sided curves and stitch objects answer 0.
int DrawObjectNodeEditImage(DrawContext* ctx, CObject* obj, CObject* owner) {
    if (!ctx || !obj) return 0;
    const ObjectType t = ObjectTypeOf(obj);
    if (IsNodeCurveType(t)) {
        // A curve shows its marks only while node editing is on.
        if (!AsCurve(obj)->m_bNodeEditing) return 0;
        AsCurve(obj)->DrawAllNodeMarks(ctx);
        return 1;
    }
    if (IsShapeCode(ToTypeCode(t))) return WithShape(obj, ToTypeCode(t), [&](auto* s) { return s->DrawNodeEditImage(ctx, owner); });
    return 0;
}

// Takes the same routes as ClearObjectNodeSelection, but hands each object the draw context and no
// leave-editing flag. Again only the stitch result is passed on, and the other known types answer
// 1.
int DeselectObjectNodes(DrawContext* ctx, CObject* obj) {
    const ObjectType t = ObjectTypeOf(obj);
    if (t == ObjectType::None) return -1;
    if (IsPlainNodeCurve(ToTypeCode(t))) AsCurve(obj)->DeselectAllNodes(ctx);
    else if (t == ObjectType::EdCurve) AsEdCurve(obj)->DeselectNodes(ctx);
    else if (t == ObjectType::AlterCurve) AsAlter(obj)->DeselectNodes(ctx);
    else if (t == ObjectType::Text) static_cast<CText*>(obj)->DeselectNodes(ctx);
    else if (t == ObjectType::Word) static_cast<CWord*>(obj)->DeselectNodes(ctx);
    else if (IsStitchCode(t)) return AsStitch(obj)->DeselectNodes(ctx);
    else if (IsShapeCode(ToTypeCode(t))) WithShape(obj, ToTypeCode(t), [&](auto* s) { return s->DeselectNodes(ctx); });
    return 1;
}

// Node curves ignore both mode and owner, and the two-sided curve ignores owner; the other types
// get both.
int HasSelectedNodes(const CObject* obj, int mode, const CObject* owner) {
    const ObjectType t = ObjectTypeOf(obj);
    if (IsNodeCurveType(t)) return AsCurve(obj)->HasSelectedNodes() ? 1 : 0;
    if (t == ObjectType::AlterCurve) return AsAlter(obj)->HasSelectedNodes(mode, nullptr) ? 1 : 0;
    if (t == ObjectType::Text) return static_cast<const CText*>(obj)->HasSelectedNodes(mode, owner);
    if (t == ObjectType::Word) return static_cast<const CWord*>(obj)->HasSelectedNodes(mode, owner);
    // Without an owner the stitch object stands in as its own.
    if (IsStitchCode(t)) return AsStitch(obj)->IsInGuideList(mode, owner ? owner : obj);
    if (IsShapeCode(ToTypeCode(t)))
        return WithShape(obj, ToTypeCode(t), [&](auto* s) { return s->TestNodes(mode, const_cast<CObject*>(owner)); });
    return 0;
}

int DeleteSelectedNodes(DrawContext* ctx, CObject* obj, CObject* owner) {
    const ObjectType t = ObjectTypeOf(obj);
    switch (t) {
    // The switch has no default, so a compiler that checks enum switches can point out a type
    // added later without a row.
    case ObjectType::Curve: case ObjectType::PolyLine: case ObjectType::Spline: case ObjectType::Bezier: case ObjectType::Arc3: return AsCurve(obj)->DeleteSelectedNodes(ctx);
    case ObjectType::EdCurve: return AsEdCurve(obj)->DeleteSelectedNodes(ctx);
    case ObjectType::Ellipse: return static_cast<CEllipse*>(obj)->DeleteSelectedNodes(ctx);
    case ObjectType::Polygon: return static_cast<CPolygon*>(obj)->DeleteSelectedNodes(ctx);
    case ObjectType::AlterCurve: {
        // The two-sided curve answers whether anything went; its holder
        // removes it only once a side has no node left.
        CAlterCurve* a = AsAlter(obj);
        // A 0 does not mean that no node went. If a side with two nodes loses one, the answer is 0
        // and the object stays; if it loses both, the answer is 1.
        if (!a->DeleteSelectedNodes(ctx, nullptr)) return 0;
        return a->m_side[0].m_nodes.IsEmpty() || a->m_side[1].m_nodes.IsEmpty() ? 1 : 0;
    }
    case ObjectType::Text: return static_cast<CText*>(obj)->DeletePickedCells(ctx, nullptr);
    case ObjectType::Word: return static_cast<CWord*>(obj)->DeleteNodes(ctx);
    // A shape cannot lose single nodes: with a node selected it is erased
    // and answers that it is gone, and its holder removes it whole. A guide
    // its stitch object must keep answers that nothing went.
    case ObjectType::Point: case ObjectType::Line: case ObjectType::Rectangle: case ObjectType::Circle:
    case ObjectType::Trapezia:
        return WithShape(obj, ToTypeCode(t), [&](auto* s) { return s->DrawNodeEditImage(ctx, owner); });
    case ObjectType::Grid: case ObjectType::GuideLine: case ObjectType::Stroke: case ObjectType::Image:
    case ObjectType::Tape: case ObjectType::Group: case ObjectType::Ole:
    CASE_STITCH_OBJECT_TYPES:
    CASE_PATTERN_OBJECT_TYPES:
    CASE_UNSERVED_OBJECT_TYPES: break;
    }
    // The types that break out of the switch arrive here, and only the stitch objects among them
    // have nodes to delete; the rest answer 0.
    if (IsStitchCode(t)) return AsStitch(obj)->DeleteSelectedNodes(ctx, nullptr);
    return 0;
}

// One static test of the offset curve class serves all node curves, plain ones included, as it
// takes the curve as an argument.
int IsObjectNodePicked(const CObject* obj, const HitTestInfo* hit) {
    const ObjectType t = ObjectTypeOf(obj);
    if (IsNodeCurveType(t)) return CEdCurve::IsHitNodeSelected(AsCurve(obj), hit);
    if (t == ObjectType::AlterCurve) return AsAlter(obj)->IsHitNodeSelected(hit) ? 1 : 0;
    if (t == ObjectType::Text) return static_cast<const CText*>(obj)->IsNodePicked(hit);
    if (t == ObjectType::Word) return static_cast<const CWord*>(obj)->IsNodePicked(hit);
    if (IsStitchCode(t)) return AsStitch(obj)->IsNodePicked(hit);
    if (IsShapeCode(ToTypeCode(t))) return WithShape(obj, ToTypeCode(t), [&](auto* s) { return s->IsNodePicked(hit); });
    return 0;
}

// Sets the selected state of the hit node and gives back the earlier one, so a caller can restore
// it later: clearing a selected node answers 1.
int SetObjectHitNodeSelected(CObject* obj, const HitTestInfo* hit, int value) {
    const ObjectType t = ObjectTypeOf(obj);
    if (IsNodeCurveType(t)) return AsCurve(obj)->SetHitNodeSelected(hit, value);
    if (t == ObjectType::AlterCurve) {
        // Read before the setter runs, or the answer would be the new state.
        const int previous = AsAlter(obj)->IsHitNodeSelected(hit) ? 1 : 0;
        AsAlter(obj)->SetHitNodeSelected(hit, value);
        return previous;
    }
    if (IsStitchCode(t)) return AsStitch(obj)->SetHitNodeSelected(hit, value);
    if (t == ObjectType::Text) return static_cast<CText*>(obj)->SetHitNodeSelected(hit, value);
    if (t == ObjectType::Word) return static_cast<CWord*>(obj)->SetHitNodeSelected(hit, value);
    if (IsShapeCode(ToTypeCode(t))) return WithShape(obj, ToTypeCode(t), [&](auto* s) { return s->SwapNodePicked(hit, value); });
    return 0;
}

// The answer says whether the type is served, not whether a node was selected. Text, words and
// shapes take the rectangle by reference, so they are tested for null first; curves, two-sided
// curves and stitch objects get the pointer as it is. With a null rectangle a shape still answers
// 1, while text and words answer 0.
int SelectObjectNodesInRect(DrawContext* ctx, CObject* obj, const RECT* rect, int mode) {
    const ObjectType t = ObjectTypeOf(obj);
    if (IsNodeCurveType(t)) AsCurve(obj)->SelectNodesInRect(ctx, rect, mode);
    else if (t == ObjectType::AlterCurve) AsAlter(obj)->SelectNodesInRect(ctx, rect, mode);
    else if (t == ObjectType::Text && rect) static_cast<CText*>(obj)->SelectNodesInRect(ctx, *rect, mode);
    else if (t == ObjectType::Word && rect) static_cast<CWord*>(obj)->SelectNodesInRect(ctx, *rect, mode);
    else if (IsStitchCode(t)) AsStitch(obj)->SelectNodesInRect(ctx, rect, mode);
    else if (IsShapeCode(ToTypeCode(t)) && rect) WithShape(obj, ToTypeCode(t), [&](auto* s) { return s->SelectNodesInRect(ctx, *rect, mode); });
    else if (!IsShapeCode(ToTypeCode(t)) && !IsNodelessCode(ToTypeCode(t))) return 0;
    return 1;
}

// Images, tapes, groups and OLE objects answer 1 with nothing done, so 1 only means that the type
// has a row here. A type without one answers 0.
int SelectObjectNodeByHit(DrawContext* ctx, CObject* obj, const HitTestInfo* hit, int mode) {
    const ObjectType t = ObjectTypeOf(obj);
    if (IsNodeCurveType(t)) AsCurve(obj)->SelectNodeByHit(ctx, hit, mode);
    else if (t == ObjectType::AlterCurve) AsAlter(obj)->SelectNodeByHit(ctx, hit, mode);
    else if (t == ObjectType::Text) static_cast<CText*>(obj)->SelectNodeByHit(ctx, hit, mode);
    else if (t == ObjectType::Word) static_cast<CWord*>(obj)->SelectNodeByHit(ctx, hit, mode);
    else if (IsStitchCode(t)) AsStitch(obj)->SelectHitGuideNode(ctx, hit, mode);
    else if (IsShapeCode(ToTypeCode(t))) WithShape(obj, ToTypeCode(t), [&](auto* s) { return s->SelectNodeByHit(ctx, hit, mode); });
    else if (!IsNodelessCode(ToTypeCode(t))) return 0;
    return 1;
}

// Opens a node drag that EditObjectNode carries on and EndObjectNodeDrag closes. All three must be
// given the same object, as each picks its route from the type anew.
int BeginObjectNodeDrag(DrawContext* ctx, CObject* obj, const HitTestInfo* hit, int x, int y) {
    const ObjectType t = ObjectTypeOf(obj);
    // The curve forms take two points; a drag begins without any displacement, so both are the
    // same.
    if (IsNodeCurveType(t)) AsCurve(obj)->BeginNodeDrag(ctx, hit, x, y, x, y);
    else if (t == ObjectType::AlterCurve) AsAlter(obj)->BeginNodeDrag(ctx, hit, x, y, x, y);
    else if (t == ObjectType::Text) static_cast<CText*>(obj)->BeginNodeDrag(ctx, hit, x, y);
    else if (t == ObjectType::Word) static_cast<CWord*>(obj)->BeginNodeDrag(ctx, hit, x, y);
    else if (IsStitchCode(t)) AsStitch(obj)->GuideNodeOpKeep(ctx, hit, x, y);
    else if (IsShapeCode(ToTypeCode(t))) WithShape(obj, ToTypeCode(t), [&](auto* s) { return s->BeginNodeDrag(ctx, hit, x, y); });
    else if (!IsNodelessCode(ToTypeCode(t))) return 0;
    return 1;
}

// Passes on what the object's own move answers, unlike the begin and end steps, which answer 1 for
// any served type. Objects without nodes get 0 here. The hit record is not const, so the object
// may write to it.
int EditObjectNode(DrawContext* ctx, CObject* obj, HitTestInfo* hit, int x, int y, int x2, int y2) {
    const ObjectType t = ObjectTypeOf(obj);
    if (IsNodeCurveType(t)) return AsCurve(obj)->MoveNodes(ctx, hit, x, y, x2, y2);
    if (t == ObjectType::AlterCurve) return AsAlter(obj)->MoveNodes(ctx, hit, x, y, x2, y2);
    if (t == ObjectType::Text) return static_cast<CText*>(obj)->MoveNodes(ctx, hit, x, y, x2, y2);
    if (t == ObjectType::Word) return static_cast<CWord*>(obj)->MoveNodes(ctx, hit, x, y, x2, y2);
    if (IsStitchCode(t)) return AsStitch(obj)->EditNode(ctx, hit, x, y, x2, y2);
    if (IsShapeCode(ToTypeCode(t))) return WithShape(obj, ToTypeCode(t), [&](auto* s) { return s->MoveNodes(ctx, hit, x, y, x2, y2); });
    return 0;
}

// Mirrors the routes of BeginObjectNodeDrag; a type added to one needs its row in the other, or a
// drag would open without closing. Stitch objects use a different guide operation at each end.
int EndObjectNodeDrag(DrawContext* ctx, CObject* obj, const HitTestInfo* hit, int x, int y) {
    const ObjectType t = ObjectTypeOf(obj);
    if (IsNodeCurveType(t)) AsCurve(obj)->EndNodeDrag(ctx, hit, x, y, x, y);
    else if (t == ObjectType::AlterCurve) AsAlter(obj)->EndNodeDrag(ctx, hit, x, y, x, y);
    else if (t == ObjectType::Text) static_cast<CText*>(obj)->EndNodeDrag(ctx, hit, x, y);
    else if (t == ObjectType::Word) static_cast<CWord*>(obj)->EndNodeDrag(ctx, hit, x, y);
    else if (IsStitchCode(t)) AsStitch(obj)->GuideNodeOp(ctx, hit, x, y);
    else if (IsShapeCode(ToTypeCode(t))) WithShape(obj, ToTypeCode(t), [&](auto* s) { return s->EndNodeDrag(ctx, hit, x, y); });
    else if (!IsNodelessCode(ToTypeCode(t))) return 0;
    return 1;
}

// The hit is checked here for curves only, and the other types receive it as it came. Simple
// shapes have no row and answer 0, since their nodes are fixed.
int AddObjectNodeAtHit(DrawContext* ctx, CObject* obj, HitTestInfo* hit) {
    const ObjectType t = ObjectTypeOf(obj);
    if (TakesNodeInsertion(ToTypeCode(t))) {
        if (!hit || hit->hitKind != 3) return 0;
        // An offset curve takes new nodes on its source only (hit part 2).
        if (t == ObjectType::EdCurve && hit->resultWords[4] != 2) return 0;
        // A refused insertion leaves early, so an offset curve is not rebuilt for nothing.
        if (!AsCurve(obj)->InsertNodeAtHit(ctx, hit, nullptr)) return 0;
        if (t == ObjectType::EdCurve) {
            // The offset outline is derived from its source, so it is rebuilt after the insertion.
            // The bounds come last because they have to cover the new outline.
            AsEdCurve(obj)->Regenerate();
            AsEdCurve(obj)->RecalcBounds(TRUE);
        }
        return 1;
    }
    if (t == ObjectType::AlterCurve) return AsAlter(obj)->InsertNodePair(ctx, hit);
    if (t == ObjectType::Text) return static_cast<CText*>(obj)->EditNode(ctx, hit, 3);
    if (t == ObjectType::Word) return static_cast<CWord*>(obj)->EditNode(ctx, hit);
    if (IsStitchCode(t)) return AsStitch(obj)->AddNodeAtHit(ctx, hit);
    return 0;
}

// Gives back the object in which a selected node was found, or null. The hit record and the first
// flag go unchanged to the object's own search.
CObject* FindObjectSelectedNode(CObject* obj, HitTestInfo* hit, int first) {
    const ObjectType t = ObjectTypeOf(obj);
    if (TakesNodeInsertion(ToTypeCode(t))) return AsCurve(obj)->FindSelectedNode(hit, first);
    // The two-sided curve only answers yes or no, so the object itself is returned for a yes.
    if (t == ObjectType::AlterCurve) return AsAlter(obj)->FindSelectedNode(hit, first) ? obj : nullptr;
    if (t == ObjectType::Text) return static_cast<CText*>(obj)->FindSelectedNode(hit, first);
    if (t == ObjectType::Word) return static_cast<CWord*>(obj)->FindSelectedNode(hit, first);
    if (IsStitchCode(t)) return AsStitch(obj)->FindSelectedNode(hit, first);
    return nullptr;
}

// What the returned pointer stands for is up to the object and the command; null is also the
// answer for types without node commands.
void* DoObjectNodeCommand(CObject* obj, HitTestInfo* hit, const NodeCommand* command) {
    const ObjectType t = ObjectTypeOf(obj);
    // There is no draw context at this level, so the curve and word forms get null as their first
    // argument.
    if (TakesNodeInsertion(ToTypeCode(t))) return AsCurve(obj)->DoNodeCommand(nullptr, hit, command);
    if (t == ObjectType::AlterCurve) return AsAlter(obj)->DoNodeCommand(hit, command);
    if (t == ObjectType::Word) return static_cast<CWord*>(obj)->DoNodeCommand(nullptr, hit, command);
    if (t == ObjectType::Text) return static_cast<CText*>(obj)->DoNodeCommand(hit, command);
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
        // Guides without a style record, or with another role, do not count.
        if (!s || s->role != kRoleOutline) continue;
        // Counting goes on past two, so that a third outline is noticed and ends in null rather
        // than in the second one.
        if (++count == 1) first = g;
        else if (count == 2) second = g;
    }
    if (count == 2) return second;
    if (count != 1) return nullptr;
    const ObjectType t = ObjectTypeOf(first);
    // A single plain curve is turned down here; only these composite or derived types can serve
    // alone.
    return t == ObjectType::EdCurve || t == ObjectType::Word || t == ObjectType::Text || t == ObjectType::Stroke || t == ObjectType::AlterCurve ? first
                                                                                                             : nullptr;
}

// Stops at the first object that reports a selected node; an empty list answers 0.
int TestObjectNodeInList(const CObList& list, int mode, const CObject* owner) {
    for (POSITION pos = list.GetHeadPosition(); pos;)
        if (HasSelectedNodes(list.GetNext(pos), mode, owner)) return 1;
    return 0;
}
