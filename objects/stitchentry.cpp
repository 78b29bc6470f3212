// What a stitch object still needs while it is punched, which guide kinds
// may be added, and its default entry and exit points and cross lines.
#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/helpers.h"
#include "foundation/linkline.h"
#include "foundation/memarena.h"
#include "objects/curves/crosslines.h"
#include "objects/curves/curvebuffer.h"
#include "objects/curves/edcurve.h"
#include "objects/shapes/line.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/point.h"
#include "objects/stitchrun.h"
#include "geometry/outline.h"

namespace {

// The entry and exit kinds carry the same numbers as the guide roles they produce.
// CreateEntryExitPoints compares kind with the role directly, so the two sets have to stay equal.
constexpr int kEntryKind = 13;
constexpr int kExitKind = 14;
constexpr int kBothKinds = 27;
constexpr int kSeedMargin = 10;        // tatami seeds outside the bounds
constexpr double kSeedPickDistance = 1.0;
constexpr int kSeedPickMode = 256;
constexpr int kTatamiLineDrop = 5;     // the default tatami line below the bounds
constexpr int kTatamiLineMax = 50;

// Separate bits let GetAddableGuideKinds answer several kinds at once. An object of type 202
// without guides answers 1 + 2 + 4 + 64 = 71.
enum AddableBits {
    kAddEntryExit = 1 << 0,
    kAddCrossLine = 1 << 1,
    kAddVectorTexture = 1 << 2,
    kAddSatinTextureBorder = 1 << 3,
    kAddSlantTextureBorder = 1 << 4,
    kAddPatternTextureBorder = 1 << 5,
    kAddOutline = 1 << 6,
};

// Codes 219, 220 and 222 fall outside the family. Type 220 still takes entry and exit points,
// which is why several functions below give it a branch of its own.
bool IsFillFamilyCode(int t) { return (t >= 202 && t <= 218) || t == 221 || t == 223; }
bool IsSatinEntryType(int t) { return t == 202 || t == 203 || t == 205 || t == 207 || t == 212; }

// The cast is unchecked, so the guide passed in must be a CPOINT.
POINT PointOf(const CObject* g) {
    const auto* p = static_cast<const CPOINT*>(g);
    return POINT{p->m_x, p->m_y};
}

}  // namespace

int CStitchRun::GetObjectTypeCode() const { return GetObjectType(this); }

// ---- input tests -------------------------------------------------------------------------

int CStitchRun::HasValidOutlines() const {
    // A two-rail type passes with exactly two outlines, or with a first outline that holds both
    // sides itself. One plain curve therefore gives 0, while one EdCurve or AlterCurve gives 1.
    const int n = CountGuidesOfRole(kRoleOutline);
    if (n == 0) return 0;
    if (IsTwoRailStitchType(GetObjectTypeCode()) && n != 2) {
        const ObjectType t = ObjectTypeOf(GetGuideOfRole(kRoleOutline));
        return t == ObjectType::EdCurve || t == ObjectType::AlterCurve ? 1 : 0;
    }
    return 1;
}

// Type 209 needs exactly one cross line as well as an entry point, and 211 needs the entry point.
// A missing exit point does not hold the input back. For the satin types bSatinEntryPt decides
// whether the entry counts.
int CStitchRun::IsInputComplete() const {
    if (!HasValidOutlines()) return 0;
    const int t = GetObjectTypeCode();
    if (t == 209 && CountGuidesOfRole(kRoleCrossLine) != 1) return 0;
    const int hasEntry = CountGuidesOfRole(kRoleEntryPoint) > 0 ? 1 : 0;
    if (IsSatinEntryType(t)) return g_embroiderySysParams.bSatinEntryPt ? hasEntry : 1;
    if (t == 209 || t == 211) return hasEntry;
    return 1;
}

int CStitchRun::TakesCrossLineInput() const {
    const int t = GetObjectTypeCode();
    return (t >= 202 && t <= 207) || t == 209 || t == 221 ? 1 : 0;
}

// During input the satin types follow bSatinEntryPt; afterwards they answer 1 whatever it says.
// The later answer lets the default-point functions work on an object that was punched without an
// entry point.
int CStitchRun::NeedsEntryExit(int duringInput) const {
    const int t = GetObjectTypeCode();
    if (IsSatinEntryType(t)) return duringInput ? (g_embroiderySysParams.bSatinEntryPt ? 1 : 0) : 1;
    return t == 209 || t == 211 || t == 220 ? 1 : 0;
}

// IsInputComplete insists on an entry point for 209 and 211 whatever the parameters say, so these
// two may not lose theirs.
int CStitchRun::CanRemoveEntryExit() const {
    const int t = GetObjectTypeCode();
    return t == 209 || t == 211 ? 0 : 1;
}

int CStitchRun::CanRemoveCrossLine() const { return GetObjectTypeCode() == 209 ? 0 : 1; }

// The member function of the same name hides this one inside the class, so it has to call it with
// the leading colons.
int TakesVectorTexture(int type, int duringInput) {
    if (type != 202 && type != 203) return 0;
    return duringInput ? (g_embroiderySysParams.bSatinVectorTexture ? 1 : 0) : 1;
}

int CStitchRun::TakesVectorTexture(int duringInput) const {
    return ::TakesVectorTexture(GetObjectTypeCode(), duringInput);
}

int CStitchRun::IsTatami() const { return GetObjectTypeCode() == 209 ? 1 : 0; }

int CStitchRun::TakesTexturePatterns() const { return IsOneOf(GetObjectTypeCode(), {202, 203, 207, 208, 209}) ? 1 : 0; }

int CStitchRun::GetAddableGuideKinds() const {
    const int t = GetObjectTypeCode();
    const bool missingEnd = !GetGuideOfRole(kRoleEntryPoint) || !GetGuideOfRole(kRoleExitPoint);
    if (!IsFillFamilyCode(t)) {
        // Outside the fill family an outline can be added just while the guide list is empty; one
        // guide of whatever role closes that option.
        int bits = m_guides.IsEmpty() ? kAddOutline : 0;
        if (t == 220 && missingEnd) bits |= kAddEntryExit;
        return bits;
    }
    int bits = 0;
    if (IsOneOf(t, {202, 203, 205, 207, 209, 211, 212}) && !HasTextGuide() && missingEnd) bits |= kAddEntryExit;
    // Type 209 gives up this bit once it has a cross line, in step with IsInputComplete, which
    // accepts exactly one. The other types listed may go on adding lines.
    if ((t >= 202 && t <= 207) || t == 212 || t == 221 || (t == 209 && !GetGuideOfRole(kRoleCrossLine)))
        bits |= kAddCrossLine;
    if (IsOneOf(t, {202, 203, 207, 208, 209, 212})) bits |= kAddVectorTexture;
    if (t == 209) bits |= kAddSatinTextureBorder | kAddSlantTextureBorder | kAddPatternTextureBorder;
    if (t == 209 || t == 211) {
        bits |= kAddOutline;
    } else if ((t >= 202 && t <= 208) || t == 212 || t == 221) {
        const int n = CountGuidesOfRole(kRoleOutline);
        const int rail = n == 1 ? GetObjectType(GetGuideOfRole(kRoleOutline)) : 0;
        // A second outline is refused when the single one has one of the listed type codes. With
        // two outlines present the bit stays off for these types.
        if (n == 0 || (n == 1 && !IsOneOf(rail, {5, 15, 16, 17, 19}))) bits |= kAddOutline;
    }
    return bits;
}

// ---- entry and exit ----------------------------------------------------------------------

int CStitchRun::GetEntryExitPoints(POINT* entry, POINT* exit) const {
    // Both out pointers may be null. Outside the fill family the two ends of the first outline are
    // the answer and point guides are not consulted.
    const int t = GetObjectTypeCode();
    POINT a{}, b{};
    if (!IsFillFamilyCode(t)) {
        const CObject* rail = GetGuideOfRole(kRoleOutline);
        if (!rail || !GetObjectEndPoints(rail, &a, &b)) return 0;
        if (entry) *entry = a;
        if (exit) *exit = b;
        return 1;
    }
    const CObject* in = GetGuideOfRole(kRoleEntryPoint);
    const CObject* out = GetGuideOfRole(kRoleExitPoint);
    // Point guides decide here just when both exist. With a single one, the types handled below
    // take both places from their outlines.
    if (in && out) {
        if (entry) *entry = PointOf(in);
        if (exit) *exit = PointOf(out);
        return 1;
    }
    const int n = CountGuidesOfRole(kRoleOutline);
    int found = 0;
    if (((t >= 202 && t <= 208) || t == 212) && n == 1) {
        POINT c{}, d{};
        // The call fills four points, and the outer two, a and b, become entry and exit.
        found = GetObjectEndSegments(GetGuideOfRole(kRoleOutline), &a, &c, &d, &b);
    } else if (((t >= 202 && t <= 208) || t == 212) && n == 2) {
        POINT unused{};
        // The entry is the start of the first rail and the exit the end of the second. Rails
        // (0,0)-(0,100) and (20,0)-(20,100) give (0,0) and (20,100), so the order of the rails in
        // the guide list matters.
        found = GetObjectEndPoints(GetNthGuideOfRole(kRoleOutline, 0), &a, &unused) &&
                GetObjectEndPoints(GetNthGuideOfRole(kRoleOutline, 1), &unused, &b);
    } else if (t == 210 && n >= 1) {
        found = GetObjectEndPoints(GetGuideOfRole(kRoleOutline), &a, &b);
    } else {
        // A point guide that stands alone is still written out although the answer is 0, so a
        // caller must test the answer before it uses both places.
        if (in && entry) *entry = PointOf(in);
        if (out && exit) *exit = PointOf(out);
        return 0;
    }
    if (!found) return 0;
    if (entry) *entry = a;
    if (exit) *exit = b;
    return 1;
}

// The rectangle of the default places: the area, or the object's bounds
// (computed for the moment when they are empty).
static RECT DefaultArea(CStitchRun& self, const RECT* area) {
    if (area) return *area;
    const RECT none = {0, 0, 0, 0};
    if (!EqualRect(&self.m_header.bounds, &none)) return self.m_header.bounds;
    const RECT bounds = self.RecalcBounds(0);
    // Emptied again so that asking for a default place leaves the stored bounds as they were
    // found.
    self.m_header.bounds = none;
    return bounds;
}

// With add set the points go into the guide list and stay there. Without it the returned point
// belongs to the caller, who must delete it or add it; GetDefaultEntryExitState uses such points
// as throwaway probes. A kind other than 13, 14 or 27 gives null.
CPOINT* CStitchRun::CreateEntryExitPoints(int kind, int editMode, const RECT* area, int add) {
    const int t = GetObjectTypeCode();
    if (kind != kEntryKind && kind != kExitKind && kind != kBothKinds) return nullptr;
    if (add) {
        const bool missing = !GetGuideOfRole(kRoleEntryPoint) || !GetGuideOfRole(kRoleExitPoint);
        if (IsFillFamilyCode(t) ? !(GetAddableGuideKinds() & kAddEntryExit) : !(t == 220 && missing)) return nullptr;
    } else if (!NeedsEntryExit(0)) {
        return nullptr;
    }
    const RECT r = DefaultArea(*this, area);
    // The corners are the fallback. The branches below overwrite them as a pair when the outlines
    // yield both ends, so entry and exit do not come from different rules.
    POINT places[2] = {{r.left, r.top}, {r.right, r.bottom}};
    const int n = CountGuidesOfRole(kRoleOutline);
    if (IsSatinEntryType(t)) {
        POINT a{}, b{}, unused{};
        if (n == 2) {
            if (GetObjectEndPoints(GetNthGuideOfRole(kRoleOutline, 0), &a, &unused) &&
                GetObjectEndPoints(GetNthGuideOfRole(kRoleOutline, 1), &unused, &b))
                places[0] = a, places[1] = b;
        } else if (n == 1 && ObjectTypeOf(GetGuideOfRole(kRoleOutline)) != ObjectType::Text) {
            POINT c{}, d{};
            if (GetObjectEndSegments(GetGuideOfRole(kRoleOutline), &a, &c, &d, &b)) places[0] = a, places[1] = b;
        }
    } else if (t == 209 || t == 211) {
        // Bounds of (0,0) to (100,50) put the seeds at (-10,-10) and (110,60).
        places[0] = POINT{r.left - kSeedMargin, r.top - kSeedMargin};
        places[1] = POINT{r.right + kSeedMargin, r.bottom + kSeedMargin};
        // A seed within the pick distance of an outline moves onto it. When
        // the fill is made over an area (a conversion or the fill commands)
        // the seeds reach as far as the area's far corner: the corners of a
        // round or slanted outline lie well off it, and a fill entered there
        // would drop its first needle outside the shape and sew one long
        // stitch in to the outline.
        const double reach = area ? static_cast<double>((r.right - r.left) + (r.bottom - r.top) + 4 * kSeedMargin)
                                  : kSeedPickDistance;
        // Over an area of 100 by 50 the reach is 100 + 50 + 40 = 190, the width plus height of the
        // rectangle between the seeds, and so no less than its diagonal. Without an area the reach
        // is 1.0 and a seed normally stays at its corner.
        for (POINT& seed : places) {
            HitTestInfo info;
            info.tolerance.Init(nullptr);
            info.tolerance.mode = 2;
            info.tolerance.nodePickDistance = reach;
            info.tolerance.curvePickDistance = reach;
            int hitKind = 0;
            // The record names an outline hit by kind 3 for every guide (the
            // shapes answer kind 2 through the out value for the same hit,
            // and a circle's nearest search does not limit the distance).
            if (PickGuideNode(seed.x, seed.y, &hitKind, nullptr, info, kSeedPickMode) < 0 || info.hitKind != 3) continue;
            const POINT found{info.tolerance.foundX, info.tolerance.foundY};
            if (std::hypot(static_cast<double>(found.x - seed.x), static_cast<double>(found.y - seed.y)) <= reach)
                seed = found;
        }
    } else if (t == 220) {
        POINT a{}, b{};
        if (n == 1 && GetObjectEndPoints(GetGuideOfRole(kRoleOutline), &a, &b)) places[0] = a, places[1] = b;
    } else {
        return nullptr;
    }
    CPOINT* made[2] = {nullptr, nullptr};
    for (int i = 0; i < 2; ++i) {
        const int role = i == 0 ? kRoleEntryPoint : kRoleExitPoint;
        // The kind doubles as the role here: 13 passes the first round, 14 the second, and 27
        // both.
        if (kind != kBothKinds && kind != role) continue;
        made[i] = new CPOINT(places[i].x, places[i].y);
        if (editMode) made[i]->SetNodeEditMode(1);
        if (add) AddGuide(made[i], role);
    }
    CPOINT* answer = kind == kEntryKind ? made[0] : made[1];
    if (!add && kind == kBothKinds) delete made[0];  // only the exit point is handed back
    return answer;
}

// Bit 1 means the entry stands at its default place and bit 2 the exit. When neither point exists
// the answer is 3. Take the state before the outlines change and hand it to
// MoveEntryExitToDefaults afterwards, since the defaults are worked out from the present outlines.
int CStitchRun::GetDefaultEntryExitState() {
    if (!NeedsEntryExit(0)) return 0;
    CObject* in = GetGuideOfRole(kRoleEntryPoint);
    CObject* out = GetGuideOfRole(kRoleExitPoint);
    if (!in && !out) return 3;
    int state = 0;
    for (int bit = 0; bit < 2; ++bit) {
        CObject* present = bit == 0 ? in : out;
        if (!present) continue;
        CPOINT* probe = CreateEntryExitPoints(bit == 0 ? kEntryKind : kExitKind, 0, nullptr, 0);
        const POINT at = PointOf(present);
        if (probe && probe->m_x == at.x && probe->m_y == at.y) state |= 1 << bit;
        delete probe;
    }
    return state;
}

// Takes the same bits as GetDefaultEntryExitState returns. A missing guide, or one that is not a
// point, is skipped, and the answer is still 1.
int CStitchRun::MoveEntryExitToDefaults(int flags) {
    if (!(flags & 3) || !NeedsEntryExit(0)) return 0;
    for (int bit = 0; bit < 2; ++bit) {
        if (!(flags & (1 << bit))) continue;
        CObject* present = GetGuideOfRole(bit == 0 ? kRoleEntryPoint : kRoleExitPoint);
        if (!present || ObjectTypeOf(present) != ObjectType::Point) continue;
        CPOINT* probe = CreateEntryExitPoints(bit == 0 ? kEntryKind : kExitKind, 0, nullptr, 0);
        if (!probe) continue;
        auto* p = static_cast<CPOINT*>(present);
        // The guide is shifted by the difference instead of being replaced, so its object and its
        // position in the list survive. A point at (5,5) with default (0,10) gets Offset(-5, 5).
        if (probe->m_x != p->m_x || probe->m_y != p->m_y) p->Offset(probe->m_x - p->m_x, probe->m_y - p->m_y);
        delete probe;
    }
    return 1;
}

// ---- default cross lines -------------------------------------------------------------------

int CStitchRun::CreateDefaultCrossLines(int editMode, const RECT* area) {
    if (!(GetAddableGuideKinds() & kAddCrossLine)) return 0;
    const int t = GetObjectTypeCode();
    auto addLine = [&](int x1, int y1, int x2, int y2) {
        auto* line = new CLine(x1, y1, x2, y2);
        if (editMode) line->SetNodeEditMode(1);
        AddGuide(line, kRoleCrossLine);
    };
    if (t == 209) {
        const RECT r = DefaultArea(*this, area);
        const int width = r.right - r.left;
        // The line is a third of the width, capped at 50: a width of 90 gives 30, and a width of
        // 300 gives 50 instead of 100.
        addLine(r.left, r.bottom + kTatamiLineDrop, r.left + std::min(width / 3, kTatamiLineMax),
                r.bottom + kTatamiLineDrop);
        return 1;
    }
    const int n = CountGuidesOfRole(kRoleOutline);
    if (n < 1 || n > 2) return 0;
    CObject* first = GetGuideOfRole(kRoleOutline);
    if (n == 1) {
        const ObjectType rt = ObjectTypeOf(first);
        // This curve builds its lines straight into the guide list, so the rail code below is not
        // needed for it.
        if (rt == ObjectType::EdCurve) return static_cast<CEdCurve*>(first)->BuildCrossLines(&m_guides, editMode);
        if (rt == ObjectType::AlterCurve || rt == ObjectType::Text) return 0;  // the two-sided curve's pairs serve as its lines
    }
    CurveWorkBuffer wb;
    if (!wb.Ok()) return 0;
    CMemArena arena;
    // The arena hands out memory from wb, so the node arrays made below are usable just as long as
    // wb lives. The result is kept in pairs, outside that buffer.
    arena.Init(wb.Data(), static_cast<std::size_t>(wb.Size()));
    std::vector<POINT> pairs;
    try {
        CurveNode* source = nullptr;
        CurveNode* partner = nullptr;
        int n1 = 0, n2 = 0;
        if (n == 2) {
            source = GetObjectOutlinePoints(first, &arena, &n1, nullptr, 1.0);
            partner = GetObjectOutlinePoints(GetNthGuideOfRole(kRoleOutline, 1), &arena, &n2, nullptr, 1.0);
        } else {
            // Both sides come back in one array: n1 nodes of the first side, then n2 of the
            // second, hence the partner starts at source + n1.
            source = GetObjectOffsetOutlinePoints(first, &arena, &n1, &n2, nullptr, nullptr, 1.0);
            partner = source ? source + n1 : nullptr;
        }
        if (!GenerateCrossLinesBetweenRails(source, n1, partner, n2, pairs)) return 0;
    } catch (const CMemArenaJump&) {
        return 0;
    }
    // Two neighbouring points make one line, and those with equal ends are skipped. Lines are
    // added after the generator has finished, so a failure above leaves the guide list as it was.
    for (std::size_t k = 0; 2 * k + 1 < pairs.size(); ++k) {
        const POINT& p = pairs[2 * k];
        const POINT& q = pairs[2 * k + 1];
        if (p.x != q.x || p.y != q.y) addLine(p.x, p.y, q.x, q.y);
    }
    return pairs.size() >= 2 ? 1 : 0;
}
