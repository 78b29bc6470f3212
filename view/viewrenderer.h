// The drawing view's renderer: the draw contexts of the window, of a paint
// and of a printed page, the paint through a kept back buffer (the page, the
// layers, the simulated picture, the stitch cursor's mark), the overlays
// laid over it, the pens of the thread colours, the repeated copies' update
// areas and the shaded display's simulated picture. The view owns one;
// callers reach it through CDrawingView::Renderer(). The display switches
// stay in the view's m_display, which the dialogs and the tools read.
#pragma once
#include <memory>

#include "platform/gdi/gdiobj.h"
#include "view/drawcontext.h"

class CDrawingView;

class CViewRenderer {
public:
    explicit CViewRenderer(CDrawingView& view) : m_view(view) {}
    CViewRenderer(const CViewRenderer&) = delete;
    CViewRenderer& operator=(const CViewRenderer&) = delete;

    // The view's paint (OnDraw): a printed page, or the screen through the
    // back buffer with the overlays over it.
    void Draw(CDC* pDC);
    // direct: a draw outside a paint (no update rectangle); printing: the
    // placement of the page being printed.
    void PrepareDrawContext(DrawContext& ctx, CDC* dc, int direct, int printing);
    // The pens of the document's thread colours: those whose colour changed
    // are made anew.
    void RefreshThreadPens();
    void InvalidateRepeatCopies(const RECT* deviceRect);
    // Returns the previous flag.
    int SetToolOverlayHidden(int hidden);
    void SetSlowDisplay(int on);
    // Whether the next screen paint goes through a memory DC.
    bool PaintsThroughBackBuffer() const;
    // The kept back buffer, made anew when the window size changed.
    bool PrepareBackBuffer(CDC* dc, const CSize& client);

    // ---- the shaded display's simulated picture ----
    void CreateSimulatedSample(COLORREF background, CDC* dc);
    void ReleaseSimulatedSample();
    void RefreshSimulatedSample(int white);
    const CBitmap* GetSimulatedSample() const { return m_pSimulated.get(); }
    // The background the simulated picture was made on.
    COLORREF GetSimulatedBackground() const { return m_clrSimulated; }

private:
    void PreparePrintingContext(DrawContext& ctx);
    void PaintLayers(DrawContext& ctx);
    void DrawSimulatedSample(DrawContext& ctx);
    // The tool's objects under construction, the text being typed and the
    // XOR overlays, over the finished picture.
    void DrawOverlays(CDC* dc);

    CDrawingView& m_view;
    int m_bToolOverlayHidden = 0;  // the paint leaves the tool's objects out
    // The stitch mark's configured half-length (device pixels), which the
    // screen shows shorter at small zooms; -1 until the first draw.
    int m_stitchMarkFull = -1;
    DisplaySwitches m_printDisplay;  // the display record of a printed page
    std::unique_ptr<CBitmap> m_pSimulated;
    RECT m_rcSimulated = {0, 0, 0, 0};  // design rectangle of the simulated picture
    COLORREF m_clrSimulated = 0;
    // The back buffer is kept between paints of one window size: a new
    // window-sized bitmap per paint costs more than the paint.
    CBitmap m_backBuffer;
    CSize m_backBufferSize{0, 0};
    CPen m_threadPens[DisplaySwitches::kColours];
    CPen* m_threadPenTable[DisplaySwitches::kColours] = {};
    COLORREF m_penColours[DisplaySwitches::kColours] = {};
    bool m_bPensMade = false;
};
