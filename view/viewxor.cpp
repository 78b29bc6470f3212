// The inverting overlays of the drawing view: lines, quads and frames, the
// track label, the start-point mark and the block-end mark. Each inverts its
// pixels (R2_NOT), so that drawing it a second time at the same place
// restores the picture; those the view keeps on screen record that they are
// shown, and OnDraw draws them again after a repaint. The big cross hair is
// not one of them: it lies over the picture on the screen only.
#include <algorithm>
#include <cstdlib>

#include "document/drawingdoc.h"
#include "foundation/linkline.h"
#include "foundation/settings.h"
#include "lettering/labelfont.h"
#include "platform/win/windc.h"
#include "view/drawingview.h"
#include "view/viewxor.h"
#include "view/pointmarker.h"
// Qt last: its keywords would rename members of the document.
#include <QImage>
#include <QPainter>
#include <QWidget>

namespace {

constexpr int kDottedStyle = 2;     // XorLine style of a 1-px dotted pen
constexpr int kEndMarkHalf = 1;     // 3-px squares at segment ends
constexpr int kDashLength = 4;
constexpr int kDashPeriod = 5;
constexpr int kShortestDashedSide = 10;
constexpr int kLabelOffsetX = 2;
constexpr int kLabelOffsetY = 16;
constexpr int kDefaultLabelSize = 12;
constexpr int kStartCrossHalf = 3;  // a 7-px cross
constexpr int kStartCircleRadius = 5;
constexpr int kToolStartPoint = 40;
constexpr int kFirstNavigationTool = 2;
constexpr int kLastNavigationTool = 5;

void XorEndMark(CDC* dc, POINT p) {
    dc->Rectangle(p.x - kEndMarkHalf, p.y - kEndMarkHalf, p.x + kEndMarkHalf + 1, p.y + kEndMarkHalf + 1);
}

// One side from a towards b, its end pixel left to the next side; dashed
// sides as dashes of kDashLength every kDashPeriod pixels.
void XorSide(CDC* dc, POINT a, POINT b, bool dashed) {
    const int dx = b.x - a.x;
    const int dy = b.y - a.y;
    const int length = std::max(std::abs(dx), std::abs(dy));
    if (length == 0) return;
    if (!dashed || length < kShortestDashedSide) {
        dc->MoveTo(a);
        dc->LineTo(b);
        return;
    }
    const int sx = dx > 0 ? 1 : dx < 0 ? -1 : 0;
    const int sy = dy > 0 ? 1 : dy < 0 ? -1 : 0;
    for (int off = 0; off < length; off += kDashPeriod) {
        const int end = std::min(off + kDashLength, length);
        dc->MoveTo(a.x + sx * off, a.y + sy * off);
        dc->LineTo(a.x + sx * end, a.y + sy * end);
    }
}

// The nine handle points of a rectangle: corners, edge middles, centre.
void NineHandles(const CRect& r, POINT out[9]) {
    const int mx = (r.left + r.right) / 2;
    const int my = (r.top + r.bottom) / 2;
    const POINT pts[9] = {{r.left, r.top},    {mx, r.top},    {r.right, r.top},    {r.left, my}, {r.right, my},
                          {r.left, r.bottom}, {mx, r.bottom}, {r.right, r.bottom}, {mx, my}};
    std::copy(pts, pts + 9, out);
}

}  // namespace

void CViewXorOverlays::XorLine(CDC* dc, int designCoords, int x1, int y1, int x2, int y2, int style, int markers) {
    if (!dc) return;
    POINT a = {x1, y1};
    POINT b = {x2, y2};
    if (designCoords) {
        m_view.Viewport().DesignToDevice(a);
        m_view.Viewport().DesignToDevice(b);
    }
    CXorPenScope xor_(dc, style == kDottedStyle ? PS_DOT : PS_SOLID);
    dc->MoveTo(a);
    dc->LineTo(b);
    if (markers) {
        XorEndMark(dc, a);
        XorEndMark(dc, b);
    }
}

void CViewXorOverlays::XorQuadFrame(CDC* dc, int designCoords, const POINT quad[4], int style, int markers) {
    if (!dc || !quad) return;
    POINT p[5];
    for (int i = 0; i < 4; ++i) {
        p[i] = quad[i];
        if (designCoords) m_view.Viewport().DesignToDevice(p[i]);
    }
    p[4] = p[0];
    CXorPenScope xor_(dc, style == kDottedStyle ? PS_DOT : PS_SOLID);
    // Each side leaves its end pixel to the next, so no corner is inverted twice.
    for (int i = 0; i < 4; ++i) {
        dc->MoveTo(p[i]);
        dc->LineTo(p[i + 1]);
    }
    if (markers)
        for (int i = 0; i < 4; ++i) XorEndMark(dc, p[i]);
}

void CViewXorOverlays::DrawXorFrame(CDC* dc, int designCoords, int left, int top, int right, int bottom, int dashed) {
    if (!dc) return;
    POINT a = {left, top};
    POINT c = {right, bottom};
    if (designCoords) {
        m_view.Viewport().DesignToDevice(a);
        m_view.Viewport().DesignToDevice(c);
    }
    const CRect r = NormalizedRect(CRect(a.x, a.y, c.x, c.y));
    CXorPenScope xor_(dc);
    if (r.left == r.right || r.top == r.bottom) {
        // A flat frame is one line; going round it would invert it twice.
        XorSide(dc, r.TopLeft(), CPoint(r.right + (r.left == r.right ? 0 : 1), r.bottom + (r.top == r.bottom ? 0 : 1)),
                dashed != 0);
        return;
    }
    const POINT corners[5] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom},
                              {r.left, r.top}};
    for (int i = 0; i < 4; ++i) XorSide(dc, corners[i], corners[i + 1], dashed != 0);
}

void CViewXorOverlays::DrawXorRect(CDC* dc, const RECT& design) {
    DrawXorFrame(dc, 1, design.left, design.top, design.right, design.bottom, 0);
}

void CViewXorOverlays::DrawTrackLabel(CDC* dc, POINT design, const CString& text, int fontSize) {
    if (!dc || text.IsEmpty()) return;
    m_view.Viewport().DesignToDevice(design);
    const int size = fontSize > 0 ? fontSize : kDefaultLabelSize;
    // The stroke font inverts its lines itself: a second call erases the label.
    StrokeLabelFont::Builtin().Draw(dc, design.x + kLabelOffsetX, design.y + kLabelOffsetY, text.c_str(), 0,
                                    -size);
}

void CViewXorOverlays::CrossHairLines(POINT p, CRect& row, CRect& column) const {
    const CSize client = m_view.ClientSize();
    row.SetRect(0, p.y, client.cx, p.y + 1);
    column.SetRect(p.x, 0, p.x + 1, client.cy);
}

void CViewXorOverlays::RepaintCrossHairLines(POINT p) {
    CRect row, column;
    CrossHairLines(p, row, column);
    m_view.ShowImageRect(row);
    m_view.ShowImageRect(column);
}

void CViewXorOverlays::PaintCrossHair(const RECT& rcDirty) {
    if (!m_bCrossHairShown || !m_view.ClientWidget()) return;
    // Each line is the picture's own pixels under it, inverted: drawn from
    // the picture every time, never over what the screen showed before.
    const QImage& picture = m_view.ShownImage();
    const QRect dirty(rcDirty.left, rcDirty.top, rcDirty.right - rcDirty.left, rcDirty.bottom - rcDirty.top);
    CRect row, column;
    CrossHairLines(m_ptCrossHair, row, column);
    QPainter painter(m_view.ClientWidget());
    for (const CRect& line : {row, column}) {
        const QRect r = QRect(line.left, line.top, line.Width(), line.Height()).intersected(dirty);
        if (r.isEmpty()) continue;
        QImage inverted = picture.copy(r);
        inverted.invertPixels();
        painter.drawImage(r.topLeft(), inverted);
    }
}

void CViewXorOverlays::ToggleCrossHair() {
    if (!m_view.GetSafeHwnd()) return;
    if (m_bCrossHairShown) {
        m_bCrossHairShown = 0;
        RepaintCrossHairLines(m_ptCrossHair);
        return;
    }
    if (!m_bGlobalBigCrossCursor || !m_view.Input().m_bMouseInView) return;
    m_ptCrossHair = m_view.Input().m_ptMouse;
    m_bCrossHairShown = 1;
    RepaintCrossHairLines(m_ptCrossHair);
}

void CViewXorOverlays::DrawStartPointMark(DrawContext& ctx, POINT design, int state) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    CDC* dc = ctx.pDC;
    if (!dc || !doc || m_view.m_cursor.m_state.total <= 0 || IsRectEmpty(&doc->m_header.m_rcExtent)) return;
    POINT p = design;
    m_view.Viewport().DesignToDevice(p);
    RECT extent = doc->m_header.m_rcExtent;
    m_view.Viewport().DesignRectToDevice(extent);
    // The stitches' bounding rectangle, for the options page's "显示针迹边界矩形".
    if (g_embroiderySysParams.bWSES_ShowEmbRect && !IsRectEmpty(&doc->m_rcStitch))
        DrawXorFrame(dc, 1, doc->m_rcStitch.left, doc->m_rcStitch.top, doc->m_rcStitch.right, doc->m_rcStitch.bottom,
                     1);
    POINT handles[9];
    NineHandles(NormalizedRect(extent), handles);
    const int a = m_nGenHandW2;
    CXorPenScope xor_(dc);
    DrawCrossMark(dc, p.x, p.y, kStartCrossHalf);
    // The design's key points, for "设置(显示)关键点".
    const int keyPoints = g_embroiderySysParams.bWSES_ShowKeyPt ? 9 : 0;
    for (int i = 0; i < keyPoints; ++i) {
        const POINT& h = handles[i];
        const bool under = std::abs(p.x - h.x) <= a && std::abs(p.y - h.y) <= a;
        DrawPointMarker(dc, h.x, h.y, a, a, 0, 0);
        if (under && state == 1) {
            // The highlight inverts the box's inside as well.
            const RECT inside = {h.x - a + 1, h.y - a + 1, h.x + a, h.y + a};
            dc->InvertRect(&inside);
        }
    }
    dc->Ellipse(p.x - kStartCircleRadius, p.y - kStartCircleRadius, p.x + kStartCircleRadius + 1,
                p.y + kStartCircleRadius + 1);
}

void CViewXorOverlays::DrawStartPointMarkAtCursor(DrawContext& ctx) {
    const bool tool = m_view.m_nTool == kToolStartPoint ||
                      (m_view.m_nTool >= kFirstNavigationTool && m_view.m_nTool <= kLastNavigationTool);
    if (!m_view.PlacementPart().m_bStartPointInput || !tool) return;
    POINT p = m_view.Input().m_ptMouse;
    m_view.Viewport().DeviceToDesign(p);
    DrawStartPointMark(ctx, p, 0);
}

void CViewXorOverlays::XorBlockEndMark(CDC* dc) {
    POINT p = m_ptBlockEnd;
    m_view.Viewport().DesignToDevice(p);
    const int half = m_view.Viewport().GetMarkerHalfSize();
    CXorPenScope xor_(dc);
    DrawPointMarker(dc, p.x, p.y, half, half, 1, 0);
}

void CViewXorOverlays::ClearBlockEndMark(int erase) {
    if (m_bBlockEndShown && erase && m_view.GetSafeHwnd()) {
        CClientDC dc(&m_view);
        XorBlockEndMark(&dc);
    }
    m_bBlockEndShown = 0;
    m_ptBlockEnd = {0, 0};
}

void CViewXorOverlays::ToggleStitchCursorMark() { m_view.m_cursor.MarkCurrent(m_view.m_cursor.IsMarkShown() ? 0 : 1); }
