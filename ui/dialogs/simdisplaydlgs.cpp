#include "ui/dialogs/simdisplaydlgs.h"

#include <algorithm>

#include "platform/win/controls/commctrl.h"
#include "platform/win/dialogs/ddx.h"

namespace {

constexpr int kIdAngleSlider = 1024, kIdContrastSlider = 1025, kIdBrightnessSlider = 1026;
constexpr int kIdAngleText = 1017, kIdContrastText = 1030, kIdBrightnessText = 1031;
constexpr int kIdThick = 1032, kIdThin = 1034;
constexpr int kIdDefaults = 1021;

// The check boxes of the stitch-text switches, in bit order.
constexpr int kSwitchBoxes[9] = {1066, 1059, 1060, 1061, 1062, 1063, 1064, 1065, 1067};
constexpr int kIdObjectType = 1060;   // bit 2
constexpr int kIdObjectCount = 1067;  // bit 8, only together with bit 2

constexpr int kIdSpeedSlider = 1045, kIdSpeedEdit = 1001, kIdSpeedSpin = 1034;
constexpr int kSpeedTick = 10;

}  // namespace

// ---------------------------------------------------------------- 275

BEGIN_MESSAGE_MAP(CSimParamDlg, CDialog)
ON_BN_CLICKED(kIdDefaults, &CSimParamDlg::OnDefaults)
END_MESSAGE_MAP()

CSimParamDlg::CSimParamDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CSliderCtrl* CSimParamDlg::Slider(int id) { return DYNAMIC_DOWNCAST(CSliderCtrl, GetDlgItem(id)); }

void CSimParamDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Radio(pDX, kIdThick, m_nWidthIndex);
    DDX_Slider(pDX, kIdAngleSlider, m_nLightAngle);
    DDX_Slider(pDX, kIdContrastSlider, m_nContrast);
    DDX_Slider(pDX, kIdBrightnessSlider, m_nBrightness);
}

BOOL CSimParamDlg::OnInitDialog() {
    // The ranges first: a position set before them would be cut to the
    // default range.
    if (CSliderCtrl* s = Slider(kIdAngleSlider)) s->SetRange(0, 360);
    if (CSliderCtrl* s = Slider(kIdContrastSlider)) s->SetRange(-10, 10);
    if (CSliderCtrl* s = Slider(kIdBrightnessSlider)) s->SetRange(-10, 10);
    CDialog::OnInitDialog();
    ShowValues();
    return TRUE;
}

void CSimParamDlg::ShowValues() {
    SetDlgItemInt(kIdAngleText, static_cast<UINT>(m_nLightAngle));
    SetDlgItemInt(kIdContrastText, static_cast<UINT>(m_nContrast));
    SetDlgItemInt(kIdBrightnessText, static_cast<UINT>(m_nBrightness));
}

void CSimParamDlg::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    auto* slider = DYNAMIC_DOWNCAST(CSliderCtrl, reinterpret_cast<CWnd*>(pScrollBar));
    if (!slider) {
        CDialog::OnHScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    const int pos = slider->GetPos();
    switch (slider->GetDlgCtrlID()) {
    case kIdAngleSlider: m_nLightAngle = pos; break;
    case kIdContrastSlider: m_nContrast = pos; break;
    case kIdBrightnessSlider: m_nBrightness = pos; break;
    default: return;
    }
    ShowValues();
}

void CSimParamDlg::OnDefaults() {
    m_nLightAngle = kDefaultLightAngle;
    m_nContrast = kDefaultContrast;
    m_nBrightness = kDefaultBrightness;
    m_nWidthIndex = kDefaultWidthIndex;
    CheckRadioButton(kIdThick, kIdThin, kIdThick + m_nWidthIndex);
    if (CSliderCtrl* s = Slider(kIdAngleSlider)) s->SetPos(m_nLightAngle);
    if (CSliderCtrl* s = Slider(kIdContrastSlider)) s->SetPos(m_nContrast);
    if (CSliderCtrl* s = Slider(kIdBrightnessSlider)) s->SetPos(m_nBrightness);
    ShowValues();
    UpdateData(TRUE);
}

// ---------------------------------------------------------------- 279

BEGIN_MESSAGE_MAP(CStitchInfoSwitchDlg, CDialog)
ON_BN_CLICKED(kIdObjectType, &CStitchInfoSwitchDlg::OnObjectTypeClicked)
END_MESSAGE_MAP()

CStitchInfoSwitchDlg::CStitchInfoSwitchDlg(int switches, CWnd* pParent)
    : CDialog(IDD, pParent), m_nSwitches(switches) {
    for (int bit = 0; bit < 9; ++bit) m_checks[bit] = (switches >> bit) & 1;
}

void CStitchInfoSwitchDlg::DoDataExchange(CDataExchange* pDX) {
    for (int bit = 0; bit < 9; ++bit) DDX_Check(pDX, kSwitchBoxes[bit], m_checks[bit]);
}

BOOL CStitchInfoSwitchDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (CWnd* count = GetDlgItem(kIdObjectCount)) count->EnableWindow(m_checks[2] != 0);
    return TRUE;
}

void CStitchInfoSwitchDlg::OnObjectTypeClicked() {
    m_checks[2] = IsDlgButtonChecked(kIdObjectType) ? 1 : 0;
    if (CWnd* count = GetDlgItem(kIdObjectCount)) count->EnableWindow(m_checks[2] != 0);
}

void CStitchInfoSwitchDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    // A disabled object count keeps its tick: it shows again with the type.
    int word = 0;
    for (int bit = 0; bit < 9; ++bit)
        if (m_checks[bit]) word |= 1 << bit;
    m_nSwitches = word;
    EndDialog(IDOK);
}

// ---------------------------------------------------------------- 233

BEGIN_MESSAGE_MAP(CSlowSpeedDlg, CDialog)
ON_EN_CHANGE(kIdSpeedEdit, &CSlowSpeedDlg::OnSpeedEdited)
END_MESSAGE_MAP()

CSlowSpeedDlg::CSlowSpeedDlg(CWnd* pParent, int speed) : CDialog(IDD, pParent), m_nSpeed(speed) {}

CSliderCtrl* CSlowSpeedDlg::Slider() { return DYNAMIC_DOWNCAST(CSliderCtrl, GetDlgItem(kIdSpeedSlider)); }

void CSlowSpeedDlg::DoDataExchange(CDataExchange* pDX) { DDX_Text(pDX, kIdSpeedEdit, m_nSpeed); }

BOOL CSlowSpeedDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (auto* spin = DYNAMIC_DOWNCAST(CSpinButtonCtrl, GetDlgItem(kIdSpeedSpin))) {
        spin->SetRange32(0, kMaxSpeed);
        spin->SetPos(m_nSpeed);
    }
    if (CSliderCtrl* slider = Slider()) {
        slider->SetRange(0, kMaxSpeed);
        slider->SetTicFreq(kSpeedTick);
        slider->SetPos(m_nSpeed);
    }
    m_bReady = true;
    return TRUE;
}

void CSlowSpeedDlg::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    auto* slider = DYNAMIC_DOWNCAST(CSliderCtrl, reinterpret_cast<CWnd*>(pScrollBar));
    if (!slider || slider->GetDlgCtrlID() != kIdSpeedSlider) {
        CDialog::OnHScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    if (!m_bReady) return;
    m_nSpeed = std::clamp(slider->GetPos(), 0, kMaxSpeed);
    SetDlgItemInt(kIdSpeedEdit, static_cast<UINT>(m_nSpeed));
}

void CSlowSpeedDlg::OnSpeedEdited() {
    if (!m_bReady) return;
    BOOL read = FALSE;
    const int typed = static_cast<int>(GetDlgItemInt(kIdSpeedEdit, &read));
    if (!read) return;
    m_nSpeed = typed;
    if (CSliderCtrl* slider = Slider()) slider->SetPos(typed);
}

void CSlowSpeedDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    // A longer pause would hold the display that long at every stitch.
    m_nSpeed = std::clamp(m_nSpeed, 0, kMaxSpeed);
    EndDialog(IDOK);
}
