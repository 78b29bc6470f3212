// Which small stitches the tidy of a design removes (below a minimum step,
// also after the borer-on codes of embroidery or schiffli machines) and
// whether stitch objects left without stitches go too (dialog 318). The
// values are remembered in the profile when the user confirms them.
#pragma once
#include "platform/win/dialogs/dialog.h"
#include "ui/controls/dlgeditex.h"

class CProfileAccess;

class CTidyStitchDlg : public CDialog {
public:
    static constexpr UINT IDD = 318;
    static constexpr const char* kSection = "DLG_TIDYSTITCH";
    static constexpr int kIdDelMinStep = 1202, kIdMinStep = 1203, kIdDelEmpty = 1204;
    static constexpr int kIdAfterBorer = 1326, kIdAfterAwl = 1327;
    static constexpr double kMinStepLow = 0.1, kMinStepHigh = 1.0;

    // Reads the last confirmed values from the profile.
    explicit CTidyStitchDlg(CProfileAccess& profile, CWnd* pParent = nullptr);

    CDlgEditEx m_editMinStep;
    double m_MinStep = 0.1;  // mm
    int m_bDelMinSTep = 1;
    int m_bDelEmptySObj = 1;
    int m_bDelAfter_ON_BORER_CODE = 0;
    int m_bDelAfter_SMC_BORER_ON = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnDeleteSmallStitches();
    DECLARE_MESSAGE_MAP()

private:
    void EnableStepControls(bool on);
    CProfileAccess& m_profile;
};
