/*
 * Draws a list of objects as one centred picture in a newly made bitmap. A first pass over the
 * list joins the objects' rectangles into an extent, from which FitScale derives the zoom; a
 * second pass draws each object through a DrawContext holding that zoom and the offsets. The
 * context only points to the memory DC, switches and pens, so these locals must live until the
 * last object is drawn.
 */
#include "foundation/renderobjects.h"

#include <algorithm>

#include "foundation/objectcriteria.h"
#include "foundation/units.h"
#include "geometry/distance.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobj.h"
#include "shell/mainframeshared.h"
#include "view/drawcontext.h"

namespace {

constexpr int kOwnColours = 1;
constexpr int kHighlightMode = 0;
constexpr int kSmallSide = 20;
constexpr int kSideMargin = 10;

}  // namespace

// The smaller ratio wins so that both axes fit: an extent of 200 × 50 in a 100 × 100 box gives
// min(0.5, 2.0) = 0.5.
double FitScale(int width, int height, const RECT& extent) {
    const int ew = extent.right - extent.left;
    const int eh = extent.bottom - extent.top;
    if (ew <= 0 && eh <= 0) return 1.0;
    if (ew <= 0) return double(height) / eh;
    if (eh <= 0) return double(width) / ew;
    return std::min(double(width) / ew, double(height) / eh);
}

int RenderObjectsToBitmap(const CObList& objects, CBitmap& bitmap, int left, int top, int right, int bottom, CDC* dc,
                          int fitWidth, int fitHeight, const CObject* highlighted, int mode, COLORREF background,
                          COLORREF pen1, COLORREF pen2, int /*flag*/, int type) {
    const int w = right - left;
    const int h = bottom - top;
    if (!dc || w < 1 || h < 1) return 0;
    if (fitWidth < 1 || fitHeight < 1) {
        int side = std::min(w, h);
        if (side > kSmallSide) side -= kSideMargin;
        fitWidth = fitHeight = side;
    }
    RECT extent = {0, 0, 0, 0};
    bool any = false;
    for (POSITION p = objects.GetHeadPosition(); p;) {
        RECT r;
        if (!GetObjectRect(objects.GetNext(p), r)) continue;
        // The first rectangle is taken as it is, since joining it to the zero rectangle would pull
        // the point (0, 0) into the extent.
        if (any) UnionBoundsRect(extent, r);
        else extent = r;
        any = true;
    }
    CDC memDC;
    if (!memDC.CreateCompatibleDC(dc)) return 0;
    // A failure above leaves the caller's bitmap as it was; from here on its old contents are
    // gone.
    bitmap.DeleteObject();
    if (!bitmap.CreateCompatibleBitmap(dc, w, h)) return 0;
    CBitmap* old = memDC.SelectObject(&bitmap);
    memDC.FillSolidRect(0, 0, w, h, background);
    const double s = FitScale(fitWidth, fitHeight, extent);
    DisplaySwitches switches;
    ObjectCriteria::InitAttrFlags(switches, nullptr, nullptr);
    DrawContext ctx;
    ctx.pDC = &memDC;
    ctx.pTargetDC = dc;
    ctx.bOffScreen = 1;
    ctx.clientRect = CRect(0, 0, w, h);
    ctx.background = background;
    ctx.pSwitches = &switches;
    ctx.mapping.zoomNum = s;
    ctx.mapping.zoomDen = 1.0;
    ctx.mapping.originX = -RoundToNearest(extent.left * s);
    ctx.mapping.originY = -RoundToNearest(extent.top * s);
    // Half the spare pixels go to each side of the whole bitmap, not of the fit box: w = 100 and a
    // drawn width of 60 give -(100 - 60) / 2 = -20.
    ctx.mapping.scrollX = -(w - RoundToNearest((extent.right - extent.left) * s)) / 2;
    ctx.mapping.scrollY = -(h - RoundToNearest((extent.bottom - extent.top) * s)) / 2;
    CPen first(PS_SOLID, 1, pen1), second(PS_SOLID, 1, pen2);
    // Stitches in their own colours are drawn with their thread's pen: one
    // per thread colour of the design being edited. Without them a stitch
    // object would keep whatever pen the device has.
    CPen threadPens[DisplaySwitches::kColours];
    CPen* threadPenTable[DisplaySwitches::kColours] = {};
    if (mode == kOwnColours) {
        int count = 0;
        const COLORREF* colours = g_pfnActiveThreadColors ? g_pfnActiveThreadColors(count) : nullptr;
        if (colours && count > 0) {
            for (int i = 0; i < std::min(count, DisplaySwitches::kColours); ++i) {
                threadPens[i].CreatePen(PS_SOLID, 1, colours[i]);
                threadPenTable[i] = &threadPens[i];
            }
            switches.colourPens = threadPenTable;
        }
    }
    for (POSITION p = objects.GetHeadPosition(); p;) {
        CObject* obj = objects.GetNext(p);
        if (mode != kOwnColours) {
            // Mode 0 compares pointers, so a null highlighted gives every listed object the second
            // pen.
            const bool marked = mode == kHighlightMode ? obj == highlighted : GetObjectType(obj) == type;
            ctx.pFixedPen = marked ? &first : &second;
            ctx.bFixedPen = 1;
        }
        DrawObject(obj, &ctx);
    }
    // GDI cannot select a bitmap into two DCs at once, so it is released here for the caller.
    if (old) memDC.SelectObject(old);
    return 1;
}
