/*
 * Obtains a picture from a file on behalf of the scan command. OnScan leaves its outcome in
 * m_bResultOk and m_strPath and then closes the dialog itself; without the from-file box it
 * reports a failed scan.
 */
#include "ui/scandlg.h"

#include <vector>

#include "foundation/helpers.h"
#include "foundation/profileaccess.h"
#include "foundation/restext.h"
#include "platform/win/winapp.h"
#include "ui/ownfileopendlg.h"

namespace {

constexpr FileDialogKeys kKeys = {"ReadScanImage_nFilterIndex", "ReadScanImage_FullPathName"};
constexpr UINT kIdReadPictureTitle = 4105;
constexpr UINT kIdScanFailed = 3741;

}  // namespace

BEGIN_MESSAGE_MAP(CScanDlg, CDialog)
ON_BN_CLICKED(CScanDlg::kIdScan, &CScanDlg::OnScan)
END_MESSAGE_MAP()

CScanDlg::CScanDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

BOOL CScanDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // No scanner can be reached: there is none to choose, with or without
    // "从文件读入".
    if (CWnd* choose = GetDlgItem(kIdChooseScanner)) choose->EnableWindow(FALSE);
    return TRUE;
}

void CScanDlg::OnScan() {
    // Cleared first, so that a failed or cancelled attempt cannot leave an earlier path behind.
    m_bClipboardMode = 0;
    m_strPath.Empty();
    if (IsDlgButtonChecked(kIdFromFile)) {
        m_bResultOk = ChoosePictureFile() ? 1 : 0;
    } else {
        AfxMessageBox(LoadResString(kIdScanFailed, 0), MB_ICONERROR);
        m_bResultOk = 0;
    }
    // WM_CLOSE ends a dialog the way Cancel does, so success shows in m_bResultOk and not in the
    // result of DoModal.
    SendMessage(WM_CLOSE);
}

BOOL CScanDlg::ChoosePictureFile() {
    std::vector<int> codes;
    // Fills codes together with the filter text; recalling and remembering the choice both need
    // this same list.
    const CString filter = PictureFileFilter(codes);
    COwnFileOpenDlg dlg(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, filter, this);
    dlg.m_ofn.lpstrTitle = LoadResString(kIdReadPictureTitle, 0);
    CString folder;
    RecallFileDialogChoice(dlg, kKeys, codes, kFileBMP, folder);
    const bool ok = dlg.DoModal() == IDOK;
    // Runs after a cancel too, before the result is looked at.
    RememberFileDialogChoice(dlg, kKeys, codes);
    if (!ok) return FALSE;
    m_strPath = dlg.GetPathName();
    return !m_strPath.IsEmpty();
}
