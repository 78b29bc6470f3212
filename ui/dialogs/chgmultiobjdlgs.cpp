/*
 * Collects the values for a change to many objects; applying them is left to the caller, who reads
 * the members after the dialog ends. The density and stitch length dialogs share one base, where
 * the mode decides whether the value or the ratio can be edited. The width dialog loads its
 * members from the profile in the constructor and writes them back in OnDestroy, whichever way it
 * closes. In both, the special edits are put in place before the base OnInitDialog and set up
 * after it.
 */
#include "ui/dialogs/chgmultiobjdlgs.h"

#include <cmath>

#include "foundation/profileaccess.h"
#include "platform/win/dialogs/ddx.h"
#include "ui/dialogs/basedialog.h"

namespace {
constexpr int kShownDecimals = 2;
constexpr double kValueSpinStep = 0.01;
constexpr double kWidthSpinStep = 0.1;
constexpr int kProfileDecimals = 6;
constexpr const char* kKeyW1 = "m_w1";
constexpr const char* kKeyW2 = "m_w2";
constexpr const char* kKeyKeepHead = "m_bKeepHeadEnd";
constexpr const char* kKeyKeepTail = "m_bKeepTailEnd";

void Enable(CWnd* dlg, int id, bool on) {
    if (CWnd* w = dlg->GetDlgItem(id)) w->EnableWindow(on ? TRUE : FALSE);
}

// A step of 0.01 gives a divisor of 100, a step of 0.1 a divisor of 10. Limits and decimals are
// set before the value that they apply to.
void SetUpEdit(CDlgEditEx& edit, double minimum, double maximum, double step, double value) {
    edit.SetMinimum(minimum);
    edit.SetMaximum(maximum);
    edit.SetDecimals(kShownDecimals);
    edit.SetSpinDivisor(1.0 / step);  // one notch moves the value by step
    edit.SetValue(value);
}
}  // namespace

// ---- density and stitch length --------------------------------------------------

BEGIN_MESSAGE_MAP(CChgMultiObjValueDlg, CDialog)
ON_BN_CLICKED(CChgMultiObjValueDlg::kIdAbsolute, &CChgMultiObjValueDlg::OnModeClicked)
ON_BN_CLICKED(CChgMultiObjValueDlg::kIdRelative, &CChgMultiObjValueDlg::OnModeClicked)
END_MESSAGE_MAP()

CChgMultiObjValueDlg::CChgMultiObjValueDlg(UINT nIDTemplate, int valueId, double defaultValue, CWnd* pParent)
    : CDialog(nIDTemplate, pParent), m_dValue(defaultValue), m_nValueId(valueId) {}

CChgMultiObjDensityDlg::CChgMultiObjDensityDlg(CWnd* pParent) : CChgMultiObjValueDlg(IDD, kIdValue, 0.4, pParent) {}

CChgMultiObjStepDlg::CChgMultiObjStepDlg(CWnd* pParent) : CChgMultiObjValueDlg(IDD, kIdValue, 0.5, pParent) {}

void CChgMultiObjValueDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, kIdRatioSpin, m_spinRatio);
    DDX_Control(pDX, kIdRatio, m_editRatio);
    // The mode is exchanged before the value's check, so that on OK the check goes by the user's
    // choice. The radio group counts from kIdAbsolute: 0 there, 1 at kIdRelative.
    DDX_Radio(pDX, kIdAbsolute, m_nMode);
    DDX_Text(pDX, kIdRatio, m_nRatio);
    DDV_MinMaxInt(pDX, m_nRatio, kMinRatio, kMaxRatio);
    DDX_Text(pDX, m_nValueId, m_dValue);
    // The value only counts in mode 0; a preset the user cannot reach (its
    // edit is disabled in mode 1) must not hold the dialog open.
    if (m_nMode == 0) DDV_MinMaxDouble(pDX, m_dValue, kMinValue, kMaxValue);
}

BOOL CChgMultiObjValueDlg::OnInitDialog() {
    // The swap comes first, so that the data exchange inside CDialog::OnInitDialog finds the new
    // edit under the old id.
    ReplaceDlgItemWithEdit(this, static_cast<UINT>(m_nValueId), m_editValue);
    CDialog::OnInitDialog();
    SetUpEdit(m_editValue, kMinValue, kMaxValue, kValueSpinStep, m_dValue);
    // The edit was taken over by its member: the spin follows it.
    m_spinRatio.SetBuddy(&m_editRatio);
    // The range comes before the position, because an up-down control cuts a position to the range
    // it has at that moment.
    m_spinRatio.SetRange32(kMinRatio, kMaxRatio);
    m_spinRatio.SetPos(m_nRatio);
    EnableForMode();
    return TRUE;
}

void CChgMultiObjValueDlg::OnModeClicked() {
    // Only the mode is taken here: a half-typed ratio is checked on OK, not
    // when the user changes the mode.
    m_nMode = IsDlgButtonChecked(kIdRelative) ? 1 : 0;
    EnableForMode();
}

// The edit that does not count is disabled: mode 0 leaves the value open, mode 1 the ratio and its
// spin.
void CChgMultiObjValueDlg::EnableForMode() {
    Enable(this, m_nValueId, m_nMode == 0);
    Enable(this, kIdRatio, m_nMode == 1);
    Enable(this, kIdRatioSpin, m_nMode == 1);
}

// ---- width ----------------------------------------------------------------------

CChgMultiObjWidthDlg::CChgMultiObjWidthDlg(CProfileAccess& profile, CWnd* pParent)
    : CDialog(IDD, pParent), m_profile(profile) {
    const auto width = [&](const char* key) {
        const double v = m_profile.GetProfileDouble(kSection, key, 0.0, kProfileDecimals);
        // A stored width that is not finite or lies beyond 12.7 mm either way starts as 0.0: 15
        // becomes 0.0, -12.7 stays.
        return std::isfinite(v) && std::fabs(v) <= kLimit ? v : 0.0;
    };
    m_w1 = width(kKeyW1);
    m_w2 = width(kKeyW2);
    m_bKeepHeadEnd = m_profile.GetProfileIntText(kSection, kKeyKeepHead, 0) ? 1 : 0;
    m_bKeepTailEnd = m_profile.GetProfileIntText(kSection, kKeyKeepTail, 0) ? 1 : 0;
}

// Each check follows its own exchange, since a failed check puts the focus on the control
// exchanged last. With two bad widths the second side is reported first.
void CChgMultiObjWidthDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, kIdSecond, m_w2);
    DDV_MinMaxDouble(pDX, m_w2, -kLimit, kLimit);
    DDX_Text(pDX, kIdFirst, m_w1);
    DDV_MinMaxDouble(pDX, m_w1, -kLimit, kLimit);
    DDX_Check(pDX, kIdKeepHead, m_bKeepHeadEnd);
    DDX_Check(pDX, kIdKeepTail, m_bKeepTailEnd);
}

BOOL CChgMultiObjWidthDlg::OnInitDialog() {
    ReplaceDlgItemWithEdit(this, kIdSecond, m_editSecond);
    ReplaceDlgItemWithEdit(this, kIdFirst, m_editFirst);
    CDialog::OnInitDialog();
    SetUpEdit(m_editFirst, -kLimit, kLimit, kWidthSpinStep, m_w1);
    SetUpEdit(m_editSecond, -kLimit, kLimit, kWidthSpinStep, m_w2);
    return TRUE;
}

void CChgMultiObjWidthDlg::TakeValuesQuietly() {
    const auto take = [&](int id, double& width) {
        CString text;
        GetDlgItemText(id, text);
        double v = 0.0;
        // Text such as "abc" or 13 leaves the member as it was, without a message.
        if (stitchora::win::ParseDouble(text.c_str(), v) && std::isfinite(v) && std::fabs(v) <= kLimit) width = v;
    };
    take(kIdFirst, m_w1);
    take(kIdSecond, m_w2);
    // A missing check box would read as unchecked and clear the flag, so its presence is tested
    // first.
    if (GetDlgItem(kIdKeepHead)) m_bKeepHeadEnd = IsDlgButtonChecked(kIdKeepHead) ? 1 : 0;
    if (GetDlgItem(kIdKeepTail)) m_bKeepTailEnd = IsDlgButtonChecked(kIdKeepTail) ? 1 : 0;
}

// WM_DESTROY reaches the dialog before its child windows are destroyed, so the controls can still
// be read here. The profile must outlive the window.
void CChgMultiObjWidthDlg::OnDestroy() {
    // Remembered after Cancel too; the window is going away, so nothing here
    // may raise a message.
    TakeValuesQuietly();
    m_profile.WriteProfileDouble(kSection, kKeyW1, m_w1, kProfileDecimals);
    m_profile.WriteProfileDouble(kSection, kKeyW2, m_w2, kProfileDecimals);
    m_profile.WriteProfileIntText(kSection, kKeyKeepHead, m_bKeepHeadEnd);
    m_profile.WriteProfileIntText(kSection, kKeyKeepTail, m_bKeepTailEnd);
    CDialog::OnDestroy();
}
