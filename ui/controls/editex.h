// The numeric edits' common ground and the property bar's edits: the
// program's number text, the keystroke filter every numeric edit shares,
// the message box of their range checks, the permit of a page or dialog
// that a refused value withdraws once, and the bar's decimal and integer
// edits with the spin buttons their owners attach.
#pragma once
#include "platform/win/controls/commctrl.h"
#include "platform/win/controls/controls.h"

// A value as decimal text: |value| rounded to `significant` significant
// digits, then the first `decimals` fraction digits, cut (not rounded);
// a minus sign for any negative value. Digits that end before the point
// leave the integer part written in full.
CString FormatValue(double value, int decimals, int significant = 10);
// The text read as the C library's strtod reads it in the C locale:
// leading blanks skipped, stopping at the first character that does not
// fit; 0.0 for empty or unreadable text.
double ReadNumberText(const char* text);
// The whole text as a number (blanks around it allowed): false for a text
// that is none ("", "-", "1x", letters), where ReadNumberText gives 0.
bool ReadWholeNumber(const char* text, double& value);
// Whether a typed character may go into a numeric edit holding `text`
// whose selection starts at selStart. Refusals beep.
bool AcceptNumberChar(UINT ch, const CString& text, int selStart, bool negatives, bool point);
// A text that cannot stand for a number yet: "", ".", "-", "-.".
bool IsIncompleteNumber(const CString& text, bool integer = false);
// The checks' message box, captioned with the program's title.
int ShowNumberMessage(const CString& text, UINT type = 0);

// The check-armed flag of a numeric edit that checks on leaving (or is
// told to keep quiet by one); null for any other window.
int* CheckArmedFlagOf(CWnd* wnd);

// A page or dialog whose next OK or Apply a numeric edit can refuse.
class CEntryPermit {
public:
    virtual ~CEntryPermit() = default;
    // The next OK or Apply is refused (once).
    virtual void RefuseNextAccept() = 0;
    // The user is cancelling: the edits check nothing.
    virtual bool IsCancelling() const { return false; }
};

// The property bar's decimal edit. Leaving it with a value outside its
// limits shows the range and puts back the limit it passed; Enter hands
// the focus to the bar so that the owner applies the value.
class CEditEx : public CEdit {
    DECLARE_DYNAMIC(CEditEx)
public:
    void SetSpinDivisor(double divisor) { m_dSpinDivisor = divisor; }
    void SetMaximum(double maximum) { m_dMaximum = maximum; }
    void SetMinimum(double minimum) { m_dMinimum = minimum; }
    void SetDecimals(int decimals) { m_nDecimals = decimals < 0 ? 0 : decimals; }
    void SetValue(double value);
    void SetInt(int value);
    double GetValue() const;
    CString FormatValue(double value) const { return ::FormatValue(value, m_nDecimals); }
    // Whether a number read from the edit leaves the value as the edit shows
    // it: within 1e-15 of the value, or the number of the text SetValue
    // writes for it. The text keeps m_nDecimals decimals, so a value of a
    // finer unit (cm, inch, m) or a finer stored angle shows shorter, and
    // leaving that text as it stands must not change the object.
    bool ShowsValue(double value, double typed) const;
    // The main keyboard's minus key types "-" instead of reaching the
    // frame's accelerators.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    double m_dSpinDivisor = 100.0;
    double m_dMaximum = 999999999.99;
    double m_dMinimum = -999999999.99;
    int m_bEnter = 0;
    int m_nDecimals = 2;

protected:
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnKillFocus(CWnd* pNewWnd) override;
};

// Base of the spins that step a numeric edit themselves: the position is
// never used, the range stays wide and is re-centred after every step so
// that steps keep arriving in both directions; the up arrow reports a
// negative change.
class CNumberSpin : public CSpinButtonCtrl {
public:
    // Creates the spin beside its buddy with the acceleration table.
    BOOL CreateFor(CWnd* buddy, UINT nID, const UDACCEL* accel, int count);
    // Makes a spin created elsewhere report as the edits expect.
    void PrepareRange();
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // One step of delta clicks (positive: up); false when refused, as
    // always while the spin or its edit is disabled.
    bool StepBy(int delta) { return ArrowsEnabled() && StepBuddy(delta); }
    int m_bPressed = 0;

protected:
    // Moves the buddy by `steps` (positive: up); false refuses the step.
    virtual bool StepBuddy(int steps) = 0;
    // A press marks the spin pressed; releasing the mouse gives the focus
    // to the spin's parent.
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
};

// Steps a CEditEx or CDlgEditEx buddy by change / divisor within its
// limits. Releasing the mouse gives the focus to the spin's parent.
class CEditSpinButton : public CNumberSpin {
public:
    // Kept for owners that name the buddy before it is set.
    void Attach(CWnd* buddy);

protected:
    bool StepBuddy(int steps) override;
};

// The bars' and dialogs' integer edit. Enter hands the focus to the parent.
class CIntEdit : public CEdit {
    DECLARE_DYNAMIC(CIntEdit)
public:
    void SetMinimum(int minimum) { m_nMinimum = minimum; }
    void SetMaximum(int maximum) { m_nMaximum = maximum; }
    void SetRangeCheck(int on) { m_bRangeCheck = on; }
    // The shown value, held to the range when the range check is on.
    int GetValue() const;

    int m_nMinimum = -99999999;
    int m_nMaximum = 99999999;
    int m_nSpinStep = 1;
    int m_bEnter = 0;
    int m_bCheckArmed = 0;
    int m_bRangeCheck = 0;

protected:
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;
};

// Steps its CIntEdit buddy by the buddy's step; a step down larger than
// the value shrinks to 1.
class CIntSpinButton : public CNumberSpin {
public:
    void Attach(CIntEdit* buddy);

protected:
    bool StepBuddy(int steps) override;
};
