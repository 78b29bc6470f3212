#include "ui/threads/needletabledlg.h"

#include <algorithm>
#include <cstdio>

#include "document/drawingdoc.h"
#include "foundation/restext.h"
#include "foundation/units.h"
#include "platform/win/controls/listctrl.h"

namespace {

constexpr UINT kIdList = 1371, kIdDelete = 1372, kIdAdd = 1037, kIdInsert = 1373, kIdClear = 1374;
constexpr UINT kIdRepeatRow = 1375, kIdName = 1268, kIdRepeat = 1179, kIdCode = 1180;
constexpr UINT kIdRepeatLabel = 1273, kIdCodeLabel = 1274, kIdRowLabel = 1378;
constexpr UINT kStrNumberColumn = 4053;
constexpr int kColumnWidth = 36;
constexpr int kMinRepeat = 1, kMaxRepeat = NeedlePattern::kMaxRatio;
constexpr int kMinCode = 1, kMaxCode = 99;
constexpr int kFormatPat = 2100, kFormatMst = 2105;
// State images of the row check boxes.
constexpr BOOL kUnchecked = FALSE, kChecked = TRUE;
constexpr const char* kActiveNeedle = "|";
constexpr const char* kIdleNeedle = "-";

CString Number(const char* format, int value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

int ColumnCount() { return GetNeedleCount(1); }

}  // namespace

BEGIN_MESSAGE_MAP(CNeedleTableDlg, CBaseDialog)
ON_BN_CLICKED(kIdAdd, &CNeedleTableDlg::OnAdd)
ON_BN_CLICKED(kIdInsert, &CNeedleTableDlg::OnInsert)
ON_BN_CLICKED(kIdDelete, &CNeedleTableDlg::OnDelete)
ON_BN_CLICKED(kIdClear, &CNeedleTableDlg::OnClear)
ON_BN_CLICKED(kIdRepeatRow, &CNeedleTableDlg::OnRepeat)
ON_EN_CHANGE(kIdName, &CNeedleTableDlg::OnNameChange)
ON_CONTROL(EN_VALUECOMMITTED, kIdRepeat, &CNeedleTableDlg::OnRepeatChange)
ON_CONTROL(EN_VALUECOMMITTED, kIdCode, &CNeedleTableDlg::OnCodeChange)
ON_NOTIFY(NM_CLICK, kIdList, &CNeedleTableDlg::OnListClick)
END_MESSAGE_MAP()

CNeedleTableDlg::CNeedleTableDlg(CWnd* pParent, NeedlePatternList* pList, CDocument* pDoc)
    : CBaseDialog(IDD, pParent), m_pList(pList) {
    if (auto* doc = DYNAMIC_DOWNCAST(CDrawingDoc, pDoc)) {
        const int format = doc->m_output.machine.nDataFormat;
        if (format == kFormatPat || format == kFormatMst) m_nFormat = format;
    }
    m_work.RemoveAll();
    NeedlePattern head;
    MakeFormatDefault(head, m_nFormat);
    m_work.patterns.push_back(head);
    // Every caller pattern comes in, however long the list: "OK" writes the
    // working list back, so leaving any out would lose them.
    if (pList)
        for (const NeedlePattern& p : pList->patterns) m_work.patterns.push_back(p);
    m_work.AssignMissingCodes();
}

CListCtrl* CNeedleTableDlg::List() { return static_cast<CListCtrl*>(GetDlgItem(kIdList)); }

BOOL CNeedleTableDlg::OnInitDialog() {
    CBaseDialog::OnInitDialog();
    m_editRepeat.SetLimits(kMinRepeat, kMaxRepeat, 0);
    m_editCode.SetLimits(kMinCode, kMaxCode, 0);
    ReplaceDlgItemWithEdit(this, kIdRepeat, m_editRepeat);
    ReplaceDlgItemWithEdit(this, kIdCode, m_editCode);
    m_editRepeat.SetValue(m_dRepeat);
    m_editCode.SetValue(m_dCode);
    CListCtrl* list = List();
    if (!list) return TRUE;
    list->SetExtendedStyle(list->GetExtendedStyle() | LVS_EX_TWOCLICKACTIVATE | LVS_EX_FULLROWSELECT |
                           LVS_EX_CHECKBOXES);
    list->InsertColumn(0, LoadResString(kStrNumberColumn, 0), LVCFMT_RIGHT, kColumnWidth);
    for (int c = 1; c <= ColumnCount(); ++c) list->InsertColumn(c, Number("%d", c), LVCFMT_CENTER, kColumnWidth);
    for (int r = 0; r < m_work.GetCount(); ++r) FillRow(r, true);
    if (m_nCurRow >= m_work.GetCount()) m_nCurRow = 0;
    if (m_nCurRow >= 0) SelectRow(m_nCurRow);
    for (int r = 0; r < list->GetItemCount(); ++r) list->SetCheck(r, kUnchecked);
    RefreshControls();
    m_bInitialized = 1;
    return TRUE;
}

void CNeedleTableDlg::FillRow(int row, bool insert) {
    CListCtrl* list = List();
    const NeedlePattern* p = m_work.GetPattern(row);
    if (!list || !p) return;
    if (insert) list->InsertItem(row, Number("%d", row));
    else list->SetItemText(row, 0, Number("%d", row));
    for (int c = 1; c <= ColumnCount(); ++c)
        list->SetItemText(row, c, TestNeedle(*p, c - 1) ? kActiveNeedle : kIdleNeedle);
}

void CNeedleTableDlg::RewriteRowsFrom(int row) {
    for (int r = std::max(row, 0); r < m_work.GetCount(); ++r) FillRow(r, false);
}

void CNeedleTableDlg::SelectRow(int row) {
    CListCtrl* list = List();
    if (!list || row < 0 || row >= list->GetItemCount()) return;
    list->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list->EnsureVisible(row, FALSE);
}

bool CNeedleTableDlg::CurrentRowEditable() const { return m_nCurRow > 0 && m_nCurRow < m_work.GetCount(); }

NeedlePattern* CNeedleTableDlg::CurrentPattern() {
    return m_nCurRow >= 0 && m_nCurRow < m_work.GetCount() ? &m_work.patterns[static_cast<size_t>(m_nCurRow)]
                                                            : nullptr;
}

void CNeedleTableDlg::RefreshControls() {
    const int saved = m_bInitialized;
    m_bInitialized = 0;  // the edits' own notifications are not the user's
    const NeedlePattern* p = CurrentPattern();
    const UINT ids[] = {kIdRowLabel, kIdName, kIdRepeat, kIdRepeatLabel, kIdCode, kIdCodeLabel};
    if (p) {
        m_strName = p->sName;
        m_dRepeat = p->nRatio;
        m_dCode = p->ID[NeedlePattern::kCodeByte];
        SetDlgItemText(kIdRowLabel, Number("%d", m_nCurRow));
        SetDlgItemText(kIdName, m_strName);
        m_editRepeat.SetValue(m_dRepeat);
        SetDlgItemText(kIdRepeatLabel, Number("(%d/4)", 4 * p->nRatio));
        m_editCode.SetValue(m_dCode);
        SetDlgItemText(kIdCodeLabel, PatternCodeName(*p));
        for (UINT id : ids) {
            const bool edit = id == kIdName || id == kIdRepeat || id == kIdCode;
            if (CWnd* w = GetDlgItem(static_cast<int>(id))) w->EnableWindow(!edit || m_nCurRow > 0);
        }
    } else {
        for (UINT id : ids) {
            SetDlgItemText(static_cast<int>(id), "");
            if (CWnd* w = GetDlgItem(static_cast<int>(id))) w->EnableWindow(FALSE);
        }
    }
    CListCtrl* list = List();
    const bool room = list && list->GetItemCount() < kMaxRows;
    for (UINT id : {kIdAdd, kIdInsert})
        if (CWnd* w = GetDlgItem(static_cast<int>(id))) w->EnableWindow(room);
    m_bInitialized = saved;
}

void CNeedleTableDlg::OnAdd() {
    if (m_work.GetCount() >= kMaxRows) return;
    NeedlePattern p;
    if (m_nFormat == kFormatMst) MakePatternFromCode(p, m_work.GetCount());
    else MakeDefaultPattern(p);
    m_work.patterns.push_back(p);
    const int row = m_work.GetCount() - 1;
    FillRow(row, true);
    if (CListCtrl* list = List()) list->SetCheck(row, kChecked);
    m_nCurRow = row;
    SelectRow(row);
    RefreshControls();
}

void CNeedleTableDlg::OnInsert() {
    if (m_nCurRow <= 0 || m_work.GetCount() >= kMaxRows) return;
    NeedlePattern p;
    MakeDefaultPattern(p);
    const int at = std::min(m_nCurRow + 1, m_work.GetCount());
    m_work.patterns.insert(m_work.patterns.begin() + at, p);
    FillRow(at, true);
    if (CListCtrl* list = List()) list->SetCheck(at, kChecked);
    RewriteRowsFrom(at + 1);
    m_nCurRow = std::min(at, m_work.GetCount() - 1);
    SelectRow(m_nCurRow);
    RefreshControls();
}

void CNeedleTableDlg::OnDelete() {
    if (m_nCurRow <= 0 || m_work.GetCount() < 2 || m_nCurRow >= m_work.GetCount()) return;
    m_work.patterns.erase(m_work.patterns.begin() + m_nCurRow);
    if (CListCtrl* list = List()) list->DeleteItem(m_nCurRow);
    m_nCurRow = std::min(m_nCurRow, m_work.GetCount() - 1);
    RewriteRowsFrom(m_nCurRow);
    SelectRow(m_nCurRow);
    RefreshControls();
}

void CNeedleTableDlg::OnClear() {
    if (!CurrentRowEditable()) return;
    NeedlePattern& p = *CurrentPattern();
    std::fill(p.ID, p.ID + NeedlePattern::kCodeByte, BYTE{0});
    FillRow(m_nCurRow, false);
    RefreshControls();
}

void CNeedleTableDlg::OnRepeat() {
    if (!CurrentRowEditable()) return;
    RepeatPattern(*CurrentPattern());
    FillRow(m_nCurRow, false);
    RefreshControls();
}

void CNeedleTableDlg::OnListClick(NMHDR* pNMHDR, LRESULT* pResult) {
    if (pResult) *pResult = 0;
    const auto* info = reinterpret_cast<const NMLISTVIEW*>(pNMHDR);
    CListCtrl* list = List();
    if (!info || !list || info->iItem < 0) return;
    const int row = info->iItem, column = info->iSubItem;
    if (row != m_nCurRow) {
        m_nCurRow = row;
        RefreshControls();
        return;
    }
    // A row loaded from the caller is protected until its box is checked.
    if (column < 1 || column > ColumnCount() || row <= 0 || !list->GetCheck(row)) return;
    NeedlePattern* p = CurrentPattern();
    if (!p) return;
    const int on = TestNeedle(*p, column - 1) ? 0 : 1;
    SetNeedle(*p, column - 1, on);
    list->SetItemText(row, column, on ? kActiveNeedle : kIdleNeedle);
}

void CNeedleTableDlg::OnNameChange() {
    if (!m_bInitialized || !CurrentPattern()) return;
    m_strName = GetDlgItem(kIdName)->GetWindowText();
    CurrentPattern()->sName = m_strName;
}

void CNeedleTableDlg::OnRepeatChange() {
    NeedlePattern* p = CurrentPattern();
    if (!m_bInitialized || !p) return;
    m_dRepeat = m_editRepeat.GetValue();
    p->nRatio = RoundToNearest(m_dRepeat);
    SetDlgItemText(kIdRepeatLabel, Number("(%d/4)", 4 * p->nRatio));
}

void CNeedleTableDlg::OnCodeChange() {
    NeedlePattern* p = CurrentPattern();
    if (!m_bInitialized || !p) return;
    m_dCode = m_editCode.GetValue();
    const BYTE code = static_cast<BYTE>(RoundToNearest(m_dCode) & 0xFF);
    p->ID[NeedlePattern::kCodeByte] = code;
    SetDlgItemText(kIdCodeLabel, CodeName(code));
    if (m_nFormat != kFormatMst) return;
    MakePatternFromCode(*p, code);
    FillRow(m_nCurRow, false);
    m_bInitialized = 0;
    m_dRepeat = p->nRatio;
    m_editRepeat.SetValue(m_dRepeat);
    m_strName = p->sName;
    SetDlgItemText(kIdName, m_strName);
    m_bInitialized = 1;
}

void CNeedleTableDlg::OnDataAccepted() {
    if (!m_pList) return;
    m_pList->RemoveAll();
    for (int r = 1; r < m_work.GetCount(); ++r) m_pList->patterns.push_back(m_work.patterns[static_cast<size_t>(r)]);
    if (m_nFormat != kFormatMst) m_pList->RepeatAll();
}
