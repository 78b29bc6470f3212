/*
 * Draws clipboard motifs and vector patterns small, once as a list thumbnail or repeated as tiles
 * in a control. RenderClipThumbnail and DrawTilePreview both get the tile's size from
 * CopyTileParams, work out where the item goes and hand the drawing to DrawClipItem.
 * ClipPreviewScale supplies the thumbnail's zoom, while the preview's comes from its caller.
 */
#include "ui/controls/clippreview.h"

#include <algorithm>
#include <cmath>

#include "foundation/units.h"
#include "library/motif.h"
#include "library/tilelayout.h"
#include "objects/fillpatterns.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobj.h"
#include "platform/win/windc.h"
#include "shell/framedraw.h"
#include "ui/controls/controlpicture.h"
#include "ui/controls/editex.h"
#include "view/drawingview.h"

namespace {

constexpr int kMillimetreDecimals = 2;
constexpr int kMillimetreDigits = 8;
// The thumbnail's drawing area and its margins inside the bitmap.
constexpr int kInnerWidth = 40;
constexpr int kInnerHeight = 30;
constexpr int kMarginX = 4;
constexpr int kMarginY = 3;
constexpr COLORREF kPatternColour = RGB(255, 0, 0);
constexpr COLORREF kPreviewBackground = RGB(0, 0, 0);

// Draws the item into dc with the design origin at the pixel and the zoom:
// a motif with its stitches and outlines, a vector pattern's outlines in
// red, a bitmap pattern not at all.
void DrawClipItem(CDC& dc, SIZE size, CObject* item, double scale, POINT origin, COLORREF background) {
    auto* motif = dynamic_cast<CMotif*>(item);
    auto* vector = dynamic_cast<CVectorPattern*>(item);
    if (!motif && !vector) return;
    // With no active view the stitch context is set up with a null document.
    CDrawingView* view = GetActiveDrawingView();
    DrawContext ctx;
    InitDrawContext(ctx, &dc, background);
    FrameDrawState state;
    InitStitchDrawContext(ctx, state, view ? view->GetDrawingDoc() : nullptr);
    // The mapping is built afresh here, so the picture doesn't depend on the view's zoom or scroll
    // position.
    ctx.bMapWithScroll = 0;
    ctx.clientRect = CRect(0, 0, size.cx, size.cy);
    ctx.mapping = ViewMapping{};
    ctx.mapping.zoomNum = scale;
    ctx.mapping.originX = origin.x;
    ctx.mapping.originY = origin.y;
    state.switches.stitchesHidden = motif ? 0 : 1;
    state.switches.showStitchLines = motif ? 1 : 0;
    state.switches.showOutlines = 1;
    state.switches.stitchesOnly = 0;
    // Needle-point crosses, jump circles and code symbols would cover a
    // picture this small, and their black would read as see-through in
    // the thumbnail list.
    state.switches.showStitchPoints = 0;
    state.switches.showJumpPoints = 0;
    state.switches.showCodeSymbols = 0;
    if (motif) motif->Draw(&ctx);
    else vector->DrawInColour(&ctx, kPatternColour);
}

}  // namespace

CString FormatMillimetres(double mm) { return FormatValue(mm, kMillimetreDecimals, kMillimetreDigits); }

double ClipPreviewScale(const PatternTileParams& tile) {
    double scale = 0.0;
    // The smaller ratio wins, so both sides fit: a tile of 80 x 30 gives 0.5 and 1, hence 0.5. A
    // side of zero or less is left out of the choice.
    if (tile.width > 0.0) scale = kInnerWidth / tile.width;
    if (tile.height > 0.0) scale = scale > 0.0 ? std::min(scale, kInnerHeight / tile.height) : kInnerHeight / tile.height;
    // Dividing by a tiny size can overflow to infinity, which is answered with 0, as for a tile
    // without size.
    return std::isfinite(scale) ? scale : 0.0;
}

void RenderClipThumbnail(CDC* refDC, CBitmap& out, CObject* item, COLORREF background) {
    out.DeleteObject();
    if (!refDC || !out.CreateCompatibleBitmap(refDC, kClipThumbWidth, kClipThumbHeight)) return;
    CDC dc;
    dc.CreateCompatibleDC(refDC);
    CSelectGuard<CBitmap> sel(&dc, &out);
    // Filled before the returns below, so an item without usable tile values still leaves a plain
    // background.
    dc.FillSolidRect(0, 0, kClipThumbWidth, kClipThumbHeight, background);
    PatternTileParams tile;
    if (!CopyTileParams(item, tile, 1.0)) return;
    const double s = ClipPreviewScale(tile);
    if (s <= 0.0) return;
    // For the 80 x 30 tile at 0.5, w is 40 and h is 15, which puts the origin at x = 0 + 4 and y =
    // 7 + 3.
    const int w = RoundToNearest(s * tile.width), h = RoundToNearest(s * tile.height);
    DrawClipItem(dc, SIZE{kClipThumbWidth, kClipThumbHeight}, item, s, POINT{(kInnerWidth - w) / 2 + kMarginX, (kInnerHeight - h) / 2 + kMarginY}, background);
}

bool DrawTilePreview(CObject* item, double scale, CWnd* control, CBitmap& picture) {
    if (!control || !control->GetSafeHwnd() || scale <= 0.0) return false;
    PatternTileParams tile;
    // The tile values are taken at the drawing scale, so the places laid out from them are pixels
    // of the control.
    if (!CopyTileParams(item, tile, scale)) return false;
    CRect rc;
    control->GetClientRect(&rc);
    const std::vector<POINT> places = LayoutPatternTiles(tile, RECT{0, 0, rc.Width(), rc.Height()}, TileAnchor::kTopLeft);
    // Checked before any painting, so the control keeps its former picture.
    if (places.empty()) return false;
    PaintControlPicture(control, picture, [&](CDC& dc, int w, int h) {
        dc.FillSolidRect(0, 0, w, h, kPreviewBackground);
        for (const POINT& p : places) DrawClipItem(dc, SIZE{w, h}, item, scale, p, kPreviewBackground);
    });
    return true;
}
