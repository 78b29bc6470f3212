#include "ui/dialogs/notfounddlg.h"

#include "platform/win/dialogs/ddx.h"

CNotFoundDlg::CNotFoundDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

void CNotFoundDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kIdFirstLine, m_strFirst);
    DDX_Text(pDX, kIdSecondLine, m_strSecond);
}

bool CNotFoundDlg::Ask(CWnd* pParent, const CString& first, const CString& second) {
    CNotFoundDlg dlg(pParent);
    dlg.m_strFirst = first;
    dlg.m_strSecond = second;
    return dlg.DoModal() == IDOK;
}
