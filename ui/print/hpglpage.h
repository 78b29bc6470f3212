// The page "HPGL 绘图仪文件" of the plotter sheet: the plotter settings of
// files read (units, axes) and written (model, units, axes, initial and end
// point, page length, command language, page-roll command).
#pragma once
#include "ui/sheets/basepage.h"

class CHpglPage : public CBasePage {
public:
    static constexpr UINT IDD = 376;

    // Takes the current plotter settings.
    CHpglPage();

    // When the page was shown: its values into the plotter settings.
    void TakeValues();

    double m_dInputUnit = 1016.0;
    int m_nInputAxes = 0;
    int m_nModel = 0;
    double m_dOutputUnit = 1016.0;
    int m_nOutputAxes = 0;
    int m_nInitialPoint = 0;
    int m_nEndPoint = 0;
    double m_dOffsetX = 0.0;
    double m_dOffsetY = 0.0;
    double m_dPageLength = 1800.0;
    int m_nLanguage = 0;
    int m_bPageRoll = 0;
    int m_bInitialized = 0;

    CGeneralEdit m_editInputUnit, m_editOutputUnit, m_editOffsetX, m_editOffsetY, m_editPageLength;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    // The end-point radios: stay, back to the origin, move by the offsets.
    void OnEndStay() { SetEndPoint(0); }
    void OnEndOrigin() { SetEndPoint(1); }
    void OnEndOffset() { SetEndPoint(2); }
    void SetEndPoint(int endPoint);
    void EnableOffsets();

    DECLARE_MESSAGE_MAP()
};
