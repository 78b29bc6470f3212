// The renderer of the drawing view: the draw contexts of the window, of a
// paint and of a printed page, the paint itself through the kept back
// buffer, the layers and the overlays, the repeated copies' update areas and
// the shaded display's simulated picture.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/devsettings.h"
#include "foundation/headcopygrid.h"
#include "foundation/settings.h"
#include "foundation/units.h"
#include "machine/outputparams.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/base/vectorstate.h"
#include "platform/win/winapp.h"
#include "platform/win/windc.h"
#include "shell/mainframeshared.h"
#include "view/shaded/c3dstitch.h"
#include "view/drawingview.h"
#include "view/viewrenderer.h"
#include "view/runningstate.h"
#include "view/sequinswitches.h"
#include "view/shaded/shaderenderer.h"

namespace {

// Design units per millimetre on a printed page.
constexpr double kMmPerDesignUnit = 0.01;
constexpr double kMmPerInch = 25.4;
constexpr COLORREF kPageColour = RGB(255, 255, 255);
constexpr COLORREF kPageShadowColour = RGB(128, 128, 128);

// Fills area less the rectangle hole with colour: the page, painted next
// over the background, would hide the background's pixels anyway, and
// filling a whole large view twice costs as much as drawing many stitches.
void FillAround(CDC* dc, const CRect& area, const RECT& hole, COLORREF colour) {
    CRect inner;
    if (!inner.IntersectRect(&area, &hole)) {
        dc->FillSolidRect(&area, colour);
        return;
    }
    const CRect bands[] = {{area.left, area.top, area.right, inner.top},
                           {area.left, inner.bottom, area.right, area.bottom},
                           {area.left, inner.top, inner.left, inner.bottom},
                           {inner.right, inner.top, area.right, inner.bottom}};
    for (const CRect& band : bands)
        if (!band.IsRectEmpty()) dc->FillSolidRect(&band, colour);
}

// The start-up measure of the program (STITCHORA_EXIT_AFTER_FIRST_PAINT):
// the end of the first paint of a design view, with the time the start
// waited for the splash to be read, and the program ends there without
// closing anything.
void ExitAfterFirstPaintIfAsked() {
    if (!stitchora::win::StartupMeasureAsked()) return;
    stitchora::win::ReportStartupMoment("first-paint-ns");
    std::printf("startup-pauses-ns %lld\n", stitchora::win::PausedForReaderNs());
    std::fflush(stdout);
    std::_Exit(0);
}

}  // namespace

void ResetRunningState(DisplaySwitches& s) {
    const DisplaySwitches fresh;
    s.pastCursor = fresh.pastCursor;
    s.cursorSeen = fresh.cursorSeen;
    s.hasLastPoint = fresh.hasLastPoint;
    s.lastPoint = fresh.lastPoint;
    s.lastX = fresh.lastX;
    s.lastY = fresh.lastY;
    s.lastPicked = fresh.lastPicked;
    s.currentColour = fresh.currentColour;
    s.jumpRunLeft = fresh.jumpRunLeft;
    s.container = fresh.container;
    s.blockPosition = fresh.blockPosition;
    s.lastNeedleX = fresh.lastNeedleX;
    s.lastNeedleY = fresh.lastNeedleY;
    s.pointSelectionSeen = fresh.pointSelectionSeen;
    s.slowAborted = fresh.slowAborted;
    s.repeatCopy = fresh.repeatCopy;
    s.looseThread = fresh.looseThread;
    s.borerIn = fresh.borerIn;
    s.borerNumber = fresh.borerNumber;
    s.shownBorerIn = fresh.shownBorerIn;
    s.shownBorerNumber = fresh.shownBorerNumber;
}

void CViewRenderer::RefreshThreadPens() {
    const CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return;
    for (int i = 0; i < DisplaySwitches::kColours; ++i) {
        const COLORREF c = doc->m_threadColors[i];
        if (m_bPensMade && m_penColours[i] == c) continue;
        m_threadPens[i].DeleteObject();
        m_threadPens[i].CreatePen(PS_SOLID, 1, c);
        m_threadPenTable[i] = &m_threadPens[i];
        m_penColours[i] = c;
    }
    m_bPensMade = true;
}

// The shaded-thread display draws with the design's colours and the
// simulation settings; its ribbon is the thread width in tenths of a
// millimetre at the zoom, never thinner than the width in pixels.
static void ConfigureThreadDisplay(const CDrawingDoc& doc, const ViewMapping& mapping) {
    const CStitchShadeRenderer& settings = GetStitchShadeRenderer();
    C3DStitch& thread = Get3DStitch();
    thread.SetColours(doc.m_threadColors);
    thread.SetBright(C3DStitch::SettingPercent(settings.m_Brightness));
    thread.SetContrast(C3DStitch::SettingPercent(settings.m_nContrast));
    thread.SetLightAngle(settings.m_LightAngle);
    const double unitsPerTenth = 0.1 / g_dDesignUnitMM;
    const double perUnit = mapping.zoomDen != 0.0 ? mapping.zoomNum / mapping.zoomDen : 0.0;
    const double pixels = settings.m_ThreadWidth * unitsPerTenth * perUnit;
    thread.SetThreadWidthDC(std::max(RoundToNearest(settings.m_ThreadWidth), RoundToNearest(pixels)));
}

// A needle point's mark reaches a few pixels beyond the point: the margins
// by which a point outside the area being painted still draws, so that the
// part of its mark inside the area is painted too (a mark cut off at the
// edge of a partial repaint would differ from the full paint).
static void SetMarkerMargins(DisplaySwitches& sw, const ViewMapping& mapping) {
    constexpr int kPenReach = 2;  // the widest marker pen, in pixels
    const double unitsPerPixel = mapping.zoomNum > 0.0 ? mapping.zoomDen / mapping.zoomNum : 0.0;
    const auto toDesign = [&](int pixels) { return static_cast<int>(std::ceil((pixels + kPenReach) * unitsPerPixel)); };
    int sequinReach = 0;
    if (sw.showCodeSymbols)
        for (int k = 0; k < kSequinKinds; ++k) sequinReach = std::max(sequinReach, SequinMarkReach(sw, k));
    sw.stitchMargin = std::max(toDesign(sw.markerSize[DisplaySwitches::kMarkerStitch]), sequinReach);
    sw.jumpMargin = toDesign(sw.markerSize[DisplaySwitches::kMarkerJump]);
    sw.codeMargin = std::max(toDesign(sw.markerSize[DisplaySwitches::kMarkerCode]), sequinReach);
}

// The stitch mark's half-length at a zoom (1 is 100 %): its full length
// from 75 % up; below, it shrinks with the zoom, down to a single pixel, so
// that the marks packed close together do not cover the stitches' colours.
static int StitchMarkForZoom(int full, double zoomRatio) {
    constexpr double kFullFrom = 0.75;
    if (!(zoomRatio < kFullFrom) || full <= 0) return full;
    return std::clamp(static_cast<int>(std::floor(full * zoomRatio / kFullFrom)), 0, full);
}

void CViewRenderer::PrepareDrawContext(DrawContext& ctx, CDC* dc, int direct, int printing) {
    ctx = DrawContext();
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    const CSize client = m_view.ClientSize();
    ctx.pDC = dc;
    ctx.pTargetDC = dc;
    ctx.pDoc = doc;
    ctx.clientRect = CRect(0, 0, client.cx, client.cy);
    ctx.nOutlineOnly = 0;
    ctx.drawEditing = 1;
    ctx.bToolOverlayHidden = m_bToolOverlayHidden;
    RefreshThreadPens();
    DisplaySwitches& sw = printing ? m_printDisplay : m_view.m_display;
    if (printing) sw = m_view.m_display;
    ResetRunningState(sw);
    sw.colourPens = m_bPensMade ? m_threadPenTable : nullptr;
    sw.outputParams = doc ? &doc->m_output : nullptr;
    ctx.pSwitches = &sw;
    // The display filter hides kinds on the screen only: a print shows all.
    ctx.pDisplayFilter = printing ? nullptr : &m_view.Filter().m_filter;
    ctx.pCtxOutput = doc ? &doc->m_output : nullptr;
    ctx.background = doc ? static_cast<COLORREF>(doc->m_header.m_window.color) : RGB(255, 255, 255);
    if (g_mainWorkBuffer.bExists && g_mainWorkBuffer.pData) {
        ctx.bScratch = 1;
        ctx.pScratch = g_mainWorkBuffer.pData;
        ctx.scratchSize = g_mainWorkBuffer.nSize;
    }
    if (printing) {
        PreparePrintingContext(ctx);
    } else {
        m_view.Viewport().GetViewTransform(ctx.mapping);
        RECT paint = ctx.clientRect;
        m_view.Viewport().DeviceRectToDesign(paint);
        ctx.paintRect = NormalizedRect(paint);
        ctx.bMapWithScroll = 1;
        ctx.bOffScreen = 0;
        ctx.normalPaint = direct ? 0 : 1;
        if (!direct) {
            CRect update = m_view.GetPaintRect();
            if (update.IsRectEmpty()) update = ctx.clientRect;
            ctx.bSecondRect = 1;
            ctx.secondRectWindow = update;
            RECT design = update;
            m_view.Viewport().DeviceRectToDesign(design);
            ctx.secondRectDesign = NormalizedRect(design);
        }
    }
    ctx.scaleNum = ctx.mapping.zoomNum;
    ctx.scaleDen = ctx.mapping.zoomDen;
    // The view's record keeps the mark's length for the screen's zoom; a
    // printed page shows it at full length.
    if (m_stitchMarkFull < 0) m_stitchMarkFull = m_view.m_display.markerSize[DisplaySwitches::kMarkerStitch];
    const double unitScale = ZoomToUnitScale(g_dScreenMMPerPixel);
    const double zoomRatio = doc && unitScale > 0.0 ? doc->m_dZoom / unitScale : 1.0;
    sw.markerSize[DisplaySwitches::kMarkerStitch] =
        printing ? m_stitchMarkFull : StitchMarkForZoom(m_stitchMarkFull, zoomRatio);
    SetSequinDisplaySwitches(sw, ctx.mapping);
    SetBorerMarkSizes(sw, ctx.mapping);
    SetMarkerMargins(sw, ctx.mapping);
    BuildHeadCopyGrid(ctx);
    if (doc) ConfigureThreadDisplay(*doc, ctx.mapping);
}

void CViewRenderer::PreparePrintingContext(DrawContext& ctx) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    const PrintPlacement& pl = m_view.m_placement;
    double mmPerDot = pl.dMmPerDot;
    // A placement without a resolution takes the printer's own.
    if (!(mmPerDot > 0.0) || !std::isfinite(mmPerDot)) {
        const int dpi = ctx.pDC ? ctx.pDC->GetDeviceCaps(LOGPIXELSX) : 0;
        mmPerDot = kMmPerInch / (dpi > 0 ? dpi : 96);
    }
    ViewMapping vm;
    vm.zoomNum = pl.dScale;
    vm.zoomDen = mmPerDot / kMmPerDesignUnit;
    POINT corner = {0, 0};
    if (doc) corner = POINT{doc->m_header.m_rcExtent.left, doc->m_header.m_rcExtent.top};
    if (pl.bSimulate && m_pSimulated) corner = POINT{m_rcSimulated.left, m_rcSimulated.top};
    const int offsetX = m_view.State().GetPrintEngine() ? m_view.State().GetPrintEngine()->m_nPageOffsetX : 0;
    const int offsetY = m_view.State().GetPrintEngine() ? m_view.State().GetPrintEngine()->m_nPageOffsetY : 0;
    vm.originX = pl.nOriginX - offsetX - RoundToNearest(corner.x * vm.zoomNum / vm.zoomDen);
    vm.originY = pl.nOriginY - offsetY - RoundToNearest(corner.y * vm.zoomNum / vm.zoomDen);
    ctx.mapping = vm;
    ctx.bPrinting = 1;
    ctx.bOffScreen = 1;
    ctx.bMapWithScroll = 0;
    ctx.normalPaint = 1;
    ctx.clipRect = pl.rcClip;
    ctx.bClipValid = 1;
    RECT paint = pl.rcClip;
    MapClientToDocRectNoScroll(paint, vm);
    ctx.paintRect = NormalizedRect(paint);
    DisplaySwitches& sw = *ctx.pSwitches;
    sw.shadedPicture = pl.bSimulate;
    sw.showStitchPoints = pl.bStitchPoint;
    sw.stitchMarkStyle = pl.nRsType;
    sw.showStartPoint = pl.bEmbStart;
}

// ---------------------------------------------------------------- painting

void CViewRenderer::PaintLayers(DrawContext& ctx) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return;
    const auto paint = [&](bool grid) {
        for (POSITION pos = doc->m_layers.GetHeadPosition(); pos;)
            if (auto* layer = DYNAMIC_DOWNCAST(CLayer, doc->m_layers.GetNext(pos)))
                if ((layer->IsGridLayer() != 0) == grid) layer->Draw(&ctx);
    };
    const int pictures = g_graphSettings.bBackgroundImage, embedded = g_graphSettings.bBackgroundOLE;
    if (!pictures && !embedded) {
        for (POSITION pos = doc->m_layers.GetHeadPosition(); pos;)
            if (auto* layer = DYNAMIC_DOWNCAST(CLayer, doc->m_layers.GetNext(pos))) layer->Draw(&ctx);
        return;
    }
    // Pictures (and embedded objects) taken as the background lie under the
    // whole design, wherever they stand in its order, and over the grid,
    // which stays the bottom of everything: the grid is painted first, then
    // a pass of those pictures alone, then the design without them. Groups
    // may hold such pictures; the picture pass leaves the stitch drawing's
    // running state as it found it.
    const int keptMode = ctx.pictureOleMode, keptPictures = ctx.drawPictures, keptEmbedded = ctx.drawOle;
    ctx.drawPictures = pictures;
    ctx.drawOle = embedded;
    ctx.pictureOleMode = 2;
    paint(true);
    ctx.pictureOleMode = 1;
    std::optional<DisplaySwitches> keptSwitches;
    if (ctx.pSwitches) keptSwitches = *ctx.pSwitches;
    for (POSITION pos = doc->m_layers.GetHeadPosition(); pos;) {
        auto* layer = DYNAMIC_DOWNCAST(CLayer, doc->m_layers.GetNext(pos));
        if (!layer || layer->IsGridLayer() || layer->IsHiddenFrom(ctx)) continue;
        for (POSITION p = layer->m_objects.GetHeadPosition(); p;) {
            CObject* obj = layer->m_objects.GetNext(p);
            const int type = GetObjectType(obj);
            if (type == kTypeImage || type == kTypeOle || type == kTypeGroup) DrawObject(obj, &ctx);
        }
    }
    if (ctx.pSwitches && keptSwitches) *ctx.pSwitches = *keptSwitches;
    // The pictures are Qt's drawing; the stitch loops that follow are not.
    stitchora::ClearUpperVectorState();
    ctx.pictureOleMode = 2;
    paint(false);
    ctx.pictureOleMode = keptMode;
    ctx.drawPictures = keptPictures;
    ctx.drawOle = keptEmbedded;
}

void CViewRenderer::DrawSimulatedSample(DrawContext& ctx) {
    if (!m_pSimulated || !ctx.pSwitches || !ctx.pSwitches->shadedPicture || !ctx.pDC) return;
    RECT at = m_rcSimulated;
    if (ctx.bMapWithScroll) MapDocToClientRect(at, ctx.mapping);
    else MapDocToClientRectNoScroll(at, ctx.mapping);
    at = NormalizedRect(at);
    BITMAP bm = {};
    m_pSimulated->GetBitmap(&bm);
    CDC mem;
    if (!mem.CreateCompatibleDC(ctx.pDC)) return;
    CBitmap* old = mem.SelectObject(m_pSimulated.get());
    ctx.pDC->StretchBlt(at.left, at.top, at.right - at.left, at.bottom - at.top, &mem, 0, 0, bm.bmWidth, bm.bmHeight,
                        SRCCOPY);
    mem.SelectObject(old);
}

void CViewRenderer::DrawOverlays(CDC* dc) {
    // The tool objects under construction are drawn in XOR last, so that
    // the tool's next XOR draw erases them.
    if (!m_bToolOverlayHidden && m_view.m_pToolTable) m_view.m_pToolTable->DrawToolObjects(m_view, dc);
    m_view.Tools().TextTool().DrawText(dc);
    m_view.Selection().RedrawShownOverlays(dc);
}

void CViewRenderer::Draw(CDC* pDC) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!pDC || !doc) return;
    if (m_view.m_bPrinting && m_view.State().m_bPrintingPage) {
        DrawContext ctx;
        PrepareDrawContext(ctx, pDC, 0, 1);
        // Nothing of the design reaches past the placement's clip (the
        // rulers and the neighbouring pages' parts of a tiled print); the
        // engine's marks lift the clip again.
        const int saved = pDC->SaveDC();
        if (ctx.bClipValid) pDC->IntersectClipRect(&ctx.clipRect);
        PaintLayers(ctx);
        DrawSimulatedSample(ctx);
        if (m_view.State().GetPrintEngine()) m_view.State().GetPrintEngine()->DrawPrintOverlays(&ctx);
        pDC->RestoreDC(saved);
        return;
    }
    const CSize client = m_view.ClientSize();
    CDC mem;
    CDC* target = pDC;
    CBitmap* oldBitmap = nullptr;
    if (PaintsThroughBackBuffer() && mem.CreateCompatibleDC(pDC) && PrepareBackBuffer(pDC, client)) {
        oldBitmap = mem.SelectObject(&m_backBuffer);
        target = &mem;
    }
    DrawContext ctx;
    PrepareDrawContext(ctx, target, 0, 0);
    if (target != pDC) {
        ctx.pOffscreenDC = target;
        ctx.bUseOffscreen = 1;
        ctx.pTargetDC = pDC;
    }
    RECT page;
    doc->GetPageRect(page);
    m_view.Viewport().DesignRectToDevice(page);
    page = NormalizedRect(page);
    FillAround(target, CRect(0, 0, client.cx, client.cy), page, ctx.background);
    target->FillSolidRect(&page, kPageColour);
    RECT bottomShadow, rightShadow;
    CDrawingDoc::GetPageShadowRects(page.left, page.top, page.right, page.bottom, bottomShadow, rightShadow);
    target->FillSolidRect(&bottomShadow, kPageShadowColour);
    target->FillSolidRect(&rightShadow, kPageShadowColour);
    // The fills above are Qt's; the stitch loops that follow are not.
    stitchora::ClearUpperVectorState();
    PaintLayers(ctx);
    DrawSimulatedSample(ctx);
    m_view.m_cursor.DrawCurrentMarker(ctx);
    if (target != pDC) {
        pDC->BitBlt(0, 0, client.cx, client.cy, target, 0, 0, SRCCOPY);
        mem.SelectObject(oldBitmap);
    }
    DrawOverlays(pDC);
    ExitAfterFirstPaintIfAsked();
}

bool CViewRenderer::PrepareBackBuffer(CDC* dc, const CSize& client) {
    const CSize size(std::max<int>(client.cx, 1), std::max<int>(client.cy, 1));
    if (m_backBuffer.IsValid() && m_backBufferSize == size) return true;
    m_backBuffer.DeleteObject();
    m_backBufferSize = CSize(0, 0);
    if (!m_backBuffer.CreateCompatibleBitmap(dc, size.cx, size.cy)) return false;
    m_backBufferSize = size;
    return true;
}

bool CViewRenderer::PaintsThroughBackBuffer() const { return g_bSndDisplayBuffer && !m_view.m_display.slowDisplay; }

int CViewRenderer::SetToolOverlayHidden(int hidden) {
    const int old = m_bToolOverlayHidden;
    m_bToolOverlayHidden = hidden;
    return old;
}

void CViewRenderer::SetSlowDisplay(int on) {
    // While on, painting bypasses the back buffer so that each point shows
    // as it is drawn; clearing it brings the buffer setting back.
    m_view.m_display.slowDisplay = on ? 1 : 0;
}

// ---------------------------------------------------------------- repeat display

void CViewRenderer::InvalidateRepeatCopies(const RECT* deviceRect) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc || !m_view.m_display.repeatDisplay || !m_view.GetSafeHwnd()) return;
    const CSize client = m_view.ClientSize();
    const RECT r = deviceRect ? *deviceRect : RECT{0, 0, client.cx, client.cy};
    const OutputParams& out = doc->m_output;
    auto invalidateShifted = [&](double dx, double dy) {
        // A copy whose offset leaves the pixel range lies nowhere on screen.
        if (std::fabs(dx) > INT_MAX / 2 || std::fabs(dy) > INT_MAX / 2) return;
        CRect shifted(r);
        shifted.OffsetRect(static_cast<int>(dx), static_cast<int>(dy));
        m_view.InvalidateRect(&shifted, FALSE);
    };
    const int kind = out.machine.nType;
    if (kind == kMachineEmbroidery || kind == kMachineSchiffli) {
        const int ratio = kind == kMachineEmbroidery ? out.embroidery.nRatio : out.schiffli.nRatio;
        const double space = kind == kMachineEmbroidery ? out.embroidery.NeedleSpace : out.schiffli.NeedleSpace;
        // The same truncated spacing the drawing of the copies uses.
        double spacing = static_cast<int>(ratio * space / g_dDesignUnitMM);
        m_view.Viewport().SyncMapping();
        MapDocToClientLength(spacing, m_view.m_mapping);
        const int copies = RepeatHalfCount(out);
        for (int k = 1; k <= copies; ++k) {
            invalidateShifted(k * spacing, 0);
            invalidateShifted(-k * spacing, 0);
        }
    } else if (kind == kMachineQuilting) {
        m_view.Invalidate(FALSE);
        return;
    }
    DrawContext ctx;
    PrepareDrawContext(ctx, nullptr, 1, 0);
    if (!ctx.grid.InUse()) return;
    for (int row = 0; row < ctx.grid.rows && row < HeadCopyGrid::kMaxRows; ++row)
        for (int col = 0; col < ctx.grid.columns && col < HeadCopyGrid::kMaxColumns; ++col)
            if (ctx.grid.state[row][col] != HeadCopyGrid::kEmpty)
                invalidateShifted(ctx.grid.devX[row][col], ctx.grid.devY[row][col]);
}

// ---------------------------------------------------------------- simulated picture

void CViewRenderer::CreateSimulatedSample(COLORREF background, CDC*) {
    ReleaseSimulatedSample();
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return;
    double factor = 0;
    RECT design = {0, 0, 0, 0}, device = {0, 0, 0, 0};
    m_pSimulated.reset(doc->RenderSimulation(background, doc->m_dZoom / 10.0, &factor, &design, &device));
    m_rcSimulated = design;
    m_clrSimulated = background;
}

void CViewRenderer::ReleaseSimulatedSample() {
    m_pSimulated.reset();
    m_rcSimulated = RECT{0, 0, 0, 0};
}

void CViewRenderer::RefreshSimulatedSample(int white) {
    const CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return;
    const COLORREF wanted = white ? RGB(255, 255, 255) : static_cast<COLORREF>(doc->m_header.m_window.color);
    if (m_pSimulated && m_clrSimulated == wanted) return;
    CreateSimulatedSample(wanted, nullptr);
}
