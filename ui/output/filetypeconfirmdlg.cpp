#include "ui/output/filetypeconfirmdlg.h"

#include <string>

#include "foundation/restext.h"
#include "platform/win/dialogs/ddx.h"

namespace {
constexpr int kIdTypeList = 1267;
constexpr int kIdFile = 1268;
constexpr UINT kIdSuzhouSingleHead = 4293;  // "苏州单头"
constexpr int kDatQuilting = 2001;
constexpr int kFormats = 4;

// The formats of the other DAT machines have no name of their own: they are
// listed by their codes.
CString Label(int code) {
    if (code == kDatQuilting) return CString("(*.DAT) ") + LoadResString(kIdSuzhouSingleHead, 0);
    return CString("(*.DAT) ") + CString(std::to_string(code));
}
}  // namespace

BEGIN_MESSAGE_MAP(CFileTypeConfirmDlg, CDialog)
ON_CBN_SELCHANGE(kIdTypeList, &CFileTypeConfirmDlg::OnSelChangeType)
END_MESSAGE_MAP()

CFileTypeConfirmDlg::CFileTypeConfirmDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

void CFileTypeConfirmDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, kIdTypeList, m_typeList);
    DDX_Text(pDX, kIdFile, m_strFile);
}

BOOL CFileTypeConfirmDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    for (int code : kCodes) m_typeList.AddString(Label(code));
    int entry = 0;
    for (int i = 0; i < kFormats; ++i)
        if (kCodes[i] == m_nType) entry = i;
    m_nType = kCodes[entry];
    m_typeList.SetCurSel(entry);
    return TRUE;
}

void CFileTypeConfirmDlg::OnSelChangeType() {
    const int entry = m_typeList.GetCurSel();
    if (entry < 0 || entry >= kFormats) {
        m_nType = kCodes[0];
        m_typeList.SetCurSel(0);
        return;
    }
    m_nType = kCodes[entry];
}

int ConfirmDatFileType(const char* path, int& code) {
    CFileTypeConfirmDlg dlg;
    dlg.m_strFile = path ? path : "";
    dlg.m_nType = code;
    if (dlg.DoModal() != IDOK) return 0;
    code = dlg.m_nType;
    return 1;
}
