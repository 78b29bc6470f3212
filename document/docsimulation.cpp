// The simulated (shaded-thread) picture of a design: rendered by the stitch
// simulation, or by the built-in shaded renderer while the simulation is
// switched off. Either way the caller owns the returned bitmap.
#include <algorithm>
#include <climits>

#include "document/designinfo.h"
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/objectcriteria.h"
#include "foundation/progress.h"
#include "foundation/restext.h"
#include "foundation/settings.h"
#include "foundation/units.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobj.h"
#include "platform/win/winapp.h"
#include "shell/mainframe.h"
#include "shell/mainframeshared.h"
#include "stitch/stitchrecord.h"
#include "view/shaded/c3dstitch.h"
#include "view/drawcontext.h"
#include "view/drawingview.h"
#include "view/shaded/shaderenderer.h"

namespace {

constexpr UINT kIdSimulation = 32876;  // "模拟显示"
constexpr int kSimulationMaxStep = 12700;

// The extent of the stitch and jump positions; false without one.
bool PositionsExtent(const StitchRecord* records, int count, RECT& e) {
    bool any = false;
    for (int i = 0; i < count; ++i) {
        const StitchRecord& r = records[i];
        if (!StitchRecord::IsStitch(r) && !StitchRecord::IsJump(r)) continue;
        if (!any) e = RECT{r.x, r.y, r.x, r.y};
        any = true;
        e.left = std::min<LONG>(e.left, r.x);
        e.top = std::min<LONG>(e.top, r.y);
        e.right = std::max<LONG>(e.right, r.x);
        e.bottom = std::max<LONG>(e.bottom, r.y);
    }
    return any;
}

// A copy of the renderer's image that the caller owns.
CBitmap* CopyImage(CBitmap& image) {
    BITMAP bm = {};
    image.GetBitmap(&bm);
    auto copy = std::make_unique<CBitmap>();
    if (bm.bmWidth < 1 || bm.bmHeight < 1 || !copy->CreateCompatibleBitmap(nullptr, bm.bmWidth, bm.bmHeight))
        return nullptr;
    CDC from, to;
    from.CreateCompatibleDC(nullptr);
    to.CreateCompatibleDC(nullptr);
    CBitmapGuard a(&from, &image);
    CBitmapGuard b(&to, copy.get());
    to.BitBlt(0, 0, bm.bmWidth, bm.bmHeight, &from, 0, 0, SRCCOPY);
    return copy.release();
}

// The built-in renderer: every layer draws its blocks as shaded ribbons
// into the renderer's image.
CBitmap* RenderBuiltIn(CDrawingDoc& doc, COLORREF background, const RECT& extent, double* factor, RECT* rectA,
                       RECT* rectB) {
    // The colour-use record outlives the render: the renderer borrows it.
    static ColourUsage s_use;
    s_use.count = ColourUsage::kCount;
    doc.GetColourUsage(s_use);
    CStitchShadeRenderer& renderer = GetStitchShadeRenderer();
    // The palette is made from the colour table, so the table comes first.
    renderer.SetColourTable(doc.m_threadColors);
    if (!renderer.BuildPalette(&s_use)) return nullptr;
    renderer.SetBackground(background);
    CDC screen;
    screen.CreateCompatibleDC(nullptr);
    if (!renderer.BeginImage(extent.left, extent.top, extent.right, extent.bottom, &screen, g_dScreenMMPerPixel)) {
        renderer.EndImage();
        renderer.ReleaseImage();
        return nullptr;
    }
    CDrawingView* view = doc.GetFirstDrawingView();
    DisplaySwitches own;
    DisplaySwitches saved;
    if (view) saved = view->m_display;
    DrawContext ctx;
    if (view) {
        view->Renderer().PrepareDrawContext(ctx, renderer.GetMemoryDC(), 1, 0);
    } else {
        ObjectCriteria::InitAttrFlags(own, nullptr, nullptr);
        ctx.pSwitches = &own;
    }
    ctx.pSwitches->shadedPicture = 1;
    ctx.pDC = ctx.pTargetDC = renderer.GetMemoryDC();
    ctx.pDoc = &doc;
    ctx.bOffScreen = 1;
    ctx.background = background;
    ctx.bScratch = 1;
    ctx.pScratch = g_mainWorkBuffer.pData;
    ctx.scratchSize = g_mainWorkBuffer.nSize;
    for (POSITION pos = doc.m_layers.GetHeadPosition(); pos;) {
        auto* layer = static_cast<CLayer*>(doc.m_layers.GetNext(pos));
        if (layer->IsGridLayer() || layer->IsGuideLineLayer()) continue;
        layer->Draw(&ctx);
    }
    if (view) view->m_display = saved;
    CBitmap* image = renderer.EndImage();
    CBitmap* picture = image ? CopyImage(*image) : nullptr;
    if (picture) {
        if (factor) *factor = CStitchShadeRenderer::kSupersampling;
        if (rectA) *rectA = extent;
        BITMAP bm = {};
        picture->GetBitmap(&bm);
        if (rectB) *rectB = RECT{0, 0, bm.bmWidth, bm.bmHeight};
    }
    renderer.ReleaseImage();
    return picture;
}

}  // namespace

CBitmap* CDrawingDoc::RenderSimulation(COLORREF background, double scale, double* factor, RECT* rectA,
                                       RECT* rectB) {
    CWaitCursor wait;
    if (factor) *factor = 10.0 * scale;
    if (rectA) *rectA = {0, 0, 0, 0};
    if (rectB) *rectB = {0, 0, 0, 0};
    if (m_layers.IsEmpty() || !g_mainWorkBuffer.bExists || !g_mainWorkBuffer.pData) return nullptr;
    int count = 0;
    const int size = static_cast<int>(std::min<size_t>(g_mainWorkBuffer.nSize, INT_MAX));
    const StitchRecord* positions = CollectSimulationRecords(g_mainWorkBuffer.pData, size, &count);
    if (!positions || count < 2) return nullptr;
    if (!g_bUseSimulateLibrary) {
        RECT extent = {0, 0, 0, 0};
        if (!PositionsExtent(positions, count, extent)) return nullptr;
        return RenderBuiltIn(*this, background, extent, factor, rectA, rectB);
    }
    const CStitchShadeRenderer& settings = GetStitchShadeRenderer();
    C3DStitch& renderer = Get3DStitch();
    renderer.SetBkColor(background);
    renderer.SetBright(C3DStitch::SettingPercent(settings.m_Brightness));
    renderer.SetContrast(C3DStitch::SettingPercent(settings.m_nContrast));
    renderer.SetLightAngle(settings.m_LightAngle);
    renderer.SetThreadWidth(RoundToNearest(settings.m_ThreadWidth));
    renderer.SetExtraPixel(RoundToNearest(settings.m_ThreadWidth));
    renderer.SetColorList(m_threadColors, C3DStitch::kColours);
    renderer.SetMaxStep(kSimulationMaxStep);
    BeginStatusProgress(LoadResString(kIdSimulation, 1) + ":");
    // The picture's progress goes to the bar the status line now shows.
    CMainFrame* frame = GetMainFrame();
    renderer.SetProgressCtrl(frame ? frame->GetStatusProgress() : nullptr);
    const CDrawingView* view = GetFirstDrawingView();
    // The per-colour display shows only the colours in state 2.
    const bool mono = view && view->m_display.monoDisplay;
    CBitmap* bitmap = renderer.GetBitmap(positions, count, mono ? view->m_display.colourStates : nullptr,
                                         mono ? DisplaySwitches::kColours : 0, rectA, rectB);
    // The bar goes with the progress display.
    renderer.SetProgressCtrl(nullptr);
    EndStatusProgress();
    return bitmap;
}
