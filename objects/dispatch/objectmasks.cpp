// Masks of the stitch types an object or a pair of objects may become, the
// operations offered between two objects, and adding guides to stitch
// objects.
#include "foundation/objectlist.h"
#include "objects/curves/altercurve.h"
#include "objects/curves/curve.h"
#include "objects/group.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/stitchfill.h"
#include "objects/stitchrun.h"

namespace {

constexpr int kBitRun = 0x2;
constexpr int kBitsManualRun = 0x3;
constexpr int kBitTatami = 0x200;
constexpr int kBitCopyFill = 0x400;
constexpr int kBitMotifFill = 0x800;
constexpr int kBitLinks = 0x1000;
constexpr int kOffsetCurveMask = 0x67E3FE;
constexpr int kOffsetCurvePatternMask = 0x67EFFE;
constexpr int kCircleMask = 0x4FE3FE;
constexpr int kCirclePatternMask = 0x4FEFFE;
constexpr int kRectMask = 0x202;
constexpr int kRectPatternMask = 0xE02;
constexpr int kPolygonMask = 0x203;
constexpr int kPolygonPatternMask = 0xE03;
constexpr int kWordMask = 0x206;
constexpr int kTextMask = 0x1206;
constexpr int kRailPairClosed = 0x47E3FC;
constexpr int kRailPairOpen = 0x47E1FC;
constexpr int kBitManual = 0x1;
constexpr int kBitTape = 1 << 20;
constexpr int kRailRunAndTatami = 0x202;
constexpr int kMaxRails = 2;

constexpr int kSameType = 0x80;
constexpr int kOpGuide = 0x100;
constexpr int kOpClosedGuide = 0x300;
constexpr int kOpPlainCurves = 0x400;

bool IsPlainCurve(int t) { return t == 4 || (t >= 11 && t <= 14); }

// Curve family: run, tatami when closed, pattern fills when allowed.
int CurveMask(const CObject* obj, int base, int allowPatterns) {
    const bool closed = static_cast<const CCurve*>(obj)->m_bClosed != 0;
    int mask = base;
    if (closed) mask |= kBitTatami;
    if (allowPatterns) {
        mask |= kBitCopyFill;
        if (closed) mask |= kBitMotifFill;
    }
    return mask;
}

// Both sides with nodes: as the offset curve; else run only.
int TwoSidedMask(const CObject* obj, int allowPatterns) {
    const auto* two = static_cast<const CAlterCurve*>(obj);
    if (two->m_side[0].GetNodeCount() == 0 || two->m_side[1].GetNodeCount() == 0) return kBitRun;
    return allowPatterns ? kOffsetCurvePatternMask : kOffsetCurveMask;
}

int TapeBitOf(const CStitch& stitch) { return stitch.GetPointCount() > 0 ? kBitTape : 0; }

// Fills regenerate when asked and report their bounds and handle.
int FinishPatternAdd(CStitchRun* s, RECT* rectOut, POINT* handleOut, int regenerate) {
    if (regenerate) {
        s->GenerateStitches();
        if (rectOut) *rectOut = s->m_header.bounds;
        if (handleOut) *handleOut = {s->m_header.refX, s->m_header.refY};
    }
    return 1;
}

}  // namespace

int GetConvertibleStitchTypes(const CObject* obj, int allowPatterns) {
    const ObjectType t = ObjectTypeOf(obj);
    int mask = 0;
    switch (t) {
    case ObjectType::Line: mask = kBitsManualRun | (allowPatterns ? kBitCopyFill : 0); break;
    case ObjectType::Curve: case ObjectType::Ellipse: case ObjectType::Spline: case ObjectType::Bezier: case ObjectType::Arc3: mask = CurveMask(obj, kBitRun, allowPatterns); break;
    case ObjectType::PolyLine: mask = CurveMask(obj, kBitsManualRun, allowPatterns); break;
    case ObjectType::EdCurve: mask = allowPatterns ? kOffsetCurvePatternMask : kOffsetCurveMask; break;
    case ObjectType::Rectangle: case ObjectType::Trapezia: mask = allowPatterns ? kRectPatternMask : kRectMask; break;
    case ObjectType::Polygon: mask = allowPatterns ? kPolygonPatternMask : kPolygonMask; break;
    case ObjectType::Circle: mask = allowPatterns ? kCirclePatternMask : kCircleMask; break;
    case ObjectType::Word: mask = kWordMask; break;
    case ObjectType::Text: mask = kTextMask; break;
    case ObjectType::AlterCurve: mask = TwoSidedMask(obj, allowPatterns); break;
    case ObjectType::Group: {
        const CObList& members = static_cast<const CGroup*>(obj)->m_members;
        for (POSITION pos = members.GetHeadPosition(); pos;)
            mask |= GetConvertibleStitchTypes(members.GetNext(pos), allowPatterns);
        break;
    }
    case ObjectType::Grid: case ObjectType::GuideLine: case ObjectType::Point: case ObjectType::Stroke:
    case ObjectType::Image: case ObjectType::Tape: case ObjectType::Ole:
    CASE_STITCH_OBJECT_TYPES:
    CASE_PATTERN_OBJECT_TYPES:
    CASE_UNSERVED_OBJECT_TYPES:
        if (t == ObjectType::Manual || t == ObjectType::Run || (t >= ObjectType::Satin && t <= ObjectType::AstroidShape) || t == ObjectType::HelicedShape || t == ObjectType::TwoLinksShape)
            mask = static_cast<const CStitchRun*>(obj)->GetConvertibleTypes(allowPatterns);
        break;
    }
    if ((t >= ObjectType::Curve && t <= ObjectType::Polygon && t != ObjectType::EdCurve) || (t >= ObjectType::PolyLine && t <= ObjectType::Circle) || t == ObjectType::Trapezia) mask |= kBitLinks;
    return mask;
}

int GetRailPairConvertibleTypes(const CObject* a, const CObject* b) {
    const int ta = GetObjectType(a), tb = GetObjectType(b);
    if (ta == -1 || tb == -1 || GetObjectCategory(ta) != 0 || GetObjectCategory(tb) != 0) return 0;
    const bool closed = IsObjectClosed(a) && IsObjectClosed(b);
    if (ta == 16 || ta == 17 || tb == 16 || tb == 17) return closed ? kBitTatami : 0;
    return closed ? kRailPairClosed : kRailPairOpen;
}

int GetObjectCommandFlags(const CObject* obj, int allowPatterns) {
    int flags = GetConvertibleStitchTypes(obj, allowPatterns);
    if (ObjectTypeOf(obj) == ObjectType::Group) flags |= static_cast<const CGroup*>(obj)->GetStitchContentFlag();
    return flags;
}

int GetPairCommandFlags(const CObject* a, const CObject* b) { return GetRailPairConvertibleTypes(a, b); }

int GetObjectPairOperations(const CObject* a, const CObject* b) {
    const int ta = GetObjectType(a), tb = GetObjectType(b);
    if (a == b || ta == -1 || tb == -1) return 0;
    const int c = ta == tb && ta != kTypeGroup ? kSameType : 0;
    const int cat = GetObjectCategory(ta);
    int result = c;
    switch (tb) {
    case 3: if (cat == 0 || cat == 1) result = c + kOpGuide; break;
    case 5: case 6: case 8: case 15: case 20:
        if (cat == 1) result = c + kOpClosedGuide;
        else if (cat == 0) result = c + kOpGuide;
        break;
    case 4: case 7: case 11: case 12: case 13: case 14:
        if (cat == 1) result = c + (IsObjectClosed(b) ? kOpClosedGuide : kOpGuide);
        else if (cat == 0) result = c + kOpGuide;
        break;
    case 19: {
        const auto* two = static_cast<const CAlterCurve*>(b);
        const bool nodes = two->m_side[0].GetNodeCount() > 0 || two->m_side[1].GetNodeCount() > 0;
        if (cat == 1) result = c + (nodes ? kOpClosedGuide : kOpGuide);
        else if (cat == 0) result = c + kOpGuide;
        break;
    }
    case 202: case 203: case 207: case 208: case 212: if (cat == 0) result = c | 3; break;
    case 209: if (cat == 0) result = c | (IsObjectClosed(a) ? 0x7B : 3); break;
    case 211: if (cat == 0 && IsObjectClosed(a)) result = c | 0x10; break;
    default: break;
    }
    if (IsPlainCurve(ta) && IsPlainCurve(tb)) result += kOpPlainCurves;
    return result;
}

int AddGuideToStitchObject(CObject* obj, CObject* guide, int role, RECT* rectOut, POINT* handleOut, int regenerate) {
    const ObjectType t = ObjectTypeOf(obj);
    const bool runFamily = t == ObjectType::Manual || t == ObjectType::Run;
    const bool fillFamily = (t >= ObjectType::Satin && t <= ObjectType::HelicedShape) || t == ObjectType::TwoLinksShape;
    if (!guide || (!runFamily && !fillFamily)) return 0;
    auto* s = static_cast<CStitchRun*>(obj);
    // The class's own AddGuide: a satin lays a text rail out for itself.
    s->AddGuide(guide, role);
    if (fillFamily) FinishPatternAdd(s, rectOut, handleOut, regenerate);
    return 1;
}

int AddPatternToStitchObject(CObject* obj, CObject* pattern, int kind, RECT* rectOut, POINT* handleOut,
                             int regenerate) {
    const ObjectType t = ObjectTypeOf(obj);
    const bool served = t == ObjectType::Satin || t == ObjectType::TASatin || (t >= ObjectType::TurnCeed && t <= ObjectType::EdgeSat);
    auto* fill = served ? dynamic_cast<CStitchFill*>(static_cast<CStitchRun*>(obj)) : nullptr;
    if (!fill || !pattern) return 0;
    fill->AddPattern(pattern, kind);
    return FinishPatternAdd(fill, rectOut, handleOut, regenerate);
}

int AddPatternPairToStitchObject(CObject* obj, CObject* pattern, CObject* guide, int kind, RECT* rectOut,
                                 POINT* handleOut, int regenerate) {
    const ObjectType t = ObjectTypeOf(obj);
    const bool served = t == ObjectType::Satin || t == ObjectType::TASatin || t == ObjectType::TurnCeed || t == ObjectType::CurveCeed || t == ObjectType::Ceed || t == ObjectType::EdgeSat;
    auto* fill = served ? dynamic_cast<CStitchFill*>(static_cast<CStitchRun*>(obj)) : nullptr;
    if (!fill || !pattern || !guide) return 0;
    fill->AddPatternWithGuide(guide, pattern, kind);
    return FinishPatternAdd(fill, rectOut, handleOut, regenerate);
}

int CStitchRun::GetConvertibleTypes(int allowPatterns) const {
    const CObject* outline = GetGuideOfRole(kRoleOutline);
    if (!outline) return 0;
    const int mask = GetConvertibleStitchTypes(outline, allowPatterns) | TapeBitOf(m_stitch);
    return mask & ~(kBitsManualRun | GetStitchTypeBit(ObjectTypeOf(this)));
}

int CStitchFill::GetConvertibleTypes(int allowPatterns) const {
    const int rails = CountGuidesOfRole(kRoleOutline);
    if (rails == 0) return 0;
    const ObjectType t = ObjectTypeOf(this);
    int mask = TapeBitOf(m_stitch);
    if (rails == 1) {
        mask |= GetConvertibleStitchTypes(GetGuideOfRole(kRoleOutline), allowPatterns);
    } else if (rails == kMaxRails) {
        mask |= GetRailPairConvertibleTypes(GetNthGuideOfRole(kRoleOutline, 0), GetNthGuideOfRole(kRoleOutline, 1));
        if ((t >= ObjectType::Satin && t <= ObjectType::CurveCeed) || t == ObjectType::EdgeSat) mask |= kRailRunAndTatami;
        if (t == ObjectType::Ceed || t == ObjectType::MotifFill) mask |= kBitRun;
    }
    return mask & ~(kBitManual | GetStitchTypeBit(t));
}
