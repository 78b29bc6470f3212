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
#include "view/shaded/c3dstitch.h"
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

// An undo or redo gave thread k of doc its colour back (k < 0: only the
// selection's colour numbers changed): the frame's copy, its pen and the
// colour panel follow when doc is the design the bar shows.
void ShowRestoredThreadColour(CDrawingDoc* doc, int k) {
    CMainFrame* frame = GetMainFrame();
    if (!frame || !doc || !frame->m_pThreadColors) return;
    CDrawingView* shown = frame->m_pToolWindowView;
    if (!shown || shown->GetDrawingDoc() != doc) return;
    CColorPanelDlg& panel = frame->GetColorBar().GetPanel();
    if (k >= 0 && k < CMainFrame::kThreadColours) {
        frame->m_pThreadColors[k] = doc->m_threadColors[k];
        frame->RefreshThreadPens(k);
        panel.RebuildCell(k);
    }
    if (panel.GetSafeHwnd()) panel.Invalidate();
}

void MakePen(CPen& pen, COLORREF colour) {
    pen.DeleteObject();
    pen.CreatePen(PS_SOLID, 1, colour);
}

// Pens first..last made anew in the table's colours (black without one).
void MakeThreadPens(CPen* pens, int first, int last, const COLORREF* table) {
    for (int i = first; i <= last; ++i) MakePen(pens[i], table ? table[i] : kNoTableColour);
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
    // The colour bar's colours reach the code that colours new objects, and
    // undone thread colours come back to the colour bar.
    g_pfnActiveThreadColors = &FrameThreadColours;
    g_pfnThreadColourRestored = &ShowRestoredThreadColour;
}

CPen* CMainFrame::GetThreadPen(int n) const {
    return m_pThreadPens && n >= 0 && n < kThreadColours ? &m_pThreadPens[n] : nullptr;
}

void CMainFrame::RefreshThreadPens(int n) {
    if (!m_pThreadPens) return;
    const bool all = n < 0 || n >= kThreadColours;
    MakeThreadPens(m_pThreadPens.get(), all ? 0 : n, all ? kThreadColours - 1 : n, m_pThreadColors);
    if (!m_pThreadColors) return;
    // Outlines drawn in thread colours take theirs through the design's
    // colour-index table, which the drawing passes in.
    if (g_LooseThreadColor.mode == 2) g_LooseThreadColor.dirty = 1;
    if (m_pToolWindowView) m_pToolWindowView->Renderer().RefreshThreadPens();
}

int CMainFrame::RebuildThreadPens(const COLORREF* table, int fromDocument) {
    if (!m_bSettingsLoaded || !m_pThreadPens) return 0;
    if (fromDocument) {
        if (!GetActiveDrawingView()) return 0;
        table = m_pThreadColors;
    }
    if (!table) return 0;
    MakeThreadPens(m_pThreadPens.get(), 0, kThreadColours - 1, table);
    return 1;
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

void CMainFrame::ChangeThreadColor(int n, COLORREF previous) {
    if (!m_pThreadColors || n < 0 || n >= kThreadColours) return;
    CDrawingView* view = GetActiveDrawingView();
    CDrawingDoc* doc = view ? view->GetDrawingDoc() : nullptr;
    if (!doc) return;
    const COLORREF colour = m_pThreadColors[n];
    RefreshThreadPens(n);
    ShowMonoColorDialog(1, 1, 0);
    // The design's thread table and the objects drawn in that thread, then
    // the selected outlines as the caller's undo step.
    doc->SetThreadColor(n, colour);
    doc->RecolourSelectionOutlines(n, previous);
    m_wndColorBar.GetPanel().RebuildCell(n);
    if (m_wndColorBar.GetPanel().GetSafeHwnd()) m_wndColorBar.GetPanel().Invalidate();
    view->Renderer().RefreshThreadPens();
    if (view->m_display.shadedPicture) {
        CWaitCursor wait;
        view->Renderer().ReleaseSimulatedSample();
        view->Renderer().CreateSimulatedSample(static_cast<COLORREF>(doc->m_header.m_window.color), nullptr);
        view->Renderer().RefreshSimulatedSample(0);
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

void CMainFrame::OnUpdateColourPanel(CCmdUI* pCmdUI) {
    CMDIChildWnd* child = MDIGetActive();
    const BOOL on = child && child->GetActiveView();
    pCmdUI->Enable(on);
    CColorPanelDlg& panel = m_wndColorBar.GetPanel();
    // Only a change switches the panel: switching rebuilds every cell.
    const BOOL want = on && m_wndColorBar.GetColorTable();
    if (panel.IsInitialised() && panel.IsEnabled() != want) panel.SetEnabled(want);
}

BOOL CMainFrame::ResetColorBarHover(POINT cursor) {
    CColorPanelDlg& panel = m_wndColorBar.GetPanel();
    if (!panel.IsInitialised() || !panel.GetSafeHwnd()) return FALSE;
    const bool tipShown = panel.GetTip().GetSafeHwnd() && panel.GetTip().IsWindowVisible();
    if (!tipShown && panel.GetHovered() < 0) return FALSE;
    CPoint at(cursor);
    panel.ScreenToClient(&at);
    if (panel.CellFromPoint(at.x, at.y) != colorgrid::kNoCell) return FALSE;
    panel.SendMessage(WM_NCMOUSEMOVE);
    return TRUE;
}
