// A region fill engine built from a tatami object: its guides become the
// contour list and point array, its record the region record, and the unit
// step turns millimetres and design units into the engine's 0.1 mm.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "engines/regionfill.h"
#include "foundation/memarena.h"
#include "foundation/objectlist.h"
#include "geometry/numeric.h"
#include "lettering/textguide.h"
#include "objects/dispatch/objectdispatch.h"
#include "stitchobjects/fillobjects.h"

namespace {

constexpr BYTE kPieceMark = 0x80;   // bit 7: the point ends a piece
// This value has bit 7 set too, so it also ends a piece; only an exact match tells an open piece
// from a closed one.
constexpr BYTE kOpenPieceMark = 0xFF;
constexpr int kRoleAuxLineA = 16;
constexpr int kRoleAuxLineB = 17;
constexpr int kRoleVectorPatternArea = 700;
constexpr int kRoleBitmapPatternArea = 701;
constexpr int kRoleTextureArea = 703;

// A length in engine units from a record value that may be damaged.
int TruncatedLength(double v) {
    // Only NaN differs from itself. It has to go before the clamp, which would pass it on to a
    // cast that is undefined for it, as it is for values outside the int range.
    if (!(v == v)) return 0;
    return static_cast<int>(std::clamp(v, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

// The limits are half the int range, so the rounding has room to spare at either end.
int RoundedLength(double v) {
    if (!(v == v)) return 0;
    return RoundToInt(std::clamp(v, static_cast<double>(INT_MIN / 2), static_cast<double>(INT_MAX / 2)));
}

// The points of one guide, copied out of the arena (which is given back).
std::vector<EnginePoint> GuidePoints(const CObject* obj, CMemArena& arena, BOOL& closed) {
    void* top = arena.GetTop();
    int n = 0;
    closed = FALSE;
    const EnginePoint* p = GetObjectOutlinePoints(obj, &arena, &n, nullptr, 1.0, &closed);
    std::vector<EnginePoint> out;
    // The copy has to be made before SetTop, since p points into the space that is given back.
    if (p && n > 0) out.assign(p, p + n);
    arena.SetTop(top);
    return out;
}

// A character cell's outlines one after another, each ending in a mark.
std::vector<EnginePoint> CellPoints(const CWord& cell, CMemArena& arena) {
    std::vector<EnginePoint> out;
    for (POSITION pos = cell.m_outlines.GetHeadPosition(); pos;) {
        BOOL closed = FALSE;
        std::vector<EnginePoint> piece = GuidePoints(cell.m_outlines.GetNext(pos), arena, closed);
        if (piece.empty()) continue;
        // The closed flag would be lost once the outlines are joined, so it travels in the last
        // point's code, replacing the code held there. SplitMarkedOutline turns it back into a
        // flag.
        piece.back().code = closed ? kPieceMark : kOpenPieceMark;
        out.insert(out.end(), piece.begin(), piece.end());
    }
    return out;
}

bool EndsMarked(const std::vector<EnginePoint>& p) { return !p.empty() && (p.back().code & kPieceMark) != 0; }

template <class T>
T* AllocAligned(CMemArena& arena, std::size_t count) {
    // The top may stand at any byte after earlier allocations. A top 6 bytes past an 8-byte
    // boundary takes 2 filler bytes before a type aligned to 8.
    const std::uintptr_t top = reinterpret_cast<std::uintptr_t>(arena.GetTop());
    if (top % alignof(T)) arena.Alloc(alignof(T) - top % alignof(T), 1);
    return static_cast<T*>(arena.Alloc(count, sizeof(T)));
}

}  // namespace

// The points stay where they are; only counts are appended to contours, in point order, so the
// caller must store the points in that same order. Six points with 0x80 on index 2 and 0xFF on
// index 5 give a closed contour of three and an open one of three.
void CRegionFillEngine::SplitMarkedOutline(EnginePoint* p, int n, std::vector<FillContour>& contours, int kind,
                                           int value) {
    auto add = [&](int count, BYTE closed) {
        FillContour c;
        c.count = count;
        c.closed = closed;
        c.kind = kind;
        c.value = value;
        contours.push_back(c);
    };
    if (!p || n < 1) return;
    if (n == 1) {
        if (!(p[0].code & kPieceMark)) add(1, 0);
        return;
    }
    for (int s = 0; s < n;) {
        if (s == n - 1) {  // a single remaining last point
            add(1, 0);
            break;
        }
        // The search starts at the second point, so a piece found here has at least two points and
        // a mark on its first point does not end it.
        int e = s + 1;
        while (e < n - 1 && !(p[e].code & kPieceMark)) ++e;
        BYTE closed = 0;
        if (p[e].code & kPieceMark) {
            closed = p[e].code == kOpenPieceMark ? 0 : 1;
            // The mark is cleared because the code is later moved to the fourth byte as the node
            // kind, where a leftover mark would be read as a kind.
            p[e].code = 0;
        }
        add(e - s + 1, closed);
        s = e + 1;
    }
}

bool CRegionFillEngine::GatherGuideContours(const CObList& guides, int partIndex, CMemArena& arena,
                                            FillRegionParams*& region, FillContour*& contours, int& contourCount,
                                            EnginePoint*& points, int& pointCount) {
    // Without a pattern list every contour value is 0, even for guides that carry a pattern link.
    return GatherGuideContours(guides, nullptr, partIndex, arena, region, contours, contourCount, points,
                               pointCount);
}

// Each guide adds its contours to list and its points to all in the same pass, so the contours
// describe consecutive runs of the point array. A branch that leaves by continue must add to
// neither. The vectors hold everything until the end because GuidePoints gives its arena space
// back after each guide. The result is true when a character cell replaced the text's own outline.
bool CRegionFillEngine::GatherGuideContours(const CObList& guides, const CObList* patterns, int partIndex,
                                            CMemArena& arena, FillRegionParams*& region, FillContour*& contours,
                                            int& contourCount, EnginePoint*& points, int& pointCount,
                                            bool splitMarked) {
    const CText* text = nullptr;
    const CWord* cell = nullptr;
    if (partIndex >= 0) {
        text = FindFirstTextOfRole1(guides);
        cell = text ? text->GetChar(partIndex, 1) : nullptr;
        // If the character is not found, text is dropped as well, so the text object is then read
        // as an ordinary outline guide.
        if (!cell) text = nullptr;
    }
    // The region is allocated before any guide is read, so the arena top that GuidePoints restores
    // lies behind it and the record is not overwritten.
    region = AllocAligned<FillRegionParams>(arena, 1);
    new (region) FillRegionParams();
    std::vector<FillContour> list;
    std::vector<EnginePoint> all;
    bool haveStart = false, haveEnd = false, haveDirection = false, cellUsed = false;
    bool firstOutline = true;
    for (POSITION pos = guides.GetHeadPosition(); pos;) {
        const CObject* obj = guides.GetNext(pos);
        const ObjectStyle* style = GetObjectRoleField(obj);
        if (!style) continue;
        const int role = style->role;
        // The index is raised by one so that 0 can stand for a guide without a pattern link.
        const int value = patterns && style->patternLink ? IndexOfPosition(*patterns, style->patternLink) + 1 : 0;
        BOOL closed = FALSE;
        std::vector<EnginePoint> p;
        // The cell takes the place of the text object once; if the same object comes up again in
        // the list, its full outline is read.
        const bool useCell = role == kRoleOutline && text && obj == text && !cellUsed;
        if (useCell) {
            p = CellPoints(*cell, arena);
            cellUsed = true;
        } else {
            p = GuidePoints(obj, arena, closed);
        }
        const int n = static_cast<int>(p.size());
        // A guide whose last point is marked is cut into pieces; any other
        // becomes one contour. True for the one-contour case.
        auto addContours = [&](int kind, int contourValue) {
            // Cell outlines end in a mark, so they come this way when splitMarked is set.
            // Otherwise they form a single contour with closed still FALSE.
            if (splitMarked && EndsMarked(p)) {
                SplitMarkedOutline(p.data(), n, list, kind, contourValue);
                return false;
            }
            FillContour c;
            c.count = n;
            c.closed = closed ? 1 : 0;
            c.kind = kind;
            c.value = contourValue;
            list.push_back(c);
            return true;
        };
        if (role == kRoleOutline) {
            // addContours must stand first in the test: it adds the contour as a side effect, and
            // an outline without points still gets one with a count of 0.
            if (addContours(kFillOutline, 0) && n > 0) {
                // The start comes from the first outline kept whole, the end from the latest one.
                // Entry and exit guides win wherever they stand in the list: an earlier one blocks
                // these assignments, a later one overwrites them.
                if (firstOutline && !haveStart) region->start = POINT{p.front().x, p.front().y};
                firstOutline = false;
                if (!haveEnd) region->end = POINT{p.back().x, p.back().y};
            }
        } else if (role == kRoleEntryPoint || role == kRoleExitPoint) {
            // Only a guide of exactly one point counts, and the last such guide wins. Its point
            // stays out of the point array, where no contour would cover it.
            if (n == 1) {
                (role == kRoleEntryPoint ? region->start : region->end) = POINT{p[0].x, p[0].y};
                (role == kRoleEntryPoint ? haveStart : haveEnd) = true;
            }
            continue;
        } else if (role == kRoleCrossLine) {
            if (n == 2) {
                region->direction[0] = p[0].x;
                region->direction[1] = p[0].y;
                region->direction[2] = p[1].x;
                region->direction[3] = p[1].y;
                haveDirection = true;
            }
            continue;
        } else if (role == kRoleAuxLineA || role == kRoleAuxLineB) {
            addContours(role == kRoleAuxLineA ? kFillAuxLineA : kFillAuxLineB, 0);
        } else if (role == kRoleVectorPatternArea || role == kRoleBitmapPatternArea || role == kRoleTextureArea) {
            const int kind = role == kRoleTextureArea ? kFillTextureArea : kFillPatternArea;
            // A pattern or texture guide without points covers no area of its own, so the first
            // one sets the pattern of the whole region. Once a pattern kind is set, a further
            // empty guide is listed as a contour with a count of 0.
            if (n == 0 && region->patternKind == 0) {
                region->patternKind = kind;
                region->patternValue = value;
                continue;
            }
            addContours(kind, value);
        } else {
            continue;
        }
        all.insert(all.end(), p.begin(), p.end());
    }
    // Start and end where no guide named them: the role-1 outline's ends
    // (set above), else the point array's, else the origin.
    if (!haveStart && firstOutline && !all.empty()) region->start = POINT{all.front().x, all.front().y};
    if (!haveEnd && firstOutline && !all.empty()) region->end = POINT{all.back().x, all.back().y};
    // The cell's own entry and exit points replace whatever was found above, including points set
    // by entry and exit guides.
    if (cellUsed) {
        region->start = cell->GetEntryPoint();
        region->end = cell->GetExitPoint();
    }
    // Without a usable cross line both ends of the direction are set to the first point, which
    // makes a line of zero length.
    if (!haveDirection && !all.empty())
        for (int k = 0; k < 4; k += 2) {
            region->direction[k] = all.front().x;
            region->direction[k + 1] = all.front().y;
        }

    contourCount = static_cast<int>(list.size());
    // At least one record is requested, so the allocation is not of zero size when no guide gave a
    // contour; contourCount still says 0.
    contours = AllocAligned<FillContour>(arena, std::max<std::size_t>(list.size(), 1));
    for (std::size_t i = 0; i < list.size(); ++i) contours[i] = list[i];
    pointCount = static_cast<int>(all.size());
    points = AllocAligned<EnginePoint>(arena, all.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        // The node kind goes to the fourth code byte, where the rasteriser
        // reads it; the first carries the contour number later.
        points[i] = all[i];
        points[i].pad = all[i].code;
        points[i].code = 0;
    }
    return cellUsed;
}

// Reset runs first, so a null object or arena leaves an engine with no input points. Otherwise the
// guides are gathered into the arena, the object's record is copied over the region's fields, and
// ApplyParams takes the finished record. The ownership value 3 is what SetUnitScale later checks
// for.
CRegionFillEngine::CRegionFillEngine(CCeed* object, CMemArena* arena, int partIndex) {
    Reset();
    m_nOwnership = 3;
    m_pStitchObject = object;
    m_pInputPoints = nullptr;
    m_nInputCount = 0;
    if (!object || !arena) return;
    FillRegionParams* region = nullptr;
    FillContour* contours = nullptr;
    EnginePoint* points = nullptr;
    int contourCount = 0, pointCount = 0;
    GatherGuideContours(object->m_guides, &object->m_patterns, partIndex, *arena, region, contours, contourCount,
                        points, pointCount);
    const TatamiParams& t = object->m_params;
    m_bCompensate = t.compensation.bOn;
    m_dCompensation = t.compensation.dLen;
    region->refX = t.refX;
    region->refY = t.refY;
    region->rowSpacing = t.density;
    region->minStep = t.minStep;
    region->maxStep = t.maxStep;
    region->underlayMode = t.underlay.type;
    region->borderType = t.boundaryType;
    region->travelInset = RoundedLength(t.underlayInset);
    region->travelStep = RoundedLength(t.underlayStep);
    region->underlayRowSpacing = t.underlay.density;
    region->underlayStep = RoundedLength(t.underlay.step);
    region->underlayInset = RoundedLength(t.underlay.inset);
    region->rowMode = 0;
    region->rowsFromBottom = 0;
    region->traceContours = t.wordC;
    region->lock = m_lock;
    // The work buffer is whatever is free behind the region, contours and points, so it must be
    // taken after they are allocated. It is not reserved in the arena: a later allocation there
    // would overlap the engine's work space.
    m_pWorkBuf = static_cast<BYTE*>(arena->GetTop());
    m_nWorkBufSize = static_cast<int>(std::min<std::size_t>(arena->GetFreeSize(), INT_MAX));
    ApplyParams(contours, contourCount, region);
    m_pInputPoints = points;
    m_nInputCount = pointCount;
}

// Meant to run once after construction: texture periods, the lock length and the input points are
// scaled in place, so a second call would scale them again. The values taken from the object's
// record are recomputed from it and do not build up.
void CRegionFillEngine::SetUnitScale(int decimals, double divisor) {
    if (m_nOwnership != 3) return;
    double m = 1.0;
    for (int i = 0; i < decimals; ++i) m *= 10.0;
    m_dOutScale = m_dInScale = divisor;
    m_dParamScale = m;
    const auto* ceed = dynamic_cast<const CCeed*>(m_pStitchObject);
    if (m != 1.0 && ceed) {
        const TatamiParams& t = ceed->m_params;
        m_dRowSpacing = m * t.density;
        m_dMinStep = m * t.minStep;
        m_dMaxStep = m * t.maxStep;
        m_dUnderlayRowSpacing = m * t.underlay.density;
        // The lengths are read from the record again because the constructor has rounded them to
        // whole numbers. An inset of 2.5 with m = 10 becomes 25 here, which the rounded value
        // could not give.
        m_nTravelInset = TruncatedLength(m * t.underlayInset);
        m_nTravelStep = TruncatedLength(m * t.underlayStep);
        m_nUnderlayStep = TruncatedLength(m * t.underlay.step);
        m_nUnderlayInset = TruncatedLength(m * t.underlay.inset);
    }
    auto scaleTexture = [m](TextureRecord& tx) {
        // The period is scaled first because the other lengths are derived from it, phase and run
        // being fractions of a period. With period 2, phase 0.25, run 0.5 and m = 10, the count is
        // 20, the phase length 5 and the run length 10.
        tx.period *= m;
        tx.count = std::max(RoundedLength(tx.period), 1);
        tx.phaseLength = RoundedLength(tx.phase * tx.period);
        tx.runLength = RoundedLength(tx.run * tx.period);
    };
    if (m_nPatternKind == kFillTextureArea) scaleTexture(m_texture);
    for (int i = 0; m_pContourFills && i < m_nInputContourCount; ++i)
        if (m_pContourFills[i].kind == kFillTextureArea) scaleTexture(m_pContourFills[i].texture);
    if (m_lock.tieInType != 0 || m_lock.tieOffType != 0) m_lock.length *= m;
    if (divisor != 1.0 && divisor != 0.0) {
        // The input scale goes back to 1 because the points are divided right here, while
        // m_dOutScale keeps the divisor.
        m_dInScale = 1.0;
        // The cast drops the fraction toward zero on both sides of the origin: with divisor 10,
        // 257 becomes 25 and -257 becomes -25.
        auto divide = [divisor](int& v) { v = static_cast<int>(v / divisor); };
        for (int i = 0; m_pInputPoints && i < m_nInputCount; ++i) {
            divide(m_pInputPoints[i].x);
            divide(m_pInputPoints[i].y);
        }
        // Start and end are divided like the points, so that they stay in the same coordinates as
        // the outline.
        divide(m_ptStart.x);
        divide(m_ptStart.y);
        divide(m_ptEnd.x);
        divide(m_ptEnd.y);
    }
}
