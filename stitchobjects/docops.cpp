/*
 * Answers one operation request for one stitch object. ApplyStitchDocOp checks the object against
 * the request's filter, switches on the code and reads the first pointer as whatever operand that
 * code expects. Finding and matching hand their result back through the request, while the changes
 * to count, density and link line write into the object and then regenerate its stitches.
 * Parameters are copied through a list of classes tried one after another until source and
 * destination both match exactly.
 */
#include "stitchobjects/docops.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "foundation/objectcriteria.h"
#include "foundation/units.h"
#include "library/motif.h"
#include "geometry/distance.h"
#include "objects/curves/curve.h"
#include "objects/dispatch/objectdispatch.h"
#include "stitchobjects/dupfill.h"
#include "stitchobjects/edgesat.h"
#include "stitchobjects/fillobjects.h"
#include "stitchobjects/run.h"
#include "stitchobjects/shapes/astroidshape.h"
#include "stitchobjects/shapes/specialshapes.h"

namespace {

// These share one switch with the codes named in DocOpRequest, so each value must differ from
// those too.
enum : int {
    kOpStitchCount = 1,
    kOpReplaceText = 2,
    kOpLinkLine = 3,
    kOpDensity = 100,
    kOpStitchLength = 101,
    kOpRailWidth = 102,
    kOpSlantTexture = 103,
    kOpConvert = 201,
    kOpFirstPattern = 401,
    kOpFindText = 403,
};

constexpr int kPartDensityValue = 6;
constexpr int kPartStepValue = 7;
constexpr double kMinFactor = 0.1;
constexpr double kMaxFactor = 10.0;
constexpr double kMinSpacing = 0.05;  // mm
constexpr double kMaxSpacing = 12.7;
// A motif's spacings are in design units: 0.05 mm to 12.7 mm.
constexpr double kMinMotifSpacing = 5.0;
constexpr double kMaxMotifSpacing = 1270.0;

double BoundFactor(double f) {
    // The negated comparison also catches NaN, which fails every ordered comparison and so comes
    // out as 0.1.
    if (!(f >= kMinFactor)) return kMinFactor;
    return f > kMaxFactor ? kMaxFactor : f;
}

double BoundSpacing(double v) {
    if (v < kMinSpacing) return kMinSpacing;
    return v > kMaxSpacing ? kMaxSpacing : v;
}

template <class T>
T* Exactly(CObject* obj) {
    // The dynamic classes must be identical: an object of a class derived from T is refused here,
    // where dynamic_cast would accept it.
    return obj && typeid(*obj) == typeid(T) ? static_cast<T*>(obj) : nullptr;
}

// The class rule of the stitch-count factor; false when the class has none.
bool ScaleStitchCount(CStitchRun* o, double f) {
    if (auto* run = dynamic_cast<CRun*>(o)) {
        RunParams& p = run->m_params;
        // More stitches mean a shorter step: factor 2 turns a step of 3 into 1.5. The run's own
        // limits then bound the result, not the general spacing range.
        p.step /= f;
        if (p.step < p.minStep) p.step = p.minStep;
        else if (p.step > p.maxStep) p.step = p.maxStep;
        return true;
    }
    // The density goes through Scale with the reciprocal of the factor. The comma operator drops
    // whatever Scale returns and yields true, so the caller goes on to regenerate.
    if (auto* s = dynamic_cast<CSatinBase*>(o)) return DensityParams::Scale(s->m_params.density, 1 / f), true;
    if (auto* s = dynamic_cast<CTASatinBase*>(o)) return DensityParams::Scale(s->m_params.density, 1 / f), true;
    if (auto* s = dynamic_cast<CJumpSatBase*>(o)) return DensityParams::Scale(s->m_params.density, 1 / f), true;
    if (auto* s = dynamic_cast<CTurnCeedBase*>(o)) return DensityParams::Scale(s->m_params.density, 1 / f), true;
    if (auto* s = dynamic_cast<CHelicedBase*>(o)) return DensityParams::Scale(s->m_params.density, 1 / f), true;
    // The malt's count follows its first density; the other column shapes
    // divide their motif step as it is.
    if (auto* malt = dynamic_cast<CMaltShape*>(o)) return malt->m_params.densityA /= f, true;
    if (double* step = GetColumnShapeSpacing(o)) return *step /= f, true;
    // The branches only pick the field; dividing and bounding are done once at the end. A spacing
    // of 0.4 becomes 0.2 at factor 2, while factor 10 gives 0.04, which is raised to 0.05.
    double* spacing = nullptr;
    if (auto* s = dynamic_cast<CCeedBase*>(o)) spacing = &s->m_params.density;
    else if (auto* s = dynamic_cast<CCurveCeedBase*>(o)) spacing = &s->m_params.density;
    else if (auto* s = dynamic_cast<CStereoBase*>(o)) spacing = &s->m_params.density;
    else if (auto* s = dynamic_cast<CEStitchBase*>(o)) spacing = &s->m_params.density;
    else if (auto* s = dynamic_cast<CDupFillBase*>(o)) spacing = &s->m_params.spacing;
    if (auto* m = dynamic_cast<CMotifFill*>(o)) {
        // The motif's lattice spreads in two directions: each spacing takes
        // the square root of the factor.
        CMotif* motif = m->GetMotifPattern();
        if (!motif) return false;
        // The number of motifs on an area follows the product of both spacings. At factor 4 the
        // root is 2, so a lattice of 100 by 100 becomes 50 by 50 and holds four times as many.
        const double root = std::sqrt(f);
        motif->m_dRowSpacing = std::clamp(motif->m_dRowSpacing / root, kMinMotifSpacing, kMaxMotifSpacing);
        motif->m_dColSpacing = std::clamp(motif->m_dColSpacing / root, kMinMotifSpacing, kMaxMotifSpacing);
        return true;
    }
    // A class that matched no branch ends here, and the operation then returns null without
    // regenerating.
    if (!spacing) return false;
    *spacing = BoundSpacing(*spacing / f);
    return true;
}

template <class... T>
struct ClassList {};
using StitchClasses = ClassList<CManual, CRun, CSequinRunStitch, CSatin, CTASatin, CStereo, CJumpSat, CEChar,
                                CTurnCeed, CCurveCeed, CCeed, CDupFill, CMotifFill, CEdgeSat, CHelicedShape,
                                CWaveShape, CLinksShape, CBirdShape, CTwoLinksShape, CMaltShape, CTriangleShape,
                                CSquareShape, CAstroidShape>;

template <class T>
bool TakeParamsAs(CStitchRun* dest, CObject* source, int regenerate) {
    T* d = Exactly<T>(dest);
    T* s = Exactly<T>(source);
    if (!d || !s) return false;
    d->SetParams(*s, regenerate);
    return true;
}

template <class... T>
bool TakeParams(CStitchRun* dest, CObject* source, ClassList<T...>, int regenerate = 1) {
    // The fold over || stops at the first class that fits both objects, so SetParams runs at most
    // once. Objects of different classes, or of a class not listed, give false.
    return (TakeParamsAs<T>(dest, source, regenerate) || ...);
}

bool SameClass(const CObject* a, const CObject* b) { return a && b && typeid(*a) == typeid(*b); }

// The slant-texture and first-pattern codes belong to these.
// The classes whose rails take a width adjustment (code 102).
bool HasRailWidthCode(int type) {
    return (type >= 202 && type <= 209) || type == 211 || type == 212 || type == 221 || IsColumnShapeType(type);
}

// A narrower set than the one for rail width: 204 to 206 and 211 have rails to adjust but do not
// answer the pattern codes.
bool HasPatternCodes(int type) {
    switch (type) {
    case 202: case 203: case 207: case 208: case 209: case 212: case 221: return true;
    default: return false;
    }
}

CObject* ChangePart(CStitchRun* o, DocOpRequest* r, int testOnly, int part) {
    const auto* operand = static_cast<const double*>(r->pointers[0]);
    if (!operand) return nullptr;
    // The pointer leads to the object's own value, which is why the assignment further down
    // changes the object itself. Null means that the object has no such part.
    auto* value = static_cast<double*>(GetObjectPart(o, part));
    if (!value) return nullptr;
    double next = *operand;
    // A non-zero count makes the operand a factor, otherwise it is the new value itself. With a
    // present value of 0.4, an operand of 1.5 gives 0.6 in the first case and 1.5 in the second.
    // Only the product is rounded.
    if (r->count) {
        next = *operand * *value;
        RoundToUnitDecimals(next, kUnitMM);
    }
    // A value that is not positive would stop the generator: refused.
    if (!(next > 0) || next == *value) return nullptr;
    if (testOnly) return o;
    *value = next;
    o->GenerateStitches();
    return o;
}

CObject* Convert(CStitchRun* o, DocOpRequest* r, int testOnly) {
    auto* templ = static_cast<CObject*>(r->pointers[0]);
    if (!templ) return nullptr;
    // A trial needs only a template. Whether the target accepts this object shows in the real run
    // alone, which can still return null.
    if (testOnly) return o;
    // The target may be a stitch object or a tape.
    CObject* target = NewObjectOfSameType(templ);
    if (!target) return nullptr;
    // Both families carry their guides and settings over by the conversion
    // table; a target that cannot take them is dropped.
    auto* fill = dynamic_cast<CStitchFill*>(o);
    const int converted = fill ? fill->ChangeStitchType(target, IsColumnShapeType(GetObjectType(o)) ? 0 : 1)
                               : o->ConvertTo(target, 1);
    if (!converted) {
        // Until it is returned the target belongs to this function, so a failed conversion has to
        // delete it.
        delete target;
        return nullptr;
    }
    RECT scratch{};
    GenerateObjectStitches(target, &scratch);
    return target;
}

}  // namespace

CObject* ApplyStitchDocOp(CStitchRun* o, DocOpRequest* r, int testOnly) {
    // The filter is applied ahead of the switch, so the find and match codes do not answer for an
    // excluded object either.
    if (!o || !r || !IsObjectSelectable(o, r->pFilter)) return nullptr;
    void* operand = r->pointers[0];
    const ObjectType type = ObjectTypeOf(o);
    switch (r->op) {
    case DocOpRequest::kOpTransform:
        if (!operand) return nullptr;
        if (testOnly) return o;
        // The object's own transform: a move keeps the stitches (and any
        // edits in them) and the handle travels with the guides.
        o->Transform(static_cast<const AffineMatrix*>(operand), 0, 0, 0);
        return o;
    case kOpStitchCount: {
        // The manual object and the astroid have no stitch count to scale.
        if (!operand || !r->count || ToTypeCode(type) == CStitchRun::kManualType || type == ObjectType::AstroidShape) return nullptr;
        if (testOnly) return o;
        if (!ScaleStitchCount(o, BoundFactor(*static_cast<const double*>(operand)))) return nullptr;
        o->GenerateStitches();
        return o;
    }
    case kOpReplaceText: {
        const auto* replacement = static_cast<const CString*>(r->pointers[1]);
        if (!operand || !replacement) return nullptr;
        if (testOnly) return o;
        if (!o->ApplyToTextGuides(*static_cast<const CString*>(operand), *replacement, r->count, 1)) return nullptr;
        r->pResult = o;
        return o;
    }
    case kOpFindText:
        if (!operand || !o->HasTextGuideWith(*static_cast<const CString*>(operand), r->count)) return nullptr;
        r->pResult = o;
        return o;
    case kOpLinkLine:
        if (!operand) return nullptr;
        if (testOnly) return o;
        o->m_link = *static_cast<const LinkLineParams*>(operand);
        o->GenerateStitches();
        return o;
    case kOpDensity: return ChangePart(o, r, testOnly, kPartDensityValue);
    case kOpStitchLength: return ChangePart(o, r, testOnly, kPartStepValue);
    case DocOpRequest::kOpCopyParams: {
        auto* source = static_cast<CObject*>(operand);
        if (!source || !SameClass(source, o)) return nullptr;
        if (testOnly) return o;
        // The class check above lets a trial succeed, but null can still follow here if the shared
        // class is not in StitchClasses.
        return TakeParams(o, source, StitchClasses{}) ? o : nullptr;
    }
    case DocOpRequest::kOpCopy: {
        auto* source = static_cast<CObject*>(operand);
        if (!source || !SameClass(source, o)) return nullptr;
        if (testOnly) return o;
        // The cast holds because SameClass has found source to be of the same dynamic class as o,
        // which is a CStitchRun.
        o->CopyFrom(static_cast<CStitchRun*>(source));
        return o;
    }
    case kOpSlantTexture: {
        auto* fill = dynamic_cast<CStitchFill*>(o);
        if (!HasPatternCodes(ToTypeCode(type)) || !fill || !operand) return nullptr;
        if (testOnly) return o;
        return fill->SetAllSlantTextures(static_cast<const CSlantTexture*>(operand), 1) ? o : nullptr;
    }
    case kOpRailWidth: {
        if (!HasRailWidthCode(ToTypeCode(type)) || !operand) return nullptr;
        // The static cast rests on the type code alone. A code added to HasRailWidthCode must
        // therefore belong to a class derived from CStitchFill. The trial flag is passed on for
        // the callee to honour.
        auto* fill = static_cast<CStitchFill*>(o);
        return fill->ApplyVectorToRails(static_cast<const RailAdjustment*>(operand), 1, testOnly) ? o : nullptr;
    }
    case kOpConvert: return Convert(o, r, testOnly);
    case DocOpRequest::kOpMatchAny: r->pResult = o; return o;
    case kOpFirstPattern: {
        auto* fill = dynamic_cast<CStitchFill*>(o);
        // GetHead needs a list that is not empty, so emptiness is tested first.
        if (!HasPatternCodes(ToTypeCode(type)) || !fill || fill->m_patterns.IsEmpty()) return nullptr;
        r->pResult = fill->m_patterns.GetHead();
        return o;
    }
    case DocOpRequest::kOpUniteBounds: {
        // The request's rectangle carries the running union from object to object. Only the
        // request changes, so testOnly plays no part.
        RECT bounds = r->rect;
        UnionBoundsRect(bounds, o->m_header.bounds);
        r->rect = bounds;
        return o;
    }
    case DocOpRequest::kOpMatchType:
        if (r->word != ToTypeCode(type)) return nullptr;
        r->pResult = o;
        return o;
    default: return nullptr;
    }
}

// The regenerate flag goes through to SetParams, whereas the copy operation above uses the default
// of 1.
int CopyStitchObjectParams(CStitchRun* dest, CObject* source, int regenerate) {
    return dest && source && TakeParams(dest, source, StitchClasses{}, regenerate) ? 1 : 0;
}
