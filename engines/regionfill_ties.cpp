// Lock stitches of a region fill: where the fill enters its first row and
// leaves its last row is recorded during the walk; once the rows are
// stitched, tie-in stitches go in front of the output and tie-off stitches
// behind it.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engines/regionfill.h"
#include "geometry/numeric.h"

namespace {
// Collects the fill's entry and exit rows with their neighbour rows and turns them into short lock
// sequences at both ends of the output. RecordTieIn and RecordTieOff store the points through
// RecordTie and TieRows, RotateTiePointsBack turns them out of the fill frame, and AddTieStitches
// picks a builder by lock type and adds what it returns. The builders only read the recorded
// points and settings, so recording, turning back and adding must happen in that order. A tie that
// was never recorded adds nothing.
constexpr BYTE kLockCode = 255;
constexpr double kPi = 3.14159265358979323846;
constexpr double kBackWedge = 0.7;    // share of the wedge a back stitch turns into
constexpr double kAngledWedge = 0.3;  // the same for an angled tie-off
constexpr double kRunShare = 0.95;    // run locks use at most this share of the row
constexpr double kMinLockRow = 1.0;   // rows this short get midpoint locks
constexpr int kFarLength = 1000;      // length of the helper line of an angled tie-off

double Length(POINT a, POINT b) { return std::hypot(static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y); }

// t is a share of the way from a to b and is not limited to 0 to 1; callers keep it in range.
POINT Along(POINT a, POINT b, double t) {
    return POINT{RoundToInt(a.x + (static_cast<double>(b.x) - a.x) * t), RoundToInt(a.y + (static_cast<double>(b.y) - a.y) * t)};
}

POINT Mid(POINT a, POINT b) { return Along(a, b, 0.5); }

// The sine is subtracted, so positive angles turn toward smaller y: length 10 at a quarter turn
// from (0,0) gives (0,-10).
POINT Polar(POINT a, double length, double angle) {
    return POINT{RoundToInt(a.x + length * std::cos(angle)), RoundToInt(a.y - length * std::sin(angle))};
}

POINT Lerp(POINT a, POINT b, double t) { return regionfill::LerpPoint(a.x, a.y, b.x, b.y, t); }

// The direction of a back or angled tie-off: into the narrower wedge between
// the exit row (A to B) and the adjacent row (A to C).
double WedgeAngle(POINT a, POINT b, POINT c, double share) {
    const double a1 = regionfill::AngleOfSegment(a.x, a.y, b.x, b.y);
    const double a2 = regionfill::AngleOfSegment(a.x, a.y, c.x, c.y);
    double d = a2 - a1;
    // Wrapping the difference shows which row comes first across the narrower wedge, and the share
    // is measured from that row. With a1 at 350 degrees and a2 at 20, d becomes 30 and the turn
    // starts at a1; with the two swapped, d is 330 and it starts at a2, again 350.
    if (d < 0.0) d += 2.0 * kPi;
    if (d < kPi) return a1 + share * regionfill::AngleBetween(b.x, b.y, c.x, c.y, a.x, a.y, 1);
    return a2 + share * regionfill::AngleBetween(c.x, c.y, b.x, b.y, a.x, a.y, 1);
}
}  // namespace

// Fills four with the near and far end of the crossing's row, then the near and far end of the row
// beside it. Near is the side the crossing itself lies on; a crossing that matches neither side
// counts as side a.
void CRegionFillEngine::TieRows(int unit, int crossing, int further, POINT* four) const {
    int a = 0, b = 0;
    RowOfCrossing(unit, crossing, a, b);
    const UnitRegion& u = m_pUnits[unit];
    // Each side's crossing indices may rise or fall along the unit, so each gets its own
    // direction. With a0 = 10, a1 = 6 and a = 8, one step further leads to crossing 7.
    const int dA = u.a1 >= u.a0 ? 1 : -1, dB = u.b1 >= u.b0 ? 1 : -1;
    int step = further ? 1 : -1;
    // At the unit's first or last row the flag is overruled, so that the neighbour is taken from
    // inside the unit.
    if (a == u.a0) step = 1;
    else if (a == u.a1) step = -1;
    int c = a + step * dA, d = b + step * dB;
    // A one-row unit has no row beside its own inside it: the neighbour
    // crossings serve only where they exist.
    if (c < 0 || d < 0 || c >= m_nCrossingCount || d >= m_nCrossingCount) {
        // Falling back to the row itself keeps the indices valid; the neighbour row then coincides
        // with the tie's own row.
        c = a;
        d = b;
    }
    const bool nearIsA = crossing == a || crossing != b;
    const int near = nearIsA ? a : b, far = nearIsA ? b : a;
    const int nextNear = nearIsA ? c : d, nextFar = nearIsA ? d : c;
    for (int k : {0, 1, 2, 3}) {
        const int idx = k == 0 ? near : k == 1 ? far : k == 2 ? nextNear : nextFar;
        four[k] = POINT{m_pCrossings[idx].x, m_pCrossings[idx].y};
    }
}

void CRegionFillEngine::RecordTie(int unit, const ComponentRoute& route, int flag, bool tieIn) {
    int& done = tieIn ? m_tieIn.done : m_tieOff.done;
    // The first recording wins: while done is set, later calls change nothing.
    if (done) return;
    POINT four[4];
    // A row between the unit's ends: the tie-in looks back when the flag is
    // set, the tie-off further.
    TieRows(unit, tieIn ? route.entryIndex : route.exitIndex, tieIn ? !flag : flag, four);
    // Both target lists must keep the order of four after their first entry, because the loop
    // below copies by position.
    POINT* const in[5] = {&m_tieIn.entry, &m_tieIn.rowNear, &m_tieIn.rowFar, &m_tieIn.nextNear, &m_tieIn.nextFar};
    POINT* const off[5] = {&m_tieOff.exit, &m_tieOff.rowNear, &m_tieOff.rowFar, &m_tieOff.nextNear,
                           &m_tieOff.nextFar};
    POINT* const* to = tieIn ? in : off;
    *to[0] = tieIn ? route.start : route.end;
    for (int k = 0; k < 4; ++k) *to[k + 1] = four[k];
    done = 1;
}

void CRegionFillEngine::RecordTieIn(int unit, const ComponentRoute& route, int flag) {
    RecordTie(unit, route, flag, true);
}

void CRegionFillEngine::RecordTieOff(int unit, const ComponentRoute& route, int flag) {
    RecordTie(unit, route, flag, false);
}

// Nothing marks the points as turned, so a second call would turn them again. It has to run once,
// after recording and before AddTieStitches.
void CRegionFillEngine::RotateTiePointsBack() {
    auto turn = [this](POINT& p) { regionfill::RotatePoint(p.x, p.y, -m_dAngle); };
    if (m_tieIn.done)
        for (POINT* p : {&m_tieIn.entry, &m_tieIn.rowNear, &m_tieIn.rowFar, &m_tieIn.nextNear, &m_tieIn.nextFar})
            turn(*p);
    if (m_tieOff.done)
        for (POINT* p : {&m_tieOff.exit, &m_tieOff.rowNear, &m_tieOff.rowFar, &m_tieOff.nextNear, &m_tieOff.nextFar})
            turn(*p);
}

// Lays a cross on the row, its centre the travel inset plus one lock length in from the near end.
// With inset 5, length 10 and a row from (0,0) to (100,0), the centre is (15,0) and the arm ends
// are (15,-10), (15,10), (25,0) and (5,0).
std::vector<POINT> CRegionFillEngine::TieInCross() const {
    const double len = std::max(m_lock.length, m_dMinStep);
    const POINT a = m_tieIn.rowNear, b = m_tieIn.rowFar;
    const double r = m_nTravelInset + len;
    POINT p = a;
    // A row shorter than r puts the centre on its far end. Otherwise the length is at least r,
    // which is positive, so the division is sound.
    if (r > 0) p = Length(a, b) < r ? b : Along(a, b, r / Length(a, b));
    auto off = [&](double dx, double dy) { return POINT{RoundToInt(p.x + dx), RoundToInt(p.y + dy)}; };
    return {m_tieIn.entry, p, off(0, -len), off(0, len), off(len, 0), off(-len, 0)};
}

// Runs m steps along the row and back over the same holes, ending at the first of them. With g =
// 100, length 30, count 3 and inset 2, h is 30, o is 5 and t is 2, so the holes lie at 2, 32, 62,
// 92, 62, 32, 2.
std::vector<POINT> CRegionFillEngine::TieInRun() const {
    const double len = std::max(m_lock.length, m_dMinStep);
    const POINT a = m_tieIn.rowNear, b = m_tieIn.rowFar;
    const double g = Length(a, b);
    const std::vector<POINT> shortRow = {m_tieIn.entry, Mid(a, b)};
    if (g <= kMinLockRow) return shortRow;
    int m = std::max(1, m_lock.count);
    double h = std::max(std::min(len, kRunShare * g / m), m_dMinStep);
    double o = (g - m * h) * 0.5;
    // This happens when the minimum step has pushed h above its share of the row; fewer steps are
    // then used. With g = 10, m = 4 and h = 4, o is -3, so m drops to 2 and o becomes 1.
    if (o < 0) {
        m = static_cast<int>(g / h);
        o = (g - m * h) * 0.5;
    }
    if (m < 1) return shortRow;
    const double t = std::min(o, static_cast<double>(m_nTravelInset));
    std::vector<POINT> out = {m_tieIn.entry};
    for (int i = 0; i <= m; ++i) out.push_back(Along(a, b, (t + i * h) / g));
    // The shift by one skips the entry point at the front of out.
    for (int i = m - 1; i >= 0; --i) out.push_back(out[static_cast<std::size_t>(i) + 1]);
    return out;
}

// Steps off the row into the wedge beside it, returns to the near end and only then goes to the
// exit.
std::vector<POINT> CRegionFillEngine::TieOffBack() const {
    const double len = std::max(m_lock.length, m_dMinStep);
    const POINT a = m_tieOff.rowNear;
    const POINT t = Polar(a, len, WedgeAngle(a, m_tieOff.rowFar, m_tieOff.nextNear, kBackWedge));
    return {a, t, a, m_tieOff.exit};
}

// Like the tie-in run, but without inset: it starts on the near end and returns there before the
// exit. With g = 100, length 30 and count 3 the distances are 0, 30, 60, 90, 60, 30, 0.
std::vector<POINT> CRegionFillEngine::TieOffRun() const {
    const double len = std::max(m_lock.length, m_dMinStep);
    const POINT a = m_tieOff.rowNear, b = m_tieOff.rowFar;
    const double g = Length(a, b);
    const std::vector<POINT> shortRow = {Mid(a, b), a, m_tieOff.exit};
    if (g <= kMinLockRow) return shortRow;
    int m = std::max(1, m_lock.count);
    const double h = std::max(std::min(len, kRunShare * g / m), m_dMinStep);
    // Too many steps for the row are cut to as many as fit; if not even one fits, the short form
    // is used.
    if (g - m * h < 0) m = static_cast<int>(g / h);
    if (m < 1) return shortRow;
    std::vector<POINT> out;
    for (int i = 0; i <= m; ++i) out.push_back(Along(a, b, i * h / g));
    for (int i = m - 1; i >= 1; --i) out.push_back(out[static_cast<std::size_t>(i)]);
    out.push_back(a);
    out.push_back(m_tieOff.exit);
    return out;
}

std::vector<POINT> CRegionFillEngine::TieOffAngled() const {
    const POINT a = m_tieOff.rowNear, b = m_tieOff.rowFar, c = m_tieOff.nextNear, d = m_tieOff.nextFar;
    // More than one lock stitch calls for a zigzag between the two rows; the single form below
    // needs just p and one further point.
    if (m_lock.count > 1) {
        std::vector<POINT> out = TieOffZigzag(a, b, c, d, m_lock.length, m_lock.count);
        out.push_back(m_tieOff.exit);
        return out;
    }
    const POINT p = Polar(a, m_lock.length, WedgeAngle(a, b, c, kAngledWedge));
    const double mean =
        (regionfill::AngleOfSegment(c.x, c.y, d.x, d.y) + regionfill::AngleOfSegment(a.x, a.y, b.x, b.y)) * 0.5;
    const POINT q = Polar(p, kFarLength, mean);
    double x = 0, y = 0;
    int ok = 0;
    // The midpoint stands unless the line from p toward q yields an intersection with the line
    // through a and c.
    POINT i = Mid(b, c);
    if (regionfill::IntersectLines(p.x, p.y, q.x, q.y, a.x, a.y, c.x, c.y, x, y, ok) == 1)
        i = POINT{RoundToInt(x), RoundToInt(y)};
    return {p, i, m_tieOff.exit};
}

// Zigzags between the exit row (a to b) and the adjacent row (c to d), out along the rows and
// back. A count below 2 gives no points. Otherwise n + 2 points result, unless the geometry below
// lowers s: n = 4 gives s = 3 and six points.
std::vector<POINT> CRegionFillEngine::TieOffZigzag(POINT a, POINT b, POINT c, POINT d, double len, int n) const {
    if ((n % 2 == 0 && n < 2) || (n % 2 != 0 && n < 3)) return {};
    int s = n % 2 == 0 ? (n - 2) / 2 + 2 : (n - 3) / 2 + 2;
    auto nearOf = [&](double q) { return Lerp(c, a, q); };
    auto farOf = [&](double q) { return Lerp(d, b, q); };
    // q places a point across the strip between the two rows, f along it from the near to the far
    // side.
    auto on = [&](double q, double f) { return Lerp(nearOf(q), farOf(q), f); };
    const POINT u = nearOf(0.25), v = farOf(0.25);
    double stepFraction = 0.0;
    const auto same = [](POINT p, POINT q) { return p.x == q.x && p.y == q.y; };
    // Coinciding points would leave an angle undefined or make the length of u to v zero, so the
    // even spacing is kept for them.
    if (!same(u, v) && !same(a, u) && !same(a, v)) {
        const double ua = regionfill::AngleOfSegment(u.x, u.y, a.x, a.y);
        const double uv = regionfill::AngleOfSegment(u.x, u.y, v.x, v.y);
        double angle = std::fabs(ua - uv);
        if (angle > kPi) angle = 2.0 * kPi - angle;
        // Solves the triangle a, u, v for the distance t along u to v at which a point is reach
        // away from a. With r = 3, a right angle and reach 5, half is 0, disc is 16 and t is 4; if
        // u to v is 20 long, frac is 0.2 and k is 5. A negative disc means that reach is too short
        // to touch the line.
        const double r = 0.75 * Length(a, c), reach = 1.5 * len;
        const double half = r * std::cos(angle);
        const double disc = half * half - (r * r - reach * reach);
        if (disc >= 0.0) {
            const double small = half - std::sqrt(disc);
            const double t = small > 0.0 ? small : half + std::sqrt(disc);
            const double frac = t / Length(u, v);
            if (frac > 0.0) {
                const int k = static_cast<int>(1.0 / frac);
                if (k > 0) {
                    // Limiting s to k keeps s * frac at 1 or below, so the zigzag does not run
                    // past the far side.
                    s = std::min(s, k);
                    stepFraction = frac;
                }
            }
        }
    }
    std::vector<double> f(static_cast<std::size_t>(s) + 1);
    // Without a solved step the positions are spread evenly and stop short of the far side: s = 3
    // gives 0, 0.25, 0.5, 0.75.
    for (int i = 0; i <= s; ++i) f[static_cast<std::size_t>(i)] = stepFraction > 0.0 ? i * stepFraction : static_cast<double>(i) / (s + 1);
    std::vector<POINT> out;
    double line = 0.25;
    auto toggle = [&]() { line = line == 0.25 ? 0.75 : 0.25; };
    for (int i = 1; i <= s - 1; ++i) {
        out.push_back(on(line, f[static_cast<std::size_t>(i)]));
        toggle();
    }
    // An even count turns on a single point midway between the lines, an odd one on a point on
    // each line.
    if (n % 2 == 0) {
        out.push_back(on(0.5, f[static_cast<std::size_t>(s)]));
    } else {
        out.push_back(on(line, f[static_cast<std::size_t>(s)]));
        out.push_back(on(line == 0.25 ? 0.75 : 0.25, f[static_cast<std::size_t>(s)]));
    }
    // line carries on from the way out, so at each position the way back uses the opposite line
    // and crosses the earlier stitches.
    for (int i = s - 1; i >= 1; --i) {
        out.push_back(on(line, f[static_cast<std::size_t>(i)]));
        toggle();
    }
    out.push_back(on(0.5, f[0]));
    return out;
}

// Adds the locks around the finished stitches and returns the new count. The done flags stay set,
// so a second call would add the same stitches again. Lock types without a builder add nothing.
int CRegionFillEngine::AddTieStitches() {
    auto lock = [](POINT p) {
        EnginePoint e;
        e.Set(p.x, p.y, kLockCode);
        e.pad = 0;
        return e;
    };
    if (m_tieIn.done) {
        const std::vector<POINT> in = m_lock.tieInType == 1   ? TieInCross()
                                      : m_lock.tieInType == 2 ? TieInRun()
                                                              : std::vector<POINT>{};
        const int k = static_cast<int>(in.size());
        if (k > 0) {
            // The new room is used as a direct continuation of the output, so the output must be
            // the last block on the low stack when this runs.
            EnginePoint* grown = static_cast<EnginePoint*>(Alloc(static_cast<std::uint32_t>(k), sizeof(EnginePoint)));
            if (!m_pOutPoints || m_nOutCount == 0) m_pOutPoints = grown;
            // Source and target overlap, hence memmove. The stitches have to move back by k before
            // the front is overwritten.
            std::memmove(m_pOutPoints + k, m_pOutPoints, static_cast<std::size_t>(m_nOutCount) * sizeof(EnginePoint));
            for (int i = 0; i < k; ++i) m_pOutPoints[i] = lock(in[static_cast<std::size_t>(i)]);
            m_nOutCount += k;
        }
    }
    if (m_tieOff.done) {
        const std::vector<POINT> off = m_lock.tieOffType == 1   ? TieOffBack()
                                       : m_lock.tieOffType == 2 ? TieOffRun()
                                       : m_lock.tieOffType == 3 ? TieOffAngled()
                                                                : std::vector<POINT>{};
        const int k = static_cast<int>(off.size());
        if (k > 0) {
            EnginePoint* tail = static_cast<EnginePoint*>(Alloc(static_cast<std::uint32_t>(k), sizeof(EnginePoint)));
            if (!m_pOutPoints || m_nOutCount == 0) m_pOutPoints = tail;
            // m_nOutCount already includes the tie-in stitches, so the tie-off lands behind
            // everything.
            for (int i = 0; i < k; ++i) m_pOutPoints[m_nOutCount + i] = lock(off[static_cast<std::size_t>(i)]);
            m_nOutCount += k;
        }
    }
    m_nOutUsed = m_nOutCount;
    return m_nOutCount;
}
