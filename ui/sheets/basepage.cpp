#include "ui/sheets/basepage.h"

#include "foundation/restext.h"
#include "foundation/units.h"
#include "platform/win/dialogs/ddx.h"
#include "platform/win/winapp.h"

namespace {
constexpr UINT kIdsEnterAnyNumber = 2483;
// Set while a page edit rewrites its text and takes the focus back.
bool s_generalBusy = false;
}  // namespace

BOOL CBasePage::OnApply() {
    // The flag speaks only of this apply: a refusal of an earlier attempt
    // (a click that the edit's message swallowed) must not swallow it too.
    m_bPermit = 1;
    CWnd* focus = CWnd::GetFocus();
    if ((dynamic_cast<CDlgEditEx*>(focus) || CheckArmedFlagOf(focus)) && focus->GetParent() == this) {
        // Leaving the edit runs its check; the sheet's OK button takes the
        // focus so that it cannot fall back into the edit.
        CWnd* ok = GetParent() ? GetParent()->GetDlgItem(IDOK) : nullptr;
        if (ok) ok->SetFocus();
        else SetFocus();
    }
    if (!m_bPermit) {
        m_bPermit = 1;
        return FALSE;
    }
    return CPropertyPage::OnApply();
}

void CBasePage::OnReset() {
    m_bCancelling = 1;
    CPropertyPage::OnReset();
}

IMPLEMENT_DYNAMIC(CGeneralEdit, CGeneralEditDlg)

void CGeneralEdit::SetValue(double* value) {
    if (m_bCheckMin && *value < m_dMinimum) *value = m_dMinimum;
    if (m_bCheckMax && *value > m_dMaximum) *value = m_dMaximum;
    m_dValue = *value;
    if (GetSafeHwnd()) SetWindowText(FormatValue(*value));
}

void CGeneralEdit::SetValue(double value) {
    if (m_bCheckMin && value < m_dMinimum) value = m_dMinimum;
    if (m_bCheckMax && value > m_dMaximum) value = m_dMaximum;
    m_dValue = value;
    if (GetSafeHwnd()) SetWindowText(FormatValue(value));
}

CString CGeneralEdit::FormatValue(double value) const {
    CString text;
    text.Format("%.*f", m_nDecimals > 0 ? m_nDecimals : 0, value);
    return text;
}

void CGeneralEdit::OnKillFocus(CWnd* pNewWnd) {
    CDlgEditEx::OnKillFocus(pNewWnd);
    if (s_generalBusy) return;
    const double v = CDlgEditEx::ReadText();
    bool low = false;
    const CString message = RangeMessage(v, low);
    if (auto* page = dynamic_cast<CBasePage*>(GetParent())) {
        if (page->m_bCancelling || !pNewWnd || pNewWnd->GetDlgCtrlID() == IDCANCEL) return;
        if (IsIncompleteNumber(GetWindowText())) {
            ShowNumberMessage(message.IsEmpty() ? LoadResString(kIdsEnterAnyNumber, 0) : message);
            SetFocus();
            return;
        }
        if (message.IsEmpty()) {
            m_dValue = v;
            return;
        }
        ActivatePageOf(this);
        page->RefuseNextAccept();
        ShowNumberMessage(message);
        SetFocus();
        return;
    }
    if (!pNewWnd) return;
    if (message.IsEmpty()) {
        if (!IsIncompleteNumber(GetWindowText())) m_dValue = v;
        return;
    }
    ShowNumberMessage(message);
    s_generalBusy = true;
    SetWindowText(FormatValue(low ? m_dMinimum : m_dMaximum));
    SetFocus();
    s_generalBusy = false;
}

void SetUpGeneralEdit(CWnd* page, UINT nID, CGeneralEdit& edit, double minimum, double maximum, double step,
                      int decimals, double* value) {
    ReplaceDlgItemWithEdit(page, nID, edit);
    edit.SetLimits(minimum, maximum, decimals);
    edit.m_dSpinStep = step;
    edit.SetValue(value);
}
