/*
 * Runs the modal dialog that settles library, letter, reference size and spacing before a letter
 * is saved. Run gives the dialog a copy of the caller's values; the data exchange writes the
 * numbers straight into that copy, and only an IDOK result copies it back. Library and letter
 * travel as text in two strings of their own and become face and code in OnOK, after both have
 * been checked. UseSaveLetterDialog registers the one instance through which the lettering code
 * reaches all this.
 */
#include "ui/saveletterdlg.h"

#include <string>

#include "foundation/restext.h"
#include "foundation/units.h"
#include "lettering/charcode.h"
#include "lettering/word.h"
#include "platform/win/ddx.h"
#include "platform/win/winapp.h"

namespace {
constexpr int kIdLetter = 1042;
constexpr int kIdLibrary = 1041;
constexpr int kIdLibraryList = 1089;
constexpr int kIdRefX = 1181;
constexpr int kIdRefY = 1182;
constexpr int kIdRefWidth = 1183;
constexpr int kIdRefHeight = 1184;
constexpr int kIdActualWidth = 1185;
constexpr int kIdActualHeight = 1186;
constexpr int kIdSpacing = 1187;
constexpr double kRefPointLimit = 1000.0;  // mm either way
constexpr double kRefSizeLimit = 1000.0;   // mm
constexpr int kMaxSpacing = 100;
constexpr UINT kIdSaveFailed = 3728;  // "存放到字母库失败!"

CString Millimetres(double mm) {
    CString s;
    s.Format("%.2f", mm);
    return s;
}

// The windowed dialog as the lettering's save interface.
class WindowedSaveLetterDialog : public ISaveLetterDialog {
public:
    bool Run(CWord& cell, SaveLetterValues& values) override {
        // The exchange stores field after field, so a refused or cancelled dialog may have changed
        // some of them already; the copy keeps such half-done edits from the caller.
        SaveLetterValues edited = values;
        CSaveLetterDlg dlg(cell, edited, AfxGetMainWnd());
        if (dlg.DoModal() != IDOK) return false;
        values = edited;
        return true;
    }
};
}  // namespace

BEGIN_MESSAGE_MAP(CSaveLetterDlg, CDialog)
ON_LBN_SELCHANGE(kIdLibraryList, &CSaveLetterDlg::OnLibraryChosen)
END_MESSAGE_MAP()

CSaveLetterDlg::CSaveLetterDlg(const CWord& cell, SaveLetterValues& values, CWnd* pParent)
    : CDialog(IDD, pParent), m_cell(cell), m_values(values) {
    m_strLetter = GbkCodeToUtf8(values.code).c_str();
    m_strLibrary = values.face;
}

void CSaveLetterDlg::DoDataExchange(CDataExchange* pDX) {
    // Each range check stands directly after the transfer of its own field, because a failed check
    // puts the focus back into the control exchanged last.
    DDX_Text(pDX, kIdLetter, m_strLetter);
    DDX_Text(pDX, kIdLibrary, m_strLibrary);
    DDX_Text(pDX, kIdRefX, m_values.refX);
    DDV_MinMaxDouble(pDX, m_values.refX, -kRefPointLimit, kRefPointLimit);
    DDX_Text(pDX, kIdRefY, m_values.refY);
    DDV_MinMaxDouble(pDX, m_values.refY, -kRefPointLimit, kRefPointLimit);
    DDX_Text(pDX, kIdRefHeight, m_values.refHeight);
    DDV_MinMaxDouble(pDX, m_values.refHeight, 0.0, kRefSizeLimit);
    DDX_Text(pDX, kIdRefWidth, m_values.refWidth);
    DDV_MinMaxDouble(pDX, m_values.refWidth, 0.0, kRefSizeLimit);
    DDX_Text(pDX, kIdSpacing, m_values.spacing);
    DDV_MinMaxInt(pDX, m_values.spacing, 0, kMaxSpacing);
}

BOOL CSaveLetterDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    auto* list = static_cast<CListBox*>(GetDlgItem(kIdLibraryList));
    if (list) {
        for (const CString& name : ListFontLibraries()) list->AddString(name);
        // The search starts at the top of the list. It sends no selection notice, so the proposed
        // name in the edit stays even when no library matches.
        list->SelectString(-1, m_strLibrary);
    }
    // The bounds are in design units. With a unit of 0.1 mm, for example, a box 250 units high
    // would show "25.00". No exchange reads these two fields back.
    const RECT& box = m_cell.m_header.bounds;
    SetDlgItemText(kIdActualHeight, Millimetres((box.bottom - box.top) * g_dDesignUnitMM));
    SetDlgItemText(kIdActualWidth, Millimetres((box.right - box.left) * g_dDesignUnitMM));
    return TRUE;
}

void CSaveLetterDlg::OnLibraryChosen() {
    auto* list = static_cast<CListBox*>(GetDlgItem(kIdLibraryList));
    const int at = list ? list->GetCurSel() : -1;
    // Negative means no selection or no list box; the typed name then stays.
    if (at < 0) return;
    CString name;
    list->GetText(at, name);
    SetDlgItemText(kIdLibrary, name);
}

void CSaveLetterDlg::OnOK() {
    // A field out of range leaves the dialog open, with nothing taken over into face or code.
    if (!UpdateData(TRUE)) return;
    m_strLibrary.Trim();
    int index = 0, code = 0;
    // The name becomes a file name: only a bare name may name a library.
    if (!IsBareLibraryName(m_strLibrary) || !GetNextCharCode(m_strLetter, &index, &code) || code <= 0) {
        AfxMessageBox(LoadResString(kIdSaveFailed, 0), MB_ICONWARNING);
        GetDlgItem(m_strLetter.IsEmpty() ? kIdLetter : kIdLibrary)->SetFocus();
        return;
    }
    m_values.face = m_strLibrary;
    m_values.code = code;
    // Ends directly instead of through CDialog::OnOK, as the exchange has already run.
    EndDialog(IDOK);
}

void UseSaveLetterDialog() {
    // Static, so the registered pointer stays valid after this function returns.
    static WindowedSaveLetterDialog dialog;
    if (!GetSaveLetterDialog()) SetSaveLetterDialog(&dialog);
}
