// The motif fill's engine: set-up from the object and its motif, and the
// placement of motif copies on the rows of the walk (plain points turning
// with the rows, or anchors with references to a pre-rotated motif that
// keeps its own orientation), optionally clipped to the unit regions.
#include "engines/motiffill.h"

#include "engines/regionfill_travel.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "foundation/memarena.h"
#include "geometry/numeric.h"
#include "library/motif.h"
#include "stitchobjects/fillobjects.h"

namespace {

constexpr int kDirectionRun = 100;  // x extent of the row direction line
constexpr double kDefaultRowSpacing = 0.6;  // millimetres, without a motif
constexpr int kNoBorder = -1;
constexpr double kSplitCoefficient = 0.3;
// The motif's lattice needs a column step of at least one unit: a smaller
// (or negative) one would never leave the row.
constexpr int kMinColumnStep = 1;

}  // namespace

// The steps depend on their order: the contours are gathered and thinned, the motif is read, the
// direction is set, and only then is the motif rotated and the rest of the arena claimed. Without
// an object or an arena the constructor stops once the scales are set, and no region is applied.
CMotifFillEngine::CMotifFillEngine(CMotifFill* object, CMemArena* arena, int decimals, double factor) {
    m_nOwnership = 3;
    Reset();
    m_bMoveEndUnit = 0;
    m_nSplitModeOverride = 0;
    m_dSplitCoefficientOverride = kSplitCoefficient;
    m_pStitchObject = object;
    m_pCallerArena = arena;
    double m = 1.0;
    for (int i = 0; i < decimals; ++i) m *= 10.0;
    m_dParamScale = m;
    m_dInScale = factor;
    // Turns the object's parameters into engine units: with 2 decimals and a factor of 0.5, s is
    // 50 and a step of 3 becomes 150.
    const double s = m * factor;
    if (!object || !arena) return;

    FillRegionParams* region = nullptr;
    FillContour* contours = nullptr;
    EnginePoint* points = nullptr;
    int contourCount = 0, pointCount = 0;
    CRegionFillEngine::GatherGuideContours(object->m_guides, nullptr, -1, *arena, region, contours, contourCount,
                                           points, pointCount, false);
    // Only the outlines fill: every other contour and its points go.
    int keptContours = 0, keptPoints = 0, from = 0;
    // The points of all contours lie end to end, so from must also advance over the dropped ones.
    // With contours of 4, 3 and 5 points and the middle one dropped, the third moves from index 7
    // to 4 and 9 points remain. A negative count is taken as 0.
    for (int i = 0; i < contourCount; ++i) {
        const int n = std::max(contours[i].count, 0);
        if (contours[i].kind == kFillOutline) {
            std::copy(points + from, points + from + n, points + keptPoints);
            contours[keptContours++] = contours[i];
            keptPoints += n;
        }
        from += n;
    }
    contourCount = keptContours;
    pointCount = keptPoints;

    const CMotif* motif = object->GetMotifPattern();
    for (int& d : region->direction) d = 0;
    if (motif) {
        region->refX = motif->m_nOriginX;
        region->refY = motif->m_nOriginY;
        region->rowSpacing = 2.0 * motif->m_dRowSpacing;
        // The row line rises by the column offset per column: spacing 50 and offset 10 give a line
        // from (0,0) to (100,20). With either value 0 the four numbers stay 0, which also avoids
        // dividing by zero.
        if (motif->m_dColSpacing != 0.0 && motif->m_dColOffset != 0.0) {
            region->direction[2] = kDirectionRun;
            region->direction[3] = RoundToInt(kDirectionRun * motif->m_dColOffset / motif->m_dColSpacing);
        }
    } else {
        region->refX = region->refY = 0;
        region->rowSpacing = kDefaultRowSpacing * s;
    }
    const MotifFillParams& r = object->m_params;
    region->minStep = s * r.minStep;
    region->maxStep = s * r.maxStep;
    region->underlayMode = 0;
    region->borderType = kNoBorder;
    region->travelInset = RoundToInt(s * r.underlayInset);
    region->travelStep = RoundToInt(s * r.underlayStep);
    region->underlayStep = 0;
    region->rowMode = 0;
    region->rowsFromBottom = 0;
    region->traceContours = 1;
    region->lock = m_lock;

    m_bClip = r.clip;
    m_bFollow = r.stopRotation;
    if (motif) {
        m_motif.width = RoundToInt(motif->m_dWidth);
        m_motif.height = RoundToInt(motif->m_dHeight);
        m_motif.rowSpacing = RoundToInt(motif->m_dRowSpacing);
        m_motif.rowOffset = RoundToInt(motif->m_dRowOffset);
        m_motif.colSpacing = RoundToInt(motif->m_dColSpacing);
        m_motif.colOffset = RoundToInt(motif->m_dColOffset);
        m_motif.originX = motif->m_nOriginX;
        m_motif.originY = motif->m_nOriginY;
        m_motif.points = motif->CollectPoints(*arena, m_motif.count);
    }
    // References point into the motif, so without motif points the engine falls back to the plain
    // point mode.
    if (m_motif.count < 1) m_bFollow = 1;
    SetDirection(region->direction[0], region->direction[1], region->direction[2], region->direction[3]);
    // Must come after SetDirection, whose outcome it reads. When the rows are not rotated, both
    // modes would place the motif alike, so the simpler one without references is taken.
    if (!m_bRotated)
        m_bFollow = 1;
    else if (!m_bFollow)
        RotateMotifPoints(m_dAngle);
    // The work buffer is all that is left of the caller's arena, so everything the engine needs
    // from there, the rotated motif included, has to be allocated before this. Its size is held in
    // an int, hence the cap.
    m_pWorkBuf = static_cast<BYTE*>(arena->GetTop());
    m_nWorkBufSize = static_cast<int>(std::min<std::size_t>(arena->GetFreeSize(), INT_MAX));
    m_pInputPoints = points;
    m_nInputCount = pointCount;
    ApplyParams(contours, contourCount, region);
}

int CMotifFillEngine::Generate(EnginePoint* fillPoints, void* outArea, int* count, double rowSpacing) {
    // Without a motif no rows are walked, and *count is left as the caller had it.
    if (m_motif.count < 1 || !m_motif.points) {
        m_nExitCode = 1;
        return 0;
    }
    return CRegionFillEngine::Generate(fillPoints, outArea, count, rowSpacing);
}

void CMotifFillEngine::Scale(double factor) {
    if (m_bFollow) {
        CRegionFillEngine::Scale(factor);
        return;
    }
    // References carry motif indices, not coordinates.
    std::vector<std::pair<int, POINT>> references;
    // A reference keeps a motif index in x. Scaled by 2, index 3 would become 6 and name another
    // point, so these values are set aside and put back after the base class has scaled the
    // output.
    for (int i = 0; m_pOutPoints && i < m_nOutCount; ++i)
        if (m_pOutPoints[i].code == kReference) references.push_back({i, POINT{m_pOutPoints[i].x, m_pOutPoints[i].y}});
    CRegionFillEngine::Scale(factor);
    for (const auto& [i, p] : references) {
        m_pOutPoints[i].x = p.x;
        m_pOutPoints[i].y = p.y;
    }
    // The references take their final positions from these points when the output is turned back,
    // so they have to grow with the anchors.
    for (int i = 0; i < m_motif.count; ++i) {
        m_motif.points[i].x = RoundToInt(m_motif.points[i].x * factor);
        m_motif.points[i].y = RoundToInt(m_motif.points[i].y * factor);
    }
}

// The walk hands its state over untyped; it must point to a UnitStep.
int CMotifFillEngine::UnitRegionForePoint(void* walkState) {
    return FillUnit(*static_cast<const UnitStep*>(walkState), false, false);
}

void CMotifFillEngine::AddEdgePoint(int x, int y) {
    m_nLastRowDir = m_nLastRowA = m_nLastRowB = -1;
    // The travel needs a point to start from, so the very first output point is written without
    // any.
    if (m_pOutPoints && m_nOutUsed > 0) AppendEvenTravel(*this, m_pOutPoints[m_nOutUsed - 1], x, y);
    AppendOutput(x, y, kTravelMark);
}

void CMotifFillEngine::TurnOutputBack() {
    if (m_bFollow) {
        CRegionFillEngine::TurnOutputBack();
        return;
    }
    // Turning back also replaces the references by real coordinates. Hidden anchors drop out on
    // the way, so both counts are taken from the result.
    m_nOutCount = RotateBackWithMotifs(m_pOutPoints, m_nOutCount, -m_dAngle);
    m_nOutUsed = m_nOutCount;
    RotateTiePointsBack();
}

// ---------------------------------------------------------------------------
// Placement

void CMotifFillEngine::AppendPlaced(int x, int y, BYTE code, BYTE hidden) {
    auto* p = static_cast<EnginePoint*>(Alloc(1, sizeof(EnginePoint)));
    p->Set(x, y, code);
    p->code2 = hidden;
    p->pad = 0;
    ++m_nOutCount;
}

// Two neighbouring points on one level, neither marked as travel, span a row and are replaced by
// motif copies. The loop still moves on by a single point, so the row's end is looked at again and
// normally stays in the output as a path point, while its start does not.
int CMotifFillEngine::StitchRows(EnginePoint* P, int n) {
    m_nOutCount = 0;
    auto* out = static_cast<EnginePoint*>(Alloc(0, sizeof(EnginePoint)));
    for (int i = 0; P && i < n; ++i) {
        if (i < n - 1 && P[i].code2 != kTravelMark && P[i + 1].code2 != kTravelMark && P[i].y == P[i + 1].y) {
            PlaceMotifsOnRow(P[i].x, P[i + 1].x, P[i].y);
            continue;
        }
        EnginePoint path = P[i];
        path.code = kPathPoint;
        auto* q = static_cast<EnginePoint*>(Alloc(1, sizeof(EnginePoint)));
        *q = path;
        ++m_nOutCount;
    }
    m_pOutPoints = out;
    // One row can yield far more points than it had, so the output grows in a block of its own and
    // takes P's place only after P has been read to the end.
    MoveOutputTo(P ? static_cast<void*>(P) : static_cast<void*>(out));
    m_nOutUsed = m_nOutCount;
    return m_nOutCount;
}

// Walks the columns of a lattice whose origin shifts by rowOffset with each row away from row 0.
// Returns the number of points written, not of copies.
int CMotifFillEngine::PlaceMotifsOnRow(int x1, int x2, int y) {
    const bool reversed = x1 > x2;
    const long long lo = std::min(x1, x2), hi = std::max(x1, x2);
    const long long p = m_motif.colSpacing;
    if (p < kMinColumnStep) return 0;
    const long long r = RowNumberOfLevel(y);
    long long x0 = static_cast<long long>(m_motif.originX) - std::llabs(r) * m_motif.rowOffset;
    int written = 0;
    auto place = [&](long long x) {
        const int xi = static_cast<int>(x);
        written += m_bClip ? PlaceClippedMotif(xi, y, reversed) : PlaceMotif(xi, y, reversed);
    };
    if (!reversed) {
        if (x0 > lo) {
            // Whole columns are skipped by division rather than one by one. With spacing 50 and a
            // row from 120 to 300, an origin at 0 moves to 100 and one at 400 goes to 150, then
            // 100. Both start at most one column before the row and place copies at 100, 150, 200,
            // 250 and 300.
            x0 -= p * ((x0 - lo) / p);
            if (x0 > lo) x0 -= p;
        } else if (x0 < lo) {
            x0 += p * ((lo - x0) / p);
        }
        for (; x0 <= hi; x0 += p) place(x0);
    } else {
        if (x0 > hi) {
            x0 -= p * ((x0 - hi) / p);
        } else if (x0 < hi) {
            // Going backwards the first copy lies at or just past the high end: for spacing 50 and
            // a high end of 310, an origin at 0 reaches 300 and is raised to 350.
            x0 += p * ((hi - x0) / p);
            if (x0 < hi) x0 += p;
        }
        // A copy extends to the right of its position, so one that starts up to a motif width
        // before the low end can still reach into the row.
        for (; x0 >= lo - m_motif.width; x0 -= p) place(x0);
    }
    return written;
}

int CMotifFillEngine::PlaceMotif(int x, int y, bool reversed) {
    const int n = m_motif.count;
    if (n < 1) return 0;
    const POINT* pt = m_motif.points;
    if (m_bFollow) {
        for (int i = 0; i < n; ++i) AppendPlaced(x + pt[i].x, y + pt[i].y, kFirstAnchor, 0);
        return n;
    }
    const double* q = m_pRotated;
    const int a = reversed ? n - 1 : 0;
    // Only the anchor carries a position; the points after it are motif indices stored in x. A
    // reversed motif of 4 points is written as the last anchor, then references 2, 1 and 0.
    AppendPlaced(RoundToInt(x + q[2 * a]), RoundToInt(y + q[2 * a + 1]), reversed ? kLastAnchor : kFirstAnchor, 0);
    if (reversed)
        for (int i = n - 2; i >= 0; --i) AppendPlaced(i, 0, kReference, 0);
    else
        for (int i = 1; i < n; ++i) AppendPlaced(i, 0, kReference, 0);
    return n;
}

// The fill area is the union of the units on all routes, so the first unit that holds the point
// settles the answer.
template <class Inside>
bool CMotifFillEngine::InsideRoutes(Inside inside) const {
    for (int c = 0; c < m_nComponentCount; ++c) {
        const ComponentRoute& route = m_pComponents[c];
        for (int i = 0; i < route.unitCount; ++i)
            if (inside(MapIndex(route.units, i))) return true;
    }
    return false;
}

// Each point is tested by itself, so a motif across the border loses only its outer points. In
// reference mode a copy entirely outside still writes its hidden anchor and returns 1.
int CMotifFillEngine::PlaceClippedMotif(int x, int y, bool reversed) {
    const int n = m_motif.count;
    if (n < 1) return 0;
    const POINT* pt = m_motif.points;
    int written = 0;
    for (int k = 0; k < n; ++k) {
        const int i = reversed ? n - 1 - k : k;
        if (m_bFollow) {
            const int px = x + pt[i].x, py = y + pt[i].y;
            if (InsideRoutes([&](int u) { return IsInsideUnit(px, py, u); })) {
                AppendPlaced(px, py, kFirstAnchor, 0);
                ++written;
            }
            continue;
        }
        // The test uses the unrounded position, while the anchor is rounded only when written.
        const double px = x + m_pRotated[2 * i], py = y + m_pRotated[2 * i + 1];
        const bool inside = InsideRoutes([&](int u) { return IsInsideUnitF(px, py, u); });
        if (k == 0) {
            // The anchor stays, hidden when outside, so that the references
            // after it resolve.
            AppendPlaced(RoundToInt(px), RoundToInt(py), reversed ? kLastAnchor : kFirstAnchor, inside ? 0 : kTravelMark);
            ++written;
        } else if (inside) {
            AppendPlaced(i, 0, kReference, 0);
            ++written;
        }
    }
    return written;
}

// ---------------------------------------------------------------------------
// Inside tests: between the unit's two sides on the point's level

namespace {

// Finds the band of the unit that holds level y and leaves the side test to between. Levels must
// not fall from a0 to a1, side a must be the left one, and both sides must have crossings at
// matching steps, since one counter drives both. Borders count as inside.
template <class T, class Between>
bool InsideUnitOf(const EnginePoint* C, const UnitRegion& u, T x, T y, Between between) {
    if (y < C[u.a0].y) return false;
    if (y == C[u.a0].y) return C[u.a0].x <= x && x <= C[u.b0].x;
    if (y > C[u.a1].y) return false;
    if (y == C[u.a1].y) return C[u.a1].x <= x && x <= C[u.b1].x;
    // A side may run through the crossings in either direction: from index 12 to 9 the stride is
    // -1 and there are 3 steps.
    const int sa = u.a1 >= u.a0 ? 1 : -1, sb = u.b1 >= u.b0 ? 1 : -1;
    const int steps = std::abs(u.a1 - u.a0);
    for (int i = 1; i <= steps; ++i) {
        const EnginePoint& a2 = C[u.a0 + i * sa];
        if (a2.y >= y) return between(x, y, C[u.a0 + (i - 1) * sa], a2, C[u.b0 + (i - 1) * sb], C[u.b0 + i * sb]);
    }
    return false;
}

}  // namespace

bool CMotifFillEngine::IsInsideUnit(int x, int y, int unit) const {
    return InsideUnitOf(m_pCrossings, m_pUnits[unit], x, y, IsBetweenSides);
}

bool CMotifFillEngine::IsInsideUnitF(double x, double y, int unit) const {
    return InsideUnitOf(m_pCrossings, m_pUnits[unit], x, y, IsBetweenSidesF);
}

bool CMotifFillEngine::IsBetweenSides(int x, int y, const EnginePoint& a1, const EnginePoint& a2,
                                      const EnginePoint& b1, const EnginePoint& b2) {
    if (y < a1.y || y > a2.y) return false;
    if (a1.y == a2.y) return a1.x <= x && x <= b1.x;
    // Integer division drops the fraction. On an edge from (0,0) to (10,3) the left limit at y = 1
    // is 3, so x = 3 counts as inside here, while the floating-point variant has 3.33 and rejects
    // it.
    const long long left = a1.x + static_cast<long long>(a2.x - a1.x) * (y - a1.y) / (a2.y - a1.y);
    // The right side may be level even when the left one is not, and needs its own guard against
    // dividing by zero.
    const long long right =
        b2.y == b1.y ? b1.x : b1.x + static_cast<long long>(b2.x - b1.x) * (y - b1.y) / (b2.y - b1.y);
    return left <= x && x <= right;
}

bool CMotifFillEngine::IsBetweenSidesF(double x, double y, const EnginePoint& a1, const EnginePoint& a2,
                                       const EnginePoint& b1, const EnginePoint& b2) {
    if (y < a1.y || y > a2.y) return false;
    if (a1.y == a2.y) return a1.x <= x && x <= b1.x;
    const double left = a1.x + static_cast<double>(a2.x - a1.x) * (y - a1.y) / (a2.y - a1.y);
    const double right = b2.y == b1.y ? b1.x : b1.x + static_cast<double>(b2.x - b1.x) * (y - b1.y) / (b2.y - b1.y);
    return left <= x && x <= right;
}

// ---------------------------------------------------------------------------
// Rotation of the motif

void CMotifFillEngine::RotateMotifPoints(double angle) {
    // The pairs go to the temporary end of the caller's arena, not to the engine's own region,
    // which does not exist yet at this point of the constructor.
    const int n = m_motif.count;
    if (n < 1 || !m_pCallerArena) return;
    m_pRotated = static_cast<double*>(m_pCallerArena->AllocTemp(static_cast<std::size_t>(n), 2 * sizeof(double)));
    const double c = std::cos(angle), s = std::sin(angle);
    double minX = 0.0, minY = 0.0;
    for (int i = 0; i < n; ++i) {
        const double x = m_motif.points[i].x, y = m_motif.points[i].y;
        m_pRotated[2 * i] = x * c - y * s;
        m_pRotated[2 * i + 1] = x * s + y * c;
        // The first point seeds both minima; starting from 0 would be wrong for a motif whose
        // rotated coordinates are all positive.
        minX = i == 0 ? m_pRotated[0] : std::min(minX, m_pRotated[2 * i]);
        minY = i == 0 ? m_pRotated[1] : std::min(minY, m_pRotated[2 * i + 1]);
    }
    // Shifts the rotated motif so that its smallest x and y are 0, which makes a lattice position
    // the corner of the copy's box. A quarter turn takes (0,0) and (0,10) to (0,0) and (-10,0),
    // shifted to (10,0) and (0,0).
    for (int i = 0; i < n; ++i) {
        m_pRotated[2 * i] -= minX;
        m_pRotated[2 * i + 1] -= minY;
    }
}

// Works in place: each input point yields at most one output point, so w never overtakes i. An
// anchor has to come before its references, because it sets the offset they use.
int CMotifFillEngine::RotateBackWithMotifs(EnginePoint* P, int n, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    const int count = m_motif.count;
    const POINT* pt = m_motif.points;
    double ox = 0.0, oy = 0.0;
    int w = 0;
    for (int i = 0; P && i < n; ++i) {
        const double tx = P[i].x * c - P[i].y * s, ty = P[i].x * s + P[i].y * c;
        const BYTE code = P[i].code;
        auto write = [&](double x, double y) {
            P[w].x = RoundToInt(x);
            P[w].y = RoundToInt(y);
            ++w;
        };
        if ((code == kFirstAnchor || code == kLastAnchor) && count > 0) {
            // A hidden anchor writes nothing but still sets the offset below.
            if (P[i].code2 == 0) write(tx, ty);
            const POINT& ref = code == kFirstAnchor ? pt[0] : pt[count - 1];
            // The offset carries the unrotated motif to the anchor. With a first motif point (5,5)
            // and the anchor turned back to (100,40) it is (95,35), and a reference to (25,5)
            // lands on (120,40). The motif thus keeps its own orientation on slanted rows.
            ox = tx - ref.x;
            oy = ty - ref.y;
        } else if (code == kReference && count > 0) {
            int j = P[i].x;
            // An index outside the motif falls back to point 0 rather than reading past the array.
            if (j < 0 || j >= count) j = 0;
            write(pt[j].x + ox, pt[j].y + oy);
        } else {
            write(tx, ty);
        }
    }
    // Returns the room of the dropped points, which requires the output to be the last block at
    // the low end.
    if (n > w) Free(static_cast<std::size_t>(n - w) * sizeof(EnginePoint));
    return w;
}
