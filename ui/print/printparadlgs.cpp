/*
 * Saves the print settings under a name and loads or deletes such a set later. A set is an ini
 * file of its own plus an entry in a numbered name list, which holds a count and the keys from
 * PrintPara_1 on. Both dialogs get their paths from the printparaset functions and work on the
 * sheet's m_PrintParams: saving collects the page input before writing, loading hands the values
 * read back to the pages. The entries have to stay without gaps, because reading stops at the
 * first empty one; saving appends after the last name read and deleting fills the hole.
 */
#include "ui/print/printparadlgs.h"

#include <filesystem>

#include "foundation/profileaccess.h"
#include "foundation/restext.h"
#include "platform/base/profile.h"
#include "platform/win/dialogs/ddx.h"
#include "platform/win/winapp.h"
#include "shell/stitchoraapp.h"
#include "ui/print/printsheet.h"

namespace {
constexpr UINT kIdSaveCaption = 150;      // "打印设置另存为:"
constexpr UINT kIdSavePrompt = 3460;      // "将打印设置保存为："
constexpr UINT kIdSelectCaption = 156;    // "操作选择"
constexpr UINT kIdSelectPrompt = 152;     // "请选择您的操作："
constexpr UINT kIdLoadText = 155;         // "载入此项设置"
constexpr UINT kIdDeleteText = 154;       // "删除设置文件"
constexpr UINT kIdSaved = 131;            // "设置文件已保存!"
constexpr UINT kIdDone = 143;             // "操作已成功！"
constexpr UINT kIdInUseOrMissing = 144;   // "文件正被其他程序使用或文件不存在!"
constexpr UINT kIdNameExists = 147;       // "文件名已存在!"
constexpr UINT kIdListFull = 148;         // the 100th set is refused
constexpr UINT kIdNotWritten = 149;       // the set file could not be written
constexpr const char* kListFile = "PrintParaNames.ini";
constexpr const char* kSetExtension = ".ini";
// The characters no set name may hold, in the order the refusal names them.
constexpr const char kForbidden[] = {' ', '/', '\\', ':', '*', '?', '<', '>', '"', '|'};

// The profile the set files share their process-sheet keys with.
CProfileAccess& ProfileForSets(CProfileAccess& fallback) {
    // The fallback belongs to the caller and has to live as long as the returned reference is
    // used; hence the local profile declared beside each call.
    if (CStitchoraApp* app = GetStitchoraApp()) return *app;
    fallback.SetStartupComplete(true);
    return fallback;
}

// The name with its extension, as the messages about its file show it.
CString SetFileName(const CString& name) { return name + kSetExtension; }
}  // namespace

namespace printparaset {

CString NameListPath() {
    CString path;
    MakeUserIniPath(kListFile, path, UserIniFolder::PrintPara);
    return path;
}

CString EntryKey(int n) {
    CString key;
    // Entries count from 1, so the name at index 0 of ReadNames is stored under PrintPara_1.
    key.Format("PrintPara_%d", n);
    return key;
}

bool IsAcceptableName(const CString& name) {
    // A name is acceptable exactly when a path can be made for it, so this test and the saving
    // cannot disagree.
    CString path;
    return SetFilePath(name, path);
}

bool SetFilePath(const CString& name, CString& path) {
    // Cleared first, so that a refused name does not leave the path of an earlier call behind.
    path.Empty();
    if (name.IsEmpty()) return false;
    // The names are UTF-8: none of these can be part of a longer character.
    for (char c : kForbidden)
        if (name.Find(c) >= 0) return false;
    return MakeUserIniPath(SetFileName(name), path, UserIniFolder::PrintPara);
}

bool EnsureNameList(const CString& listPath) {
    // False also means that the list is already there, so it is no sign of failure. An existing
    // list must not get its count reset to 0, which would hide its names.
    if (listPath.IsEmpty() || std::filesystem::exists(listPath.c_str())) return false;
    WriteIniInt(kListSection, kCountKey, 0, listPath);
    return true;
}

std::vector<CString> ReadNames(const CString& listPath) {
    std::vector<CString> names;
    if (listPath.IsEmpty()) return names;
    // The stored count is an upper limit, not the number of names. Zero or a negative value gives
    // an empty list, and a value above kMaxSets is cut down to it.
    const int count = std::min(ReadIniInt(kListSection, kCountKey, listPath), kMaxSets);
    for (int n = 1; n <= count; ++n) {
        CString name = ReadIniString(kListSection, EntryKey(n), listPath);
        // A deletion leaves the count as it was and empties the last entry: with count 3 and
        // PrintPara_3 empty, two names come back. The next save then uses number 3 again.
        if (name.IsEmpty()) break;
        names.push_back(name);
    }
    return names;
}

CString RefusedNameText() {
    CString text = "Cannot be: ";
    // sizeof gives the number of characters here, because the array holds single chars and has no
    // closing zero.
    for (size_t i = 0; i < sizeof kForbidden; ++i) {
        if (i > 0) text += "、 ";
        text += '\'';
        text += kForbidden[i];
        text += '\'';
    }
    return text;
}

}  // namespace printparaset

using namespace printparaset;

// ---------------------------------------------------------------- save

CPrintParaSaveDlg::CPrintParaSaveDlg(CPrintSheet* pSheet) : CDialog(IDD, pSheet), m_pSheet(pSheet) {}

void CPrintParaSaveDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kIdName, m_strName);
}

BOOL CPrintParaSaveDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText(LoadResString(kIdSaveCaption, 0));
    SetDlgItemText(kIdPrompt, LoadResString(kIdSavePrompt, 0));
    return TRUE;
}

void CPrintParaSaveDlg::OnOK() {
    if (!UpdateData(TRUE) || !m_pSheet) return;
    CString setPath;
    if (!SetFilePath(m_strName, setPath)) {
        AfxMessageBox(RefusedNameText(), MB_ICONEXCLAMATION | MB_RETRYCANCEL);
        // The dialog stays open for another try, with member and field both emptied so that they
        // agree.
        m_strName.Empty();
        SetDlgItemText(kIdName, "");
        return;
    }
    // Has to come before SaveToIniFile, which writes what m_PrintParams holds at that time. A
    // refused name has already returned and leaves the parameters alone.
    m_pSheet->ExchangePageData(TRUE);

    const CString listPath = NameListPath();
    EnsureNameList(listPath);
    const std::vector<CString> names = ReadNames(listPath);
    for (const CString& listed : names) {
        // A name already listed is not overwritten: the dialog closes before any set file is
        // touched.
        if (listed == m_strName) {
            AfxMessageBox(kIdNameExists, MB_OK);
            EndDialog(IDOK);
            return;
        }
    }
    // Number of the new entry and new count in one. It comes from the names actually read, not
    // from the stored count, so an entry emptied by DeleteSet is filled again. With kMaxSets names
    // listed it is one too high and the save is refused.
    const int count = static_cast<int>(names.size()) + 1;
    if (count > kMaxSets) {
        AfxMessageBox(kIdListFull, MB_OK | MB_ICONEXCLAMATION);
        EndDialog(IDOK);
        return;
    }
    // The set file first: the list never names a set that was not written.
    CProfileAccess local;
    // The chain stops at the first failure: without the set file neither count nor name is
    // written, and without the count no name. In each case the dialog stays open after the
    // message.
    if (!m_pSheet->m_PrintParams.SaveToIniFile(ProfileForSets(local), setPath) ||
        !WriteIniInt(kListSection, kCountKey, count, listPath) ||
        !WriteIniString(kListSection, EntryKey(count), m_strName, listPath)) {
        AfxMessageBox(SetFileName(m_strName) + ": " + LoadResString(kIdNotWritten, 0), MB_OK | MB_ICONERROR);
        return;
    }
    AfxMessageBox(kIdSaved, MB_OK);
    EndDialog(IDOK);
}

// ---------------------------------------------------------------- choose

BEGIN_MESSAGE_MAP(CPrintParaSelectDlg, CDialog)
ON_BN_CLICKED(CPrintParaSelectDlg::kIdLoad, &CPrintParaSelectDlg::OnLoadChosen)
ON_BN_CLICKED(CPrintParaSelectDlg::kIdDelete, &CPrintParaSelectDlg::OnDeleteChosen)
END_MESSAGE_MAP()

CPrintParaSelectDlg::CPrintParaSelectDlg(CPrintSheet* pSheet, const CString& name)
    : CDialog(IDD, pSheet), m_pSheet(pSheet), m_strName(name) {}

BOOL CPrintParaSelectDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText(LoadResString(kIdSelectCaption, 0));
    SetDlgItemText(kIdPrompt, LoadResString(kIdSelectPrompt, 0));
    SetDlgItemText(kIdLoad, LoadResString(kIdLoadText, 0));
    SetDlgItemText(kIdDelete, LoadResString(kIdDeleteText, 0));
    SetDlgItemText(kIdName, m_strName);
    // The buttons start from the same flags OnOK reads, so what is shown matches what would be
    // done without a click.
    CheckDlgButton(kIdLoad, m_bLoad ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kIdDelete, m_bDelete ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void CPrintParaSelectDlg::OnLoadChosen() {
    // Both flags are set at each click, here and in OnDeleteChosen, so that at most one of them is
    // on afterwards.
    m_bLoad = 1;
    m_bDelete = 0;
}

void CPrintParaSelectDlg::OnDeleteChosen() {
    m_bLoad = 0;
    m_bDelete = 1;
}

void CPrintParaSelectDlg::OnOK() {
    if (!m_pSheet) return;
    // CDialog::OnOK is not called: LoadSet and DeleteSet end the dialog themselves, so a set whose
    // file is missing leaves it open. With neither flag set nothing happens.
    if (m_bLoad) LoadSet();
    else if (m_bDelete) DeleteSet();
}

void CPrintParaSelectDlg::LoadSet() {
    CString setPath;
    // A set whose file is gone would load as zeros: the copy stays as it is.
    if (!SetFilePath(m_strName, setPath) || !std::filesystem::is_regular_file(setPath.c_str())) {
        AfxMessageBox(SetFileName(m_strName) + ": " + LoadResString(kIdInUseOrMissing, 0), MB_OK);
        return;
    }
    CProfileAccess local;
    m_pSheet->m_PrintParams.LoadFromIniFile(ProfileForSets(local), setPath);
    // The pages hold their own copies of the values, so they have to be refreshed after the load
    // and before the dialog closes.
    m_pSheet->ExchangePageData(FALSE);
    EndDialog(IDOK);
}

void CPrintParaSelectDlg::DeleteSet() {
    CString setPath;
    // With the error code the filesystem calls report a failure instead of throwing, and it ends
    // in the message below. The list is still unchanged at that point, so the name stays
    // available.
    std::error_code ec;
    if (!SetFilePath(m_strName, setPath) || !std::filesystem::is_regular_file(setPath.c_str(), ec) ||
        !std::filesystem::remove(setPath.c_str(), ec)) {
        AfxMessageBox(SetFileName(m_strName) + ": " + LoadResString(kIdInUseOrMissing, 0), MB_OK);
        return;
    }
    const CString listPath = NameListPath();
    // A copy of the list from before the change: names.back() keeps its value while the entries
    // are rewritten below.
    const std::vector<CString> names = ReadNames(listPath);
    if (names.empty()) return;
    const int count = static_cast<int>(names.size());
    // Example: A, B, C with A deleted. Entry 1 becomes C and entry 3 becomes empty, so the next
    // read gives C, B; the order of the names is not kept.
    for (int n = 1; n <= count; ++n) {
        if (names[static_cast<size_t>(n - 1)] != m_strName) continue;
        // The last name takes the deleted one's place; the count stays, and
        // the emptied last entry ends the list until the next save.
        WriteIniString(kListSection, EntryKey(n), names.back(), listPath);
        // Must follow the write above. When the deleted name is the last one, n equals count: the
        // first write puts the name back into its own entry and this one clears it. In the other
        // order the name would stay listed.
        WriteIniString(kListSection, EntryKey(count), "", listPath);
        AfxMessageBox(kIdDone, MB_OK);
        EndDialog(IDOK);
        return;
    }
    AfxMessageBox(SetFileName(m_strName) + ": " + LoadResString(kIdInUseOrMissing, 0), MB_OK);
    EndDialog(IDOK);
}
