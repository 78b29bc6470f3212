/*
 * Reads, checks and writes a number that lives only in the window text: ReadText parses it,
 * FormatValue writes it, and StepBySpin does both around one addition. The spin is a sibling
 * window owned by the edit object; its notifications come back through CEditSpinButton::StepBuddy
 * to StepBySpin.
 */
#include "ui/controls/dlgeditex.h"

IMPLEMENT_DYNAMIC(CDlgEditEx, CEdit)

namespace {
// Seconds held and increment: the arrows speed up the longer they are held.
constexpr UDACCEL kDecimalAccel[] = {{0, 1}, {2, 5}, {5, 20}, {10, 100}};
}  // namespace

CDlgEditEx::~CDlgEditEx() {
    // The spin's window is a child of the edit's parent, so destroying the edit's window would not
    // take it along.
    if (m_spin.GetSafeHwnd()) m_spin.DestroyWindow();
}

void CDlgEditEx::SetValue(double value) { SetWindowText(FormatValue(value)); }

void CDlgEditEx::SetInt(int value) {
    CString text;
    text.Format("%d", value);
    SetWindowText(text);
}

BOOL CDlgEditEx::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    if (!CEdit::Create(dwStyle, rect, pParentWnd, nID)) return FALSE;
    CreateEmbeddedSpin();
    return TRUE;
}

int CDlgEditEx::SpinAccel(const UDACCEL*& table) const {
    table = kDecimalAccel;
    return static_cast<int>(std::size(kDecimalAccel));
}

void CDlgEditEx::CreateEmbeddedSpin() {
    CWnd* parent = GetParent();
    // A second call returns here, so one edit never gets two spins.
    if (!GetSafeHwnd() || !parent || m_spin.GetSafeHwnd()) return;
    if (CFont* font = parent->GetFont()) SetFont(font, TRUE);
    for (CWnd* w = parent->GetWindow(GW_CHILD); w; w = w->GetNextWindow(GW_HWNDNEXT)) {
        auto* spin = dynamic_cast<CSpinButtonCtrl*>(w);
        if (spin && spin->GetBuddy() == this) return;  // the template's spin steps it
    }
    const UDACCEL* table = nullptr;
    const int count = SpinAccel(table);
    // Creation never fails on account of the spin.
    m_spin.CreateFor(this, kSpinId, table, count);
}

bool CDlgEditEx::StepBySpin(int steps) {
    if (m_dSpinDivisor == 0.0) return false;
    const double v = ReadText() + steps / m_dSpinDivisor;
    // A step past a limit is refused, not cut to the limit.
    if (v > m_dMaximum || v < m_dMinimum) return false;
    // Rounding to 8 digits first hides binary noise: 0.1 + 0.2 shows 0.30.
    SetWindowText(::FormatValue(v, m_nDecimals, 8));
    return true;
}

void CDlgEditEx::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    int start = 0, end = 0;
    GetSel(start, end);
    if (AcceptNumberChar(nChar, GetWindowText(), start, NegativesAllowed(), PointAllowed()))
        CEdit::OnChar(nChar, nRepCnt, nFlags);
}
