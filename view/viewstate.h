// The drawing view's state in the design file (the snap switches, the
// current stitch, the node kind, the display switches and the print
// parameters), its printing hooks, its first show and its update hints.
// The view owns one and hands these calls on to it; the state itself stays
// in the view's members, which the document, the tools and the bars read.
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
    explicit CViewState(CDrawingView& view) : m_view(view) {}
    CViewState(const CViewState&) = delete;
    CViewState& operator=(const CViewState&) = delete;

    // The view's record of the design file, read or written.
    void Serialize(CArchive& ar);
    // Installs another print engine (the view becomes its owner).
    void SetPrintEngine(std::unique_ptr<CPrintEngine> engine);
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    void OnPrintLayout();
    // The page fitted into the window, or the design when the file was one
    // put down at open (m_bZoomToDesignOnShow).
    void OnInitialUpdate();
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);

private:
    CDrawingView& m_view;
};
