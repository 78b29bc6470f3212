#include "shell/mainframe.h"

#include "platform/win/winapp.h"

IMPLEMENT_DYNCREATE(CMainFrame, CMDIFrameWnd)

LRESULT CMainFrame::SendMessageString(const char* text) {
    SetMessageText(text);
    return 1;
}

CMainFrame* GetMainFrame() { return dynamic_cast<CMainFrame*>(AfxGetMainWnd()); }
