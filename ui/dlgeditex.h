// CDlgEditEx: the numeric edit of the dialogs: a value shown with a fixed
// number of decimals between a minimum and a maximum, stepped by a spin
// divisor.
#pragma once
#include "platform/win/controls.h"

class CDlgEditEx : public CEdit {
public:
    void SetSpinDivisor(double divisor) { m_dSpinDivisor = divisor; }
    void SetMaximum(double maximum) { m_dMaximum = maximum; }
    void SetMinimum(double minimum) { m_dMinimum = minimum; }
    void SetDecimals(int decimals) { m_nDecimals = decimals < 0 ? 0 : decimals; }
    // Shows the value with the edit's decimals.
    void SetValue(double value);

    double m_dSpinDivisor = 1.0;
    double m_dMaximum = 0.0;
    double m_dMinimum = 0.0;
    int m_nDecimals = 0;
};
