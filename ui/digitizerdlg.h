// Dialog 328: the digitizer tablet's settings as the view's registration
// command reads them: the tablet size, the drawing's ratios and angle, and
// what to register for the drawing, the command menu table and the screen
// area.
#pragma once
#include "platform/win/dialog.h"

class CDigitizerSetupDlg : public CDialog {
public:
    static constexpr UINT IDD = 328;
    static constexpr int kIdTabletSize = 1225, kIdRatioAlong = 1212, kIdRatioAcross = 1213;
    static constexpr int kIdUseAngle = 1217, kIdAngle = 1218, kIdFitDesign = 1214;
    static constexpr int kIdRegisterDrawing = 1219, kIdMoveDrawing = 1220, kIdKeepDrawing = 1221;
    static constexpr int kIdRegisterMenu = 1253, kIdCancelMenu = 1254, kIdKeepMenu = 1255;
    static constexpr int kIdSetScreen = 1256, kIdCancelScreen = 1257, kIdKeepScreen = 1258;

    explicit CDigitizerSetupDlg(CWnd* pParent = nullptr);

    int m_nTabletSize = 4;     // 0 A00 ... 5 A4
    double m_dRatioAlong = 1.0;
    double m_dRatioAcross = 1.0;
    int m_bUseAngle = 0;
    double m_dAngle = 0.0;
    int m_bFitDesign = 0;
    int m_nDrawing = 2;  // 0 register, 1 move, 2 keep
    int m_nMenu = 2;     // 0 register, 1 cancel, 2 keep
    int m_nScreen = 2;   // 0 set, 1 cancel, 2 keep

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
};
