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
#include "objects/altercurve.h"
#include "objects/circle.h"
#include "objects/curve.h"
#include "objects/edcurve.h"
#include "objects/ellipse.h"
#include "objects/group.h"
#include "objects/line.h"
#include "objects/point.h"
#include "objects/rectangle.h"
#include "objects/trapezium.h"
#include "objects/objectcasts.h"
#include "objects/objectdispatch.h"
#include "objects/oleobj.h"
#include "image/image.h"
#include "objects/polygon.h"
#include "objects/polyline.h"
#include "objects/stitchrun.h"
#include "platform/base/collections.h"
#include "view/grid.h"
#include "stitchobjects/docops.h"

namespace {

// Multiplies every point by the factor, rounded.
void ScalePoints(EnginePoint* points, int count, double factor) {
    // At a factor of exactly 1.0 the points stay as they are. The null test lets callers pass on
    // an outline call's result unchecked.
    if (!points || factor == 1.0) return;
    for (int i = 0; i < count; ++i) {
        // Coordinates are integers, so each scaled value is rounded on its own: 27 at factor 0.1
        // becomes 3.
        points[i].x = RoundToNearest(points[i].x * factor);
        points[i].y = RoundToNearest(points[i].y * factor);
    }
}

}  // namespace

// Role 0 lengths go to sumA and lengths of other roles to sumB. Both are reset first, so a caller
// that totals several objects must add up the results itself. A curve of length 120 with role 0
// gives 120 and 0.
int GetObjectLength(CObject* obj, double* sumA, double* sumB) {
    if (!sumA || !sumB) return 0;
    *sumA = *sumB = 0.0;
    const int t = GetObjectType(obj);
    if (IsNodeCurveType(t)) {
        const double length = AsCurve(obj)->GetLength();
        *(AsCurve(obj)->m_style.role == 0 ? sumA : sumB) += length;
        return 1;
    }
    if (t == CAlterCurve::kTypeCode) {
        *(AsAlter(obj)->m_style.role == 0 ? sumA : sumB) += AsAlter(obj)->GetLength();
        return 1;
    }
    // Lettering without a style field counts as role 0, whereas the plain shapes below need a
    // style to be counted.
    if (t == kTypeWord || t == kTypeStroke || t == kTypeText) {
        const ObjectStyle* s = GetObjectRoleField(obj);
        const double length = t == kTypeWord   ? static_cast<CWord*>(obj)->GetLength()
                              : t == kTypeText ? static_cast<CText*>(obj)->GetLength()
                                               : static_cast<CStroke*>(obj)->GetLength();
        *(s && s->role != 0 ? sumB : sumA) += length;
        return 1;
    }
    // The negative start value means "not measured". It keeps a point, whose length is a real 0.0,
    // apart from types that have no case in the switch.
    double shapeLength = -1.0;
    const ObjectStyle* style = GetObjectRoleField(obj);
    switch (t) {
    case kTypeLine: shapeLength = static_cast<CLine*>(obj)->GetLength(); break;
    case kTypeRectangle: case kTypeTrapezia: shapeLength = static_cast<CRectangle*>(obj)->GetLength(); break;
    case kTypeCircle: shapeLength = static_cast<CCircle*>(obj)->GetLength(); break;
    case kTypePoint: shapeLength = 0.0; break;
    default: break;
    }
    if (shapeLength >= 0.0 && style) {
        *(style->role == 0 ? sumA : sumB) += shapeLength;
        return 1;
    }
    // The group splits its own total by role, so both parts are passed on without looking at a
    // role here.
    if (t == kTypeGroup) {
        double a = 0.0, b = 0.0;
        AsGroup(obj)->GetLength(&a, &b);
        *sumA += a;
        *sumB += b;
        return 1;
    }
    // The guide length of a stitch object goes to sumB whatever its role; sumA stays 0.
    if (IsStitchCode(t)) {
        *sumB = static_cast<CStitchRun*>(obj)->GetGuideLength();
        return 1;
    }
    // A tape is reported as handled with both sums at zero; a type not handled above gives 0.
    return t == kTypeTape ? 1 : 0;
}

// Moves, rotations, scalings and mirrorings in this file all end here. The type code picks the
// class whose Transform runs; x, y and flag are handed through to the classes that take them. On a
// return of 0, rectOut is left unwritten.
int TransformObject(CObject* obj, const AffineMatrix* m, RECT* rectOut, int x, int y, int onlySelected, int flag) {
    const int t = GetObjectType(obj);
    if (!m) return 0;
    int selected = 0, editing = 0;
    if (onlySelected && (!GetObjectStateFlags(obj, selected, editing) || !selected)) return 0;
    switch (t) {
    case 4: case 8: case 12: AsCurve(obj)->Transform(m, x, y, flag); break;
    case CEdCurve::kTypeCode: static_cast<CEdCurve*>(obj)->Transform(m, x, y, flag); break;
    // These curve types go through their own entry point, TransformWithNodeBounds, so a new curve
    // code has to be put in the right one of the two lists.
    case 11: case 13: case 14: AsCurve(obj)->TransformWithNodeBounds(m, x, y, flag); break;
    case kTypeLine: static_cast<CLine*>(obj)->Transform(*m, x, y, flag); break;
    case kTypePoint: static_cast<CPOINT*>(obj)->Transform(*m, x, y, flag); break;
    case kTypeRectangle: static_cast<CRectangle*>(obj)->Transform(*m, x, y, flag); break;
    case CAlterCurve::kTypeCode: AsAlter(obj)->Transform(m, x, y, flag); break;
    case kTypeTrapezia: static_cast<CTrapezia*>(obj)->Transform(*m, x, y, flag); break;
    case kTypeOle: static_cast<COleObj*>(obj)->Transform(*m, x, y, flag); break;
    // Images, like strokes below, take only the matrix; x, y and flag have no effect on them.
    case kTypeImage: static_cast<CImage*>(obj)->Transform(*m); break;
    case kTypeCircle: static_cast<CCircle*>(obj)->Transform(*m, x, y, flag); break;
    case kTypeWord: static_cast<CWord*>(obj)->Transform(*m, x, y, flag); break;
    case kTypeText:
        // An art text is laid out again under the frame so its shape stays true.
        if (static_cast<CText*>(obj)->m_bArtText) static_cast<CText*>(obj)->TransformArtText(m);
        else static_cast<CText*>(obj)->Transform(m, POINT{x, y}, flag, 0);
        break;
    case kTypeStroke: static_cast<CStroke*>(obj)->Transform(*m); break;
    case kTypeTape: AsTape(obj)->Transform(*m, x, y, flag); break;
    case kTypeGroup:
        // A group can refuse the transform, and its refusal becomes the result.
        if (!AsGroup(obj)->Transform(m, x, y, flag)) return 0;
        break;
    default:
        // The code is tested before the cast, so AsStitch is reached only for stitch types. A null
        // object has code -1 and matches none of the cases above.
        if (!IsStitchCode(t) || !AsStitch(obj)->Transform(m, x, y, flag)) return 0;
        break;
    }
    // Read after the switch, so the caller gets the bounds as they stand once the transform has
    // run.
    if (rectOut) *rectOut = GetObjectHeader(obj)->bounds;
    return 1;
}

// Moves by whole units without a matrix. Grids and guide lines have a case here but none in
// TransformObject, so this is the way to shift them.
int OffsetObject(CObject* obj, int dx, int dy) {
    const int t = GetObjectType(obj);
    // Stitch types cover a range of codes and are tested before the switch, which lists single
    // codes.
    if (IsStitchCode(t)) {
        static_cast<CStitchRun*>(obj)->MoveBy(dx, dy);
        return 1;
    }
    switch (t) {
    case kTypeGrid: static_cast<CGrid*>(obj)->Offset(dx, dy); return 1;
    case kTypeGuideLine: static_cast<CGuideLine*>(obj)->Offset(dx, dy); return 1;
    case 4: case 8: case 11: case 12: case 13: case 14: AsCurve(obj)->Offset(dx, dy); return 1;
    case CEdCurve::kTypeCode: static_cast<CEdCurve*>(obj)->TranslateBy(dx, dy); return 1;
    case kTypeLine: static_cast<CLine*>(obj)->Offset(dx, dy); return 1;
    case kTypePoint: static_cast<CPOINT*>(obj)->Offset(dx, dy); return 1;
    case kTypeRectangle: static_cast<CRectangle*>(obj)->Offset(dx, dy); return 1;
    case kTypeTrapezia: static_cast<CTrapezia*>(obj)->Offset(dx, dy); return 1;
    case kTypeOle: static_cast<COleObj*>(obj)->Offset(dx, dy); return 1;
    case kTypeImage: static_cast<CImage*>(obj)->Offset(dx, dy); return 1;
    case kTypeCircle: static_cast<CCircle*>(obj)->Offset(dx, dy); return 1;
    case CAlterCurve::kTypeCode: AsAlter(obj)->Offset(dx, dy); return 1;
    case kTypeWord: static_cast<CWord*>(obj)->Offset(dx, dy); return 1;
    case kTypeText: static_cast<CText*>(obj)->Offset(dx, dy); return 1;
    case kTypeStroke: static_cast<CStroke*>(obj)->Offset(dx, dy); return 1;
    case kTypeTape: AsTape(obj)->Offset(dx, dy); return 1;
    // The group's own result is returned, whereas the other cases report 1 as soon as the call is
    // made.
    case kTypeGroup: return AsGroup(obj)->Offset(dx, dy);
    default: return 0;
    }
}

// A result of 1 says that the object is a stitch type and its guides were handed the matrix; it
// carries no result from TransformGuides itself.
int TransformStitchGuides(CObject* obj, const AffineMatrix* m) {
    if (!IsStitchCode(GetObjectType(obj))) return 0;
    static_cast<CStitchRun*>(obj)->TransformGuides(m);
    return 1;
}

void MoveObjectTo(CObject* obj, double x, double y) {
    const DrawObjectHeader* h = GetObjectHeader(obj);
    if (!h) return;
    AffineMatrix m;
    // The shift is the target minus the current header centre: from centre (30, 40) to target
    // (100, 10) it is (70, -30). The matrix is finished before the transform runs, because the
    // transform may change the header that h points to.
    MatrixTranslateD(m, x - h->centreX, y - h->centreY);
    TransformObject(obj, &m, nullptr, 0, 0, 0, 0);
}

// Turns the object about its own header centre, so it stays in place. The angle goes to the matrix
// function unconverted and must already be in the unit that function expects.
void RotateObject(CObject* obj, double angle) {
    const DrawObjectHeader* h = GetObjectHeader(obj);
    if (!h) return;
    AffineMatrix m;
    MatrixRotateAboutD(m, angle, h->centreX, h->centreY);
    TransformObject(obj, &m, nullptr, 0, 0, 0, 0);
}

void ScaleObjectAboutCentre(CObject* obj, double sx, double sy) {
    const DrawObjectHeader* h = GetObjectHeader(obj);
    if (!h) return;
    AffineMatrix m;
    MatrixScaleAboutD(m, sx, sy, h->centreX, h->centreY);
    TransformObject(obj, &m, nullptr, 0, 0, 0, 0);
}

int ResizeObject(CObject* obj, double width, double height) {
    const DrawObjectHeader* h = GetObjectHeader(obj);
    if (!h) return 0;
    // The extents come from the bounds and become the divisors of the scale factors. For a box 200
    // wide and 100 high, a request for 300 by 50 gives sx 1.5 and sy 0.5.
    const double w = h->bounds.right - h->bounds.left, ht = h->bounds.bottom - h->bounds.top;
    // An axis without extent keeps its scale: nothing is divided by zero.
    const double sx = w > 0 ? width / w : 1.0, sy = ht > 0 ? height / ht : 1.0;
    AffineMatrix m;
    // Scaling is about the header centre, so the object grows or shrinks around it and does not
    // keep its top left corner.
    MatrixScaleAboutD(m, sx, sy, h->centreX, h->centreY);
    return TransformObject(obj, &m, nullptr, 0, 0, 0, 0);
}

namespace {

// Mirrors about the reference header's centre line (x when horizontal).
void MirrorObject(CObject* obj, const DrawObjectHeader* reference, bool horizontal) {
    if (!obj) return;
    // A shared reference makes several objects flip about one common line, so they change sides
    // together. Without one, the object flips about its own centre and stays in place.
    const DrawObjectHeader* h = reference ? reference : GetObjectHeader(obj);
    if (!h) return;
    // Integer middle of the bounds, so 10 and 21 give 15. It is passed on as the x and y of the
    // transform, while the mirror line itself comes from the header's centre fields.
    const int x = (h->bounds.left + h->bounds.right) / 2, y = (h->bounds.top + h->bounds.bottom) / 2;
    AffineMatrix m;
    if (horizontal) MatrixFlipHorizontal(m, h->centreX);
    else MatrixFlipVertical(m, h->centreY);
    TransformObject(obj, &m, nullptr, x, y, 0, 0);
}

}  // namespace

// Flips left and right about the vertical line through the centre. With a null reference the
// object's own header is used.
void MirrorObjectHorizontally(CObject* obj, const DrawObjectHeader* reference) { MirrorObject(obj, reference, true); }

void MirrorObjectVertically(CObject* obj, const DrawObjectHeader* reference) { MirrorObject(obj, reference, false); }

// Only circles and polylines can be divided; other types, and a null object, give null. The
// meaning of the parameter depends on the class: for a polyline it is handed to SplitByLength, for
// a circle to Divide.
CObject* DivideObject(CObject* obj, double parameter) {
    if (GetObjectType(obj) == kTypeCircle) return static_cast<CCircle*>(obj)->Divide(parameter);
    if (GetObjectType(obj) != kTypePolyLine) return nullptr;
    return CPolyLine::SplitByLength(static_cast<CPolyLine*>(obj), parameter);
}

// ---- outlines ---------------------------------------------------------------------

CCurve* GetClosedOutline(const CObject* obj) {
    switch (GetObjectType(obj)) {
    case 7: case 8: case 11: case 12: case 13: case 14: return AsCurve(obj)->ConvertToCurve();
    case kTypeCircle: return static_cast<const CCircle*>(obj)->ConvertToCurve();
    case kTypeRectangle: case kTypeTrapezia: return static_cast<const CRectangle*>(obj)->ConvertToCurve();
    default: return nullptr;
    }
}

int SplitObjectIntoRails(const CObject* obj, CCurve** a, CCurve** b) {
    // Rectangles, polygons, trapezia, ellipses and circles split into rails;
    // the circle is served so far.
    if (GetObjectType(obj) == kTypeCircle) return static_cast<const CCircle*>(obj)->SplitIntoRails(a, b);
    // For types that are not split, the outputs are cleared, so a caller never finds old pointers
    // in them after a result of 0.
    if (a) *a = nullptr;
    if (b) *b = nullptr;
    return 0;
}

// Puts new curves into the holder, never obj itself. Words and texts are followed down to their
// parts; a group has no case here and adds nothing.
int AddObjectOutlineToList(const CObject* obj, CObjectHolder& holder) {
    const int t = GetObjectType(obj);
    CCurve* outline = t == kTypeCurve ? CCurve::CreateCopy(AsCurve(obj)) : GetClosedOutline(obj);
    if (outline) {
        holder.m_objects.AddTail(outline);
        return 1;
    }
    // The results are combined with "or", so one part that yields an outline is enough for a
    // result of 1.
    int added = 0;
    if (t == kTypeWord) {
        // The cell's outline curves, or its strokes' outlines.
        CObList outlines;
        static_cast<const CWord*>(obj)->CollectOutlines(outlines);
        for (POSITION pos = outlines.GetHeadPosition(); pos;) added |= AddObjectOutlineToList(outlines.GetNext(pos), holder);
        // The recursive calls stored copies or converted curves in the holder, so the temporary
        // outlines still have to be deleted here.
        DeleteAllObjects(outlines);
    } else if (t == kTypeText) {
        // These characters belong to the text and are only read, so nothing is deleted after the
        // loop.
        const CObList& chars = static_cast<const CText*>(obj)->m_chars;
        for (POSITION pos = chars.GetHeadPosition(); pos;) added |= AddObjectOutlineToList(chars.GetNext(pos), holder);
    }
    return added;
}

// Array counterpart of the list functions. What it adds for curves and closed shapes is new, so
// the caller has to delete it; types without a branch leave the array unchanged.
void CollectObjectOutlines(const CObject* obj, CObArray& out) {
    const int t = GetObjectType(obj);
    if (t == kTypeCurve) {
        out.Add(CCurve::CreateCopy(AsCurve(obj)));
    } else if (CCurve* c = GetClosedOutline(obj)) {
        out.Add(c);
    } else if (t == CAlterCurve::kTypeCode) {
        // The list is only a stopover: the side copies are moved from its head to the array in
        // order, so ownership passes on and nothing is deleted here.
        CObList sides;
        AsAlter(obj)->AppendSideCopies(&sides);
        while (!sides.IsEmpty()) out.Add(sides.RemoveHead());
    } else if (t == kTypeGroup) {
        AsGroup(obj)->CollectOutlineCurves(out);
    }
}

namespace {

// Stitch objects: their role-1 guides, two open rails of a two-rail type
// joined into one when asked.
void CollectStitchGuides(const CObject* obj, int t, CObList& out, const OutlineOptions& f) {
    const CObList& guides = static_cast<const CStitchRun*>(obj)->m_guides;
    CObject* rails[2] = {nullptr, nullptr};
    int count = 0;
    // The first pass counts the outline guides and remembers the first two; the count decides
    // below whether they can be joined.
    for (POSITION pos = guides.GetHeadPosition(); pos;) {
        CObject* g = guides.GetNext(pos);
        const ObjectStyle* s = GetObjectRoleField(g);
        // The count goes on past 2 while only the first two guides are stored. With three outline
        // guides it ends at 3, and the test for exactly 2 then rules out joining.
        if (s && s->role == kRoleOutline && count++ < 2) rails[count - 1] = g;
    }
    // One open rail is enough for joining. Two closed rails, such as the inner and outer edge of a
    // ring, stay separate outlines.
    if (f.joinRails && IsTwoRailStitchType(t) && count == 2 && (!IsObjectClosed(rails[0]) || !IsObjectClosed(rails[1]))) {
        // The joined curve is temporary. CollectOutlineCurves puts a copy into the list, so this
        // one can be freed on return.
        std::unique_ptr<CCurve> joined(new CCurve(rails[0], rails[1], 2, 1, 0));
        CollectOutlineCurves(joined.get(), out, f);
        return;
    }
    for (POSITION pos = guides.GetHeadPosition(); pos;) {
        const CObject* g = guides.GetNext(pos);
        const ObjectStyle* s = GetObjectRoleField(g);
        if (s && s->role == kRoleOutline) CollectOutlineCurves(g, out, f);
    }
}

}  // namespace

// Appends new curves for the object and, for containers, for its parts at any depth. Plain curves
// and closed shapes are settled first; containers recurse with the same options. CObList does not
// delete its elements, so the caller must.
void CollectOutlineCurves(const CObject* obj, CObList& out, const OutlineOptions& f) {
    const int t = GetObjectType(obj);
    if (t == kTypeCurve) {
        out.AddTail(CCurve::CreateCopy(AsCurve(obj)));
        return;
    }
    if (CCurve* c = GetClosedOutline(obj)) {
        out.AddTail(c);
        return;
    }
    if (t == kTypeWord) {
        CObList parts;
        // CollectOutlines fills a temporary list. Its entries are deleted once the recursion has
        // taken its own copies.
        static_cast<const CWord*>(obj)->CollectOutlines(parts);
        for (POSITION pos = parts.GetHeadPosition(); pos;) CollectOutlineCurves(parts.GetNext(pos), out, f);
        DeleteAllObjects(parts);
        return;
    }
    if (t == kTypeText) {
        const CObList& parts = static_cast<const CText*>(obj)->m_chars;
        for (POSITION pos = parts.GetHeadPosition(); pos;) CollectOutlineCurves(parts.GetNext(pos), out, f);
        return;
    }
    if (t == kTypeGroup) {
        // The members stay with the group and are only read; a nested group comes back through
        // this same branch.
        const CObList& members = AsGroup(obj)->m_members;
        for (POSITION pos = members.GetHeadPosition(); pos;) CollectOutlineCurves(members.GetNext(pos), out, f);
        return;
    }
    if (t == kTypeOle) {
        static_cast<const COleObj*>(obj)->CollectOutlineCurves(out);
        return;
    }
    if (t == kTypeImage) {
        static_cast<const CImage*>(obj)->AddOutlinePolygon(out);
        return;
    }
    // Stitch objects give outlines only when guides are wanted, and tapes never do. Codes 200 and
    // 201 are also left out when runsAsStitches is set: with that flag code 200 adds nothing,
    // while code 205 still gives its guides.
    if (GetObjectCategory(t) == 1 && t != kTypeTape && f.useGuides && !((t == 200 || t == 201) && f.runsAsStitches))
        CollectStitchGuides(obj, t, out, f);
}

// The points are allocated in the arena and live as long as its memory, so the caller must not
// free them singly. Check the returned pointer before reading closed, which is not written on the
// early returns.
EnginePoint* GetObjectOutlinePoints(const CObject* obj, CMemArena* arena, int* count, int* secondCount,
                                    double factor, BOOL* closed) {
    // No branch below fills the second count; it is 0 after every call.
    if (secondCount) *secondCount = 0;
    if (!count) return nullptr;
    *count = 0;
    if (!arena) return nullptr;
    BOOL isClosed = FALSE;
    EnginePoint* points = nullptr;
    switch (GetObjectType(obj)) {
    case 4: case 7: case 8: case 11: case 12: case 13: case 14:
        points = AsCurve(obj)->GetPoints(arena, count, &isClosed);
        break;
    case CAlterCurve::kTypeCode: points = AsAlter(obj)->GetOutlinePoints(arena, count, &isClosed); break;
    case CEdCurve::kTypeCode:
        points = static_cast<const CEdCurve*>(obj)->GetOutlinePoints(arena, count, &isClosed);
        break;
    case CPOINT::kTypeCode: {
        // The point and line classes report the closed state through an int, which is carried over
        // to isClosed after the call.
        int c = 0;
        points = static_cast<const CPOINT*>(obj)->GetOutlinePoints(*arena, count, &c);
        isClosed = c;
        break;
    }
    case CLine::kTypeCode: {
        int c = 0;
        points = static_cast<const CLine*>(obj)->GetOutlinePoints(*arena, count, &c);
        isClosed = c;
        break;
    }
    case kTypeText: {
        points = static_cast<const CText*>(obj)->CollectOutlinePoints(*arena, count, 0);
        // A text's collected outlines are reported as closed without asking the single characters.
        isClosed = TRUE;
        break;
    }
    default: return nullptr;
    }
    if (closed) *closed = isClosed;
    // Scaling is done in place, after the count is known. A null result passes through unchanged.
    ScalePoints(points, *count, factor);
    return points;
}

// Returns both sides as one run of points, the first side's followed by the second's. With countA
// 40 and countB 30, the second side starts at index 40 of the returned array.
EnginePoint* GetObjectOffsetOutlinePoints(const CObject* obj, CMemArena* arena, int* countA, int* countB, int* outC,
                                          int* outD, double factor) {
    // Offset curves, circles and two-sided curves only.
    if (countA) *countA = 0;
    if (countB) *countB = 0;
    if (!arena || !countA || !countB) return nullptr;
    const int t = GetObjectType(obj);
    if (t == CAlterCurve::kTypeCode) {
        // This branch leaves outC and outD unwritten, so callers should set them beforehand.
        EnginePoint* points = AsAlter(obj)->GetSidePoints(arena, countA, countB);
        ScalePoints(points, *countA + *countB, factor);
        return points;
    }
    if (t == CEdCurve::kTypeCode) {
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
        // One call from the first point covers both rails, which works only because they lie next
        // to each other in the arena.
        ScalePoints(first, *countA + *countB, factor);
        return first;
    }
    if (t != kTypeCircle) return nullptr;
    int a = 0, b = 0;
    // The circle writes outC and outD itself; its counts go through locals and are stored below
    // whether or not points came back.
    EnginePoint* points = static_cast<const CCircle*>(obj)->GetRailPoints(*arena, &a, &b, outC, outD);
    if (points) ScalePoints(points, a + b, factor);
    *countA = a;
    *countB = b;
    return points;
}

// Gives access to the live list inside the curve, so edits through the pointer change the object
// directly. Objects of other types, and null, give null.
CCurveNodeList* GetCurvePointList(CObject* obj) {
    if (!IsNodeCurveType(GetObjectType(obj))) return nullptr;
    return &AsCurve(obj)->m_nodes;
}

// The two positions walk towards each other from the ends. Half the count, rounded down, stops
// them before they cross; a full pass would swap every pair back.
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

// Points, lines, circles, plain curves, offset curves and two-sided curves write their own
// records. Other types are written as a temporary closed curve, and only if their role is outline.
int WriteObjectOutlineToBuffer(const CObject* obj, CMemArena* arena) {
    switch (GetObjectType(obj)) {
    case kTypePoint: return static_cast<const CPOINT*>(obj)->WriteToBuffer(arena);
    case kTypeLine: return static_cast<const CLine*>(obj)->WriteToBuffer(arena);
    case kTypeCircle: return static_cast<const CCircle*>(obj)->WriteToBuffer(arena);
    default: break;
    }
    if (GetObjectType(obj) == kTypeCurve) return AsCurve(obj)->WriteToBuffer(arena);
    if (GetObjectType(obj) == CEdCurve::kTypeCode) return static_cast<CEdCurve*>(AsCurve(obj))->WriteToBuffer(arena);
    if (GetObjectType(obj) == CAlterCurve::kTypeCode) return AsAlter(obj)->WriteToBuffer(arena);
    const ObjectStyle* s = GetObjectRoleField(obj);
    if (!s || s->role != kRoleOutline) return 0;
    std::unique_ptr<CCurve> outline(GetClosedOutline(obj));
    if (!outline) return 0;
    // Set explicitly, so the written record has the outline role whatever role ConvertToCurve gave
    // the new curve.
    outline->m_style.role = kRoleOutline;
    return outline->WriteToBuffer(arena);
}

namespace {
// A new shape stored in out (the caller owns it) that reads its record.
template <class Shape>
int ReadShapeFromBuffer(Shape* shape, CObject** out, CFile* reader) {
    *out = shape;
    // The shape is stored in out before reading, so after a failed read the caller still holds it
    // and must delete it.
    return shape->ReadFromStream(reader);
}
}  // namespace

// Creates the same six types that write their own records in WriteObjectOutlineToBuffer. An
// unsupported type gives 0 with *out null; a failed read leaves the new object in *out, so a
// caller must look at the pointer as well as the result.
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
    if (type != kTypeCurve) return 0;
    auto* curve = new CCurve;
    *out = curve;
    return curve->ReadFromStream(reader);
}

// Hands an operation request to the class behind the object and returns what that class answers.
// The testOnly value is passed on unchanged. Types without a case, and a null object, give null.
CObject* ApplyObjectOperation(CObject* obj, DocOpRequest* request, int testOnly) {
    switch (GetObjectType(obj)) {
    case 4: case 11: case 12: case 13: case 14: return AsCurve(obj)->ApplyObjectRequest(request, testOnly);
    case 7: return static_cast<CEllipse*>(obj)->ApplyRequest(request, testOnly);
    case 8: return static_cast<CPolygon*>(obj)->ApplyRequest(request, testOnly);
    case CAlterCurve::kTypeCode: return AsAlter(obj)->ApplyObjectRequest(request, testOnly);
    case kTypePoint: return static_cast<CPOINT*>(obj)->ApplyRequest(request, testOnly);
    case kTypeLine: return static_cast<CLine*>(obj)->ApplyRequest(request, testOnly);
    case kTypeRectangle: return static_cast<CRectangle*>(obj)->ApplyRequest(request, testOnly);
    case kTypeCircle: return static_cast<CCircle*>(obj)->ApplyRequest(request, testOnly);
    case kTypeTrapezia: return static_cast<CTrapezia*>(obj)->ApplyRequest(request, testOnly);
    case kTypeWord: return static_cast<CWord*>(obj)->ApplyObjectChange(request, testOnly);
    case kTypeText: return static_cast<CText*>(obj)->ApplyDocOp(request, testOnly);
    case kTypeGroup: return AsGroup(obj)->ApplyRequest(request, testOnly);
    // The stitch codes are listed one by one, and 220 and 222 are not among them. A new stitch
    // type has to be added here to receive requests.
    case 200: case 201: case 202: case 203: case 204: case 205: case 206: case 207: case 208: case 209:
    case 210: case 211: case 212: case 213: case 214: case 215: case 216: case 217: case 218: case 219: case 221:
    case 223:
        return ApplyStitchDocOp(dynamic_cast<CStitchRun*>(obj), request, testOnly);
    // The tape takes the request by reference, so a null request must be caught before it is
    // dereferenced; the other branches pass the pointer on.
    case kTypeTape: return request ? AsTape(obj)->ApplyDocOp(*request, testOnly) : nullptr;
    case kTypeOle: return static_cast<COleObj*>(obj)->ApplyRequest(request, testOnly);
    case kTypeImage: return static_cast<CImage*>(obj)->ApplyOperation(request, testOnly);
    default: return nullptr;
    }
}
