#include "ui/dialogs/tidystitchdlg.h"

#include <cmath>

#include "foundation/profileaccess.h"
#include "platform/win/dialogs/ddx.h"

namespace {
constexpr int kShownDecimals = 2;
constexpr double kSpinDivisor = 100.0;  // one notch steps 0.01 mm
constexpr int kProfileDecimals = 6;
constexpr const char* kKeyMinStep = "m_MinStep";
constexpr const char* kKeyDelMinStep = "m_bDelMinSTep";
constexpr const char* kKeyDelEmpty = "m_bDelEmptySObj";
constexpr const char* kKeyAfterBorer = "m_bDelAfter_ON_BORER_CODE";
constexpr const char* kKeyAfterAwl = "m_bDelAfter_SMC_BORER_ON";
}  // namespace

BEGIN_MESSAGE_MAP(CTidyStitchDlg, CDialog)
ON_BN_CLICKED(CTidyStitchDlg::kIdDelMinStep, &CTidyStitchDlg::OnDeleteSmallStitches)
END_MESSAGE_MAP()

CTidyStitchDlg::CTidyStitchDlg(CProfileAccess& profile, CWnd* pParent) : CDialog(IDD, pParent), m_profile(profile) {
    const double step = m_profile.GetProfileDouble(kSection, kKeyMinStep, 0.1, kProfileDecimals);
    // A value that is no length at all (hand-edited profile) falls back to
    // the default; one outside the range is shown and checked on OK.
    m_MinStep = std::isfinite(step) && step >= 0.0 ? step : 0.1;
    m_bDelMinSTep = m_profile.GetProfileIntText(kSection, kKeyDelMinStep, 1) ? 1 : 0;
    m_bDelEmptySObj = m_profile.GetProfileIntText(kSection, kKeyDelEmpty, 1) ? 1 : 0;
    m_bDelAfter_ON_BORER_CODE = m_profile.GetProfileIntText(kSection, kKeyAfterBorer, 0) ? 1 : 0;
    m_bDelAfter_SMC_BORER_ON = m_profile.GetProfileIntText(kSection, kKeyAfterAwl, 0) ? 1 : 0;
}

void CTidyStitchDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Check(pDX, kIdDelMinStep, m_bDelMinSTep);
    DDX_Text(pDX, kIdMinStep, m_MinStep);
    // The step counts only while small stitches are deleted; a stored value
    // the user cannot reach (the edit is disabled) must not hold the dialog.
    if (m_bDelMinSTep) DDV_MinMaxDouble(pDX, m_MinStep, kMinStepLow, kMinStepHigh);
    DDX_Check(pDX, kIdAfterBorer, m_bDelAfter_ON_BORER_CODE);
    DDX_Check(pDX, kIdAfterAwl, m_bDelAfter_SMC_BORER_ON);
    DDX_Check(pDX, kIdDelEmpty, m_bDelEmptySObj);
}

BOOL CTidyStitchDlg::OnInitDialog() {
    ReplaceDlgItem(&m_editMinStep, kIdMinStep, this);
    CDialog::OnInitDialog();
    m_editMinStep.SetMinimum(kMinStepLow);
    m_editMinStep.SetMaximum(kMinStepHigh);
    m_editMinStep.SetDecimals(kShownDecimals);
    m_editMinStep.SetSpinDivisor(kSpinDivisor);
    m_editMinStep.SetValue(m_MinStep);
    EnableStepControls(m_bDelMinSTep != 0);
    return TRUE;
}

void CTidyStitchDlg::EnableStepControls(bool on) {
    for (int id : {kIdMinStep, kIdAfterBorer, kIdAfterAwl})
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(on ? TRUE : FALSE);
}

void CTidyStitchDlg::OnDeleteSmallStitches() {
    // Only the switch is taken here: a half-typed step is checked on OK.
    m_bDelMinSTep = IsDlgButtonChecked(kIdDelMinStep) ? 1 : 0;
    EnableStepControls(m_bDelMinSTep != 0);
}

void CTidyStitchDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    m_profile.WriteProfileDouble(kSection, kKeyMinStep, m_MinStep, kProfileDecimals);
    m_profile.WriteProfileIntText(kSection, kKeyDelMinStep, m_bDelMinSTep);
    m_profile.WriteProfileIntText(kSection, kKeyDelEmpty, m_bDelEmptySObj);
    m_profile.WriteProfileIntText(kSection, kKeyAfterBorer, m_bDelAfter_ON_BORER_CODE);
    m_profile.WriteProfileIntText(kSection, kKeyAfterAwl, m_bDelAfter_SMC_BORER_ON);
    EndDialog(IDOK);
}
