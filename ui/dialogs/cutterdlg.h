// The cutter dialog "连接切割机": the laser cutter's settings, kept in the
// profile, and "发送", which writes the active design as a plot for the
// cutter and hands it to the cutter driver. The driver is opened at the
// first send and kept until its completion notice or the dialog's end.
#pragma once
#include <functional>
#include <memory>

#include "plot/cutterdriver.h"
#include "ui/dialogs/basedialog.h"

class CProfileAccess;

class CCutterDlg : public CBaseDialog {
public:
    static constexpr UINT IDD = 385;

    CCutterDlg(CProfileAccess& profile, CWnd* pParent = nullptr);
    ~CCutterDlg() override;

    void LoadSettings();
    // Validates without correcting, then writes the ten keys.
    void SaveSettings();
    // 1 when every value lies in its range; with correct, each value
    // outside is brought to the nearer end (a value that is no number to 0),
    // except the compensation, which becomes 0.5 on either side.
    int Validate(BOOL correct);
    void UpdateControls();
    // The controls' values into the members.
    void TakeControls();
    void OnSend();
    void OnGraphic();
    bool IsDriverOpen() const { return m_pDriver != nullptr; }
    // The job record of the current settings.
    CutterJobParams JobParams() const;

    int m_iCutterType = 0;
    int m_iPort = 2;
    int m_iMode = 0;
    int m_iScanMode = 1;
    double m_dSpeed1 = 0.0;
    double m_dSpeed2 = 0.0;
    double m_dLightness = 0.0;
    double m_dPrecision = 1000.0;
    double m_dCompensate = 0.0;
    int m_iOutPointMethod = 0;
    int m_bInitialized = 0;

    // Opens the cutter driver; null when there is none. Tests put
    // stand-ins here.
    std::function<std::unique_ptr<CutterDriver>()> openDriver;

protected:
    BOOL OnInitDialog() override;
    void OnDestroy() override;
    LRESULT OnSendComplete(WPARAM, LPARAM);
    void SetDefaults();
    void EnableModeControls();

    CProfileAccess& m_profile;
    std::unique_ptr<CutterDriver> m_pDriver;
    CGeneralEditDlg m_editSpeed1, m_editSpeed2, m_editLightness, m_editPrecision, m_editCompensate;

    DECLARE_MESSAGE_MAP()
};

// The cutter driver of the program: job files in the exchange folder's
// "cutter" folder; null when that folder cannot be made.
std::unique_ptr<CutterDriver> OpenCutterFileDriver();
