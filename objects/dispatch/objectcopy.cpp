// Copies of drawing objects by class name or type code, list copies, and the
// per-object undo history.
#include <cstring>
#include <new>
#include <utility>

#include "document/layer.h"
#include "document/undorecord.h"
#include "exchange/dxfblock.h"
#include "library/motif.h"
#include "objects/curves/altercurve.h"
#include "objects/curves/edcurve.h"
#include "objects/curves/arc3.h"
#include "objects/curves/bezier.h"
#include "objects/shapes/circle.h"
#include "objects/curves/curve.h"
#include "objects/shapes/ellipse.h"
#include "objects/fillpatterns.h"
#include "objects/group.h"
#include "objects/shapes/line.h"
#include "objects/shapes/point.h"
#include "objects/shapes/mesh.h"
#include "objects/shapes/rectangle.h"
#include "objects/shapes/spiral.h"
#include "objects/shapes/trapezium.h"
#include "objects/dispatch/objectcasts.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/oleobj.h"
#include "image/image.h"
#include "objects/shapes/polygon.h"
#include "stitchobjects/docops.h"
#include "objects/curves/polyline.h"
#include "objects/curves/spline.h"
#include "objects/stitchfill.h"
#include "objects/stitchrun.h"
#include "stitch/needlestitch.h"
#include "stitch/stitchcontainer.h"
#include "lettering/stroke.h"
#include "lettering/text.h"
#include "lettering/word.h"
#include "stitchobjects/dupfill.h"
#include "stitchobjects/edgesat.h"
#include "stitchobjects/run.h"
#include "stitchobjects/shapes/astroidshape.h"
#include "stitchobjects/shapes/crossshape.h"
#include "stitchobjects/shapes/specialshapes.h"
#include "stitchobjects/tape.h"
#include "view/grid.h"

namespace {

// Classes copied by name. A run under a class name of its own
// ("CSequinRunStitch") is copied through the run's virtual clone, which
// keeps its class.
enum class CopyKind {
    // Each kind stands for one way of copying, not for one class: StitchObject serves the whole
    // family reached as CStitchRun, and Pattern hands over to a second switch on the type code.
    // NotServed is the answer for a class name without a row. A new kind needs a case in both
    // CloneObject and CopyObjectSameClass, because their switches have no default and would
    // otherwise fall through to the failure return.
    Circle, Rectangle, Trapezia, Point, Line, Curve, PolyLine, Polygon, Arc3, Ellipse, Spline, TBezier, AlterCurve,
    EdCurve, Group, StitchObject, Tape, NeedleStitch, Stitch, Pattern,
    Grid, GuideLine, Layer, Ole, Word, Stroke, Text, Image, Block,
    NotServed
};

// One row of the lookup table. The match is on the exact class name, so a class derived from a
// listed one is not served until it has a row of its own.
struct NamedKind {
    const char* name;
    CopyKind kind;
};

// The kind picks an unchecked static_cast later on, so a row must name a kind whose class the
// listed class really is or derives from: a StitchObject row on a class outside CStitchRun would
// read foreign memory. Names are compared in table order and the first match wins, so a second row
// for a name would have no effect.
constexpr NamedKind kCopyClasses[] = {
    {"CCurve", CopyKind::Curve},       {"CPolyLine", CopyKind::PolyLine},  {"CGroup", CopyKind::Group},
    {"CPolygon", CopyKind::Polygon},   {"CArc3", CopyKind::Arc3},         {"CEllipse", CopyKind::Ellipse},
    {"CSpline", CopyKind::Spline},     {"CTBezier", CopyKind::TBezier},
    {"CAlterCurve", CopyKind::AlterCurve}, {"CEdCurve", CopyKind::EdCurve},
    {"CStitchRun", CopyKind::StitchObject}, {"CManual", CopyKind::StitchObject},
    {"CRun", CopyKind::StitchObject},  {"CSequinRunStitch", CopyKind::StitchObject},
    {"CTape", CopyKind::Tape},         {"CNeedleStitch", CopyKind::NeedleStitch},
    {"CStitch", CopyKind::Stitch},
    {"CLine", CopyKind::Line},         {"CPOINT", CopyKind::Point},
    {"CRectangle", CopyKind::Rectangle}, {"CCircle", CopyKind::Circle},
    {"CTrapezia", CopyKind::Trapezia}, {"COleObj", CopyKind::Ole},
    {"CStitchFill", CopyKind::StitchObject}, {"CSatin", CopyKind::StitchObject},
    {"CTASatin", CopyKind::StitchObject}, {"CEChar", CopyKind::StitchObject}, {"CCeed", CopyKind::StitchObject},
    {"CStereo", CopyKind::StitchObject}, {"CJumpSat", CopyKind::StitchObject}, {"CTurnCeed", CopyKind::StitchObject},
    {"CCurveCeed", CopyKind::StitchObject}, {"CDupFill", CopyKind::StitchObject}, {"CMotifFill", CopyKind::StitchObject},
    {"CEdgeSat", CopyKind::StitchObject}, {"CHelicedShape", CopyKind::StitchObject},
    {"CWaveShape", CopyKind::StitchObject}, {"CLinksShape", CopyKind::StitchObject},
    {"CBirdShape", CopyKind::StitchObject}, {"CTwoLinksShape", CopyKind::StitchObject},
    {"CMaltShape", CopyKind::StitchObject}, {"CTriangleShape", CopyKind::StitchObject},
    {"CSquareShape", CopyKind::StitchObject}, {"CAstroidShape", CopyKind::StitchObject},
    {"CCrossShape", CopyKind::StitchObject},
    {"CVectorPattern", CopyKind::Pattern}, {"CBitmapPattern", CopyKind::Pattern},
    {"CSlantTexture", CopyKind::Pattern}, {"CMotif", CopyKind::Pattern},
    {"CGrid", CopyKind::Grid},         {"CGuideLine", CopyKind::GuideLine}, {"CLayer", CopyKind::Layer},
    {"CWord", CopyKind::Word},         {"CStroke", CopyKind::Stroke},
    {"CText", CopyKind::Text},         {"CImage", CopyKind::Image},
    {"CBlock", CopyKind::Block},
};

// Looks up the run-time class of the object, not the type of the pointer: a CSatin held as
// CObject* finds the "CSatin" row and gives StitchObject. Base classes are not tried. The object
// must not be null; both callers test for that first.
CopyKind KindOf(const CObject* obj) {
    const char* name = obj->GetRuntimeClass()->m_lpszClassName;
    for (const NamedKind& k : kCopyClasses)
        if (std::strcmp(k.name, name) == 0) return k.kind;
    // An unlisted class ends here, which makes CloneObject return null and CopyObjectSameClass
    // return 0 without touching the destination.
    return CopyKind::NotServed;
}

// Every kind that is not a pattern, for the switches that serve patterns
// only: a kind added to the enum still has to be placed by the compiler.
#define CASE_NON_PATTERN_TYPES                                                                          \
    case ObjectType::Grid: case ObjectType::GuideLine: case ObjectType::Point: case ObjectType::Line:   \
    case ObjectType::Curve: case ObjectType::EdCurve: case ObjectType::Rectangle:                       \
    case ObjectType::Ellipse: case ObjectType::Polygon: case ObjectType::PolyLine:                      \
    case ObjectType::Spline: case ObjectType::Bezier: case ObjectType::Arc3: case ObjectType::Circle:   \
    case ObjectType::Word: case ObjectType::Text: case ObjectType::Stroke: case ObjectType::AlterCurve: \
    case ObjectType::Trapezia: case ObjectType::Image: case ObjectType::Tape: case ObjectType::Group:    \
    case ObjectType::Ole:                                                                               \
    CASE_STITCH_OBJECT_TYPES:                                                                           \
    CASE_UNSERVED_OBJECT_TYPES

// Second stage for CopyKind::Pattern: the class name has brought the object here and its type code
// now selects the class to cast to. The result belongs to the caller, or is null when the code is
// not one of the four patterns.
CObject* ClonePattern(const CObject* obj) {
    switch (ObjectTypeOf(obj)) {
    case ObjectType::VectorPattern: return static_cast<const CVectorPattern*>(obj)->Clone();
    case ObjectType::BitmapPattern: return static_cast<const CBitmapPattern*>(obj)->Clone();
    case ObjectType::SlantTexture: return static_cast<const CSlantTexture*>(obj)->Clone();
    case ObjectType::Motif: return static_cast<const CMotif*>(obj)->Clone();
    // The other types are spelled out instead of using a default, so that the compiler can still
    // warn about an enum value that nobody has placed.
    CASE_NON_PATTERN_TYPES: return nullptr;
    }
    return nullptr;
}

// Tests the type of the source only. The cast of the destination relies on CopyObjectSameClass
// having compared both class names beforehand, so this must not be called with an unmatched pair.
int CopyPattern(CObject* dest, const CObject* src) {
    switch (ObjectTypeOf(src)) {
    case ObjectType::VectorPattern:
        static_cast<CVectorPattern*>(dest)->CopyFrom(static_cast<const CVectorPattern*>(src));
        return 1;
    case ObjectType::BitmapPattern:
        static_cast<CBitmapPattern*>(dest)->CopyFrom(static_cast<const CBitmapPattern*>(src));
        return 1;
    case ObjectType::SlantTexture:
        static_cast<CSlantTexture*>(dest)->CopyFrom(static_cast<const CSlantTexture*>(src));
        return 1;
    case ObjectType::Motif: static_cast<CMotif*>(dest)->CopyFrom(*static_cast<const CMotif*>(src)); return 1;
    CASE_NON_PATTERN_TYPES: return 0;
    }
    return 0;
}

#undef CASE_NON_PATTERN_TYPES

}  // namespace

// Makes a new object of the same class which the caller owns and must delete. Null comes back for
// a null argument, for a class without a row and when the class's own clone gives null, so callers
// have to test the result before storing it.
CObject* CloneObject(const CObject* obj) {
    if (!obj) return nullptr;
    // The choice goes by class name because type codes do not tell all classes apart: a block has
    // no type code of its own, yet "CBlock" has a row and is cloned here.
    switch (KindOf(obj)) {
    case CopyKind::Circle: return static_cast<const CCircle*>(obj)->Clone();
    case CopyKind::Rectangle: return static_cast<const CRectangle*>(obj)->Clone();
    case CopyKind::Trapezia: return static_cast<const CTrapezia*>(obj)->Clone();
    case CopyKind::Ole: return static_cast<const COleObj*>(obj)->Clone();
    case CopyKind::Point: return static_cast<const CPOINT*>(obj)->Clone();
    case CopyKind::Line: return static_cast<const CLine*>(obj)->Clone();
    // Reached for objects that are exactly CCurve. Polylines, splines and the other curve classes
    // have their own rows, so this factory does not cut one of them down to a plain curve.
    case CopyKind::Curve: return CCurve::CreateCopy(static_cast<const CCurve*>(obj));
    case CopyKind::PolyLine: return static_cast<const CPolyLine*>(obj)->Clone();
    case CopyKind::Polygon: return static_cast<const CPolygon*>(obj)->Clone();
    case CopyKind::Arc3: return static_cast<const CArc3*>(obj)->Clone();
    case CopyKind::Ellipse: return static_cast<const CEllipse*>(obj)->Clone();
    case CopyKind::Spline: return static_cast<const CSpline*>(obj)->Clone();
    case CopyKind::TBezier: return static_cast<const CTBezier*>(obj)->Clone();
    case CopyKind::AlterCurve: return static_cast<const CAlterCurve*>(obj)->Clone();
    case CopyKind::EdCurve: return static_cast<const CEdCurve*>(obj)->Clone();
    case CopyKind::Group: return static_cast<const CGroup*>(obj)->Clone();
    // One call serves every stitch class in the table. Since the clone is virtual, a CSatin
    // reached through the CStitchRun cast still comes back as a CSatin.
    case CopyKind::StitchObject: return static_cast<const CStitchRun*>(obj)->Clone();
    case CopyKind::Tape: return static_cast<const CTape*>(obj)->Clone();
    case CopyKind::NeedleStitch: return static_cast<const CNeedleStitch*>(obj)->Clone();
    case CopyKind::Stitch: return static_cast<const CStitch*>(obj)->Clone();
    case CopyKind::Pattern: return ClonePattern(obj);
    case CopyKind::Grid: return static_cast<const CGrid*>(obj)->Clone();
    case CopyKind::GuideLine: return static_cast<const CGuideLine*>(obj)->Clone();
    case CopyKind::Layer: return static_cast<const CLayer*>(obj)->Clone();
    case CopyKind::Word: return static_cast<const CWord*>(obj)->Clone();
    case CopyKind::Stroke: return static_cast<const CStroke*>(obj)->Clone();
    case CopyKind::Text: return static_cast<const CText*>(obj)->Clone();
    case CopyKind::Image: return static_cast<const CImage*>(obj)->Clone();
    case CopyKind::Block: return static_cast<const CBlock*>(obj)->Clone();
    case CopyKind::NotServed: break;
    }
    return nullptr;
}

// Overwrites an existing object in place, so pointers to the destination stay valid, which the
// undo exchange below depends on. Returns 1 after a copy; each path that returns 0 does so before
// anything in the destination is changed.
int CopyObjectSameClass(CObject* dest, const CObject* src) {
    if (!dest || !src) return 0;
    // The names are compared rather than the kinds, because many classes share one kind. A CRun
    // and a CSequinRunStitch are both StitchObject, but copying one onto the other is refused
    // here; it is also what makes the casts of the destination below valid.
    if (std::strcmp(dest->GetRuntimeClass()->m_lpszClassName, src->GetRuntimeClass()->m_lpszClassName) != 0)
        return 0;
    switch (KindOf(src)) {
    case CopyKind::Circle: static_cast<CCircle*>(dest)->CopyFrom(static_cast<const CCircle*>(src)); return 1;
    case CopyKind::Rectangle:
        static_cast<CRectangle*>(dest)->CopyFrom(static_cast<const CRectangle*>(src));
        return 1;
    case CopyKind::Trapezia: static_cast<CTrapezia*>(dest)->CopyFrom(static_cast<const CTrapezia*>(src)); return 1;
    case CopyKind::Ole: static_cast<COleObj*>(dest)->CopyFrom(*static_cast<const COleObj*>(src)); return 1;
    case CopyKind::Point: static_cast<CPOINT*>(dest)->CopyFrom(static_cast<const CPOINT*>(src)); return 1;
    case CopyKind::Line: static_cast<CLine*>(dest)->CopyFrom(static_cast<const CLine*>(src)); return 1;
    case CopyKind::Curve: static_cast<CCurve*>(dest)->CopyFrom(static_cast<const CCurve*>(src)); return 1;
    case CopyKind::EdCurve: static_cast<CEdCurve*>(dest)->CopyFrom(static_cast<const CEdCurve*>(src)); return 1;
    case CopyKind::PolyLine:
        static_cast<CPolyLine*>(dest)->CopyFrom(static_cast<const CPolyLine*>(src));
        return 1;
    case CopyKind::Polygon: static_cast<CPolygon*>(dest)->CopyFrom(static_cast<const CPolygon*>(src)); return 1;
    case CopyKind::Arc3: static_cast<CArc3*>(dest)->CopyFrom(static_cast<const CArc3*>(src)); return 1;
    case CopyKind::Ellipse:
        static_cast<CEllipse*>(dest)->CopyEllipseFrom(static_cast<const CEllipse*>(src));
        return 1;
    case CopyKind::Spline:
    case CopyKind::TBezier:
        // Neither adds a field of its own to the curve's.
        static_cast<CCurve*>(dest)->CopyFrom(static_cast<const CCurve*>(src));
        return 1;
    case CopyKind::AlterCurve:
        static_cast<CAlterCurve*>(dest)->CopyFrom(static_cast<const CAlterCurve*>(src));
        return 1;
    case CopyKind::Group: static_cast<CGroup*>(dest)->CopyFrom(static_cast<const CGroup*>(src)); return 1;
    case CopyKind::StitchObject:
        static_cast<CStitchRun*>(dest)->CopyFrom(static_cast<const CStitchRun*>(src));
        return 1;
    case CopyKind::Tape: static_cast<CTape*>(dest)->CopyFrom(static_cast<const CTape*>(src)); return 1;
    case CopyKind::Image: static_cast<CImage*>(dest)->CopyFrom(static_cast<const CImage*>(src)); return 1;
    case CopyKind::NeedleStitch:
        static_cast<CNeedleStitch*>(dest)->CopyFrom(*static_cast<const CNeedleStitch*>(src));
        return 1;
    case CopyKind::Stitch: static_cast<CStitch*>(dest)->CopyFrom(*static_cast<const CStitch*>(src)); return 1;
    case CopyKind::Pattern: return CopyPattern(dest, src);
    case CopyKind::Grid:
        // A grid is copied in two parts, the header by assignment and the remaining parameters
        // through CopyParams, where the other classes do it in a single call.
        static_cast<CGrid*>(dest)->m_header = static_cast<const CGrid*>(src)->m_header;
        static_cast<CGrid*>(dest)->CopyParams(*static_cast<const CGrid*>(src));
        return 1;
    case CopyKind::GuideLine: static_cast<CGuideLine*>(dest)->CopyFrom(*static_cast<const CGuideLine*>(src)); return 1;
    case CopyKind::Layer: static_cast<CLayer*>(dest)->CopyFrom(*static_cast<const CLayer*>(src)); return 1;
    case CopyKind::Word: static_cast<CWord*>(dest)->CopyFrom(static_cast<const CWord*>(src)); return 1;
    case CopyKind::Stroke: static_cast<CStroke*>(dest)->CopyFrom(static_cast<const CStroke*>(src)); return 1;
    case CopyKind::Text: static_cast<CText*>(dest)->CopyFrom(static_cast<const CText*>(src)); return 1;
    case CopyKind::Block: static_cast<CBlock*>(dest)->CopyFrom(static_cast<const CBlock*>(src)); return 1;
    case CopyKind::NotServed: break;
    }
    return 0;
}

namespace {

// The stitch class's parameter copy: link-line and compensation records
// and the class's own parameters, without guides and stitches.
template <class T>
CObject* NewStitchFromTemplate(const CObject* templ) {
    // The non-throwing new gives null when memory runs out, so the result is tested before the
    // records are assigned. The caller receives that null as the failure answer.
    auto* obj = new (std::nothrow) T;
    if (!obj) return nullptr;
    const auto* src = static_cast<const CStitchRun*>(templ);
    obj->m_link = src->m_link;
    obj->m_compensation = src->m_compensation;
    // Decided at compile time and for exactly CRun. In the CManual instance the statement is
    // discarded, so only the two shared records are taken from the template.
    if constexpr (std::is_same_v<T, CRun>) obj->m_params = static_cast<const CRun*>(templ)->m_params;
    return obj;
}

// The class's sibling constructor: its record and link-line block only.
template <class T>
CObject* NewSibling(const CObject* templ) {
    // The cast is checked at run time, unlike most in this code: a template object whose type code
    // names T but whose class is not T gives null instead of a wrongly read object.
    const auto* src = dynamic_cast<const T*>(templ);
    return src ? new (std::nothrow) T(*src) : nullptr;
}

}  // namespace

// Creates an object of the template's type without promising a copy of its content; CloneObject is
// the call for that. The caller owns the result. Null means either that the type cannot be created
// this way or that the allocation failed, and the two cannot be told apart.
CObject* NewObjectOfSameType(const CObject* templ) {
    // A block types as none (GetObjectType answers -1): its row, kTypeBlock,
    // goes by its class.
    if (IsBlockObject(templ)) return new (std::nothrow) CBlock;
    switch (ObjectTypeOf(templ)) {
    case ObjectType::Grid: return CGrid::Construct(*static_cast<const CGrid*>(templ));
    case ObjectType::GuideLine: return CGuideLine::Construct(*static_cast<const CGuideLine*>(templ));
    // Classes built without an argument take nothing from the template and start with their
    // default values. Those built with the template, such as CEdCurve below, start with whatever
    // that constructor takes over. A caller that needs equal parameters cannot rely on this
    // function alone for the first sort.
    case ObjectType::Curve: return new (std::nothrow) CCurve;
    case ObjectType::Point: return new (std::nothrow) CPOINT;
    case ObjectType::Line: return new (std::nothrow) CLine;
    case ObjectType::EdCurve: return new (std::nothrow) CEdCurve(static_cast<const CEdCurve*>(templ));
    case ObjectType::Ellipse: return new (std::nothrow) CEllipse(static_cast<const CEllipse*>(templ));
    case ObjectType::Polygon: return new (std::nothrow) CPolygon(*static_cast<const CPolygon*>(templ));
    case ObjectType::Spline: return new (std::nothrow) CSpline;
    case ObjectType::Bezier: return new (std::nothrow) CTBezier;
    case ObjectType::Arc3: return new (std::nothrow) CArc3;
    case ObjectType::Ole: return new (std::nothrow) COleObj;
    case ObjectType::VectorPattern: return new (std::nothrow) CVectorPattern;
    case ObjectType::BitmapPattern: return new (std::nothrow) CBitmapPattern;
    case ObjectType::SlantTexture: return new (std::nothrow) CSlantTexture(*static_cast<const CSlantTexture*>(templ));
    case ObjectType::Motif: return new (std::nothrow) CMotif;
    case ObjectType::Rectangle: return new (std::nothrow) CRectangle(static_cast<const CRectangle*>(templ));
    case ObjectType::PolyLine: return new (std::nothrow) CPolyLine;
    case ObjectType::AlterCurve: return new (std::nothrow) CAlterCurve;
    case ObjectType::Circle: return new (std::nothrow) CCircle(static_cast<const CCircle*>(templ));
    case ObjectType::Word: return new (std::nothrow) CWord(static_cast<const CWord*>(templ));
    case ObjectType::Text: return new (std::nothrow) CText(static_cast<const CText*>(templ));
    case ObjectType::Trapezia: return new (std::nothrow) CTrapezia(static_cast<const CTrapezia*>(templ));
    case ObjectType::StitchRun: return new (std::nothrow) CStitchRun;
    case ObjectType::StitchFill: return new (std::nothrow) CStitchFill;
    case ObjectType::Manual: return NewStitchFromTemplate<CManual>(templ);
    case ObjectType::Run:
        // A run under a class name of its own has no template constructor.
        if (std::strcmp(templ->GetRuntimeClass()->m_lpszClassName, "CRun") != 0) return nullptr;
        // Getting here means the class is exactly CRun, so the cast to CRun inside the helper and
        // the choice of the new object's class are both right.
        return NewStitchFromTemplate<CRun>(templ);
    // From here to the two-links shape the object is built from the template through NewSibling,
    // so a mismatch between type code and class ends in null.
    case ObjectType::Satin: return NewSibling<CSatin>(templ);
    case ObjectType::TASatin: return NewSibling<CTASatin>(templ);
    case ObjectType::Stereo: return NewSibling<CStereo>(templ);
    case ObjectType::JumpSat: return NewSibling<CJumpSat>(templ);
    case ObjectType::EChar: return NewSibling<CEChar>(templ);
    case ObjectType::TurnCeed: return NewSibling<CTurnCeed>(templ);
    case ObjectType::CurveCeed: return NewSibling<CCurveCeed>(templ);
    case ObjectType::Ceed: return NewSibling<CCeed>(templ);
    case ObjectType::DupFill: return NewSibling<CDupFill>(templ);
    case ObjectType::MotifFill: return NewSibling<CMotifFill>(templ);
    case ObjectType::EdgeSat: return NewSibling<CEdgeSat>(templ);
    case ObjectType::MaltShape: return NewSibling<CMaltShape>(templ);
    case ObjectType::WaveShape: return NewSibling<CWaveShape>(templ);
    case ObjectType::TriangleShape: return NewSibling<CTriangleShape>(templ);
    case ObjectType::SquareShape: return NewSibling<CSquareShape>(templ);
    case ObjectType::LinksShape: return NewSibling<CLinksShape>(templ);
    case ObjectType::BirdShape: return NewSibling<CBirdShape>(templ);
    case ObjectType::AstroidShape: return NewSibling<CAstroidShape>(templ);
    case ObjectType::HelicedShape: return NewSibling<CHelicedShape>(templ);
    case ObjectType::TwoLinksShape: return NewSibling<CTwoLinksShape>(templ);
    case ObjectType::Tape: return new (std::nothrow) CTape;
    case ObjectType::Image: return new (std::nothrow) CImage;
    case ObjectType::Group: return new (std::nothrow) CGroup;
    // A stroke lives only inside its character.
    case ObjectType::None: case ObjectType::Spiral: case ObjectType::Mesh: case ObjectType::Stroke:
    case ObjectType::CrossShape: case ObjectType::SpecialShape:
        return nullptr;
    }
    return nullptr;
}

// Copies parameters between two objects of one type and leaves it to the class's own method to
// decide what counts as a parameter. For most types the return value is that method's answer,
// passed on unchanged. A return of 0 can therefore also come from the class method and not just
// from a refused pair.
int CopyObjectParams(CObject* dest, const CObject* src) {
    const ObjectType t = ObjectTypeOf(dest);
    // Two objects without a type would compare equal, so None is turned away before the types are
    // compared. The match is by type code, not by class name, which makes it looser than
    // CopyObjectSameClass: two runs of different class names pass if both carry the Run code.
    if (t == ObjectType::None || t != ObjectTypeOf(src) || GetObjectCategory(t) != GetObjectCategory(ObjectTypeOf(src)))
        return 0;
    switch (t) {
    // The three share one call, but the test above has already made both types equal, so a spline
    // does not take the style of a Bezier here.
    case ObjectType::Curve: case ObjectType::Spline: case ObjectType::Bezier:
        return static_cast<CCurve*>(dest)->CopyStyleFrom(static_cast<const CCurve*>(src));
    case ObjectType::PolyLine: return static_cast<CPolyLine*>(dest)->CopyParamsFrom(static_cast<const CPolyLine*>(src));
    case ObjectType::AlterCurve: return static_cast<CAlterCurve*>(dest)->CopyStyleChanged(src);
    case ObjectType::Text: return static_cast<CText*>(dest)->CopyStyleFrom(static_cast<const CText*>(src), 1);
    case ObjectType::Point: return static_cast<CPOINT*>(dest)->CopyParametersFrom(static_cast<const CPOINT*>(src));
    case ObjectType::Line: return static_cast<CLine*>(dest)->CopyParametersFrom(static_cast<const CLine*>(src));
    // A trapezium is handled as a rectangle, so the rectangle's method is the one that runs for
    // both.
    case ObjectType::Rectangle: case ObjectType::Trapezia:
        return static_cast<CRectangle*>(dest)->CopyParametersFrom(static_cast<const CRectangle*>(src), TRUE);
    case ObjectType::Circle: return static_cast<CCircle*>(dest)->CopyParametersFrom(static_cast<const CCircle*>(src));
    case ObjectType::Ellipse: return static_cast<CEllipse*>(dest)->CopyParamsFrom(static_cast<const CEllipse*>(src), TRUE);
    case ObjectType::Polygon: return static_cast<CPolygon*>(dest)->CopyParamsFrom(static_cast<const CPolygon*>(src), TRUE);
    case ObjectType::Arc3: return static_cast<CArc3*>(dest)->CopyParamsChanged(static_cast<const CArc3*>(src), 1);
    case ObjectType::EdCurve:
        return static_cast<CEdCurve*>(dest)->CopyOffsetParams(static_cast<const CEdCurve*>(src), TRUE);
    case ObjectType::Spiral: return static_cast<CSpiral*>(dest)->CopyParamsFrom(static_cast<const CSpiral*>(src));
    case ObjectType::Mesh: return static_cast<CMesh*>(dest)->CopyParamsFrom(static_cast<const CMesh*>(src));
    case ObjectType::Word: return static_cast<CWord*>(dest)->CopyStyle(static_cast<const CWord*>(src), 1);
    case ObjectType::Tape: {
        // A tape's parameters are its link-line and compensation records.
        auto* tape = static_cast<CTape*>(dest);
        const auto* from = static_cast<const CTape*>(src);
        // Assigned directly, with no comparison against the old values: the answer is 1 even when
        // both records were already equal.
        tape->m_link = from->m_link;
        tape->m_compensation = from->m_compensation;
        return 1;
    }
    // These types have no parameter method in this switch. They leave it together, stitch objects
    // among them, and the code test below separates the stitch objects from the rest.
    case ObjectType::Grid: case ObjectType::GuideLine: case ObjectType::Stroke: case ObjectType::Image:
    case ObjectType::Group: case ObjectType::Ole:
    CASE_STITCH_OBJECT_TYPES:
    CASE_PATTERN_OBJECT_TYPES:
    case ObjectType::None: case ObjectType::StitchRun: case ObjectType::StitchFill: case ObjectType::SpecialShape:
        break;
    }
    // The type code decides, not the case label that led here. Codes 200 to 221 and 223 go on to
    // the stitch copy, while 222 is refused although it lies between them.
    if (!IsStitchCode(t)) return 0;
    // The source loses its const because the callee takes a plain CObject pointer.
    return CopyStitchObjectParams(static_cast<CStitchRun*>(dest), const_cast<CObject*>(src), 1);
}

// Replaces the content of the destination with clones in the same order. The destination owns its
// objects: the old ones are deleted first, so no pointer to them may be kept. The two lists must
// be different ones, since a list given as both would be emptied before it is read.
void CopyObjectList(CObList& dest, const CObList& src) {
    while (!dest.IsEmpty()) delete dest.RemoveHead();
    // GetNext returns the current object and moves the position on. An object that cannot be
    // cloned is skipped without notice, so five objects with one unserved give a list of four, and
    // places after the gap no longer correspond.
    for (POSITION pos = src.GetHeadPosition(); pos;)
        if (CObject* clone = CloneObject(src.GetNext(pos))) dest.AddTail(clone);
}

// Returns 1 when guides were copied and 0 when either object is not a stitch object. The category
// is tested first, then the real classes by checked casts, so the pair does not need to be of the
// same class.
int CopyStitchGuides(CObject* dest, const CObject* src) {
    if (GetObjectCategory(ObjectTypeOf(dest)) != 1 || GetObjectCategory(ObjectTypeOf(src)) != 1) return 0;
    // Fills copy their patterns with the guides: the pattern links of the
    // guides must name the destination's own patterns.
    auto* fill = dynamic_cast<CStitchFill*>(dest);
    const auto* fillSource = dynamic_cast<const CStitchFill*>(src);
    // Both sides must be fills for the patterns to come along. With a fill on one side only, the
    // code goes on to the plain run route and copies guides alone.
    if (fill && fillSource) {
        fill->CopyGuidesAndPatternsFrom(fillSource);
        return 1;
    }
    auto* d = dynamic_cast<CStitchRun*>(dest);
    const auto* s = dynamic_cast<const CStitchRun*>(src);
    if (!d || !s) return 0;
    d->CopyGuidesFrom(s);
    return 1;
}

// Gives the address of the list inside the object, so it is valid only as long as the object lives
// and must not be deleted. Null means that the object is null or its type keeps no undo history,
// and callers treat that as nothing to do. The type code picks the class here too, so a code that
// does not fit the class would yield a wrong address.
CObList* GetObjectHistoryList(CObject* obj) {
    if (!obj) return nullptr;
    const ObjectType t = ObjectTypeOf(obj);
    if (IsNodeCurveType(t) || t == ObjectType::Spiral || t == ObjectType::Mesh) return &static_cast<CCurve*>(obj)->m_history;
    // This depends on the order of the enum: every value between Manual and HelicedShape is
    // reached as a CStitchRun. A type inserted into that range must be such a class, and one
    // placed outside it needs its own test, as TwoLinksShape has.
    if ((t >= ObjectType::Manual && t <= ObjectType::HelicedShape) || t == ObjectType::TwoLinksShape) return &static_cast<CStitchRun*>(obj)->m_history;
    switch (t) {
    case ObjectType::Grid: return &static_cast<CGrid*>(obj)->m_history;
    case ObjectType::GuideLine: return &static_cast<CGuideLine*>(obj)->m_history;
    case ObjectType::Point: return &static_cast<CPOINT*>(obj)->m_history;
    case ObjectType::Line: return &static_cast<CLine*>(obj)->m_history;
    case ObjectType::Rectangle:
    case ObjectType::Trapezia: return &static_cast<CRectangle*>(obj)->m_history;
    case ObjectType::Circle: return &static_cast<CCircle*>(obj)->m_history;
    case ObjectType::Ole: return &static_cast<COleObj*>(obj)->m_history;
    case ObjectType::Tape: return &static_cast<CTape*>(obj)->m_history;
    case ObjectType::Image: return &static_cast<CImage*>(obj)->m_history;
    case ObjectType::Text: return &static_cast<CText*>(obj)->m_history;
    case ObjectType::AlterCurve: return &static_cast<CAlterCurve*>(obj)->m_history;
    case ObjectType::Group: return &static_cast<CGroup*>(obj)->m_history;
    // The node curves and stitch types among these were answered by the tests above. The labels
    // remain so that the switch covers the enum, and null is for those which no test took.
    case ObjectType::Curve: case ObjectType::EdCurve: case ObjectType::Ellipse: case ObjectType::Polygon:
    case ObjectType::PolyLine: case ObjectType::Spline: case ObjectType::Bezier: case ObjectType::Arc3:
    case ObjectType::Word: case ObjectType::Stroke:
    CASE_STITCH_OBJECT_TYPES:
    CASE_PATTERN_OBJECT_TYPES:
    CASE_UNSERVED_OBJECT_TYPES: return nullptr;
    }
    return nullptr;
}

namespace {

// The record of the step (redo: the record whose step plus one is the
// step) searched from the tail, or null.
CUndoRecord* FindStep(CObList& list, int step, bool redo) {
    // Starting at the newest record, step 5 finds the record of step 5, and with redo set it finds
    // the record of step 4, as 4 + 1 is 5. Records saved through ObjectHistoryStep have rising
    // step numbers, so at most one of them matches.
    for (POSITION pos = list.GetTailPosition(); pos;) {
        auto* r = static_cast<CUndoRecord*>(list.GetPrev(pos));
        if ((redo ? r->m_nStep + 1 : r->m_nStep) == step) return r;
    }
    return nullptr;
}

// Exchanges the object's state with the copy saved in the record. The
// present state is cloned first: when that fails nothing changes.
int SwapLeafWithSaved(CObject* obj, CObject*& saved) {
    // Only the content of the object changes, not its address, so lists and other holders of the
    // pointer are not disturbed. The saved pointer is a reference that receives a new object on
    // success, so the caller must write it back to wherever it took it from.
    CObject* present = CloneObject(obj);
    if (!present) return 0;
    // Fails for a null saved object, another class or an unserved one. The fresh clone is then the
    // only thing to undo, and the saved pointer keeps its value.
    if (!CopyObjectSameClass(obj, saved)) {
        delete present;
        return 0;
    }
    // The saved copy may go only now, after its content has reached the object. The clone of the
    // former state takes its place, which lets the next exchange lead back again.
    delete saved;
    saved = present;
    return 1;
}

// Moves the record pointers between two lists without copying or deleting a record. With a holding
// 1, 2 and b holding 3, held takes 1, 2, then a gets 3 and b gets 1, 2.
void SwapHistories(CObject* a, CObject* b) {
    CObList* ha = GetObjectHistoryList(a);
    CObList* hb = GetObjectHistoryList(b);
    // If either object keeps no history, both stay as they are, so records cannot be lost to an
    // object that has no place for them.
    if (!ha || !hb) return;
    CObList held;
    held.AddTail(ha);
    // RemoveAll on a CObList drops the pointers and leaves the objects alive. Without it the next
    // AddTail would append to the old entries, and both lists would then hold the same records.
    ha->RemoveAll();
    ha->AddTail(hb);
    hb->RemoveAll();
    hb->AddTail(&held);
    held.RemoveAll();
}

// Null counts as not being a group, so SwapWithRecord can ask this about the saved object before
// it has tested that pointer.
bool IsGroupObject(const CObject* obj) { return obj && ObjectTypeOf(obj) == ObjectType::Group; }

// Whether each member of the live group can exchange its state with the
// member at the same place of the saved one: the same count at every level,
// groups opposite groups.
bool SameGroupShape(const CGroup& live, const CGroup& saved) {
    // Only counts and the places of groups matter, not the classes of other members. A line
    // followed by a group of two matches a circle followed by a group of two, but neither a line
    // followed by a group of three nor a group followed by a line. A null member on either side
    // also means no match.
    if (live.m_members.GetCount() != saved.m_members.GetCount()) return false;
    for (POSITION a = live.m_members.GetHeadPosition(), b = saved.m_members.GetHeadPosition(); a && b;) {
        const CObject* x = live.m_members.GetNext(a);
        const CObject* y = saved.m_members.GetNext(b);
        if (!x || !y || IsGroupObject(x) != IsGroupObject(y)) return false;
        if (IsGroupObject(x) && !SameGroupShape(*static_cast<const CGroup*>(x), *static_cast<const CGroup*>(y)))
            return false;
    }
    return true;
}

// A group's state exchange keeps its members as objects, each with its own
// history, so that the steps recorded on a member find their copies after
// any mix of undo and redo: member groups exchange their own fields, other
// members their content (or, of another class, their places, taking their
// histories along).
void SwapGroupState(CGroup& live, CGroup& saved) {
    // Requires that SameGroupShape has accepted the pair. That test covers all levels at once, so
    // the casts and the recursion below go unchecked: a null member or a group opposite a line
    // would break them.
    std::swap(live.m_header, saved.m_header);
    std::swap(live.m_rcStitch, saved.m_rcStitch);
    // The positions move on in the loop header rather than when the members are read. That keeps a
    // and b on the current pair for the SetAt calls, and the continue statements still advance
    // both lists.
    for (POSITION a = live.m_members.GetHeadPosition(), b = saved.m_members.GetHeadPosition(); a && b;
         live.m_members.GetNext(a), saved.m_members.GetNext(b)) {
        CObject* x = live.m_members.GetAt(a);
        CObject* y = saved.m_members.GetAt(b);
        if (IsGroupObject(x)) {
            SwapGroupState(*static_cast<CGroup*>(x), *static_cast<CGroup*>(y));
            continue;
        }
        // After success y points to a new object and the one still in the saved list has been
        // deleted, so the new pointer must be stored at once. The live member x stays where it is
        // with its own history.
        if (SwapLeafWithSaved(x, y)) {
            saved.m_members.SetAt(b, y);
            continue;
        }
        // Reached when the contents could not be exchanged, and y is then still the saved object.
        // The two objects trade lists, and with them owners, so neither is deleted.
        live.m_members.SetAt(a, y);
        saved.m_members.SetAt(b, x);
        // The object that has just become live takes over the records of the one it replaces, so
        // later steps for this member are still found through the live object.
        SwapHistories(x, y);
    }
}

// Exchanges the object's state with the first object of the record and keeps the record. If the
// object is in state B and the record holds A, the first call leaves A in the object and B in the
// record, and a second call restores B. One record therefore serves both undo and redo. A missing
// or empty record gives 0.
int SwapWithRecord(CObject* obj, CUndoRecord* record) {
    if (!record || record->m_objects.IsEmpty()) return 0;
    CObject* saved = record->m_objects.GetHead();
    const bool group = IsGroupObject(obj);
    // A group can be exchanged only with a group. This also protects the casts further down, which
    // are made without another test.
    if (group != IsGroupObject(saved)) return 0;
    if (!group) {
        if (!SwapLeafWithSaved(obj, saved)) return 0;
        // The exchange has deleted the object the record was holding and changed only the local
        // pointer, so the head entry must be replaced before anyone reads the record again.
        record->m_objects.SetAt(record->m_objects.GetHeadPosition(), saved);
        return 1;
    }
    auto* live = static_cast<CGroup*>(obj);
    auto* copy = static_cast<CGroup*>(saved);
    // Here the saved group itself stays in the record and only what is inside it changes, so no
    // entry of the record has to be written back.
    if (SameGroupShape(*live, *copy)) {
        SwapGroupState(*live, *copy);
        return 1;
    }
    // Of another shape: the member lists change places whole.
    std::swap(live->m_header, copy->m_header);
    std::swap(live->m_rcStitch, copy->m_rcStitch);
    // The members move as pointers, by the same three steps as in SwapHistories, and each carries
    // its own history along. The live group then owns the saved members and the record's copy owns
    // the former live ones. Deleting in place of RemoveAll would destroy objects that the other
    // list has just received.
    CObList held;
    held.AddTail(&live->m_members);
    live->m_members.RemoveAll();
    live->m_members.AddTail(&copy->m_members);
    copy->m_members.RemoveAll();
    copy->m_members.AddTail(&held);
    held.RemoveAll();
    return 1;
}

}  // namespace

// The entry point for one object's undo history. It returns 1 when the command was carried out and
// 0 when nothing was done: for a negative step, an object without a history list, an unknown
// command or a step without a record. The number is merely stored with a saved record and plays no
// part in finding it.
int ObjectHistoryStep(CObject* obj, int command, int step, int number, const CObject* source) {
    if (step < 0) return 0;
    CObList* list = GetObjectHistoryList(obj);
    if (!list) return 0;
    switch (command) {
    case kHistorySave: {
        // With a source given, its state is recorded in place of the object's present one. It
        // should be of the object's class, since the later exchange refuses another class. The
        // clone is made before any record is removed, so a failed save leaves the history whole.
        CObject* copy = CloneObject(source ? source : obj);
        if (!copy) return 0;
        // Saving at a step discards that step and all later ones, which can no longer be redone.
        // With records 2, 4 and 5, a save at 4 deletes 5 and 4 and then appends the new 4. This
        // also keeps the step numbers rising towards the tail, as the search expects.
        while (!list->IsEmpty() && static_cast<CUndoRecord*>(list->GetTail())->m_nStep >= step)
            delete list->RemoveTail();
        auto* record = new CUndoRecord(step, number);
        // The copy becomes the head entry of the record, which is the one that SwapWithRecord
        // exchanges.
        record->m_objects.AddTail(copy);
        list->AddTail(record);
        return 1;
    }
    // Removes the newest record whatever its step number is. The step argument is not compared
    // here, but a negative one has already been refused above.
    case kHistoryDrop:
        if (list->IsEmpty()) return 0;
        delete list->RemoveTail();
        return 1;
    // No separate test for a missing record is needed: the search gives null and SwapWithRecord
    // turns that into 0.
    case kHistorySwapAtStep: return SwapWithRecord(obj, FindStep(*list, step, false));
    case kHistorySwapBeforeStep:
        // Step 0 would ask for a record of step -1, which a save does not accept, so it is refused
        // before the search. For step 3 the record saved at step 2 is exchanged.
        if (step <= 0 || list->IsEmpty()) return 0;
        return SwapWithRecord(obj, FindStep(*list, step, true));
    default: return 0;
    }
}
