// Lengths, transforms, outlines and the hand-over of outlines to engines and
// buffers, routed on the object's type code.
#include <memory>

#include "foundation/memarena.h"
#include "foundation/objectcriteria.h"
#include "foundation/objectholder.h"
#include "foundation/records_header.h"
#include "foundation/units.h"
#include "geometry/matrix.h"
#include "foundation/objectlist.h"
#include "lettering/stroke.h"
#include "lettering/textguide.h"
#include "objects/curves/altercurve.h"
#include "stitch/stitchcontainer.h"
#include "objects/curves/spline.h"
#include "objects/curves/arc3.h"
#include "objects/shapes/circle.h"
#include "objects/curves/curve.h"
#include "objects/curves/edcurve.h"
#include "objects/shapes/ellipse.h"
#include "objects/group.h"
#include "objects/shapes/line.h"
#include "objects/shapes/point.h"
#include "objects/shapes/rectangle.h"
#include "objects/shapes/trapezium.h"
#include "objects/dispatch/objectcasts.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/dispatch/objecttype.h"
#include "objects/oleobj.h"
#include "image/image.h"
#include "objects/shapes/polygon.h"
#include "objects/curves/polyline.h"
#include "objects/stitchrun.h"
#include "platform/base/collections.h"
#include "view/grid.h"
#include "stitchobjects/docops.h"

namespace {

// Multiplies every point by the factor, rounded.
void ScalePoints(EnginePoint* points, int count, double factor) {
    // Every product goes back into an integer coordinate, so the rounding error stays in the
    // point: 127 scaled by 0.1 gives 12.7 and is stored as 13. The exact test against 1.0 leaves
    // unscaled requests untouched, and the null test lets callers pass on whatever a point getter
    // returned without checking it first.
    if (!points || factor == 1.0) return;
    for (int i = 0; i < count; ++i) {
        points[i].x = RoundToNearest(points[i].x * factor);
        points[i].y = RoundToNearest(points[i].y * factor);
    }
}

}  // namespace

// Splits an object's path length by style role: role 0 is reported in sumA, other roles in sumB. A
// line of length 120 with role 0 gives sumA 120 and sumB 0. Both totals are reset here, so a
// caller that adds up several objects must keep its own running sums. The result is 1 when the
// type is handled and 0 when it is not, which tells a true zero length from an unsupported object.
int GetObjectLength(CObject* obj, double* sumA, double* sumB) {
    if (!sumA || !sumB) return 0;
    *sumA = *sumB = 0.0;
    const ObjectType t = ObjectTypeOf(obj);
    // Node curves are measured through the common curve interface and leave here, so the curve
    // labels in the switch further down just complete the enum.
    if (IsNodeCurveType(t)) {
        const double length = AsCurve(obj)->GetLength();
        *(AsCurve(obj)->m_style.role == 0 ? sumA : sumB) += length;
        return 1;
    }
    if (t == ObjectType::AlterCurve) {
        *(AsAlter(obj)->m_style.role == 0 ? sumA : sumB) += AsAlter(obj)->GetLength();
        return 1;
    }
    // Lettering finds its style through GetObjectRoleField, which may yield none. A missing style
    // counts as role 0 here, so the length still reaches sumA; the plain shapes below are treated
    // differently and need a style to be counted.
    if (t == ObjectType::Word || t == ObjectType::Stroke || t == ObjectType::Text) {
        const ObjectStyle* s = GetObjectRoleField(obj);
        const double length = t == ObjectType::Word   ? static_cast<CWord*>(obj)->GetLength()
                              : t == ObjectType::Text ? static_cast<CText*>(obj)->GetLength()
                                               : static_cast<CStroke*>(obj)->GetLength();
        *(s && s->role != 0 ? sumB : sumA) += length;
        return 1;
    }
    // A negative start value means that no case measured the object. Zero could not serve for
    // this, because a point has a valid length of 0.0 and must still return 1.
    double shapeLength = -1.0;
    const ObjectStyle* style = GetObjectRoleField(obj);
    switch (t) {
    case ObjectType::Line: shapeLength = static_cast<CLine*>(obj)->GetLength(); break;
    // A trapezium is measured through the rectangle class, as it is for its outline and its
    // points. Moving and transforming it go through its own class instead.
    case ObjectType::Rectangle: case ObjectType::Trapezia: shapeLength = static_cast<CRectangle*>(obj)->GetLength(); break;
    case ObjectType::Circle: shapeLength = static_cast<CCircle*>(obj)->GetLength(); break;
    case ObjectType::Point: shapeLength = 0.0; break;
    case ObjectType::Grid: case ObjectType::GuideLine: case ObjectType::Curve: case ObjectType::EdCurve:
    case ObjectType::Ellipse: case ObjectType::Polygon: case ObjectType::PolyLine: case ObjectType::Spline:
    case ObjectType::Bezier: case ObjectType::Arc3: case ObjectType::Word: case ObjectType::Text:
    case ObjectType::Stroke: case ObjectType::AlterCurve: case ObjectType::Image: case ObjectType::Tape:
    case ObjectType::Group: case ObjectType::Ole:
    CASE_STITCH_OBJECT_TYPES:
    CASE_PATTERN_OBJECT_TYPES:
    CASE_UNSERVED_OBJECT_TYPES: break;
    }
    // A measured shape without a style fails this test, matches none of the types below and ends
    // with a result of 0 and both totals at zero.
    if (shapeLength >= 0.0 && style) {
        *(style->role == 0 ? sumA : sumB) += shapeLength;
        return 1;
    }
    if (t == ObjectType::Group) {
        // The group splits its total by role itself, so both parts are added and no single role is
        // looked up for the group.
        double a = 0.0, b = 0.0;
        AsGroup(obj)->GetLength(&a, &b);
        *sumA += a;
        *sumB += b;
        return 1;
    }
    // A stitch object reports the length of its guides, and the whole of it lands in sumB whatever
    // its role is.
    if (IsStitchCode(t)) {
        *sumB = static_cast<CStitchRun*>(obj)->GetGuideLength();
        return 1;
    }
    // Pictures, tapes and OLE objects have no path: nothing is added.
    return t == ObjectType::Tape || t == ObjectType::Image || t == ObjectType::Ole ? 1 : 0;
}

// Applies a matrix through the transform of the object's own class. Returns 0 when there is no
// matrix, when the object is filtered out by onlySelected, when the type has no transform, or when
// a group or stitch object reports failure. rectOut is written on success alone, so after a 0 it
// still holds what the caller put there.
int TransformObject(CObject* obj, const AffineMatrix* m, RECT* rectOut, int x, int y, int onlySelected, int flag) {
    if (!m) return 0;
    int selected = 0, editing = 0;
    // With onlySelected set, the state flags must be readable and the object selected. The editing
    // flag is fetched because the call delivers both, and it plays no part in the decision.
    if (onlySelected && (!GetObjectStateFlags(obj, selected, editing) || !selected)) return 0;
    switch (ObjectTypeOf(obj)) {
    case ObjectType::Curve: AsCurve(obj)->Transform(m, x, y, flag); break;
    case ObjectType::EdCurve: static_cast<CEdCurve*>(obj)->Transform(m, x, y, flag); break;
    case ObjectType::Ellipse: static_cast<CEllipse*>(obj)->TransformBy(m, x, y, flag); break;
    // The polygon keeps its own matrix, which its parameters rebuild from.
    case ObjectType::Polygon: static_cast<CPolygon*>(obj)->Transform(m, x, y, flag); break;
    case ObjectType::Spline: static_cast<CSpline*>(obj)->Transform(m, x, y, flag); break;
    // These three share the curve transform that also deals with node bounds, while plain curves
    // and splines use a Transform of their own. Moving a type from one case to the other changes
    // which routine updates it.
    case ObjectType::PolyLine: case ObjectType::Bezier: case ObjectType::Arc3:
        AsCurve(obj)->TransformWithNodeBounds(m, x, y, flag);
        break;
    case ObjectType::Line: static_cast<CLine*>(obj)->Transform(*m, x, y, flag); break;
    case ObjectType::Point: static_cast<CPOINT*>(obj)->Transform(*m, x, y, flag); break;
    case ObjectType::Rectangle: static_cast<CRectangle*>(obj)->Transform(*m, x, y, flag); break;
    case ObjectType::AlterCurve: AsAlter(obj)->Transform(m, x, y, flag); break;
    case ObjectType::Trapezia: static_cast<CTrapezia*>(obj)->Transform(*m, x, y, flag); break;
    case ObjectType::Ole: static_cast<COleObj*>(obj)->Transform(*m, x, y, flag); break;
    // Images take the matrix alone, as do strokes and art texts: x, y and flag have no effect on
    // them.
    case ObjectType::Image: static_cast<CImage*>(obj)->Transform(*m); break;
    case ObjectType::Circle: static_cast<CCircle*>(obj)->Transform(*m, x, y, flag); break;
    case ObjectType::Word: static_cast<CWord*>(obj)->Transform(*m, x, y, flag); break;
    case ObjectType::Text:
        // An art text is laid out again under the frame so its shape stays true.
        if (static_cast<CText*>(obj)->m_bArtText) static_cast<CText*>(obj)->TransformArtText(m);
        else static_cast<CText*>(obj)->Transform(m, POINT{x, y}, flag, 0);
        break;
    case ObjectType::Stroke: static_cast<CStroke*>(obj)->Transform(*m); break;
    case ObjectType::Tape: AsTape(obj)->Transform(*m, x, y, flag); break;
    case ObjectType::Group:
        // Groups and stitch objects can refuse. Returning at once keeps rectOut from receiving
        // bounds as if the transform had succeeded.
        if (!AsGroup(obj)->Transform(m, x, y, flag)) return 0;
        break;
    CASE_STITCH_OBJECT_TYPES:
        if (!AsStitch(obj)->Transform(m, x, y, flag)) return 0;
        break;
    // Grids and guide lines refuse a matrix but can still be shifted with OffsetObject, so a
    // caller that needs to move them must use that route.
    case ObjectType::Grid: case ObjectType::GuideLine:
    CASE_PATTERN_OBJECT_TYPES:
    CASE_UNSERVED_OBJECT_TYPES:
        return 0;
    }
    // The bounds are read after the transform has run, so the caller receives the new rectangle
    // and not the one from before.
    if (rectOut) *rectOut = GetObjectHeader(obj)->bounds;
    return 1;
}

// Shifts an object by whole units without building a matrix. It covers more types than
// TransformObject, since grids and guide lines are accepted too. The result is 1 once the shift
// has been passed on; a group is the exception and returns its own result. Pattern and unserved
// types return 0.
int OffsetObject(CObject* obj, int dx, int dy) {
    switch (ObjectTypeOf(obj)) {
    CASE_STITCH_OBJECT_TYPES: static_cast<CStitchRun*>(obj)->MoveBy(dx, dy); return 1;
    case ObjectType::Grid: static_cast<CGrid*>(obj)->Offset(dx, dy); return 1;
    case ObjectType::GuideLine: static_cast<CGuideLine*>(obj)->Offset(dx, dy); return 1;
    case ObjectType::Curve: case ObjectType::PolyLine: case ObjectType::Spline: case ObjectType::Bezier:
    case ObjectType::Arc3:
        AsCurve(obj)->Offset(dx, dy);
        return 1;
    case ObjectType::Ellipse: static_cast<CEllipse*>(obj)->Offset(dx, dy); return 1;
    case ObjectType::Polygon: static_cast<CPolygon*>(obj)->Offset(dx, dy); return 1;
    case ObjectType::EdCurve: static_cast<CEdCurve*>(obj)->TranslateBy(dx, dy); return 1;
    case ObjectType::Line: static_cast<CLine*>(obj)->Offset(dx, dy); return 1;
    case ObjectType::Point: static_cast<CPOINT*>(obj)->Offset(dx, dy); return 1;
    case ObjectType::Rectangle: static_cast<CRectangle*>(obj)->Offset(dx, dy); return 1;
    case ObjectType::Trapezia: static_cast<CTrapezia*>(obj)->Offset(dx, dy); return 1;
    case ObjectType::Ole: static_cast<COleObj*>(obj)->Offset(dx, dy); return 1;
    case ObjectType::Image: static_cast<CImage*>(obj)->Offset(dx, dy); return 1;
    case ObjectType::Circle: static_cast<CCircle*>(obj)->Offset(dx, dy); return 1;
    case ObjectType::AlterCurve: AsAlter(obj)->Offset(dx, dy); return 1;
    case ObjectType::Word: static_cast<CWord*>(obj)->Offset(dx, dy); return 1;
    case ObjectType::Text: static_cast<CText*>(obj)->Offset(dx, dy); return 1;
    case ObjectType::Stroke: static_cast<CStroke*>(obj)->Offset(dx, dy); return 1;
    case ObjectType::Tape: AsTape(obj)->Offset(dx, dy); return 1;
    case ObjectType::Group: return AsGroup(obj)->Offset(dx, dy);
    CASE_PATTERN_OBJECT_TYPES:
    CASE_UNSERVED_OBJECT_TYPES:
        return 0;
    }
    // The switch has no default label, so a compiler that checks enum switches can point out a
    // newly added type that has no case. This line is reached by a code outside the listed values.
    return 0;
}

// Transforms the guides of a stitch object through TransformGuides, unlike TransformObject, which
// goes through the object's general Transform. Other types are left untouched and return 0.
int TransformStitchGuides(CObject* obj, const AffineMatrix* m) {
    if (!IsStitchCode(ObjectTypeOf(obj))) return 0;
    static_cast<CStitchRun*>(obj)->TransformGuides(m);
    return 1;
}

// The target is where the header's centre should end up, not a distance. With the centre at (100,
// 50) and a target of (130, 40), the matrix shifts by (30, -10). Types that TransformObject
// refuses stay where they are, and the caller is not told.
void MoveObjectTo(CObject* obj, double x, double y) {
    const DrawObjectHeader* h = GetObjectHeader(obj);
    if (!h) return;
    AffineMatrix m;
    MatrixTranslateD(m, x - h->centreX, y - h->centreY);
    TransformObject(obj, &m, nullptr, 0, 0, 0, 0);
}

// The pivot is the centre stored in the object's header, read before the transform runs. The
// selection state is ignored because onlySelected is passed as 0.
void RotateObject(CObject* obj, double angle) {
    const DrawObjectHeader* h = GetObjectHeader(obj);
    if (!h) return;
    AffineMatrix m;
    MatrixRotateAboutD(m, angle, h->centreX, h->centreY);
    TransformObject(obj, &m, nullptr, 0, 0, 0, 0);
}

// The factors are relative to the present size, so 1.0 keeps an axis as it is and repeated calls
// multiply. ResizeObject is the counterpart that takes target sizes.
void ScaleObjectAboutCentre(CObject* obj, double sx, double sy) {
    const DrawObjectHeader* h = GetObjectHeader(obj);
    if (!h) return;
    AffineMatrix m;
    MatrixScaleAboutD(m, sx, sy, h->centreX, h->centreY);
    TransformObject(obj, &m, nullptr, 0, 0, 0, 0);
}

// Turns a target size into scale factors from the present bounds, then scales about the header's
// centre. Bounds 200 wide and 50 high with a target of 300 by 25 give factors of 1.5 and 0.5. The
// result is that of TransformObject, or 0 without a header.
int ResizeObject(CObject* obj, double width, double height) {
    const DrawObjectHeader* h = GetObjectHeader(obj);
    if (!h) return 0;
    const double w = h->bounds.right - h->bounds.left, ht = h->bounds.bottom - h->bounds.top;
    // An axis without extent keeps its scale: nothing is divided by zero.
    const double sx = w > 0 ? width / w : 1.0, sy = ht > 0 ? height / ht : 1.0;
    AffineMatrix m;
    MatrixScaleAboutD(m, sx, sy, h->centreX, h->centreY);
    return TransformObject(obj, &m, nullptr, 0, 0, 0, 0);
}

namespace {

// Mirrors about the reference header's centre line (x when horizontal). An
// art text mirrors about its anchor instead and keeps the anchor where it
// was.
void MirrorObject(CObject* obj, const DrawObjectHeader* reference, bool horizontal) {
    // The art text branch comes first and returns, so a reference header has no influence on an
    // art text: it flips in place even when other objects mirror about a shared line.
    if (!obj) return;
    if (ObjectTypeOf(obj) == ObjectType::Text && static_cast<CText*>(obj)->m_bArtText) {
        auto* text = static_cast<CText*>(obj);
        POINT anchor{};
        text->GetAnchor(&anchor);
        AffineMatrix m;
        if (horizontal) MatrixFlipHorizontal(m, anchor.x);
        else MatrixFlipVertical(m, anchor.y);
        TransformObject(obj, &m, nullptr, anchor.x, anchor.y, 0, 0);
        // The anchor is read again because laying the text out under the flip may shift it. An
        // anchor that went from (40, 10) to (43, 10) is corrected by an offset of (-3, 0), and an
        // unchanged anchor costs no extra move.
        POINT after{};
        text->GetAnchor(&after);
        if (after.x != anchor.x || after.y != anchor.y) text->Offset(anchor.x - after.x, anchor.y - after.y);
        return;
    }
    // Passing the same reference for several objects flips them about one common line, so they
    // swap sides as a set. Without a reference the object flips about its own centre and keeps its
    // place.
    const DrawObjectHeader* h = reference ? reference : GetObjectHeader(obj);
    if (!h) return;
    // The point handed on as x and y is the middle of the bounds in whole units, so edges at 10
    // and 21 give 15. The flip axis itself comes from the header's stored centre.
    const int x = (h->bounds.left + h->bounds.right) / 2, y = (h->bounds.top + h->bounds.bottom) / 2;
    AffineMatrix m;
    if (horizontal) MatrixFlipHorizontal(m, h->centreX);
    else MatrixFlipVertical(m, h->centreY);
    TransformObject(obj, &m, nullptr, x, y, 0, 0);
}

}  // namespace

// Both public mirror calls share one routine and differ in the axis flag alone; a null reference
// is accepted and means the object's own header.
void MirrorObjectHorizontally(CObject* obj, const DrawObjectHeader* reference) { MirrorObject(obj, reference, true); }

void MirrorObjectVertically(CObject* obj, const DrawObjectHeader* reference) { MirrorObject(obj, reference, false); }

// Routes a split to the three types that support one; the rest return null, which callers must
// expect. The meaning of the parameter belongs to the type: polylines split by length, arcs by
// fraction.
CObject* DivideObject(CObject* obj, double parameter) {
    switch (ObjectTypeOf(obj)) {
    case ObjectType::Circle: return static_cast<CCircle*>(obj)->Divide(parameter);
    case ObjectType::PolyLine: return CPolyLine::SplitByLength(static_cast<CPolyLine*>(obj), parameter);
    case ObjectType::Arc3:
        // The arc's own split takes the same parameter but refuses none of
        // the values the others refuse.
        if (parameter <= 0.0 || parameter == 1.0 || AsCurve(obj)->m_nodes.IsEmpty()) return nullptr;
        return static_cast<CArc3*>(obj)->SplitAtFraction(parameter);
    case ObjectType::Grid: case ObjectType::GuideLine: case ObjectType::Point: case ObjectType::Line:
    case ObjectType::Curve: case ObjectType::EdCurve: case ObjectType::Rectangle: case ObjectType::Ellipse:
    case ObjectType::Polygon: case ObjectType::Spline: case ObjectType::Bezier: case ObjectType::Word:
    case ObjectType::Text: case ObjectType::Stroke: case ObjectType::AlterCurve: case ObjectType::Trapezia:
    case ObjectType::Image: case ObjectType::Tape: case ObjectType::Group:
    case ObjectType::Ole:
    CASE_STITCH_OBJECT_TYPES:
    CASE_PATTERN_OBJECT_TYPES:
    CASE_UNSERVED_OBJECT_TYPES:
        return nullptr;
    }
    return nullptr;
}

// ---- outlines ---------------------------------------------------------------------

CCurve* GetClosedOutline(const CObject* obj) {
    // The result is a separate curve that the caller owns: list builders store it and
    // WriteObjectOutlineToBuffer deletes it after use. Plain curves and offset curves return null
    // here, so callers that want them handle those types themselves, usually with
    // CCurve::CreateCopy.
    switch (ObjectTypeOf(obj)) {
    case ObjectType::Ellipse: case ObjectType::Polygon: case ObjectType::PolyLine: case ObjectType::Spline:
    case ObjectType::Bezier: case ObjectType::Arc3:
        return AsCurve(obj)->ConvertToCurve();
    case ObjectType::Circle: return static_cast<const CCircle*>(obj)->ConvertToCurve();
    case ObjectType::Rectangle: case ObjectType::Trapezia: return static_cast<const CRectangle*>(obj)->ConvertToCurve();
    case ObjectType::Grid: case ObjectType::GuideLine: case ObjectType::Point: case ObjectType::Line:
    case ObjectType::Curve: case ObjectType::EdCurve: case ObjectType::Word: case ObjectType::Text:
    case ObjectType::Stroke: case ObjectType::AlterCurve: case ObjectType::Image:
    case ObjectType::Tape: case ObjectType::Group: case ObjectType::Ole:
    CASE_STITCH_OBJECT_TYPES:
    CASE_PATTERN_OBJECT_TYPES:
    CASE_UNSERVED_OBJECT_TYPES:
        return nullptr;
    }
    return nullptr;
}

// Circles and ellipses are cut into two curves by their own class. Both outputs are cleared first,
// so for the types that return 0 here a caller finds null instead of leftover pointers.
int SplitObjectIntoRails(const CObject* obj, CCurve** a, CCurve** b) {
    if (a) *a = nullptr;
    if (b) *b = nullptr;
    switch (ObjectTypeOf(obj)) {
    case ObjectType::Circle: return static_cast<const CCircle*>(obj)->SplitIntoRails(a, b);
    case ObjectType::Ellipse: return static_cast<const CEllipse*>(obj)->SplitIntoHalves(a, b);
    // Rectangles, polygons and trapezia share a rail split that makes no
    // rails; the offset curve and the two-sided curve have their own rail
    // operation, which callers use directly.
    case ObjectType::Rectangle: case ObjectType::Polygon: case ObjectType::Trapezia:
    case ObjectType::Grid: case ObjectType::GuideLine: case ObjectType::Point: case ObjectType::Line:
    case ObjectType::Curve: case ObjectType::EdCurve: case ObjectType::PolyLine: case ObjectType::Spline:
    case ObjectType::Bezier: case ObjectType::Arc3: case ObjectType::Word: case ObjectType::Text:
    case ObjectType::Stroke: case ObjectType::AlterCurve: case ObjectType::Image:
    case ObjectType::Tape: case ObjectType::Group: case ObjectType::Ole:
    CASE_STITCH_OBJECT_TYPES:
    CASE_PATTERN_OBJECT_TYPES:
    CASE_UNSERVED_OBJECT_TYPES:
        return 0;
    }
    return 0;
}

// Appends copies or converted curves to the holder's list and goes down into words and texts by
// calling itself. The source object keeps its own curves. The result says whether something was
// added, not how many.
int AddObjectOutlineToList(const CObject* obj, CObjectHolder& holder) {
    const ObjectType t = ObjectTypeOf(obj);
    // A plain curve needs its own copy because GetClosedOutline returns null for that type.
    CCurve* outline = t == ObjectType::Curve ? CCurve::CreateCopy(AsCurve(obj)) : GetClosedOutline(obj);
    if (outline) {
        holder.m_objects.AddTail(outline);
        return 1;
    }
    // Results are merged with a bitwise or, so a text in which one character out of five yields an
    // outline still returns 1.
    int added = 0;
    if (t == ObjectType::Word) {
        // The cell's outline curves, or its strokes' outlines.
        CObList outlines;
        // CollectOutlines fills a temporary list that belongs to this function. The recursive call
        // adds fresh copies to the holder, so the temporaries must be deleted afterwards or they
        // would leak.
        static_cast<const CWord*>(obj)->CollectOutlines(outlines);
        for (POSITION pos = outlines.GetHeadPosition(); pos;) added |= AddObjectOutlineToList(outlines.GetNext(pos), holder);
        DeleteAllObjects(outlines);
    } else if (t == ObjectType::Text) {
        // These characters belong to the text and are merely visited. Unlike the word's temporary
        // list, this one must not be emptied or deleted.
        const CObList& chars = static_cast<const CText*>(obj)->m_chars;
        for (POSITION pos = chars.GetHeadPosition(); pos;) added |= AddObjectOutlineToList(chars.GetNext(pos), holder);
    }
    return added;
}

namespace {

// Moves the outlines of a list into the array.
void MoveListToArray(CObList& list, CObArray& out) {
    while (!list.IsEmpty()) out.Add(list.RemoveHead());
}

}  // namespace

// Fills an array with objects that are separate from the source, such as copies, conversions or
// temporaries whose ownership moves over. It has no options and no result: types without an
// outline leave the array unchanged. CollectOutlineCurves covers much the same types but writes to
// a list and can join rails.
void CollectObjectOutlines(const CObject* obj, CObArray& out) {
    switch (ObjectTypeOf(obj)) {
    case ObjectType::Curve: out.Add(CCurve::CreateCopy(AsCurve(obj))); return;
    case ObjectType::EdCurve: {
        const auto* offset = static_cast<const CEdCurve*>(obj);
        // Each side is tested by itself, so an offset curve with one empty side still contributes
        // the other. CollectOutlineCurves is stricter and drops both in that case.
        for (const CCurve* side : {&offset->m_Side1, &offset->m_Side2})
            if (!side->m_nodes.IsEmpty()) out.Add(CCurve::CreateCopy(side));
        return;
    }
    case ObjectType::Rectangle: case ObjectType::Trapezia: case ObjectType::Ellipse: case ObjectType::Polygon:
    case ObjectType::PolyLine: case ObjectType::Spline: case ObjectType::Bezier: case ObjectType::Arc3:
        if (CCurve* c = GetClosedOutline(obj)) out.Add(c);
        return;
    // The circle is added as a circle and is not converted to a curve, so a reader of the array
    // must check an element's type before treating it as a curve.
    case ObjectType::Circle: out.Add(static_cast<const CCircle*>(obj)->Clone()); return;
    case ObjectType::Word: {
        // The collected parts are moved into the array, not copied. The local list is empty
        // afterwards, and deleting its former objects here would leave dangling pointers in the
        // array.
        CObList parts;
        static_cast<const CWord*>(obj)->CollectOutlines(parts);
        MoveListToArray(parts, out);
        return;
    }
    case ObjectType::Text: {
        const CObList& chars = static_cast<const CText*>(obj)->m_chars;
        for (POSITION pos = chars.GetHeadPosition(); pos;) CollectObjectOutlines(chars.GetNext(pos), out);
        return;
    }
    case ObjectType::Stroke: {
        CObList parts;
        static_cast<const CStroke*>(obj)->CollectOutlines(parts);
        MoveListToArray(parts, out);
        return;
    }
    case ObjectType::AlterCurve: {
        CObList sides;
        AsAlter(obj)->AppendSideCopies(&sides);
        MoveListToArray(sides, out);
        return;
    }
    case ObjectType::Image: {
        CObList outline;
        static_cast<const CImage*>(obj)->AddOutlinePolygon(outline);
        MoveListToArray(outline, out);
        return;
    }
    // These three types gather their guides with a different routine from the stitch types in the
    // next case. A new stitch type must be placed in one of the two lists to give an outline.
    case ObjectType::Manual: case ObjectType::Run: case ObjectType::CrossShape:
        AsStitch(obj)->CollectOutlineGuides(out);
        return;
    case ObjectType::Satin: case ObjectType::TASatin: case ObjectType::Stereo: case ObjectType::JumpSat:
    case ObjectType::EChar: case ObjectType::TurnCeed: case ObjectType::CurveCeed: case ObjectType::Ceed:
    case ObjectType::DupFill: case ObjectType::MotifFill: case ObjectType::EdgeSat: case ObjectType::MaltShape:
    case ObjectType::WaveShape: case ObjectType::TriangleShape: case ObjectType::SquareShape:
    case ObjectType::LinksShape: case ObjectType::BirdShape: case ObjectType::AstroidShape:
    case ObjectType::HelicedShape: case ObjectType::TwoLinksShape:
        AsStitch(obj)->CollectOutlineGuidesTo(out);
        return;
    case ObjectType::Tape: AppendStitchOutlines(&AsTape(obj)->m_stitch, out); return;
    case ObjectType::Group: AsGroup(obj)->CollectOutlineCurves(out); return;
    case ObjectType::Ole: {
        CObList outline;
        static_cast<const COleObj*>(obj)->CollectOutlineCurves(outline);
        MoveListToArray(outline, out);
        return;
    }
    case ObjectType::Grid: case ObjectType::GuideLine: case ObjectType::Point: case ObjectType::Line:
    CASE_PATTERN_OBJECT_TYPES:
    CASE_UNSERVED_OBJECT_TYPES:
        return;
    }
}

namespace {

// Stitch objects: their role-1 guides, two open rails of a two-rail type
// joined into one when asked.
void CollectStitchGuides(const CObject* obj, int t, CObList& out, const OutlineOptions& f) {
    // The list belongs to the stitch object and is read in place. The first pass finds the rails,
    // and the second runs when they are not joined.
    const CObList& guides = static_cast<const CStitchRun*>(obj)->m_guides;
    CObject* rails[2] = {nullptr, nullptr};
    int count = 0;
    for (POSITION pos = guides.GetHeadPosition(); pos;) {
        CObject* g = guides.GetNext(pos);
        const ObjectStyle* s = GetObjectRoleField(g);
        // The role is tested first, so count grows with outline guides alone. The first match
        // makes count 1 and fills rails[0], the second fills rails[1]. A third raises count to 3
        // without writing to the array, which later rules out joining.
        if (s && s->role == kRoleOutline && count++ < 2) rails[count - 1] = g;
    }
    // Joining needs exactly two outline guides with at least one of them open. Two closed guides,
    // such as an outer and an inner ring, stay separate and are collected one by one below.
    if (f.joinRails && IsTwoRailStitchType(t) && count == 2 && (!IsObjectClosed(rails[0]) || !IsObjectClosed(rails[1]))) {
        // The joined curve is temporary: CollectOutlineCurves stores a copy of it in the list, and
        // the unique_ptr frees this one on return.
        std::unique_ptr<CCurve> joined(new CCurve(rails[0], rails[1], 2, 1, 0));
        CollectOutlineCurves(joined.get(), out, f);
        return;
    }
    for (POSITION pos = guides.GetHeadPosition(); pos;) {
        const CObject* g = guides.GetNext(pos);
        const ObjectStyle* s = GetObjectRoleField(g);
        // Guides with another role, or without a style, are left out. The options travel along, so
        // a guide that is itself an offset curve still follows offsetResults.
        if (s && s->role == kRoleOutline) CollectOutlineCurves(g, out, f);
    }
}

}  // namespace

namespace {

// Two rails as one closed curve, or copies of both.
void AddRails(const CObject* a, const CObject* b, CObList& out, const OutlineOptions& f) {
    // The joined curve goes straight into the list, which takes it over. The const_casts are there
    // because the constructor takes non-const pointers. Without joining, both rails are copied, so
    // they must be objects that AsCurve accepts.
    if (f.joinRails) {
        out.AddTail(new CCurve(const_cast<CObject*>(a), const_cast<CObject*>(b), 2, 1, 0));
        return;
    }
    out.AddTail(CCurve::CreateCopy(AsCurve(a)));
    out.AddTail(CCurve::CreateCopy(AsCurve(b)));
}

// The outline of the needle points of a stitch object or tape.
void CollectNeedleOutline(const CStitch* stitch, CObList& out, const OutlineOptions& f) {
    // Callers pass the result of GetObjectStitch without a check, so an object without stitches
    // ends here and adds nothing.
    if (!stitch) return;
    // BuildHitRegion hands over a polyline that is owned here. The recursive call converts it to a
    // new curve for the list, so the polyline can be freed on return.
    std::unique_ptr<CPolyLine> outline(stitch->BuildHitRegion());
    if (outline) CollectOutlineCurves(outline.get(), out, f);
}

}  // namespace

// Collects outlines into a list under the caller's options, calling itself for the parts of
// compound objects with the same options throughout. Entries are appended and existing ones are
// kept. Unsupported types add nothing and give no sign of it, so a caller that needs to know must
// compare the list before and after.
void CollectOutlineCurves(const CObject* obj, CObList& out, const OutlineOptions& f) {
    const ObjectType t = ObjectTypeOf(obj);
    switch (t) {
    case ObjectType::Curve: out.AddTail(CCurve::CreateCopy(AsCurve(obj))); return;
    case ObjectType::Rectangle: case ObjectType::Trapezia: case ObjectType::Circle: case ObjectType::Ellipse:
    case ObjectType::Polygon: case ObjectType::PolyLine: case ObjectType::Spline: case ObjectType::Bezier:
    case ObjectType::Arc3:
        if (CCurve* c = GetClosedOutline(obj)) out.AddTail(c);
        return;
    case ObjectType::EdCurve: {
        const auto* offset = static_cast<const CEdCurve*>(obj);
        // Without offsetResults the offset curve is represented by its base curve, and its two
        // sides are ignored.
        if (!f.offsetResults) {
            if (CCurve* c = AsCurve(obj)->ConvertToCurve()) out.AddTail(c);
            return;
        }
        // Two rails are needed from here on. If either is empty nothing is added, and the base
        // curve does not stand in for them.
        if (offset->m_Side1.m_nodes.IsEmpty() || offset->m_Side2.m_nodes.IsEmpty()) return;
        AddRails(&offset->m_Side1, &offset->m_Side2, out, f);
        return;
    }
    case ObjectType::Word: {
        CObList parts;
        static_cast<const CWord*>(obj)->CollectOutlines(parts);
        // The parts are temporaries. The recursive call puts new objects into the list, so the
        // parts are deleted once the loop has finished.
        for (POSITION pos = parts.GetHeadPosition(); pos;) CollectOutlineCurves(parts.GetNext(pos), out, f);
        DeleteAllObjects(parts);
        return;
    }
    case ObjectType::Text: {
        const CObList& parts = static_cast<const CText*>(obj)->m_chars;
        for (POSITION pos = parts.GetHeadPosition(); pos;) CollectOutlineCurves(parts.GetNext(pos), out, f);
        return;
    }
    case ObjectType::Stroke: {
        CObList parts;
        static_cast<const CStroke*>(obj)->CollectOutlines(parts);
        // A stroke with exactly two parts counts as a pair of rails and becomes one curve when
        // joining is asked for. With one part, three parts or joining switched off, each part is
        // collected separately. Either way the parts must outlive this step and are deleted after
        // it.
        if (parts.GetCount() == 2 && f.joinRails) AddRails(parts.GetHead(), parts.GetTail(), out, f);
        else
            for (POSITION pos = parts.GetHeadPosition(); pos;) CollectOutlineCurves(parts.GetNext(pos), out, f);
        DeleteAllObjects(parts);
        return;
    }
    case ObjectType::AlterCurve: AddRails(&AsAlter(obj)->m_side[0], &AsAlter(obj)->m_side[1], out, f); return;
    case ObjectType::Group: {
        const CObList& members = AsGroup(obj)->m_members;
        // Members are visited in list order and nested groups are followed by the same call, so
        // the result is one flat list.
        for (POSITION pos = members.GetHeadPosition(); pos;) CollectOutlineCurves(members.GetNext(pos), out, f);
        return;
    }
    // OLE objects and images append to the list directly, and the options do not affect them.
    case ObjectType::Ole: static_cast<const COleObj*>(obj)->CollectOutlineCurves(out); return;
    case ObjectType::Image: static_cast<const CImage*>(obj)->AddOutlinePolygon(out); return;
    case ObjectType::Tape:
        // A tape is represented by its needle points alone, so it adds nothing unless useStitches
        // is set.
        if (f.useStitches) CollectNeedleOutline(&AsTape(obj)->m_stitch, out, f);
        return;
    CASE_STITCH_OBJECT_TYPES:
        // Guides and needle outline are independent choices: with both options set, one object can
        // add both kinds. With runsAsStitches, manual and run objects skip their guides, so they
        // appear only if useStitches is set as well.
        if (f.useGuides && !((t == ObjectType::Manual || t == ObjectType::Run) && f.runsAsStitches))
            CollectStitchGuides(obj, ToTypeCode(t), out, f);
        if (f.useStitches) CollectNeedleOutline(GetObjectStitch(const_cast<CObject*>(obj)), out, f);
        return;
    case ObjectType::Grid: case ObjectType::GuideLine: case ObjectType::Point: case ObjectType::Line:
    CASE_PATTERN_OBJECT_TYPES:
    CASE_UNSERVED_OBJECT_TYPES:
        return;
    }
}

// Returns the outline as points allocated in the caller's arena, so the array is not to be deleted
// separately. The count is required; secondCount and closed may be null. A type without point
// output returns null with a count of 0 and leaves closed unwritten.
EnginePoint* GetObjectOutlinePoints(const CObject* obj, CMemArena* arena, int* count, int* secondCount,
                                    double factor, BOOL* closed) {
    if (secondCount) *secondCount = 0;
    if (!count) return nullptr;
    *count = 0;
    if (!arena) return nullptr;
    BOOL isClosed = FALSE;
    // The plain shapes report closure through this int, the curves through isClosed. Each shape
    // case copies it over, so that a single variable holds the answer after the switch.
    int shapeClosed = 0;
    EnginePoint* points = nullptr;
    switch (ObjectTypeOf(obj)) {
    case ObjectType::Curve: case ObjectType::Ellipse: case ObjectType::Polygon: case ObjectType::PolyLine:
    case ObjectType::Spline: case ObjectType::Bezier: case ObjectType::Arc3:
        points = AsCurve(obj)->GetPoints(arena, count, &isClosed);
        break;
    case ObjectType::AlterCurve: points = AsAlter(obj)->GetOutlinePoints(arena, count, &isClosed); break;
    case ObjectType::EdCurve:
        points = static_cast<const CEdCurve*>(obj)->GetOutlinePoints(arena, count, &isClosed);
        break;
    case ObjectType::Point:
        points = static_cast<const CPOINT*>(obj)->GetOutlinePoints(*arena, count, &shapeClosed);
        isClosed = shapeClosed;
        break;
    case ObjectType::Line:
        points = static_cast<const CLine*>(obj)->GetOutlinePoints(*arena, count, &shapeClosed);
        isClosed = shapeClosed;
        break;
    case ObjectType::Rectangle: case ObjectType::Trapezia:
        points = static_cast<const CRectangle*>(obj)->GetOutlinePoints(*arena, count, &shapeClosed);
        isClosed = shapeClosed;
        break;
    case ObjectType::Circle:
        points = static_cast<const CCircle*>(obj)->GetOutlinePoints(*arena, count, &shapeClosed);
        isClosed = shapeClosed;
        break;
    case ObjectType::Word:
        points = static_cast<const CWord*>(obj)->GetOutlinePoints(*arena, count);
        // The lettering calls report no closure of their own, so words and texts are declared
        // closed here.
        isClosed = TRUE;
        break;
    case ObjectType::Text:
        points = static_cast<const CText*>(obj)->CollectOutlinePoints(*arena, count, 0);
        isClosed = TRUE;
        break;
    case ObjectType::Grid: case ObjectType::GuideLine: case ObjectType::Stroke: case ObjectType::Image:
    case ObjectType::Tape: case ObjectType::Group: case ObjectType::Ole:
    CASE_STITCH_OBJECT_TYPES:
    CASE_PATTERN_OBJECT_TYPES:
    CASE_UNSERVED_OBJECT_TYPES:
        return nullptr;
    }
    if (closed) *closed = isClosed;
    // Scaling happens in place and must come after the switch, because the getter sets the number
    // of points it covers. The arena then holds the scaled values, not the object's own
    // coordinates.
    ScalePoints(points, *count, factor);
    return points;
}

// Returns the points of both rails in a single array: the first countA points belong to one rail
// and the next countB to the other. With counts of 4 and 6, the second rail starts at index 4.
EnginePoint* GetObjectOffsetOutlinePoints(const CObject* obj, CMemArena* arena, int* countA, int* countB, int* outC,
                                          int* outD, double factor) {
    // Offset curves, circles and two-sided curves only.
    if (countA) *countA = 0;
    if (countB) *countB = 0;
    // Both counts are required because the array cannot be divided without them. They were cleared
    // above, so a refused call leaves zeros where a count was supplied.
    if (!arena || !countA || !countB) return nullptr;
    const ObjectType t = ObjectTypeOf(obj);
    if (t == ObjectType::AlterCurve) {
        // Two-sided curves report no closure, so outC and outD keep the caller's values on this
        // path.
        EnginePoint* points = AsAlter(obj)->GetSidePoints(arena, countA, countB);
        ScalePoints(points, *countA + *countB, factor);
        return points;
    }
    if (t == ObjectType::EdCurve) {
        EnginePoint* first = nullptr;
        EnginePoint* second = nullptr;
        BOOL c1 = FALSE, c2 = FALSE;
        // The second rail's points follow the first's in the arena.
        if (!static_cast<const CEdCurve*>(obj)->GetRailPoints(arena, &first, countA, &second, countB, &c1, &c2)) {
            *countA = *countB = 0;
            return nullptr;
        }
        if (outC) *outC = c1;
        if (outD) *outD = c2;
        // One call from the first pointer covers both rails, which works because they lie next to
        // each other. If the rails were ever allocated apart, each would need its own call.
        ScalePoints(first, *countA + *countB, factor);
        return first;
    }
    if (t != ObjectType::Circle) return nullptr;
    int a = 0, b = 0;
    EnginePoint* points = static_cast<const CCircle*>(obj)->GetRailPoints(*arena, &a, &b, outC, outD);
    if (points) ScalePoints(points, a + b, factor);
    *countA = a;
    *countB = b;
    return points;
}

// The returned list is the one inside the object, not a copy: changes act on the object at once,
// and the pointer is valid only as long as the object lives.
CCurveNodeList* GetCurvePointList(CObject* obj) {
    if (!IsNodeCurveType(ObjectTypeOf(obj))) return nullptr;
    return &AsCurve(obj)->m_nodes;
}

// Reverses the order by swapping node contents from both ends inwards; the list positions stay in
// place. Five nodes take two swaps and leave the middle one alone. Going on past half the count
// would swap the pairs back and restore the old order.
void ReverseNodeList(CCurveNodeList* list) {
    if (!list || list->GetCount() < 2) return;
    POSITION a = list->GetHeadPosition();
    POSITION b = list->GetTailPosition();
    for (INT_PTR i = 0; i < list->GetCount() / 2; ++i) {
        CurveNode& front = list->GetNext(a);
        CurveNode& back = list->GetPrev(b);
        std::swap(front, back);
    }
}

// Points, lines, circles, plain curves, offset curves and two-sided curves write themselves
// whatever their role. Other types are written as a converted curve, and only when their role is
// outline. A result of 0 from this function's own checks means that nothing was written.
int WriteObjectOutlineToBuffer(const CObject* obj, CMemArena* arena) {
    switch (ObjectTypeOf(obj)) {
    case ObjectType::Point: return static_cast<const CPOINT*>(obj)->WriteToBuffer(arena);
    case ObjectType::Line: return static_cast<const CLine*>(obj)->WriteToBuffer(arena);
    case ObjectType::Circle: return static_cast<const CCircle*>(obj)->WriteToBuffer(arena);
    default: break;
    }
    if (ObjectTypeOf(obj) == ObjectType::Curve) return AsCurve(obj)->WriteToBuffer(arena);
    if (ObjectTypeOf(obj) == ObjectType::EdCurve) return static_cast<CEdCurve*>(AsCurve(obj))->WriteToBuffer(arena);
    if (ObjectTypeOf(obj) == ObjectType::AlterCurve) return AsAlter(obj)->WriteToBuffer(arena);
    const ObjectStyle* s = GetObjectRoleField(obj);
    if (!s || s->role != kRoleOutline) return 0;
    // The conversion creates a new curve, held here so that it is freed after writing. Types for
    // which GetClosedOutline has no curve end with 0.
    std::unique_ptr<CCurve> outline(GetClosedOutline(obj));
    if (!outline) return 0;
    // The role is set on the temporary curve, so the written outline does not depend on what the
    // conversion left in its style. The source object is not changed.
    outline->m_style.role = kRoleOutline;
    return outline->WriteToBuffer(arena);
}

namespace {
// A new shape stored in out (the caller owns it) that reads its record.
template <class Shape>
int ReadShapeFromBuffer(Shape* shape, CObject** out, CFile* reader) {
    *out = shape;
    return shape->ReadFromStream(reader);
}
}  // namespace

// Creates an object for the type code and lets it read its own data. The new object is stored in
// out before reading starts, so it is there even when the read fails: the caller must delete it
// whatever the result is. An unknown code returns 0 with out set to null.
int ReadObjectFromBuffer(int type, CObject** out, CFile* reader) {
    if (!out) return 0;
    *out = nullptr;
    if (type == CAlterCurve::kTypeCode) {
        auto* alter = new CAlterCurve;
        *out = alter;
        return alter->ReadFromStream(reader);
    }
    switch (type) {
    case kTypePoint: return ReadShapeFromBuffer(new CPOINT, out, reader);
    case kTypeLine: return ReadShapeFromBuffer(new CLine, out, reader);
    case kTypeCircle: return ReadShapeFromBuffer(new CCircle, out, reader);
    default: break;
    }
    if (type == CEdCurve::kTypeCode) {
        auto* offset = new CEdCurve;
        *out = offset;
        return offset->ReadFromStream(reader);
    }
    // The plain curve is the last code accepted. Ellipses, rectangles and similar shapes have no
    // reader here, which matches WriteObjectOutlineToBuffer, where they are written as curves.
    if (type != kTypeCurve) return 0;
    auto* curve = new CCurve;
    *out = curve;
    return curve->ReadFromStream(reader);
}

// Passes a request to the handler of the object's class and returns that handler's result
// unchanged. testOnly is handed through without being read here, so honouring it is up to each
// handler. Null is also the answer for types without a handler.
CObject* ApplyObjectOperation(CObject* obj, DocOpRequest* request, int testOnly) {
    switch (ObjectTypeOf(obj)) {
    case ObjectType::Curve: case ObjectType::PolyLine: case ObjectType::Spline: case ObjectType::Bezier: case ObjectType::Arc3: return AsCurve(obj)->ApplyObjectRequest(request, testOnly);
    case ObjectType::EdCurve: return static_cast<CEdCurve*>(obj)->ApplyOperation(request, testOnly);
    case ObjectType::Ellipse: return static_cast<CEllipse*>(obj)->ApplyRequest(request, testOnly);
    case ObjectType::Polygon: return static_cast<CPolygon*>(obj)->ApplyRequest(request, testOnly);
    case ObjectType::AlterCurve: return AsAlter(obj)->ApplyObjectRequest(request, testOnly);
    case ObjectType::Point: return static_cast<CPOINT*>(obj)->ApplyRequest(request, testOnly);
    case ObjectType::Line: return static_cast<CLine*>(obj)->ApplyRequest(request, testOnly);
    case ObjectType::Rectangle: return static_cast<CRectangle*>(obj)->ApplyRequest(request, testOnly);
    case ObjectType::Circle: return static_cast<CCircle*>(obj)->ApplyRequest(request, testOnly);
    case ObjectType::Trapezia: return static_cast<CTrapezia*>(obj)->ApplyRequest(request, testOnly);
    case ObjectType::Word: return static_cast<CWord*>(obj)->ApplyObjectChange(request, testOnly);
    case ObjectType::Text: return static_cast<CText*>(obj)->ApplyDocOp(request, testOnly);
    case ObjectType::Group: return AsGroup(obj)->ApplyRequest(request, testOnly);
    case ObjectType::Manual: case ObjectType::Run: case ObjectType::Satin: case ObjectType::TASatin:
    case ObjectType::Stereo: case ObjectType::JumpSat: case ObjectType::EChar: case ObjectType::TurnCeed:
    case ObjectType::CurveCeed: case ObjectType::Ceed:
    case ObjectType::DupFill: case ObjectType::MotifFill: case ObjectType::EdgeSat: case ObjectType::MaltShape:
    case ObjectType::WaveShape: case ObjectType::TriangleShape: case ObjectType::SquareShape:
    case ObjectType::LinksShape: case ObjectType::BirdShape: case ObjectType::AstroidShape:
    case ObjectType::HelicedShape:
    case ObjectType::TwoLinksShape:
        // The dynamic_cast gives null if the object is not a CStitchRun in spite of its type code,
        // so ApplyStitchDocOp may receive a null object.
        return ApplyStitchDocOp(dynamic_cast<CStitchRun*>(obj), request, testOnly);
    // The tape's handler takes the request by reference, so a null request has to be caught before
    // it is dereferenced. The other handlers receive the pointer as it is.
    case ObjectType::Tape: return request ? AsTape(obj)->ApplyDocOp(*request, testOnly) : nullptr;
    case ObjectType::Ole: return static_cast<COleObj*>(obj)->ApplyRequest(request, testOnly);
    case ObjectType::Image: return static_cast<CImage*>(obj)->ApplyOperation(request, testOnly);
    // Strokes and cross shapes have outlines but take no requests of their own here, so they share
    // the null result with grids and guide lines.
    case ObjectType::Grid: case ObjectType::GuideLine: case ObjectType::Stroke: case ObjectType::CrossShape:
    CASE_PATTERN_OBJECT_TYPES:
    CASE_UNSERVED_OBJECT_TYPES: return nullptr;
    }
    return nullptr;
}
