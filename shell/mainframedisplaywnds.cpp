// The main frame's per-colour display window and object display window:
// both modeless without a parent, made on request, refreshed for the active
// design window and shown without being activated. Either deletes itself
// when the user closes it, so the frame only trusts its pointer while the
// window's alive flag says so.
#include "shell/mainframe.h"
#include "ui/threads/monocolordlg.h"
#include "ui/dialogs/objectdisplaydlg.h"
#include "view/drawingview.h"

namespace {
// The two windows are not entered as open tool windows, which the user's
// close would leave pointing at a deleted window. A window made here stays
// where it is made: only the start-up's restore and a language switch move
// it to a saved place.

template <class Dlg>
Dlg* LiveOrNull(Dlg* dlg, const std::shared_ptr<const bool>& alive) {
    return dlg && alive && *alive ? dlg : nullptr;
}

// Makes the window from its template, hidden (it is shown without taking
// the focus from the design); a window that could not be made is gone
// afterwards, whichever step failed.
template <class Dlg>
Dlg* MakeHidden(UINT idd) {
    auto* dlg = new Dlg;
    const std::shared_ptr<const bool> alive = dlg->AliveFlag();
    if (dlg->CDialog::Create(idd, nullptr)) return dlg;
    if (*alive) {
        if (dlg->GetSafeHwnd()) dlg->DestroyWindow();  // deletes itself
        else delete dlg;
    }
    return nullptr;
}
}  // namespace

CMonoColorDlg* CMainFrame::GetMonoColorDialog() const { return LiveOrNull(m_pMonoColorDlg, m_monoColorAlive); }

int CMainFrame::ShowMonoColorDialog(int refreshStates, int show, int create) {
    CDrawingView* view = GetActiveDrawingView();
    if (refreshStates && view) view->Filter().RefreshMonoColorStates();
    CMonoColorDlg* dlg = GetMonoColorDialog();
    // Without a design only a window asked for hidden is made (a language
    // switch makes the open ones anew).
    if (!view && (dlg || !create || show)) {
        if (dlg) dlg->Refresh();
        return 0;
    }
    if (!dlg) {
        m_pMonoColorDlg = nullptr;
        if (!create) return 0;
        dlg = MakeHidden<CMonoColorDlg>(CMonoColorDlg::IDD);
        if (!dlg) return 0;
        m_pMonoColorDlg = dlg;
        m_monoColorAlive = dlg->AliveFlag();
    }
    dlg->Refresh();
    if (show && !dlg->IsWindowVisible()) dlg->ShowWindow(SW_SHOWNOACTIVATE);
    return 1;
}

void CMainFrame::CloseMonoColorDialog() {
    CMonoColorDlg* dlg = GetMonoColorDialog();
    m_pMonoColorDlg = nullptr;
    m_monoColorAlive.reset();
    if (dlg) dlg->DestroyWindow();  // deletes itself
}

CObjectDisplayDlg* CMainFrame::GetObjectDisplayDialog() const {
    return LiveOrNull(m_pObjectDisplayDlg, m_objectDisplayAlive);
}

int CMainFrame::ShowObjectDisplayDialog(int show, int create) {
    CDrawingView* view = GetActiveDrawingView();
    CObjectDisplayDlg* dlg = GetObjectDisplayDialog();
    // Without a design only a window asked for hidden is made.
    if (!view && (dlg || !create || show)) {
        if (dlg) dlg->LoadFromView(1);
        return 0;
    }
    if (!dlg) {
        m_pObjectDisplayDlg = nullptr;
        if (!create) return 0;
        dlg = MakeHidden<CObjectDisplayDlg>(CObjectDisplayDlg::IDD);
        if (!dlg) return 0;
        m_pObjectDisplayDlg = dlg;
        m_objectDisplayAlive = dlg->AliveFlag();
    }
    dlg->LoadFromView(1);
    if (show && !dlg->IsWindowVisible()) dlg->ShowWindow(SW_SHOWNOACTIVATE);
    return 1;
}

void CMainFrame::CloseObjectDisplayDialog() {
    CObjectDisplayDlg* dlg = GetObjectDisplayDialog();
    m_pObjectDisplayDlg = nullptr;
    m_objectDisplayAlive.reset();
    if (dlg) dlg->DestroyWindow();  // deletes itself
}
