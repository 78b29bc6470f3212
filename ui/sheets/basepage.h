// The property page of the parameter sheets and its numeric edit. A value
// outside an edit's limits is refused when the user leaves the edit: the
// page comes to the front, keeps the focus in the edit and refuses the
// next OK or Apply once.
#pragma once
#include "platform/win/controls/commctrl.h"
#include "platform/win/dialogs/propsheet.h"
#include "ui/dialogs/basedialog.h"

class CBasePage : public CPropertyPage, public CEntryPermit {
public:
    explicit CBasePage(UINT nIDTemplate) : CPropertyPage(nIDTemplate) {}

    // Lets a focused numeric edit check its value first; a refused value
    // refuses this apply and no other.
    BOOL OnApply() override;
    void OnReset() override;

    void RefuseNextAccept() override { m_bPermit = 0; }
    bool IsCancelling() const override { return m_bCancelling != 0; }

    int m_bPermit = 1;
    int m_bCancelling = 0;
};

// The page edit with optional limits. On a page a wrong value is told, the
// text stays and the page refuses its next Apply once; elsewhere the text
// becomes the limit it passed.
class CGeneralEdit : public CGeneralEditDlg {
    DECLARE_DYNAMIC(CGeneralEdit)
public:
    // Clamps the value into the limits in force (writing it back) and shows
    // it with the edit's decimals.
    void SetValue(double* value);
    // Clamps the value into the limits in force and shows it with the
    // edit's decimals.
    void SetValue(double value);
    // The value rounded to the edit's decimals: a count (no decimals) shows
    // none, and the text is the same however the page shows it.
    CString FormatValue(double value) const override;

protected:
    void OnKillFocus(CWnd* pNewWnd) override;
};

// Makes item nID of the page a numeric edit with these limits (both in
// force) and shows the value clamped into them.
void SetUpGeneralEdit(CWnd* page, UINT nID, CGeneralEdit& edit, double minimum, double maximum, double step,
                      int decimals, double* value);
