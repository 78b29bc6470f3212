/*
 * Edits a design's thread table in one list beside a library table in a second list, together with
 * the screen, outline and selected stitch colours. The texts in the list rows are the working
 * data: RowTexts and AddRow turn records into rows, RecordOfRow turns rows back into records, and
 * rows are compared as text. State images in the library list mark rows that the design uses.
 * Changes stay in the dialog until OnOK copies them to the document and the shared colours, while
 * saving as default or to a library file takes effect at once. m_bInitialised holds back
 * OnCountChanged while the count field is written by the program.
 */
#include "ui/threads/threadtabledlg.h"

#include <sys/stat.h>
#include <strings.h>

#include <cstdlib>
#include <string>

#include "document/drawingdoc.h"
#include "foundation/colors.h"
#include "foundation/devsettings.h"
#include "foundation/helpers.h"
#include "foundation/profileaccess.h"
#include "foundation/restext.h"
#include "library/systemthreads.h"
#include "library/threadlist.h"
#include "platform/win/controls/controls.h"
#include "platform/win/controls/ctrlmsg.h"
#include "platform/win/dialogs/ddx.h"
#include "platform/win/dialogs/filedialog.h"
#include "platform/win/menu.h"
#include "platform/win/winapp.h"
#include "ui/threads/colorchoicedlg.h"
#include "ui/threads/colorneedledlg.h"
#include "ui/dialogs/notfounddlg.h"
#include "ui/threads/threadeditdlg.h"

// Qt's keywords may stand as macros here (a batch of this folder's files
// compiles as one unit); the design's thread records are named "slots".
#pragma push_macro("slots")
#undef slots

namespace {

constexpr UINT kIdDefaultTableName = 4033;  // "缺省线表"
constexpr UINT kIdDefaultBrand = 4196;      // "缺省"
constexpr UINT kIdColumns[5] = {4173, 4176, 4177, 4178, 4179};
constexpr UINT kIdCountRange = 3737;        // "绣线数范围：1 ~ 100"
constexpr UINT kIdSameAsScreen = 4211;      // "所选颜色与屏幕底色相同！"
constexpr UINT kIdSameAsOutline = 4212;     // "所选颜色与图样轮廓色相同！"
constexpr UINT kIdChooseAnother = 4215;     // "请另选一颜色！"
constexpr UINT kIdRowsNumber = 4220;        // "第"
constexpr UINT kIdRowsScreen = 4221;        // "种颜色与屏幕底色相同！"
constexpr UINT kIdRowsOutline = 4222;       // "种颜色与图样轮廓色相同！"
constexpr UINT kIdSameRowsFirst = 4224;     // "所选颜色与绣线表中第"
constexpr UINT kIdSameRowsLast = 4225;      // "种颜色相同！"
constexpr UINT kIdListSeparator = 2413;     // "、"
constexpr UINT kIdSaveTitle = 4383;         // "保存到绣线表库"
// Index 0 is the screen, 1 the outline and 2 the selected stitch, here as in kSwatches,
// kConflicts, m_colours and m_swatches.
constexpr int kTextControls[3] = {1116, 1117, 1118};
constexpr int kSwatches[3] = {1143, 1144, 1145};
// Conflicts of a new colour with the two others, by the button: which
// other colour and the message; the later row of a button wins.
struct Conflict {
    int other;
    UINT message;
};
// If a new screen colour equals both others, the outline message 4217 is the one shown, as its
// entry comes second.
constexpr Conflict kConflicts[3][2] = {
    {{2, 4216}, {1, 4217}},  // screen: selected stitch, outline
    {{0, 4213}, {2, 4214}},  // outline: screen, selected stitch
    {{0, 4218}, {1, 4219}},  // selected stitch: screen, outline
};

// Colours are compared through this text throughout the dialog, so both sides of a comparison must
// come from it. ColourOfText has to read back exactly what it writes, or RecordOfRow would alter
// colours.
CString ColourText(COLORREF c) { return CChangeColorDlg::FormatRGBText(c); }
COLORREF ColourOfText(const CString& text) { return CColorCellListCtrl::ParseColorText(text); }

// Device and inode identify a folder however its path is spelt, so "/a/Lib" and "/a/Lib/" agree.
// If either path cannot be examined, the spellings are compared without regard to case.
bool SameFolder(const CString& a, const CString& b) {
    struct stat sa, sb;
    if (stat(a, &sa) == 0 && stat(b, &sb) == 0) return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    return strcasecmp(a, b) == 0;
}

}  // namespace

BEGIN_MESSAGE_MAP(CThreadTableDlg, CDialog)
ON_EN_CHANGE(CThreadTableDlg::kIdCount, &CThreadTableDlg::OnCountChanged)
ON_COMMAND(CColorCellListCtrl::kLButtonDownCommand, &CThreadTableDlg::OnListClicked)
ON_CBN_SELCHANGE(CThreadTableDlg::kIdLibrary, &CThreadTableDlg::OnLibraryChanged)
ON_BN_CLICKED(CThreadTableDlg::kIdModify, &CThreadTableDlg::OnModify)
ON_BN_CLICKED(CThreadTableDlg::kIdEdit, &CThreadTableDlg::OnEditThread)
ON_BN_CLICKED(CThreadTableDlg::kIdRestore, &CThreadTableDlg::OnRestoreDefaults)
ON_BN_CLICKED(CThreadTableDlg::kIdSaveDefault, &CThreadTableDlg::OnSaveAsDefault)
ON_BN_CLICKED(CThreadTableDlg::kIdLoad, &CThreadTableDlg::OnLoadFromLibrary)
ON_BN_CLICKED(CThreadTableDlg::kIdSave, &CThreadTableDlg::OnSaveToLibrary)
ON_BN_CLICKED(CThreadTableDlg::kIdLoose, &CThreadTableDlg::OnLooseColors)
ON_BN_CLICKED(CThreadTableDlg::kIdScreen, &CThreadTableDlg::OnScreenColour)
ON_BN_CLICKED(CThreadTableDlg::kIdOutline, &CThreadTableDlg::OnOutlineColour)
ON_BN_CLICKED(CThreadTableDlg::kIdSelected, &CThreadTableDlg::OnSelectedColour)
END_MESSAGE_MAP()

CThreadTableDlg::CThreadTableDlg(CWnd* pParent) : CDialog(IDD, pParent) {
    // Only the first of these can outlast OnInitDialog, and only when no document is set; the
    // other two are replaced there in any case.
    m_colours[0] = RGB(0, 0, 0);
    m_colours[1] = RGB(255, 255, 255);
    m_colours[2] = RGB(255, 0, 0);
}

// Stands in for a thread that the design has no slot for. The index counts from 0 but the texts
// from 1: i = 4 gives number 4 with code and explain "5".
ThreadRecord CThreadTableDlg::GeneratedRecord(int i) {
    ThreadRecord t;
    t.number = i;
    t.color = kGeneratedColour;
    t.code = CString(std::to_string(i + 1));
    t.explain = t.code;
    t.brand = LoadResString(kIdDefaultBrand, 0);
    return t;
}

// The order is that of the list columns, and RecordOfRow reads it back by the same indexes. The
// record's number has no column, so it is lost here and taken from the row's place later.
void CThreadTableDlg::RowTexts(const ThreadRecord& t, CString texts[5]) {
    texts[0] = ColourText(t.color);
    texts[1] = t.explain;
    texts[2] = t.code;
    texts[3] = t.brand;
    texts[4] = DensityLetter(t.density);
}

void CThreadTableDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kIdCount, m_nThreads);
    // A count outside the range makes UpdateData fail, which stops OnOK before it writes anything.
    DDV_MinMaxInt(pDX, m_nThreads, 1, kMaxThreadListCount);
}

BOOL CThreadTableDlg::OnInitDialog() {
    // These values must be in place before the base class call, which transfers m_nThreads to the
    // count field.
    if (m_pDoc) {
        m_nThreads = m_pDoc->m_threads.count;
        m_colours[0] = static_cast<COLORREF>(m_pDoc->m_header.m_window.color);
    }
    m_colours[1] = m_StitchObjOutlineCol;
    m_colours[2] = m_StitchLineColSel;
    CDialog::OnInitDialog();
    if (auto* spin = DYNAMIC_DOWNCAST(CSpinButtonCtrl, GetDlgItem(kIdSpin))) spin->SetRange32(1, kMaxThreadListCount);
    for (int i = 0; i < 3; ++i) ShowColour(i);

    if (auto* library = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(kIdLibrary))) {
        // Position 0 is the default table, position 1 the maker's, and the library files start at
        // 2. OnLibraryChanged and OnSaveToLibrary rely on these positions.
        library->AddString(LoadResString(kIdDefaultTableName, 0));
        library->AddString(MakerThreadTableName());
        library->SetCurSel(0);
        PrepareThreadLibraryFolder(CString(stitchora::win::ResourceDir()) + "/ThreadLib");
        CStringArray names;
        EnumerateThreadLibrary(names);
        for (int i = 0; i < names.GetSize(); ++i) library->AddString(names[i]);
    }
    LoadDefaultThreadTableNames();
    m_defaultTable = DefaultThreadTable();
    m_makerTable = MakerThreadTable();

    m_designList.SubclassDlgItem(kIdDesignList, this);
    m_libraryList.SubclassDlgItem(kIdLibraryList, this);
    MakeStateImages(m_states);
    m_libraryList.SetImageList(&m_states, LVSIL_STATE);
    for (CColorCellListCtrl* list : {&m_designList, &m_libraryList}) {
        CRect client;
        list->GetClientRect(&client);
        list->m_cxClient = client.Width();
        CRect window;
        list->GetWindowRect(&window);
        // Five equal columns, rounded down: a list 503 pixels wide gets columns of 100. The first
        // is left-aligned, as a list view requires of column 0.
        for (int c = 0; c < 5; ++c)
            list->InsertColumn(c, LoadResString(kIdColumns[c], 0), c == 0 ? LVCFMT_LEFT : LVCFMT_CENTER,
                               window.Width() / 5);
    }
    m_designTable.clear();
    // No marks yet, because they depend on the design rows, which the next call adds;
    // MarkLibraryRows follows once both lists are filled.
    FillLibraryList(m_defaultTable, false);
    BringDesignListTo(m_nThreads);
    MarkLibraryRows();
    UpdateButtons();
    // The loose colours are edited in this copy, so cancelling the dialog leaves the shared ones
    // alone.
    m_looseColors.CopyFrom(g_LooseThreadColor);
    // Last, so that filling the count field above does not count as typing.
    m_bInitialised = 1;
    return TRUE;
}

void CThreadTableDlg::ShowColour(int which) {
    ShowColourSwatch(this, kSwatches[which], m_swatches[which], m_colours[which]);
    // This text is also the record of the last accepted colour: OnColourButton reads it back when
    // it refuses a new one.
    SetDlgItemText(kTextControls[which], ColourText(m_colours[which]));
}

void CThreadTableDlg::SetRow(CColorCellListCtrl& list, int row, const CString texts[5]) {
    for (int c = 0; c < 5; ++c) list.SetItemText(row, c, texts[c]);
}

void CThreadTableDlg::GetRow(CColorCellListCtrl& list, int row, CString texts[5]) {
    for (int c = 0; c < 5; ++c) texts[c] = list.GetItemText(row, c);
}

void CThreadTableDlg::AddRow(CColorCellListCtrl& list, const ThreadRecord& t) {
    CString texts[5];
    RowTexts(t, texts);
    const int row = list.InsertItem(list.GetItemCount(), texts[0]);
    SetRow(list, row, texts);
    // State images count from 1: 1 is the unmarked picture, 2 the one for a row in use.
    list.SetItemState(row, INDEXTOSTATEIMAGEMASK(1), LVIS_STATEIMAGEMASK);
}

// Reads the row as it now stands, edits included. The texts are fitted last, once all of them are
// in the record.
ThreadRecord CThreadTableDlg::RecordOfRow(CColorCellListCtrl& list, int row) {
    CString texts[5];
    GetRow(list, row, texts);
    ThreadRecord t;
    t.number = row;
    t.color = ColourOfText(texts[0]);
    t.explain = texts[1];
    t.code = texts[2];
    t.brand = texts[3];
    t.density = IndexOfLetterAToD(texts[4]);
    FitThreadTexts(t);
    return t;
}

// All five columns must agree, so two rows with the same colour but different brands are different
// threads.
bool CThreadTableDlg::RowsEqual(CColorCellListCtrl& a, int ra, CColorCellListCtrl& b, int rb) {
    for (int c = 0; c < 5; ++c)
        if (a.GetItemText(ra, c) != b.GetItemText(rb, c)) return false;
    return true;
}

// If the library holds the same thread twice, only the first row is found. The result -1 may go
// straight to SetStateImage, which ignores it.
int CThreadTableDlg::FirstLibraryRowEqualTo(CColorCellListCtrl& from, int row) {
    for (int r = 0; r < m_libraryList.GetItemCount(); ++r)
        if (RowsEqual(m_libraryList, r, from, row)) return r;
    return -1;
}

// The row itself is counted, so 1 means that no other design row is the same thread.
int CThreadTableDlg::CountDesignRowsEqualTo(int row) {
    int n = 0;
    for (int r = 0; r < m_designList.GetItemCount(); ++r)
        if (RowsEqual(m_designList, r, m_designList, row)) ++n;
    return n;
}

void CThreadTableDlg::SetStateImage(int row, int image) {
    if (row >= 0) m_libraryList.SetItemState(row, INDEXTOSTATEIMAGEMASK(static_cast<UINT>(image)), LVIS_STATEIMAGEMASK);
}

// Sets marks but clears none. Both callers run it on rows fresh from AddRow, which start unmarked.
void CThreadTableDlg::MarkLibraryRows() {
    for (int r = 0; r < m_designList.GetItemCount(); ++r) SetStateImage(FirstLibraryRowEqualTo(m_designList, r), 2);
}

void CThreadTableDlg::FillLibraryList(const ThreadList& list, bool marks) {
    m_libraryList.DeleteAllItems();
    for (const ThreadRecord& t : list) AddRow(m_libraryList, t);
    if (marks) MarkLibraryRows();
}

// Changes the list's length at its end without losing work. Going from 10 rows to 6 keeps rows 9,
// 8, 7 and 6 by index, and raising the count to 8 brings 6 and 7 back with their edits. This
// matters while a number is being typed: changing 12 to 15 may pass through 1.
void CThreadTableDlg::BringDesignListTo(int count) {
    while (m_designList.GetItemCount() > count) {
        const int last = m_designList.GetItemCount() - 1;
        std::array<CString, 5> texts;
        GetRow(m_designList, last, texts.data());
        // Replaces an older copy under the same index, so the row returns as it last looked.
        m_removedRows[last] = texts;
        m_designList.DeleteItem(last);
    }
    for (int i = m_designList.GetItemCount(); i < count; ++i) {
        if (auto kept = m_removedRows.find(i); kept != m_removedRows.end()) {
            const int row = m_designList.InsertItem(i, kept->second[0]);
            SetRow(m_designList, row, kept->second.data());
            m_designList.SetItemState(row, INDEXTOSTATEIMAGEMASK(1), LVIS_STATEIMAGEMASK);
            continue;
        }
        // A row that was never shown comes from the document's slot, or is generated when there is
        // no document or the index lies past its slots.
        AddRow(m_designList, m_pDoc && i < DesignThreadTable::kSlots ? m_pDoc->m_threads.slots[i] : GeneratedRecord(i));
    }
}

void CThreadTableDlg::OnCountChanged() {
    if (!m_bInitialised) return;
    CString text;
    GetDlgItemText(kIdCount, text);
    // A cleared field is a number still being typed.
    if (text.IsEmpty()) return;
    // Text that does not start with a number gives 0 and so falls to the range message.
    const int n = std::atoi(text);
    if (n < 1 || n > kMaxThreadListCount) {
        // Handling is off while the field is put back to the number of rows in the list; that
        // write would otherwise enter this method again.
        m_bInitialised = 0;
        AfxMessageBox(LoadResString(kIdCountRange, 0), MB_ICONWARNING);
        SetDlgItemInt(kIdCount, static_cast<UINT>(m_designList.GetItemCount()), TRUE);
        m_bInitialised = 1;
        return;
    }
    BringDesignListTo(n);
}

void CThreadTableDlg::UpdateButtons() {
    const int design = m_designList.GetNextItem(-1, LVNI_SELECTED);
    const int library = m_libraryList.GetNextItem(-1, LVNI_SELECTED);
    // Replacing a thread needs a selected row in both lists, while editing needs only a design
    // row.
    if (CWnd* w = GetDlgItem(kIdModify)) w->EnableWindow(design >= 0 && library >= 0);
    if (CWnd* w = GetDlgItem(kIdEdit)) w->EnableWindow(design >= 0);
    // Loose threads are a schiffli machine's: only its designs offer them.
    constexpr int kSchiffliMachine = 1;
    if (CWnd* w = GetDlgItem(kIdLoose)) w->EnableWindow(m_pDoc && m_pDoc->m_output.machine.nType == kSchiffliMachine);
}

void CThreadTableDlg::OnListClicked() { UpdateButtons(); }

void CThreadTableDlg::OnLibraryChanged() {
    auto* library = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(kIdLibrary));
    if (!library) return;
    m_libraryList.DeleteAllItems();
    const int sel = library->GetCurSel();
    if (sel == 0) FillLibraryList(m_defaultTable, true);
    else if (sel == 1) FillLibraryList(m_makerTable, true);
    else if (sel > 1) {
        CString title;
        library->GetLBText(sel, title);
        ThreadList list;
        if (ReadThreadListFile(ThreadLibraryPath(title), list)) FillLibraryList(list, false);
        else library->SetCurSel(0);
    }
    UpdateButtons();
}

// An empty result means no conflict. When the colour equals both, the outline text replaces the
// screen text.
CString CThreadTableDlg::ScreenOrOutlineWarning(const CString& colourText) {
    CString warning;
    if (colourText == ColourText(m_colours[0])) warning = LoadResString(kIdSameAsScreen, 0);
    if (colourText == ColourText(m_colours[1])) warning = LoadResString(kIdSameAsOutline, 0);
    return warning;
}

void CThreadTableDlg::OnModify() {
    const int a = m_designList.GetNextItem(-1, LVNI_SELECTED);
    const int b = m_libraryList.GetNextItem(-1, LVNI_SELECTED);
    if (a < 0 || b < 0) return;
    const CString warning = ScreenOrOutlineWarning(m_libraryList.GetItemText(b, 0));
    if (!warning.IsEmpty() && !CNotFoundDlg::Ask(this, warning, CString())) return;
    // This must run before the row is overwritten, as both calls compare its old texts. The
    // library mark goes only with the last design row that uses the thread: with two equal rows
    // the count is 2 and the mark stays.
    if (CountDesignRowsEqualTo(a) == 1) SetStateImage(FirstLibraryRowEqualTo(m_designList, a), 1);
    CString texts[5];
    GetRow(m_libraryList, b, texts);
    SetRow(m_designList, a, texts);
    // Marked after the unmarking above, so a row replaced by an identical one keeps its mark.
    SetStateImage(b, 2);
    m_designList.Invalidate();
    m_libraryList.Invalidate();
}

void CThreadTableDlg::OnEditThread() {
    const int r = m_designList.GetNextItem(-1, LVNI_SELECTED);
    if (r < 0) return;
    CString texts[5];
    GetRow(m_designList, r, texts);
    CThreadEditDlg edit(this);
    edit.m_nForm = 1;
    edit.m_color = ColourOfText(texts[0]);
    edit.m_nNumber = r + 1;
    edit.m_strExplain = texts[1];
    edit.m_strCode = texts[2];
    edit.m_strBrand = texts[3];
    edit.m_strDensity = texts[4];
    if (edit.DoModal() != IDOK) return;
    // The edited colour goes through the same formatting as the cells, so it can be compared with
    // them as text.
    const CString colourText = ColourText(edit.m_color);
    const CString warning = ScreenOrOutlineWarning(colourText);
    if (!warning.IsEmpty() && !CNotFoundDlg::Ask(this, warning, CString())) return;
    CString numbers;
    for (int i = 0; i < m_designList.GetItemCount(); ++i) {
        if (m_designList.GetItemText(i, 0) != colourText) continue;
        // The separator goes before every number but the first: matches in rows 2 and 5 give
        // "2、5".
        if (!numbers.IsEmpty()) numbers += LoadResString(kIdListSeparator, 0);
        numbers += CString(std::to_string(i + 1));
    }
    if (!numbers.IsEmpty() &&
        !CNotFoundDlg::Ask(this, LoadResString(kIdSameRowsFirst, 0) + numbers + LoadResString(kIdSameRowsLast, 0),
                           CString()))
        return;
    // As in OnModify, the old texts must still be in the row when its library mark is given up.
    if (CountDesignRowsEqualTo(r) == 1) SetStateImage(FirstLibraryRowEqualTo(m_designList, r), 1);
    ThreadRecord t;
    t.color = edit.m_color;
    t.explain = edit.m_strExplain;
    t.code = edit.m_strCode;
    t.brand = edit.m_strBrand;
    t.density = IndexOfLetterAToD(edit.m_strDensity);
    // Fitted before it is shown, so the row holds the same texts that a record will carry later.
    FitThreadTexts(t);
    RowTexts(t, texts);
    SetRow(m_designList, r, texts);
    m_designList.Invalidate();
}

void CThreadTableDlg::OnColourButton(int which) {
    CThreadEditDlg edit(this);
    edit.m_nForm = 0;
    edit.m_color = m_colours[which];
    if (edit.DoModal() != IDOK) return;
    // The new colour is stored before the check and taken back if it clashes. The comparison looks
    // only at the two other colours, so the stored value cannot match itself.
    m_colours[which] = edit.m_color;
    const CString text = ColourText(m_colours[which]);
    UINT message = 0;
    for (const Conflict& c : kConflicts[which])
        if (text == ColourText(m_colours[c.other])) message = c.message;
    if (!message) {
        ShowColour(which);
        return;
    }
    CString kept;
    GetDlgItemText(kTextControls[which], kept);
    // The text control still shows the previous colour, since ShowColour has not run, so the
    // swatch needs no redrawing either.
    m_colours[which] = ColourOfText(kept);
    CNotFoundDlg::Ask(this, LoadResString(message, 0), LoadResString(kIdChooseAnother, 0));
}

void CThreadTableDlg::OnRestoreDefaults() {
    m_designList.DeleteAllItems();
    BOOL read = FALSE;
    // Read from the field because m_nThreads is brought up to date only by UpdateData in OnOK.
    const int n = static_cast<int>(GetDlgItemInt(kIdCount, &read, TRUE));
    CProfileAccess profile;
    for (int i = 0; i < n && i < kMaxThreadListCount; ++i) {
        // The record is filled first, so anything that ReadDefaultThread leaves untouched keeps
        // the design's or the generated value.
        ThreadRecord t = m_pDoc && i < DesignThreadTable::kSlots ? m_pDoc->m_threads.slots[i] : GeneratedRecord(i);
        ReadDefaultThread(profile, t, i);
        AddRow(m_designList, t);
    }
}

// Saves the rows as the list shows them now, whether or not the dialog is later closed with OK.
void CThreadTableDlg::OnSaveAsDefault() {
    CProfileAccess profile;
    profile.SetStartupComplete(true);
    for (int i = 0; i < m_designList.GetItemCount(); ++i) {
        ThreadRecord t = RecordOfRow(m_designList, i);
        WriteDefaultThread(profile, t, i);
    }
}

void CThreadTableDlg::OnLoadFromLibrary() {
    auto* library = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(kIdLibrary));
    if (!library || library->GetCurSel() < 0 || m_libraryList.GetItemCount() < 1) return;
    m_designTable.clear();
    for (int i = 0; i < m_libraryList.GetItemCount(); ++i) m_designTable.push_back(RecordOfRow(m_libraryList, i));
    m_designList.DeleteAllItems();
    // The kept rows belong to the table being replaced; left in place, they would reappear among
    // the loaded threads when the count is raised.
    m_removedRows.clear();
    for (const ThreadRecord& t : m_designTable) AddRow(m_designList, t);
    // The list already has its rows, so the new count must not reach OnCountChanged.
    m_bInitialised = 0;
    SetDlgItemInt(kIdCount, static_cast<UINT>(m_designTable.size()), TRUE);
    m_bInitialised = 1;
}

void CThreadTableDlg::OnSaveToLibrary() {
    if (m_designList.GetItemCount() < 1) return;
    const CString folder = ThreadLibraryFolder();
    PrepareThreadLibraryFolder(CString(stitchora::win::ResourceDir()) + "/ThreadLib");
    CFileDialog dialog(FALSE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "*.*|*.*||", this);
    dialog.m_ofn.lpstrTitle = LoadResString(kIdSaveTitle, 0);
    dialog.m_ofn.lpstrInitialDir = folder;
    if (dialog.DoModal() != IDOK) return;
    CString path = dialog.GetPathName();
    ThreadList list;
    for (int i = 0; i < m_designList.GetItemCount(); ++i) list.push_back(RecordOfRow(m_designList, i));
    CString title, name, chosenFolder, extension;
    SplitFilePath(path, &title, &name, &chosenFolder, &extension, nullptr, nullptr);
    // A library file is found by its ".TLB" name.
    if (SameFolder(chosenFolder, folder) && extension.CompareNoCase(".TLB") != 0) path += ".TLB";
    if (!WriteThreadListFile(path, list)) return;
    // A file saved outside the library folder is complete at this point and gets no entry in the
    // library box.
    if (!SameFolder(chosenFolder, folder)) return;
    auto* library = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(kIdLibrary));
    if (!library) return;
    const int n = library->GetCount();
    int match = -1;
    for (int k = 0; k < n && match < 0; ++k) {
        // Starts at position 1 and reaches 0 last: four entries are tried as 1, 2, 3, 0. An empty
        // box skips the loop, so n is not 0 in the division.
        const int i = (k + 1) % n;
        CString text;
        library->GetLBText(i, text);
        if (strncasecmp(text, title, static_cast<size_t>(title.GetLength())) == 0) match = i;
    }
    // Covers no match as well as a match with one of the two built-in tables; in either case the
    // file gets an entry of its own.
    if (match < 2) match = library->AddString(title);
    library->SetCurSel(match);
    // SetCurSel sends no selection notice, so the list is refreshed by hand, which reads the file
    // just written.
    OnLibraryChanged();
}

// Warns about threads that would not show against the screen or outline colour, then validates,
// then stores. The warning's answer is not used, so it informs without stopping the save.
void CThreadTableDlg::OnOK() {
    const CString screen = ColourText(m_colours[0]), outline = ColourText(m_colours[1]);
    CString onScreen, onOutline;
    const CString separator = LoadResString(kIdListSeparator, 0);
    for (int i = 0; i < m_designList.GetItemCount(); ++i) {
        const CString text = m_designList.GetItemText(i, 0);
        const CString number(std::to_string(i + 1));
        if (text == screen) onScreen += (onScreen.IsEmpty() ? CString() : separator) + number;
        if (text == outline) onOutline += (onOutline.IsEmpty() ? CString() : separator) + number;
    }
    if (!onScreen.IsEmpty() || !onOutline.IsEmpty()) {
        const CString first = LoadResString(kIdRowsNumber, 0);
        const CString screenLine = onScreen.IsEmpty() ? CString() : first + onScreen + LoadResString(kIdRowsScreen, 0);
        const CString outlineLine =
            onOutline.IsEmpty() ? CString() : first + onOutline + LoadResString(kIdRowsOutline, 0);
        // The first text must hold whichever line exists; the second is filled only when both
        // conflicts occur.
        if (screenLine.IsEmpty()) CNotFoundDlg::Ask(this, outlineLine, CString());
        else CNotFoundDlg::Ask(this, screenLine, outlineLine);
    }
    // Validates the count and updates m_nThreads. On failure the dialog stays open and neither the
    // document nor the shared colours have been touched.
    if (!UpdateData(TRUE)) return;
    m_designTable.clear();
    for (int i = 0; i < m_designList.GetItemCount(); ++i) m_designTable.push_back(RecordOfRow(m_designList, i));
    if (m_pDoc) {
        m_pDoc->m_threads.count = m_nThreads;
        m_pDoc->m_header.m_window.color = static_cast<int>(m_colours[0]);
        // Rows past the document's slots are not stored in it; the limit keeps both arrays below
        // within bounds.
        const int n = std::min(static_cast<int>(m_designTable.size()), DesignThreadTable::kSlots);
        for (int i = 0; i < n; ++i) {
            m_pDoc->m_threads.slots[i] = m_designTable[i];
            // The document holds each thread's colour twice, and the two copies must be written
            // together to agree.
            m_pDoc->m_threadColors[i] = m_designTable[i].color;
        }
        m_pDoc->SetModifiedFlag(TRUE);
    }
    m_StitchObjOutlineCol = m_colours[1];
    m_StitchLineColSel = m_colours[2];
    // The shared loose colours are replaced and flagged dirty only if their dialog was confirmed
    // at least once.
    if (m_bLooseChanged) {
        g_LooseThreadColor.CopyFrom(m_looseColors);
        g_LooseThreadColor.dirty = 1;
    }
    // Ends the dialog directly, since the base OnOK would transfer and validate the fields a
    // second time.
    EndDialog(IDOK);
}

void CThreadTableDlg::OnLooseColors() {
    if (!m_pDoc) return;
    // Each colour number beside its thread colour: the table's rows first,
    // the design's own colours for the numbers beyond them.
    COLORREF threads[CLooseThreadColorDlg::kRows];
    // With 8 rows in the list, index 7 takes its colour from the list and index 8 from the
    // document, if it has that many slots. Edits not yet confirmed are therefore visible in the
    // loose colour dialog.
    for (int i = 0; i < CLooseThreadColorDlg::kRows; ++i)
        threads[i] = i < m_designList.GetItemCount() ? RecordOfRow(m_designList, i).color
                     : i < DesignThreadTable::kSlots ? m_pDoc->m_threadColors[i]
                                                     : GeneratedRecord(i).color;
    CLooseThreadColorDlg dlg(threads, &m_looseColors, this);
    // The dialog is given the working copy; this flag is what lets OnOK pass it on.
    if (dlg.DoModal() == IDOK) m_bLooseChanged = 1;
}

#pragma pop_macro("slots")
