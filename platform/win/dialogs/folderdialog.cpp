/*
 * Shows a list of sub-folders to walk through and returns the one chosen. m_strFolder carries the
 * state throughout: the start folder before DoModal, the folder shown while it runs, and the
 * answer after IDOK. DoModal settles the start, OnInitDialog fills the controls through
 * ShowFolder, a double click calls ShowFolder again, and OnOK checks the choice before closing.
 */
#include "platform/win/dialogs/folderdialog.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/win/controls/controls.h"
#include "platform/win/winapp.h"

IMPLEMENT_DYNAMIC(CFolderDialog, CCommonDialog)

namespace fs = std::filesystem;

namespace {
constexpr UINT IDS_FOLDER_NOT_FOUND = 61731;

const char* const kFolderTemplate = R"DLG(
size 220 200
style WS_POPUP WS_CAPTION WS_SYSMENU DS_MODALFRAME DS_SETFONT
caption "浏览文件夹"
font 9 "宋体"
control LTEXT 14145 "" 7 6 206 16
control LTEXT 14149 "" 7 24 206 8
control LISTBOX 14147 "" 7 34 206 118 WS_VSCROLL
control EDITTEXT 14148 "" 7 158 206 12 ES_AUTOHSCROLL
control DEFPUSHBUTTON 1 "确定" 110 178 50 14
control PUSHBUTTON 2 "取消" 163 178 50 14
)DLG";
}  // namespace

CFolderDialog::CFolderDialog(CWnd* pOwner, LPCTSTR lpszTitle, UINT nFlags, LPCTSTR lpszStart)
    : CCommonDialog(pOwner), m_strTitle(lpszTitle), m_nFlags(nFlags), m_strFolder(lpszStart) {}

INT_PTR CFolderDialog::DoModal() {
    std::error_code ec;
    // A start folder that is empty or missing gives way to HOME, or to the working folder when
    // HOME is not set.
    if (m_strFolder.IsEmpty() || !fs::is_directory(fs::path(m_strFolder.str()), ec)) {
        const char* home = std::getenv("HOME");
        m_strFolder = home ? CString(home) : CString(fs::current_path(ec).string());
    }
    const INT_PTR result = DoModalText(kFolderTemplate);
    // Cancelling leaves an empty path, so a later run of the same object starts from the fallback
    // above.
    if (result != IDOK) m_strFolder.Empty();
    return result;
}

BOOL CFolderDialog::OnInitDialog() {
    SetDlgItemText(IDC_FOLDER_TITLE, m_strTitle);
    // The template holds the edit box in either case, so it is hidden when not asked for. OnOK
    // tests the same flag before reading it.
    if (!(m_nFlags & BIF_EDITBOX)) GetDlgItem(IDC_FOLDER_EDIT)->ShowWindow(SW_HIDE);
    ShowFolder(m_strFolder);
    return TRUE;
}

void CFolderDialog::ShowFolder(const CString& folder) {
    m_strFolder = folder;
    SetDlgItemText(IDC_FOLDER_CURRENT, folder);
    auto* list = static_cast<CListBox*>(GetDlgItem(IDC_FOLDER_TREE));
    list->ResetContent();
    const fs::path dir(folder.str());
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_directory(ec)) names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    // Added ahead of the sorted names to stand on top; the root, being its own parent, gets none.
    if (dir.has_parent_path() && dir.parent_path() != dir) list->AddString("..");
    for (const auto& n : names) list->AddString(n.c_str());
}

BOOL CFolderDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_FOLDER_TREE && HIWORD(wParam) == LBN_DBLCLK) {
        auto* list = static_cast<CListBox*>(GetDlgItem(IDC_FOLDER_TREE));
        CString name;
        if (list->GetCurSel() >= 0) list->GetText(list->GetCurSel(), name);
        std::error_code ec;
        // Resolving the joined path keeps it short: ".." from "/home/a" shows "/home", not
        // "/home/a/..". Without a selection the name is empty and nothing happens.
        if (!name.IsEmpty()) ShowFolder(CString(fs::weakly_canonical(fs::path(m_strFolder.str()) / name.str(), ec).string()));
        return TRUE;
    }
    return CCommonDialog::OnCommand(wParam, lParam);
}

// Typed text comes first, then the selected entry, then the folder shown. With "/home" shown,
// typing "a/b" gives "/home/a/b" and typing "/tmp" gives "/tmp"; with nothing typed and "a"
// selected the answer is "/home/a".
void CFolderDialog::OnOK() {
    CString typed;
    if (m_nFlags & BIF_EDITBOX) GetDlgItemText(IDC_FOLDER_EDIT, typed);
    typed.Trim();
    fs::path chosen(m_strFolder.str());
    if (!typed.IsEmpty()) {
        const fs::path t(typed.str());
        chosen = t.is_absolute() ? t : chosen / t;
    } else if (auto* list = static_cast<CListBox*>(GetDlgItem(IDC_FOLDER_TREE)); list->GetCurSel() >= 0) {
        CString name;
        list->GetText(list->GetCurSel(), name);
        chosen /= name.str();
    }
    std::error_code ec;
    if (!fs::is_directory(chosen, ec)) {
        // Only folders of the file system are answers.
        CString text;
        AfxFormatString1(text, IDS_FOLDER_NOT_FOUND, chosen.string().c_str());
        AfxMessageBox(text, MB_OK | MB_ICONWARNING);
        // The dialog stays open and m_strFolder still names the folder shown, as the choice was
        // built in a local path.
        return;
    }
    m_strFolder = CString(fs::weakly_canonical(chosen, ec).string());
    EndDialog(IDOK);
}
