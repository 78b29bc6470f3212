// CFileDialog: the open and save dialogs. The dialog object is the panel
// of a caller's child template (an empty one without a template) that sits
// below the standard controls; its parent is the standard dialog, which
// answers GetDlgItem for the name box (1152), the list (1120), the type box
// (1136) and the folder line (1137). Notifications arrive as members.
#pragma once
#include <memory>
#include <vector>

#include "platform/win/dialogs/commondlg.h"

constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_ENABLETEMPLATE = 0x00000040;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_EXPLORER = 0x00080000;
constexpr DWORD OFN_ENABLESIZING = 0x00800000;

// Control ids of the standard file dialog.
constexpr int IDC_FILE_TYPE_LABEL = 1089;  // stc2
constexpr int IDC_FILE_NAME_LABEL = 1090;  // stc3
constexpr int IDC_FILE_FOLDER_LABEL = 1091;  // stc4
constexpr int IDC_FILE_LIST = 1120;  // lst1
constexpr int IDC_FILE_TYPES = 1136;  // cmb1
constexpr int IDC_FILE_FOLDER = 1137;  // cmb2
constexpr int IDC_FILE_NAME = 1152;  // edt1

// Builds a resource name from a numeric id (templates are found by id).
inline LPCTSTR MAKEINTRESOURCE(UINT id) { return reinterpret_cast<LPCTSTR>(static_cast<uintptr_t>(id)); }
inline UINT ResourceIdOf(LPCTSTR name) {
    const auto v = reinterpret_cast<uintptr_t>(name);
    return v <= 0xFFFF ? static_cast<UINT>(v) : 0;
}

struct OPENFILENAME {
    DWORD Flags = 0;
    DWORD nFilterIndex = 1;  // 1-based
    CString lpstrFile;  // the chosen path (also the initial name)
    CString lpstrFileTitle;  // the chosen name without folder
    CString lpstrInitialDir;
    CString lpstrTitle;
    CString lpstrDefExt;
    LPCTSTR lpTemplateName = nullptr;  // MAKEINTRESOURCE(id) with OFN_ENABLETEMPLATE
};

class CFileDialogFrame;

class CFileDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CFileDialog)
public:
    // lpszFilter: "text|patterns|text|patterns||", patterns separated by ';'.
    CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
                CWnd* pParentWnd = nullptr);
    ~CFileDialog() override;

    INT_PTR DoModal() override;
    // The chosen path; while the dialog runs, the selected or typed one.
    CString GetPathName() const;
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;
    // The folder shown while the dialog runs (the chosen file's afterwards).
    CString GetFolderPath() const;
    // Text of a standard control (1152 the name box) while the dialog runs.
    void SetControlText(int nID, LPCTSTR lpsz);
    CString GetControlText(int nID) const;
    BOOL IsOpenDialog() const { return m_bOpenFileDialog; }

    // What the list shows now: the folders (ending in '/') and then the
    // files that match the selected type.
    std::vector<CString> ListedNames() const;

    OPENFILENAME m_ofn;

protected:
    friend class CFileDialogFrame;
    // The standard controls are made and the start folder is shown.
    virtual void OnInitDone() {}
    // The selection in the list changed (GetPathName gives it).
    virtual void OnFileNameChange() {}
    virtual void OnFolderChange() {}
    virtual void OnTypeChange() {}
    // TRUE refuses the name: the dialog stays open.
    virtual BOOL OnFileNameOK() { return FALSE; }

    BOOL m_bOpenFileDialog;
    CString m_strFilter;

private:
    std::unique_ptr<CFileDialogFrame> m_pFrame;
    CString m_strFolder;  // the folder while the dialog runs
    CString m_strSelected;  // full path of the selected or typed name
    bool m_bRunning = false;
};

namespace stitchora::win {
struct FileFilter {
    CString text;
    std::vector<CString> patterns;
};
// "text|patterns|...||" into its entries (a lone last text has no patterns).
std::vector<FileFilter> ParseFileFilter(const CString& filter);
// Whether a file name matches one of the patterns, ignoring case.
bool MatchesFilter(const FileFilter& f, const CString& name);
}  // namespace stitchora::win
