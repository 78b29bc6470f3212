// Object state, selection filters, selection and editing, refresh, colour
// and drawing, routed on the object's type code.
#include "objects/dispatch/objectcasts.h"
#include "objects/dispatch/needlepointquery.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/dispatch/objecttype.h"
#include "objects/oleobj.h"
#include "image/image.h"

#include "foundation/helpers.h"
#include "foundation/objectcriteria.h"
#include "foundation/records_header.h"
#include "geometry/rectvisible.h"
#include "lettering/stroke.h"
#include "lettering/textguide.h"
#include "objects/curves/altercurve.h"
#include "objects/curves/arc3.h"
#include "objects/curves/bezier.h"
#include "objects/curves/edcurve.h"
#include "objects/shapes/circle.h"
#include "objects/curves/curve.h"
#include "foundation/objectlist.h"
#include "library/motif.h"
#include "objects/fillpatterns.h"
#include "objects/group.h"
#include "objects/shapes/line.h"
#include "objects/shapes/point.h"
#include "objects/shapes/polygon.h"
#include "objects/shapes/rectangle.h"
#include "objects/shapes/trapezium.h"
#include "objects/stitchrun.h"
#include "stitch/stitchcontainer.h"
#include "stitchobjects/tape.h"
#include "view/drawcontext.h"
#include "view/grid.h"

namespace {

constexpr COLORREF kPatternColour = 255;

}  // namespace

void* GetObjectPart(CObject* obj, int part) {
    const ObjectType t = ObjectTypeOf(obj);
    if (IsStitchCode(t) || t == ObjectType::StitchRun || t == ObjectType::StitchFill) return GetStitchObjectPart(obj, ToTypeCode(t), part);
    if (t == ObjectType::Tape) {
        CTape* tape = AsTape(obj);
        switch (part) {
        case kPartLinkLine: return &tape->m_link;
        case kPartCompensation: return &tape->m_compensation;
        case kPartStitch: return &tape->m_stitch;
        default: return nullptr;
        }
    }
    return nullptr;
}

CStitch* GetObjectStitch(CObject* obj) { return static_cast<CStitch*>(GetObjectPart(obj, kPartStitch)); }

const NeedlePoint* GetFirstNeedlePoint(CObject* obj) {
    if (!obj) return nullptr;
    if (ObjectTypeOf(obj) == ObjectType::Group) {
        const CObList& members = AsGroup(obj)->m_members;
        for (POSITION pos = members.GetHeadPosition(); pos;)
            if (const NeedlePoint* p = GetFirstNeedlePoint(members.GetNext(pos))) return p;
        return nullptr;
    }
    const CStitch* stitch = GetObjectStitch(obj);
    return stitch ? stitch->GetFirstPoint(0) : nullptr;
}

int SetObjectNeedle(CObject* obj, int needle) {
    if (!obj || needle < 0 || needle > CNeedleStitch::kMaxAttr) return 0;
    if (ObjectTypeOf(obj) == ObjectType::Group) {
        int any = 0;
        const CObList& members = AsGroup(obj)->m_members;
        for (POSITION pos = members.GetHeadPosition(); pos;) any |= SetObjectNeedle(members.GetNext(pos), needle);
        return any;
    }
    CStitch* stitch = GetObjectStitch(obj);
    if (!stitch) return 0;
    for (POSITION pos = stitch->Blocks().GetHeadPosition(); pos;)
        static_cast<CNeedleStitch*>(stitch->Blocks().GetNext(pos))->SetAttr(needle);
    stitch->SetLeadingAttr(needle);
    return 1;
}

const NeedlePoint* GetLastNeedlePoint(CObject* obj) {
    if (!obj) return nullptr;
    if (ObjectTypeOf(obj) == ObjectType::Group) {
        const CObList& members = AsGroup(obj)->m_members;
        for (POSITION pos = members.GetTailPosition(); pos;)
            if (const NeedlePoint* p = GetLastNeedlePoint(members.GetPrev(pos))) return p;
        return nullptr;
    }
    const CStitch* stitch = GetObjectStitch(obj);
    return stitch ? stitch->GetLastPoint(0) : nullptr;
}

// ---- header and style ------------------------------------------------------

DrawObjectHeader* GetObjectHeader(const CObject* obj) {
    const ObjectType t = ObjectTypeOf(obj);
    if (IsNodeCurveType(t)) return &AsCurve(obj)->m_header;
    if (IsStitchCode(t)) return &AsStitch(obj)->m_header;
    switch (t) {
    case ObjectType::Line: return &const_cast<CLine*>(static_cast<const CLine*>(obj))->m_header;
    case ObjectType::Point: return &const_cast<CPOINT*>(static_cast<const CPOINT*>(obj))->m_header;
    case ObjectType::Rectangle: return &const_cast<CRectangle*>(static_cast<const CRectangle*>(obj))->m_header;
    case ObjectType::Trapezia: return &const_cast<CTrapezia*>(static_cast<const CTrapezia*>(obj))->m_header;
    case ObjectType::Ole: return &const_cast<COleObj*>(static_cast<const COleObj*>(obj))->m_header;
    case ObjectType::Image: return &const_cast<CImage*>(static_cast<const CImage*>(obj))->m_header;
    case ObjectType::Circle: return &const_cast<CCircle*>(static_cast<const CCircle*>(obj))->m_header;
    case ObjectType::Word: return &const_cast<CWord*>(static_cast<const CWord*>(obj))->m_header;
    case ObjectType::Text: return &const_cast<CText*>(static_cast<const CText*>(obj))->m_header;
    case ObjectType::Stroke: return &const_cast<CStroke*>(static_cast<const CStroke*>(obj))->m_header;
    case ObjectType::Tape: return &AsTape(obj)->m_header;
    case ObjectType::Group: return &AsGroup(obj)->m_header;
    case ObjectType::Grid: return &const_cast<CGrid*>(static_cast<const CGrid*>(obj))->m_header;
    case ObjectType::GuideLine: return &const_cast<CGuideLine*>(static_cast<const CGuideLine*>(obj))->m_header;
    case ObjectType::AlterCurve: return &AsAlter(obj)->m_header;
    case ObjectType::Curve: case ObjectType::EdCurve: case ObjectType::Ellipse: case ObjectType::Polygon:
    case ObjectType::PolyLine: case ObjectType::Spline: case ObjectType::Bezier: case ObjectType::Arc3:
    CASE_STITCH_OBJECT_TYPES:
    CASE_PATTERN_OBJECT_TYPES:
    CASE_UNSERVED_OBJECT_TYPES: return nullptr;
    }
    return nullptr;
}

int GetObjectRect(const CObject* obj, RECT& rect) {
    if (const DrawObjectHeader* h = GetObjectHeader(obj)) {
        rect = h->bounds;
        return 1;
    }
    rect = {0, 0, 0, 0};
    return 0;
}

namespace {

// The selected and node-editing flags of the classes that have them; false
// for unserved codes.
template <class Shape>
bool FlagsOf(CObject* obj, int*& selected, int*& editing) {
    auto* shape = static_cast<Shape*>(obj);
    selected = &shape->m_bSelected;
    editing = &shape->m_bNodeEdit;
    return true;
}

// The selected and node-edit flags of a simple shape; false for other types.
bool ShapeStateFlags(const CObject* o, int t, int*& selected, int*& editing) {
    CObject* obj = const_cast<CObject*>(o);
    switch (t) {
    case kTypePoint: return FlagsOf<CPOINT>(obj, selected, editing);
    case kTypeLine: return FlagsOf<CLine>(obj, selected, editing);
    case kTypeRectangle: case kTypeTrapezia: return FlagsOf<CRectangle>(obj, selected, editing);
    case kTypeCircle: return FlagsOf<CCircle>(obj, selected, editing);
    default: return false;
    }
}

bool ReadStateFlags(const CObject* obj, int t, int& selected, int& editing) {
    int* shapeSelected = nullptr;
    int* shapeEditing = nullptr;
    if (ShapeStateFlags(obj, t, shapeSelected, shapeEditing)) {
        selected = *shapeSelected;
        editing = *shapeEditing;
        return true;
    }
    if (IsNodeCurveType(t)) {
        selected = AsCurve(obj)->m_bSelected;
        editing = AsCurve(obj)->m_bNodeEditing;
    } else if (IsStitchCode(t)) {
        selected = AsStitch(obj)->m_bSelected;
        editing = AsStitch(obj)->m_bEditing;
    } else if (t == kTypeTape) {
        selected = AsTape(obj)->m_bSelected;
        editing = 0;
    } else if (t == kTypeImage) {
        selected = static_cast<const CImage*>(obj)->m_bSelected;
        editing = static_cast<const CImage*>(obj)->m_bEditing;
    } else if (t == kTypeOle) {
        selected = static_cast<const COleObj*>(obj)->m_bSelected;
        editing = static_cast<const COleObj*>(obj)->m_bEditing;
    } else if (t == kTypeGroup) {
        selected = AsGroup(obj)->m_bSelected;
        editing = AsGroup(obj)->m_bEditing;
    } else if (t == CAlterCurve::kTypeCode) {
        selected = AsAlter(obj)->m_bSelected;
        editing = AsAlter(obj)->m_bNodeEditing;
    } else if (t == kTypeWord) {
        selected = static_cast<const CWord*>(obj)->m_bSelected;
        editing = static_cast<const CWord*>(obj)->m_nEditing != 0;
    } else if (t == kTypeText) {
        selected = static_cast<const CText*>(obj)->m_bSelected;
        editing = static_cast<const CText*>(obj)->m_nEditing != 0;
    } else if (t == kTypeStroke) {
        selected = static_cast<const CStroke*>(obj)->m_bSelected;
        editing = static_cast<const CStroke*>(obj)->m_nEditing != 0;
    } else {
        return false;
    }
    return true;
}

}  // namespace

int GetObjectBoundsAndSelected(const CObject* obj, RECT& rect) {
    int selected = 0, editing = 0;
    if (!ReadStateFlags(obj, GetObjectType(obj), selected, editing)) return 0;
    rect = GetObjectHeader(obj)->bounds;
    return selected;
}

const RECT* GetObjectStateFlags(const CObject* obj, int& selected, int& editing) {
    selected = editing = 0;
    if (!ReadStateFlags(obj, GetObjectType(obj), selected, editing)) return nullptr;
    return &GetObjectHeader(obj)->bounds;
}

POINT& GetObjectHandlePoint(const CObject* obj, POINT& out) {
    const DrawObjectHeader* h = GetObjectHeader(obj);
    out = h ? POINT{h->refX, h->refY} : POINT{0, 0};
    return out;
}

int SetObjectHandlePoint(CObject* obj, int x, int y) {
    DrawObjectHeader* h = GetObjectHeader(obj);
    if (!h) return 0;
    h->refX = x;
    h->refY = y;
    return 1;
}

ObjectStyle* GetObjectRoleField(const CObject* obj) {
    const ObjectType t = ObjectTypeOf(obj);
    if (IsNodeCurveType(t)) return &AsCurve(obj)->m_style;
    switch (t) {
    case ObjectType::Line: return &const_cast<CLine*>(static_cast<const CLine*>(obj))->m_style;
    case ObjectType::Point: return &const_cast<CPOINT*>(static_cast<const CPOINT*>(obj))->m_style;
    case ObjectType::Rectangle: return &const_cast<CRectangle*>(static_cast<const CRectangle*>(obj))->m_style;
    case ObjectType::Trapezia: return &const_cast<CTrapezia*>(static_cast<const CTrapezia*>(obj))->m_style;
    case ObjectType::Ole: return &const_cast<COleObj*>(static_cast<const COleObj*>(obj))->m_style;
    case ObjectType::Image: return &const_cast<CImage*>(static_cast<const CImage*>(obj))->m_style;
    case ObjectType::Circle: return &const_cast<CCircle*>(static_cast<const CCircle*>(obj))->m_style;
    case ObjectType::Word: return &const_cast<CWord*>(static_cast<const CWord*>(obj))->m_style;
    case ObjectType::Text: return &const_cast<CText*>(static_cast<const CText*>(obj))->m_style;
    case ObjectType::Stroke: return &const_cast<CStroke*>(static_cast<const CStroke*>(obj))->m_style;
    case ObjectType::AlterCurve: return &AsAlter(obj)->m_style;
    case ObjectType::Grid: case ObjectType::GuideLine: case ObjectType::Curve: case ObjectType::EdCurve:
    case ObjectType::Ellipse: case ObjectType::Polygon: case ObjectType::PolyLine: case ObjectType::Spline:
    case ObjectType::Bezier: case ObjectType::Arc3: case ObjectType::Tape: case ObjectType::Group:
    CASE_STITCH_OBJECT_TYPES:
    CASE_PATTERN_OBJECT_TYPES:
    CASE_UNSERVED_OBJECT_TYPES: return nullptr;
    }
    return nullptr;
}

int SetObjectRole(CObject* obj, int role) {
    const ObjectType t = ObjectTypeOf(obj);
    switch (t) {
    case ObjectType::Curve: case ObjectType::Ellipse: case ObjectType::Polygon: case ObjectType::PolyLine:
    case ObjectType::Spline: case ObjectType::Bezier: case ObjectType::Arc3:
        AsCurve(obj)->m_style.role = role;
        return 1;
    case ObjectType::AlterCurve: AsAlter(obj)->SetRole(role); return 1;
    case ObjectType::EdCurve: static_cast<CEdCurve*>(obj)->SetRole(role); return 1;
    case ObjectType::Word: return static_cast<CWord*>(obj)->SetRole(role);
    case ObjectType::Text: return static_cast<CText*>(obj)->SetRole(role);
    case ObjectType::Stroke: return static_cast<CStroke*>(obj)->SetRole(role);
    case ObjectType::Group: AsGroup(obj)->SetRole(role); return 1;
    // Entry and exit points, cross lines, text rails and the other guides.
    case ObjectType::Point: case ObjectType::Line: case ObjectType::Rectangle: case ObjectType::Circle:
    case ObjectType::Trapezia: case ObjectType::Image:
    case ObjectType::Ole:
        if (ObjectStyle* style = GetObjectRoleField(obj)) {
            style->role = role;
            return 1;
        }
        return 0;
    case ObjectType::Grid: case ObjectType::GuideLine: case ObjectType::Tape:
    CASE_STITCH_OBJECT_TYPES:
    CASE_PATTERN_OBJECT_TYPES:
    CASE_UNSERVED_OBJECT_TYPES: return 0;
    }
    return 0;
}

int SnapObjectColorToTable(CObject* obj, const COLORREF* table, int count) {
    ObjectStyle* style = GetObjectRoleField(obj);
    if (!style) return 0;
    const int i = NearestColourIndex(style->colour, table, count);
    if (i < 0) return 0;
    style->paletteIndex = i;
    style->colour = table[i];
    return 1;
}

int TestObjectHeaderFlags(const CObject* obj, const void* wantSet, int mask) {
    if (ObjectTypeOf(obj) == ObjectType::Group) return AsGroup(obj)->TestHeaderFlags(wantSet, mask);
    return DrawObjectHeader::GetFlagMask(GetObjectHeader(obj), wantSet, mask);
}

int IsHeaderVisible(const DrawObjectHeader* header) {
    return !header || (header->visible && header->editable) ? 1 : 0;
}

namespace {

bool InGroup(const CObject* group, const CObject* obj) {
    const CObList& members = AsGroup(group)->m_members;
    for (POSITION pos = members.GetHeadPosition(); pos;) {
        const CObject* m = members.GetNext(pos);
        if (m == obj || (ObjectTypeOf(m) == ObjectType::Group && InGroup(m, obj))) return true;
    }
    return false;
}

}  // namespace

int IsObjectInArray(const CObArray* array, const CObject* obj) {
    if (!array || !obj) return 0;
    for (INT_PTR i = 0; i < array->GetSize(); ++i) {
        const CObject* e = array->GetAt(i);
        if (e == obj || (ObjectTypeOf(e) == ObjectType::Group && InGroup(e, obj))) return 1;
    }
    return 0;
}

// ---- filters -------------------------------------------------------------------

int IsTypeInFilter(int t, const ObjectTypeFilter* f) {
    if (!f) return 1;
    const int* w = f->flags;
    const bool ignoreLocks = w[TypeSwitches::kIgnoreLocks] != 0;
    if (w[TypeSwitches::kLocksOnly]) {
        if (t == kTypeImage) return ignoreLocks || !w[TypeSwitches::kPicturesLocked] ? 1 : 0;
        if (t == kTypeOle) return ignoreLocks || !w[TypeSwitches::kOleLocked] ? 1 : 0;
        return 1;
    }
    const int position = TypeSwitches::PositionOfType(t);
    switch (GetObjectCategory(t)) {
    case 0:
        if (w[TypeSwitches::kAllVectorShapes] || position < 0) return 1;
        return w[position] ? 1 : 0;
    case 1:
        if (w[TypeSwitches::kAllStitchObjects] || position < 0) return 1;
        return w[position] ? 1 : 0;
    case 3:
        return w[TypeSwitches::kPicturesAllowed] && (ignoreLocks || !w[TypeSwitches::kPicturesLocked]) ? 1 : 0;
    case 4: return w[TypeSwitches::kOleAllowed] && (ignoreLocks || !w[TypeSwitches::kOleLocked]) ? 1 : 0;
    case 5: return w[TypeSwitches::kGroups] ? 1 : 0;
    default: return 1;
    }
}

int IsObjectSelectable(const CObject* obj, const PickRequest* r) {
    if (!IsHeaderVisible(GetObjectHeader(obj))) return 0;
    if (!r) return 1;
    const ObjectType t = ObjectTypeOf(obj);
    if (t == ObjectType::None || !IsTypeInFilter(ToTypeCode(t), r->pTypeFilter)) return 0;
    if (t == ObjectType::Group) return AsGroup(obj)->IsSelectable(r);
    if (t == ObjectType::GuideLine) return static_cast<const CGuideLine*>(obj)->IsSelectable(r);
    const StitchPickSettings* s = r->pStitchPick;
    if (!s) return 1;
    if (s->filterAttributes) {
        const CStitch* stitch = GetObjectStitch(const_cast<CObject*>(obj));
        return !stitch || stitch->PassesColourFilter(s->criteria) ? 1 : 0;
    }
    return s->stitchOnly ? 0 : 1;
}

int IsObjectDrawable(const DrawObjectHeader* h, const int* force, const DrawContext* c) {
    if (!h) return 1;
    if (!h->visible) return 0;
    if (c && c->bPrinting && !h->printable) return 0;
    if (c && h->type != kTypeGroup && c->pictureOleMode) {
        const bool switched = (h->type == kTypeImage && c->drawPictures) || (h->type == kTypeOle && c->drawOle);
        if ((c->pictureOleMode == 1 && !switched) || (c->pictureOleMode == 2 && switched)) return 0;
    }
    if (force && (*force || !c)) return 1;
    const TypeSwitches* filter = c && c->pDisplayFilter ? c->pDisplayFilter->pTypes : nullptr;
    return IsTypeInFilter(h->type, filter);
}

// ---- selection and editing -------------------------------------------------------

namespace {

// The class's selected-flag setter; false for codes without one.
bool SetSelectedFlag(CObject* obj, int t, int value) {
    int* shapeSelected = nullptr;
    int* shapeEditing = nullptr;
    if (ShapeStateFlags(obj, t, shapeSelected, shapeEditing)) *shapeSelected = value ? 1 : 0;
    else if (IsNodeCurveType(t)) AsCurve(obj)->SetSelected(value);
    else if (IsStitchCode(t)) AsStitch(obj)->SetSelected(value);
    else if (t == kTypeTape) AsTape(obj)->m_bSelected = value ? 1 : 0;
    else if (t == kTypeImage) static_cast<CImage*>(obj)->SetSelected(value);
    else if (t == kTypeOle) static_cast<COleObj*>(obj)->m_bSelected = value ? 1 : 0;
    else if (t == kTypeGroup) AsGroup(obj)->SetSelected(value ? 1 : 0);
    else if (t == CAlterCurve::kTypeCode) AsAlter(obj)->SetSelected(value);
    else if (t == kTypeWord) static_cast<CWord*>(obj)->SetSelected(value);
    else if (t == kTypeText) static_cast<CText*>(obj)->SetSelected(value);
    else if (t == kTypeStroke) static_cast<CStroke*>(obj)->SetSelected(value);
    else return false;
    return true;
}

}  // namespace

int SetObjectSelected(CObject* obj, int value, RECT* rectOut, POINT* handleOut, const PickRequest* r) {
    const ObjectType t = ObjectTypeOf(obj);
    int selected = 0, editing = 0;
    if (!ReadStateFlags(obj, ToTypeCode(t), selected, editing)) return 0;
    if (value && !IsObjectSelectable(obj, r)) return 0;
    SetSelectedFlag(obj, ToTypeCode(t), value);
    const DrawObjectHeader* h = GetObjectHeader(obj);
    if (rectOut) *rectOut = h->bounds;
    if (handleOut) *handleOut = POINT{h->refX, h->refY};
    return 1;
}

int SetObjectSelectEdit(CObject* obj, int s, int v, int e, int w, const PickRequest* r) {
    if (!s && !e) return 0;
    if (((s && v) || (e && w)) && !IsObjectSelectable(obj, r)) return 0;
    const ObjectType t = ObjectTypeOf(obj);
    int* shapeSelected = nullptr;
    int* shapeEditing = nullptr;
    if (ShapeStateFlags(obj, ToTypeCode(t), shapeSelected, shapeEditing)) {
        if (s) *shapeSelected = v ? 1 : 0;
        if (e) *shapeEditing = w ? 1 : 0;
    } else if (IsNodeCurveType(t)) {
        if (s) AsCurve(obj)->SetSelected(v);
        if (e) AsCurve(obj)->SetNodeEditMode(w);
    } else if (IsStitchCode(t)) {
        if (s) AsStitch(obj)->SetSelected(v);
        if (e) AsStitch(obj)->SetEditing(w);
    } else if (t == ObjectType::Tape) {
        if (s) AsTape(obj)->m_bSelected = v ? 1 : 0;
    } else if (t == ObjectType::Image) {
        if (s) static_cast<CImage*>(obj)->SetSelected(v);
        if (e) static_cast<CImage*>(obj)->ClearEditing();
    } else if (t == ObjectType::Ole) {
        if (s) static_cast<COleObj*>(obj)->m_bSelected = v ? 1 : 0;
        if (e) static_cast<COleObj*>(obj)->m_bEditing = w ? 1 : 0;
    } else if (t == ObjectType::Group) {
        if (s) AsGroup(obj)->SetSelected(v ? 1 : 0);
        if (e) AsGroup(obj)->m_bEditing = w ? 1 : 0;
    } else if (t == ObjectType::AlterCurve) {
        if (s) AsAlter(obj)->SetSelected(v);
        if (e) AsAlter(obj)->SetEditing(w);
    } else if (t == ObjectType::Word) {
        if (s) static_cast<CWord*>(obj)->SetSelected(v);
        if (e) static_cast<CWord*>(obj)->SetEditing(w);
    } else if (t == ObjectType::Text) {
        if (s) static_cast<CText*>(obj)->SetSelected(v);
        if (e) static_cast<CText*>(obj)->SetEditing(w);
    } else if (t == ObjectType::Stroke) {
        if (s) static_cast<CStroke*>(obj)->SetSelected(v);
        if (e) static_cast<CStroke*>(obj)->SetEditing(w);
    } else {
        return 0;
    }
    return 1;
}

int SelectDrawObject(CObject* obj, int selected, const PickRequest* r) {
    return SetObjectSelectEdit(obj, 1, selected, 0, 0, r);
}

int SetObjectEditing(CObject* obj, int editing, const PickRequest* r) {
    const ObjectType t = ObjectTypeOf(obj);
    if (editing && !IsObjectSelectable(obj, r)) return 0;
    int* shapeSelected = nullptr;
    int* shapeEditing = nullptr;
    if (ShapeStateFlags(obj, ToTypeCode(t), shapeSelected, shapeEditing)) {
        *shapeEditing = editing ? 1 : 0;
        return 1;
    }
    if (IsNodeCurveType(t)) {
        AsCurve(obj)->SetNodeEditMode(editing);
        return 1;
    }
    if (IsStitchCode(t)) {
        AsStitch(obj)->SetEditing(editing);
        return 1;
    }
    if (t == ObjectType::AlterCurve) {
        AsAlter(obj)->SetEditing(editing);
        return 1;
    }
    if (t == ObjectType::Word) return static_cast<CWord*>(obj)->SetEditing(editing);
    if (t == ObjectType::Text) {
        static_cast<CText*>(obj)->SetEditing(editing);
        return 1;
    }
    if (t == ObjectType::Stroke) {
        static_cast<CStroke*>(obj)->SetEditing(editing);
        return 1;
    }
    if (t == ObjectType::Group) return AsGroup(obj)->ClearEditing();
    return 0;
}

int SetObjectEditingDeep(CObject* obj, int editing, const PickRequest* r) {
    if (ObjectTypeOf(obj) != ObjectType::Group) return SetObjectEditing(obj, editing, r);
    return AsGroup(obj)->SetEditingDeep(editing ? 1 : 0, r);
}

// ---- refresh, visibility, colour, stitches ----------------------------------------

int RefreshObject(CObject* obj) {
    const ObjectType t = ObjectTypeOf(obj);
    switch (t) {
    case ObjectType::Curve: case ObjectType::Polygon: case ObjectType::Spline: AsCurve(obj)->RecalcGeometry(1, nullptr, 0); return 1;
    case ObjectType::Ellipse: case ObjectType::PolyLine: case ObjectType::Bezier: case ObjectType::Arc3: AsCurve(obj)->RecalcBoundsFromNodes(1); return 1;
    case ObjectType::Line: static_cast<CLine*>(obj)->RecalcBounds(1); return 1;
    case ObjectType::Point: static_cast<CPOINT*>(obj)->RecalcBounds(1); return 1;
    case ObjectType::Rectangle: static_cast<CRectangle*>(obj)->RecalcBounds(1); return 1;
    case ObjectType::Trapezia: static_cast<CTrapezia*>(obj)->RecalcBounds(1); return 1;
    case ObjectType::Circle: static_cast<CCircle*>(obj)->RecalcBounds(1); return 1;
    case ObjectType::Tape: AsTape(obj)->UpdateBounds(1); return 1;
    case ObjectType::AlterCurve: AsAlter(obj)->RecalcBounds(TRUE); return 1;
    case ObjectType::EdCurve: static_cast<CEdCurve*>(obj)->RecalcBounds(TRUE); return 1;
    case ObjectType::Word: static_cast<CWord*>(obj)->RecalcBounds(1); return 1;
    case ObjectType::Text: static_cast<CText*>(obj)->UpdateBounds(1); return 1;
    case ObjectType::Stroke: static_cast<CStroke*>(obj)->RecalcBounds(1); return 1;
    case ObjectType::Ole: return 1;  // its bounds follow its rectangle already
    case ObjectType::Image: return 1;  // its frame is kept with every change
    case ObjectType::Group: {
        CGroup* g = AsGroup(obj);
        for (POSITION pos = g->m_members.GetHeadPosition(); pos;) SetObjectVisibleState(g->m_members.GetNext(pos), 0);
        g->RecalcBounds();
        return 1;
    }
    case ObjectType::Grid: case ObjectType::GuideLine:
    CASE_STITCH_OBJECT_TYPES:
    CASE_PATTERN_OBJECT_TYPES:
    CASE_UNSERVED_OBJECT_TYPES: break;
    }
    if (IsStitchCode(t)) {
        AsStitch(obj)->RecalcBounds();
        return 1;
    }
    return 0;
}

int SetObjectVisibleState(CObject* obj, int state) {
    const ObjectType t = ObjectTypeOf(obj);
    if (IsNodeCurveType(t)) {
        AsCurve(obj)->InvalidateBounds(state);
        return 1;
    }
    if (IsStitchCode(t)) {
        AsStitch(obj)->SetVisibleState(state);
        return 1;
    }
    if (t == ObjectType::AlterCurve) return AsAlter(obj)->SetVisibleState(state);
    switch (t) {
    case ObjectType::Point: return static_cast<CPOINT*>(obj)->SetVisibleState(state);
    case ObjectType::Line: return static_cast<CLine*>(obj)->SetVisibleState(state);
    case ObjectType::Rectangle: case ObjectType::Trapezia: return static_cast<CRectangle*>(obj)->SetVisibleState(state);
    case ObjectType::Circle: return static_cast<CCircle*>(obj)->SetVisibleState(state);
    case ObjectType::Word: return static_cast<CWord*>(obj)->SetVisibleState(state);
    case ObjectType::Text: static_cast<CText*>(obj)->SetVisibleState(state); return 1;
    case ObjectType::Stroke: static_cast<CStroke*>(obj)->SetVisibleState(state); return 1;
    case ObjectType::Ole: case ObjectType::Image: return 1;
    case ObjectType::Grid: case ObjectType::GuideLine: case ObjectType::Curve: case ObjectType::EdCurve:
    case ObjectType::Ellipse: case ObjectType::Polygon: case ObjectType::PolyLine: case ObjectType::Spline:
    case ObjectType::Bezier: case ObjectType::Arc3: case ObjectType::AlterCurve: case ObjectType::Tape:
    case ObjectType::Group:
    CASE_STITCH_OBJECT_TYPES:
    CASE_PATTERN_OBJECT_TYPES:
    CASE_UNSERVED_OBJECT_TYPES: break;
    }
    if (t == ObjectType::Tape) return AsTape(obj)->SetVisibleState(state);
    if (t == ObjectType::Group) return AsGroup(obj)->SetVisibleState(state);
    return 0;
}

int SetObjectColor(CObject* obj, COLORREF colour, int colourNumber) {
    const ObjectType t = ObjectTypeOf(obj);
    if (IsNodeCurveType(t)) {
        AsCurve(obj)->SetColor(colour, colourNumber);
        return 1;
    }
    if (IsStitchCode(t)) {
        const CObList& guides = AsStitch(obj)->m_guides;
        for (POSITION pos = guides.GetHeadPosition(); pos;) SetObjectColor(guides.GetNext(pos), colour, colourNumber);
        return 1;
    }
    if (t == ObjectType::Tape) return 1;
    int* shapeSelected = nullptr;
    int* shapeEditing = nullptr;
    if (ShapeStateFlags(obj, ToTypeCode(t), shapeSelected, shapeEditing)) {
        CCurve::SetStyleColor(*GetObjectRoleField(obj), colour, colourNumber);
        return 1;
    }
    if (t == ObjectType::AlterCurve) {
        AsAlter(obj)->SetColor(colour, colourNumber);
        return 1;
    }
    if (t == ObjectType::Group) {
        AsGroup(obj)->SetColor(colour, colourNumber);
        return 1;
    }
    if (t == ObjectType::Word) return static_cast<CWord*>(obj)->SetColor(colour, colourNumber);
    if (t == ObjectType::Text) return static_cast<CText*>(obj)->SetColor(colour, colourNumber);
    if (t == ObjectType::Stroke) return static_cast<CStroke*>(obj)->SetColor(colour, colourNumber);
    if (t == ObjectType::Grid) {
        static_cast<CGrid*>(obj)->SetColor(colour, colourNumber);
        return 1;
    }
    if (t == ObjectType::GuideLine) {
        static_cast<CGuideLine*>(obj)->SetColor(colour, colourNumber);
        return 1;
    }
    return 0;
}

int GenerateObjectStitches(CObject* obj, RECT* rectOut) {
    const ObjectType t = ObjectTypeOf(obj);
    if (IsStitchCode(t)) {
        const int result = AsStitch(obj)->GenerateStitches();
        if (rectOut) *rectOut = AsStitch(obj)->m_header.bounds;
        return result;
    }
    if (t != ObjectType::Tape) return 0;
    AsTape(obj)->UpdateBounds(1);
    if (rectOut) *rectOut = AsTape(obj)->m_header.bounds;
    return 1;
}

int CountObjectElements(const CObject* obj) {
    const ObjectType t = ObjectTypeOf(obj);
    switch (t) {
    case ObjectType::Curve: case ObjectType::Ellipse: case ObjectType::Polygon: case ObjectType::PolyLine: case ObjectType::Spline: case ObjectType::Bezier: case ObjectType::Arc3: case ObjectType::Tape: return 1;
    // The simple shapes are one element each: a stitch object's entry and
    // exit points and cross lines count among its guides.
    case ObjectType::Point: case ObjectType::Line: case ObjectType::Rectangle: case ObjectType::Trapezia:
    case ObjectType::Circle: return 1;
    case ObjectType::AlterCurve: return AsAlter(obj)->CountElements();
    case ObjectType::EdCurve: return static_cast<const CEdCurve*>(obj)->GetCurveCount();
    case ObjectType::Word: return static_cast<const CWord*>(obj)->GetSubObjectCount();
    case ObjectType::Text: return static_cast<const CText*>(obj)->GetContourCount();
    case ObjectType::Stroke: return static_cast<const CStroke*>(obj)->GetObjectCount();
    case ObjectType::VectorPattern: return static_cast<const CVectorPattern*>(obj)->CountObjects();
    case ObjectType::Motif: return CountListElements(static_cast<const CMotif*>(obj)->m_objects);
    case ObjectType::Image: case ObjectType::Ole: return 1;
    case ObjectType::Group: {
        int sum = 0;
        const CObList& members = AsGroup(obj)->m_members;
        for (POSITION pos = members.GetHeadPosition(); pos;) sum += CountObjectElements(members.GetNext(pos));
        return sum;
    }
    case ObjectType::Grid: case ObjectType::GuideLine:
    case ObjectType::BitmapPattern: case ObjectType::SlantTexture:
    CASE_STITCH_OBJECT_TYPES:
    CASE_UNSERVED_OBJECT_TYPES: break;
    }
    return IsStitchCode(t) || t == ObjectType::StitchRun || t == ObjectType::StitchFill ? AsStitch(obj)->GetGuideCount() : 0;
}

// ---- drawing ---------------------------------------------------------------------

int DrawObject(CObject* obj, DrawContext* ctx) {
    switch (ObjectTypeOf(obj)) {
    case ObjectType::Grid: return static_cast<CGrid*>(obj)->Draw(ctx);
    case ObjectType::GuideLine: return static_cast<CGuideLine*>(obj)->Draw(ctx, 0);
    case ObjectType::Curve: case ObjectType::EdCurve: case ObjectType::Polygon: case ObjectType::PolyLine:
    case ObjectType::Spline:
        AsCurve(obj)->Draw(ctx, 0);
        return 1;
    case ObjectType::Ellipse: case ObjectType::Bezier: return static_cast<CTBezier*>(obj)->DrawAll(ctx);
    case ObjectType::Arc3: static_cast<CArc3*>(obj)->DrawAll(ctx); return 1;
    case ObjectType::AlterCurve: AsAlter(obj)->Draw(ctx); return 1;
    case ObjectType::Point: static_cast<CPOINT*>(obj)->Draw(ctx); return 1;
    case ObjectType::Line: static_cast<CLine*>(obj)->Draw(ctx); return 1;
    case ObjectType::Rectangle: case ObjectType::Trapezia: static_cast<CRectangle*>(obj)->Draw(ctx); return 1;
    case ObjectType::Ole: static_cast<COleObj*>(obj)->Draw(ctx); return 1;
    case ObjectType::Image: static_cast<CImage*>(obj)->Draw(ctx); return 1;
    case ObjectType::Circle: static_cast<CCircle*>(obj)->Draw(ctx); return 1;
    case ObjectType::Word: return static_cast<CWord*>(obj)->Draw(ctx, nullptr);
    case ObjectType::Text: return static_cast<CText*>(obj)->Draw(ctx);
    case ObjectType::Stroke: static_cast<CStroke*>(obj)->Draw(ctx); return 1;
    case ObjectType::Group: return AsGroup(obj)->Draw(ctx);
    case ObjectType::Tape:
        if (!ctx) return 0;
        AsTape(obj)->Draw(*ctx);
        return 1;
    CASE_STITCH_OBJECT_TYPES:
        AsStitch(obj)->Draw(ctx);
        return 1;
    // A vector pattern drawn on its own shows in the colour word 255.
    case ObjectType::VectorPattern: return static_cast<CVectorPattern*>(obj)->DrawInColour(ctx, kPatternColour);
    case ObjectType::BitmapPattern: case ObjectType::SlantTexture: case ObjectType::Motif:
    CASE_UNSERVED_OBJECT_TYPES:
        return 0;
    }
    return 0;
}

int DrawObjectGuides(CObject* obj, DrawContext* ctx) {
    switch (ObjectTypeOf(obj)) {
    case ObjectType::Curve: case ObjectType::EdCurve: case ObjectType::Bezier:
        AsCurve(obj)->DrawAllNodeMarks(ctx);
        AsCurve(obj)->DrawAllControlHandles(ctx);
        return 1;
    case ObjectType::Ellipse: case ObjectType::Polygon: case ObjectType::PolyLine: case ObjectType::Spline:
    case ObjectType::Arc3:
        AsCurve(obj)->DrawAllNodeMarks(ctx);
        return 1;
    case ObjectType::AlterCurve:
        AsAlter(obj)->DrawNodeMarks(ctx);
        AsAlter(obj)->DrawControlHandles(ctx);
        return 1;
    case ObjectType::Point: return static_cast<CPOINT*>(obj)->DrawAllNodeMarks(ctx);
    case ObjectType::Line: return static_cast<CLine*>(obj)->DrawAllNodeMarks(ctx);
    case ObjectType::Rectangle: case ObjectType::Trapezia: return static_cast<CRectangle*>(obj)->DrawNodeMarks(ctx);
    case ObjectType::Circle: return static_cast<CCircle*>(obj)->DrawAllNodeMarks(ctx);
    case ObjectType::Word: return static_cast<CWord*>(obj)->DrawMarks(ctx);
    case ObjectType::Text: return static_cast<CText*>(obj)->DrawGuides(ctx);
    case ObjectType::Stroke: static_cast<CStroke*>(obj)->DrawMarks(ctx); return 1;
    CASE_STITCH_OBJECT_TYPES:
        AsStitch(obj)->DrawGuides(ctx);
        return 1;
    // Pictures, tapes, groups and OLE objects have no editing aids.
    case ObjectType::Grid: case ObjectType::GuideLine: case ObjectType::Image: case ObjectType::Tape:
    case ObjectType::Group: case ObjectType::Ole:
    CASE_PATTERN_OBJECT_TYPES:
    CASE_UNSERVED_OBJECT_TYPES:
        return 0;
    }
    return 0;
}

int DrawObjectHitMark(CObject* obj, DrawContext* ctx, const HitTestInfo* hit) {
    if (!hit || hit->hitKind == 0) return 0;
    switch (ObjectTypeOf(obj)) {
    case ObjectType::Curve: case ObjectType::EdCurve: case ObjectType::Ellipse: case ObjectType::Polygon:
    case ObjectType::PolyLine: case ObjectType::Spline: case ObjectType::Bezier: case ObjectType::Arc3:
        AsCurve(obj)->DrawHitNodeMark(ctx, hit);
        return 1;
    case ObjectType::AlterCurve: AsAlter(obj)->DrawHitNodeMark(ctx, hit); return 1;
    case ObjectType::Point: static_cast<CPOINT*>(obj)->DrawHitNodeMark(ctx, hit); return 1;
    case ObjectType::Line: static_cast<CLine*>(obj)->DrawHitNodeMark(ctx, hit); return 1;
    case ObjectType::Rectangle: case ObjectType::Trapezia:
        static_cast<CRectangle*>(obj)->DrawHitNodeMark(ctx, hit);
        return 1;
    case ObjectType::Circle: static_cast<CCircle*>(obj)->DrawHitNodeMark(ctx, hit); return 1;
    case ObjectType::Word: static_cast<CWord*>(obj)->DrawHitNodeMark(ctx, hit); return 1;
    case ObjectType::Text: static_cast<CText*>(obj)->DrawHitNodeMark(ctx, hit); return 1;
    case ObjectType::Stroke: static_cast<CStroke*>(obj)->DrawHitNodeMark(ctx, hit); return 1;
    CASE_STITCH_OBJECT_TYPES:
        AsStitch(obj)->DrawPickedGuide(ctx, hit);
        return 1;
    // Marks nothing, yet answers that the hit was shown.
    case ObjectType::Image: case ObjectType::Tape: case ObjectType::Group:
    case ObjectType::Ole:
        return 1;
    case ObjectType::Grid: case ObjectType::GuideLine:
    CASE_PATTERN_OBJECT_TYPES:
    CASE_UNSERVED_OBJECT_TYPES:
        return 0;
    }
    return 0;
}
