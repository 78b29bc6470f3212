/*
 * Turns a drag rectangle, a turn count and a growth factor into the cubic Bezier nodes of a spiral
 * that winds outward. The builders compute 4n + 1 quarter points, and QuartersToBezier puts two
 * controls into each quarter, which makes 12n + 1 points. RebuildNodes lends the builders the
 * shared work buffer and copies the result into the node list. Setting turns, kind or factor does
 * not move the nodes by itself, so RebuildNodes must follow; the two rectangle setters call it
 * themselves.
 */
#include "objects/shapes/spiral.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "foundation/recordio.h"
#include "geometry/angles.h"
#include "geometry/distance.h"
#include "platform/base/archive.h"
#include "shell/mainframeshared.h"

IMPLEMENT_SERIAL(CSpiral, CTBezier, 0)

namespace {
constexpr double kCornerWeight = 0.5555555555555556;
constexpr double kEndWeight = 0.4444444444444444;
// Growth per unit of the expansion factor above 1.
constexpr double kGrowthStep = 0.0011111111111111111;
constexpr int kQuarters = 4;
constexpr int kNodesPerTurn = 12;

int Trunc(double v) { return static_cast<int>(std::trunc(v)); }

// 5/9 of the corner and 4/9 of the end; a coordinate equal to the corner's
// is taken exactly.
POINT ControlPoint(const POINT& corner, const POINT& end) {
    POINT q;
    // Corner 0 and end 90 give about 40. Equal coordinates skip the sum because truncation could
    // lose a unit there and tilt a tangent that must stay level or upright.
    q.x = corner.x == end.x ? corner.x : Trunc(kCornerWeight * corner.x + kEndWeight * end.x);
    q.y = corner.y == end.y ? corner.y : Trunc(kCornerWeight * corner.y + kEndWeight * end.y);
    return q;
}

// The quarter points P0..P4n as Bezier points; firstControls replaces the
// controls of the first quarter when given.
int QuartersToBezier(const std::vector<POINT>& p, const POINT* firstControls, POINT* out) {
    int k = 0;
    const int quarters = static_cast<int>(p.size()) - 1;
    for (int j = 0; j < quarters; ++j) {
        const POINT& a = p[static_cast<size_t>(j)];
        const POINT& b = p[static_cast<size_t>(j + 1)];
        // The corner alternates because the curve runs level through one quarter point and upright
        // through the next. Both controls lie on the lines to this corner, so neighbouring
        // quarters join without a kink.
        const POINT c = j % 2 == 0 ? POINT{a.x, b.y} : POINT{b.x, a.y};
        out[k++] = a;
        if (j == 0 && firstControls) {
            out[k++] = firstControls[0];
            out[k++] = firstControls[1];
        } else {
            out[k++] = ControlPoint(c, a);
            out[k++] = ControlPoint(c, b);
        }
    }
    out[k++] = p.back();
    return k;
}

// Three points per quarter plus the closing one: 4 turns need 49.
int PointCount(int turns) { return kNodesPerTurn * turns + 1; }

// The Archimedean quarter points, with the x of the first quarter's controls.
std::vector<POINT> ArchimedeanPoints(const RECT& r, int n, int& e1, int& e2) {
    const double W = static_cast<double>(r.right) - r.left, H = static_cast<double>(r.bottom) - r.top;
    // The radius is h * t. The widest reach is 2n * pi to the right and (2n - 1) * pi to the left,
    // hence 4n - 1; upward and downward reaches add up to 4n - 2. For n = 1 the start lies a third
    // of the width from the left and a quarter of the height from the top.
    const double h = W / (g_pi * (4 * n - 1)), l = H / (g_pi * (4 * n - 2));
    const int x0 = r.left + Trunc((2 * n - 1) * g_pi * h);
    const int y0 = r.top + Trunc((2 * n - 1.5) * g_pi * l);
    std::vector<POINT> p{POINT{x0, y0}};
    for (int i = 1; i <= 2 * n; ++i) {
        for (double add : {g_pi / 2, g_pi}) {
            const double t = g_pi * (i - 1) + add;
            p.push_back(POINT{x0 + Trunc(h * t * std::cos(t)), y0 - Trunc(l * t * std::sin(t))});
        }
    }
    e1 = x0 + Trunc(h * (g_pi / 8) * std::cos(g_pi / 8));
    e2 = x0 + Trunc(h * (3 * g_pi / 8) * std::cos(3 * g_pi / 8));
    return p;
}

// Same contract as ArchimedeanPoints, but the radius is t * exp(k * t), so the gap between turns
// widens with k.
std::vector<POINT> ExponentialPoints(const RECT& r, int n, double k, int& e1, int& e2) {
    const double W = static_cast<double>(r.right) - r.left, H = static_cast<double>(r.bottom) - r.top;
    // Growth moves the outermost points a little past the axes. d counts steps of 2.5 degrees for
    // that shift: factor 50 gives k of about 0.054, so d = 3 and 7.5 degrees.
    const double d = k <= 0.05 ? 2.0 : (k <= 0.075 ? 3.0 : 5.0);
    const double A1 = (2 * n + d / 72) * g_pi, A2 = (2 * n - 1.5 + d / 72) * g_pi;
    const double E = std::exp(k * g_pi);
    auto radius = [k](double t) { return t * std::exp(k * t); };
    // The divisor is the radius at A1 plus the radius half a turn earlier, which is the unscaled
    // width. The next line does the same for the height with A2 and half a turn later.
    const double hx = W / ((A1 + (A1 - g_pi) / E) * std::cos(A1) * std::exp(k * A1));
    const double hy = H / ((A2 + (A2 + g_pi) * E) * std::sin(A2) * std::exp(k * A2));
    const int x0 = r.right - Trunc(A1 * std::cos(A1) * std::exp(k * A1) * hx);
    const int y0 = r.top + Trunc(A2 * std::sin(A2) * std::exp(k * A2) * hy);
    std::vector<POINT> p{POINT{x0, y0}};
    auto add = [&](double t) {
        p.push_back(POINT{x0 + Trunc(hx * radius(t) * std::cos(t)), y0 - Trunc(hy * radius(t) * std::sin(t))});
    };
    const double phase = d * g_pi / 72;
    for (int i = 1; i <= 2 * n; ++i) {
        // The first half turn has no axis point because the start stands for it, and the last adds
        // the closing point without the shift. One turn thus yields 4n + 1 = 5 points, the number
        // PointCount relies on.
        if (i > 1) add(g_pi * (i - 1) + phase);
        add(g_pi * (i - 1) + g_pi / 2 + phase);
        if (i == 2 * n) add(2 * n * g_pi);
    }
    e1 = x0 + Trunc(hx * radius(11 * g_pi / 36) * std::cos(11 * g_pi / 36));
    e2 = x0 + Trunc(hx * radius(g_pi / 2));
    return p;
}
}  // namespace

CSpiral::CSpiral() {
    InitParametric(kTypeCode);
    MatrixIdentity(m_matrix);
}

CSpiral::CSpiral(const CSpiral* parameterSource) : CSpiral() {
    if (!parameterSource) return;
    CopyStyleFrom(parameterSource);
    m_nTurns = parameterSource->m_nTurns;
    m_nKind = parameterSource->m_nKind;
    m_nFactor = parameterSource->m_nFactor;
}

void CSpiral::Serialize(CArchive& ar) {
    // With another version the spiral's own fields are not read and keep their values.
    if (CCurve::SerializeBody(ar) != CCurve::kCurrentVersion) return;
    RecordIO io(ar, "CSpiral");
    io.Version0();
    io.Int(m_nTurns);
    // A stored count beyond what the page allows would build a huge outline.
    if (io.IsLoading() && (m_nTurns < 0 || m_nTurns > kMaxTurns))
        AfxThrowArchiveException(CArchiveException::badCount, nullptr, "CSpiral turns");
    io.Int(m_nKind);
    io.Int(m_nFactor);
    SerializeRect(io, m_rect);
    SerializeMatrix(ar, m_matrix);
}

void CSpiral::CopyFrom(const CSpiral* source) {
    if (!source || source == this) return;
    CCurve::CopyFrom(source);
    m_nTurns = source->m_nTurns;
    m_nKind = source->m_nKind;
    m_nFactor = source->m_nFactor;
    m_rect = source->m_rect;
    MatrixCopy(m_matrix, source->m_matrix);
}

// Leaves rectangle, matrix and nodes alone. A nonzero result tells the caller that style or a
// parameter changed.
int CSpiral::CopyParamsFrom(const CSpiral* source) {
    if (!source) return 0;
    int changed = CopyStyleFrom(source);
    for (auto [field, value] : {std::pair{&m_nTurns, source->m_nTurns}, std::pair{&m_nKind, source->m_nKind},
                                std::pair{&m_nFactor, source->m_nFactor}}) {
        if (*field != value) {
            *field = value;
            changed = 1;
        }
    }
    return changed;
}

void CSpiral::SetTrackingRect(int x1, int y1, int x2, int y2, BOOL square) {
    POINT to{x2, y2};
    if (square) SnapToDiagonal(POINT{x1, y1}, to);
    m_rect = RECT{x1, y1, to.x, to.y};
    RebuildNodes();
}

void CSpiral::SetBoundingRect(int x1, int y1, int x2, int y2, BOOL square) {
    SetTrackingRect(x1, y1, x2, y2, square);
    // The bounds are taken from the nodes, so this must come after the rebuild.
    RecalcBoundsFromNodes(TRUE);
    SetNodeEditMode(FALSE);
}

int CSpiral::BuildEquidistantSpiral(const RECT& r, int n, POINT* out, int capacity) {
    if (n <= 0) {
        // No turn: only the starting point, which for n = 0 lies at the
        // bottom edge's middle.
        if (capacity < 1) return 0;
        out[0] = POINT{(r.left + r.right) / 2, r.bottom};
        return 1;
    }
    // Checked before anything is written, so a short buffer stays untouched.
    if (capacity < PointCount(n)) return 0;
    const double W = static_cast<double>(r.right) - r.left, H = static_cast<double>(r.bottom) - r.top;
    // Both sizes are signed, so a rectangle dragged leftward or upward gives a mirrored spiral.
    // For n = 1 and a 400 by 300 rectangle at the origin both steps are 100, and the quarter
    // points are (200,100), (100,0), (0,100), (200,300) and (400,100).
    const double sx = W / (kQuarters * n), sy = H / (kQuarters * n - 1);
    const int m = 2 * n - 1;
    const int cx = (r.left + r.right) / 2;
    const int X = Trunc(r.left + m * sx), Y = Trunc(r.top + m * sy);
    std::vector<POINT> p{POINT{cx, r.top + Trunc(m * sy)}};
    for (int i = 0; i < n; ++i) {
        // t counts the turns still to come outside this one; at 0 the points touch the rectangle's
        // edges.
        const int t = n - 1 - i;
        p.push_back(POINT{X, Trunc(r.top + 2 * t * sy)});
        p.push_back(POINT{Trunc(r.left + 2 * t * sx), Y});
        p.push_back(POINT{cx, Trunc(r.bottom - 2 * t * sy)});
        p.push_back(POINT{Trunc(r.right - 2 * t * sx), Y});
    }
    return QuartersToBezier(p, nullptr, out);
}

int CSpiral::BuildExpandingSpiral(const RECT& r, int n, int factor, POINT* out, int capacity) {
    if (n <= 0) return BuildEquidistantSpiral(r, n, out, capacity);
    if (capacity < PointCount(n)) return 0;
    const double k = (factor - 1) * kGrowthStep;
    int e1 = 0, e2 = 0;
    // Factor 1 gives exactly 0 and so the evenly spaced spiral; other factors take the exponential
    // form.
    const std::vector<POINT> p = k == 0.0 ? ArchimedeanPoints(r, n, e1, e2) : ExponentialPoints(r, n, k, e1, e2);
    // Taking the heights of the first two quarter points keeps the curve level at both ends of the
    // first quarter.
    const POINT controls[2] = {POINT{e1, p[0].y}, POINT{e2, p[1].y}};
    return QuartersToBezier(p, controls, out);
}

void CSpiral::RebuildNodes() {
    // Without a work buffer the old nodes stay as they are.
    if (!g_mainWorkBuffer.bExists || !g_mainWorkBuffer.pData) return;
    auto* buffer = static_cast<POINT*>(g_mainWorkBuffer.pData);
    const int capacity = static_cast<int>(std::min<size_t>(g_mainWorkBuffer.nSize / sizeof(POINT), INT32_MAX));
    // Limits the request to 100 turns, or 1201 points, whatever the field holds.
    const int turns = std::max(0, std::min(m_nTurns, kMaxTurns));
    const int count = m_nKind == kExpanding ? BuildExpandingSpiral(m_rect, turns, m_nFactor, buffer, capacity)
                                            : BuildEquidistantSpiral(m_rect, turns, buffer, capacity);
    if (count <= 0) {
        m_nodes.RemoveAll();
        return;
    }
    POSITION pos = m_nodes.GetHeadPosition();
    for (int i = 0; i < count; ++i) {
        // Indices 0, 3, 6 and so on are points on the curve; the two between are controls, in the
        // order QuartersToBezier writes them.
        const CurveNode node(buffer[i].x, buffer[i].y, i % 3 == 0 ? kNodeCorner : kNodeCubicControl, 0);
        if (pos) m_nodes.GetNext(pos) = node;
        else m_nodes.AddTail(node);
    }
    while (pos) {
        // pos is now the first surplus node: going from 4 turns to 2 removes 24. It must move on
        // before its node is removed, since removal invalidates the position.
        const POSITION gone = pos;
        m_nodes.GetNext(pos);
        m_nodes.RemoveAt(gone);
    }
}

CTBezier* CSpiral::ToBezier() const {
    auto* b = new CTBezier;
    b->m_header = m_header;
    // Must follow the header copy, which brings in the spiral's own type.
    b->m_header.type = CTBezier::kTypeCode;
    b->m_style = m_style;
    b->m_bClosed = m_bClosed;
    b->m_nEndCode = m_nEndCode;
    for (POSITION pos = m_nodes.GetHeadPosition(); pos;) b->m_nodes.AddTail(m_nodes.GetNext(pos));
    b->m_bSelected = m_bSelected;
    b->m_bNodeEditing = m_bSelected;
    return b;
}
