// Pictures of the whole design outside the design window: the thumbnail of
// a picture control, the preview bitmaps of the design file and the icon
// drawn into a rectangle (the simulated picture is docsimulation.cpp).
#include <algorithm>
#include <climits>
#include <memory>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/headcopygrid.h"
#include "foundation/objectcriteria.h"
#include "foundation/progress.h"
#include "foundation/renderobjects.h"
#include "foundation/restext.h"
#include "foundation/units.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobj.h"
#include "platform/win/controls/ctrlmsg.h"
#include "platform/win/cwnd.h"
#include "platform/win/winapp.h"
#include "shell/framedraw.h"
#include "shell/mainframeshared.h"
#include "view/drawcontext.h"
#include "view/drawingview.h"

namespace {

constexpr int kThumbMarginX = 8;
constexpr int kThumbMarginY = 6;
constexpr int kThumbBoxLimit = 21;
constexpr int kThumbBoxShrink = 10;


struct Fit {
    double s;
    int dw;
    int dh;
};

Fit FitDesign(int aw, int ah, const RECT& extent) {
    const double s = FitScale(aw, ah, extent);
    return {s, RoundToNearest((extent.right - extent.left) * s), RoundToNearest((extent.bottom - extent.top) * s)};
}

// The design scaled by s with its extent's left-top corner at the origin,
// then scrolled (window = design x s - scroll + origin).
ViewMapping ScaledMapping(const RECT& ext, double s, int scrollX, int scrollY) {
    ViewMapping mapping;
    mapping.zoomNum = s;
    mapping.zoomDen = 1.0;
    mapping.originX = -RoundToNearest(ext.left * s);
    mapping.originY = -RoundToNearest(ext.top * s);
    mapping.scrollX = scrollX;
    mapping.scrollY = scrollY;
    return mapping;
}

// Draws every layer with the design scaled by s; scroll as the view's
// mapping takes it. Without a view the built-in display switches apply,
// with the frame's thread pens. A view prepares the context with its own
// display switches; the picture is then drawn as printed, off screen and
// unclipped.
void DrawLayers(CDrawingDoc& doc, CDC& dc, const CRect& client, COLORREF background, double s, int scrollX,
                int scrollY, CDrawingView* view) {
    if (s <= 0.0) return;
    DrawContext ctx;
    // Without a view the frame's context applies: the display switches and
    // the thread pens the stitches are drawn in.
    std::unique_ptr<FrameDrawState> state;
    if (view) {
        view->Renderer().PrepareDrawContext(ctx, &dc, 1, 0);
        ctx.bClipValid = 0;
        ctx.clipRect = CRect();
        ctx.paintRect = CRect();
        ctx.bSecondRect = 0;
        ctx.secondRectWindow = CRect();
        ctx.secondRectDesign = CRect();
    } else {
        state = std::make_unique<FrameDrawState>();
        InitDrawContext(ctx, &dc, background);
        InitStitchDrawContext(ctx, *state, &doc);
        // The design as stitched: the built-in switches, without the marks
        // a view adds, drawn with the frame's thread pens.
        ObjectCriteria::InitAttrFlags(state->switches, nullptr, state->penTable);
        state->switches.outputParams = &doc.m_output;
    }
    ctx.pDC = &dc;
    ctx.pTargetDC = &dc;
    ctx.bOffScreen = 1;
    ctx.bPrinting = view ? 1 : 0;
    ctx.pDoc = &doc;
    ctx.clientRect = client;
    ctx.background = background;
    ctx.bMapWithScroll = 1;
    ctx.mapping = ScaledMapping(doc.m_header.m_rcExtent, s, scrollX, scrollY);
    if (view) {
        // The copy grid's device offsets follow the preview's scale, not the view's.
        ctx.scaleNum = s;
        ctx.scaleDen = 1.0;
        BuildHeadCopyGrid(ctx);
    }
    for (POSITION pos = doc.m_layers.GetHeadPosition(); pos;) {
        auto* layer = static_cast<CLayer*>(doc.m_layers.GetNext(pos));
        // The grid and the guide lines are aids of the window, not part of
        // the design's picture.
        if (layer->IsGridLayer() || layer->IsGuideLineLayer()) continue;
        layer->Draw(&ctx);
    }
}

// Draws the layers into a new w x h bitmap filled with the background; the
// bitmap object holds the picture afterwards.
bool DrawIntoNewBitmap(CDrawingDoc& doc, CDC* dc, CBitmap& bitmap, int w, int h, COLORREF background, double s,
                       int scrollX, int scrollY, CDrawingView* view) {
    CDC memDC;
    if (!memDC.CreateCompatibleDC(dc)) return false;
    bitmap.DeleteObject();
    if (!bitmap.CreateCompatibleBitmap(dc, w, h)) return false;
    CBitmap* old = memDC.SelectObject(&bitmap);
    memDC.FillSolidRect(0, 0, w, h, background);
    DrawLayers(doc, memDC, CRect(0, 0, w, h), background, s, scrollX, scrollY, view);
    if (old) memDC.SelectObject(old);
    return true;
}

// Where a preview puts the design: a c x d box centred in the rectangle,
// the design fitted inside its margins e and f and centred there.
struct Placement {
    double s;
    int scrollX;
    int scrollY;
};

Placement PlacePreview(const CDrawingDoc& doc, const RECT& rect, int c, int d, int e, int f) {
    const int w = rect.right - rect.left;
    const int h = rect.bottom - rect.top;
    if (c < 1 || d < 1) c = d = std::min(w, h);
    const Fit fit = FitDesign(c - 2 * e, d - 2 * f, doc.m_header.m_rcExtent);
    const int pe = std::clamp(e, 0, std::max(0, c / 2 - 1));
    const int pf = std::clamp(f, 0, std::max(0, d / 2 - 1));
    const int scrollX = (w - c) / -2 - (c - 2 * pe - fit.dw) / 2 - pe;
    const int scrollY = -pf - (d - 2 * pf - fit.dh) / 2 - (h - d) / 2;
    return {fit.s, scrollX, scrollY};
}

int RenderPreviewInto(CDrawingDoc& doc, const RECT& rect, CBitmap& bitmap, CDC* dc, int c, int d, int e, int f,
                      COLORREF background, CDrawingView* view) {
    if (!dc) return 0;
    const Placement at = PlacePreview(doc, rect, c, d, e, f);
    return DrawIntoNewBitmap(doc, dc, bitmap, rect.right - rect.left, rect.bottom - rect.top, background, at.s,
                             at.scrollX, at.scrollY, view)
               ? 1
               : 0;
}

}  // namespace

int CDrawingDoc::DrawThumbnail(CWnd* control, CBitmap& bitmap, CDC* dc, int a, int b, COLORREF background) {
    if (!dc || !control) return 0;
    RECT wr;
    control->GetWindowRect(&wr);
    const int W = wr.right - wr.left;
    const int H = wr.bottom - wr.top;
    if (a < 1 || b < 1) {
        a = std::min(W, H);
        if (a >= kThumbBoxLimit) a -= kThumbBoxShrink;
        b = a;
    }
    const Fit fit = FitDesign(a - kThumbMarginX, b - kThumbMarginY, m_header.m_rcExtent);
    const int scrollX = (a - fit.dw - kThumbMarginX) / -2 - (W - a) / 2 - kThumbMarginX / 2;
    const int scrollY = (b - fit.dh - kThumbMarginY) / -2 + (H - b) / -2 - kThumbMarginY / 2;
    if (!DrawIntoNewBitmap(*this, dc, bitmap, W, H, background, fit.s, scrollX, scrollY, nullptr)) return 0;
    control->SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(&bitmap));
    return 1;
}

int CDrawingDoc::DrawIntoRect(const RECT& rect, CDC* dc, COLORREF background, int fill) {
    const int w = rect.right - rect.left;
    const int h = rect.bottom - rect.top;
    if (!dc || w <= 0 || h <= 0) return 0;
    if (fill > 0) dc->FillSolidRect(&rect, background);
    const RECT& ext = m_header.m_rcExtent;
    const Fit fit = FitDesign(w, h, ext);
    if (fit.s <= 0.0) return 1;
    // The frame's context for drawing outside a view: the display switches
    // and thread pens the design shows with, drawn as printed, off screen
    // and unclipped.
    DrawContext ctx;
    auto state = std::make_unique<FrameDrawState>();
    InitDrawContext(ctx, dc, background);
    InitStitchDrawContext(ctx, *state, this);
    ctx.bPrinting = 1;
    ctx.bOffScreen = 1;
    ctx.bClipValid = 0;
    ctx.clipRect = CRect();
    ctx.paintRect = CRect();
    ctx.clientRect = CRect(rect);
    // The extent's left-top corner scrolled to the corner of the drawn
    // area, which is centred in the rectangle.
    ctx.bMapWithScroll = 1;
    ctx.mapping = ViewMapping();
    ctx.mapping.zoomNum = fit.s;
    ctx.mapping.zoomDen = 1.0;
    ctx.mapping.scrollX = RoundToNearest(ext.left * fit.s);
    ctx.mapping.scrollY = RoundToNearest(ext.top * fit.s);
    ctx.mapping.originX = rect.left + (w - fit.dw) / 2;
    ctx.mapping.originY = rect.top + (h - fit.dh) / 2;
    ctx.scaleNum = fit.s;
    ctx.scaleDen = 1.0;
    BuildHeadCopyGrid(ctx);
    for (POSITION pos = m_layers.GetHeadPosition(); pos;) {
        auto* layer = static_cast<CLayer*>(m_layers.GetNext(pos));
        // The grid and the guide lines are aids of the window, not part of
        // the design's picture.
        if (layer->IsGridLayer() || layer->IsGuideLineLayer()) continue;
        layer->Draw(&ctx);
    }
    return 1;
}

ViewMapping CDrawingDoc::PreviewMapping(const RECT& rect, int c, int d, int e, int f) const {
    const Placement at = PlacePreview(*this, rect, c, d, e, f);
    return ScaledMapping(m_header.m_rcExtent, at.s, at.scrollX, at.scrollY);
}

int CDrawingDoc::RenderPreview(const RECT& rect, CBitmap& bitmap, CDC* dc, int c, int d, int e, int f,
                               COLORREF background) {
    return RenderPreviewInto(*this, rect, bitmap, dc, c, d, e, f, background, nullptr);
}

int CDrawingDoc::RenderPreviewWithView(const RECT& rect, CBitmap& bitmap, CDC* dc, int c, int d, int e, int f,
                                       COLORREF background) {
    CDrawingView* view = GetFirstDrawingView();
    if (!dc || !view) return 0;
    return RenderPreviewInto(*this, rect, bitmap, dc, c, d, e, f, background, view);
}
