// The main frame's node-edit dialog: made on request, refreshed without
// being activated, destroyed when the user closes it.
#include "shell/mainframe.h"
#include "shell/toolwindowrecords.h"
#include "ui/dialogs/nodeeditdlg.h"
#include "view/drawingview.h"

int CMainFrame::ShowNodeEditDialog(CObject* object, const HitTestInfo* node, int show, int create) {
    // Without a design the open window shows no object and nothing is made
    // or shown; only a window asked for hidden is made (a language switch
    // makes the open one anew).
    if (!::GetActiveDrawingView() && (m_pNodeEditDlg || !create || show)) {
        if (m_pNodeEditDlg) m_pNodeEditDlg->SetTarget(nullptr, nullptr);
        return 0;
    }
    if (!m_pNodeEditDlg) {
        if (!create) return 0;
        auto* dlg = new CNodeEditDlg(this, object, node);
        if (!dlg->Create(CNodeEditDlg::IDD, this)) {
            delete dlg;
            return 0;
        }
        m_pNodeEditDlg = dlg;
        m_pToolWindowWnd[toolwindows::kNodeEditRecord] = dlg;
    }
    m_pNodeEditDlg->SetTarget(object, node);
    if (show && !m_pNodeEditDlg->IsWindowVisible()) m_pNodeEditDlg->ShowWindow(SW_SHOWNOACTIVATE);
    return 1;
}

void CMainFrame::CloseNodeEditDialog() {
    CNodeEditDlg* dlg = m_pNodeEditDlg;
    m_pNodeEditDlg = nullptr;
    m_pToolWindowWnd[toolwindows::kNodeEditRecord] = nullptr;
    if (dlg) dlg->CloseLater();
}
