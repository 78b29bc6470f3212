// Picking by point, rectangle and lasso, node hit tests, point tests and
// end points, routed on the object's type code.
#include "lettering/stroke.h"
#include "lettering/text.h"
#include "lettering/word.h"
#include "objects/curves/altercurve.h"
#include "objects/shapes/circle.h"
#include "objects/curves/curve.h"
#include "objects/curves/edcurve.h"
#include "objects/group.h"
#include "objects/shapes/line.h"
#include "objects/dispatch/objectcasts.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/dispatch/objecttype.h"
#include "objects/oleobj.h"
#include "image/image.h"
#include "objects/shapes/point.h"
#include "objects/curves/polyline.h"
#include "objects/shapes/rectangle.h"
#include "objects/stitchrun.h"
#include "view/drawcontext.h"

namespace {

// The curve's form of the pick request; what it finds goes back into the
// request.
struct CurveRequest {
    explicit CurveRequest(PickRequest* r) : request(r) {
        if (r) curve = HitRequest{r->searchMode, r->hit};
    }
    ~CurveRequest() {
        if (request) request->hit = curve.info;
    }
    CurveRequest(const CurveRequest&) = delete;
    CurveRequest& operator=(const CurveRequest&) = delete;
    HitRequest* get() { return request ? &curve : nullptr; }

    PickRequest* request;
    HitRequest curve;
};

}  // namespace

int SelectObjectAtPoint(CObject* obj, int x, int y, RECT* rectOut, int mode, PickRequest* request,
                        HitTolerance*) {
    if (!IsObjectSelectable(obj, request)) return 0;
    switch (ObjectTypeOf(obj)) {
    case ObjectType::Curve: case ObjectType::EdCurve: case ObjectType::Ellipse: case ObjectType::Polygon:
    case ObjectType::PolyLine: case ObjectType::Spline: case ObjectType::Bezier: case ObjectType::Arc3: {
        CurveRequest cr(request);
        return AsCurve(obj)->SelectAtPoint(x, y, rectOut, mode, cr.get());
    }
    case ObjectType::AlterCurve: {
        CurveRequest cr(request);
        return AsAlter(obj)->SelectAtPoint(x, y, rectOut, mode, cr.get());
    }
    case ObjectType::Point: return static_cast<CPOINT*>(obj)->SelectAtPoint(x, y, rectOut, mode, request);
    case ObjectType::Line: return static_cast<CLine*>(obj)->SelectAtPoint(x, y, rectOut, mode, request);
    case ObjectType::Rectangle: case ObjectType::Trapezia:
        return static_cast<CRectangle*>(obj)->SelectAtPoint(x, y, rectOut, mode, request);
    case ObjectType::Circle: return static_cast<CCircle*>(obj)->SelectAtPoint(x, y, rectOut, mode, request);
    case ObjectType::Word: return static_cast<CWord*>(obj)->SelectAtPoint(x, y, rectOut, mode, request);
    case ObjectType::Text: return static_cast<CText*>(obj)->HitTestPoint(x, y, rectOut, mode, request);
    case ObjectType::Tape: return AsTape(obj)->HitTestPoint(x, y, rectOut, mode, request);
    case ObjectType::Group: return AsGroup(obj)->SelectAtPoint(x, y, rectOut, mode, request);
    case ObjectType::Ole: return static_cast<COleObj*>(obj)->SelectAtPoint(x, y, rectOut, mode, request);
    case ObjectType::Image: return static_cast<CImage*>(obj)->HitTestPoint(x, y, rectOut, mode, request);
    CASE_STITCH_OBJECT_TYPES: return AsStitch(obj)->HitTestPoint(x, y, rectOut, mode, request);
    case ObjectType::Grid: case ObjectType::GuideLine: case ObjectType::Stroke:
    CASE_PATTERN_OBJECT_TYPES:
    CASE_UNSERVED_OBJECT_TYPES:
        return 0;
    }
    return 0;
}

int SelectObjectInRect(CObject* obj, const RECT* area, RECT* rectOut, int mode, PickRequest* request) {
    if (!IsObjectSelectable(obj, request)) return 0;
    // The curves and stitch objects take a missing rectangle themselves; the
    // other classes need one.
    switch (ObjectTypeOf(obj)) {
    case ObjectType::Curve: case ObjectType::EdCurve: case ObjectType::Ellipse: case ObjectType::Polygon:
    case ObjectType::PolyLine: case ObjectType::Spline: case ObjectType::Bezier: case ObjectType::Arc3:
        return AsCurve(obj)->SelectInRect(area, rectOut, mode);
    CASE_STITCH_OBJECT_TYPES: return AsStitch(obj)->HitTestBounds(area, rectOut, mode);
    case ObjectType::AlterCurve: return AsAlter(obj)->SelectInRect(area, rectOut, mode);
    case ObjectType::Point: return area ? static_cast<CPOINT*>(obj)->SelectInRect(*area, rectOut, mode) : 0;
    case ObjectType::Line: return area ? static_cast<CLine*>(obj)->SelectInRect(*area, rectOut, mode) : 0;
    case ObjectType::Rectangle: case ObjectType::Trapezia:
        return area ? static_cast<CRectangle*>(obj)->SelectInRect(*area, rectOut, mode) : 0;
    case ObjectType::Circle: return area ? static_cast<CCircle*>(obj)->SelectInRect(*area, rectOut, mode) : 0;
    case ObjectType::Word: return area ? static_cast<CWord*>(obj)->SelectInRect(*area, rectOut, mode) : 0;
    case ObjectType::Text: return area ? static_cast<CText*>(obj)->SelectInRect(*area, rectOut, mode) : 0;
    case ObjectType::Tape: return area ? AsTape(obj)->HitTestRect(*area, rectOut, mode, request) : 0;
    case ObjectType::Group: return area ? AsGroup(obj)->SelectInRect(*area, rectOut, mode) : 0;
    case ObjectType::Ole: return area ? static_cast<COleObj*>(obj)->SelectInRect(*area, rectOut, mode) : 0;
    case ObjectType::Image: return area ? static_cast<CImage*>(obj)->HitTestRect(*area, rectOut, mode) : 0;
    case ObjectType::Grid: case ObjectType::GuideLine: case ObjectType::Stroke:
    CASE_PATTERN_OBJECT_TYPES:
    CASE_UNSERVED_OBJECT_TYPES:
        return 0;
    }
    return 0;
}

int SelectObjectInLasso(CObject* obj, const CPolyLine* lasso, const int* lassoData, RECT* rectOut, int mode,
                        PickRequest* request) {
    if (!IsObjectSelectable(obj, request)) return 0;
    switch (ObjectTypeOf(obj)) {
    case ObjectType::Curve: case ObjectType::EdCurve: case ObjectType::Ellipse: case ObjectType::Polygon:
    case ObjectType::PolyLine: case ObjectType::Spline: case ObjectType::Bezier: case ObjectType::Arc3:
        return AsCurve(obj)->SelectInLasso(lasso, lassoData, rectOut, mode);
    CASE_STITCH_OBJECT_TYPES: return AsStitch(obj)->HitTestRect(lasso, lassoData, rectOut, mode);
    case ObjectType::AlterCurve: return AsAlter(obj)->SelectInLasso(lasso, lassoData, rectOut, mode);
    case ObjectType::Point: return static_cast<CPOINT*>(obj)->SelectInLasso(lasso, lassoData, rectOut, mode);
    case ObjectType::Line: return static_cast<CLine*>(obj)->SelectInLasso(lasso, lassoData, rectOut, mode);
    case ObjectType::Rectangle: case ObjectType::Trapezia:
        return static_cast<CRectangle*>(obj)->SelectInLasso(lasso, lassoData, rectOut, mode);
    case ObjectType::Circle: return static_cast<CCircle*>(obj)->SelectInLasso(lasso, lassoData, rectOut, mode);
    case ObjectType::Text: return static_cast<CText*>(obj)->HitTestInRect(lasso, lassoData, rectOut, mode);
    case ObjectType::Word: return static_cast<CWord*>(obj)->HitTestInRect(lasso, lassoData, rectOut, mode);
    case ObjectType::Group: return AsGroup(obj)->SelectInLasso(lasso, lassoData, rectOut, mode);
    case ObjectType::Ole: return static_cast<COleObj*>(obj)->SelectInLasso(lasso, lassoData, rectOut, mode);
    case ObjectType::Image: return static_cast<CImage*>(obj)->SelectInLasso(lasso, lassoData, rectOut, mode);
    case ObjectType::Tape: return AsTape(obj)->SelectInLasso(lasso, lassoData, rectOut, mode);
    case ObjectType::Stroke: return static_cast<CStroke*>(obj)->SelectInLasso(lasso, lassoData, rectOut, mode);
    case ObjectType::Grid: case ObjectType::GuideLine:
    CASE_PATTERN_OBJECT_TYPES:
    CASE_UNSERVED_OBJECT_TYPES:
        return 0;
    }
    return 0;
}

int HitTestObjectNode(CObject* obj, int x, int y, const ViewMapping* mapping, int* hitKind, HitTestInfo& info,
                      int flags) {
    if (hitKind) *hitKind = 0;
    const ObjectType t = ObjectTypeOf(obj);
    if (IsNodeCurveType(t)) return AsCurve(obj)->HitTest(x, y, hitKind, 0, &info, flags);
    if (t == ObjectType::AlterCurve) return AsAlter(obj)->HitTestNode(x, y, hitKind, &info, flags);
    if (IsStitchCode(t)) return static_cast<CStitchRun*>(obj)->PickGuideNode(x, y, hitKind, mapping, info, flags);
    switch (t) {
    case ObjectType::Point: return static_cast<CPOINT*>(obj)->HitTest(x, y, hitKind, mapping, &info, flags);
    case ObjectType::Line: return static_cast<CLine*>(obj)->HitTest(x, y, hitKind, mapping, &info, flags);
    case ObjectType::Rectangle: case ObjectType::Trapezia:
        return static_cast<CRectangle*>(obj)->HitTest(x, y, hitKind, mapping, &info, flags);
    case ObjectType::Circle: return static_cast<CCircle*>(obj)->HitTest(x, y, hitKind, mapping, &info, flags);
    case ObjectType::Word: return static_cast<CWord*>(obj)->HitTestNode(x, y, mapping, info, info.tolerance.mode);
    case ObjectType::Text: return static_cast<CText*>(obj)->HitTestNode(x, y, mapping, info, info.tolerance.mode);
    case ObjectType::Stroke: return static_cast<CStroke*>(obj)->HitTest(x, y, mapping, info, info.tolerance.mode);
    case ObjectType::Grid: case ObjectType::GuideLine: case ObjectType::Curve: case ObjectType::EdCurve:
    case ObjectType::Ellipse: case ObjectType::Polygon: case ObjectType::PolyLine: case ObjectType::Spline:
    case ObjectType::Bezier: case ObjectType::Arc3: case ObjectType::AlterCurve: case ObjectType::Image:
    case ObjectType::Tape: case ObjectType::Group: case ObjectType::Ole:
    CASE_STITCH_OBJECT_TYPES:
    CASE_PATTERN_OBJECT_TYPES:
    CASE_UNSERVED_OBJECT_TYPES: break;
    }
    if (t == ObjectType::Tape) {
        info.Init(obj);  // a tape has no nodes
        return -1;
    }
    if (t == ObjectType::Group) return AsGroup(obj)->HitTest(x, y, mapping, hitKind, info, flags);
    return -1;
}

int IsPointOnObject(CObject* obj, int x, int y) {
    if (IsNodeCurveType(ObjectTypeOf(obj))) return AsCurve(obj)->PtInside(x, y);
    if (ObjectTypeOf(obj) == ObjectType::AlterCurve) return AsAlter(obj)->PtInOutline(x, y);
    switch (ObjectTypeOf(obj)) {
    case ObjectType::Rectangle: case ObjectType::Trapezia: return static_cast<CRectangle*>(obj)->PtInside(x, y);
    case ObjectType::Circle: return static_cast<CCircle*>(obj)->PtInside(x, y);
    case ObjectType::Word: return static_cast<CWord*>(obj)->PtInside(x, y);
    case ObjectType::Text: return static_cast<CText*>(obj)->HitTestCells(x, y);
    case ObjectType::Stroke: return static_cast<CStroke*>(obj)->PtInside(x, y);
    case ObjectType::Group: return AsGroup(obj)->PtInside(x, y) ? 1 : 0;
    case ObjectType::Ole: return static_cast<COleObj*>(obj)->PtInside(x, y);
    case ObjectType::Image: return static_cast<CImage*>(obj)->IsPointInside(x, y);
    case ObjectType::Tape: return AsTape(obj)->PtInside(x, y);
    case ObjectType::Grid: case ObjectType::GuideLine: case ObjectType::Point: case ObjectType::Line:
    case ObjectType::Curve: case ObjectType::EdCurve: case ObjectType::Ellipse: case ObjectType::Polygon:
    case ObjectType::PolyLine: case ObjectType::Spline: case ObjectType::Bezier: case ObjectType::Arc3:
    case ObjectType::AlterCurve:
    CASE_STITCH_OBJECT_TYPES:
    CASE_PATTERN_OBJECT_TYPES:
    CASE_UNSERVED_OBJECT_TYPES: break;
    }
    return IsStitchCode(ObjectTypeOf(obj)) ? AsStitch(obj)->HitTestStitches(x, y) : 0;
}

int GetObjectEndPoints(const CObject* obj, POINT* first, POINT* last) {
    const ObjectType t = ObjectTypeOf(obj);
    if (IsStitchCode(t)) return static_cast<const CStitchRun*>(obj)->GetEndPoints(first, last);
    switch (t) {
    case ObjectType::Curve: case ObjectType::Ellipse: case ObjectType::Polygon: case ObjectType::PolyLine: case ObjectType::Spline: case ObjectType::Bezier: case ObjectType::Arc3: {
        POINT a, b;
        if (!AsCurve(obj)->GetEnds(&a, &b)) return 0;
        if (first) *first = a;
        if (last) *last = b;
        return 1;
    }
    case ObjectType::AlterCurve: return AsAlter(obj)->GetEndPoints(first, last);
    case ObjectType::EdCurve: {
        POINT a, b;
        if (!static_cast<const CEdCurve*>(obj)->GetRailEnds(&a, &b)) return 0;
        if (first) *first = a;
        if (last) *last = b;
        return 1;
    }
    case ObjectType::Point: return static_cast<const CPOINT*>(obj)->GetEndPoints(first, last);
    case ObjectType::Line: return static_cast<const CLine*>(obj)->GetEndPoints(first, last);
    case ObjectType::Rectangle: case ObjectType::Trapezia: return static_cast<const CRectangle*>(obj)->GetEndPoints(first, last);
    case ObjectType::Circle: return static_cast<const CCircle*>(obj)->GetEndPoints(first, last);
    case ObjectType::Word: return static_cast<const CWord*>(obj)->GetEndPoints(first, last);
    case ObjectType::Text: return static_cast<const CText*>(obj)->GetEndPoints(first, last);
    case ObjectType::Stroke: return static_cast<const CStroke*>(obj)->GetEndPoints(first, last);
    case ObjectType::Tape: return AsTape(obj)->GetEndPoints(first, last);
    case ObjectType::Group: return AsGroup(obj)->GetEndPoints(first, last);
    case ObjectType::Grid: case ObjectType::GuideLine: case ObjectType::Image: case ObjectType::Ole:
    CASE_STITCH_OBJECT_TYPES:
    CASE_PATTERN_OBJECT_TYPES:
    CASE_UNSERVED_OBJECT_TYPES: return 0;
    }
    return 0;
}

int GetObjectEndSegments(const CObject* obj, POINT* a, POINT* b, POINT* c, POINT* d) {
    const ObjectType t = ObjectTypeOf(obj);
    if (t == ObjectType::AlterCurve) return AsAlter(obj)->GetEndSegments(a, b, c, d);
    // A circle is sewn as two rails from its start point round to the
    // opposite point.
    if (t == ObjectType::Circle) return static_cast<const CCircle*>(obj)->GetRailEndPoints(a, b, c, d);
    if (t == ObjectType::EdCurve) {
        // The first point of the offset curve's first rail and the last of
        // its second.
        POINT p{}, q{};
        if (!static_cast<const CEdCurve*>(obj)->GetRailEnds(&p, &q)) return 0;
        if (a) *a = p;
        if (b) *b = p;
        if (c) *c = q;
        if (d) *d = q;
        return 1;
    }
    if (t != ObjectType::Word && t != ObjectType::Text) return 0;
    if (!GetObjectEndPoints(obj, a, d)) return 0;
    if (b && a) *b = *a;
    if (c && d) *c = *d;
    return 1;
}
