// The thread colours the main frame keeps for the design the tool windows
// follow: a copy of its 100 colours (the colour bar's table), one pen per
// colour, the current colour and the colour-use list.
#include "document/designinfo.h"
#include "document/drawingdoc.h"
#include "document/undoscope.h"
#include "foundation/restext.h"
#include "foundation/colors.h"
#include "platform/gdi/gdiobj.h"
#include "platform/win/winapp.h"
#include "shell/mainframe.h"
#include "shell/mainframeshared.h"
#include "view/c3dstitch.h"
#include "view/drawingview.h"

namespace {
// Pens without a colour table take the display colour of a fresh start.
constexpr COLORREF kNoTableColour = RGB(0, 0, 0);
constexpr int kColourStep = 5;
constexpr UINT kIdColourStepName = 3691;  // "改变颜色号"

const COLORREF* FrameThreadColours(int& count) {
    CMainFrame* frame = GetMainFrame();
    count = frame && frame->m_pThreadColors ? CMainFrame::kThreadColours : 0;
    return count ? frame->m_pThreadColors : nullptr;
}

void MakePen(CPen& pen, COLORREF colour) {
    pen.DeleteObject();
    pen.CreatePen(PS_SOLID, 1, colour);
}
}  // namespace

void CMainFrame::InitThreadPens() {
    if (!m_colorUse) m_colorUse = std::make_unique<ColourUsage>();
    ColourUsage& use = *m_colorUse;
    use.count = ColourUsage::kCount;
    use.usedCount = 0;
    for (int i = 0; i < ColourUsage::kCount; ++i) {
        use.used[i] = -1;
        use.indexOf[i] = -1;
        use.selected[i] = 0;
    }
    if (!m_pThreadPens) m_pThreadPens = std::make_unique<CPen[]>(kThreadColours);
    for (int i = 0; i < kThreadColours; ++i) MakePen(m_pThreadPens[i], kNoTableColour);
    // The colour bar's colours reach the code that colours new objects.
    g_pfnActiveThreadColors = &FrameThreadColours;
}

CPen* CMainFrame::GetThreadPen(int n) const {
    return m_pThreadPens && n >= 0 && n < kThreadColours ? &m_pThreadPens[n] : nullptr;
}

void CMainFrame::RefreshThreadPens(int n) {
    if (!m_pThreadPens) return;
    const bool all = n < 0 || n >= kThreadColours;
    for (int i = all ? 0 : n; i < (all ? kThreadColours : n + 1); ++i)
        MakePen(m_pThreadPens[i], m_pThreadColors ? m_pThreadColors[i] : kNoTableColour);
    if (!m_pThreadColors) return;
    // Outlines drawn in thread colours take theirs through the design's
    // colour-index table, which the drawing passes in.
    if (g_LooseThreadColor.mode == 2) g_LooseThreadColor.dirty = 1;
    if (m_pToolWindowView) m_pToolWindowView->RefreshThreadPens();
}

void CMainFrame::SetToolWindowView(CDrawingView* view) {
    CDrawingDoc* doc = view ? view->GetDrawingDoc() : nullptr;
    if (!doc || view == m_pToolWindowView) return;
    m_pToolWindowView = view;
    for (int i = 0; i < kThreadColours; ++i) m_crThreadColors[i] = doc->m_threadColors[i];
    m_pThreadColors = m_crThreadColors;
    m_nCurColor = doc->m_threads.current;
    g_nCurrentColorIndex = m_nCurColor;
    m_wndColorBar.SetColorTable(m_pThreadColors, m_nCurColor);
    RefreshThreadPens(-1);
    RecreateDisplayPens(static_cast<COLORREF>(doc->m_header.m_window.color));
    UpdateToolWindows(1);
}

void CMainFrame::ChangeThreadColor(int n, COLORREF colour) {
    if (!m_pThreadColors || n < 0 || n >= kThreadColours) return;
    CDrawingView* view = GetActiveDrawingView();
    CDrawingDoc* doc = view ? view->GetDrawingDoc() : nullptr;
    if (!doc) return;
    m_pThreadColors[n] = colour;
    if (m_wndColorBar.GetSafeHwnd()) m_wndColorBar.Invalidate();
    RefreshThreadPens(n);
    ShowMonoColorDialog(1, 1, 0);
    doc->SetThreadColor(n, colour);
    view->RefreshThreadPens();
    if (view->m_display.shadedPicture) {
        CWaitCursor wait;
        view->ReleaseSimulatedSample();
        view->CreateSimulatedSample(static_cast<COLORREF>(doc->m_header.m_window.color), nullptr);
        view->RefreshSimulatedSample(0);
    }
    if (view->GetSafeHwnd()) view->Invalidate();
}

void CMainFrame::SetCurrentColor(int n) {
    if (n >= kThreadColours || !m_pThreadColors) return;
    CDrawingView* view = GetActiveDrawingView();
    CDrawingDoc* doc = view ? view->GetDrawingDoc() : nullptr;
    if (!doc) return;
    m_nCurColor = n;
    g_nCurrentColorIndex = n;
    m_wndColorBar.SetColorTable(m_pThreadColors, n);
    // The colour given to the selection is one undo step.
    UndoStepScope step(*doc, kColourStep, 0, LoadResString(kIdColourStepName, 0));
    doc->ApplyColourToSelection(n);
}
