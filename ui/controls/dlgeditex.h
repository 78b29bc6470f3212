// CDlgEditEx: the numeric edit of the dialogs: a value shown with a fixed
// number of decimals between a minimum and a maximum, typed through the
// numeric keystroke filter and stepped by its own spin.
#pragma once
#include "platform/win/dialogs/ddx.h"
#include "ui/controls/editex.h"

class CDlgEditEx : public CEdit, public CExchangeNumberText {
    DECLARE_DYNAMIC(CDlgEditEx)
public:
    CDlgEditEx() = default;
    ~CDlgEditEx() override;

    void SetSpinDivisor(double divisor) { m_dSpinDivisor = divisor; }
    void SetMaximum(double maximum) { m_dMaximum = maximum; }
    void SetMinimum(double minimum) { m_dMinimum = minimum; }
    void SetDecimals(int decimals) { m_nDecimals = decimals < 0 ? 0 : decimals; }
    // Shows the value as the program's number text with the edit's decimals.
    void SetValue(double value);
    void SetInt(int value);
    // The text read as a number.
    double ReadText() const { return ReadNumberText(GetWindowText().c_str()); }
    virtual CString FormatValue(double value) const { return ::FormatValue(value, m_nDecimals); }
    // A value the page's data exchange writes looks as the edit's own
    // setter writes it, each time the page is shown.
    CString ExchangeText(double value) const override { return FormatValue(value); }

    // Creates the window and the spin beside it.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // The edit's own spin at its right end, unless a spin of the parent
    // already steps it.
    void CreateEmbeddedSpin();
    // One spin step: `steps` notches up (negative: down); false refuses it.
    virtual bool StepBySpin(int steps);

    double m_dSpinDivisor = 100.0;
    double m_dMaximum = 999999999.99;
    double m_dMinimum = -999999999.99;
    CEditSpinButton m_spin;
    int m_nDecimals = 2;

    // The id every edit gives its own spin.
    static constexpr UINT kSpinId = 5051;

protected:
    // Whether "-" and "." may be typed.
    virtual bool NegativesAllowed() const { return m_dMinimum < 0.0; }
    virtual bool PointAllowed() const { return true; }
    // The acceleration table of the edit's spin.
    virtual int SpinAccel(const UDACCEL*& table) const;
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
};
