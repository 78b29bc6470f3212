/*
 * Turns numbers into edit text and back, and builds the bar's edits and all number spins on that.
 * A spin click arrives as a reflected UDN_DELTAPOS in CNumberSpin::OnChildNotify, passes StepBy
 * and ends in the derived StepBuddy, which reads the buddy's text, adds the step, checks the
 * limits and writes the text back. The edits keep no number of their own, so the text decides, and
 * its rounding carries into the next step. Typed characters pass AcceptNumberChar, while the range
 * is checked later, on leaving or reading.
 */
#include "ui/controls/editex.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "foundation/restext.h"
#include "foundation/units.h"
#include "geometry/matrix.h"
#include "platform/win/messageboxcount.h"
#include "platform/win/winapp.h"
#include "shell/stitchoraapp.h"
#include "ui/controls/dlgeditex.h"

namespace {
constexpr UINT kIdsInvalidRange = 3735;
constexpr UINT kVkReturn = 13;

// The text written for a limit in the bar edit's message: ten decimals with
// trailing zeros and a bare point dropped.
CString RangeLimitText(double v) { return FormatDecimal(v, -1); }
}  // namespace

// ---- the number text ----

CString FormatValue(double value, int decimals, int significant) {
    // Infinity and NaN have no digits to split and show as 0.
    if (!std::isfinite(value)) return "0";
    // 17 digits are enough to tell any two doubles apart, and the cap keeps the text well inside
    // buf.
    significant = std::clamp(significant, 1, 17);
    decimals = std::max(decimals, 0);
    char buf[64];
    // Scientific form gives the rounded digits and the place of the point separately. 1234.567
    // with 10 digits gives digits 1234567000 and exponent 3, so the point follows the fourth
    // digit, and two decimals show 1234.56.
    std::snprintf(buf, sizeof buf, "%.*e", significant - 1, std::fabs(value));
    // buf: d.ddddde±xx
    std::string digits;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits += *p;
    const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    const bool zero = std::all_of(digits.begin(), digits.end(), [](char c) { return c == '0'; });
    const int point = zero ? 1 : exponent + 1;  // digits before the point
    std::string integer, fraction;
    // 0.05 has exponent -2, so point is -1: one zero goes before the digits, and two decimals give
    // 0.05.
    if (point <= 0) {
        integer = "0";
        fraction.assign(static_cast<size_t>(-point), '0');
        fraction += digits;
    } else if (point > static_cast<int>(digits.size())) {
        // More integer digits than significant ones: the integer part in full.
        char whole[400];
        // 123456789012 has 12 integer digits but 10 significant ones; it is printed whole instead
        // of being filled up with zeros. The largest double has 309 digits, which fits.
        std::snprintf(whole, sizeof whole, "%.0f", std::fabs(value));
        integer = whole;
    } else if (point == static_cast<int>(digits.size())) {
        integer = digits;
    } else {
        integer = digits.substr(0, static_cast<size_t>(point));
        fraction = digits.substr(static_cast<size_t>(point));
    }
    // The sign comes from the value, not from the digits left: -0.001 with two decimals shows
    // -0.00.
    std::string out = value < 0.0 ? "-" : "";
    out += integer;
    // Fewer decimals than asked appear when the significant digits run out: 1234567.89 with 8
    // digits shows 1234567.9.
    if (decimals > 0 && !fraction.empty()) out += "." + fraction.substr(0, static_cast<size_t>(decimals));
    return out.c_str();
}

double ReadNumberText(const char* text) {
    if (!text) return 0.0;
    while (*text == ' ' || (*text >= '\t' && *text <= '\r')) ++text;
    // from_chars, unlike strtod, does not take a leading plus.
    if (*text == '+') ++text;
    const char* end = text + std::char_traits<char>::length(text);
    double v = 0.0;
    const auto r = std::from_chars(text, end, v);
    if (r.ec == std::errc::result_out_of_range) return 0.0;
    // from_chars also reads "inf" and "nan"; they count as unreadable here.
    return r.ec == std::errc() && std::isfinite(v) ? v : 0.0;
}

bool ReadWholeNumber(const char* text, double& value) {
    if (!text) return false;
    while (*text == ' ' || (*text >= '\t' && *text <= '\r')) ++text;
    if (*text == '+') ++text;
    const char* end = text + std::char_traits<char>::length(text);
    while (end > text && (end[-1] == ' ' || (end[-1] >= '\t' && end[-1] <= '\r'))) --end;
    double v = 0.0;
    const auto r = std::from_chars(text, end, v);
    // Requiring the parse to reach the end refuses "1x". On false the caller's value stays
    // untouched.
    if (r.ec != std::errc() || r.ptr != end || !std::isfinite(v)) return false;
    value = v;
    return true;
}

bool AcceptNumberChar(UINT ch, const CString& text, int selStart, bool negatives, bool point) {
    // Codes below 32 are control characters such as Backspace (8); refusing them would block
    // editing.
    bool ok = ch < 32 || (ch >= '0' && ch <= '9');
    if (ch == '-') ok = negatives && (selStart == 0 || text.IsEmpty());
    if (ch == '.') ok = point && text.Find('.') < 0;
    if (!ok) MessageBeep(MB_ICONASTERISK);
    return ok;
}

bool IsIncompleteNumber(const CString& text, bool integer) {
    const std::string s = text.c_str();
    if (s.empty() || s == "-") return true;
    return !integer && (s == "." || s == "-.");
}

int ShowNumberMessage(const CString& text, UINT type) {
    const CString caption = g_strAppTitle.IsEmpty() ? CString() : g_strAppTitle;
    return ::MessageBox(AfxGetMainWnd(), text, caption.IsEmpty() ? nullptr : caption.c_str(), type);
}

// ---- the bar's decimal edit ----

IMPLEMENT_DYNAMIC(CEditEx, CEdit)

void CEditEx::SetValue(double value) { SetWindowText(FormatValue(value)); }

void CEditEx::SetInt(int value) {
    CString text;
    text.Format("%d", value);
    SetWindowText(text);
}

double CEditEx::GetValue() const { return ReadNumberText(GetWindowText().c_str()); }

bool CEditEx::ShowsValue(double value, double typed) const {
    // For 12.345 shown as 12.34, a typed 12.34 equals the number of that same text, so the finer
    // value counts as unchanged. The exact comparison works when typed was itself read with
    // ReadNumberText.
    return IsNearZero(value - typed) || ReadNumberText(FormatValue(value).c_str()) == typed;
}

BOOL CEditEx::PreTranslateMessage(MSG* pMsg) {
    if (pMsg && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_OEM_MINUS && pMsg->hwnd == m_hWnd) {
        SendMessage(WM_CHAR, '-', 1);
        // Consuming the key press keeps it from being translated into a second "-".
        return TRUE;
    }
    return CEdit::PreTranslateMessage(pMsg);
}

void CEditEx::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    int start = 0, end = 0;
    GetSel(start, end);
    if (AcceptNumberChar(nChar, GetWindowText(), start, m_dMinimum < 0.0, true))
        CEdit::OnChar(nChar, nRepCnt, nFlags);
}

void CEditEx::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == kVkReturn) {
        // Set before the focus moves, because the focus change runs its handlers before SetFocus
        // returns.
        m_bEnter = 1;
        if (CWnd* parent = GetParent()) parent->SetFocus();
    }
    CEdit::OnKeyUp(nChar, nRepCnt, nFlags);
}

void CEditEx::OnKillFocus(CWnd* pNewWnd) {
    const double v = GetValue();
    if (v >= m_dMinimum && v <= m_dMaximum) {
        CEdit::OnKillFocus(pNewWnd);
        return;
    }
    const CString text = LoadResString(kIdsInvalidRange, 0) + ": " + RangeLimitText(m_dMinimum) + " ~ " + RangeLimitText(m_dMaximum);
    ShowNumberMessage(text, MB_OK | MB_ICONERROR);
    // The value is out of range here, so if it is not below the minimum it is above the maximum:
    // 250 with a limit of 100 becomes 100.
    SetWindowText(RangeLimitText(v < m_dMinimum ? m_dMinimum : m_dMaximum));
    SetFocus();
}

// ---- spins ----

namespace {
// The full 16-bit range, upside down so that the up arrow reports a
// negative change.
constexpr short kSpinHigh = 32767;
// -32767 rather than -32768 keeps 0, where each step starts, exactly in the middle.
constexpr short kSpinLow = -32767;
constexpr int kSpinWidth = 14;
}  // namespace

BOOL CNumberSpin::CreateFor(CWnd* buddy, UINT nID, const UDACCEL* accel, int count) {
    if (!buddy || !buddy->GetParent()) return FALSE;
    CRect r;
    buddy->GetWindowRect(&r);
    // The spin becomes the buddy's sibling, so its place must be in the parent's coordinates, not
    // the screen's.
    buddy->GetParent()->ScreenToClient(&r);
    const CRect place(r.right - kSpinWidth, r.top, r.right, r.bottom);
    if (!Create(WS_CHILD | WS_VISIBLE | UDS_ARROWKEYS | UDS_ALIGNRIGHT, place, buddy->GetParent(), nID)) return FALSE;
    PrepareRange();
    SetBuddy(buddy);
    if (accel && count > 0) SetAccel(count, const_cast<UDACCEL*>(accel));
    return TRUE;
}

void CNumberSpin::PrepareRange() {
    SetRange(kSpinHigh, kSpinLow);
    SetPos(0);
}

BOOL CNumberSpin::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    if (message == WM_NOTIFY && hdr && static_cast<int>(hdr->code) == UDN_DELTAPOS) {
        const auto* nm = reinterpret_cast<const NMUPDOWN*>(lParam);
        // The sign is turned so that up is positive for StepBuddy: an up click reports -1 and
        // steps by 1.
        const bool ok = StepBy(-nm->iDelta);
        // The position means nothing: back to the middle so that the next
        // change arrives whichever way it goes.
        SetPos(0);
        // A nonzero result tells the spin control not to move its position.
        if (pResult) *pResult = ok ? 0 : 1;
        return TRUE;
    }
    return CSpinButtonCtrl::OnChildNotify(message, wParam, lParam, pResult);
}

void CEditSpinButton::Attach(CWnd* buddy) {
    PrepareRange();
    SetBuddy(buddy);
}

bool CEditSpinButton::StepBuddy(int steps) {
    CWnd* buddy = GetBuddy();
    // CEditEx and CDlgEditEx are unrelated apart from CEdit, so each needs its own cast; another
    // buddy refuses the step.
    if (auto* bar = dynamic_cast<CEditEx*>(buddy)) {
        if (bar->m_dSpinDivisor == 0.0) return false;
        // 5 clicks with a divisor of 100 add 0.05.
        const double v = bar->GetValue() + steps / bar->m_dSpinDivisor;
        if (v > bar->m_dMaximum || v < bar->m_dMinimum) return false;
        bar->SetWindowText(::FormatValue(v, 2, 8));
        return true;
    }
    if (auto* dlg = dynamic_cast<CDlgEditEx*>(buddy)) return dlg->StepBySpin(steps);
    return false;
}

void CNumberSpin::OnLButtonDown(UINT nFlags, CPoint point) {
    m_bPressed = 1;
    CSpinButtonCtrl::OnLButtonDown(nFlags, point);
}

void CNumberSpin::OnLButtonUp(UINT nFlags, CPoint point) {
    // If the buddy had the focus, this runs its loss-of-focus handling with the stepped text.
    if (CWnd* parent = GetParent()) parent->SetFocus();
    CSpinButtonCtrl::OnLButtonUp(nFlags, point);
}

// ---- the integer edit ----

IMPLEMENT_DYNAMIC(CIntEdit, CEdit)

int CIntEdit::GetValue() const {
    const int v = std::atoi(GetWindowText());
    if (!m_bRangeCheck) return v;
    // Empty text reads as 0 and is then held to the range, so with a minimum of 1 it gives 1.
    return v < m_nMinimum ? m_nMinimum : v > m_nMaximum ? m_nMaximum : v;
}

void CIntEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    int start = 0, end = 0;
    GetSel(start, end);
    if (AcceptNumberChar(nChar, GetWindowText(), start, m_nMinimum < 0, false)) CEdit::OnChar(nChar, nRepCnt, nFlags);
}

void CIntEdit::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == kVkReturn) {
        m_bEnter = 1;
        if (CWnd* parent = GetParent()) parent->SetFocus();
    }
    CEdit::OnKeyUp(nChar, nRepCnt, nFlags);
}

void CIntSpinButton::Attach(CIntEdit* buddy) {
    PrepareRange();
    SetBuddy(buddy);
}

bool CIntSpinButton::StepBuddy(int steps) {
    auto* edit = dynamic_cast<CIntEdit*>(GetBuddy());
    if (!edit) return false;
    // The sum is formed in 64 bits, so steps near the int limits are compared correctly instead of
    // wrapping.
    const long long value = std::atoi(edit->GetWindowText());
    long long step = edit->m_nSpinStep;
    // With a step of 10, 5 goes down to 4 instead of jumping to -5; going up, the full step
    // applies.
    if (steps < 0 && step > std::llabs(value)) step = 1;
    const long long v = value + static_cast<long long>(steps) * step;
    if (v > edit->m_nMaximum || v < edit->m_nMinimum) return false;
    CString text;
    text.Format("%lld", v);
    edit->SetWindowText(text);
    return true;
}

