#include "ui/basedialog.h"

#include <cmath>

#include "foundation/restext.h"
#include "foundation/units.h"
#include "platform/win/ddx.h"
#include "platform/win/winapp.h"

CBaseDialog::CBaseDialog(UINT nIDTemplate, CWnd* pParentWnd) : CDialog(nIDTemplate, pParentWnd) {}

void CBaseDialog::OnOK() {
    // The flag speaks only of this OK: a refusal of an earlier attempt (a
    // click that never reached the button) must not swallow it.
    m_bPermitOK = 1;
    CWnd* focus = CWnd::GetFocus();
    if (dynamic_cast<CGeneralEditDlg*>(focus) && focus->GetParent() == this) {
        CWnd* ok = GetDlgItem(IDOK);
        if (ok) ok->SetFocus();
        else SetFocus();
    }
    if (!m_bPermitOK) {
        m_bPermitOK = 1;
        return;
    }
    if (!UpdateData(TRUE)) return;
    OnDataAccepted();
    EndDialog(IDOK);
}

void CGeneralEditDlg::SetLimits(double minimum, double maximum, int decimals, BOOL checkMin, BOOL checkMax) {
    SetMinimum(minimum);
    SetMaximum(maximum);
    SetDecimals(decimals);
    m_bCheckMin = checkMin;
    m_bCheckMax = checkMax;
}

void CGeneralEditDlg::SetValue(double value) {
    if (m_bCheckMin && value < m_dMinimum) value = m_dMinimum;
    if (m_bCheckMax && value > m_dMaximum) value = m_dMaximum;
    m_dValue = value;
    if (GetSafeHwnd()) CDlgEditEx::SetValue(value);
}

int CGeneralEditDlg::GetInt() const { return RoundToNearest(m_dValue); }

bool CGeneralEditDlg::ReadText(double& value) const {
    double v = 0.0;
    if (!stitchora::win::ParseDouble(GetWindowText().c_str(), v) || !std::isfinite(v)) return false;
    RoundToDecimals(v, m_nDecimals);
    if ((m_bCheckMin && v < m_dMinimum) || (m_bCheckMax && v > m_dMaximum)) return false;
    value = v;
    return true;
}

void CGeneralEditDlg::OnKillFocus(CWnd* pNewWnd) {
    CDlgEditEx::OnKillFocus(pNewWnd);
    // Only a move inside the dialog is checked: cancelling, closing or
    // switching to another program must stay possible with any text.
    CWnd* dialog = GetParent();
    if (!pNewWnd || !dialog || (pNewWnd != dialog && pNewWnd->GetParent() != dialog)) return;
    if (pNewWnd->GetDlgCtrlID() == IDCANCEL) return;
    double v = 0.0;
    if (ReadText(v)) {
        const bool changed = v != m_dValue;
        m_dValue = v;
        if (changed) dialog->SendMessage(WM_COMMAND, MAKELONG(static_cast<WORD>(GetDlgCtrlID()), EN_VALUECOMMITTED),
                                         reinterpret_cast<LPARAM>(GetSafeHwnd()));
        return;
    }
    CString text;
    const bool integer = m_nDecimals == 0;
    if (m_bCheckMin && m_bCheckMax) {
        AfxFormatString2(text, integer ? AFX_IDP_PARSE_INT_RANGE : AFX_IDP_PARSE_REAL_RANGE,
                         FormatDecimal(m_dMinimum, -1).c_str(), FormatDecimal(m_dMaximum, -1).c_str());
    } else {
        text = LoadResString(integer ? AFX_IDP_PARSE_INT : AFX_IDP_PARSE_REAL, 0);
    }
    AfxMessageBox(text, MB_ICONEXCLAMATION);
    if (auto* base = dynamic_cast<CBaseDialog*>(dialog)) base->m_bPermitOK = 0;
    SetFocus();
    SetSel(0, -1);
}

BOOL ReplaceDlgItemWithEdit(CWnd* pDialog, UINT nID, CEdit& edit) {
    if (!pDialog || !pDialog->GetDlgItem(static_cast<int>(nID))) return FALSE;
    // The layer remakes the item in place, which also keeps its tab place.
    return edit.SubclassDlgItem(nID, pDialog);
}

double GetWindowDouble(CWnd* pWnd) {
    double v = 0.0;
    if (!pWnd || !stitchora::win::ParseDouble(pWnd->GetWindowText().c_str(), v) || !std::isfinite(v)) return 0.0;
    return v;
}
