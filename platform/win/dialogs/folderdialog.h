// CFolderDialog: the folder browser. It walks file-system folders only and
// gives the chosen folder's path, or nothing when cancelled; with
// BIF_EDITBOX a path can be typed.
#pragma once
#include "platform/win/dialogs/commondlg.h"

constexpr UINT BIF_RETURNONLYFSDIRS = 0x0001;
constexpr UINT BIF_EDITBOX = 0x0010;

constexpr int IDC_FOLDER_TITLE = 14145;
constexpr int IDC_FOLDER_TREE = 14147;
constexpr int IDC_FOLDER_EDIT = 14148;
constexpr int IDC_FOLDER_CURRENT = 14149;

class CFolderDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CFolderDialog)
public:
    CFolderDialog(CWnd* pOwner, LPCTSTR lpszTitle, UINT nFlags = BIF_RETURNONLYFSDIRS, LPCTSTR lpszStart = nullptr);
    INT_PTR DoModal() override;
    // The chosen folder after IDOK; while running, the folder shown.
    CString GetFolderPath() const { return m_strFolder; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    void ShowFolder(const CString& folder);
    CString m_strTitle;
    UINT m_nFlags;
    CString m_strFolder;
};
