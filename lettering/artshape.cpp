/*
 * Bends lettering onto curves in two ways. An envelope finds the same share of length on an upper
 * and a lower guide polyline and blends the two points by height. A character layout builds one
 * arc, gives each character box a target point, size and angle on it, and later applies these to
 * points of that character. Both rest on guides that carry their own segment lengths and total, so
 * points must go in through Assign, or the measures no longer fit them.
 */
#include "lettering/artshape.h"

#include <algorithm>
#include <cmath>

#include "foundation/units.h"
#include "geometry/angles.h"

namespace {

// Segments shorter than this take their start point.
constexpr double kShortSegment = 0.00001;

}  // namespace

// Null points or fewer than two of them give 0 and leave lengths untouched. The points (0,0),
// (3,4), (3,10) give the lengths 5 and 6 and the sum 11.
double PolylineSegmentLengths(const POINT* points, int n, double* lengths) {
    double sum = 0.0;
    for (int i = 0; points && i + 1 < n; ++i) {
        const double d = std::hypot(static_cast<double>(points[i + 1].x) - points[i].x,
                                    static_cast<double>(points[i + 1].y) - points[i].y);
        if (lengths) lengths[i] = d;
        sum += d;
    }
    return sum;
}

void EnvelopeGuide::Assign(const POINT* p, int n) {
    points.assign(p, p + std::max(n, 0));
    lengths.assign(std::max(n - 1, 0), 0.0);
    total = PolylineSegmentLengths(points.data(), n, lengths.data());
}

// ---- envelope ----------------------------------------------------------------------

DPoint CArtTextEnvelope::PointAtLength(double u, int n) const {
    if (n < 0 || n >= kGuides || m_guides[n].points.empty()) return DPoint{0.0, 0.0};
    const EnvelopeGuide& g = m_guides[n];
    // c is the length still to walk. With segments of 5 and 6 and u = 0.5 it goes 5.5, 0.5, -5.5,
    // so the point lies (-5.5 + 6) / 6, about 0.083, along the second segment.
    double c = u * g.total;
    for (int i = 0; i + 1 < g.Count(); ++i) {
        const double length = g.lengths[i];
        c -= length;
        if (c > 0.0) continue;
        const double f = length < kShortSegment ? 0.0 : (c + length) / length;
        const POINT& a = g.points[i];
        const POINT& b = g.points[i + 1];
        return DPoint{a.x + f * (b.x - a.x), a.y + f * (b.y - a.y)};
    }
    // Reached by a guide of one point, by u above 1, or when rounding leaves a tiny remainder.
    const POINT& last = g.points.back();
    return DPoint{static_cast<double>(last.x), static_cast<double>(last.y)};
}

DPoint CArtTextEnvelope::MapPoint(int x, int y, int band) const {
    const DPoint unchanged{static_cast<double>(x), static_cast<double>(y)};
    if (band < 1 || band > kBands) return unchanged;
    // Guides lie in pairs: band 1 takes 0 and 1, band 2 takes 2 and 3, band 3 takes 4 and 5.
    const int upper = 2 * (band - 1), lower = upper + 1;
    if (m_guides[upper].points.empty() || m_guides[lower].points.empty()) return unchanged;

    const int width = m_box.right - m_box.left;
    // A box without width would divide by zero, so its points take the guides' start.
    const double u = width == 0 ? 0.0 : std::clamp(static_cast<double>(x - m_box.left) / width, 0.0, 1.0);
    double v = 0.0;
    if (m_bandHeight != 0.0) {
        v = (y - m_bandTop[band - 1]) / m_bandHeight;
        // Band 1 does not reach above its top; a band ends at its bottom
        // only when no band follows it.
        if (band == 1) v = std::max(v, 0.0);
        // Band 3 must be tested first: upper + 2 would be 6 there, one past the last guide. Where
        // another band follows, v may pass 1 and the blend runs on beyond the lower guide.
        const bool last = band == kBands || m_guides[upper + 2].points.empty();
        if (last) v = std::min(v, 1.0);
    }
    const DPoint p = PointAtLength(u, upper);
    const DPoint q = PointAtLength(u, lower);
    return DPoint{(1.0 - v) * p.x + v * q.x, (1.0 - v) * p.y + v * q.y};
}

// Empty guides are enough to make MapPoint answer its input; the box and band measures stay as
// they are.
void CArtTextEnvelope::Clear() {
    for (EnvelopeGuide& g : m_guides) g = EnvelopeGuide{};
}

// ---- per-character layout --------------------------------------------------------------

DPoint CArtTextCharLayout::MapPoint(int x, int y, int n) const {
    if (n < 0 || n >= static_cast<int>(m_boxes.size()) || n >= static_cast<int>(m_placements.size()))
        return DPoint{static_cast<double>(x), static_cast<double>(y)};
    const RECT& box = m_boxes[n];
    const CharPlacement& at = m_placements[n];
    const int bx = (box.left + box.right) / 2, by = (box.top + box.bottom) / 2;
    const int e = std::abs(box.right - box.left);
    // The point is taken as direction and distance from the box centre. With angle 0 and a box 20
    // wide placed at width 40, a point 5 right of the centre lands 10 right of the target.
    const double beta = std::atan2(static_cast<double>(y - by), static_cast<double>(x - bx)) + at.angle;
    const double rho = std::hypot(static_cast<double>(bx - x), static_cast<double>(by - y));
    const double g = e >= 1 ? rho * at.width / e : 0.0;
    return DPoint{g * std::cos(beta) + at.x, g * std::sin(beta) + at.y};
}

void CArtTextCharLayout::Clear() {
    m_boxes.clear();
    m_placements.clear();
    m_path = EnvelopeGuide{};
    m_baseLength = 0.0;
}

namespace {

const double kHalfTurn = 2.0 * std::asin(1.0);

}  // namespace

// The boxes are copied before the shape is checked, so an early return can leave boxes without
// placements.
CArtTextCharLayout::CArtTextCharLayout(int shape, const RECT& box, POINT* adjust, const RECT* charBoxes, int count,
                                       int reset, int placeMode, int keepSize) {
    if (charBoxes && count > 0) m_boxes.assign(charBoxes, charBoxes + count);
    if (shape < 8 || shape > 11 || !adjust) return;
    const int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
    const int rx = (box.right - box.left) / 2, ry = (box.bottom - box.top) / 2;
    const int r = std::min(rx, ry);
    const bool circle = shape >= 10;
    // For a box from (0,0) to (100,60) the default start is (20,30) on the circle and (0,30) on
    // the ellipse.
    if (reset) *adjust = circle ? POINT{box.left + rx - r, box.top + ry} : POINT{box.left, box.top + ry};
    // A start on the centre has no direction to begin an arc from.
    if (adjust->x == cx && adjust->y == cy) return;
    const RECT pathBox = circle ? RECT{cx - r, cy - r, cx + r, cy + r} : box;
    // The end mirrors the start across the vertical centre line: with cx = 50, a start at x = 20
    // ends at x = 80.
    const POINT end{2 * cx - adjust->x, adjust->y};
    const int positive = (shape == 8 || shape == 10) ? 1 : 0;
    // This call only counts; the one that fills must get the same arguments, or the buffer would
    // not fit.
    const int n = PathArcPoints(nullptr, pathBox, *adjust, end, positive);
    if (n <= 0) return;
    std::vector<POINT> points(static_cast<size_t>(n));
    PathArcPoints(points.data(), pathBox, *adjust, end, positive);
    m_path.Assign(points.data(), n);
    *adjust = points.front();
    if (n < 2 || m_boxes.empty()) return;
    const RECT& first = m_boxes.front();
    const RECT& last = m_boxes.back();
    m_baseLength = std::hypot(static_cast<double>(last.right) - first.left, static_cast<double>(last.bottom) - first.bottom);
    // Characters without a base length have no scale: they stay put.
    if (m_baseLength == 0.0) return;
    PlaceCharacters(placeMode, keepSize);
}

// Needs a box, two path points and a base length other than 0, which the constructor makes sure
// of.
POINT CArtTextCharLayout::PathPointAt(int cx, double* angle) const {
    const std::vector<POINT>& p = m_path.points;
    // With text from 0 to 100 on a path 200 long, a centre at 25 gives s = 50.
    double s = (cx - m_boxes.front().left) * m_path.total / m_baseLength;
    auto direction = [&](int d) {
        return std::atan2(static_cast<double>(p[d + 1].y - p[d].y), static_cast<double>(p[d + 1].x - p[d].x));
    };
    if (s <= 0.0) {
        *angle = direction(0);
        NormalizeAngle(*angle);
        return p.front();
    }
    // Past the path's end the last segment is carried on.
    const int last = m_path.Count() - 2;
    int d = 0;
    for (; d < last; ++d) {
        s -= m_path.lengths[d];
        if (s <= 0.0) {
            // Undoes the subtraction, so that s counts from the start of segment d again.
            s += m_path.lengths[d];
            break;
        }
    }
    const double a = direction(d);
    *angle = a;
    NormalizeAngle(*angle);
    return POINT{RoundToNearest(p[d].x + s * std::cos(a)), RoundToNearest(p[d].y + s * std::sin(a))};
}

void CArtTextCharLayout::PlaceCharacters(int placeMode, int keepSize) {
    const double k = m_path.total / m_baseLength;
    m_placements.resize(m_boxes.size());
    for (size_t i = 0; i < m_boxes.size(); ++i) {
        const RECT& b = m_boxes[i];
        CharPlacement& at = m_placements[i];
        const POINT p = PathPointAt((b.left + b.right) / 2, &at.angle);
        at.width = keepSize ? b.right - b.left : RoundToNearest(k * (b.right - b.left));
        at.height = keepSize ? b.bottom - b.top : RoundToNearest(k * (b.bottom - b.top));
        at.x = p.x;
        at.y = p.y;
        // The two modes shift by half the placed height to opposite sides of the path: at angle 0
        // and height 10, mode 0 adds 5 to y and mode 2 takes 5 away.
        if (placeMode == 0 || placeMode == 2) {
            const double towards = at.angle + (placeMode == 0 ? kHalfTurn / 2 : -kHalfTurn / 2);
            at.x += RoundToNearest(at.height / 2.0 * std::cos(towards));
            at.y += RoundToNearest(at.height / 2.0 * std::sin(towards));
        }
    }
}

int CArtTextCharLayout::GetPath(POINT** points) {
    // The pointer leads into the layout's own storage and ends with the next change of the path.
    if (points) *points = m_path.points.empty() ? nullptr : m_path.points.data();
    return m_path.Count();
}
