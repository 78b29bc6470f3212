#include "shell/appsplash.h"

#include "platform/win/dlgtemplate.h"

CSplashWnd::CSplashWnd(CWnd* pParent) : CDialog(IDD, pParent) {}

BOOL CSplashWnd::CreateSplash() {
    stitchora::win::DialogTemplate t;
    if (!stitchora::win::LoadDialogTemplate(IDD, t)) return FALSE;
    m_bShown = Create(IDD, nullptr) != FALSE;
    if (m_bShown) ShowWindow(SW_SHOWNOACTIVATE);
    return m_bShown;
}

void CSplashWnd::SetText(const char* text) {
    m_strText = text ? text : "";
    if (m_bShown) SetDlgItemText(kTextId, m_strText);
}
