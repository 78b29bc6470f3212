/*
 * Turns two outlines into needle points that a derived class arranges into its motif. Generate
 * runs the whole chain through BuildOutput: the rails are expanded, widened by the compensation
 * and measured, BuildMotif then walks them and adds points, and points that lie too close together
 * are removed last. SetScale has to come before Generate, because the spacing test and the walks
 * use the scaled lengths. The output array belongs to the engine and is replaced when it grows or
 * is built again.
 */
#include "stitchobjects/shapes/shapeengine.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "foundation/linkline.h"
#include "foundation/memarena.h"
#include "foundation/records_header.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/stitchrun.h"

namespace {

// Below two design units a step along a slanted segment can round to no
// move at all and the walk stand still; from two units on the longer of
// the two rail steps (s1 + s2 = 2 s) always moves on.
constexpr double kMinSpacingMM = 0.02;
constexpr double kDesignUnitsPerMM = 100.0;
// Closer to the centre than this, a point has no usable direction to be pushed in.
constexpr double kNearCentre = 0.0001;
constexpr double kWalkLimit = 2147483647.0;
constexpr int kExpandBufferSize = 0x100000;

// Makes the points independent of the arena memory they were read from; a null pointer or a count
// of 0 or less gives an empty list.
std::vector<EnginePoint> Copied(const EnginePoint* p, int count) {
    if (!p || count <= 0) return {};
    return std::vector<EnginePoint>(p, p + count);
}

double Distance(double ax, double ay, double bx, double by) { return std::hypot(bx - ax, by - ay); }

// Point a + (b - a) × d / o, the offset truncated toward zero. Multiplying
// before dividing keeps whole steps whole (a walk of 100 along 610 units must
// move 100, not 99.999…).
GridPoint Along(const GridPoint& a, const GridPoint& b, double d, double o) {
    // o must be greater than 0. Truncation can shorten a step: 2 units along (0, 0) to (3, 4) give
    // (1.2, 1.6) and land on (1, 1). The differences are formed as doubles so that distant
    // coordinates cannot overflow an int.
    return {a.x + static_cast<int>(std::trunc((double(b.x) - a.x) * d / o)),
            a.y + static_cast<int>(std::trunc((double(b.y) - a.y) * d / o))};
}

bool Expand(const std::vector<EnginePoint>& outline, ShapeRail& rail) {
    rail = ShapeRail{};
    if (outline.empty()) return false;
    std::vector<char> buffer(kExpandBufferSize);
    CPolylineEngine engine;
    int count = 0;
    const GridPoint* p =
        engine.ExpandCurves(outline.data(), static_cast<int>(outline.size()), buffer.data(), kExpandBufferSize, 0, count);
    // Two points are the least that form a segment; Measure relies on this when it sizes lengths
    // to one less than the points.
    if (!p || count < 2) return false;
    rail.points.assign(p, p + count);
    return true;
}

void Measure(ShapeRail& rail) {
    rail.lengths.resize(rail.points.size() - 1);
    rail.length = 0.0;
    for (size_t i = 0; i + 1 < rail.points.size(); ++i) {
        const GridPoint& a = rail.points[i];
        const GridPoint& b = rail.points[i + 1];
        rail.lengths[i] = Distance(a.x, a.y, b.x, b.y);
        rail.length += rail.lengths[i];
    }
}

// Moves p away from the centre m by g, both coordinates truncated.
void PushAway(GridPoint& p, double mx, double my, double g) {
    // With the centre at (0, 0), the point (30, 40) and g = 5, d is 50, f is 1.1 and the point
    // moves to (33, 44).
    const double d = Distance(mx, my, p.x, p.y);
    if (d < kNearCentre) return;
    const double f = (d + g) / d;
    p.x = static_cast<int>(std::trunc(mx + (p.x - mx) * f));
    p.y = static_cast<int>(std::trunc(my + (p.y - my) * f));
}

}  // namespace

CShapeEngine::CShapeEngine(const CStitchRun& shape, CMemArena& arena, double maxStep, double minStep, double step)
    : m_maxStep(maxStep), m_minStep(minStep), m_step(step) {
    // The count decides how guides are read: a lone outline supplies both rails, otherwise the
    // first two outlines supply one each and later ones are ignored.
    const int outlines = shape.CountGuidesOfRole(kRoleOutline);
    int taken = 0;
    for (POSITION pos = shape.m_guides.GetHeadPosition(); pos && taken < 2;) {
        const CObject* guide = shape.m_guides.GetNext(pos);
        const ObjectStyle* style = GetObjectRoleField(guide);
        if (!style || style->role != kRoleOutline) continue;
        // The arena is wound back to this mark after each guide, which is possible because the
        // points have been copied out by then.
        void* top = arena.GetTop();
        if (outlines == 1) {
            // A single outline must be two-sided: its sides are the rails.
            int a = 0, b = 0, closedA = 0, closedB = 0;
            const EnginePoint* p = GetObjectOffsetOutlinePoints(guide, &arena, &a, &b, &closedA, &closedB, 1.0);
            // One array holds both sides, a points and then b points. If either side is empty,
            // both outlines stay empty and PrepareRails fails later.
            if (p && a > 0 && b > 0) {
                m_outline1 = Copied(p, a);
                m_outline2 = Copied(p + a, b);
            }
            taken = 2;
        } else {
            int count = 0;
            const EnginePoint* p = GetObjectOutlinePoints(guide, &arena, &count, nullptr, 1.0);
            (taken == 0 ? m_outline1 : m_outline2) = Copied(p, count);
            // Counts the guide even when it gave no points, so a third outline never takes its
            // place.
            ++taken;
        }
        arena.SetTop(top);
    }
}

CShapeEngine::CShapeEngine(std::vector<EnginePoint> rail1, std::vector<EnginePoint> rail2, double maxStep,
                           double minStep, double step)
    : m_maxStep(maxStep), m_minStep(minStep), m_step(step), m_outline1(std::move(rail1)),
      m_outline2(std::move(rail2)) {}

CShapeEngine::~CShapeEngine() = default;

// Call it once at most: the lengths are multiplied in place, while the two scale fields remember
// only the latest call. With exponent 2 and factor 1, a step of 0.4 becomes 40.
void CShapeEngine::SetScale(int exponent, double factor) {
    m_scaleValue = exponent >= 1 ? std::pow(10.0, exponent) : 1.0;
    m_scaleFactor = factor;
    if (m_scaleValue != 1.0 || factor != 1.0) {
        const double k = m_scaleValue * factor;
        m_maxStep *= k;
        m_minStep *= k;
        m_step *= k;
    }
}

bool CShapeEngine::PrepareRails() {
    if (!Expand(m_outline1, m_rail1) || !Expand(m_outline2, m_rail2)) {
        m_rail1 = m_rail2 = ShapeRail{};
        return false;
    }
    // Compensation moves points, so it has to precede the measuring.
    ApplyCompensation();
    Measure(m_rail1);
    Measure(m_rail2);
    return true;
}

void CShapeEngine::ApplyCompensation() {
    const CompensationParams& c = g_embroiderySysParams.compensation;
    // Points are paired by index, which has a meaning only when both rails have equally many;
    // otherwise the rails stay as they are.
    if (!c.bOn || m_rail1.points.size() != m_rail2.points.size()) return;
    const double g = c.dLen / 0.01;
    for (size_t i = 0; i < m_rail1.points.size(); ++i) {
        GridPoint& a = m_rail1.points[i];
        GridPoint& b = m_rail2.points[i];
        // The midpoint is fixed before either point moves, so both are pushed from the same
        // centre.
        const double mx = std::trunc((double(a.x) + b.x) * 0.5);
        const double my = std::trunc((double(a.y) + b.y) * 0.5);
        PushAway(a, mx, my, g);
        PushAway(b, mx, my, g);
    }
}

void CShapeEngine::ColumnSteps(double s, double& s1, double& s2) const {
    // The steps average s and have the ratio of the rail lengths. For rails of 600 and 400 and s =
    // 100, r is 1.5, s2 is 80 and s1 is 120, so both rails take five steps. Rail 2 must have a
    // length.
    const double r = m_rail1.length / m_rail2.length;
    s2 = 2.0 * s / (r + 1.0);
    s1 = s2 * r;
}

int CShapeEngine::StepAlongRail(const ShapeRail& rail, double d, RailWalker& w) {
    const int n = rail.Count();
    const int i = w.segment;
    // The negated comparison also rejects a NaN distance.
    if (n < 2 || i < 0 || i >= n - 1 || !(std::fabs(d) < kWalkLimit)) return -1;
    const std::vector<GridPoint>& pt = rail.points;
    // A reference into the walker, so it must not be read once w.at has been assigned.
    const GridPoint& p = w.at;
    if (d == 0) return i;
    if (d > 0) {
        const double o = Distance(p.x, p.y, pt[i + 1].x, pt[i + 1].y);
        if (d < o) {
            w.at = Along(p, pt[i + 1], d, o);
            return i;
        }
        // The rest of the current segment is used up first, then whole segments. On (0, 0), (100,
        // 0), (100, 100) a walker at (60, 0) sent 70 has 30 left after the corner and stops at
        // (100, 30) on segment 1.
        double e = d - o;
        for (int j = i + 1; j <= n - 2; ++j) {
            if (e <= rail.lengths[j]) {
                // A segment without length offers no direction and would make Along divide by
                // zero.
                if (rail.lengths[j] <= 0) return -1;
                w.at = Along(pt[j], pt[j + 1], e, rail.lengths[j]);
                w.segment = j;
                return j;
            }
            e -= rail.lengths[j];
        }
        return -1;
    }
    const double e = -d;
    const double o = Distance(p.x, p.y, pt[i].x, pt[i].y);
    // Landing exactly on the start of the segment stays on it. Earlier segments are then walked
    // from their far end, hence the swapped points below.
    if (e <= o) {
        w.at = Along(p, pt[i], e, o);
        return i;
    }
    double rest = e - o;
    for (int j = i - 1; j >= 0; --j) {
        if (rest <= rail.lengths[j]) {
            if (rail.lengths[j] <= 0) return -1;
            w.at = Along(pt[j + 1], pt[j], rest, rail.lengths[j]);
            w.segment = j;
            return j;
        }
        rest -= rail.lengths[j];
    }
    return -1;
}

bool CShapeEngine::StepBoth(RailWalker& w1, double d1, RailWalker& w2, double d2) const {
    // Both walks run on copies, so one that fails cannot leave the walkers out of step.
    RailWalker a = w1, b = w2;
    if (StepAlongRail(m_rail1, d1, a) < 0 || StepAlongRail(m_rail2, d2, b) < 0) return false;
    w1 = a;
    w2 = b;
    return true;
}

GridPoint CShapeEngine::Centre(const GridPoint& a, const GridPoint& b) {
    // The sum is formed in 64 bits because two large ints could overflow; halves are cut toward
    // zero, so 3 and 4 give 3.
    return {static_cast<int>((std::int64_t(a.x) + b.x) / 2), static_cast<int>((std::int64_t(a.y) + b.y) / 2)};
}

void CShapeEngine::RemoveShortStitches(EnginePoint* points, int& count, double minLen) {
    if (!points || !(minLen > 0)) return;
    // The first point always stays. At positions 0, 30, 50 and 100 with minLen 40, 30 is dropped,
    // 50 is measured from 0 and stays, and 100 stays. The last point can be dropped as well.
    int kept = count > 0 ? 1 : 0;
    // Compacting once is the same as removing each short point in turn: the
    // next point is always measured from the last one kept.
    for (int j = 1; j < count; ++j) {
        const EnginePoint& a = points[kept - 1];
        const EnginePoint& b = points[j];
        if (Distance(a.x, a.y, b.x, b.y) < minLen) continue;
        points[kept++] = b;
    }
    count = kept;
}

bool CShapeEngine::Reserve(std::int64_t entries) {
    if (entries < 0 || entries >= kMaxEntries) return false;
    const int wanted = static_cast<int>(entries);
    // The array never shrinks. When it does grow, pointers obtained from Output() earlier become
    // invalid.
    if (wanted <= m_capacity) return true;
    std::unique_ptr<EnginePoint[]> bigger(new EnginePoint[static_cast<size_t>(wanted)]);
    if (m_count > 0) std::memcpy(static_cast<void*>(bigger.get()), m_output.get(), sizeof(EnginePoint) * m_count);
    m_output = std::move(bigger);
    m_capacity = wanted;
    return true;
}

bool CShapeEngine::AddPoint(const GridPoint& p) {
    if (!m_output && !Reserve(kFirstCapacity)) return false;
    // Capacity goes 10, 14, 19; the extra 1 keeps it growing when a small Reserve left fewer than
    // three entries.
    if (m_count >= m_capacity && !Reserve(std::int64_t(m_capacity) + m_capacity / 3 + 1)) return false;
    m_output[m_count++] = EnginePoint(p.x, p.y, 0, 0);
    return true;
}

bool CShapeEngine::InsertPoint(int index, const GridPoint& p) {
    if (index < 0 || index > m_count || !AddPoint(p)) return false;
    // AddPoint has already raised m_count and may have moved the array. With 4 entries and index
    // 1, the count is now 5 and 3 entries shift up by one; memmove is needed because the ranges
    // overlap.
    std::memmove(static_cast<void*>(&m_output[index + 1]), &m_output[index], sizeof(EnginePoint) * (m_count - 1 - index));
    m_output[index] = EnginePoint(p.x, p.y, 0, 0);
    return true;
}

bool CShapeEngine::BuildOutput() {
    m_output.reset();
    m_count = m_capacity = 0;
    const double scale = (m_scaleValue * m_scaleFactor) / kDesignUnitsPerMM;
    // A spacing that could keep a walk standing still (or not a number)
    // makes no points.
    if (!std::isfinite(m_step) || !(m_step >= kMinSpacingMM * kDesignUnitsPerMM * scale)) return false;
    // Both lengths must be positive before BuildMotif runs, as ColumnSteps divides by one and
    // walks need the other.
    if (!PrepareRails() || !(m_rail1.length > 0) || !(m_rail2.length > 0)) return false;
    if (!BuildMotif()) return false;
    RemoveShortStitches(m_output.get(), m_count, m_minStep);
    return m_count > 0;
}

EnginePoint* CShapeEngine::Generate(int* count) {
    const bool built = BuildOutput();
    // The count is set to 0 on failure, so it never disagrees with the null result.
    if (count) *count = built ? m_count : 0;
    if (!built) return nullptr;
    // The needle block reads the first code byte; the motifs speak in the second.
    for (int i = 0; i < m_count; ++i) m_output[i].code = m_output[i].code2;
    return m_output.get();
}
