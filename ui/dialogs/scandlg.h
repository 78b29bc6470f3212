// The scanning dialog (dialog 137): obtains a picture from a scanner, or
// from a picture file instead, and leaves the caller a file path, the two
// resolutions and whether the picture was left on the clipboard. Scanners
// are those SANE finds; the one chosen is kept in the profile. A scanned
// page is written as "ScanTempImage.bmp" in the private temporary folder.
#pragma once
#include <string>
#include <vector>

#include "platform/base/cstring.h"
#include "platform/win/dialogs/dialog.h"

class CScanDlg : public CDialog {
public:
    static constexpr UINT IDD = 137;
    static constexpr int kIdChooseScanner = 1065, kIdScan = 1066, kIdFromFile = 1056;

    explicit CScanDlg(CWnd* pParent = nullptr);

    // Read by the caller after DoModal (whatever DoModal answers).
    int m_bResultOk = 0;       // a picture was obtained
    int m_bClipboardMode = 0;  // 1: the picture is on the clipboard, 0: in m_strPath
    CString m_strPath;
    // Dots per inch; -1: the picture's own.
    int m_nXResolution = -1;
    int m_nYResolution = -1;
    // The scanners found when the dialog opened, and the one in use.
    std::vector<std::string> m_devices;
    CString m_strDevice;

protected:
    BOOL OnInitDialog() override;
    void OnScan();
    void OnChooseScanner();
    void OnFromFile();
    DECLARE_MESSAGE_MAP()

private:
    // The picture-file road; FALSE after Cancel.
    BOOL ChoosePictureFile();
    // The scanner road: one page written to the temporary file; FALSE,
    // with nothing left behind, when it fails.
    BOOL ScanToFile();
};
