/*
 * Turns stitch records into a closed polygon around the design. The constructor filters and scales
 * the records into m_points, sets m_ptStart and then runs Build, which needs both. Build finds the
 * centre, gathers the farthest distance per degree in m_pRadius, clears narrow dips in three
 * passes and writes the corners to m_pOutline. It works in coordinates divided by the scale and
 * multiplies the corners back at the end.
 */
#include "geometry/designoutline.h"

#include <cmath>

#include "geometry/angles.h"
#include "stitch/stitchrecord.h"

namespace {

// Half away from zero by adding 0.5 and truncating; kept inside the int
// range so that absurd coordinates or scales cannot make the cast undefined.
int RoundHalf(double v) {
    if (!(v == v)) return 0;
    v = v >= 0.0 ? v + 0.5 : v - 0.5;
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(v);
}

int Truncated(double v) {
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(v);
}

// Direction of (dx, dy) in whole degrees 0..359.
int DirectionDegrees(double dx, double dy) {
    double a = (dx == 0.0 && dy == 0.0) ? 0.0 : AngleOfVectorD(dx, dy, 3);
    int d = RoundHalf(a * 180.0 / g_pi);
    // 359.6 rounds to 360, which is direction 0 again.
    return d >= 360 ? 0 : d;
}

// The remainder of a negative number is negative in C++, so 360 is added before the second one: -1
// becomes 359.
int Wrap(int b) { return ((b % 360) + 360) % 360; }

}  // namespace

double AngleOfVectorOrZero(int dx, int dy) {
    if (dx == 0 && dy == 0) return 0.0;
    return AngleOfVector(dx, dy);
}

int GetIntVectorQuadrant(int dx, int dy) { return VectorQuadrant(dx, dy); }

CDesignOutline::CDesignOutline(const StitchRecord* records, int count, double scale, int startX,
                               int startY)
    : m_pOutline(new CPoint[kMaxOutline]), m_pRadius(new double[kDirections]), m_dScale(scale) {
    for (int i = 0; i < count; ++i) {
        const StitchRecord& r = records[i];
        if (r.kind != 0 && r.kind != 1) continue;
        CPoint p(r.x, r.y);
        if (scale != 1.0) p = CPoint(RoundHalf(r.x / scale), RoundHalf(r.y / scale));
        m_points.Add(p);
    }
    m_ptStart = CPoint(RoundHalf(startX / scale), RoundHalf(startY / scale));
    Build();
}

CDesignOutline::~CDesignOutline() {
    delete[] m_pOutline;
    delete[] m_pRadius;
}

int CDesignOutline::GetBounds(int& minX, int& maxX, int& minY, int& maxY) const {
    const INT_PTR n = m_points.GetSize();
    minX = maxX = minY = maxY = 0;
    if (n == 0) return 0;
    // Starting from the first point rather than from fixed limits: designs
    // reach far beyond any such limit on large quilting pages.
    minX = maxX = m_points[0].x;
    minY = maxY = m_points[0].y;
    for (INT_PTR i = 1; i < n; ++i) {
        const CPoint& p = m_points[i];
        if (p.x < minX) minX = p.x;
        if (p.x > maxX) maxX = p.x;
        if (p.y < minY) minY = p.y;
        if (p.y > maxY) maxY = p.y;
    }
    return static_cast<int>(n);
}

void CDesignOutline::Build() {
    GetBounds(m_rcBounds.minX, m_rcBounds.maxX, m_rcBounds.minY, m_rcBounds.maxY);
    const Bounds& b = m_rcBounds;
    // Widened to long long because maxX - minX can exceed the int range.
    m_ptCentre.x = static_cast<int>(b.minX + (static_cast<long long>(b.maxX) - b.minX) / 2);
    m_ptCentre.y = static_cast<int>(b.minY + (static_cast<long long>(b.maxY) - b.minY) / 2);
    double* rad = m_pRadius;
    for (int i = 0; i < kDirections; ++i) rad[i] = 0.0;

    for (INT_PTR i = 0; i < m_points.GetSize(); ++i) {
        const double dx = double(m_points[i].x) - m_ptCentre.x;
        const double dy = double(m_points[i].y) - m_ptCentre.y;
        const int d = DirectionDegrees(dx, dy);
        const double sq = dx * dx + dy * dy;
        if (sq > rad[d]) rad[d] = sq;
    }
    for (int i = 0; i < kDirections; ++i) rad[i] = std::sqrt(rad[i]);

    // A bin goes when it is more than 5 below both given bins: 80 between 100 and 100 is removed,
    // 96 stays. A removed bin holds -1 and can no longer count as a higher neighbour.
    auto test = [rad](int bin, int left, int right) {
        bin = Wrap(bin);
        if (rad[bin] + 5.0 < rad[Wrap(left)] && rad[bin] + 5.0 < rad[Wrap(right)]) rad[bin] = -1.0;
    };
    // Single bins, then pairs, then triples; each pass sees what the passes
    // before it removed.
    for (int bin = 0; bin < kDirections; ++bin) test(bin, bin - 1, bin + 1);
    // Both bins of a pair are measured against the bins outside it, since in a dip two wide each
    // can hide the other from the single-bin test.
    for (int k = 0; k < kDirections; ++k) {
        const int first = Wrap(358 + k);
        test(first, first - 1, first + 2);
        test(first + 1, first - 1, first + 2);
    }
    for (int k = 0; k < kDirections; ++k) {
        const int c = Wrap(358 + k);
        test(c - 1, c - 2, c + 2);
        test(c, c - 2, c + 2);
        test(c + 1, c - 2, c + 2);
    }
    // Directions without a point get no corner. A design of one point has all radii 0 and so an
    // empty outline.
    for (int i = 0; i < kDirections; ++i)
        if (rad[i] == 0.0) rad[i] = -1.0;

    const int s = DirectionDegrees(double(m_ptStart.x) - m_ptCentre.x, double(m_ptStart.y) - m_ptCentre.y);
    m_nOutlineCount = 0;
    // The walk begins at the direction of m_ptStart, so the first corner is the first remaining
    // one from there on.
    for (int k = 0; k < kDirections; ++k) {
        const int j = (s + k) % kDirections;
        if (rad[j] < 0.0) continue;
        const double r = rad[j] + 10.0;
        const double a = j * g_pi / 180.0;
        const double x = double(m_ptCentre.x) + RoundHalf(r * std::cos(a));
        const double y = double(m_ptCentre.y) + RoundHalf(r * std::sin(a));
        // With centre 100, radius 40 and direction 60, x is 100 + 25 = 125; a scale of 2 gives
        // 250.
        m_pOutline[m_nOutlineCount++] = CPoint(Truncated(m_dScale * x), Truncated(m_dScale * y));
    }
    if (m_nOutlineCount > 0) {
        // Repeating the first corner closes the polygon and takes the one extra slot in
        // kMaxOutline.
        m_pOutline[m_nOutlineCount] = m_pOutline[0];
        ++m_nOutlineCount;
    }
}
