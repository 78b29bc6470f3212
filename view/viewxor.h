// The drawing view's inverting overlays: lines, quads and frames, the track
// label, the start-point mark and the block-end mark, each drawn with
// inverted pixels so that drawing it again at the same place restores the
// picture; and the full-window cross hair (大光标), which lies over the
// picture on the screen only. The view owns one; callers reach it through
// CDrawingView::Xor(). The cross hair's state is this part's; the block-end
// mark's place stays in the view, which the tools and commands read.
#pragma once
#include "platform/base/cstring.h"
#include "platform/base/rect.h"

class CDC;
class CDrawingView;
struct DrawContext;

class CViewXorOverlays {
public:
    explicit CViewXorOverlays(CDrawingView& view) : m_view(view) {}
    CViewXorOverlays(const CViewXorOverlays&) = delete;
    CViewXorOverlays& operator=(const CViewXorOverlays&) = delete;

    // designCoords 1: the points are design units, 0 window pixels. Style 2
    // is dotted. markers: 3-px squares at the ends.
    void XorLine(CDC* dc, int designCoords, int x1, int y1, int x2, int y2, int style, int markers);
    void XorQuadFrame(CDC* dc, int designCoords, const POINT quad[4], int style, int markers);
    // Dashed: 4-px dashes every 5 px; sides shorter than 10 px solid.
    void DrawXorFrame(CDC* dc, int designCoords, int left, int top, int right, int bottom, int dashed);
    void DrawXorRect(CDC* dc, const RECT& design);
    // The text 2 px right of and 16 px below the point; size 0 means 12 px.
    void DrawTrackLabel(CDC* dc, POINT design, const CString& text, int fontSize);
    // The cross hair at the mouse: shown when hidden (with the setting on
    // and the mouse in the window), hidden when shown. It is never drawn
    // into the window's picture: PaintCrossHair lays it over the picture as
    // the window reaches the screen, so showing, moving or hiding it
    // repaints its two lines from the picture and cannot leave a mark,
    // whatever is drawn meanwhile.
    void ToggleCrossHair();
    // Hides the cross hair; only while it is shown.
    void EraseCrossHair() { ToggleCrossHair(); }
    int CrossHairShown() const { return m_bCrossHairShown; }
    // The cross hair's two lines at a window point: one pixel high across
    // the window, one pixel wide down it.
    void CrossHairLines(POINT client, CRect& row, CRect& column) const;
    // The screen shows the cross hair's lines at the point again (from the
    // picture, with or without the cross hair as it stands).
    void RepaintCrossHairLines(POINT client);
    // The cross hair over the part of the window's picture just put on the
    // screen.
    void PaintCrossHair(const RECT& rcDirty);
    void DrawStartPointMark(DrawContext& ctx, POINT design, int state);
    void DrawStartPointMarkAtCursor(DrawContext& ctx);
    void XorBlockEndMark(CDC* dc);
    void ClearBlockEndMark(int erase);
    void ToggleStitchCursorMark();

    int m_bCrossHairShown = 0;
    POINT m_ptCrossHair = {0, 0};  // client px
    // The end of the marked stitch block, in design units, and whether its
    // mark is on the screen.
    POINT m_ptBlockEnd = {0, 0};
    int m_bBlockEndShown = 0;

private:
    CDrawingView& m_view;
};
