#include "ui/dialogs/basedialog.h"

#include <cmath>

#include "foundation/restext.h"
#include "foundation/units.h"
#include "platform/win/dialogs/propsheet.h"
#include "platform/win/winapp.h"

namespace {
constexpr UINT kIdsAtLeastInt = 4268;
constexpr UINT kIdsAtLeastReal = 4269;
constexpr UINT kIdsAtMostInt = 4272;
constexpr UINT kIdsAtMostReal = 4273;
// Pieces of the page edits' messages, blanks included.
constexpr UINT kIdsValueShould = 2473;
constexpr UINT kIdsAndAtMost = 2474;
constexpr UINT kIdsExclaim = 2475;
constexpr UINT kIdsValueEnd = 2476;
constexpr UINT kIdsEnterOne = 2478;
constexpr UINT kIdsAtLeast = 2479;
constexpr UINT kIdsAtMost = 2480;
constexpr UINT kIdsEnterAnyNumber = 2483;

CString Str(UINT id) { return LoadResString(id, 0); }

// Set while a general edit rewrites its text and takes the focus back, so
// that the focus moves do not check a second time.
bool s_generalDlgBusy = false;

bool SameTopLevel(CWnd* a, CWnd* b) {
    if (!a || !b) return false;
    CWnd* ta = a->GetTopLevelParent();
    CWnd* tb = b->GetTopLevelParent();
    return (ta ? ta : a) == (tb ? tb : b);
}
}  // namespace

CBaseDialog::CBaseDialog(UINT nIDTemplate, CWnd* pParentWnd) : CDialog(nIDTemplate, pParentWnd) {}

void CBaseDialog::OnOK() {
    // The flag speaks only of this OK: a refusal of an earlier attempt (a
    // click that never reached the button) must not swallow it.
    m_bPermitOK = 1;
    CWnd* focus = CWnd::GetFocus();
    if (dynamic_cast<CDlgEditEx*>(focus) && focus->GetParent() == this) {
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

void CBaseDialog::OnCancel() {
    m_bCancelling = 1;
    CDialog::OnCancel();
}

// ---- the general dialog edit ----

IMPLEMENT_DYNAMIC(CGeneralEditDlg, CDlgEditEx)

namespace {
constexpr UDACCEL kGeneralAccel[] = {{0, 1}, {1, 10}, {2, 50}, {3, 100}};
}  // namespace

int CGeneralEditDlg::SpinAccel(const UDACCEL*& table) const {
    table = kGeneralAccel;
    return static_cast<int>(std::size(kGeneralAccel));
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

void CGeneralEditDlg::SetInt(int value) {
    double v = value;
    if (m_bCheckMin && v < std::trunc(m_dMinimum)) v = std::trunc(m_dMinimum);
    if (m_bCheckMax && v > std::trunc(m_dMaximum)) v = std::trunc(m_dMaximum);
    m_dValue = v;
    if (GetSafeHwnd()) CDlgEditEx::SetInt(static_cast<int>(v));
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

bool CGeneralEditDlg::StepBySpin(int steps) {
    const double v = GetWindowDouble() + steps * m_dSpinStep;
    if ((m_bCheckMax && v > m_dMaximum) || (m_bCheckMin && v < m_dMinimum)) return false;
    SetWindowText(::FormatValue(v, m_nDecimals));
    return true;
}

CString CGeneralEditDlg::RangeMessage(double value, bool& low) const {
    CString limit;
    low = m_bCheckMin && value < m_dMinimum;
    const bool high = !low && m_bCheckMax && value > m_dMaximum;
    if (!low && !high) return CString();
    limit.Format("%.*f", m_nDecimals, low ? m_dMinimum : m_dMaximum);
    const bool integer = m_nDecimals == 0;
    CString text;
    AfxFormatString1(text, low ? (integer ? kIdsAtLeastInt : kIdsAtLeastReal) : (integer ? kIdsAtMostInt : kIdsAtMostReal),
                     limit.c_str());
    return text;
}

void CGeneralEditDlg::Commit(double v) {
    RoundToDecimals(v, m_nDecimals);
    const bool changed = v != m_dValue;
    m_dValue = v;
    CWnd* parent = GetParent();
    if (changed && parent)
        parent->SendMessage(WM_COMMAND, MAKELONG(static_cast<WORD>(GetDlgCtrlID()), EN_VALUECOMMITTED),
                            reinterpret_cast<LPARAM>(GetSafeHwnd()));
}

void CGeneralEditDlg::OnKillFocus(CWnd* pNewWnd) {
    CDlgEditEx::OnKillFocus(pNewWnd);
    if (s_generalDlgBusy) return;
    CWnd* parent = GetParent();
    const double v = CDlgEditEx::ReadText();
    bool low = false;
    const CString message = RangeMessage(v, low);
    auto* permit = dynamic_cast<CEntryPermit*>(parent);
    if (permit) {
        if (permit->IsCancelling() || !pNewWnd) return;
        if (pNewWnd == AfxGetMainWnd()) {
            // Leaving for the main window with a wrong value gives the
            // dialog up rather than leaving it open behind.
            if (!message.IsEmpty() && parent) parent->SendMessage(WM_COMMAND, IDCANCEL, 0);
            return;
        }
        if (pNewWnd->GetDlgCtrlID() == IDCANCEL) return;
        // Switching to another window or program stays possible with any text.
        if (!SameTopLevel(pNewWnd, this)) return;
        if (IsIncompleteNumber(GetWindowText())) {
            ShowNumberMessage(message.IsEmpty() ? Str(kIdsEnterAnyNumber) : message);
            SetFocus();
            return;
        }
        if (message.IsEmpty()) {
            Commit(v);
            return;
        }
        permit->RefuseNextAccept();
    } else {
        if (!pNewWnd || !SameTopLevel(pNewWnd, this) || pNewWnd->GetDlgCtrlID() == IDCANCEL) return;
        if (message.IsEmpty()) {
            if (!IsIncompleteNumber(GetWindowText())) Commit(v);
            return;
        }
    }
    ShowNumberMessage(message);
    s_generalDlgBusy = true;
    SetWindowText(FormatValue(low ? m_dMinimum : m_dMaximum));
    SetFocus();
    s_generalDlgBusy = false;
}

// ---- the decimal page and dialog edit ----

IMPLEMENT_DYNAMIC(CDDEdit, CGeneralEditDlg)

CDDEdit::CDDEdit() {
    SetLimits(kDefaultMinimum, kDefaultMaximum, kDecimals);
    m_dSpinDivisor = 100.0;
}

void CDDEdit::SetValue(double value) {
    m_dValue = value;
    if (GetSafeHwnd()) SetWindowText(FormatValue(value));
}

bool CDDEdit::MinimumInForce() const { return m_bCheckMin && m_dMinimum != kDefaultMinimum; }
bool CDDEdit::MaximumInForce() const { return m_bCheckMax && m_dMaximum != kDefaultMaximum; }

bool CDDEdit::StepBySpin(int steps) {
    if (m_dSpinDivisor == 0.0) return false;
    const double v = CDlgEditEx::ReadText() + steps / m_dSpinDivisor;
    if (v > m_dMaximum || v < m_dMinimum) return false;
    SetWindowText(::FormatValue(v, kDecimals));
    return true;
}

void CDDEdit::OnKillFocus(CWnd* pNewWnd) {
    CDlgEditEx::OnKillFocus(pNewWnd);
    auto* permit = dynamic_cast<CEntryPermit*>(GetParent());
    if (m_bCheckArmed != 1 || !pNewWnd || pNewWnd == AfxGetMainWnd() || pNewWnd->GetDlgCtrlID() == IDCANCEL) return;
    if ((permit && permit->IsCancelling()) || !SameTopLevel(pNewWnd, this)) return;
    const bool lowOn = MinimumInForce(), highOn = MaximumInForce();
    const CString lo = ::FormatValue(m_dMinimum, kDecimals), hi = ::FormatValue(m_dMaximum, kDecimals);
    CString message;
    if (IsIncompleteNumber(GetWindowText())) {
        if (lowOn && highOn) message = Str(kIdsEnterOne) + Str(kIdsAtLeast) + lo + Str(kIdsAndAtMost) + hi + Str(kIdsValueEnd);
        else if (lowOn) message = Str(kIdsEnterOne) + Str(kIdsAtLeast) + lo + Str(kIdsValueEnd);
        else if (highOn) message = Str(kIdsEnterOne) + Str(kIdsAtMost) + hi + Str(kIdsValueEnd);
        else message = Str(kIdsEnterAnyNumber);
    } else {
        const double v = CDlgEditEx::ReadText();
        const bool low = lowOn && v < m_dMinimum, high = highOn && v > m_dMaximum;
        if (!low && !high) {
            Commit(v);
            return;
        }
        if (lowOn && highOn) message = Str(kIdsValueShould) + Str(kIdsAtLeast) + lo + Str(kIdsAndAtMost) + hi + Str(kIdsExclaim);
        else if (lowOn) message = Str(kIdsValueShould) + Str(kIdsAtLeast) + lo + Str(kIdsExclaim);
        else message = Str(kIdsValueShould) + Str(kIdsAtMost) + hi + Str(kIdsExclaim);
    }
    if (BringsPageForward()) ActivatePageOf(this);
    // Neither this edit nor the one the user went to may complain while the
    // message is up.
    m_bCheckArmed = 0;
    int* other = CheckArmedFlagOf(pNewWnd);
    if (other) *other = 0;
    if (permit) permit->RefuseNextAccept();
    ShowNumberMessage(message);
    SetFocus();
    m_bCheckArmed = 1;
    if (other) *other = 1;
}

BOOL ReplaceDlgItemWithEdit(CWnd* pDialog, UINT nID, CEdit& edit) {
    if (!pDialog || !pDialog->GetDlgItem(static_cast<int>(nID))) return FALSE;
    // The layer remakes the item in place, which also keeps its tab place.
    if (!edit.SubclassDlgItem(nID, pDialog)) return FALSE;
    if (auto* numeric = dynamic_cast<CDlgEditEx*>(&edit)) numeric->CreateEmbeddedSpin();
    return TRUE;
}

double GetWindowDouble(CWnd* pWnd) {
    double v = 0.0;
    if (!pWnd || !stitchora::win::ParseDouble(pWnd->GetWindowText().c_str(), v) || !std::isfinite(v)) return 0.0;
    return v;
}

void ActivatePageOf(CWnd* edit) {
    auto* page = edit ? dynamic_cast<CPropertyPage*>(edit->GetParent()) : nullptr;
    auto* sheet = page ? dynamic_cast<CPropertySheet*>(page->GetParent()) : nullptr;
    if (sheet && sheet->GetActivePage() != page) sheet->SetActivePage(page);
}
