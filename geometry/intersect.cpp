#include "geometry/intersect.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "foundation/units.h"
#include "geometry/distance.h"
#include "geometry/geomtypes.h"

namespace {

// How two segments meet, before the on-segment test.
enum Meeting {
    kNoMeeting,    // parallel apart, or a rule that gives no point
    kCandidate,    // (X, Y) is the point to test against both segments
    kSameLine,     // collinear, neither segment horizontal or a single point
};

Meeting Meet(const POINT& a, const POINT& b, const POINT& c, const POINT& d, double& X, double& Y) {
    const double x1 = a.x, y1 = a.y, x2 = b.x, y2 = b.y;
    const double x3 = c.x, y3 = c.y, x4 = d.x, y4 = d.y;
    const bool abVertical = a.x == b.x, cdVertical = c.x == d.x;
    if (abVertical && !cdVertical) {
        double m2 = (y4 - y3) / (x4 - x3);
        X = x1;
        Y = (y3 - m2 * x3) + m2 * X;
        return kCandidate;
    }
    if (!abVertical && cdVertical) {
        double m1 = (y2 - y1) / (x2 - x1);
        X = x3;
        Y = (y1 - m1 * x1) + m1 * X;
        return kCandidate;
    }
    if (abVertical && cdVertical) {
        if (a.x != c.x) return kNoMeeting;
    } else {
        double m1 = (y2 - y1) / (x2 - x1), m2 = (y4 - y3) / (x4 - x3);
        double c1 = y1 - m1 * x1, c2 = y3 - m2 * x3;
        if (std::fabs(m1 - m2) >= kTolNearZero) {
            X = (c2 - c1) / (m1 - m2);
            Y = m1 * X + c1;
            return kCandidate;
        }
        if (PointToLineDistance(a.x, a.y, c.x, c.y, d.x, d.y) >= 1.0) return kNoMeeting;
    }
    // On one line: a horizontal or one-point segment stands for its first end.
    if (a.y == b.y) {
        X = x1;
        Y = y1;
        return kCandidate;
    }
    if (c.y == d.y) {
        X = x3;
        Y = y3;
        return kCandidate;
    }
    return kSameLine;
}

bool OnSegment(double X, double Y, const POINT& p, const POINT& q) {
    return std::min(p.x, q.x) - kTolOnSegment <= X && X <= std::max(p.x, q.x) + kTolOnSegment &&
           std::min(p.y, q.y) - kTolOnSegment <= Y && Y <= std::max(p.y, q.y) + kTolOnSegment;
}

bool InClosedBox(const POINT& p, const POINT& c, const POINT& d) {
    return std::min(c.x, d.x) <= p.x && p.x <= std::max(c.x, d.x) && std::min(c.y, d.y) <= p.y &&
           p.y <= std::max(c.y, d.y);
}

// The far end of the segment through A parallel to P->Q, reaching back twice
// that edge's length: A + 2*(P - Q).
POINT ParallelStart(const POINT& a, const POINT& p, const POINT& q) {
    return POINT{ClampToInt(a.x + 2LL * ((long long)p.x - q.x)),
                 ClampToInt(a.y + 2LL * ((long long)p.y - q.y))};
}

}  // namespace

int SegmentIntersect(const POINT& a, const POINT& b, const POINT& c, const POINT& d, POINT& out) {
    double X = 0.0, Y = 0.0;
    // Two overlapping segments on one line give no single crossing.
    if (Meet(a, b, c, d, X, Y) != kCandidate) return 0;
    if (!OnSegment(X, Y, a, b) || !OnSegment(X, Y, c, d)) return 0;
    out = POINT{RoundToNearest(X), RoundToNearest(Y)};
    return 1;
}

int SegmentsTouch(const POINT& a, const POINT& b, const POINT& c, const POINT& d) {
    double X = 0.0, Y = 0.0;
    switch (Meet(a, b, c, d, X, Y)) {
    case kCandidate: return OnSegment(X, Y, a, b) && OnSegment(X, Y, c, d);
    case kSameLine: return InClosedBox(a, c, d) || InClosedBox(b, c, d);
    default: return 0;
    }
}

int LineIntersection(const POINT& a, const POINT& b, const POINT& c, const POINT& d, POINT& out) {
    const double x1 = a.x, y1 = a.y, x2 = b.x, y2 = b.y;
    const double x3 = c.x, y3 = c.y, x4 = d.x, y4 = d.y;
    const bool abVertical = a.x == b.x, cdVertical = c.x == d.x;
    double X = 0.0, Y = 0.0;
    bool crossing = false;
    if (abVertical && !cdVertical) {
        double m2 = (y4 - y3) / (x4 - x3);
        X = x1;
        Y = y3 - x3 * m2 + x1 * m2;
        crossing = true;
    } else if (!abVertical && cdVertical) {
        double m1 = (y2 - y1) / (x2 - x1);
        X = x3;
        Y = y1 - x1 * m1 + x3 * m1;
        crossing = true;
    } else if (!abVertical) {
        double m1 = (y2 - y1) / (x2 - x1), m2 = (y4 - y3) / (x4 - x3);
        if (std::fabs(m1 - m2) >= kTolNearZero) {
            double c1 = y1 - m1 * x1, c2 = y3 - m2 * x3;
            X = (c2 - c1) / (m1 - m2);
            Y = m1 * X + c1;
            crossing = true;
        } else if (PointToLineDistance(a.x, a.y, c.x, c.y, d.x, d.y) >= 1.0) {
            return 3;
        }
    }
    if (crossing) {
        if (std::fabs(X) >= 2147483647.0 || std::fabs(Y) >= 2147483647.0) return -1;
        out = POINT{RoundToNearest(X), RoundToNearest(Y)};
        return 0;
    }
    // Parallel lines on one line, or vertical ones.
    const bool sameLine = !abVertical || a.x == c.x;
    if (sameLine) {
        if (a.y == b.y) {
            out = a;
            return 0;
        }
        if (c.y == d.y) {
            out = c;
            return 0;
        }
    }
    bool overlap = ProjectionSide(a, c, d) == 0 || ProjectionSide(b, c, d) == 0 ||
                   ProjectionSide(c, a, b) == 0 || ProjectionSide(d, a, b) == 0;
    return overlap ? 2 : 1;
}

int ParallelCrossings(const POINT& a, const POINT& b, const POINT& c, const POINT& d,
                      POINT& onBC, POINT& onCD) {
    int onBCFound = SegmentIntersect(ParallelStart(a, c, d), a, b, c, onBC);
    int onCDFound = SegmentIntersect(ParallelStart(a, c, b), a, c, d, onCD);
    return (onCDFound ? 1 : 0) | (onBCFound ? 2 : 0);
}

int GridCellIndices(const POINT& a, const POINT& b, const POINT& c, const POINT& d, int nBC,
                    int nCD, int& iBC, int& iCD, int* firstHalf) {
    iBC = iCD = -1;
    if (firstHalf) *firstHalf = 1;
    POINT x{}, y{};
    int found = ParallelCrossings(a, b, c, d, x, y);
    if (found & 2) {
        double len = PointToPointDistance(b, c);
        if (len > 0.0) {
            double r = PointToPointDistance(x, b);
            iBC = std::min(int(std::trunc(nBC * r / len)), nBC - 1);
            if (iBC >= 0 && firstHalf) *firstHalf = r <= (len / nBC) * (iBC + 0.5) ? 1 : 0;
        }
    }
    if (found & 1) {
        double len = PointToPointDistance(c, d);
        if (len > 0.0)
            iCD = std::min(int(std::trunc(PointToPointDistance(y, c) / len * nCD)), nCD - 1);
    }
    if (iBC >= 0 && iCD >= 0) return 3;
    if (iBC >= 0) return 1;
    if (iCD >= 0) return 2;
    return 0;
}

int PointOutcode(double x, double y, const RECT& r) {
    int code = 0;
    if (x < r.left) code |= 1;
    else if (x > r.right) code |= 2;
    if (y < r.top) code |= 4;
    else if (y > r.bottom) code |= 8;
    return code;
}

int ClipSegmentToRect(POINT& p1, POINT& p2, const RECT& r) {
    double x1 = p1.x, y1 = p1.y, x2 = p2.x, y2 = p2.y;
    int code1 = PointOutcode(x1, y1, r), code2 = PointOutcode(x2, y2, r);
    // Each end needs at most two cuts in a proper rectangle; an inverted
    // rectangle could send the cuts back and forth, so the count is bounded.
    for (int cuts = 0; cuts < 8; ++cuts) {
        if (code1 == 0 && code2 == 0) {
            p1 = POINT{RoundToNearest(x1), RoundToNearest(y1)};
            p2 = POINT{RoundToNearest(x2), RoundToNearest(y2)};
            return 1;
        }
        if (code1 & code2) return 0;
        const bool first = code1 != 0;
        const int code = first ? code1 : code2;
        double x, y;
        if (code & 3) {
            x = (code & 1) ? r.left : r.right;
            y = y1 + (y2 - y1) * (x - x1) / (x2 - x1);
        } else {
            y = (code & 4) ? r.top : r.bottom;
            x = x1 + (x2 - x1) * (y - y1) / (y2 - y1);
        }
        if (first) {
            x1 = x, y1 = y;
            code1 = PointOutcode(x1, y1, r);
        } else {
            x2 = x, y2 = y;
            code2 = PointOutcode(x2, y2, r);
        }
    }
    return 0;
}

int ClipLineThroughPoint(double x0, double y0, double angle, const RECT& r, POINT& p1, POINT& p2) {
    const double s = std::sin(angle), c = std::cos(angle);
    if (std::fabs(s) < kTolAxisLine) {
        p1 = POINT{r.left, RoundToNearest(y0)};
        p2 = POINT{r.right, RoundToNearest(y0)};
    } else if (std::fabs(c) < kTolAxisLine) {
        p1 = POINT{RoundToNearest(x0), r.top};
        p2 = POINT{RoundToNearest(x0), r.bottom};
    } else {
        const double k = s / c;  // y falls as x grows for a positive k
        if (std::fabs(s) >= std::fabs(c)) {
            p1 = POINT{RoundToNearest(x0 - (r.bottom - y0) / k), r.bottom};
            p2 = POINT{RoundToNearest(x0 - (r.top - y0) / k), r.top};
        } else {
            p1 = POINT{r.left, RoundToNearest(y0 - k * (r.left - x0))};
            p2 = POINT{r.right, RoundToNearest(y0 - k * (r.right - x0))};
        }
    }
    return ClipSegmentToRect(p1, p2, r);
}
