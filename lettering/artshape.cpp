#include "lettering/artshape.h"

#include <algorithm>
#include <cmath>

namespace {

// Segments shorter than this take their start point.
constexpr double kShortSegment = 0.00001;

}  // namespace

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
    const POINT& last = g.points.back();
    return DPoint{static_cast<double>(last.x), static_cast<double>(last.y)};
}

DPoint CArtTextEnvelope::MapPoint(int x, int y, int band) const {
    const DPoint unchanged{static_cast<double>(x), static_cast<double>(y)};
    if (band < 1 || band > kBands) return unchanged;
    const int upper = 2 * (band - 1), lower = upper + 1;
    if (m_guides[upper].points.empty() || m_guides[lower].points.empty()) return unchanged;

    const int width = m_box.right - m_box.left;
    const double u = width == 0 ? 0.0 : std::clamp(static_cast<double>(x - m_box.left) / width, 0.0, 1.0);
    double v = 0.0;
    if (m_bandHeight != 0.0) {
        v = (y - m_bandTop[band - 1]) / m_bandHeight;
        // Band 1 does not reach above its top; a band ends at its bottom
        // only when no band follows it.
        if (band == 1) v = std::max(v, 0.0);
        const bool last = band == kBands || m_guides[upper + 2].points.empty();
        if (last) v = std::min(v, 1.0);
    }
    const DPoint p = PointAtLength(u, upper);
    const DPoint q = PointAtLength(u, lower);
    return DPoint{(1.0 - v) * p.x + v * q.x, (1.0 - v) * p.y + v * q.y};
}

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
    const double beta = std::atan2(static_cast<double>(y - by), static_cast<double>(x - bx)) + at.angle;
    const double rho = std::hypot(static_cast<double>(bx - x), static_cast<double>(by - y));
    const double g = e >= 1 ? rho * at.width / e : 0.0;
    return DPoint{g * std::cos(beta) + at.x, g * std::sin(beta) + at.y};
}

void CArtTextCharLayout::Clear() {
    m_boxes.clear();
    m_placements.clear();
}
