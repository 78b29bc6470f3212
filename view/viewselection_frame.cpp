// The selection frame of the drawing view and the marks of its current
// object: a dashed XOR frame widened by the handle size, with scale handles
// or rotate and skew glyphs, the node marks of the current object and its
// bounding frame. The view records what it drew, so that erasing draws the
// same figure again and a repaint draws the shown ones anew.
#include <cmath>
#include <numbers>

#include "document/drawingdoc.h"
#include "foundation/settings.h"
#include "lettering/text.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/win/windc.h"
#include "view/pointmarker.h"
#include "view/drawingview.h"
#include "view/viewselection.h"

namespace {

constexpr int kStyleRotate = 1;
constexpr double kCentreMarkRadius = 1.5;  // in handle half-sizes
constexpr int kArrowHead = 2;              // px of each arrow-head stroke
constexpr int kArcSteps = 4;

// A quarter arc of radius a about h bulging outwards (sx, sy), with a head
// at each end: the rotate glyph of a corner.
void XorCurvedArrow(CDC* dc, POINT h, int sx, int sy, int a) {
    const double mid = std::atan2(double(sy), double(sx));
    POINT arc[kArcSteps + 1];
    for (int i = 0; i <= kArcSteps; ++i) {
        const double t = mid - std::numbers::pi / 4 + (std::numbers::pi / 2) * i / kArcSteps;
        arc[i] = POINT{h.x + static_cast<int>(std::lround(a * std::cos(t))),
                       h.y + static_cast<int>(std::lround(a * std::sin(t)))};
    }
    dc->Polyline(arc, kArcSteps + 1);
    for (const POINT& end : {arc[0], arc[kArcSteps]}) {
        dc->MoveTo(end.x - kArrowHead, end.y);
        dc->LineTo(end.x, end.y);
        dc->MoveTo(end.x, end.y - kArrowHead);
        dc->LineTo(end.x, end.y);
    }
}

// A straight double arrow of half length a through h: horizontal for the
// top and bottom handles, vertical for the side ones.
void XorDoubleArrow(CDC* dc, POINT h, bool horizontal, int a) {
    const int ux = horizontal ? 1 : 0;
    const int uy = horizontal ? 0 : 1;
    const POINT p0 = {h.x - ux * a, h.y - uy * a};
    const POINT p1 = {h.x + ux * a, h.y + uy * a};
    dc->MoveTo(p0);
    dc->LineTo(p1);
    for (int s : {-1, 1}) {
        const POINT tip = s < 0 ? p0 : p1;
        const int bx = -s * ux * kArrowHead;
        const int by = -s * uy * kArrowHead;
        dc->MoveTo(tip.x + bx + uy * kArrowHead, tip.y + by + ux * kArrowHead);
        dc->LineTo(tip.x + bx / kArrowHead, tip.y + by / kArrowHead);
        dc->MoveTo(tip.x + bx - uy * kArrowHead, tip.y + by - ux * kArrowHead);
        dc->LineTo(tip.x + bx / kArrowHead, tip.y + by / kArrowHead);
    }
}

// The rotation-centre mark: a circle with a cross.
void XorCentreMark(CDC* dc, POINT c, int a) {
    const int r = static_cast<int>(std::lround(kCentreMarkRadius * a));
    dc->Ellipse(c.x - r, c.y - r, c.x + r + 1, c.y + r + 1);
    DrawCrossMark(dc, c.x, c.y, r);
}

constexpr int kSideX[8] = {-1, 0, 1, -1, 1, -1, 0, 1};
constexpr int kSideY[8] = {-1, -1, -1, 0, 0, 1, 1, 1};

// The handle figures at the eight points: hollow squares (scale) or the
// rotate and skew glyphs.
void XorHandles(CDC* dc, const POINT handles[8], int style, int a, bool cornersOnly) {
    for (int i = 0; i < 8; ++i) {
        const bool corner = kSideX[i] != 0 && kSideY[i] != 0;
        if (cornersOnly && !corner) continue;
        const POINT h = handles[i];
        if (style != kStyleRotate) dc->Rectangle(h.x - a, h.y - a, h.x + a + 1, h.y + a + 1);
        else if (corner) XorCurvedArrow(dc, h, kSideX[i], kSideY[i], a);
        else XorDoubleArrow(dc, h, kSideY[i] != 0, a);
    }
}

}  // namespace

void CViewSelection::DrawSelectionFrameOn(CDC* dc, int designCoords, int style, int /*reserved*/, RECT r, POINT centre,
                                        int withHandles) {
    if (!dc) return;
    if (designCoords) {
        m_view.Viewport().DesignRectToDevice(r);
        m_view.Viewport().DesignToDevice(centre);
    }
    const int a = m_nGenHandW2;
    CRect frame = NormalizedRect(r);
    frame.InflateRect(2 * a + 1, 2 * a + 1);
    m_view.Xor().DrawXorFrame(dc, 0, frame.left, frame.top, frame.right, frame.bottom, 1);
    if (!withHandles) return;
    POINT handles[8];
    FrameHandlePoints(frame, handles);
    CXorPenScope xor_(dc);
    XorHandles(dc, handles, style, a, false);
    if (style == kStyleRotate) XorCentreMark(dc, centre, a);
}

void CViewSelection::XorSelectionFrame(CDC* dc, const ShownFrame& f) {
    if (!m_bTextFourCorner) {
        DrawSelectionFrameOn(dc, 1, f.style, 0, f.rect, f.centre, 1);
        return;
    }
    // A single text shows its own turned box and handles.
    POINT corners[4];
    for (int i = 0; i < 4; ++i) {
        corners[i] = m_textQuad.corners[i];
        m_view.Viewport().DesignToDevice(corners[i]);
    }
    m_view.Xor().XorQuadFrame(dc, 0, corners, 0, 0);
    POINT handles[8];
    QuadHandlePoints(corners, handles);
    CXorPenScope xor_(dc);
    XorHandles(dc, handles, f.style, m_nGenHandW2, f.style == kStyleRotate);
}

void CViewSelection::DrawSelectionFrame() {
    if (m_shownFrame.shown || m_bSelFrameHidden || m_view.m_nSelCount <= 0 || !m_view.GetSafeHwnd()) return;
    m_shownFrame = ShownFrame{1, m_view.m_rcSelection, m_ptRotationCentre, m_nFrameMode};
    CClientDC dc(&m_view);
    XorSelectionFrame(&dc, m_shownFrame);
}

void CViewSelection::EraseSelectionFrame() {
    if (!m_shownFrame.shown) return;
    m_shownFrame.shown = 0;
    if (!m_view.GetSafeHwnd()) return;
    CClientDC dc(&m_view);
    XorSelectionFrame(&dc, m_shownFrame);
}

void CViewSelection::XorCurrentMarks(CDC* dc, int marks, int frame) {
    CObject* obj = CurrentObject();
    if (!obj || !dc) return;
    if (marks) {
        DrawContext ctx;
        m_view.Renderer().PrepareDrawContext(ctx, dc, 1, 0);
        if (DrawObjectNodeEditImage(&ctx, obj, nullptr)) m_bCurMarksShown ^= 1;
    }
    if (frame) {
        if (!m_shownCurrentFrame.shown) GetObjectRect(obj, m_shownCurrentFrame.rect);
        const RECT& r = m_shownCurrentFrame.rect;
        m_view.Xor().DrawXorFrame(dc, 1, r.left, r.top, r.right, r.bottom, 1);
        m_shownCurrentFrame.shown ^= 1;
    }
}

void CViewSelection::DrawCurrentObjectFrame() {
    if (m_shownCurrentFrame.shown || !CurrentObject() || !m_view.GetSafeHwnd()) return;
    CClientDC dc(&m_view);
    XorCurrentMarks(&dc, 0, 1);
}

int CViewSelection::HideCurrentMarks() {
    const int shown = (m_bCurMarksShown ? 1 : 0) | (m_shownCurrentFrame.shown ? 2 : 0);
    if (!shown || !CurrentObject() || !m_view.GetSafeHwnd()) return 0;
    CClientDC dc(&m_view);
    XorCurrentMarks(&dc, shown & 1, shown & 2 ? 1 : 0);
    return shown;
}

void CViewSelection::ShowCurrentMarks(int shown) {
    if (!shown || !CurrentObject() || !m_view.GetSafeHwnd()) return;
    CClientDC dc(&m_view);
    XorCurrentMarks(&dc, shown & 1 && !m_bCurMarksShown ? 1 : 0, shown & 2 && !m_shownCurrentFrame.shown ? 1 : 0);
}

void CViewSelection::ShowSelectionMarks(int show) {
    if (show) {
        DrawSelectionFrame();
        RedrawSelectionMarks(0);
        return;
    }
    EraseSelectionFrame();
    if (!m_view.GetSafeHwnd()) return;
    CClientDC dc(&m_view);
    XorCurrentMarks(&dc, m_bCurMarksShown, m_shownCurrentFrame.shown);
}

void CViewSelection::RecalcSelectionFrame(int redraw) {
    EraseSelectionFrame();
    UpdateSelectionState(0);
    if (redraw) DrawSelectionFrame();
}

void CViewSelection::RedrawSelectionMarks(int which) {
    if (which) {
        EraseSelectionFrame();
        DrawSelectionFrame();
        return;
    }
    if (!CurrentObject() || !m_view.GetSafeHwnd()) return;
    CClientDC dc(&m_view);
    // Off with what is shown, then the marks and frame as they are now.
    XorCurrentMarks(&dc, m_bCurMarksShown, m_shownCurrentFrame.shown);
    XorCurrentMarks(&dc, 1, 1);
}

void CViewSelection::UpdateTextQuadFrame() {
    m_textQuad.Clear();
    if (!m_bTextFourCorner) return;
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    CObjectPosArray selected;
    if (doc) doc->CollectSelectedPositions(selected);
    const auto* text = selected.GetSize() == 1 ? dynamic_cast<const CText*>(doc->GetObjectAtPos(selected[0])) : nullptr;
    const RECT& ref = text ? text->m_rcRef : m_view.m_rcSelection;
    if (text && !IsRectEmpty(&ref)) {
        // The text's own box turned with it.
        m_textQuad.SetFromRect(ref, text->m_mxFrame);
        return;
    }
    AffineMatrix identity;
    MatrixIdentity(identity);
    m_textQuad.SetFromRect(m_view.m_rcSelection, identity);
}

int CViewSelection::SetSelectionFrameHidden(int hidden) {
    const int old = m_bSelFrameHidden;
    // A frame on screen would stay there unrecorded once hidden.
    if (hidden) EraseSelectionFrame();
    m_bSelFrameHidden = hidden ? 1 : 0;
    return old;
}

void CViewSelection::RedrawShownOverlays(CDC* dc) {
    if (m_shownFrame.shown) XorSelectionFrame(dc, m_shownFrame);
    if (m_bCurMarksShown && CurrentObject()) {
        // The paint draws the outline of an object in node editing, never its marks.
        DrawContext ctx;
        m_view.Renderer().PrepareDrawContext(ctx, dc, 1, 0);
        DrawObjectNodeEditImage(&ctx, CurrentObject(), nullptr);
    }
    if (m_shownCurrentFrame.shown) {
        const RECT& r = m_shownCurrentFrame.rect;
        m_view.Xor().DrawXorFrame(dc, 1, r.left, r.top, r.right, r.bottom, 1);
    }
    if (m_view.Xor().m_bBlockEndShown) m_view.Xor().XorBlockEndMark(dc);
}
