// The coordinates of the point a drawing tool is about to take, typed in a
// length unit of the user's choice and, when the tool has a fixed point,
// relative to it (dialog 357).
#pragma once
#include "platform/win/controls/controls.h"
#include "ui/dialogs/basedialog.h"

class CCursorCoordDlg : public CBaseDialog {
public:
    static constexpr UINT IDD = 357;
    static constexpr int kIdX = 1238;
    static constexpr int kIdY = 1239;
    static constexpr int kIdUnit = 1284;
    static constexpr int kIdRelative = 1655;

    // unitCode 0 or more: (x, y) are design units. Below 0 with a drawing
    // view as owner: (x, y) is a window point of that view, converted
    // without rounding. reference (design units) may be null.
    CCursorCoordDlg(CWnd* pParent, CWnd* owner, double x, double y, int unitCode, const POINT* reference);

    // Limits, decimals and spin step of both edits for a unit (codes
    // outside 0-4 count as millimetres).
    void SetUnitLimits(int unit);

    CWnd* m_pOwner = nullptr;
    int m_bReady = 0;
    int m_nUnit = 1;
    const POINT* m_pReference = nullptr;
    CGeneralEditDlg m_editX, m_editY;
    CComboBox m_cbUnit;
    // Design units before the dialog opens and after OK; the chosen unit
    // while it is open.
    double m_x = 0.0;
    double m_y = 0.0;
    int m_bRelative = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnUnitChanged();
    void OnCoordChanged();
    DECLARE_MESSAGE_MAP()

private:
    void ShowValues();
};
