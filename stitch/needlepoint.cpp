/*
 * Carries out the operations on a single needle point: naming it, deciding whether a machine and
 * data format take its code, picking it and storing it. The picks share one path: an ignored point
 * answers 0 first, an already picked one answers 1 in mode 1, then ShownByFilter and a geometric
 * test give a raw hit, which ApplySelMode turns into the picked bit and the answer. Names run from
 * the code through CodeStringId to a string resource. The acceptance tables work on bare code
 * numbers, and IsHiddenForMachine chooses among them by machine type.
 */
#include "stitch/needlepoint.h"

#include "foundation/hittest.h"
#include "foundation/objectcriteria.h"
#include "foundation/restext.h"
#include "geometry/distance.h"
#include "geometry/intersect.h"
#include "geometry/matrix.h"
#include "machine/outputparams.h"
#include "platform/base/archive.h"
#include "platform/base/collections.h"
#include "platform/base/stringtable.h"
#include "platform/gdi/gdiobj.h"
#include "stitch/storedint.h"

namespace {

// String ids of the point and function-code names.
enum : UINT {
    kIdsStitch = 3651,
    kIdsJump = 3652,
    kIdsUndefined = 3667,
    kIdsArrangement = 61100,
    kIdsCode41 = 61101,  // 41 to 44 follow in order
};

// An answer of 0 means the code has no string of its own, and GetFunctionCodeName turns that into
// an empty name. Codes 54 to 57, 81 and 82 are absent here because their names are built from that
// of code 51.
UINT CodeStringId(int code) {
    switch (code) {
    case 1: return 3653;
    case 2: return 3654;
    case 3: return 3655;
    case 4: return 3656;
    case 8: return 3657;
    case 9: return 3658;
    case 10: return 3659;
    case 11: return 3660;
    case 12: return 3661;
    case 13: return 3662;
    case 14: return 3663;
    case 15: return 3664;
    case 16: return 3665;
    case 17: return 3666;
    case 30: return 4303;
    case 31: return 4304;
    case 32: return 4266;
    case 33: return 4267;
    case 34: return 4270;
    case 35: return 4271;
    case 36: return 4274;
    case 37: return 4275;
    case 38: return 4276;
    case 39: return 4277;
    case 40: return 4305;
    // These four ids must stay consecutive in the string table: code 43 gives 61101 + 2 = 61103.
    case 41: case 42: case 43: case 44: return kIdsCode41 + static_cast<UINT>(code - 41);
    case 45: return 4281;
    case 46: return 4282;
    case 47: return 4359;
    case 48: return 4360;
    case 49: return 4361;
    case 50: return 4362;
    case 51: return 4403;
    case 52: return 4404;
    case 53: return 4405;
    case 83: return 4406;
    case 255: return kIdsUndefined;
    default: return 0;
    }
}

CString Text(UINT id) {
    CString s;
    s.LoadString(id);
    return s;
}

// The sequin devices 3 to 6, A and B are named after device 2 by replacing
// its digit.
CString SequinDeviceName(char device) {
    CString s = Text(CodeStringId(51));
    s.Replace('2', device);
    return s;
}

// The order in these two lists is the order in which GetFunctionCodeNames hands the codes out.
// Codes 1, 4 and 15 stand in both, so a request for both families returns them twice.
constexpr BYTE kEmbroideryList[] = {4, 10, 3, 11, 12, 13, 14, 15, 16, 17, 8, 9, 1};
constexpr BYTE kSchiffliList[] = {1,  4,  30, 31, 32, 33, 34, 35, 36, 37, 38, 39,
                                  52, 53, 45, 46, 47, 48, 49, 50, 15, 51, 40};

bool InRange(int c, int lo, int hi) { return c >= lo && c <= hi; }

// A format without a case of its own still takes the base set of 4 and 30 to 40. EmbroideryAccepts
// differs: there an unlisted format takes no code at all.
int SchiffliAccepts(int format, int c) {
    const bool base = c == 4 || InRange(c, 30, 40);
    switch (format) {
    case 2100: return c == 4 || InRange(c, 30, 40) || c == 52 || c == 53;
    case 2102: return base || InRange(c, 47, 50);
    case 2104: case 2111: return base || c == 1;
    case 2105: case 2106: case 2107: return base || c == 10 || c == 17;
    case 2108: return base || c == 1 || InRange(c, 41, 46);
    default: return base;
    }
}

int EmbroideryAccepts(int format, int c) {
    switch (format) {
    case 2200:
        return InRange(c, 1, 4) || InRange(c, 8, 10) || InRange(c, 13, 16) || c == 51 ||
               InRange(c, 54, 57) || c == 83;
    case 2201: case 2203: case 2204: return InRange(c, 1, 4) || InRange(c, 8, 14);
    case 2202: case 2205: case 2206:
        return InRange(c, 1, 4) || InRange(c, 8, 10) || InRange(c, 13, 17);
    case 2207: case 2208: return InRange(c, 1, 4) || InRange(c, 8, 10);
    case 2209: case 2210: return InRange(c, 1, 4) || c == 8 || c == 9;
    case 2220: case 2221: return InRange(c, 1, 4) || c == 9;
    default: return 0;
    }
}

}  // namespace

// Replaces the whole point, flags included. A kindCode of 0x04FF gives kind 255 and code 4, a
// colour change.
void NeedlePoint::Set(int kindCode, int px, int py, BYTE f) {
    kind = static_cast<BYTE>(kindCode & 0xFF);
    code = static_cast<BYTE>((kindCode >> 8) & 0xFF);
    x = px;
    y = py;
    flags = f;
}

// Refuses with 0, leaving the code as it was, when the point is ignored or is not a stitch.
int NeedlePoint::SetStitchCode(BYTE c) {
    if (!IsStitch()) return 0;
    code = c;
    return 1;
}

// Function codes, arrangement points and ignored points keep their coordinates, so callers can run
// it over a whole list without sorting the kinds out first.
void NeedlePoint::Transform(const AffineMatrix& m) {
    if (!IsStitchOrJump()) return;
    POINT p = {x, y};
    TransformPoint(p, m);
    x = p.x;
    y = p.y;
}

CString GetFunctionCodeName(int c, int alt) {
    // With alt set, codes 14 and 16 share one joined name, whichever of the two is asked for.
    if (alt && (c == 14 || c == 16)) return Text(CodeStringId(14)) + "/" + Text(CodeStringId(16));
    switch (c) {
    case 54: return SequinDeviceName('3');
    case 55: return SequinDeviceName('4');
    case 56: return SequinDeviceName('5');
    case 57: return SequinDeviceName('6');
    case 81: return SequinDeviceName('A');
    case 82: return SequinDeviceName('B');
    default: break;
    }
    UINT id = CodeStringId(c);
    return id ? Text(id) : CString();
}

CString NeedlePoint::GetName(int alt) const {
    if (kind == kPointStitch) {
        // The kind is compared directly rather than through IsStitch, so an ignored stitch still
        // gets a name: the plain one, even when it carries a code.
        if (IsIgnored() || code == kCodeNone) return Text(kIdsStitch);
        return GetFunctionCodeName(code, alt);
    }
    if (kind == kPointJump) return Text(kIdsJump);
    if (kind == kPointArrangement) return Text(kIdsArrangement);
    if (kind == kPointFunctionCode) return GetFunctionCodeName(code, alt);
    return CString();
}

// Appends to names without emptying it, so names and codes run parallel only if names came in
// empty. The lists are cut off at max: family 0 with max 5 yields codes 4, 10, 3, 11 and 12. A max
// of 0 or less touches neither array.
int GetFunctionCodeNames(CStringArray& names, BYTE codes[], int max, int family) {
    if (max <= 0) return 0;
    for (int i = 0; i < max; ++i) codes[i] = kCodeNone;
    int n = 0;
    auto add = [&](const BYTE* list, int count) {
        for (int i = 0; i < count && n < max; ++i) {
            codes[n++] = list[i];
            names.Add(GetFunctionCodeName(list[i], 0));
        }
    };
    if (family == 0 || family == -1) add(kEmbroideryList, int(sizeof kEmbroideryList));
    if (family == 1 || family == -1) add(kSchiffliList, int(sizeof kSchiffliList));
    return n;
}

int NeedlePoint::IsHiddenForMachine(const OutputParams* params) const {
    // Without parameters there is no machine to judge by, so nothing counts as hidden; an ignored
    // point answers the same.
    if (!params || IsIgnored()) return 0;
    if (kind == kPointStitch || kind == kPointJump) return 0;
    const int machine = params->machine.nType;
    const int format = params->machine.nDataFormat;
    if (kind == kPointArrangement) {
        const bool ok = machine == kMachineSchiffli &&
                        (format == 2100 || format == 2102 || format == 2105 || format == 2112) &&
                        params->schiffli.npList.bRegular == 0;
        return ok ? 0 : 1;
    }
    if (kind != kPointFunctionCode) return 1;
    switch (machine) {
    case kMachineQuilting:
        return ((code == kCodeLinkLine0 || code == kCodeLinkLine1) && format == 2002) ? 0 : 1;
    case kMachineSchiffli:
        // Codes 15 and 51 are in none of the SchiffliAccepts sets, so this query alone decides
        // them: when it says no, the next line hides the point.
        if ((code == 15 || code == 51) && IsCodeSupportedByFormat(format, code, 0)) return 0;
        return SchiffliAccepts(format, code) ? 0 : 1;
    case kMachineEmbroidery: return EmbroideryAccepts(format, code) ? 0 : 1;
    default: return 1;
    }
}

int NeedlePoint::IsNeedleOrSpeedCode(const OutputParams* params) const {
    if (!params || !IsFunctionCode()) return 0;
    if (code < 30 || code > 33) return 0;
    return params->machine.nType == kMachineSchiffli && !IsHiddenForMachine(params);
}

// Selection modes: 0 the picked bit follows the hit; 1 adds hits (an already
// picked point answers 1 untested); 2 toggles on a hit; -1 tests only.
int NeedlePoint::ApplySelMode(int hit, int selMode) {
    switch (selMode) {
    case 0:
        // Mode 0 also clears: a point that was picked and is now missed loses its picked bit.
        SetPicked(hit);
        return hit;
    case 1:
        if (hit) SetPicked(1);
        return hit;
    case 2:
        if (hit) SetPicked(!IsPicked());
        // The answer is the state after the toggle, not the hit. A picked point that is hit
        // answers 0, and a picked point that is missed answers 1.
        return IsPicked();
    case -1: return hit;
    default: return 0;
    }
}

int NeedlePoint::ShownByFilter(const ObjectCriteria* sw) const {
    if (!IsStitchOrJump()) return 0;
    if (!sw || !sw->pDisplay) return 1;
    return IsStitch() ? sw->pDisplay->showStitchPoints != 0 : sw->pDisplay->showJumpPoints != 0;
}

int NeedlePoint::HitTest(int px, int py, int selMode, const ObjectCriteria* sw,
                         PointPickRequest& req) {
    if (IsIgnored()) return 0;
    // Counted before the early return and the filter, so nearestIndex is a 1-based position among
    // all points that are not ignored, including those that cannot be hit.
    ++req.runningCount;
    if (selMode == 1 && IsPicked()) return 1;
    int hit = 0;
    if (ShownByFilter(sw)) {
        switch (req.searchMode) {
        case 0: hit = PtInHitBox(x, y, req.boxHalfSize0, req.boxHalfSize0, px, py, 0); break;
        case 1: hit = PtInHitBox(x, y, req.boxHalfSize1, req.boxHalfSize1, px, py, 0); break;
        case 2:
        case 3: {
            double d = PointToPointDistance(x, y, px, py);
            // The nearest search only records its best candidate and leaves hit at 0. Distances 5,
            // 3 and 4 at counts 1, 2 and 3 end with distance 3 and index 2; on a tie the earlier
            // point stays.
            if (req.nearestDistance < 0.0 || d < req.nearestDistance) {
                req.nearestDistance = d;
                req.nearestIndex = req.runningCount;
            }
            break;
        }
        default: break;
        }
    }
    return ApplySelMode(hit ? 1 : 0, selMode);
}

int NeedlePoint::PickInRect(const RECT& r, int selMode, const ObjectCriteria* sw) {
    if (IsIgnored()) return 0;
    if (selMode == 1 && IsPicked()) return 1;
    POINT p = {x, y};
    int hit = ShownByFilter(sw) && PtInRect(&r, p);
    return ApplySelMode(hit, selMode);
}

int NeedlePoint::PickInRegion(const CRgn& rgn, double scale, int selMode,
                              const ObjectCriteria* sw) {
    if (IsIgnored()) return 0;
    if (selMode == 1 && IsPicked()) return 1;
    int tx = x, ty = y;
    if (scale != 1.0) {
        // The point is scaled to the region's coordinates, and the cast cuts toward zero: at scale
        // 0.5 both 7 and -7 lose their fraction and become 3 and -3.
        tx = static_cast<int>(x * scale);
        ty = static_cast<int>(y * scale);
    }
    int hit = ShownByFilter(sw) && rgn.PtInRegion(tx, ty);
    return ApplySelMode(hit, selMode);
}

int LassoAsksForSegments(const HitTestInfo& hit) { return hit.tolerance.mode >= 2; }

// The lasso is taken as an open line of n - 1 edges; nothing joins the last node to the first
// unless the caller repeats it. With n below 2 the answer is 0.
int SegmentTouchesLasso(const POINT& a, const POINT& b, const POINT* lasso, int n) {
    for (int i = 1; i < n; ++i)
        if (SegmentsTouch(a, b, lasso[i - 1], lasso[i])) return 1;
    return 0;
}

int NeedlePoint::PickInLasso(const POINT* lasso, int n, const CRgn* rgn, int useRegion, double scale,
                             const HitTestInfo& hit, const NeedlePoint* prev, const NeedlePoint* next, int selMode,
                             const ObjectCriteria* sw) {
    if (IsIgnored()) return 0;
    if (selMode == 1 && IsPicked()) return 1;
    auto scaled = [scale](const NeedlePoint& p) {
        return scale == 1.0 ? POINT{p.x, p.y}
                            : POINT{static_cast<int>(p.x * scale), static_cast<int>(p.y * scale)};
    };
    int hit0 = 0;
    if (ShownByFilter(sw)) {
        const POINT c = scaled(*this);
        // Both the request and an actual region are needed. Otherwise the segment test below takes
        // over, even if the hit mode did not ask for segments.
        const bool region = useRegion && rgn;
        if (region) hit0 = rgn->PtInRegion(c.x, c.y) ? 1 : 0;
        // Without a region (a lasso of two nodes) only the segments can hit.
        if (!hit0 && (LassoAsksForSegments(hit) || !region) && lasso && n >= 2) {
            if (prev) hit0 = SegmentTouchesLasso(c, scaled(*prev), lasso, n);
            if (!hit0 && next) hit0 = SegmentTouchesLasso(c, scaled(*next), lasso, n);
        }
    }
    return ApplySelMode(hit0, selMode);
}

void NeedlePoint::Write(CArchive& ar) const {
    BYTE buf[kStoredSize];
    Store(buf);
    ar.Write(buf, kStoredSize);
}

void NeedlePoint::Read(CArchive& ar) {
    BYTE buf[kStoredSize];
    // A short read throws before Load runs, so the point keeps its old values.
    if (ar.Read(buf, kStoredSize) != kStoredSize)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    Load(buf);
}
