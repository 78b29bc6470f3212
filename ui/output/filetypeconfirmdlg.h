// The confirm-file-type dialog: which of the machine formats that share the
// extension DAT a save means.
#pragma once
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialog.h"

class CFileTypeConfirmDlg : public CDialog {
public:
    static constexpr UINT IDD = 345;
    static constexpr int kCodes[4] = {2104, 2106, 2001, 2111};  // list order

    explicit CFileTypeConfirmDlg(CWnd* pParent = nullptr);
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnSelChangeType();

    CComboBox m_typeList;
    CString m_strFile;
    int m_nType = 2104;

protected:
    DECLARE_MESSAGE_MAP()
};

// Asks with the path as the file text and code preselected; 1 on OK with
// the chosen code, 0 when cancelled.
int ConfirmDatFileType(const char* path, int& code);
