/*
 * Scales a list of objects into a small bitmap for a dialog control and converts points of that
 * picture back to design units. ComputeThumbnailMapping is the shared core: drawing and
 * back-conversion both take their scale and offsets from it, so they agree only when given the
 * same list, window size and cell size. Showing a thumbnail takes the control's rectangle, renders
 * into the caller's bitmap and hands that bitmap to the control. Nothing is kept between calls.
 */
#include "view/objectlistview.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/objectlist.h"
#include "foundation/units.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/base/collections.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobj.h"
#include "platform/win/controls/controls.h"
#include "platform/win/controls/ctrlmsg.h"
#include "platform/win/cwnd.h"
#include "shell/framedraw.h"
#include "view/drawcontext.h"
#include "view/drawingview.h"

int GetWindowInt(const CWnd* wnd) {
    if (!wnd) return 0;
    const CString text = wnd->GetWindowText();
    // Text that does not start with a number also gives 0, so callers cannot tell it from a field
    // holding 0.
    return std::atoi(text);
}

void SetWindowInt(CWnd* wnd, int value) {
    if (!wnd) return;
    CString text;
    text.Format("%d", value);
    wnd->SetWindowText(text);
}

namespace {

// Room the cell keeps around the drawing, and the step from the window's
// smaller side to a default cell.
constexpr int kCellMarginX = 8;
constexpr int kCellMarginY = 6;
constexpr int kDefaultCellInset = 10;
constexpr int kDefaultCellInsetAbove = 20;
constexpr int kPenWidth = 1;

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

// A cell term: no extent gives 0 and so a scale of 0. A cell smaller than
// its margin gives 0 too rather than a mirrored drawing.
double FitTerm(int cell, int margin, int extent) {
    // A cell of 64 with margin 8 and an extent of 560 gives 0.1.
    if (extent <= 0) return 0.0;
    return std::max(0.0, static_cast<double>(cell - margin) / extent);
}

// The drawing context of a thumbnail, prepared as the main frame prepares
// every picture drawn outside the views: the display state of the design
// being edited with the pens of its thread colours, so that stitch objects
// drawn in their own pens show their threads.
void PrepareThumbnailContext(DrawContext& ctx, FrameDrawState& state, CDC* dc, const RECT& window,
                             const ViewMapping& mapping, COLORREF background) {
    InitDrawContext(ctx, dc, background);
    ctx.mapping = mapping;
    // The display state comes from the active view's design, which need not hold the listed
    // objects. Without a view the context is prepared with no document.
    CDrawingView* view = GetActiveDrawingView();
    InitStitchDrawContext(ctx, state, view ? view->GetDrawingDoc() : nullptr);
    // The rectangle starts at 0, 0 because the bitmap does, even when window holds screen
    // coordinates.
    ctx.clientRect = CRect(0, 0, Width(window), Height(window));
}

}  // namespace

ViewMapping ComputeThumbnailMapping(const CObList& list, const RECT& window, int& cellWidth, int& cellHeight) {
    const int w = Width(window);
    const int h = Height(window);
    // One size below 1 replaces both, so a default cell is always square. A 100 by 60 window gives
    // 50 by 50, while a smaller side of 20 stays 20.
    if (cellWidth < 1 || cellHeight < 1) {
        int side = std::min(w, h);
        if (side > kDefaultCellInsetAbove) side -= kDefaultCellInset;
        cellWidth = side;
        cellHeight = side;
    }
    const RECT u = GetListBounds(list);
    // The smaller scale makes both directions fit. If either extent is 0, the whole scale is 0.
    const double s = std::min(FitTerm(cellWidth, kCellMarginX, Width(u)), FitTerm(cellHeight, kCellMarginY, Height(u)));
    ViewMapping vm;
    vm.zoomNum = s;
    vm.zoomDen = 1.0;
    vm.originX = -RoundToNearest(u.left * s);
    vm.originY = -RoundToNearest(u.top * s);
    // Dividing by -2 gives the blank border as a negative scroll; the final 4 and 3 are half the
    // margins. For a 100 by 100 window, a cell of 90 and bounds of 410 by 210 from 0, 0, the scale
    // is 0.2 and the picture 82 by 42. scrollX is 0 - 5 - 4 = -9 and scrollY is -5 - 21 - 3 = -29,
    // which leaves equal borders on opposite sides.
    vm.scrollX = (cellWidth - RoundToNearest(Width(u) * s) - kCellMarginX) / -2 + (w - cellWidth) / -2 - 4;
    vm.scrollY = (h - cellHeight) / -2 + (cellHeight - RoundToNearest(Height(u) * s) - kCellMarginY) / -2 - 3;
    return vm;
}

int RenderObjectListThumbnail(const CObList& list, CBitmap* bitmap, const RECT& window, CDC* refDC,
                              const ThumbnailStyle& style) {
    if (!refDC || !bitmap) return 0;
    const int w = Width(window);
    const int h = Height(window);
    if (w <= 0 || h <= 0) return 0;
    int cellWidth = style.cellWidth;
    int cellHeight = style.cellHeight;
    const ViewMapping vm = ComputeThumbnailMapping(list, window, cellWidth, cellHeight);

    CDC memDC;
    if (!memDC.CreateCompatibleDC(refDC)) return 0;
    // The old picture goes only after the memory context exists, so a failure before this keeps
    // it. If the next call fails, the bitmap object is left empty.
    bitmap->DeleteObject();
    // Made from refDC because a new memory context holds a monochrome bitmap, and one compatible
    // with it would have no colours.
    if (!bitmap->CreateCompatibleBitmap(refDC, w, h)) return 0;
    CBitmap* oldBitmap = memDC.SelectObject(bitmap);
    memDC.FillSolidRect(0, 0, w, h, style.background);

    DrawContext ctx;
    FrameDrawState state;
    PrepareThumbnailContext(ctx, state, &memDC, window, vm, style.background);
    // Both pens are declared outside the loop because ctx keeps a pointer to one of them while
    // drawing.
    CPen highlightPen(PS_SOLID, kPenWidth, style.highlight);
    CPen normalPen(PS_SOLID, kPenWidth, style.normal);
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        // GetNext moves pos on, so the object's own position is kept for the comparison in colour
        // mode 0.
        const POSITION at = pos;
        CObject* obj = list.GetNext(pos);
        ctx.bFixedPen = style.colourMode == 0 || style.colourMode == 2;
        bool highlighted = style.colourMode == 0 ? at == style.highlighted
                                                 : GetObjectType(obj) == style.highlightedType;
        ctx.pFixedPen = ctx.bFixedPen ? (highlighted ? &highlightPen : &normalPen) : nullptr;
        DrawObject(obj, &ctx);
    }
    // A bitmap can be selected into only one device context at a time, so it is released before
    // the control uses it.
    if (oldBitmap) memDC.SelectObject(oldBitmap);
    return 1;
}

int ShowObjectListThumbnail(const CObList& list, CStatic* control, CBitmap* bitmap, CDC* refDC,
                            const ThumbnailStyle& style) {
    if (!control) return 0;
    CRect rect;
    // These are screen coordinates, but the renderer uses only the width and height.
    control->GetWindowRect(&rect);
    if (!RenderObjectListThumbnail(list, bitmap, rect, refDC, style)) return 0;
    control->SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
    return 1;
}

void ThumbnailPointToDesign(const POINT& in, POINT& out, const CObList& list, const RECT& window, int cellWidth,
                            int cellHeight) {
    // The cell sizes are copies, so defaults filled in here do not reach the caller. A size below
    // 1 gives the same default as in rendering.
    const ViewMapping vm = ComputeThumbnailMapping(list, window, cellWidth, cellHeight);
    // Also keeps the inverse mapping from working with a scale of 0.
    if (vm.zoomNum <= 0.0) {
        // Every design point lands on one window point: the bounds' corner.
        const RECT u = GetListBounds(list);
        out = POINT{u.left, u.top};
        return;
    }
    out = MapClientToDocXY(in.x, in.y, vm);
}

void ThumbnailPointFromWindow(const POINT& in, POINT& out, const CObList& list, const CWnd* wnd, int cellWidth,
                              int cellHeight) {
    // Without a window and without a cell size the scale becomes 0, and the result is the corner
    // of the list's bounds.
    RECT rect = {0, 0, 0, 0};
    if (wnd) wnd->GetWindowRect(&rect);
    ThumbnailPointToDesign(in, out, list, rect, cellWidth, cellHeight);
}
