#include "ui/basepage.h"

#include "foundation/units.h"
#include "platform/win/ddx.h"
#include "platform/win/winapp.h"

namespace {
constexpr UINT kIdsAtLeastInt = 4268;
constexpr UINT kIdsAtLeastReal = 4269;
constexpr UINT kIdsAtMostInt = 4272;
constexpr UINT kIdsAtMostReal = 4273;
}  // namespace

BOOL CBasePage::OnApply() {
    // An edit that already refused its value keeps it and the focus; a
    // second check would only show the same message again.
    CWnd* focus = CWnd::GetFocus();
    if (m_bPermit && dynamic_cast<CGeneralEdit*>(focus) && focus->GetParent() == this) SetFocus();
    if (!m_bPermit) {
        m_bPermit = 1;
        return FALSE;
    }
    return CPropertyPage::OnApply();
}

BOOL CBasePage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    if (hdr && static_cast<int>(hdr->code) == UDN_DELTAPOS) {
        auto* spin = dynamic_cast<CSpinButtonCtrl*>(CWnd::FromHandle(hdr->hwndFrom));
        if (auto* edit = spin ? dynamic_cast<CGeneralEdit*>(spin->GetBuddy()) : nullptr) {
            edit->Spin(reinterpret_cast<const NMUPDOWN*>(lParam)->iDelta);
            if (pResult) *pResult = 1;
            return TRUE;
        }
    }
    return CPropertyPage::OnNotify(wParam, lParam, pResult);
}

void CBasePage::OnReset() {
    m_bCancelling = 1;
    CPropertyPage::OnReset();
}

void CGeneralEdit::SetValue(double* value) {
    if (m_bCheckMin && *value < m_dMinimum) *value = m_dMinimum;
    if (m_bCheckMax && *value > m_dMaximum) *value = m_dMaximum;
    m_dValue = *value;
    if (!GetSafeHwnd()) return;
    CString text;
    text.Format("%.*f", m_nDecimals, *value);
    SetWindowText(text);
}

void CGeneralEdit::OnKillFocus(CWnd* pNewWnd) {
    CDlgEditEx::OnKillFocus(pNewWnd);
    auto* page = dynamic_cast<CBasePage*>(GetParent());
    if (!pNewWnd || (page && page->m_bCancelling) || pNewWnd->GetDlgCtrlID() == IDCANCEL) return;
    double v = 0.0;
    if (!stitchora::win::ParseDouble(GetWindowText().c_str(), v)) v = 0.0;
    const bool low = m_bCheckMin && v < m_dMinimum, high = m_bCheckMax && v > m_dMaximum;
    if (!low && !high) {
        m_dValue = v;
        return;
    }
    const bool integer = m_nDecimals == 0;
    CString text;
    AfxFormatString1(text, low ? (integer ? kIdsAtLeastInt : kIdsAtLeastReal) : (integer ? kIdsAtMostInt : kIdsAtMostReal),
                     FormatDecimal(low ? m_dMinimum : m_dMaximum, -1).c_str());
    AfxMessageBox(text, MB_ICONEXCLAMATION);
    if (page) {
        if (auto* sheet = dynamic_cast<CPropertySheet*>(page->GetParent())) sheet->SetActivePage(page);
        page->m_bPermit = 0;
    }
    SetFocus();
}

void CGeneralEdit::Spin(int clicks) {
    double v = m_dValue;
    stitchora::win::ParseDouble(GetWindowText().c_str(), v);
    v += clicks * m_dSpinStep;
    SetValue(&v);
}

void CGeneralEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    const bool digit = nChar >= '0' && nChar <= '9';
    const bool control = nChar < ' ';
    bool point = false;
    if (nChar == '.' && m_nDecimals > 0) {
        // A point typed over a selection that holds the old one replaces it.
        const CString text = GetWindowText();
        int start = 0, end = 0;
        GetSel(start, end);
        const int at = text.Find('.');
        point = at < 0 || (at >= start && at < end);
    }
    if (digit || control || point) CGeneralEditDlg::OnChar(nChar, nRepCnt, nFlags);
}

void SetUpGeneralEdit(CWnd* page, UINT nID, CGeneralEdit& edit, double minimum, double maximum, double step,
                      int decimals, double* value) {
    ReplaceDlgItemWithEdit(page, nID, edit);
    edit.SetLimits(minimum, maximum, decimals);
    edit.m_dSpinStep = step;
    edit.SetSpinDivisor(step);
    edit.SetValue(value);
    if (!edit.m_spin.GetSafeHwnd() && edit.GetSafeHwnd()) {
        edit.m_spin.Create(WS_CHILD | WS_VISIBLE | UDS_ALIGNRIGHT | UDS_ARROWKEYS, CRect(0, 0, 0, 0), page, 0);
        edit.m_spin.SetRange32(0, 1);  // up is +1: the page turns each click into one step
        edit.m_spin.SetBuddy(&edit);
    }
}
