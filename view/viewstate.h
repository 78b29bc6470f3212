// The drawing view's state in the design file (the snap switches, the
// current stitch, the node kind, the display switches and the print
// parameters), its printing hooks, its first show and its update hints.
// The view owns one and hands its overrides on to it; other callers reach
// it through CDrawingView::State(). The state in the file stays in the
// view's members, which the document, the tools and the bars read; the
// print engine and the printing and first-show flags are this part's.
#pragma once
#include <memory>

#include "platform/base/wintypes.h"

class CArchive;
class CDC;
class CDrawingView;
class CObject;
class CPrintEngine;
class CPrintInfo;
class CView;

class CViewState {
public:
    // With a print engine that prints with the saved print defaults.
    explicit CViewState(CDrawingView& view);
    ~CViewState();
    CViewState(const CViewState&) = delete;
    CViewState& operator=(const CViewState&) = delete;

    // The view's record of the design file, read or written.
    void Serialize(CArchive& ar);
    // Installs another print engine (the view becomes its owner).
    void SetPrintEngine(std::unique_ptr<CPrintEngine> engine);
    CPrintEngine* GetPrintEngine() const { return m_pPrintEngine.get(); }
    // The print dialog offers the pages the job has on the current printer.
    BOOL OnPreparePrinting(CPrintInfo* pInfo);
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    void OnPrintLayout();
    // The page fitted into the window, or the design when the file was one
    // put down at open (m_bZoomToDesignOnShow).
    void OnInitialUpdate();
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);

    int m_bZoomToDesignOnShow = 0;
    int m_bPrintingPage = 0;  // OnPrint is drawing a page

private:
    CDrawingView& m_view;
    std::unique_ptr<CPrintEngine> m_pPrintEngine;
};
