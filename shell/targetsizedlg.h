// The target size of a line drawn on the design (dialog 367): the line from
// the base point to the second point is shown with its length and angle,
// the user gives the length and angle it is to take, and OK gives the
// matrix that turns and scales about the base point to get there.
#pragma once
#include "geometry/matrix.h"
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialog.h"
#include "ui/controls/dlgeditex.h"

class CTargetSizeDlg : public CDialog {
public:
    static constexpr UINT IDD = 367;
    static constexpr int kIdLength = 1328, kIdAngle = 1329, kIdTargetLength = 1330, kIdTargetAngle = 1331;
    static constexpr int kIdUnit = 1284;

    explicit CTargetSizeDlg(CWnd* pParent = nullptr);
    ~CTargetSizeDlg() override;

    POINT m_ptBase = {0, 0};    // design units, set by the caller
    POINT m_ptSecond = {0, 0};
    AffineMatrix m_matrix;      // the result of OK; identity before
    int m_nUnit = 1;            // 0 0.1 mm, 1 mm, 2 cm, 3 m, 4 inch
    double m_dMeasuredLength = 0.0;  // in the unit
    double m_dTargetLength = 0.0;
    double m_dMeasuredAngle = 0.0;   // degrees
    double m_dTargetAngle = 0.0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnUnitChange();
    DECLARE_MESSAGE_MAP()

private:
    CDlgEditEx m_editLength;
    CDlgEditEx m_editAngle;
    CDlgEditEx m_editTargetLength;
    CDlgEditEx m_editTargetAngle;
    CComboBox m_comboUnit;

    // The line's length in design units.
    double DesignLength() const;
};
