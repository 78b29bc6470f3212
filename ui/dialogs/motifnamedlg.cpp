/*
 * Moves the motif name between the edit control and m_strName through DDX.
 */
#include "ui/dialogs/motifnamedlg.h"

#include "platform/win/dialogs/ddx.h"

CMotifNameDlg::CMotifNameDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

void CMotifNameDlg::DoDataExchange(CDataExchange* pDX) { DDX_Text(pDX, kIdName, m_strName); }
