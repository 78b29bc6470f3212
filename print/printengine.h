// CPrintEngine: the printing component of a drawing view. The view owns one
// and forwards the framework's printing hooks to it; the engine lays out each
// page and hands the view a PrintPlacement with which the view draws the
// design itself. Here only the members the view calls: the page layout,
// the text bands and the print sheet come with the printing module.
#pragma once
#include "platform/base/rect.h"
#include "print/printparams.h"

class CDC;
class CPrintInfo;
class CDrawingView;
struct DrawContext;

// Where and how the view draws the design on a printed page.
struct PrintPlacement {
    int nOriginX = 0;  // device position of the design's reference corner
    int nOriginY = 0;
    RECT rcClip = {0, 0, 0, 0};  // device rectangle outside which nothing is drawn
    double dScale = 1.0;         // paper size / design size
    double dMmPerDot = 0.3;      // millimetres per device unit
    int bSimulate = 0;
    int bStitchPoint = 1;
    int nRsType = 0;
    int bEmbStart = 1;
};

class CPrintEngine {
public:
    virtual ~CPrintEngine() = default;

    // Fills the design information and the item texts of the print.
    virtual void PrepareDesignInfo() {}
    // Measures the job and counts its pages; 0 keeps a one-page job.
    virtual int OnBeginPrinting(CDC* /*pDC*/, CPrintInfo* /*pInfo*/) { return 0; }
    // Draws the text parts of a page (or only measures them).
    virtual int PrintPage(CDC* /*pDC*/, CPrintInfo* /*pInfo*/, int /*bMeasureOnly*/) { return 0; }
    // The placement of the design on the current page.
    virtual void ComputePageLayout(CDC* /*pDC*/, CPrintInfo* /*pInfo*/, PrintPlacement* out) {
        if (out) *out = PrintPlacement();
    }
    // Marks added while the view draws a printed page.
    virtual void DrawPrintOverlays(DrawContext* /*ctx*/) {}
    // Frees what a job made.
    virtual void OnEndPrinting() {}
    // The print-layout command.
    virtual void ShowPrintSheet() {}

    CDrawingView* m_pView = nullptr;
    CPrintParams m_params;
    int m_nPageOffsetX = 0;  // shift of the design for the current page of a tiled print
    int m_nPageOffsetY = 0;
};
