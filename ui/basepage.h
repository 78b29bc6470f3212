// The property page of the parameter sheets and its numeric edit. A value
// outside an edit's limits is refused when the user leaves the edit: the
// page comes to the front, keeps the focus in the edit and refuses the
// next OK or Apply once.
#pragma once
#include "platform/win/commctrl.h"
#include "platform/win/propsheet.h"
#include "ui/basedialog.h"

class CBasePage : public CPropertyPage {
public:
    explicit CBasePage(UINT nIDTemplate) : CPropertyPage(nIDTemplate) {}

    // Lets a focused numeric edit check its value first; a refused value
    // refuses this apply and no other.
    BOOL OnApply() override;
    void OnReset() override;
    // The arrows of a numeric edit step its value (they move no position).
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    int m_bPermit = 1;
    int m_bCancelling = 0;
};

class CGeneralEdit : public CGeneralEditDlg {
public:
    // Clamps the value into the limits in force (writing it back) and shows
    // it with the edit's decimals.
    void SetValue(double* value);
    using CGeneralEditDlg::SetValue;

    // The shown value plus clicks × step, within the limits in force.
    void Spin(int clicks);

    double m_dSpinStep = 1.0;
    CSpinButtonCtrl m_spin;  // at the edit's right end

protected:
    void OnKillFocus(CWnd* pNewWnd) override;
    // Admits digits, control characters and, with decimals, one point.
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
};

// Makes item nID of the page a numeric edit with these limits (both in
// force) and shows the value clamped into them.
void SetUpGeneralEdit(CWnd* page, UINT nID, CGeneralEdit& edit, double minimum, double maximum, double step,
                      int decimals, double* value);
