#include "shell/redoundodlg.h"

#include "document/undorecord.h"
#include "foundation/restext.h"
#include "platform/win/winmsg.h"
#include "shell/mainframe.h"
#include "view/drawingview.h"

namespace {
constexpr UINT kMsgCloseList = WM_USER + 0x159;
constexpr UINT kIdUndoCaption = 4048;  // "撤消"
constexpr UINT kIdRedoCaption = 4047;  // "重做"
}  // namespace

BEGIN_MESSAGE_MAP(CRedoUnDoDlg, CDialog)
ON_LBN_SELCHANGE(CRedoUnDoDlg::kIdList, &CRedoUnDoDlg::OnChooseStep)
END_MESSAGE_MAP()

BOOL CRedoUnDoDlg::OnInitDialog() {
    m_list.SubclassDlgItem(kIdList, this);
    CDialog::OnInitDialog();
    SetWindowText(LoadResString(m_nCommand == kRedo ? kIdRedoCaption : kIdUndoCaption, 0));
    Refresh();
    return TRUE;
}

void CRedoUnDoDlg::Refresh() {
    if (!m_list.GetSafeHwnd()) return;
    m_list.ResetContent();
    CMainFrame* frame = GetMainFrame();
    CDrawingView* view = frame ? frame->GetActiveDrawingView() : nullptr;
    if (view) {
        // Undo lists the steps in force from the latest back; redo the
        // undone ones from the next forward.
        const int count = static_cast<int>(view->Editing().m_undoList.GetCount());
        const int done = view->Editing().m_nUndoDone < count ? view->Editing().m_nUndoDone : count;
        const auto name = [view](int i) {
            const auto* record = static_cast<const CUndoRecord*>(view->Editing().m_undoList.GetAt(view->Editing().m_undoList.FindIndex(i)));
            return record ? record->m_strName : CString();
        };
        if (m_nCommand == kRedo)
            for (int i = done; i < count; ++i) m_list.AddString(name(i));
        else
            for (int i = done - 1; i >= 0; --i) m_list.AddString(name(i));
    }
    m_list.EnableWindow(view ? TRUE : FALSE);
    m_list.Invalidate();
}

void CRedoUnDoDlg::OnChooseStep() {
    const int chosen = m_list.GetCurSel();
    CMainFrame* frame = GetMainFrame();
    CDrawingView* view = frame ? frame->GetActiveDrawingView() : nullptr;
    if (chosen >= 0 && view) {
        // Through the view's own command, so that each step is applied and
        // announced as the button would.
        for (int i = 0; i <= chosen; ++i) view->SendMessage(WM_COMMAND, m_nCommand);
    }
    CloseList();
}

void CRedoUnDoDlg::CloseList() {
    ShowWindow(SW_HIDE);
    PostMessage(kMsgCloseList);
}

void CRedoUnDoDlg::OnOK() { OnChooseStep(); }
void CRedoUnDoDlg::OnCancel() { CloseList(); }
void CRedoUnDoDlg::OnClose() { CloseList(); }

LRESULT CRedoUnDoDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kMsgCloseList) {
        CMainFrame* frame = GetMainFrame();
        if (frame && frame->GetUndoListDialog() == this) frame->CloseUndoListDialog();
        else DestroyWindow();
        return 0;
    }
    if (message == WM_ACTIVATE && LOWORD(wParam) == WA_INACTIVE && IsWindowVisible()) CloseList();
    return CDialog::WindowProc(message, wParam, lParam);
}

void CRedoUnDoDlg::PostNcDestroy() {
    CDialog::PostNcDestroy();
    delete this;
}
