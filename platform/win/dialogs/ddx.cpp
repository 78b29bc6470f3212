/*
 * Moves values between a dialog's controls and the variables bound to them, in the direction
 * m_bSaveAndValidate gives. Each exchange names its control through the CDataExchange, which
 * remembers the control's id and, for text fields, how to undo the write. A check that follows
 * relies on that memory, so it has to come right after the exchange of the same value. On bad
 * input a message is shown, the old value is put back where one was overwritten, and Fail throws
 * to end the whole exchange.
 */
#include "platform/win/dialogs/ddx.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "platform/win/controls/commctrl.h"
#include "platform/win/controls/controls.h"
#include "platform/win/winapp.h"

namespace stitchora::win {

CString FormatDouble(double v, int digits) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, digits);
    return CString(buf, static_cast<int>(r.ptr - buf));
}

namespace {
// The text without surrounding blanks and without a leading '+'.
std::string Trimmed(const char* text) {
    std::string s = text ? text : "";
    const size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return std::string();
    // For " +12 " the first non-blank is at 1 and the last at 3, so 3 characters, "+12", are kept.
    // The plus then goes because from_chars does not accept one.
    s = s.substr(a, s.find_last_not_of(" \t") - a + 1);
    if (!s.empty() && s[0] == '+') s.erase(0, 1);
    return s;
}
}  // namespace

bool ParseDouble(const char* text, double& v) {
    const std::string s = Trimmed(text);
    if (s.empty()) return false;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // The number must use up the whole text, so "12abc" is refused. from_chars also reads "inf"
    // and "nan", which isfinite turns away.
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(v);
}

bool ParseInteger(const char* text, long long& v) {
    const std::string s = Trimmed(text);
    if (s.empty()) return false;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // A number too large for long long sets ec and is refused like any other bad text.
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

}  // namespace stitchora::win

using stitchora::win::FormatDouble;

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

// Forgets the undo step of the exchange before it, so a failing check cannot put back a value that
// belongs to another control.
CWnd* CDataExchange::PrepareCtrl(int nIDC) {
    m_idLastControl = nIDC;
    m_bEditLastControl = FALSE;
    m_restoreLast = nullptr;
    return m_pDlgWnd ? m_pDlgWnd->GetDlgItem(nIDC) : nullptr;
}

CWnd* CDataExchange::PrepareEditCtrl(int nIDC) {
    CWnd* w = PrepareCtrl(nIDC);
    // Set after PrepareCtrl, which clears it. Fail selects the text of controls marked this way.
    m_bEditLastControl = TRUE;
    return w;
}

void CDataExchange::RestoreLast() {
    if (m_restoreLast) m_restoreLast();
    // Cleared after use, so a second call does nothing.
    m_restoreLast = nullptr;
}

void CDataExchange::Fail() {
    // Focus moves just when saving, but the throw happens in both directions. It leaves
    // DoDataExchange at once, and UpdateData turns it into FALSE; statements after a Fail do not
    // run.
    if (m_bSaveAndValidate && m_pDlgWnd) {
        if (CWnd* ctl = m_pDlgWnd->GetDlgItem(m_idLastControl)) {
            ctl->SetFocus();
            if (m_bEditLastControl) ctl->SendMessage(EM_SETSEL, 0, -1);
        }
    }
    throw CUserException{};
}

namespace {

void Message(UINT id, const CString& a = CString(), const CString& b = CString()) {
    CString text;
    AfxFormatString2(text, id, a, b);
    AfxMessageBox(text, MB_ICONEXCLAMATION);
}

CString ItemText(CDataExchange* pDX, int nIDC) {
    // A missing control reads as empty text, which the number exchanges then refuse.
    CWnd* w = pDX->m_pDlgWnd ? pDX->m_pDlgWnd->GetDlgItem(nIDC) : nullptr;
    return w ? w->GetWindowText() : CString();
}

void SetItemText(CDataExchange* pDX, int nIDC, const CString& text) {
    if (CWnd* w = pDX->m_pDlgWnd ? pDX->m_pDlgWnd->GetDlgItem(nIDC) : nullptr) w->SetWindowText(text);
}

// Reads into long long first and then compares with the limits of T, so 300 for a BYTE is refused
// instead of wrapping to 44. The value is written after both tests, so a refused text leaves it
// untouched.
template <class T>
void IntegerText(CDataExchange* pDX, int nIDC, T& value) {
    pDX->PrepareEditCtrl(nIDC);
    if (!pDX->m_bSaveAndValidate) {
        SetItemText(pDX, nIDC, std::to_string(value).c_str());
        return;
    }
    long long v = 0;
    if (!stitchora::win::ParseInteger(ItemText(pDX, nIDC), v) || v < static_cast<long long>(std::numeric_limits<T>::min()) ||
        v > static_cast<long long>(std::numeric_limits<T>::max())) {
        // The message comes before Fail because Fail does not return; the focus is set once the
        // message box has closed.
        Message(AFX_IDP_PARSE_INT);
        pDX->Fail();
    }
    const T old = value;
    value = static_cast<T>(v);
    // The closure holds a reference to the caller's variable, which must therefore outlive the
    // exchange, and a copy of the old value for a range check to put back.
    pDX->m_restoreLast = [&value, old] { value = old; };
}

template <class T>
void RealText(CDataExchange* pDX, int nIDC, T& value, int digits) {
    CWnd* control = pDX->PrepareEditCtrl(nIDC);
    if (!pDX->m_bSaveAndValidate) {
        // The cast gives null for a missing control and for one without a number form of its own;
        // both then take FormatDouble.
        const auto* own = dynamic_cast<const CExchangeNumberText*>(control);
        SetItemText(pDX, nIDC, own ? own->ExchangeText(static_cast<double>(value)) : FormatDouble(value, digits));
        return;
    }
    double v = 0;
    // The limit matters for float: 1e39 is a fine double but too large for a float, so it is
    // refused here before the narrowing cast.
    if (!stitchora::win::ParseDouble(ItemText(pDX, nIDC), v) ||
        std::fabs(v) > static_cast<double>(std::numeric_limits<T>::max())) {
        Message(AFX_IDP_PARSE_REAL);
        pDX->Fail();
    }
    const T old = value;
    value = static_cast<T>(v);
    pDX->m_restoreLast = [&value, old] { value = old; };
}

// Lets a value through when loading, or when it lies within the bounds, both ends included. The
// exchange has already written the value by now, so RestoreLast must run before Fail throws.
template <class T>
void IntegerRange(CDataExchange* pDX, T value, T lo, T hi) {
    if (!pDX->m_bSaveAndValidate || (value >= lo && value <= hi)) return;
    Message(AFX_IDP_PARSE_INT_RANGE, std::to_string(lo).c_str(), std::to_string(hi).c_str());
    pDX->RestoreLast();
    pDX->Fail();
}

void RealRange(CDataExchange* pDX, double value, double lo, double hi, int digits) {
    if (!pDX->m_bSaveAndValidate || (value >= lo && value <= hi)) return;
    // The bounds are shown with the same number of digits as the field's type, so a float bound of
    // 0.1 reads 0.1.
    Message(AFX_IDP_PARSE_REAL_RANGE, FormatDouble(lo, digits), FormatDouble(hi, digits));
    pDX->RestoreLast();
    pDX->Fail();
}

constexpr int kDoubleDigits = 15;  // DBL_DIG
constexpr int kFloatDigits = 6;    // FLT_DIG

// Counts UTF-8 characters, not bytes, by skipping continuation bytes (10xxxxxx): two Chinese
// characters of three bytes each count as 2.
int CountCharacters(const CString& s) {
    int n = 0;
    for (const char* p = s.c_str(); *p; ++p)
        if ((static_cast<unsigned char>(*p) & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) { IntegerText(pDX, nIDC, value); }
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) { IntegerText(pDX, nIDC, value); }
void DDX_Text(CDataExchange* pDX, int nIDC, long& value) { IntegerText(pDX, nIDC, value); }
void DDX_Text(CDataExchange* pDX, int nIDC, short& value) { IntegerText(pDX, nIDC, value); }
void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value) { IntegerText(pDX, nIDC, value); }
void DDX_Text(CDataExchange* pDX, int nIDC, float& value) { RealText(pDX, nIDC, value, kFloatDigits); }
void DDX_Text(CDataExchange* pDX, int nIDC, double& value) { RealText(pDX, nIDC, value, kDoubleDigits); }

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
    pDX->PrepareEditCtrl(nIDC);
    if (!pDX->m_bSaveAndValidate) {
        SetItemText(pDX, nIDC, value);
        return;
    }
    // There is nothing to parse, so this exchange itself cannot fail; the old text is kept for
    // DDV_MaxChars to put back.
    const CString old = value;
    value = ItemText(pDX, nIDC);
    pDX->m_restoreLast = [&value, old] { value = old; };
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
    CWnd* w = pDX->PrepareCtrl(nIDC);
    if (!w) return;
    if (pDX->m_bSaveAndValidate) value = static_cast<int>(w->SendMessage(BM_GETCHECK));
    else w->SendMessage(BM_SETCHECK, static_cast<WPARAM>(value));
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
    CWnd* first = pDX->PrepareCtrl(nIDC);
    if (!first || !pDX->m_pDlgWnd) return;
    // Stays -1 when no button of the group is checked.
    if (pDX->m_bSaveAndValidate) value = -1;
    int index = 0;
    for (CWnd* w = first;;) {
        const DWORD kind = w->GetStyle() & BS_TYPEMASK;
        // Other controls inside the group are passed over and take no index: for radio, label,
        // radio the buttons are 0 and 1.
        if (w->IsKindOf(RUNTIME_CLASS(CButton)) && (kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON)) {
            if (pDX->m_bSaveAndValidate) {
                if (w->SendMessage(BM_GETCHECK) != 0) value = index;
            } else {
                w->SendMessage(BM_SETCHECK, index == value ? 1 : 0);
            }
            ++index;
        }
        // The group in window order up to the next WS_GROUP item, disabled
        // buttons included (a walk that skips them never comes back to a
        // disabled first button).
        w = w->GetNextWindow(GW_HWNDNEXT);
        if (!w || (w->GetStyle() & WS_GROUP)) break;
    }
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
    CWnd* w = pDX->PrepareCtrl(nIDC);
    if (!w) return;
    if (pDX->m_bSaveAndValidate) index = static_cast<int>(w->SendMessage(CB_GETCURSEL));
    else w->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index));
}

namespace {
// Loading selects the item the given message finds, searching from the start of the list. Without
// a match the value becomes the window text. Saving reads the window text, whether or not it is in
// the list.
void ComboString(CDataExchange* pDX, int nIDC, CString& value, UINT findMessage) {
    CWnd* w = pDX->PrepareCtrl(nIDC);
    if (!w) return;
    if (pDX->m_bSaveAndValidate) {
        value = w->GetWindowText();
        return;
    }
    const LRESULT i = w->SendMessage(findMessage, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.c_str()));
    if (i != CB_ERR) w->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(i));
    else w->SetWindowText(value);
}
}  // namespace

// CB_SELECTSTRING matches an item that begins with the value; the exact form below wants the whole
// text to match.
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value) { ComboString(pDX, nIDC, value, CB_SELECTSTRING); }
void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value) {
    ComboString(pDX, nIDC, value, CB_FINDSTRINGEXACT);
}

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index) {
    CWnd* w = pDX->PrepareCtrl(nIDC);
    if (!w) return;
    if (pDX->m_bSaveAndValidate) index = static_cast<int>(w->SendMessage(LB_GETCURSEL));
    else w->SendMessage(LB_SETCURSEL, static_cast<WPARAM>(index));
}

void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value) {
    CWnd* w = pDX->PrepareCtrl(nIDC);
    if (!w || !w->IsKindOf(RUNTIME_CLASS(CListBox))) return;
    auto* list = static_cast<CListBox*>(w);
    if (pDX->m_bSaveAndValidate) {
        const int i = list->GetCurSel();
        // Emptied first, so a list without a selection gives an empty string and not the old
        // value.
        value = "";
        if (i != LB_ERR) list->GetText(i, value);
    } else if (list->SelectString(-1, value) == LB_ERR) {
        // A value the list does not hold clears the selection, so no earlier one is left showing.
        list->SetCurSel(-1);
    }
}

void DDX_Slider(CDataExchange* pDX, int nIDC, int& value) {
    CWnd* w = pDX->PrepareCtrl(nIDC);
    if (!w) return;
    if (pDX->m_bSaveAndValidate) value = static_cast<int>(w->SendMessage(TBM_GETPOS));
    else w->SendMessage(TBM_SETPOS, TRUE, value);
}

// Acts in either direction, but just until rControl has a window, so running the exchange again is
// harmless.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
    if (rControl.GetSafeHwnd() || !pDX->m_pDlgWnd) return;
    if (!rControl.SubclassDlgItem(static_cast<UINT>(nIDC), pDX->m_pDlgWnd)) {
        // PrepareCtrl was not called here, so the id is set by hand for Fail to find the right
        // control.
        pDX->m_idLastControl = nIDC;
        pDX->Fail();
    }
}

void DDV_MinMaxInt(CDataExchange* pDX, int v, int lo, int hi) { IntegerRange(pDX, v, lo, hi); }
void DDV_MinMaxUInt(CDataExchange* pDX, UINT v, UINT lo, UINT hi) { IntegerRange(pDX, v, lo, hi); }
void DDV_MinMaxLong(CDataExchange* pDX, long v, long lo, long hi) { IntegerRange(pDX, v, lo, hi); }
void DDV_MinMaxShort(CDataExchange* pDX, short v, short lo, short hi) { IntegerRange(pDX, v, lo, hi); }
void DDV_MinMaxByte(CDataExchange* pDX, BYTE v, BYTE lo, BYTE hi) { IntegerRange(pDX, v, lo, hi); }
void DDV_MinMaxFloat(CDataExchange* pDX, float v, float lo, float hi) { RealRange(pDX, v, lo, hi, kFloatDigits); }
void DDV_MinMaxDouble(CDataExchange* pDX, double v, double lo, double hi) {
    RealRange(pDX, v, lo, hi, kDoubleDigits);
}

// When loading, this limits typing in the control of the last exchange; when saving, it checks the
// length in characters. Both need the DDX_Text of the same value right before it.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars) {
    if (!pDX->m_bSaveAndValidate) {
        if (CWnd* w = pDX->m_pDlgWnd ? pDX->m_pDlgWnd->GetDlgItem(pDX->m_idLastControl) : nullptr)
            w->SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(nChars));
        return;
    }
    if (CountCharacters(value) <= nChars) return;
    Message(AFX_IDP_PARSE_STRING_SIZE, std::to_string(nChars).c_str());
    pDX->RestoreLast();
    pDX->Fail();
}
