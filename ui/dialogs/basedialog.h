// The dialog base of the program's dialogs and its numeric edits: an edit
// that holds a number between limits and refuses anything else when the
// user leaves it, and a base whose OK first lets the focused edit check its
// value, so that one refused value keeps the dialog open once.
#pragma once
#include "platform/win/dialogs/dialog.h"
#include "ui/controls/dlgeditex.h"

class CBaseDialog : public CDialog, public CEntryPermit {
public:
    explicit CBaseDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);

    // Cleared by an edit that refused its value; OK then only sets it again.
    int m_bPermitOK = 1;
    // Set once the user cancels; the edits then check nothing.
    int m_bCancelling = 0;

    void RefuseNextAccept() override { m_bPermitOK = 0; }
    bool IsCancelling() const override { return m_bCancelling != 0; }

protected:
    // Moves the focus off a numeric edit so that it checks its value; then,
    // unless that refused, the data exchange, OnDataAccepted and the end.
    void OnOK() override;
    void OnCancel() override;
    // The controls' values are in the members and the dialog is about to
    // end with IDOK.
    virtual void OnDataAccepted() {}
};

// A numeric edit reports a value the user committed (left the edit with an
// accepted value that differs from the last one) to its parent as
// WM_COMMAND with this code; typing alone reports nothing, so that rules
// between two edits never see half-typed numbers.
constexpr WORD EN_VALUECOMMITTED = 0x0F01;

// The dialogs' edit whose limits apply only where they are in force. A
// value outside them is refused when the user leaves the edit: the message
// names the limit, the text becomes that limit and the dialog refuses its
// next OK once.
class CGeneralEditDlg : public CDlgEditEx {
    DECLARE_DYNAMIC(CGeneralEditDlg)
public:
    CGeneralEditDlg() { m_nDecimals = 0; }
    // Limits, decimals (0: integer) and which limits are in force.
    void SetLimits(double minimum, double maximum, int decimals, BOOL checkMin = TRUE, BOOL checkMax = TRUE);
    // Clamp to the limits in force, keep and show the value.
    void SetValue(double value);
    // Clamp to the limits in force, each cut to an integer, and show it.
    void SetInt(int value);
    // The value last accepted (typed and checked, or set).
    double GetValue() const { return m_dValue; }
    int GetInt() const;
    // The text as a number within the limits in force; false (value
    // untouched) for anything else.
    bool ReadText(double& value) const;
    // The text as a number, whatever it holds.
    double GetWindowDouble() const { return CDlgEditEx::ReadText(); }
    // Steps by the spin step within the limits in force.
    bool StepBySpin(int steps) override;

    double m_dValue = 0.0;
    double m_dSpinStep = 100.0;
    BOOL m_bCheckMin = TRUE;
    BOOL m_bCheckMax = TRUE;

protected:
    bool NegativesAllowed() const override { return !(m_bCheckMin && m_dMinimum >= 0.0); }
    bool PointAllowed() const override { return m_nDecimals > 0; }
    int SpinAccel(const UDACCEL*& table) const override;
    // The message for a value outside the limits in force; empty when it
    // is within them. `low` tells which limit it passed.
    CString RangeMessage(double value, bool& low) const;
    void OnKillFocus(CWnd* pNewWnd) override;
    // Tells the parent of a newly accepted value.
    void Commit(double value);
};

// The page and dialog decimal edit: two decimals; a minimum of -99.99 or a
// maximum of 999.99 (its defaults) means no limit on that side. A value
// outside the limits is told and left as typed; the page or dialog refuses
// its next OK once.
class CDDEdit : public CGeneralEditDlg {
    DECLARE_DYNAMIC(CDDEdit)
public:
    static constexpr int kDecimals = 2;
    static constexpr double kDefaultMinimum = -99.99;
    static constexpr double kDefaultMaximum = 999.99;
    CDDEdit();
    CString FormatValue(double value) const override { return ::FormatValue(value, kDecimals); }
    // Shows the value as it is: the check on leaving judges it.
    void SetValue(double value);
    // Steps by 1 / divisor within the stored limits (the defaults bind).
    bool StepBySpin(int steps) override;

    // 1 while the edit may check its value on leaving.
    int m_bCheckArmed = 1;

protected:
    bool NegativesAllowed() const override { return m_dMinimum < 0.0; }
    bool PointAllowed() const override { return true; }
    int SpinAccel(const UDACCEL*& table) const override { return CDlgEditEx::SpinAccel(table); }
    // The limits that bind in the check.
    bool MinimumInForce() const;
    bool MaximumInForce() const;
    void OnKillFocus(CWnd* pNewWnd) override;
    // The receiving page's page itself comes to the front (the page edit).
    virtual bool BringsPageForward() const { return false; }
};

// Puts the edit in place of the dialog's item id: same rectangle, style,
// tab place and id; a numeric edit gets its own spin unless the dialog
// has one for it. FALSE when the item is missing.
BOOL ReplaceDlgItemWithEdit(CWnd* pDialog, UINT nID, CEdit& edit);
// The window's text as a number (0.0 when it is none).
double GetWindowDouble(CWnd* pWnd);
// Brings the page forward in its sheet when it is not the active one.
void ActivatePageOf(CWnd* edit);
