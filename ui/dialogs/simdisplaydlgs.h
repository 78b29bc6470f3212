// The three small dialogs that set how stitches are presented: the shaded
// display's parameters (275), the switches of the status bar's stitch text
// (279) and the pause of the slow display (233). They hold plain values;
// the commands that open them load and store the program's settings.
#pragma once
#include "platform/win/dialogs/dialog.h"

class CSliderCtrl;
class CScrollBar;

class CSimParamDlg : public CDialog {
public:
    static constexpr UINT IDD = 275;
    static constexpr int kDefaultLightAngle = 45;
    static constexpr int kDefaultContrast = 0;
    static constexpr int kDefaultBrightness = 0;
    static constexpr int kDefaultWidthIndex = 1;  // "中", thread width 2
    explicit CSimParamDlg(CWnd* pParent = nullptr);

    int m_nLightAngle = kDefaultLightAngle;  // 0..360 degrees
    int m_nContrast = kDefaultContrast;      // -10..10
    int m_nBrightness = kDefaultBrightness;  // -10..10
    int m_nWidthIndex = kDefaultWidthIndex;  // 0 "粗", 1 "中", 2 "细"

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    void OnDefaults();
    DECLARE_MESSAGE_MAP()

private:
    CSliderCtrl* Slider(int id);
    void ShowValues();
};

class CStitchInfoSwitchDlg : public CDialog {
public:
    static constexpr UINT IDD = 279;
    // The word of nine switches (bit 0 .. bit 8) the dialog opens with.
    explicit CStitchInfoSwitchDlg(int switches, CWnd* pParent = nullptr);

    // The word rebuilt from the check boxes after OK.
    int GetSwitches() const { return m_nSwitches; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnObjectTypeClicked();
    void OnOK() override;
    DECLARE_MESSAGE_MAP()

private:
    int m_nSwitches;
    int m_checks[9] = {};  // one per bit, in bit order
};

class CSlowSpeedDlg : public CDialog {
public:
    static constexpr UINT IDD = 233;
    static constexpr int kMaxSpeed = 200;  // milliseconds
    CSlowSpeedDlg(CWnd* pParent, int speed);

    // The pause in milliseconds; after OK within 0..200.
    int m_nSpeed;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    void OnSpeedEdited();
    void OnOK() override;
    DECLARE_MESSAGE_MAP()

private:
    CSliderCtrl* Slider();
    bool m_bReady = false;  // the controls are set up: their changes count
};
