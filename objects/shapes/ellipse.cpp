// The ellipse's parameters, its node builders and its stored form.
#include "objects/shapes/ellipse.h"

#include <algorithm>
#include <cmath>

#include "document/designinfo.h"
#include "foundation/colors.h"
#include "foundation/recordio.h"
#include "foundation/units.h"
#include "geometry/angles.h"
#include "geometry/bezier.h"
#include "geometry/distance.h"
#include "objects/shapes/polygon.h"
#include "platform/base/archive.h"

// Keeps an ellipse as a rectangle, two angles, a direction, a closed flag and a matrix, and
// derives its cubic nodes from them. BuildNodes empties the node list and fills it in the
// coordinates of the untransformed rectangle, choosing between a full ellipse and an arc; the
// matrix is applied to the nodes afterwards, once per build. Later moves and transforms change
// both the nodes and the matrix, so a rebuild ends in the same place. The builders count angles
// counterclockwise with v upward, the reverse of the stored angles, and split quarter segments
// where an end lies off the axes.
IMPLEMENT_SERIAL(CEllipse, CTBezier, 0)

namespace {
constexpr double kFullCircle = 360.0;
// A span below this many degrees is a full ellipse.
constexpr double kFullSpan = 0.2;
// Builder angles this close to an axis count as on it.
constexpr double kAxisSnap = 0.1;
// The full builder's wider window on the zero side of the first axis.
constexpr double kZeroAxisWindow = 1.0;
// Half axes of this size or less are too small to split a segment.
constexpr double kSmallestSplitAxis = 1.0;
constexpr int kPointsPerSegment = 4;
constexpr int kTableSegments = 4;
constexpr int kTablePoints = kPointsPerSegment * kTableSegments;

// x - 360 trunc(x / 360), brought into [0, 360].
double ReduceAngle(double x) {
    // trunc keeps the sign, so a negative angle leaves a negative remainder: -390 becomes -30 and
    // then 330.
    double r = x - kFullCircle * std::trunc(x / kFullCircle);
    if (r > kFullCircle) r -= kFullCircle;
    else if (r < 0.0) r += kFullCircle;
    return r;
}

// The same into [0, 360).
double ReduceBuilderAngle(double x) {
    double r = x - kFullCircle * std::trunc(x / kFullCircle);
    // The negative case comes first: adding 360 to a tiny negative remainder can round to 360
    // itself, which the next test then turns into 0.
    if (r < 0.0) r += kFullCircle;
    if (r >= kFullCircle) r -= kFullCircle;
    return r;
}

// Whether the angles make a full ellipse. Angles are typed to hundredths of a
// degree, so the span is taken to that precision: 30 to 30.2 is a span of
// 0.2 even though the difference of the doubles falls just below it.
bool IsFullSpan(double startAngle, double endAngle) {
    // The span runs from start to end, so the order counts: 10 to 10.1 is full, while 10.1 to 10
    // reduces to 359.9 and stays an arc. 0 to 360 reduces to 0 and is full.
    constexpr double kHundredths = 100.0;
    return std::round(ReduceAngle(endAngle - startAngle) * kHundredths) / kHundredths < kFullSpan;
}

double SnapToAxis(double x) {
    // Returns the exact axis value, which is what lets OnAxis and the builders compare with ==.
    // 89.95 becomes 90 and 359.95 becomes 0.
    x = ReduceBuilderAngle(x);
    if (x < kAxisSnap || x > kFullCircle - kAxisSnap) return 0.0;
    for (double axis : {90.0, 180.0, 270.0})
        if (x > axis - kAxisSnap && x < axis + kAxisSnap) return axis;
    return x;
}

bool OnAxis(double x) { return x == 0.0 || x == 90.0 || x == 180.0 || x == 270.0; }

// 1 up to 90, 2 up to 180, 3 up to 270, 4 above.
int Quadrant(double phi) {
    // Expects an angle already reduced to one turn. An axis belongs to the quadrant below it, so
    // 90 is in quadrant 1 and 0 is too.
    if (phi <= 90.0) return 1;
    if (phi <= 180.0) return 2;
    if (phi <= 270.0) return 3;
    return 4;
}

// The axis-point start of a full ellipse whose start cannot be split.
int FallbackAxis(double phi) {
    // Picks the nearest axis, numbered 0 right, 1 top, 2 left, 3 bottom: 100 gives 1 and 170 gives
    // 2.
    switch (Quadrant(phi)) {
    case 1: return phi < 45.0 ? 0 : 1;
    case 2: return phi < 135.0 ? 1 : 2;
    case 3: return phi < 225.0 ? 2 : 3;
    default: return phi >= 315.0 ? 0 : 3;
    }
}

// The table segment of a quadrant.
int QuadrantSegment(int quadrant) {
    // The table runs clockwise from the top while quadrants count counterclockwise from the right,
    // hence the reversed order after the first entry.
    static constexpr int kSegments[] = {0, 3, 2, 1};
    return kSegments[quadrant - 1];
}

// Where the ray at builder angle phi meets the ellipse, as the fraction of
// the quadrant's segment at which the tangent there divides it; -1 when
// it cannot be computed.
double SplitParameter(double phi, double a, double b) {
    const double r = phi * g_pi / 180.0;
    const double s = std::sin(r), c = std::cos(r);
    const double den = std::sqrt(s * s * a * a + c * c * b * b);
    // The negated test also catches a value that is not a number; s = 0 would divide by zero in
    // the slope m, and m = 0 would do so in x1.
    if (!(den > 0.0) || s == 0.0) return -1.0;
    // U and V are the distances of the point from the two axes without sign; the cases below put
    // the signs back by quadrant.
    const double U = std::fabs(c * a * b / den);
    const double V = std::fabs(s * a * b / den);
    const double m = -(c * b * b) / (s * a * a);
    if (m == 0.0) return -1.0;
    // x1 is where the tangent crosses the top edge v = b, or the bottom edge v = -b in quadrants 3
    // and 4. The fraction t is measured from the segment's first point in table order, which is
    // why the cases differ. At 45 degrees with a = b = 100, U and V are 70.7, m is -1, x1 is 41.4,
    // d is 58.6, and t is 29.3 / 58.6 = 0.5.
    double x1 = 0.0, d = 0.0, t = 0.0;
    switch (Quadrant(phi)) {
    case 1:
        x1 = (b - V) / m + U;
        d = std::fabs(a - x1);
        t = std::fabs(x1 - U) / d;
        break;
    case 2:
        x1 = (b - V) / m - U;
        d = std::fabs(x1 + a);
        t = std::fabs(a - U) / d;
        break;
    case 3:
        x1 = (V - b) / m - U;
        d = std::fabs(x1 + a);
        t = std::fabs(x1 + U) / d;
        break;
    default:
        x1 = (V - b) / m + U;
        d = std::fabs(a - x1);
        t = std::fabs(a - U) / d;
        break;
    }
    // Refuses a crossing at or beyond the middle axis, and any result that is not a number; the
    // callers then fall back to an axis start.
    if (!(d > 0.0 && d < a)) return -1.0;
    return t;
}

// The full ellipse as four segments in the builder frame (v upward),
// starting at builder angle 90.
void ReferenceTable(double a, double b, double table[kTablePoints][2]) {
    const double k = g_dBezierCircleFactor;
    // One segment per row half, clockwise on screen from the top. Each joint stands twice, as the
    // end of one segment and the start of the next, so segments can be cut out or replaced in
    // blocks of four.
    const double t[kTablePoints][2] = {
        {0, b},  {a * k, b},   {a, b * k},   {a, 0},  {a, 0},  {a, -b * k},  {a * k, -b},  {0, -b},
        {0, -b}, {-a * k, -b}, {-a, -b * k}, {-a, 0}, {-a, 0}, {-a, b * k}, {-a * k, b}, {0, b},
    };
    std::copy(&t[0][0], &t[0][0] + kTablePoints * 2, &table[0][0]);
}

void SegmentOf(const double table[kTablePoints][2], int segment, double piece[4][2]) {
    for (int i = 0; i < kPointsPerSegment; ++i) {
        piece[i][0] = table[segment * kPointsPerSegment + i][0];
        piece[i][1] = table[segment * kPointsPerSegment + i][1];
    }
}
}  // namespace

CEllipse::CEllipse() {
    InitParametric(kTypeCode);
    MatrixIdentity(m_matrix);
    m_bClosed = 1;
}

// Takes style, angles, closed flag and direction without building nodes, since the new ellipse has
// no rectangle of its own yet.
CEllipse::CEllipse(const CEllipse* parameterSource) : CEllipse() { CopyParamsFrom(parameterSource, FALSE); }

void CEllipse::Serialize(CArchive& ar) {
    // The base part comes first in the record. Unless it reports the current version, the
    // ellipse's own fields are not touched. The order of the calls below is the stored layout and
    // must stay the same for reading and writing.
    if (CCurve::SerializeBody(ar) != CCurve::kCurrentVersion) return;
    RecordIO io(ar, "CEllipse");
    io.Version0();
    io.Int(m_nDirection);
    io.Double(m_dStartAngle);
    io.Double(m_dEndAngle);
    SerializeRect(io, m_rect);
    SerializeMatrix(ar, m_matrix);
}

CEllipse* CEllipse::Clone() const {
    auto* copy = new CEllipse;
    copy->CopyEllipseFrom(this);
    return copy;
}

void CEllipse::CopyEllipseFrom(const CEllipse* source) {
    if (!source || source == this) return;
    CCurve::CopyFrom(source);
    m_rect = source->m_rect;
    m_nDirection = source->m_nDirection;
    m_dStartAngle = source->m_dStartAngle;
    m_dEndAngle = source->m_dEndAngle;
    MatrixCopy(m_matrix, source->m_matrix);
}

int CEllipse::CopyParamsFrom(const CEllipse* source, BOOL rebuild) {
    if (!source) return 0;
    // Rectangle and matrix are not taken over, so the ellipse keeps its size and place. Without
    // rebuild the answer tells whether something changed and the nodes are left stale; with
    // rebuild it is 1 after new nodes were built and 0 when nothing differed.
    int changed = ObjectStyle::CopyChanged(&m_style, &source->m_style);
    auto take = [&changed](auto& field, const auto& value) {
        if (field != value) {
            field = value;
            changed = 1;
        }
    };
    take(m_dStartAngle, source->m_dStartAngle);
    take(m_dEndAngle, source->m_dEndAngle);
    take(m_bClosed, source->m_bClosed);
    take(m_nDirection, source->m_nDirection);
    if (!rebuild) return changed;
    if (!changed) return 0;
    BuildNodes();
    ApplyMatrixAndBounds();
    return 1;
}

void CEllipse::SetTrackingRect(int x1, int y1, int x2, int y2, BOOL square) {
    // The end point is moved to the diagonal before sorting, so the square grows from the first
    // point. A drag from (50, 80) to (10, 20) is stored as 10, 20, 50, 80; the builders rely on
    // left being the smaller x and top the smaller y.
    POINT to{x2, y2};
    if (square) SnapToDiagonal(POINT{x1, y1}, to);
    m_rect = RECT{std::min(x1, static_cast<int>(to.x)), std::min(y1, static_cast<int>(to.y)),
                  std::max(x1, static_cast<int>(to.x)), std::max(y1, static_cast<int>(to.y))};
    BuildNodes();
}

void CEllipse::SetBoundingRect(int x1, int y1, int x2, int y2, BOOL square) {
    SetTrackingRect(x1, y1, x2, y2, square);
    // SetTrackingRect leaves the bounds alone, so they are taken from the nodes here. The matrix
    // is not applied, so the nodes agree with it while it is the identity set by the constructor.
    RecalcBoundsFromNodes(TRUE);
    SetNodeEditMode(FALSE);
}

void CEllipse::RebuildNodes() {
    BuildNodes();
    ApplyMatrixAndBounds();
}

void CEllipse::TransformNodesByMatrix() { TransformNodes(&m_matrix); }

void CEllipse::ApplyMatrixAndBounds() {
    // Must follow a fresh BuildNodes: run twice on the same nodes, it would apply the whole matrix
    // a second time.
    TransformNodesByMatrix();
    RecalcBoundsFromNodes(TRUE);
}

int CEllipse::GetArcKind() const { return ArcKindOf(m_dStartAngle, m_dEndAngle, m_bClosed); }

int CEllipse::ArcKindOf(double startAngle, double endAngle, int closed) {
    // The closed flag counts only for a partial span; a full ellipse has the same kind with either
    // value.
    if (IsFullSpan(startAngle, endAngle)) return kFullEllipse;
    return closed ? kPie : kArc;
}

void CEllipse::TransformBy(const AffineMatrix* m, int handleX, int handleY, BOOL setHandle) {
    if (!m) return;
    // The nodes are transformed directly and the matrix records the same step, while m_rect stays
    // untransformed. Leaving out either one would make the next RebuildNodes jump.
    MatrixMultiply(m_matrix, *m);
    TransformWithNodeBounds(m, handleX, handleY, setHandle);
}

void CEllipse::Offset(int dx, int dy) {
    // Without nodes the matrix is not moved either. Otherwise the shift goes into the matrix and
    // the nodes, not into m_rect.
    if (m_nodes.IsEmpty()) return;
    m_matrix.m[2][0] += dx;
    m_matrix.m[2][1] += dy;
    CCurve::Offset(dx, dy);
}

int CEllipse::SplitIntoHalves(CCurve** first, CCurve** second) const {
    constexpr int kAxisEllipseNodes = 13;
    constexpr int kOppositeAxisNode = 6;
    if (first) *first = nullptr;
    if (second) *second = nullptr;
    // The angles must be equal, not just close: 0 to 0.1 counts as full but is not split.
    if (!first || !second || GetArcKind() != kFullEllipse || m_dStartAngle != m_dEndAngle) return 0;
    double start = m_dStartAngle;
    NormalizeDegrees(start);
    // An ellipse that starts on an axis has 13 nodes, from four segments of four points less three
    // shared joints. Node 6 ends the second segment and so lies opposite the start; any other
    // count means the list does not have this shape.
    if (!OnAxis(start) || GetNodeCount() != kAxisEllipseNodes) return 0;
    const POSITION opposite = m_nodes.FindIndex(kOppositeAxisNode);
    if (m_nodes.GetAt(opposite).code != kNodeCorner) return 0;
    auto* a = new CCurve;
    a->CopyRange(this, m_nodes.GetHeadPosition(), opposite, FALSE);
    auto* b = new CCurve;
    b->CopyRange(this, m_nodes.GetTailPosition(), opposite, TRUE);
    a->m_header.type = b->m_header.type = CCurve::kTypeCode;
    *first = a;
    *second = b;
    return 1;
}

DesignStatistics* CEllipse::CountStats(DesignStatistics* stats) const {
    if (stats) stats->AddOutline(stats->nEllipses, GetNodeCount());
    return stats;
}

// ---- node builders ----------------------------------------------------------

bool CEllipse::PrepareTable(double& a, double& b, double (*table)[2]) {
    // Widened to double before the subtraction, so a very large rectangle cannot overflow an int.
    a = std::fabs(static_cast<double>(m_rect.right) - m_rect.left) / 2.0;
    b = std::fabs(static_cast<double>(m_rect.bottom) - m_rect.top) / 2.0;
    if (a == 0.0 && b == 0.0) {
        // An empty rectangle: one corner node at its corner.
        m_nodes.AddTail(CurveNode(m_rect.left, m_rect.top, kNodeCorner, 0));
        // False tells the caller that the list already holds its single node and nothing more is
        // to be built. One zero axis alone still gets a table.
        return false;
    }
    ReferenceTable(a, b, table);
    return true;
}

void CEllipse::Emit(const std::vector<BPoint>& points) {
    for (size_t i = 0; i < points.size(); ++i) {
        // The points come in blocks of four, corner, control, control, corner. The first point of
        // each later block repeats the corner before it and is dropped, so 16 points give 13
        // nodes. Coordinates are rounded here, and nodes are appended to whatever the list holds.
        const size_t inSegment = i % kPointsPerSegment;
        if (i >= kPointsPerSegment && inSegment == 0) continue;
        const BYTE kind = inSegment == 0 || inSegment == kPointsPerSegment - 1 ? kNodeCorner : kNodeCubicControl;
        m_nodes.AddTail(CurveNode(RoundToNearest(points[i].x), RoundToNearest(points[i].y), kind, 0));
    }
}

void CEllipse::BuildAxisEllipse(int axis, int direction) {
    const RECT& r = m_rect;
    const int cx = (r.left + r.right) / 2;
    const int cy = (r.top + r.bottom) / 2;
    const double k = g_dBezierCircleFactor;
    // Distance of the control points from the rectangle's sides. With k = 0.55 and a width of 200,
    // dx is 200 * 0.45 / 2 = 45.
    const int dx = RoundToNearest((r.right - r.left) * (1.0 - k) / 2.0);
    const int dy = RoundToNearest((r.bottom - r.top) * (1.0 - k) / 2.0);
    const int pts[kTablePoints][2] = {
        {cx, r.top},          {r.right - dx, r.top},    {r.right, r.top + dy},    {r.right, cy},
        {r.right, cy},        {r.right, r.bottom - dy}, {r.right - dx, r.bottom}, {cx, r.bottom},
        {cx, r.bottom},       {r.left + dx, r.bottom},  {r.left, r.bottom - dy},  {r.left, cy},
        {r.left, cy},         {r.left, r.top + dy},     {r.left + dx, r.top},     {cx, r.top},
    };
    // Indexed by axis: right, top, left, bottom. The starts are multiples of four, so the wrapped
    // list still consists of whole segments.
    static constexpr int kStartPoint[] = {4, 0, 12, 8};
    std::vector<BPoint> list;
    for (int i = 0; i < kTablePoints; ++i) {
        const int j = (kStartPoint[axis] + i) % kTablePoints;
        list.push_back(BPoint{static_cast<double>(pts[j][0]), static_cast<double>(pts[j][1])});
    }
    // The loop begins and ends at the same point, so reversing it changes the direction but not
    // the start.
    if (!direction) std::reverse(list.begin(), list.end());
    Emit(list);
}

void CEllipse::BuildFullEllipse(double phi, int direction) {
    phi = ReduceBuilderAngle(phi);
    // The window at 0 is uneven: 0.5 still starts at the right axis point, whereas 359.5 goes on
    // to a split.
    if (phi < kZeroAxisWindow || phi > kFullCircle - kAxisSnap) return BuildAxisEllipse(0, direction);
    if (phi > 90.0 - kAxisSnap && phi < 90.0 + kAxisSnap) return BuildAxisEllipse(1, direction);
    if (phi > 180.0 - kAxisSnap && phi < 180.0 + kAxisSnap) return BuildAxisEllipse(2, direction);
    if (phi > 270.0 - kAxisSnap && phi < 270.0 + kAxisSnap) return BuildAxisEllipse(3, direction);
    const RECT& r = m_rect;
    double a = 0.0, b = 0.0, table[kTablePoints][2];
    if (!PrepareTable(a, b, table)) return;
    const int segment = QuadrantSegment(Quadrant(phi));
    double t = -1.0;
    if (a > kSmallestSplitAxis && b > kSmallestSplitAxis) t = SplitParameter(phi, a, b);
    double piece[4][2], halves[8][2];
    SegmentOf(table, segment, piece);
    // A small axis leaves t at -1, so it takes this way out as well and the ellipse starts at the
    // nearest axis point instead.
    if (!(t > 0.0 && t < 1.0) || !SplitCubicBezierAt(piece, t, halves))
        return BuildAxisEllipse(FallbackAxis(phi), direction);
    // The table with the split segment replaced by its two halves, in design
    // coordinates, starting with the second half.
    const double cx = (static_cast<double>(r.left) + r.right) * 0.5;
    const double cy = (static_cast<double>(r.top) + r.bottom) * 0.5;
    std::vector<BPoint> split;
    for (int s = 0; s < kTableSegments; ++s) {
        if (s == segment) {
            // The minus sign turns the table's upward v into the screen's downward y.
            for (auto& h : halves) split.push_back(BPoint{cx + h[0], cy - h[1]});
            continue;
        }
        for (int i = 0; i < kPointsPerSegment; ++i) {
            const double* p = table[s * kPointsPerSegment + i];
            split.push_back(BPoint{cx + p[0], cy - p[1]});
        }
    }
    // The split makes five segments, and the second half begins at block segment + 1. At 45
    // degrees segment 0 is split, so the list becomes second half, segments 1 to 3, first half: it
    // starts and ends at the split point.
    std::rotate(split.begin(), split.begin() + kPointsPerSegment * (segment + 1), split.end());
    if (!direction) std::reverse(split.begin(), split.end());
    Emit(split);
}

bool CEllipse::PassesAxisTest(const CurveNode& n, double axis) const {
    // Control points can lie on the rectangle's side too, so only corners qualify.
    if (n.code != kNodeCorner) return false;
    const double cx = (static_cast<double>(m_rect.left) + m_rect.right) * 0.5;
    const double cy = (static_cast<double>(m_rect.top) + m_rect.bottom) * 0.5;
    // The side must match exactly, the centre within less than 1, because BuildAxisEllipse halves
    // in integers: sides 0 and 5 give 2 there and 2.5 here. The test works on untransformed nodes,
    // before the matrix is applied.
    if (axis == 0.0) return n.x == m_rect.right && std::fabs(n.y - cy) < 1.0;
    if (axis == 90.0) return std::fabs(n.x - cx) < 1.0 && n.y == m_rect.top;
    if (axis == 180.0) return n.x == m_rect.left && std::fabs(n.y - cy) < 1.0;
    if (axis == 270.0) return std::fabs(n.x - cx) < 1.0 && n.y == m_rect.bottom;
    return false;
}

void CEllipse::BuildArcToAxis(double s, double e) {
    if (!OnAxis(e)) return;
    // The whole outline is built starting at s; the walk from the head finds the axis point e, and
    // the nodes after it are removed.
    BuildFullEllipse(s, m_nDirection);
    for (POSITION pos = m_nodes.GetHeadPosition(); pos; pos = m_nodes.NextOf(pos)) {
        if (!PassesAxisTest(m_nodes.GetAt(pos), e)) continue;
        while (m_nodes.GetTailPosition() != pos) m_nodes.RemoveTail();
        return;
    }
}

void CEllipse::BuildArcFromAxis(double s, double e) {
    if (!OnAxis(s)) return;
    // Here the outline is built from the end e. The nodes between the head and the axis point s
    // are removed and the head is then moved to the back, so the list begins at s.
    BuildFullEllipse(e, m_nDirection);
    const POSITION head = m_nodes.GetHeadPosition();
    for (POSITION pos = head; pos; pos = m_nodes.NextOf(pos)) {
        if (!PassesAxisTest(m_nodes.GetAt(pos), s)) continue;
        while (m_nodes.NextOf(head) && m_nodes.NextOf(head) != pos) m_nodes.RemoveAt(m_nodes.NextOf(head));
        break;
    }
    if (m_nodes.GetCount() >= 2) {
        const CurveNode h = m_nodes.RemoveHead();
        m_nodes.AddTail(h);
    }
}

void CEllipse::BuildArcInQuadrant(double s, double e) {
    const RECT& r = m_rect;
    double a = 0.0, b = 0.0, table[kTablePoints][2];
    if (!PrepareTable(a, b, table)) return;
    double ts = -1.0, te = -1.0;
    if (a > kSmallestSplitAxis && b > kSmallestSplitAxis) {
        ts = SplitParameter(s, a, b);
        te = SplitParameter(e, a, b);
    }
    const int segment = QuadrantSegment(Quadrant(s));
    // After both splits, first[0..3] runs from the segment's start to t1, rest[0..3] from t1 to
    // t2, and rest[4..7] from t2 to the segment's end.
    double piece[4][2], first[8][2], rest[8][2];
    SegmentOf(table, segment, piece);
    // The second split works on what is left after t1, so t2 is rescaled: 0.25 and 0.625 give
    // 0.375 / 0.75 = 0.5.
    const double t1 = std::min(ts, te), t2 = std::max(ts, te);
    // Split at the smaller parameter, then the rest at the larger one.
    const bool ok = t1 > 0.0 && t1 < 1.0 && t2 > 0.0 && t2 < 1.0 && t1 != t2 &&
                    SplitCubicBezierAt(piece, t1, first) &&
                    SplitCubicBezierAt(&first[4], (t2 - t1) / (1.0 - t1), rest);
    if (!ok) return BuildAxisEllipse(FallbackAxis(s), m_nDirection);
    const double cx = (static_cast<double>(r.left) + r.right) * 0.5;
    const double cy = (static_cast<double>(r.top) + r.bottom) * 0.5;
    std::vector<BPoint> list;
    auto add = [&](const double (*p)[2], int n) {
        for (int i = 0; i < n; ++i) list.push_back(BPoint{cx + p[i][0], cy - p[i][1]});
    };
    // A nonzero direction runs with falling builder angle. From 30 to 60 it must therefore go
    // through 0, 270, 180 and 90, which takes the tail piece, three whole segments and the front
    // piece; from 60 to 30 the piece between is enough.
    const bool longWay = (s < e && m_nDirection != 0) || (s > e && m_nDirection == 0);
    if (longWay) {
        add(&rest[4], kPointsPerSegment);
        for (int k = 1; k < kTableSegments; ++k)
            add(&table[((segment + k) % kTableSegments) * kPointsPerSegment], kPointsPerSegment);
        add(first, kPointsPerSegment);
    } else {
        add(rest, kPointsPerSegment);
    }
    // The list was put together in table order, which is the nonzero direction; the other one
    // needs it backwards.
    if (!m_nDirection) std::reverse(list.begin(), list.end());
    Emit(list);
}

void CEllipse::BuildArc(double s, double e, int direction) {
    s = SnapToAxis(s);
    e = SnapToAxis(e);
    // Both ends may snap to one axis although the span is not full: 359.95 and 0.05 both become 0,
    // and the result is a full ellipse.
    if (s == e) return BuildFullEllipse(s, direction);
    if (OnAxis(e)) return BuildArcToAxis(s, e);
    if (OnAxis(s)) return BuildArcFromAxis(s, e);
    const int qs = Quadrant(s);
    if (qs == Quadrant(e)) return BuildArcInQuadrant(s, e);
    // Through the first axis reached from s in the outline's direction.
    double g = direction ? (qs - 1) * 90.0 : qs * 90.0;
    if (g == kFullCircle) g = 0.0;
    BuildArcToAxis(s, g);
    CCurveNodeList saved;
    while (!m_nodes.IsEmpty()) saved.AddTail(m_nodes.RemoveHead());
    // The first part was moved out beforehand because the builders append to m_nodes and search it
    // from the head.
    BuildArcFromAxis(g, e);
    // The axis point g ends the first part and begins the second; one copy is dropped before the
    // saved nodes go back in front.
    if (!m_nodes.IsEmpty()) m_nodes.RemoveHead();
    while (!saved.IsEmpty()) m_nodes.AddHead(saved.RemoveTail());
}

void CEllipse::BuildNodes() {
    m_nodes.RemoveAll();
    if (!IsFullSpan(m_dStartAngle, m_dEndAngle)) {
        // Stored angles grow clockwise on screen, so they are subtracted from 360: a stored 30, at
        // the lower right, is builder angle 330.
        BuildArc(kFullCircle - m_dStartAngle, kFullCircle - m_dEndAngle, m_nDirection);
        if (m_nodes.IsEmpty()) return;
        if (m_bClosed) {
            // A pie is closed through the centre: the arc's end, the centre, then a second copy of
            // the first node.
            const CurveNode head = m_nodes.GetHead();
            m_nodes.AddTail(CurveNode((m_rect.left + m_rect.right) / 2, (m_rect.top + m_rect.bottom) / 2,
                                      kNodeCorner, 0));
            m_nodes.AddTail(head);
        }
    } else {
        BuildFullEllipse(kFullCircle - m_dStartAngle, m_nDirection);
    }
    CPolygon::DeselectAllNodes(this, FALSE);
}
