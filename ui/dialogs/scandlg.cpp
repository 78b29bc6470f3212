/*
 * Obtains one picture, from a scanner or from a chosen file, and leaves its path and the outcome
 * in the members for the caller. OnInitDialog lists the scanners once and settles which one is in
 * use, and OnChooseScanner can change it and keeps the choice in the profile. OnScan takes one of
 * two roads, ScanToFile or ChoosePictureFile, according to the check box, and closes the dialog
 * whatever the outcome.
 */
#include "ui/dialogs/scandlg.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "foundation/helpers.h"
#include "foundation/profileaccess.h"
#include "foundation/progress.h"
#include "foundation/restext.h"
#include "image/image.h"
#include "image/sanescanner.h"
#include "platform/win/menu.h"
#include "platform/win/winapp.h"
#include "shell/stitchoraapp.h"
#include "ui/dialogs/ownfileopendlg.h"

namespace {

constexpr FileDialogKeys kKeys = {"ReadScanImage_nFilterIndex", "ReadScanImage_FullPathName"};
constexpr UINT kIdReadPictureTitle = 4105;
constexpr UINT kIdScanFailed = 3741;
constexpr const char* kScanTempFileName = "ScanTempImage.bmp";
constexpr const char* kScanSection = "DIALOG";
constexpr const char* kScanDeviceKey = "Scan_DeviceName";
// Menu commands start at 1 because TrackPopupMenu answers 0 when the menu is dismissed.
constexpr UINT kScanFirstDeviceCommand = 1;

}  // namespace

BEGIN_MESSAGE_MAP(CScanDlg, CDialog)
ON_BN_CLICKED(CScanDlg::kIdScan, &CScanDlg::OnScan)
ON_BN_CLICKED(CScanDlg::kIdChooseScanner, &CScanDlg::OnChooseScanner)
ON_BN_CLICKED(CScanDlg::kIdFromFile, &CScanDlg::OnFromFile)
END_MESSAGE_MAP()

CScanDlg::CScanDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

BOOL CScanDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_devices = ListScannerDevices();
    // The scanner chosen last time while it is there, else the first.
    CProfileAccess profile;
    const CString kept = profile.GetProfileText(kScanSection, kScanDeviceKey, "");
    m_strDevice.Empty();
    // The kept name counts only if it is in today's list. With no scanner at all m_strDevice stays
    // empty, and ScanToFile then fails at once.
    for (const std::string& d : m_devices)
        if (kept == d.c_str()) m_strDevice = kept;
    if (m_strDevice.IsEmpty() && !m_devices.empty()) m_strDevice = m_devices.front().c_str();
    // Called here for its effect, not for a click: it sets whether the scanner button is enabled.
    OnFromFile();
    return TRUE;
}

void CScanDlg::OnFromFile() {
    const bool fromFile = IsDlgButtonChecked(kIdFromFile) != 0;
    if (CWnd* choose = GetDlgItem(kIdChooseScanner)) choose->EnableWindow(!fromFile && !m_devices.empty());
}

void CScanDlg::OnChooseScanner() {
    if (m_devices.empty()) return;
    CMenu menu;
    if (!menu.CreatePopupMenu()) return;
    for (size_t i = 0; i < m_devices.size(); ++i)
        menu.AppendMenu(MF_STRING | (m_strDevice == m_devices[i].c_str() ? MF_CHECKED : 0),
                        kScanFirstDeviceCommand + static_cast<UINT>(i), m_devices[i].c_str());
    CRect r;
    GetDlgItem(kIdChooseScanner)->GetWindowRect(&r);
    // TPM_RETURNCMD makes the call answer the chosen command instead of sending it. The third
    // scanner, at index 2, has command 3; the test below turns away 0 and anything past the list.
    const UINT chosen = static_cast<UINT>(menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RETURNCMD, r.left, r.bottom, this));
    if (chosen < kScanFirstDeviceCommand || chosen - kScanFirstDeviceCommand >= m_devices.size()) return;
    m_strDevice = m_devices[chosen - kScanFirstDeviceCommand].c_str();
    CProfileAccess profile;
    profile.SetStartupComplete(true);
    profile.WriteProfileText(kScanSection, kScanDeviceKey, m_strDevice);
}

void CScanDlg::OnScan() {
    m_bClipboardMode = 0;
    // Clears what an earlier attempt may have left, so a path found after closing belongs to this
    // one.
    m_strPath.Empty();
    if (IsDlgButtonChecked(kIdFromFile)) {
        m_bResultOk = ChoosePictureFile() ? 1 : 0;
    } else {
        m_bResultOk = ScanToFile() ? 1 : 0;
        // Only a failed scan is reported; cancelling the file dialog ends quietly with m_bResultOk
        // at 0.
        if (!m_bResultOk) {
            m_strPath.Empty();
            AfxMessageBox(LoadResString(kIdScanFailed, 0), MB_ICONERROR);
        }
    }
    SendMessage(WM_CLOSE);
}

BOOL CScanDlg::ScanToFile() {
    if (m_strDevice.IsEmpty()) return FALSE;
    CString folder;
    if (!CStitchoraApp::GetDriveTempFolder(folder)) return FALSE;
    // The dialog and its buttons rest while the page comes in.
    for (int id : {kIdChooseScanner, kIdFromFile, kIdScan})
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(FALSE);
    ScannedPage page;
    std::string error;
    bool scanned = false;
    {
        // The block ends the wait cursor and the progress display before the buttons come back or
        // a failure is reported.
        CWaitCursor wait;
        CString caption;
        GetWindowText(caption);
        StatusProgressScope progress(caption);
        scanned = ScanOnePage(std::string(m_strDevice.c_str()), page, error, [](long long done, long long total) {
            // The ratio is skipped while the total is unknown or zero, which also avoids dividing
            // by zero; 2,500,000 of 10,000,000 bytes shows as 25.
            if (total > 0) ShowProgressRatio(static_cast<int>(done * 100 / total), 100);
        });
    }
    if (CWnd* w = GetDlgItem(kIdFromFile)) w->EnableWindow(TRUE);
    if (CWnd* w = GetDlgItem(kIdScan)) w->EnableWindow(TRUE);
    // The scanner button is not simply enabled like the other two, since its state depends on the
    // check box and on there being a scanner.
    OnFromFile();
    if (!scanned) return FALSE;
    auto picture = std::make_unique<CImage>();
    if (!picture->SetFromDib(page.dib.data(), page.dib.size())) return FALSE;
    // Written under a name of its own in the private folder, then renamed:
    // a reader never sees half a file and a link there is replaced, not
    // followed.
    chmod(folder.c_str(), 0700);
    const CString target = folder + "/" + kScanTempFileName;
    // Lies in the same folder as the target, so the rename stays within one file system and
    // replaces the old picture in a single step.
    const CString temporary = folder + "/.ScanTempImage.part.bmp";
    std::remove(temporary.c_str());
    if (!picture->SavePictureFile(temporary) || std::rename(temporary.c_str(), target.c_str()) != 0) {
        std::remove(temporary.c_str());
        return FALSE;
    }
    // The path and resolutions are set only once the finished file is in place, so each failure
    // above leaves them as they were.
    m_strPath = target;
    m_nXResolution = page.dpiX > 0 ? page.dpiX : -1;
    m_nYResolution = page.dpiY > 0 ? page.dpiY : -1;
    return TRUE;
}

BOOL CScanDlg::ChoosePictureFile() {
    std::vector<int> codes;
    const CString filter = PictureFileFilter(codes);
    COwnFileOpenDlg dlg(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, filter, this);
    dlg.m_ofn.lpstrTitle = LoadResString(kIdReadPictureTitle, 0);
    CString folder;
    RecallFileDialogChoice(dlg, kKeys, codes, kFileBMP, folder);
    const bool ok = dlg.DoModal() == IDOK;
    // Runs before the answer is looked at, so it is reached after Cancel too.
    RememberFileDialogChoice(dlg, kKeys, codes);
    if (!ok) return FALSE;
    m_strPath = dlg.GetPathName();
    return !m_strPath.IsEmpty();
}
