#include "shell/mainframe.h"

#include "platform/win/winapp.h"

IMPLEMENT_DYNCREATE(CMainFrame, CMDIFrameWnd)

int CMainFrame::OnCreate(LPCREATESTRUCT lpcs) {
    if (CMDIFrameWnd::OnCreate(lpcs) == -1) return -1;
    static const UINT indicators[] = {ID_SEPARATOR};
    if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(indicators, 1)) return -1;
    RecalcLayout();
    return 0;
}

LRESULT CMainFrame::SendMessageString(const char* text) {
    SetMessageText(text);
    return 1;
}

CMainFrame* GetMainFrame() { return dynamic_cast<CMainFrame*>(AfxGetMainWnd()); }
