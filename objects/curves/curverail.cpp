// The two rails of a column moved outward or inward along their normals.
#include <cmath>
#include <vector>

#include "foundation/units.h"
#include "geometry/angles.h"
#include "objects/curves/curve.h"

namespace {
// Beyond this angle between a node's normal and an end line the node keeps
// to its normal.
constexpr double kMaxEndLineAngle = 85.0 * M_PI / 180.0;

// The zero vector stands for no direction; Unit returns it for coinciding points.
struct Vec {
    double x = 0.0;
    double y = 0.0;
};

Vec Unit(double x, double y) {
    const double len = std::hypot(x, y);
    return len > 0.0 ? Vec{x / len, y / len} : Vec{};
}

// The tangent of the outline at every node: the direction of the segments
// that meet there (arcs by their own tangents), the later segment combined
// with the earlier one.
std::vector<Vec> NodeTangents(const CCurveNodeList& list) {
    std::vector<CurveNode> n;
    for (POSITION pos = list.GetHeadPosition(); pos;) n.push_back(list.GetNext(pos));
    const size_t count = n.size();
    // in holds the direction arriving at a node and out the one leaving it. They stay zero where
    // no segment arrives or leaves, as at the two ends.
    std::vector<Vec> in(count), out(count);
    for (size_t i = 0; i + 1 < count; ++i) {
        const bool arc = n[i + 1].code == kNodeArcMiddle && i + 2 < count;
        if (arc) {
            DPoint ta, tm, tb;
            Arc3Tangents(POINT{n[i].x, n[i].y}, POINT{n[i + 1].x, n[i + 1].y}, POINT{n[i + 2].x, n[i + 2].y}, ta, tm, tb);
            out[i] = Unit(ta.x, ta.y);
            in[i + 1] = out[i + 1] = Unit(tm.x, tm.y);
            in[i + 2] = Unit(tb.x, tb.y);
            // An arc uses up two steps, so the next round starts at its end node.
            ++i;
            continue;
        }
        // Widened to double before subtracting, so far apart coordinates cannot overflow an
        // integer.
        const Vec d = Unit(static_cast<double>(n[i + 1].x) - n[i].x, static_cast<double>(n[i + 1].y) - n[i].y);
        out[i] = d;
        in[i + 1] = d;
    }
    std::vector<Vec> t(count);
    for (size_t i = 0; i < count; ++i) {
        const Vec& a = in[i];
        const Vec& b = out[i];
        const bool hasA = a.x != 0.0 || a.y != 0.0;
        const bool hasB = b.x != 0.0 || b.y != 0.0;
        // The sum of two unit vectors points along their bisector: (1, 0) and (0, 1) give about
        // (0.71, 0.71).
        const Vec sum = Unit(a.x + b.x, a.y + b.y);
        // Opposite directions cannot be combined: the earlier one stays.
        t[i] = !hasB ? a : !hasA ? b : (sum.x != 0.0 || sum.y != 0.0) ? sum : a;
    }
    return t;
}
}  // namespace

// Only the direction of the vector counts, not its length. Without alongVector the node moves a
// quarter turn from it: for (1, 0) and distance 5, y drops by 5. A distance of zero succeeds
// before the vector is even looked at.
int CCurve::MoveNodeAlong(POSITION node, const double* vector, double distance, BOOL alongVector) {
    if (!node) return 0;
    if (distance == 0.0) return 1;
    if (!vector || (vector[0] == 0.0 && vector[1] == 0.0)) return 0;
    double angle = AngleOfVectorD(vector[0], vector[1], 0);
    if (!alongVector) angle += M_PI / 2.0;
    CurveNode& n = m_nodes.GetAt(node);
    const CPoint p = RoundPoint(n.x + distance * std::cos(angle), n.y - distance * std::sin(angle));
    n.SetXY(p.x, p.y);
    return 1;
}

// Shifts every node along its normal; the two end nodes may slide along a given end line instead.
// Returns 0 without touching anything for a zero distance or fewer than two nodes.
int CCurve::ShiftAlongNormals(double distance, const double* startVector, const double* endVector) {
    if (distance == 0.0 || m_nodes.GetCount() < 2) return 0;
    // All tangents are taken before the first node moves, since a moved node would turn the
    // directions of its neighbours.
    const std::vector<Vec> tangents = NodeTangents(m_nodes);
    const POSITION head = m_nodes.GetHeadPosition();
    const POSITION tail = m_nodes.GetTailPosition();
    size_t i = 0;
    for (POSITION pos = head; pos; ++i) {
        const POSITION here = pos;
        m_nodes.GetNext(pos);
        const double t[2] = {tangents[i].x, tangents[i].y};
        const double* endLine = here == head ? startVector : here == tail ? endVector : nullptr;
        if (endLine && (endLine[0] != 0.0 || endLine[1] != 0.0)) {
            // The normal, with the y axis up as MoveNodeAlong takes it.
            const double na = AngleOfVectorD(t[0], t[1], 0) + M_PI / 2.0;
            const double va = AngleOfVectorD(endLine[0], endLine[1], 0);
            const double c = std::cos(va - na);
            // Near a right angle c approaches zero and the step would grow without bound. The
            // limit of 85 degrees keeps it below about 11.5 times the distance.
            if (std::abs(c) >= std::cos(kMaxEndLineAngle)) {
                // Dividing by the cosine keeps the offset across the rail at the full distance: at
                // 60 degrees c is 0.5, so a distance of 10 becomes 20 along the end line. A
                // negative c turns the step round, so the node still goes to the side of its
                // normal.
                MoveNodeAlong(here, endLine, distance / c, TRUE);
                continue;
            }
        }
        MoveNodeAlong(here, t, distance, FALSE);
    }
    RecalcGeometry(TRUE);
    return 1;
}

// Tells on which side of this curve's first direction the other curve's head lies. From (0, 0)
// toward (10, 0), a head at (0, 5) gives 50 and thus TRUE. Nodes equal to the head are skipped as
// they give no direction, and TRUE is also the answer when none is found.
BOOL CCurve::RailsRunSameWay(const CCurve* other) const {
    if (!other || m_nodes.GetCount() < 2 || other->m_nodes.GetCount() < 2) return TRUE;
    const CurveNode& p = m_nodes.GetHead();
    POSITION pos = m_nodes.GetHeadPosition();
    m_nodes.GetNext(pos);
    while (pos) {
        const CurveNode& q = m_nodes.GetNext(pos);
        if (q.x == p.x && q.y == p.y) continue;
        const CurveNode& r = other->m_nodes.GetHead();
        // The side reached by turning the direction p-q from +x toward +y.
        const double cross = (static_cast<double>(q.x) - p.x) * (static_cast<double>(r.y) - p.y) -
                             (static_cast<double>(q.y) - p.y) * (static_cast<double>(r.x) - p.x);
        return cross > 0.0 ? TRUE : FALSE;
    }
    return TRUE;
}

// Returns a bit mask: 1 if the first rail was shifted, 2 if the second was. A rail whose own
// adjustment is zero leaves its bit clear.
int AdjustRailPair(CCurve* first, CCurve* second, const RailAdjustment* adjustment) {
    if (!first || !second || !adjustment) return 0;
    if (adjustment->first == 0.0 && adjustment->second == 0.0) return 0;
    double a = adjustment->first;
    double b = adjustment->second;
    const BOOL same = first->RailsRunSameWay(second);
    // One sign is reversed so that equal amounts move the rails in opposite directions. For rails
    // running right at y = 0 and y = 5, amounts of 3 and 3 give y = -3 and y = 8.
    if (same) b = -b;
    else a = -a;
    double start[2] = {0.0, 0.0};
    double end[2] = {0.0, 0.0};
    bool haveStart = false, haveEnd = false;
    if (!first->m_nodes.IsEmpty() && !second->m_nodes.IsEmpty()) {
        const double sign = same ? 1.0 : -1.0;
        const CurveNode &f0 = first->m_nodes.GetHead(), &s0 = second->m_nodes.GetHead();
        const CurveNode &f1 = first->m_nodes.GetTail(), &s1 = second->m_nodes.GetTail();
        // The lines joining the two heads and the two tails are measured before either rail moves,
        // so both rails slide along the same end lines.
        start[0] = sign * (static_cast<double>(f0.x) - s0.x);
        start[1] = sign * (static_cast<double>(f0.y) - s0.y);
        end[0] = sign * (static_cast<double>(f1.x) - s1.x);
        end[1] = sign * (static_cast<double>(f1.y) - s1.y);
        haveStart = adjustment->adjustStart != 0;
        haveEnd = adjustment->adjustEnd != 0;
    }
    int result = 0;
    if (first->ShiftAlongNormals(a, haveStart ? start : nullptr, haveEnd ? end : nullptr)) result |= 1;
    if (second->ShiftAlongNormals(b, haveStart ? start : nullptr, haveEnd ? end : nullptr)) result |= 2;
    return result;
}
