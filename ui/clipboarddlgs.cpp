#include "ui/clipboarddlgs.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "foundation/restext.h"
#include "library/motif.h"
#include "objects/fillpatterns.h"
#include "objects/objectdispatch.h"
#include "stitch/needlestitch.h"
#include "stitch/stitchcontainer.h"

namespace {

constexpr UINT kIdStitchCountWord = 3926;  // "针数"
constexpr double kMMPerUnit = 0.01;
constexpr double kMinSpacingMM = 0.1;
constexpr double kLargestMM = 1.0e7;  // beyond any design
constexpr UINT kPatternSpacingIds[4] = {1080, 1081, 1082, 1083};
constexpr UINT kMotifSpacingIds[4] = {1006, 1007, 1008, 1009};

int IndexOf(const CObList& list, POSITION pos) {
    int i = 0;
    for (POSITION p = list.GetHeadPosition(); p; ++i) {
        if (p == pos) return i;
        list.GetNext(p);
    }
    return -1;
}

}  // namespace

CClipListDlg* CClipListView::Dialog() const { return dynamic_cast<CClipListDlg*>(GetParent()); }

void CClipListView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == VK_DELETE && GetNextItem(-1, LVNI_SELECTED) >= 0) {
        if (CClipListDlg* dlg = Dialog()) {
            dlg->DeleteSelected();
            return;
        }
    }
    CListCtrl::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CClipListView::OnRButtonDown(UINT nFlags, CPoint point) {
    CListCtrl::OnRButtonDown(nFlags, point);
    const int row = HitTest(point);
    if (row < 0) return;
    const int old = GetNextItem(-1, LVNI_SELECTED);
    if (old >= 0 && old != row) SetItemState(old, 0, LVIS_SELECTED | LVIS_FOCUSED);
    SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

CClipListDlg::CClipListDlg(UINT idd, UINT listId, UINT deleteId, const UINT (&spacingIds)[4], CWnd* parent,
                           CObList& list, POSITION* current)
    : CBaseDialog(idd, parent), m_nListId(listId), m_nDeleteId(deleteId), m_list(list), m_pCurrent(current) {
    for (int i = 0; i < kSpacingEdits; ++i) m_spacingIds[i] = spacingIds[i];
    if (m_pCurrent && !*m_pCurrent && !m_list.IsEmpty()) *m_pCurrent = m_list.GetHeadPosition();
    CopyObjectList(m_backup, m_list);
    m_nSelected = m_pCurrent ? IndexOf(m_list, *m_pCurrent) : -1;
    m_nOpening = m_nSelected;
}

CClipListDlg::~CClipListDlg() {
    while (!m_backup.IsEmpty()) delete m_backup.RemoveHead();
}

BOOL CClipListDlg::OnInitDialog() {
    CBaseDialog::OnInitDialog();
    m_listView.SubclassDlgItem(m_nListId, this);
    for (int i = 0; i < kSpacingEdits; ++i) {
        ReplaceDlgItemWithEdit(this, m_spacingIds[i], m_spacing[i]);
        // Spacings below 0.1 mm are refused; offsets take any number.
        const bool spacing = i == kRowSpacing || i == kColumnSpacing;
        m_spacing[i].SetLimits(spacing ? kMinSpacingMM : -kLargestMM, kLargestMM, CDDEdit::kDecimals, spacing, FALSE);
    }
    FillList();
    m_bFilling = 1;
    return TRUE;
}

CObject* CClipListDlg::SelectedItem() const {
    POSITION pos = m_nSelected >= 0 ? m_list.FindIndex(m_nSelected) : nullptr;
    return pos ? m_list.GetAt(pos) : nullptr;
}

void CClipListDlg::ShowSelected() {
    CObject* item = SelectedItem();
    const int filling = m_bFilling;
    m_bFilling = 0;
    for (int i = 0; i < kSpacingEdits; ++i) {
        if (!m_spacing[i].GetSafeHwnd()) continue;
        const double* field = item ? TileField(item, i) : nullptr;
        if (field) m_spacing[i].SetValue(*field * kMMPerUnit);
        else m_spacing[i].SetWindowText("");
        m_spacing[i].EnableWindow(field ? TRUE : FALSE);
    }
    m_bFilling = filling;
}

void CClipListDlg::OnSpacingChanged(int which) {
    CObject* item = SelectedItem();
    double* field = item ? TileField(item, which) : nullptr;
    if (!m_bFilling || !field) return;
    const CString text = m_spacing[which].GetWindowText();
    const double value = std::strtod(text.c_str(), nullptr);
    if (!std::isfinite(value) || std::fabs(value) > kLargestMM) return;
    if ((which == kRowSpacing || which == kColumnSpacing) && value < kMinSpacingMM) return;
    *field = value / kMMPerUnit;
}

void CClipListDlg::FillList() {
    if (!m_listView.GetSafeHwnd()) return;
    m_listView.DeleteAllItems();
    int i = 0;
    for (POSITION p = m_list.GetHeadPosition(); p; ++i) m_listView.InsertItem(i, ItemLabel(m_list.GetNext(p)));
    if (m_nSelected >= i) m_nSelected = i - 1;
    if (m_nSelected >= 0) m_listView.SetItemState(m_nSelected, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    UpdateButtons();
    ShowSelected();
}

void CClipListDlg::UpdateButtons() {
    if (CWnd* button = GetDlgItem(int(m_nDeleteId))) button->EnableWindow(m_list.IsEmpty() ? FALSE : TRUE);
}

void CClipListDlg::ReadSelection() {
    if (!m_listView.GetSafeHwnd()) return;
    const int row = m_listView.GetNextItem(-1, LVNI_SELECTED);
    if (row >= 0 && row < int(m_list.GetCount())) m_nSelected = row;
}

void CClipListDlg::DeleteSelected() {
    ReadSelection();
    if (m_nSelected < 0) return;
    POSITION pos = m_list.FindIndex(m_nSelected);
    if (!pos) return;
    delete m_list.GetAt(pos);
    m_list.RemoveAt(pos);
    if (m_list.IsEmpty()) m_nSelected = -1;
    else if (m_nSelected >= int(m_list.GetCount())) m_nSelected = 0;
    // The caller's current item may have been the deleted one.
    if (m_pCurrent) *m_pCurrent = m_nSelected >= 0 ? m_list.FindIndex(m_nSelected) : nullptr;
    FillList();
    if (m_nSelected >= 0) m_listView.SetFocus();
}

BOOL CClipListDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == m_nDeleteId && HIWORD(wParam) == BN_CLICKED) {
        DeleteSelected();
        return TRUE;
    }
    if (HIWORD(wParam) == EN_CHANGE)
        for (int i = 0; i < kSpacingEdits; ++i)
            if (LOWORD(wParam) == m_spacingIds[i]) OnSpacingChanged(i);
    return CBaseDialog::OnCommand(wParam, lParam);
}

BOOL CClipListDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    const int code = hdr ? static_cast<int>(hdr->code) : 0;
    if (hdr && hdr->idFrom == m_nListId && code == LVN_ITEMCHANGED) {
        const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
        if ((change->uNewState & LVIS_SELECTED) && !(change->uOldState & LVIS_SELECTED) && change->iItem >= 0 &&
            change->iItem < int(m_list.GetCount())) {
            m_nSelected = change->iItem;
            ShowSelected();
        }
        return CBaseDialog::OnNotify(wParam, lParam, pResult);
    }
    if (!hdr || hdr->idFrom != m_nListId || (code != LVN_BEGINLABELEDIT && code != LVN_ENDLABELEDIT))
        return CBaseDialog::OnNotify(wParam, lParam, pResult);
    const auto* info = reinterpret_cast<const NMLVDISPINFO*>(lParam);
    const int row = info->item.iItem;
    POSITION pos = row >= 0 ? m_list.FindIndex(row) : nullptr;
    CObject* item = pos ? m_list.GetAt(pos) : nullptr;
    if (pResult) *pResult = 0;
    if (!item) {
        if (pResult) *pResult = 1;  // nothing to rename
        return TRUE;
    }
    if (code == LVN_BEGINLABELEDIT) {
        if (m_bStartingEdit) return TRUE;
        // The editor takes the row's text: the name alone while it starts.
        m_bStartingEdit = 1;
        m_listView.SetItemText(row, 0, ItemName(item));
        m_listView.EditLabel(row);
        m_bStartingEdit = 0;
        if (pResult) *pResult = 1;  // the editor above is the one in use
        return TRUE;
    }
    if (info->item.pszText) SetItemName(item, CString(info->item.pszText));
    m_listView.SetItemText(row, 0, ItemLabel(item));
    return TRUE;
}

void CClipListDlg::OnDataAccepted() {
    ReadSelection();
    m_posResult = m_nSelected >= 0 ? m_list.FindIndex(m_nSelected) : nullptr;
}

void CClipListDlg::OnCancel() {
    CBaseDialog::OnCancel();
    CopyObjectList(m_list, m_backup);
    if (m_pCurrent) *m_pCurrent = m_nOpening >= 0 ? m_list.FindIndex(m_nOpening) : nullptr;
}

CPatternDlg::CPatternDlg(CWnd* parent, CObList& patterns, POSITION* current)
    : CClipListDlg(IDD, kListId, kDeleteId, kPatternSpacingIds, parent, patterns, current) {}

CString CPatternDlg::ItemLabel(const CObject* item) const {
    if (const auto* vector = dynamic_cast<const CVectorPattern*>(item)) return vector->m_params.name;
    if (const auto* bitmap = dynamic_cast<const CBitmapPattern*>(item)) return bitmap->m_params.name;
    return CString();
}

CString CPatternDlg::ItemName(const CObject* item) const { return ItemLabel(item); }

void CPatternDlg::SetItemName(CObject* item, const CString& name) const {
    if (auto* vector = dynamic_cast<CVectorPattern*>(item)) vector->m_params.name = name;
    else if (auto* bitmap = dynamic_cast<CBitmapPattern*>(item)) bitmap->m_params.name = name;
}

double* CPatternDlg::TileField(CObject* item, int which) const {
    PatternHeader* params = nullptr;
    if (auto* vector = dynamic_cast<CVectorPattern*>(item)) params = &vector->m_params;
    else if (auto* bitmap = dynamic_cast<CBitmapPattern*>(item)) params = &bitmap->m_params;
    if (!params) return nullptr;
    double* fields[kSpacingEdits] = {&params->rowSpacing, &params->rowOffset, &params->columnSpacing,
                                     &params->columnOffset};
    return which >= 0 && which < kSpacingEdits ? fields[which] : nullptr;
}

CMotifDlg::CMotifDlg(CWnd* parent, CObList& motifs, POSITION* current)
    : CClipListDlg(IDD, kListId, kDeleteId, kMotifSpacingIds, parent, motifs, current) {}

CString CMotifDlg::ItemLabel(const CObject* item) const {
    const auto* motif = dynamic_cast<const CMotif*>(item);
    if (!motif) return CString();
    int points = 0;
    for (POSITION p = motif->m_objects.GetHeadPosition(); p;) {
        const CStitch* stitch = GetObjectStitch(const_cast<CObject*>(motif->m_objects.GetNext(p)));
        if (!stitch) continue;
        for (POSITION b = stitch->Blocks().GetHeadPosition(); b;)
            points += static_cast<const CNeedleStitch*>(stitch->Blocks().GetNext(b))->CountPoints();
    }
    CString label = motif->m_strName;
    label += ",";
    label += LoadResString(kIdStitchCountWord, 0);
    label += ":";
    label += CString(std::to_string(points).c_str());
    return label;
}

CString CMotifDlg::ItemName(const CObject* item) const {
    const auto* motif = dynamic_cast<const CMotif*>(item);
    return motif ? motif->m_strName : CString();
}

void CMotifDlg::SetItemName(CObject* item, const CString& name) const {
    if (auto* motif = dynamic_cast<CMotif*>(item)) motif->m_strName = name;
}

double* CMotifDlg::TileField(CObject* item, int which) const {
    auto* motif = dynamic_cast<CMotif*>(item);
    if (!motif) return nullptr;
    double* fields[kSpacingEdits] = {&motif->m_dRowSpacing, &motif->m_dRowOffset, &motif->m_dColSpacing,
                                     &motif->m_dColOffset};
    return which >= 0 && which < kSpacingEdits ? fields[which] : nullptr;
}
