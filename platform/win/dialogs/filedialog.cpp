/*
 * Runs the open and save dialogs as two windows with one modal loop: CFileDialogFrame holds the
 * standard controls, and CFileDialog is the panel created as its child below them. DoModal builds
 * the frame, settles the start folder, creates the panel and runs the loop on the CFileDialog
 * object; the frame ends that loop from OnOK or OnCancel. Picks and typed names are kept in
 * m_strFolder and m_strSelected, which the path getters read while m_bRunning is set. On IDOK the
 * selection is copied into m_ofn, and the getters answer from there once the dialog has closed.
 */
#include "platform/win/dialogs/filedialog.h"

#include <QRegularExpression>
#include <QWidget>
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/win/controls/controls.h"
#include "platform/win/winapp.h"

IMPLEMENT_DYNAMIC(CFileDialog, CCommonDialog)

namespace fs = std::filesystem;
using stitchora::win::FileFilter;

namespace {
constexpr UINT IDS_FILE_EXISTS = 61728;  // "%1 已存在。要替换它吗?"
constexpr UINT IDS_FILE_NOT_FOUND = 61729;
constexpr UINT IDS_PATH_NOT_FOUND = 61730;

// The ids must stay in step with the IDC_FILE_* constants, since the frame finds its controls by
// them; 1 and 2 are IDOK and IDCANCEL. There is no caption statement because Make supplies the
// title, and Make also replaces the text of button 1.
const char* const kFrameTemplate = R"DLG(
size 280 142
style WS_POPUP WS_CAPTION WS_SYSMENU DS_MODALFRAME DS_SETFONT
font 9 "宋体"
control LTEXT 1091 "查找范围(&I):" 7 8 50 8
control EDITTEXT 1137 "" 60 6 213 12 ES_READONLY ES_AUTOHSCROLL
control LISTBOX 1120 "" 7 22 266 78 WS_VSCROLL
control LTEXT 1090 "文件名(&N):" 7 108 50 8
control EDITTEXT 1152 "" 60 106 150 12 ES_AUTOHSCROLL
control DEFPUSHBUTTON 1 "确定" 218 105 55 14
control LTEXT 1089 "文件类型(&T):" 7 126 50 8
control COMBOBOX 1136 "" 60 124 150 80 WS_VSCROLL
control PUSHBUTTON 2 "取消" 218 123 55 14
)DLG";

// An empty panel for dialogs without a child template.
const char* const kEmptyPanel = "size 0 0\nstyle WS_CHILD\n";

// Paths here are byte strings in UTF-8, as the program's text is.
CString FromPath(const fs::path& p) { return CString(p.string()); }
fs::path ToPath(const CString& s) { return fs::path(s.str()); }

// The extension a pattern list starts with: "HVD" of "*.HVD; *.KVD" or of
// "HVD; *.KVD"; none when it is a wildcard ("*.*", "*").
CString FirstExtension(const CString& patterns) {
    // Cuts at the first separator, then drops a leading "*.": "*.HVD; *.KVD" becomes "*.HVD" and
    // then "HVD". Without a separator the whole text is kept. "*.*" leaves "*", which the wildcard
    // test turns into an empty result.
    std::string s(patterns.str());
    const size_t end = s.find_first_of(";, ");
    s = s.substr(0, end);
    if (s.rfind("*.", 0) == 0) s = s.substr(2);
    if (s.empty() || s.find_first_of("*?") != std::string::npos) return CString();
    return CString(s.c_str());
}

// A message of the table about a path.
void WarnAboutPath(UINT id, const CString& path) {
    CString text;
    AfxFormatString1(text, id, path);
    AfxMessageBox(text, MB_OK | MB_ICONWARNING);
}
}  // namespace

namespace stitchora::win {

// Works in two passes: split at the bars, then pair the parts up as text and patterns.
// "Drawings|*.HVD; *.KVD||" gives the parts "Drawings" and "*.HVD; *.KVD", hence one entry with
// two patterns. An empty text anywhere ends the list, so entries after it are dropped.
std::vector<FileFilter> ParseFileFilter(const CString& filter) {
    std::vector<FileFilter> out;
    std::vector<CString> parts;
    const std::string& s = filter.str();
    size_t start = 0;
    while (start < s.size()) {
        const size_t bar = s.find('|', start);
        const size_t end = bar == std::string::npos ? s.size() : bar;
        if (end == start) break;  // "||" ends the list
        parts.emplace_back(s.substr(start, end - start));
        start = end + 1;
    }
    for (size_t i = 0; i < parts.size(); i += 2) {
        FileFilter f{parts[i], {}};
        if (i + 1 < parts.size()) {
            const std::string& p = parts[i + 1].str();
            size_t b = 0;
            // When no ';' is left, e is the size and b becomes size + 1, which ends the loop. A
            // trailing ';' yields one more, empty piece, which is skipped below.
            while (b <= p.size()) {
                const size_t e = std::min(p.find(';', b), p.size());
                CString one(p.substr(b, e - b));
                one.Trim();
                if (!one.IsEmpty()) f.patterns.push_back(one);
                b = e + 1;
            }
        }
        out.push_back(std::move(f));
    }
    return out;
}

// An entry without patterns matches nothing, so choosing such a type lists folders but no files.
bool MatchesFilter(const FileFilter& f, const CString& name) {
    const QString n = QString::fromUtf8(name.c_str());
    for (const CString& p : f.patterns) {
        // "*.*" takes names without a dot too, as the system does.
        const QString pattern = p == "*.*" ? QStringLiteral("*") : QString::fromUtf8(p.c_str());
        // The converted expression is anchored at both ends, so the whole name must match: "*.HVD"
        // takes "a.hvd" but not "a.hvd.bak".
        const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(pattern),
                                    QRegularExpression::CaseInsensitiveOption);
        if (re.match(n).hasMatch()) return true;
    }
    return false;
}

}  // namespace stitchora::win

// ------------------------------------------------------------ the standard dialog

class CFileDialogFrame : public CDialog {
public:
    explicit CFileDialogFrame(CFileDialog* owner) : m_pOwner(owner) {}

    // Creates the frame window and fills the type box; it shows no folder yet, since DoModal
    // settles that afterwards. FALSE means that the window could not be created.
    BOOL Make(CWnd* pOwnerWnd) {
        const auto t = stitchora::win::BuiltInTemplate(kFrameTemplate);
        auto withCaption = t;
        withCaption.caption = m_pOwner->m_ofn.lpstrTitle.IsEmpty()
                                  ? CString(m_pOwner->m_bOpenFileDialog ? "打开" : "另存为")
                                  : m_pOwner->m_ofn.lpstrTitle;
        if (!CreateFromTemplate(withCaption, pOwnerWnd, false, CPoint(0, 0))) return FALSE;
        SetDlgItemText(IDOK, m_pOwner->m_bOpenFileDialog ? "打开(&O)" : "保存(&S)");
        m_filters = stitchora::win::ParseFileFilter(m_pOwner->m_strFilter);
        auto* types = static_cast<CComboBox*>(GetDlgItem(IDC_FILE_TYPES));
        for (const auto& f : m_filters) types->AddString(f.text);
        // nFilterIndex is 1-based and the box 0-based. Values out of range are clamped: with three
        // types, 0 selects the first and 9 the third.
        const int index = static_cast<int>(m_pOwner->m_ofn.nFilterIndex) - 1;
        if (!m_filters.empty()) types->SetCurSel(std::clamp(index, 0, static_cast<int>(m_filters.size()) - 1));
        return TRUE;
    }

    // The extension of the type's first pattern "*.ext" (none for "*.*").
    CString TypeExtension(int index) const {
        if (index < 0 || index >= static_cast<int>(m_filters.size()) || m_filters[index].patterns.empty())
            return CString();
        return FirstExtension(m_filters[index].patterns.front());
    }

    // No selection counts as the first type. With an empty m_filters the result is still 0, so
    // callers must check the list before using it as an index.
    int FilterIndex() const {
        const int sel = static_cast<CComboBox*>(GetDlgItem(IDC_FILE_TYPES))->GetCurSel();
        return sel < 0 ? 0 : sel;
    }

    // Shows a folder: its sub-folders, then the files of the selected type.
    void ShowFolder(const CString& folder) {
        // The folder is stored before the list is filled because ListedNames reads m_strFolder.
        m_pOwner->m_strFolder = folder;
        SetDlgItemText(IDC_FILE_FOLDER, folder);
        FillList();
    }

    void FillList() {
        auto* list = static_cast<CListBox*>(GetDlgItem(IDC_FILE_LIST));
        list->ResetContent();
        for (const CString& n : m_pOwner->ListedNames()) list->AddString(n);
    }

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        const int id = LOWORD(wParam);
        const WORD code = HIWORD(wParam);
        // List and type box notifications are handled here and turned into the owner's virtual
        // members; the rest goes to CDialog.
        if (id == IDC_FILE_LIST && (code == LBN_SELCHANGE || code == LBN_DBLCLK)) {
            OnListPick(code == LBN_DBLCLK);
            return TRUE;
        }
        if (id == IDC_FILE_TYPES && code == CBN_SELCHANGE) {
            // The list is refilled first, so OnTypeChange already finds the files of the new type
            // in it.
            FillList();
            m_pOwner->OnTypeChange();
            return TRUE;
        }
        if (id == IDC_FILE_NAME && code == EN_CHANGE) return TRUE;
        return CDialog::OnCommand(wParam, lParam);
    }

    void OnOK() override;
    // The modal loop runs on the owner, not on the frame, so the owner's loop is the one to end.
    void OnCancel() override { m_pOwner->EndModalLoop(IDCANCEL); }

    // In the order of the type box, so a box index is also an index here. ListedNames reads it for
    // the current filter.
    std::vector<FileFilter> m_filters;

private:
    void OnListPick(bool open) {
        auto* list = static_cast<CListBox*>(GetDlgItem(IDC_FILE_LIST));
        const int sel = list->GetCurSel();
        if (sel < 0) return;
        CString name;
        list->GetText(sel, name);
        // ListedNames marks folders with a final '/', and that mark alone tells them from files
        // here. A single click on a folder changes nothing; a double click enters it. From
        // "/home/a", "../" is joined as "/home/a/.." and resolved to "/home".
        if (name.Right(1) == "/") {
            if (!open) return;
            const fs::path to = fs::weakly_canonical(ToPath(m_pOwner->m_strFolder) / ToPath(name.Left(name.GetLength() - 1)));
            ShowFolder(FromPath(to));
            m_pOwner->OnFolderChange();
            return;
        }
        SetDlgItemText(IDC_FILE_NAME, name);
        // Set before the notification, because GetPathName returns m_strSelected while the dialog
        // runs.
        m_pOwner->m_strSelected = FromPath(ToPath(m_pOwner->m_strFolder) / ToPath(name));
        m_pOwner->OnFileNameChange();
        // A double click goes through the same checks as the button; OnOK reads the name back from
        // the name box.
        if (open) OnOK();
    }

    // Not owned. The owner holds this frame in m_pFrame, and the frame reaches its non-public
    // members as a friend.
    CFileDialog* m_pOwner;
};

// Turns the name box into a full path and accepts it only after the checks that the flags ask for.
// Each early return leaves the modal loop running, so the dialog stays open. The order matters:
// the extension is added before the existence tests, so they look at the final name.
void CFileDialogFrame::OnOK() {
    CString name;
    GetDlgItemText(IDC_FILE_NAME, name);
    name.Trim();
    if (name.IsEmpty()) return;
    const OPENFILENAME& ofn = m_pOwner->m_ofn;
    std::error_code ec;
    fs::path full = ToPath(name);
    if (full.is_relative()) full = ToPath(m_pOwner->m_strFolder) / full;
    if (fs::is_directory(full, ec)) {
        // A typed folder opens it.
        SetDlgItemText(IDC_FILE_NAME, "");
        ShowFolder(FromPath(fs::weakly_canonical(full, ec)));
        m_pOwner->OnFolderChange();
        return;
    }
    // A name without extension takes the chosen type's (its first pattern
    // of the form "*.ext"), else the default extension; a default that
    // lists patterns ("HVD; *.KVD") gives its first.
    if (!full.has_extension()) {
        // With type "*.HVD", "plan" becomes "plan.HVD", while "plan.v2" counts as having an
        // extension and stays as typed. The += joins text without a path separator, unlike the /
        // above.
        CString ext = TypeExtension(FilterIndex());
        if (ext.IsEmpty()) ext = FirstExtension(ofn.lpstrDefExt);
        if (!ext.IsEmpty()) full += ToPath("." + ext);
    }
    const CString path = FromPath(full);
    // With neither flag set, a missing folder is let through here.
    if (!fs::is_directory(full.parent_path(), ec) && (ofn.Flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST))) {
        WarnAboutPath(IDS_PATH_NOT_FOUND, path);
        return;
    }
    const bool exists = fs::exists(full, ec);
    if (!exists && m_pOwner->m_bOpenFileDialog && (ofn.Flags & OFN_FILEMUSTEXIST)) {
        WarnAboutPath(IDS_FILE_NOT_FOUND, path);
        return;
    }
    if (exists && !m_pOwner->m_bOpenFileDialog && (ofn.Flags & OFN_OVERWRITEPROMPT)) {
        CString question;
        AfxFormatString1(question, IDS_FILE_EXISTS, path);
        // Any answer but yes returns to the dialog with the typed name still in the box.
        if (AfxMessageBox(question, MB_YESNO | MB_ICONWARNING) != IDYES) return;
    }
    // Stored before OnFileNameOK so that an override can examine the name through GetPathName and
    // the other getters.
    m_pOwner->m_strSelected = path;
    if (m_pOwner->OnFileNameOK()) return;
    m_pOwner->EndModalLoop(IDOK);
}

// ------------------------------------------------------------ CFileDialog

CFileDialog::CFileDialog(BOOL bOpen, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags, LPCTSTR lpszFilter,
                         CWnd* pParentWnd)
    : CCommonDialog(pParentWnd), m_bOpenFileDialog(bOpen), m_strFilter(lpszFilter) {
    m_ofn.Flags = dwFlags | OFN_EXPLORER;
    m_ofn.lpstrDefExt = lpszDefExt;
    m_ofn.lpstrFile = lpszFileName;
}

// The panel's window is a child of the frame's, so it is destroyed first and the frame released
// after it.
CFileDialog::~CFileDialog() {
    m_bDestructing = true;
    if (GetSafeHwnd()) DestroyWindow();
    m_pFrame.reset();
}

// Returns the loop's result, or -1 when the dialog is already running or a template or window
// cannot be made. A test driver's nonzero answer replaces the whole dialog; 0 goes on to show it.
INT_PTR CFileDialog::DoModal() {
    if (m_bRunning) return -1;
    if (auto* driver = stitchora::win::GetTestDriver())
        if (const int answer = driver->ChooseFile(*this)) return answer;
    stitchora::win::DialogTemplate panel;
    const UINT panelId = (m_ofn.Flags & OFN_ENABLETEMPLATE) ? ResourceIdOf(m_ofn.lpTemplateName) : 0;
    if (panelId != 0) {
        if (!stitchora::win::LoadDialogTemplate(panelId, panel)) return -1;
    } else {
        panel = stitchora::win::BuiltInTemplate(kEmptyPanel);
    }
    m_pFrame = std::make_unique<CFileDialogFrame>(this);
    if (!m_pFrame->Make(ModalOwner())) {
        m_pFrame.reset();
        return -1;
    }
    // The start folder: the given one, the folder of the given name, or the
    // working folder.
    std::error_code ec;
    // With no initial folder, "/w/a.HVD" starts in "/w", while a bare "a.HVD" starts in the
    // working folder. An initial folder that does not exist also falls back to the working folder,
    // not to that of the name.
    fs::path start = ToPath(m_ofn.lpstrInitialDir);
    const fs::path given = ToPath(m_ofn.lpstrFile);
    if (start.empty() && given.has_parent_path()) start = given.parent_path();
    if (start.empty() || !fs::is_directory(start, ec)) start = fs::current_path(ec);
    m_strFolder = FromPath(start);
    m_strSelected.Empty();
    // Set before the panel is created, so the getters answer from the running state during its
    // creation. The failure path below has to clear it again.
    m_bRunning = true;

    CRect frameRect;
    m_pFrame->GetClientRect(&frameRect);
    m_nIDTemplate = panelId;
    if (!CreateFromTemplate(panel, m_pFrame.get(), true, CPoint(0, frameRect.Height()))) {
        m_bRunning = false;
        m_pFrame.reset();
        return -1;
    }
    CRect panelRect;
    GetClientRect(&panelRect);
    // The frame grows to hold both parts: 420 x 250 with a 300 x 60 panel gives 420 x 310. The
    // built-in empty panel has no height and is not shown.
    m_pFrame->Widget()->setFixedSize(std::max(frameRect.Width(), panelRect.Width()),
                                     frameRect.Height() + panelRect.Height());
    if (panelRect.Height() > 0) ShowWindow(SW_SHOW);
    m_pFrame->SetDlgItemText(IDC_FILE_NAME, FromPath(given.filename()));
    m_pFrame->ShowFolder(m_strFolder);
    // Called once the controls are filled, and ahead of the first OnFolderChange, so an override
    // can prepare what its folder handler uses.
    OnInitDone();
    OnFolderChange();

    m_pFrame->Widget()->setWindowModality(Qt::ApplicationModal);
    m_pFrame->ShowWindow(SW_SHOW);
    m_pFrame->GotoDlgCtrl(m_pFrame->GetDlgItem(IDC_FILE_NAME));
    // The local copy outlives this object. If the dialog is destroyed during the loop, no member
    // may be touched after it, so the result is returned at once.
    const auto alive = m_pAlive;
    const int result = RunModalLoop();
    if (!*alive) return result;
    // Read while the frame still exists. The type is written back on cancel too, whereas the path
    // is changed only on IDOK.
    m_ofn.nFilterIndex = static_cast<DWORD>(m_pFrame->FilterIndex() + 1);
    if (result == IDOK) {
        m_ofn.lpstrFile = m_strSelected;
        m_ofn.lpstrFileTitle = GetFileName();
    }
    m_bRunning = false;
    if (GetSafeHwnd()) DestroyWindow();
    m_pFrame.reset();
    return result;
}

CString CFileDialog::GetPathName() const { return m_bRunning ? m_strSelected : m_ofn.lpstrFile; }

CString CFileDialog::GetFileName() const { return FromPath(ToPath(GetPathName()).filename()); }

// Gives the extension without its dot: "HVD" for "/w/a.HVD", and an empty text for a name without
// one.
CString CFileDialog::GetFileExt() const {
    const CString ext = FromPath(ToPath(GetPathName()).extension());
    return ext.IsEmpty() ? ext : ext.Mid(1);
}

CString CFileDialog::GetFileTitle() const { return FromPath(ToPath(GetPathName()).stem()); }

CString CFileDialog::GetFolderPath() const {
    return m_bRunning ? m_strFolder : FromPath(ToPath(GetPathName()).parent_path());
}

// Without a live frame this does nothing, and GetControlText returns an empty text.
void CFileDialog::SetControlText(int nID, LPCTSTR lpsz) {
    if (m_pFrame && m_pFrame->GetSafeHwnd()) m_pFrame->SetDlgItemText(nID, lpsz);
}

CString CFileDialog::GetControlText(int nID) const {
    CString s;
    if (m_pFrame && m_pFrame->GetSafeHwnd()) m_pFrame->GetDlgItemText(nID, s);
    return s;
}

std::vector<CString> CFileDialog::ListedNames() const {
    std::vector<CString> folders, files;
    std::error_code ec;
    const fs::path dir = ToPath(m_strFolder);
    // The root is its own parent, so it gets no "../" entry.
    if (dir.has_parent_path() && dir.parent_path() != dir) folders.emplace_back("../");
    const FileFilter* filter = nullptr;
    if (m_pFrame && !m_pFrame->m_filters.empty()) filter = &m_pFrame->m_filters[static_cast<size_t>(m_pFrame->FilterIndex())];
    // The error code forms keep an unreadable folder from throwing; its list then holds at most
    // "../".
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const CString name = FromPath(it->path().filename());
        if (it->is_directory(ec)) folders.push_back(name + "/");
        else if (!filter || stitchora::win::MatchesFilter(*filter, name)) files.push_back(name);
    }
    // Sorting starts behind "../" to keep it on top; a folder such as "-old/" could otherwise come
    // ahead of it.
    std::sort(folders.begin() + (folders.empty() || folders.front() != "../" ? 0 : 1), folders.end());
    std::sort(files.begin(), files.end());
    folders.insert(folders.end(), files.begin(), files.end());
    return folders;
}
