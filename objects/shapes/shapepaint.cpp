// Drawing the simple shapes and their node marks.
#include <cmath>
#include <memory>

#include "foundation/colors.h"
#include "foundation/devsettings.h"
#include "foundation/settings.h"
#include "foundation/units.h"
#include "foundation/viewmapping.h"
#include "geometry/angles.h"
#include "geometry/distance.h"
#include "objects/shapes/circle.h"
#include "objects/drawpenbrush.h"
#include "objects/shapes/line.h"
#include "objects/shapes/point.h"
#include "objects/shapes/polygon.h"
#include "objects/shapes/rectangle.h"
#include "objects/shapes/shapedraw.h"
#include "objects/shapes/trapezium.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobj.h"
#include "shell/mainframeshared.h"
#include "view/drawcontext.h"

namespace {
// About 0.5523, the usual share for drawing a quarter circle with one cubic Bezier: each control
// point lies that far from its arc end towards the corner. With arc ends 100 units from the
// corner, the control points sit about 55 units along.
const double kBezierFactor = 4.0 / 3.0 * (std::sqrt(2.0) - 1.0);
// Node marks of the rectangle in outline order, and their mark kinds.
constexpr int kOutlineOrder[CRectangle::kNodeCount] = {0, 1, 3, 5, 7, 6, 4, 2};
// The dot is sized in window units, so it keeps its size at every zoom.
constexpr int kCentreDotRadius = 2;
constexpr int kCentreDotMinRadius = 3;
constexpr int kCircleDotRole = 200;
constexpr double kCrossMarkScale = 1.5;

// Node 0 gives kind 0, node 2 gives kind 2 and the other six give kind 1, so nodes 0 and 2 can be
// told apart in the marks.
int RectangleMarkKind(int node) { return node == 0 ? 0 : (node == 2 ? 2 : 1); }

// The callers compare window positions, so nodes that differ in the document can count as the same
// once they are mapped to one pixel.
bool Same(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }

template <class Shape>
shape::DrawCallbacks CallbacksOf(Shape& s, DrawContext* ctx) {
    // Both callbacks hold the shape by reference and must not outlive it. The second one enters
    // the shape's whole Draw again with the same context, including its call to RunDrawFrame.
    return shape::DrawCallbacks{[&s](int dx, int dy) { s.Offset(dx, dy); }, [&s, ctx] { s.Draw(ctx); }};
}
}  // namespace

// ---- line ------------------------------------------------------------------------

int CLine::Draw(DrawContext* ctx) {
    // The count is tested first, so an empty line never starts the draw frame.
    if (m_nCount < 1 || !shape::RunDrawFrame(ctx, m_header, m_style, m_bNodeEdit, CallbacksOf(*this, ctx))) return 0;
    // A cross line shows only while its nodes are edited; a single point
    // is never drawn.
    if ((m_style.role == kCrossLineRole && !m_bNodeEdit) || m_nCount < kMaxPoints || !ctx->pDC) return 0;
    CDC* dc = ctx->pDC;
    CROP2Guard rop(dc, m_bNodeEdit ? R2_XORPEN : dc->GetROP2());
    // In XOR mode the pen holds the colour XOR the background, so that it shows the true colour on
    // the background: 0x0000FF on 0xFFFFFF gives a pen of 0xFFFF00, and XOR with white gives
    // 0x0000FF again. A second identical draw restores the pixels.
    CPen own(PS_SOLID, 1, m_bNodeEdit ? (m_style.colour ^ ctx->background) : m_style.colour);
    // The line's own colour is used only for role 0. The guard is declared after the pen and so is
    // destroyed before it; GDI must not delete a pen that is still selected.
    CPenGuard pen(dc, m_style.role == 0 ? &own : &g_penDirectionHand);
    const POINT a = shape::ToWindow(*ctx, m_pt[0]);
    const POINT b = shape::ToWindow(*ctx, m_pt[1]);
    if (!Same(a, b)) {
        dc->MoveTo(a);
        dc->LineTo(b);
    }
    return 1;
}

// The range must lie within 0 to 1, but may reach past the points that exist: 0 to 1 on a line
// with a single point draws one mark.
int CLine::DrawNodeMarks(DrawContext* ctx, int first, int last) {
    if (!ctx || m_nCount < 1 || first < 0 || first > 1 || last > 1 || last < first) return 0;
    shape::XorMarks marks(*ctx, &g_penDirectionHand);
    if (m_style.role == kCrossLineRole && g_bCrossLineMarks) {
        // Turned marks along the line, larger by half.
        const int h = RoundToNearest(kCrossMarkScale * m_nShapeHandW2);
        const POINT w0 = shape::ToWindow(*ctx, m_pt[0]);
        // A missing second point takes the place of the first, which leaves the turned case off
        // and the angle at zero.
        const POINT w1 = m_nCount > 1 ? shape::ToWindow(*ctx, m_pt[1]) : w0;
        const bool turned = m_nCount > 1 && !Same(w0, w1);
        // Window y grows downwards, so the y difference is reversed to get an angle with y up.
        // From (10,50) to (10,20) the vector is (0,30).
        const double a = turned ? AngleOfVector(w1.x - w0.x, w0.y - w1.y) : 0.0;
        for (int i = first; i <= last && i < m_nCount; ++i) {
            const bool selected = m_bNodeSelected[i] != 0;
            // The mark at the first point is turned by half a circle against the one at the
            // second, so the two face opposite ways. Without a direction the marks are told apart
            // by kinds 1 and 2 instead.
            if (turned) marks.Rotated(i ? w1 : w0, h, 0, i ? a : a - g_pi, selected);
            else marks.Rotated(i ? w1 : w0, h, i ? 2 : 1, 0.0, selected);
        }
        return 1;
    }
    // A cross line gets here only while g_bCrossLineMarks is off, and it then keeps both squares
    // even where they coincide. The starting value is never compared, because the test needs i >
    // first.
    POINT before{};
    for (int i = first; i <= last && i < m_nCount; ++i) {
        const POINT w = shape::ToWindow(*ctx, m_pt[i]);
        // Two points on one window position give one mark.
        if (m_style.role != kCrossLineRole && i > first && Same(w, before)) continue;
        marks.Square(w, m_nShapeHandW2, m_bNodeSelected[i] != 0);
        before = w;
    }
    return 1;
}

// Draws a line while it is being entered, without RunDrawFrame and for any role. The segment is
// drawn with XOR, so a second call with unchanged points removes it. With one point there can be
// marks but no segment. The result is the number of points, not a success flag.
int CLine::DrawInput(DrawContext* ctx, BOOL withMarks) {
    if (m_nCount < 1) return 0;
    if (withMarks) DrawAllNodeMarks(ctx);
    if (m_nCount == kMaxPoints && ctx && ctx->pDC) {
        CROP2Guard rop(ctx->pDC, R2_XORPEN);
        CPen pen(PS_SOLID, 1, m_style.colour ^ ctx->background);
        CPenGuard guard(ctx->pDC, &pen);
        ctx->pDC->MoveTo(shape::ToWindow(*ctx, m_pt[0]));
        ctx->pDC->LineTo(shape::ToWindow(*ctx, m_pt[1]));
    }
    return m_nCount;
}

// Passes FALSE to DrawInput because the marks follow here; TRUE would draw them twice. Nothing is
// drawn until both points are set.
int CLine::DrawInputWithMarks(DrawContext* ctx) {
    if (m_nCount < kMaxPoints) return 0;
    DrawInput(ctx, FALSE);
    return DrawAllNodeMarks(ctx);
}

// ---- point -----------------------------------------------------------------------

int CPOINT::Draw(DrawContext* ctx) {
    if (m_nCount < 1 || !shape::RunDrawFrame(ctx, m_header, m_style, m_bNodeEdit, CallbacksOf(*this, ctx))) return 0;
    // Entry and exit points show only as node marks; in node editing the
    // marks come from DrawNodeMarks.
    if (IsGuideRole() || m_bNodeEdit) return 0;
    // A plain point has no outline of its own: its square mark is its picture. The range 0 to 0 is
    // the only one DrawNodeMarks accepts.
    return DrawNodeMarks(ctx, 0, 0);
}

int CPOINT::DrawNodeMarks(DrawContext* ctx, int first, int last) {
    if (!ctx || m_nCount < 1 || first != 0 || last != 0) return 0;
    shape::XorMarks marks(*ctx, &g_penShapeHand);
    const POINT w = shape::ToWindow(*ctx, POINT{m_x, m_y});
    const int s = m_nShapeHandW2;
    const int d = 2 * s;
    const bool selected = m_bNodeSelected != 0;
    if (m_style.role == kEntryRole) {
        // A box with a notch from the top edge down to the point itself. For w = (100,100) and s =
        // 3 it runs (94,94), (100,100), (106,94), (106,106), (94,106) and back to (94,94).
        const POINT pts[6] = {{w.x - d, w.y - d}, {w.x, w.y}, {w.x + d, w.y - d},
                              {w.x + d, w.y + d}, {w.x - d, w.y + d}, {w.x - d, w.y - d}};
        marks.Outline(pts, 6, selected);
    } else if (m_style.role == kExitRole) {
        // The same box with the notch in the bottom edge, so entry and exit differ only in the
        // side that is cut. The first point is repeated at the end to close the outline.
        const POINT pts[6] = {{w.x - d, w.y - d}, {w.x + d, w.y - d}, {w.x + d, w.y + d},
                              {w.x, w.y},         {w.x - d, w.y + d}, {w.x - d, w.y - d}};
        marks.Outline(pts, 6, selected);
    } else {
        marks.Square(w, s, selected);
    }
    return 1;
}

// ---- rectangle and trapezium -------------------------------------------------------

int CRectangle::Draw(DrawContext* ctx) {
    if (!shape::RunDrawFrame(ctx, m_header, m_style, m_bNodeEdit, CallbacksOf(*this, ctx)) || !ctx->pDC) return 0;
    POINT nodes[kNodeCount];
    POINT corners[5];
    for (int i = 0; i < kNodeCount; ++i) nodes[i] = shape::ToWindow(*ctx, m_ptNodes[i]);
    // The corner points are mapped only for a nonzero percent. With zero the outline is drawn from
    // the nodes alone, and these entries are not read.
    for (int i = 0; i < 5; ++i) corners[i] = m_nCornerPercent ? shape::ToWindow(*ctx, m_ptCorners[i]) : POINT{};
    CDrawPenBrush guard(this, &m_style, &m_header, m_bNodeEdit, TRUE, ctx);
    guard.Prepare(TRUE);
    DrawOutlinePath(*ctx, nodes, corners);
    guard.FillPath();
    // The outline is issued once for the fill and once more for each pen that is selected, always
    // from the same mapped points, so the passes lie exactly on each other.
    if (guard.SelectWidePen()) DrawOutlinePath(*ctx, nodes, corners);
    if (guard.SelectStandardPen()) DrawOutlinePath(*ctx, nodes, corners);
    guard.Restore();
    return 1;
}

// Sharp corners need only nodes 0, 1, 5 and 6, one from each pair. Rounded corners use all eight
// nodes: line to 1, curve to 3, line to 5, curve to 7, line to 6, curve to 4, line to 2, curve
// back to 0.
void CRectangle::DrawOutlinePath(DrawContext& ctx, const POINT n[kNodeCount], const POINT c[5]) {
    CDC* dc = ctx.pDC;
    dc->MoveTo(n[0]);
    if (m_nCornerPercent == 0) {
        for (int k : {1, 5, 6, 0}) dc->LineTo(n[k]);
        return;
    }
    struct Corner {
        int from, to, corner;
    };
    constexpr Corner kCorners[] = {{1, 3, 1}, {5, 7, 2}, {6, 4, 3}, {2, 0, 0}};
    for (const Corner& k : kCorners) {
        dc->LineTo(n[k.from]);
        // PolyBezierTo starts at the current position, which the LineTo above has put on the first
        // arc end. The three points are the two controls and the other arc end.
        const POINT bezier[3] = {InterpolatePoint(n[k.from], c[k.corner], kBezierFactor),
                                 InterpolatePoint(n[k.to], c[k.corner], kBezierFactor), n[k.to]};
        dc->PolyBezierTo(bezier, 3);
    }
}

// The mapped inner points are stored in the object on every call, also when rounded corners hand
// the drawing over to CRectangle. Without rounding, two straight sides and two arcs are drawn.
void CTrapezia::DrawOutlinePath(DrawContext& ctx, const POINT n[kNodeCount], const POINT c[5]) {
    for (int i = 0; i < 2; ++i) m_ptInnerWnd[i] = shape::ToWindow(ctx, m_ptInner[i]);
    if (m_nCornerPercent > 0) {
        CRectangle::DrawOutlinePath(ctx, n, c);
        return;
    }
    const POINT& il = m_ptInnerWnd[0];
    const POINT& ir = m_ptInnerWnd[1];
    const POINT& ol = n[6];
    // Spelled with a double r because "or" is a reserved word in C++.
    const POINT& orr = n[5];
    RECT inner{};
    RECT outer{};
    ComputeArcBoxes(il, ir, ol, orr, &inner, &outer);
    CDC* dc = ctx.pDC;
    dc->MoveTo(il);
    dc->LineTo(ol);
    // Arc neither uses nor moves the current position, so the second side needs its own MoveTo.
    // The order of start and end point matters: swapped, Arc would draw the rest of the ellipse.
    dc->Arc(inner.left, inner.top, inner.right, inner.bottom, il.x, il.y, ir.x, ir.y);
    dc->MoveTo(ir);
    dc->LineTo(orr);
    dc->Arc(outer.left, outer.top, outer.right, outer.bottom, ol.x, ol.y, orr.x, orr.y);
}

// Walking in outline order puts the two nodes of a corner next to each other, so comparing with
// the last mark finds most duplicates. Only the pair 2 and 0 is split between the end and the
// start, hence the extra test against the first node. When all four pairs coincide, marks remain
// for nodes 0, 1, 5 and 6.
int CRectangle::DrawNodeMarks(DrawContext* ctx) {
    if (!ctx) return 0;
    shape::XorMarks marks(*ctx, &g_penShapeHand);
    POINT before{};
    const POINT first = shape::ToWindow(*ctx, m_ptNodes[0]);
    for (int k = 0; k < kNodeCount; ++k) {
        const int node = kOutlineOrder[k];
        const POINT w = shape::ToWindow(*ctx, m_ptNodes[node]);
        // The two nodes of a sharp corner give one mark.
        if (k > 0 && (Same(w, before) || (node == 2 && Same(w, first)))) continue;
        marks.NodeMark(m_ptNodes[node], RectangleMarkKind(node), m_bNodeSelected[node] != 0);
        before = w;
    }
    return 1;
}

// Passing the same node twice, or two nodes on one window position, gives a single mark with the
// kind and selection state of a.
void CRectangle::DrawNodePairMarks(DrawContext* ctx, int a, int b) {
    if (!ctx || a < 0 || a >= kNodeCount || b < 0 || b >= kNodeCount) return;
    shape::XorMarks marks(*ctx, &g_penShapeHand);
    marks.NodeMark(m_ptNodes[a], RectangleMarkKind(a), m_bNodeSelected[a] != 0);
    if (!Same(shape::ToWindow(*ctx, m_ptNodes[a]), shape::ToWindow(*ctx, m_ptNodes[b])))
        marks.NodeMark(m_ptNodes[b], RectangleMarkKind(b), m_bNodeSelected[b] != 0);
}

// The first Draw must run while the old corners are still in place, and the second shows the new
// ones. The result is the rectangle from SetCornerPercent.
RECT CRectangle::SetCornerPercentRedraw(DrawContext* ctx, int percent) {
    Draw(ctx);
    const RECT r = SetCornerPercent(percent);
    Draw(ctx);
    return r;
}

// ---- circle ------------------------------------------------------------------------

int CCircle::Draw(DrawContext* ctx) {
    if (!shape::RunDrawFrame(ctx, m_header, m_style, m_bNodeEdit, CallbacksOf(*this, ctx)) || !ctx->pDC) return 0;
    CDC* dc = ctx->pDC;
    const POINT c = shape::ToWindow(*ctx, POINT{m_cx, m_cy});
    // The radius is mapped as a length and rounded once, so the box around the centre has the same
    // half width on all sides.
    double scaled = m_radius;
    MapDocToClientLength(scaled, ctx->mapping);
    const int r = RoundToNearest(scaled);
    // Always filled through a path: the same result on every platform.
    CDrawPenBrush guard(this, &m_style, &m_header, m_bNodeEdit, TRUE, ctx);
    guard.Prepare(TRUE);
    dc->Ellipse(c.x - r, c.y - r, c.x + r, c.y + r);
    guard.FillPath();
    if (guard.SelectWidePen()) dc->Ellipse(c.x - r, c.y - r, c.x + r, c.y + r);
    if (guard.SelectStandardPen()) dc->Ellipse(c.x - r, c.y - r, c.x + r, c.y + r);
    // A radius of 3 gets no dot; from 4 on the dot spans two units on each side of the centre, so
    // it stays inside the outline.
    if (r > kCentreDotMinRadius && (m_style.role == 0 || m_style.role == kCircleDotRole) &&
        g_graphSettings.iDrawCircleMode) {
        CBrush dot;
        dot.CreateSolidBrush(m_style.colour);
        CBrushGuard brush(dc, &dot);
        dc->Ellipse(c.x - kCentreDotRadius, c.y - kCentreDotRadius, c.x + kCentreDotRadius, c.y + kCentreDotRadius);
    }
    guard.Restore();
    return 1;
}

// The last key point is the start point. It is marked even where it covers another key point, and
// by NodeMark rather than a square. The others are skipped when they fall on the mark drawn before
// them.
int CCircle::DrawNodeMarks(DrawContext* ctx, int first, int last) {
    if (!ctx || last < first || first < 0 || last >= kKeyPointCount) return 0;
    shape::XorMarks marks(*ctx, &g_penShapeHand);
    POINT before{};
    for (int i = first; i <= last; ++i) {
        const POINT w = shape::ToWindow(*ctx, m_keyPoints[i]);
        const bool start = i == kKeyPointCount - 1;
        if (i > first && !start && Same(w, before)) continue;
        if (start) marks.NodeMark(m_keyPoints[i], 0, m_bNodeSelected[i] != 0);
        else marks.Square(w, m_nShapeHandW2, m_bNodeSelected[i] != 0);
        before = w;
    }
    return 1;
}

void CCircle::SetRadiusRedraw(RECT* out, DrawContext* ctx, double r) {
    Draw(ctx);
    SetRadius(out, r);
    Draw(ctx);
}

void CCircle::DrawWithStarPreview(DrawContext* ctx, double step) {
    Draw(ctx);
    // The star is a temporary object owned here and freed on return. If none can be made, the
    // circle alone stays drawn.
    std::unique_ptr<CPolygon> star(ToStarPolygon(step));
    if (!star) return;
    // Role, colours and the node editing state are taken over so that the star is drawn in the
    // same manner as its circle.
    star->m_style.role = m_style.role;
    star->m_style.colour = m_style.colour;
    star->m_style.paletteIndex = m_style.paletteIndex;
    star->m_bNodeEditing = m_bNodeEdit;
    star->Draw(ctx, 0);
}
