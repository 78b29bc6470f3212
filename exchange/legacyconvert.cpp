// Turning the segments of an older design into the document's own objects:
// one stitch object per stitching segment, its parameter record taken from
// the segment's parameter block, its guides from the segment's outlines and
// its stitches from the segment's points; function-code segments become
// codes at the end of the previous object.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "exchange/legacyimport.h"
#include "foundation/records_stitch.h"
#include "foundation/threadrecord.h"
#include "geometry/distance.h"
#include "objects/curves/altercurve.h"
#include "objects/shapes/circle.h"
#include "objects/curves/curve.h"
#include "objects/fillpatterns.h"
#include "objects/shapes/line.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/point.h"
#include "objects/curves/polyline.h"
#include "objects/stitchfill.h"
#include "platform/base/archive.h"
#include "platform/base/file.h"
#include "stitch/functioncodes.h"
#include "stitch/needlepoint.h"
#include "stitch/needlestitch.h"
#include "stitchobjects/fillobjects.h"
#include "stitchobjects/run.h"
#include "stitchobjects/shapes/astroidshape.h"
#include "stitchobjects/shapes/specialshapes.h"
#include "stitchobjects/tape.h"
#include "view/drawingview.h"

namespace {

// Guides wider or taller than 5000 mm are dropped.
constexpr int kLegacyGuideLimit = 500000;
constexpr int kLegacyTextureKind = 703;
constexpr int kLegacyFixedValue = -1;
// Positions beyond 100 m are taken as lying on that border, so that the
// rectangles and centres worked out from them cannot overflow.
constexpr int kLegacyCoordinateLimit = 10000000;

// A position outside the border is moved onto it and not dropped, so an outline keeps its number
// of points: 12000000 becomes 10000000 and -12000000 becomes -10000000.
int LegacyCoordinate(int v) { return std::clamp(v, -kLegacyCoordinateLimit, kLegacyCoordinateLimit); }
int LegacyBlockCoordinate(const WSegment& s, int offset) { return LegacyCoordinate(s.GetBlockInt(offset)); }

// Guide roles the converted objects use.
enum : int {
    kLegacyRoleOutline = 1,
    kLegacyRoleEntry = 13,
    kLegacyRoleExit = 14,
    kLegacyRoleCrossLine = 15,
    kLegacyRoleInnerLine = 16,
    kLegacyRoleInnerOutline = 17,
};

// ---- the parameter records by byte offset ----

// One copy of the conversion table: `length` bytes from the segment's block
// at blockOffset into the record's stored image at recordOffset (counted
// after the record's version word). A blockOffset of kLegacyFixedValue puts
// the int32 `length` there instead. Where a record's stored image is packed
// differently from its layout (a double after a single int32), the offsets
// below are those of the stored image, so that the same field is reached.
struct LegacyRecordCopy {
    int kind;
    // The version word is not counted here: an entry with recordOffset 28 lands at byte 32 of the
    // image.
    int recordOffset;
    int blockOffset;
    int length;
};

// The scan in CopyLegacyRanges applies every row whose kind matches, in table order, and a kind
// without rows keeps its default record. A double given as two halves is still moved whole: the
// satin rows 24 to 0 and 28 to 4 together carry the eight bytes at block offset 24.
constexpr LegacyRecordCopy kLegacyRecordCopies[] = {
    // run: step, maximum, minimum; repeat count, division, keep vertices
    {WSegment::kRun, 0, 0, 8},
    {WSegment::kRun, 8, 8, 8},
    {WSegment::kRun, 16, 16, 8},
    {WSegment::kRun, 28, 24, 4},
    {WSegment::kRun, 40, 28, 4},
    {WSegment::kRun, 44, 32, 4},
    // E-stitch: density, single-stitch count, step, maximum, minimum (in
    // two halves), repeat count
    {WSegment::kEStitch, 0, 0, 8},
    {WSegment::kEStitch, 8, 32, 4},
    {WSegment::kEStitch, 12, 8, 8},
    {WSegment::kEStitch, 20, 16, 8},
    {WSegment::kEStitch, 28, 24, 4},
    {WSegment::kEStitch, 32, 28, 4},
    {WSegment::kEStitch, 36, 36, 4},
    // satin and triangle satin: maximum and minimum in halves, repeat count
    {WSegment::kSatin, 0, 24, 4},
    {WSegment::kSatin, 4, 28, 4},
    {WSegment::kSatin, 8, 32, 4},
    {WSegment::kSatin, 12, 36, 4},
    {WSegment::kSatin, 16, 20, 4},
    {WSegment::kTriangleSatin, 0, 24, 4},
    {WSegment::kTriangleSatin, 4, 28, 4},
    {WSegment::kTriangleSatin, 8, 32, 4},
    {WSegment::kTriangleSatin, 12, 36, 4},
    {WSegment::kTriangleSatin, 16, 20, 4},
    // tatami: maximum and minimum, row spacing, reference point, boundary
    // type, word C, underlay inset (packed after word C in the image)
    {WSegment::kTatami, 0, 48, 16},
    {WSegment::kTatami, 16, 8, 8},
    {WSegment::kTatami, 24, 0, 8},
    {WSegment::kTatami, 32, 104, 4},
    {WSegment::kTatami, 56, 116, 4},
    {WSegment::kTatami, 60, 96, 8},
    // turning satin: maximum and minimum, boundary type
    {WSegment::kTurningSatin, 0, 0, 16},
    {WSegment::kTurningSatin, 16, 512, 4},
    // manual stitches
    {WSegment::kManual, 0, 0, 8},
    {WSegment::kManual, 8, 8, 8},
    {WSegment::kManual, 16, 16, 4},
    // curve tatami: maximum, minimum, density
    {WSegment::kCurveTatami, 0, 0, 24},
    // raised embroidery: maximum and minimum in halves, segments, density
    {11, 0, 24, 4},
    {11, 4, 28, 4},
    {11, 8, 32, 4},
    {11, 12, 36, 4},
    {11, 24, 48, 4},
    {11, 16, 40, 4},
    {11, 20, 44, 4},
    // jump satin: maximum, minimum, jump stitch step
    {WSegment::kJumpSatin, 0, 0, 24},
    // the special shapes
    {15, 0, 24, 16},
    {15, 16, 0, 24},
    {15, 40, kLegacyFixedValue, 1},
    {16, 0, 8, 16},
    {16, 16, 0, 8},
    {16, 24, 40, 4},
    {16, 28, 44, 4},
    {16, 32, kLegacyFixedValue, 1},
    {17, 0, 8, 16},
    {17, 16, 0, 8},
    {17, 24, 40, 4},
    {17, 28, kLegacyFixedValue, 1},
    {18, 0, 8, 16},
    {18, 16, 0, 8},
    {18, 24, 40, 4},
    {18, 28, kLegacyFixedValue, 1},
    {19, 0, 8, 16},
    {19, 16, 0, 8},
    {19, 24, kLegacyFixedValue, 1},
    {20, 0, 8, 16},
    {20, 16, 0, 8},
    {20, 24, 40, 4},
    {20, 28, kLegacyFixedValue, 0},
    {20, 32, kLegacyFixedValue, 1},
    // astroid: maximum and minimum, jump 0, density, repeat count 1
    {21, 0, 8, 16},
    {21, 16, kLegacyFixedValue, 0},
    {21, 20, 0, 8},
    {21, 28, kLegacyFixedValue, 1},
    {22, 0, 8, 16},
    {22, 16, 0, 8},
    {22, 24, kLegacyFixedValue, 1},
};

// Writes the record's stored image through its own form, lays the table's
// byte ranges of the kind over it and reads it back through the same form.
// A record that would not read back keeps its defaults.
template <class Params>
void CopyLegacyRanges(Params& params, void (*form)(CArchive&, Params&), const WSegment& segment) {
    // The image starts as the stored form of the default record. It therefore has the right length
    // and version word, and bytes no table row touches read back as the defaults.
    std::vector<BYTE> image;
    {
        CMemFile out;
        {
            // The archive buffers its output, so it must be closed before the length and data of
            // the memory file are taken. The inner scope also ends its use of the file first.
            CArchive ar(&out, CArchive::store);
            form(ar, params);
            ar.Close();
        }
        // The bytes are copied out while the memory file still exists, as its buffer goes with it.
        image.assign(out.GetData(), out.GetData() + out.GetLength());
    }
    constexpr int kVersionBytes = 4;
    for (const LegacyRecordCopy& copy : kLegacyRecordCopies) {
        if (copy.kind != segment.m_nKind) continue;
        const size_t at = static_cast<size_t>(kVersionBytes + copy.recordOffset);
        if (copy.blockOffset == kLegacyFixedValue) {
            // A fixed entry writes four bytes whatever its length field says, since that field
            // holds the value here. The test therefore uses 4 and not copy.length.
            if (at + 4 > image.size()) continue;
            const unsigned v = static_cast<unsigned>(copy.length);
            // The value goes in low byte first, as the archive stores an int32: 1 becomes the
            // bytes 1, 0, 0, 0.
            for (int i = 0; i < 4; ++i) image[at + i] = static_cast<BYTE>(v >> (8 * i));
            continue;
        }
        // A range that would run past the end of the image or of the segment's block is left out
        // whole, so a field is not half replaced by a cut-off row.
        if (at + copy.length > image.size() || copy.blockOffset + copy.length > static_cast<int>(WSegment::kBlockBytes))
            continue;
        std::memcpy(image.data() + at, segment.m_block + copy.blockOffset, static_cast<size_t>(copy.length));
    }
    try {
        CMemFile in(image.data(), static_cast<UINT>(image.size()));
        CArchive ar(&in, CArchive::load);
        form(ar, params);
    } catch (const CException&) {
    }
}

// ---- the satin sub-records, field by field within their ranges ----

bool LegacyInRange(int v, int low, int high) { return v >= low && v <= high; }
// Both ends belong to the range. NaN and infinities fail, so a caller that assigns only on success
// keeps the value it had.
bool LegacyInRange(double v, double low, double high) { return std::isfinite(v) && v >= low && v <= high; }

// Each field is checked separately, and one that fails keeps the value already in d. The mode
// decides how the bytes after the three leading ints are read, because the row table and the
// gradient overlap there.
void CopyLegacyDensity(DensityParams& d, const WSegment& s, int at) {
    const int mode = s.GetBlockInt(at);
    if (LegacyInRange(mode, 0, 2)) d.mode = mode;
    const int measure = s.GetBlockInt(at + 4);
    if (LegacyInRange(measure, 1, 2)) d.measure = measure;
    const int fineTune = s.GetBlockInt(at + 8);
    if (LegacyInRange(fineTune, 0, 1)) d.fineTune = fineTune;
    // A rejected mode leaves d.mode as it was, so the two differ and the function stops before
    // reading mode-dependent slots. With 7 in the block and 0 in d, for example, only measure and
    // fineTune can still have been taken, and the spacing stays.
    if (mode != d.mode) return;
    if (mode == 0) {
        const double spacing = s.GetBlockDouble(at + LegacyBlock::kDensitySpacing);
        if (LegacyInRange(spacing, 0.01, 12.7)) d.spacing = spacing;
    } else if (mode == 1) {
        const int count = s.GetBlockInt(at + LegacyBlock::kDensityCount);
        if (LegacyInRange(count, 1, DensityParams::kMaxRows)) d.rowCount = count;
        // All rows of the table are read, whatever the row count says. A row takes 16 bytes, width
        // first and spacing 8 bytes later, so row 2 starts 32 bytes into the table.
        for (int i = 0; i < DensityParams::kMaxRows; ++i) {
            const double width = s.GetBlockDouble(at + LegacyBlock::kDensityTable + 16 * i);
            const double spacing = s.GetBlockDouble(at + LegacyBlock::kDensityTable + 16 * i + 8);
            if (std::isfinite(width)) d.rows[i].width = width;
            if (std::isfinite(spacing)) d.rows[i].spacing = spacing;
        }
    } else {
        // The gradient shares the slots of the row count and the first row.
        const int value = s.GetBlockInt(at + LegacyBlock::kDensityCount);
        if (LegacyInRange(value, 0, 9)) d.wordD = value;
        const double first = s.GetBlockDouble(at + LegacyBlock::kDensityTable);
        const double second = s.GetBlockDouble(at + LegacyBlock::kDensityTable + 8);
        if (LegacyInRange(first, 0.01, 12.7)) d.gradientSpacing1 = first;
        if (LegacyInRange(second, 0.01, 12.7)) d.gradientSpacing2 = second;
    }
}

// The block part read here spans 48 bytes: type at 0, count at 4, five ratios from 8 to 27 and two
// doubles at 32 and 40. The four bytes from 28 are not read.
void CopyLegacySegmentation(SatinSplitParams& p, const WSegment& s, int at) {
    const int type = s.GetBlockInt(at);
    if (LegacyInRange(type, 0, 3)) p.type = type;
    const int count = s.GetBlockInt(at + 4);
    // The count is replaced only when the one already in the record is 2 to 5 as well; a record
    // holding another number keeps it.
    if (LegacyInRange(count, 2, 5) && LegacyInRange(p.count, 2, 5)) p.count = count;
    for (int i = 0; i < 5; ++i) {
        const int ratio = s.GetBlockInt(at + 8 + 4 * i);
        if (LegacyInRange(ratio, 1, 100)) p.ratios[i] = ratio;
    }
    const double length1 = s.GetBlockDouble(at + 32);
    const double length2 = s.GetBlockDouble(at + 40);
    if (std::isfinite(length1)) p.fixedLength1 = length1;
    if (std::isfinite(length2)) p.fixedLength2 = length2;
    // These two do not come from the block: every converted split record gets 1 in both, whatever
    // its defaults were.
    p.staggered = 1;
    p.staggering = 1;
}

// Reads 88 bytes: type, step and ten doubles from offset 8. CopyLegacySideCompensation relies on
// this size when it places the second edge at 112, which is 24 + 88. A ratio outside -5 to 5 is
// passed over without disturbing its neighbours.
void CopyLegacyEdge(EdgeInsertParams& e, const WSegment& s, int at) {
    const int type = s.GetBlockInt(at);
    if (LegacyInRange(type, 1, 3)) e.type = type;
    const int step = s.GetBlockInt(at + 4);
    // As with the split count, the new value is taken only if the record's present count also lies
    // within 1 to 10.
    if (LegacyInRange(step, 1, 10) && LegacyInRange(e.count, 1, 10)) e.count = step;
    for (int i = 0; i < 10; ++i) {
        const double v = s.GetBlockDouble(at + 8 + 8 * i);
        if (LegacyInRange(v, -5.0, 5.0)) e.ratios[i] = v;
    }
}

// The side compensation of the older satins is the short-stitch insertion
// record; a mode outside 0 to 4 leaves the whole record as it is.
void CopyLegacySideCompensation(SatinInsertParams& p, const WSegment& s, int at) {
    const int mode = s.GetBlockInt(at);
    // The test comes before the first assignment, so a rejected mode changes neither the flag, the
    // two doubles nor the edges.
    if (!LegacyInRange(mode, 0, 4)) return;
    p.state = mode;
    const int flag = s.GetBlockInt(at + 4);
    if (LegacyInRange(flag, 0, 1)) p.method = flag;
    const double threshold = s.GetBlockDouble(at + 8);
    const double valueB = s.GetBlockDouble(at + 16);
    if (std::isfinite(threshold)) p.threshold = threshold;
    if (std::isfinite(valueB)) p.valueB = valueB;
    CopyLegacyEdge(p.edge1, s, at + 24);
    CopyLegacyEdge(p.edge2, s, at + 112);
}

// The underlay record from its defaults: type, then inset, step and density.
void CopyLegacyUnderlay(UnderlayParams& u, const WSegment& s, int at) {
    // The reset means that a double which is not finite falls back to the default and not to what
    // u held before. The part read spans 32 bytes, with the four after the type unused.
    u = UnderlayParams();
    u.type = s.GetBlockInt(at);
    const double inset = s.GetBlockDouble(at + 8);
    const double step = s.GetBlockDouble(at + 16);
    const double density = s.GetBlockDouble(at + 24);
    if (std::isfinite(inset)) u.inset = inset;
    if (std::isfinite(step)) u.step = step;
    if (std::isfinite(density)) u.density = density;
}

// Builds a default object and lays the table's ranges over its m_params. The form must be the one
// that serializes exactly that parameter type, as Params is deduced from it and then has to match
// m_params. The caller owns the result.
template <class Object, class Params>
Object* NewLegacyObject(void (*form)(CArchive&, Params&), const WSegment& segment) {
    auto* obj = new Object;
    CopyLegacyRanges(obj->m_params, form, segment);
    return obj;
}

// For the satin kinds the table fills only the maximum, the minimum and the repeat count. The
// nested density, split, insert and underlay records are set here from their own places in the
// block, mostly with a check on each value.
template <class Object>
Object* NewLegacySatin(void (*form)(CArchive&, SatinParams&), const WSegment& segment) {
    auto* obj = NewLegacyObject<Object>(form, segment);
    CopyLegacyDensity(obj->m_params.density, segment, LegacyBlock::kSatinDensity);
    CopyLegacySegmentation(obj->m_params.split, segment, 256);
    CopyLegacySideCompensation(obj->m_params.insert, segment, LegacyBlock::kSatinShortStitch);
    CopyLegacyUnderlay(obj->m_params.underlay, segment, 504);
    return obj;
}

// The stitch object of a stitching segment with its record filled; null
// for kinds that give none.
CStitchRun* CreateLegacyStitchObject(const WSegment& s) {
    switch (s.m_nKind) {
    case WSegment::kRun: return NewLegacyObject<CRun>(SerializeRunParams, s);
    case WSegment::kEStitch: return NewLegacyObject<CEChar>(SerializeEStitchParams, s);
    case WSegment::kSatin: return NewLegacySatin<CSatin>(SerializeSatinParams, s);
    case WSegment::kTriangleSatin: return NewLegacySatin<CTASatin>(SerializeTASatinParams, s);
    case WSegment::kTatami: {
        auto* obj = NewLegacyObject<CCeed>(SerializeTatamiParams, s);
        CopyLegacyUnderlay(obj->m_params.underlay, s, 64);
        return obj;
    }
    // The nested parts lie end to end in this block: the split at 232 takes 48 bytes up to 280,
    // the side compensation 200 bytes up to 480 and the underlay 32 bytes up to 512, where the
    // table finds the boundary type. Moving one offset alone would make its neighbour's bytes be
    // read as its own.
    case WSegment::kTurningSatin: {
        auto* obj = NewLegacyObject<CTurnCeed>(SerializeSatinTatamiParams, s);
        CopyLegacyDensity(obj->m_params.density, s, LegacyBlock::kTurningDensity);
        CopyLegacySegmentation(obj->m_params.split, s, 232);
        CopyLegacySideCompensation(obj->m_params.insert, s, 280);
        CopyLegacyUnderlay(obj->m_params.underlay, s, 480);
        return obj;
    }
    case WSegment::kManual: return NewLegacyObject<CManual>(SerializeManualParams, s);
    case WSegment::kCurveTatami: {
        auto* obj = NewLegacyObject<CCurveCeed>(SerializeCurveTatamiParams, s);
        CopyLegacyUnderlay(obj->m_params.underlay, s, 24);
        return obj;
    }
    case 11: return NewLegacyObject<CStereo>(SerializeStereoParams, s);
    case WSegment::kJumpSatin: {
        auto* obj = NewLegacyObject<CJumpSat>(SerializeJumpSatinParams, s);
        CopyLegacyDensity(obj->m_params.density, s, LegacyBlock::kJumpSatinDensity);
        CopyLegacySideCompensation(obj->m_params.insert, s, 240);
        CopyLegacyUnderlay(obj->m_params.underlay, s, 440);
        return obj;
    }
    case 15: return NewLegacyObject<CMaltShape>(SerializeMaltShapeParams, s);
    // SerializeWaveShapeParams serves two parameter types, this one and the one of kind 20. The
    // cast names which is meant; without it the template could not deduce Params.
    case 16: return NewLegacyObject<CWaveShape>(static_cast<void (*)(CArchive&, WaveShapeParams&)>(SerializeWaveShapeParams), s);
    case 17: return NewLegacyObject<CTriangleShape>(SerializeSpecialShapeParams, s);
    case 18: return NewLegacyObject<CSquareShape>(SerializeSpecialShapeParams, s);
    case 19: return NewLegacyObject<CLinksShape>(SerializeLinksShapeParams, s);
    case 20: return NewLegacyObject<CBirdShape>(static_cast<void (*)(CArchive&, BirdShapeParams&)>(SerializeWaveShapeParams), s);
    case 21: return NewLegacyObject<CAstroidShape>(SerializeAstroidShapeParams, s);
    case 22: return NewLegacyObject<CTwoLinksShape>(SerializeLinksShapeParams, s);
    default: return nullptr;
    }
}

// ---- guides ----

// The bounding box of a hole's points; false without points.
bool LegacyHoleBox(const WHole& hole, int& width, int& height) {
    const auto& pts = hole.m_points.m_points;
    if (pts.empty()) return false;
    // Widened so that the difference of two far-apart int coordinates cannot overflow. The box
    // uses the raw points, before LegacyCoordinate moves any of them to the border.
    long long l = pts[0].x, r = l, t = pts[0].y, b = t;
    for (const LegacyPoint& p : pts) {
        l = std::min<long long>(l, p.x);
        r = std::max<long long>(r, p.x);
        t = std::min<long long>(t, p.y);
        b = std::max<long long>(b, p.y);
    }
    // Capping at one above the limit keeps the result within an int and still fails every size
    // test: a width of 3000000000 is reported as 500001.
    width = static_cast<int>(std::min<long long>(r - l, kLegacyGuideLimit + 1LL));
    height = static_cast<int>(std::min<long long>(b - t, kLegacyGuideLimit + 1LL));
    return true;
}

// A single point or a zero-size outline passes here, while a hole without points does not. The
// limit itself is already too large: 499999 passes and 500000 fails.
bool LegacyHoleWithinLimit(const WHole& hole) {
    int w = 0, h = 0;
    return LegacyHoleBox(hole, w, h) && w < kLegacyGuideLimit && h < kLegacyGuideLimit;
}

// Positive width or height, both below the limit.
bool LegacyHoleSized(const WHole& hole) {
    // Unlike LegacyHoleWithinLimit this turns away a single point, or several at one place,
    // because neither side is positive. A straight horizontal or vertical line still passes.
    int w = 0, h = 0;
    return LegacyHoleBox(hole, w, h) && (w > 0 || h > 0) && w < kLegacyGuideLimit && h < kLegacyGuideLimit;
}

// The curve of a hole, closed when it is not yet; null when it is not a
// usable outline (fewer than minNodes nodes or outside the size rules).
CCurve* LegacyClosedCurve(const WHole& hole, int minNodes) {
    if (!LegacyHoleSized(hole)) return nullptr;
    CCurve* curve = MakeLegacyCurve(hole);
    if (!curve) return nullptr;
    // MakeLegacyCurve has already closed a hole that is flagged closed. An open one is closed
    // here, and the end node kinds are cleared again afterwards, in the same order as there.
    if (!curve->m_bClosed) {
        curve->Close(nullptr);
        curve->ClearEndNodeKinds(nullptr);
    }
    // MakeLegacyCurve asks for three points only of holes flagged closed, so an open hole with two
    // can get this far. The count is therefore checked on the finished curve.
    if (curve->GetNodeCount() < minNodes) {
        delete curve;
        return nullptr;
    }
    return curve;
}

// Takes over the guide in every case: it is either attached to the object or deleted, so callers
// must not touch it afterwards. Accepting null lets them pass on the result of a curve maker that
// found no usable outline.
void AddLegacyGuide(CStitchRun* obj, CObject* guide, int role) {
    if (!guide) return;
    if (!AddGuideToStitchObject(obj, guide, role, nullptr, nullptr, 0)) delete guide;
}

// Turns a fill-direction hole into a texture: three doubles at 0, 8 and 16 of its values, then
// ints at 24, 28 and 32. A hole without points gives the texture alone; one with points gives it
// together with the closed outline it applies to.
void AddLegacyTexture(CStitchRun* obj, const WHole& hole) {
    auto* texture = new CSlantTexture;
    SlantTextureParams& p = texture->m_params;
    const double step = hole.GetValueDouble(0), a = hole.GetValueDouble(8), b = hole.GetValueDouble(16);
    if (std::isfinite(step)) p.step = step;
    if (std::isfinite(a)) p.offsetA = a;
    if (std::isfinite(b)) p.offsetB = b;
    p.repeat = hole.GetValueInt(24);
    // A repeat of zero or less is raised to 1, so the texture always carries a positive count.
    if (p.repeat <= 0) p.repeat = 1;
    p.refX = hole.GetValueInt(28);
    p.refY = hole.GetValueInt(32);
    // Once the hole has points, an unusable outline drops the texture too; it is not attached
    // without its outline. When the pair is refused, both objects still belong to this function
    // and are deleted.
    if (!hole.m_points.m_points.empty()) {
        CCurve* curve = LegacyClosedCurve(hole, 3);
        if (!curve ||
            !AddPatternPairToStitchObject(obj, texture, curve, kLegacyTextureKind, nullptr, nullptr, 0)) {
            delete curve;
            delete texture;
        }
        return;
    }
    if (!AddPatternToStitchObject(obj, texture, kLegacyTextureKind, nullptr, nullptr, 0)) delete texture;
}

}  // namespace

// ---- the outlines ----

CCurve* MakeLegacyCurve(const WHole& hole) {
    const auto& pts = hole.m_points.m_points;
    // A closed outline needs three points, while an open one may have a single point, so callers
    // that need more must count the nodes themselves. The curve returned belongs to the caller.
    if (pts.empty() || (hole.m_bClosed && pts.size() < 3)) return nullptr;
    auto* curve = new CCurve;
    for (const LegacyPoint& p : pts) {
        // The older outlines know corners, curve points and arc middles.
        const int kind = p.flags <= kNodeArcMiddle ? p.flags : static_cast<int>(kNodeCorner);
        curve->AppendNode(LegacyCoordinate(p.x), LegacyCoordinate(p.y), kind, 0);
    }
    // Closing waits until all nodes are in, and the end node kinds are cleared only after it.
    if (hole.m_bClosed) curve->Close(nullptr);
    curve->ClearEndNodeKinds(nullptr);
    return curve;
}

// The straight-sided counterpart of MakeLegacyCurve, with the same point rules and ownership. The
// points' flags are ignored and every node becomes a corner, which is what BuildLegacyGuides uses
// for the outlines of manual segments.
CPolyLine* MakeLegacyPolyLine(const WHole& hole) {
    const auto& pts = hole.m_points.m_points;
    if (pts.empty() || (hole.m_bClosed && pts.size() < 3)) return nullptr;
    auto* line = new CPolyLine;
    for (const LegacyPoint& p : pts) line->AppendNode(LegacyCoordinate(p.x), LegacyCoordinate(p.y), kNodeCorner, 0);
    if (hole.m_bClosed) line->Close(nullptr);
    line->ResetNodes();
    return line;
}

// Works in two passes: the holes are turned into guides in list order according to their role,
// then the segment's kind adds guides that do not come from a single hole. A hole that fails its
// size or node test is left out and the others still go in, so the object may end up with fewer
// guides than the segment has holes.
void BuildLegacyGuides(CStitchRun* obj, const WSegment& segment) {
    if (!obj) return;
    // Holds a side hole until its partner turns up; holes of other roles may lie between them. Of
    // three side holes the first two form a pair and the third adds nothing. The pointer only
    // borrows from the segment's list.
    const WHole* firstSide = nullptr;
    for (POSITION pos = segment.m_holes.GetHeadPosition(); pos;) {
        const auto* hole = static_cast<const WHole*>(segment.m_holes.GetNext(pos));
        switch (hole->m_nRole) {
        case WHole::kOutline: {
            if (!LegacyHoleWithinLimit(*hole)) break;
            CCurve* outline = segment.m_nKind == WSegment::kManual ? MakeLegacyPolyLine(*hole) : MakeLegacyCurve(*hole);
            AddLegacyGuide(obj, outline, kLegacyRoleOutline);
            break;
        }
        case 1: AddLegacyGuide(obj, LegacyClosedCurve(*hole, 3), kLegacyRoleInnerOutline); break;
        case -2: AddLegacyGuide(obj, LegacyClosedCurve(*hole, 3), kLegacyRoleInnerLine); break;
        // Gives the same guide role as -2, but the curve stays open or closed as the hole says, so
        // two nodes are enough here instead of three.
        case 2: {
            if (!LegacyHoleSized(*hole)) break;
            CCurve* curve = MakeLegacyCurve(*hole);
            if (curve && curve->GetNodeCount() < 2) {
                delete curve;
                curve = nullptr;
            }
            AddLegacyGuide(obj, curve, kLegacyRoleInnerLine);
            break;
        }
        case WHole::kFillDirection: AddLegacyTexture(obj, *hole); break;
        case WHole::kCrossLine: {
            const auto& pts = hole->m_points.m_points;
            // Only the first two points make the line; further ones count for the size test alone.
            if (pts.size() >= 2 && LegacyHoleWithinLimit(*hole))
                AddLegacyGuide(obj,
                               new CLine(LegacyCoordinate(pts[0].x), LegacyCoordinate(pts[0].y),
                                         LegacyCoordinate(pts[1].x), LegacyCoordinate(pts[1].y)),
                               kLegacyRoleCrossLine);
            break;
        }
        case WHole::kSide: {
            if (!firstSide) {
                firstSide = hole;
                break;
            }
            const WHole* first = firstSide;
            // The waiting side is released before the size tests, so a refused pair is dropped as
            // a pair. Otherwise its first side would be matched with the next side hole, and all
            // later pairs would shift by one.
            firstSide = nullptr;
            if (!LegacyHoleWithinLimit(*first) || !LegacyHoleWithinLimit(*hole)) break;
            CCurve* a = MakeLegacyCurve(*first);
            CCurve* b = MakeLegacyCurve(*hole);
            // Either curve may have failed; deleting the null one does nothing, and deleting the
            // other prevents a leak.
            if (!a || !b) {
                delete a;
                delete b;
                break;
            }
            auto* sides = new CAlterCurve;
            // The two curves are temporary: their content is copied into the sides and they are
            // deleted, so only the combined curve goes on to the object. Its bounds are worked out
            // once both sides are filled.
            sides->m_side[0].CopyFrom(a);
            sides->m_side[1].CopyFrom(b);
            delete a;
            delete b;
            sides->RecalcBounds(TRUE);
            AddLegacyGuide(obj, sides, kLegacyRoleOutline);
            break;
        }
        default: break;
        }
    }
    // This follows the loop so that the guides made from the holes, the joined side pairs among
    // them, are already on the object.
    switch (segment.m_nKind) {
    case WSegment::kSatin:
    case WSegment::kTurningSatin:
    case WSegment::kTriangleSatin:
    case WSegment::kJumpSatin: CStitchFill::CreateGuideFromRails(obj, 27, 0, nullptr, 1); break;
    case WSegment::kTatami: {
        // Entry, exit and direction of a tatami are read from the parameter block and added
        // whatever the holes gave. The direction is four ints, start x and y then end x and y, and
        // its line takes the same role as that of a cross-line hole.
        const int ex = LegacyBlockCoordinate(segment, LegacyBlock::kTatamiEntry);
        const int ey = LegacyBlockCoordinate(segment, LegacyBlock::kTatamiEntry + 4);
        const int xx = LegacyBlockCoordinate(segment, LegacyBlock::kTatamiExit);
        const int xy = LegacyBlockCoordinate(segment, LegacyBlock::kTatamiExit + 4);
        AddLegacyGuide(obj, new CPOINT(ex, ey, kLegacyRoleEntry), kLegacyRoleEntry);
        AddLegacyGuide(obj, new CPOINT(xx, xy, kLegacyRoleExit), kLegacyRoleExit);
        const int d = LegacyBlock::kTatamiDirection;
        AddLegacyGuide(obj,
                       new CLine(LegacyBlockCoordinate(segment, d), LegacyBlockCoordinate(segment, d + 4),
                                 LegacyBlockCoordinate(segment, d + 8), LegacyBlockCoordinate(segment, d + 12)),
                       kLegacyRoleCrossLine);
        break;
    }
    default: break;
    }
}

// ---- the stitches ----

namespace {

// A colour number 1 to 100 is attribute 0 to 99; numbers beyond wrap as the
// reader's colour numbers do, so that every block indexes the 100-entry
// tables.
int LegacyAttribute(int number) {
    // Worked through: 1 gives 0, 100 gives 99, 101 wraps to 0, and 0 or a negative number also
    // gives 0.
    if (number <= 0) return 0;
    return (number - 1) % 100;
}

// The stitch list stays part of the object, so the pointer is good only as long as the object is.
// An object of neither type gives null, on which both callers leave it unchanged.
CStitch* LegacyStitchesOf(CObject* obj) {
    if (auto* run = dynamic_cast<CStitchRun*>(obj)) return &run->m_stitch;
    if (auto* tape = dynamic_cast<CTape*>(obj)) return &tape->m_stitch;
    return nullptr;
}

}  // namespace

// Rebuilds the object's stitch blocks from the segment's points, starting a new block at each
// colour change, and answers the number of needle points added. Function codes are not counted, so
// an answer of 0 does not mean that the block list is empty.
int FillStitchFromLegacyPoints(CObject* obj, const WSegment& segment) {
    CStitch* stitches = LegacyStitchesOf(obj);
    if (!stitches) return 0;
    stitches->RemoveAll();
    CObList& blocks = stitches->Blocks();
    int attr = LegacyAttribute(segment.m_nColour);
    CNeedleStitch* block = nullptr;
    int count = 0;
    // A block is made only when a point is about to go into it, with the colour then in force. A
    // segment without usable points therefore leaves no block behind.
    auto current = [&]() -> CNeedleStitch* {
        if (!block) {
            block = new CNeedleStitch(attr);
            blocks.AddTail(block);
        }
        return block;
    };
    auto needle = [&](const LegacyPoint& p) {
        // Flags 0 make a stitch and odd flags a jump; other even values, such as 2, add no needle
        // point, though the code of such a point is still handled.
        if (p.flags != 0 && !(p.flags & 1)) return;
        current()->Points().AddTail(NeedlePoint(p.flags == 0 ? kPointStitch : kPointJump, kCodeNone,
                                                LegacyCoordinate(p.x), LegacyCoordinate(p.y)));
        ++count;
    };
    for (const LegacyPoint& p : segment.m_points.m_points) {
        // Flags with the top bit set, 128 to 255 as a byte, drop the point together with its code.
        if (static_cast<signed char>(p.flags) < 0) continue;
        const int code = (p.code & 0x80) ? (LegacyCodeToFunctionCode(p.code, 1) & 0xFF) : kCodeNone;
        if (code == kCodeNone) {
            needle(p);
            continue;
        }
        // The needle point goes in ahead of its code, so the code takes effect after that position
        // is reached and, at a colour change, the point still has the old colour.
        needle(p);
        if (code == kCodeColorChange) {
            // The point names the new colour itself: spare 5 selects attribute 4.
            attr = LegacyAttribute(p.spare);
            blocks.AddTail(new CNeedleStitch(attr, kCodeColorChange));
            // The colour change sits in a block of its own. Forgetting the current block makes the
            // next point open another one behind it; otherwise later points would join the block
            // before the change, in the old colour.
            block = nullptr;
        } else {
            current()->Points().AddTail(NeedlePoint(kPointFunctionCode, code, 0, 0));
        }
    }
    if (block && block->Points().IsEmpty()) {
        blocks.RemoveAt(blocks.Find(block));
        delete block;
    }
    // These run once the block list is final, as later changes to the blocks would not be
    // reflected in them.
    stitches->SetLeadingAttrFromBlocks();
    stitches->RecalcFlags();
    stitches->RecalcBounds();
    auto* run = dynamic_cast<CStitchRun*>(obj);
    // For a skipped segment the part to show is kept as fractions of its point count. Start 20 and
    // length 30 of 100 points give 0.2 to 0.5; start 80 and length 50 are cut at the end and give
    // 0.8 to 1.0.
    if (run && segment.m_nKind > 0 && segment.m_bSkip) {
        const int s = segment.m_nDisplayStart;
        const int t = segment.m_nPointCount;
        const int e = std::min(s + segment.m_nPointCount2, t);
        // An empty or impossible range, such as a start beyond the point count, answers 0 although
        // the blocks are filled; ConvertLegacySegments then drops the object.
        if (e < s || t < s || t <= 0) {
            run->m_dStitchRange[0] = run->m_dStitchRange[1] = 0.0;
            return 0;
        }
        run->m_dStitchRange[0] = static_cast<double>(s) / t;
        run->m_dStitchRange[1] = std::max(static_cast<double>(e) / t, run->m_dStitchRange[0]);
    }
    return count;
}

// ---- the conversion ----

namespace {

// Puts the code at the end of the last object in the layer, so the order of the segments matters.
// A code that comes before the first object, or after one without stitches, is dropped.
void AppendLegacyFunctionCode(CLayer& layer, int code) {
    if (layer.m_objects.IsEmpty()) return;
    CStitch* stitches = LegacyStitchesOf(layer.m_objects.GetTail());
    if (!stitches) return;
    const int attr = std::clamp(stitches->GetLastAttr(), 0, CNeedleStitch::kMaxAttr);
    CObList& blocks = stitches->Blocks();
    if (code == kCodeColorChange) {
        // The segment names no colour here, unlike a colour change within the points, so the
        // attribute after the last one is taken, with 99 followed by 0.
        blocks.AddTail(new CNeedleStitch((attr + 1) % 100, kCodeColorChange));
    } else {
        CNeedleStitch* target = nullptr;
        // Searches from the end for the last block that holds points and passes over empty ones.
        // If no block holds any, a new one with the last attribute takes the code.
        for (POSITION pos = blocks.GetTailPosition(); pos && !target;) {
            auto* b = static_cast<CNeedleStitch*>(blocks.GetPrev(pos));
            if (!b->Points().IsEmpty()) target = b;
        }
        if (!target) {
            target = new CNeedleStitch(attr);
            blocks.AddTail(target);
        }
        target->Points().AddTail(NeedlePoint(kPointFunctionCode, code, 0, 0));
    }
    // A function code has no position of its own, so the flags are renewed but the bounds are left
    // alone.
    stitches->RecalcFlags();
}

void TakeLegacyThreads(CDrawingDoc& doc, const LegacyImportState& state) {
    if (state.threadCount <= 0) return;
    const int available = static_cast<int>(state.threads.size() / LegacyImportState::kThreadRecordBytes);
    // The count stated in the file is held to the whole records present and to the slots of the
    // design: 10 stated with bytes for seven and a half records gives 7. When nothing is left, the
    // design keeps the threads it had.
    const int n = std::min({state.threadCount, available, DesignThreadTable::kSlots});
    if (n <= 0) return;
    doc.m_threads.count = n;
    for (int i = 0; i < n; ++i) {
        DecodeThreadRecord(state.threads.data() + static_cast<size_t>(i) * LegacyImportState::kThreadRecordBytes,
                           doc.m_threads.slots[i]);
        // The colour is held twice, in the slot and in m_threadColors, and both must be set
        // together to agree.
        doc.m_threadColors[i] = doc.m_threads.slots[i].color;
    }
}

}  // namespace

// Goes through the segments in order and puts the resulting objects into the last layer, then
// takes the threads and clears the import state. Answers 0 only when the design has no layer; 1
// does not promise that an object was made.
int CDrawingDoc::ConvertLegacySegments() {
    LegacyImportState& state = GetLegacyImportState();
    ++state.conversions;
    if (m_layers.IsEmpty()) {
        // The state is cleared on this way out as well, so the segments are not left for a later
        // call.
        state.Clear();
        return 0;
    }
    auto* layer = static_cast<CLayer*>(m_layers.GetTail());
    for (POSITION pos = state.segments.GetHeadPosition(); pos;) {
        const auto* segment = static_cast<const WSegment*>(state.segments.GetNext(pos));
        const int kind = segment->m_nKind;
        // Kinds below kJumpPoint stand for function codes and make no object. A skipped one, or
        // one that maps to no code, has no effect.
        if (kind < WSegment::kJumpPoint) {
            if (segment->m_bSkip) continue;
            const int code = LegacySegmentFunctionCode(kind);
            if (code != kCodeNone) AppendLegacyFunctionCode(*layer, code);
            continue;
        }
        if (kind == WSegment::kStitchData || kind == WSegment::kJumpPoint) {
            auto* tape = new CTape;
            // A tape with no needle points is kept if it has blocks, as one made only of function
            // codes does. Stitch objects are treated more strictly below, where a count of 0 is
            // enough to drop them.
            if (FillStitchFromLegacyPoints(tape, *segment) <= 0 && tape->m_stitch.Blocks().IsEmpty()) {
                delete tape;
                continue;
            }
            tape->UpdateBounds(1);
            layer->AddObject(tape);
            continue;
        }
        CStitchRun* obj = CreateLegacyStitchObject(*segment);
        if (!obj) continue;
        // This kind takes its guide from the parameter block and not from the holes: a circle
        // centred at 24 and 28 that passes through the point at 32 and 36, where its start angle
        // is set. Centre (0, 0) and point (300, 400) give 500 as the radius.
        if (kind == 21) {
            const int cx = LegacyBlockCoordinate(*segment, 24), cy = LegacyBlockCoordinate(*segment, 28);
            const int px = LegacyBlockCoordinate(*segment, 32), py = LegacyBlockCoordinate(*segment, 36);
            auto* circle = new CCircle(cx, cy, PointToPointDistance(cx, cy, px, py));
            circle->SetStartAngleFromPoint(px, py);
            // Without its circle the object is given up entirely, whereas a guide refused in
            // BuildLegacyGuides is merely left out.
            if (!AddGuideToStitchObject(obj, circle, kLegacyRoleOutline, nullptr, nullptr, 0)) {
                delete circle;
                delete obj;
                continue;
            }
        } else {
            BuildLegacyGuides(obj, *segment);
        }
        if (FillStitchFromLegacyPoints(obj, *segment) <= 0) {
            delete obj;
            continue;
        }
        // The bounds are renewed after guides and stitches are both in place and before the layer
        // receives the object.
        obj->RecalcBounds();
        layer->AddObject(obj);
    }
    // The thread records live in the import state, so they must be taken before it is cleared. The
    // segments are owned there too and must not be used after that.
    TakeLegacyThreads(*this, state);
    state.Clear();
    RecalcExtent(nullptr, 1, 0);
    // Comes after the objects and threads are in, so a freshly converted design starts out
    // unmodified.
    SetModifiedFlag(FALSE);
    SetCurrentLayer(m_layers.GetTailPosition());
    if (CDrawingView* view = GetFirstDrawingView()) view->m_cursor.Reset(0);
    return 1;
}
