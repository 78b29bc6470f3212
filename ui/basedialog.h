// The dialog base of the program's dialogs and its numeric edits: an edit
// that holds a number between limits and refuses anything else when the
// user leaves it, and a base whose OK first lets the focused edit check its
// value, so that one refused value keeps the dialog open once.
#pragma once
#include "platform/win/dialog.h"
#include "ui/dlgeditex.h"

class CBaseDialog : public CDialog {
public:
    explicit CBaseDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);

    // Cleared by an edit that refused its value; OK then only sets it again.
    int m_bPermitOK = 1;

protected:
    // Moves the focus off a numeric edit so that it checks its value; then,
    // unless that refused, the data exchange, OnDataAccepted and the end.
    void OnOK() override;
    // The controls' values are in the members and the dialog is about to
    // end with IDOK.
    virtual void OnDataAccepted() {}
};

// A numeric edit reports a value the user committed (left the edit with an
// accepted value that differs from the last one) to its parent as
// WM_COMMAND with this code; typing alone reports nothing, so that rules
// between two edits never see half-typed numbers.
constexpr WORD EN_VALUECOMMITTED = 0x0F01;

class CGeneralEditDlg : public CDlgEditEx {
public:
    // Limits, decimals (0: integer) and which limits are checked.
    void SetLimits(double minimum, double maximum, int decimals, BOOL checkMin = TRUE, BOOL checkMax = TRUE);
    // Clamp to the checked limits, keep and show the value.
    void SetValue(double value);
    void SetInt(int value) { SetValue(static_cast<double>(value)); }
    // The value last accepted (typed and checked, or set).
    double GetValue() const { return m_dValue; }
    int GetInt() const;
    // The text as a number within the checked limits; false (value
    // untouched) for anything else.
    bool ReadText(double& value) const;

    double m_dValue = 0.0;
    BOOL m_bCheckMin = TRUE;
    BOOL m_bCheckMax = TRUE;

protected:
    void OnKillFocus(CWnd* pNewWnd) override;
};

// The decimal edit: two decimals unless told otherwise.
class CDDEdit : public CGeneralEditDlg {
public:
    static constexpr int kDecimals = 2;
    CDDEdit() { m_nDecimals = kDecimals; }
};

// Puts the edit in place of the dialog's item id: same rectangle, style,
// tab place and id. FALSE when the item is missing.
BOOL ReplaceDlgItemWithEdit(CWnd* pDialog, UINT nID, CEdit& edit);
// The window's text as a number (0.0 when it is none).
double GetWindowDouble(CWnd* pWnd);
