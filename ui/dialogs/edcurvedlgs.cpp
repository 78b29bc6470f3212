#include "ui/dialogs/edcurvedlgs.h"

#include "foundation/profileaccess.h"
#include "foundation/units.h"
#include "objects/curves/edcurve.h"
#include "platform/win/dialogs/ddx.h"

namespace {

// Design units per millimetre (one unit is 0.01 mm).
constexpr double kUnitMillimetres = 0.01;
constexpr int kMillimetreUnit = 1;
constexpr int kProfileDecimals = 6;
constexpr double kSpinDivisor = 10.0;
constexpr double kMaximumWidth = 99999.0;
constexpr int kShownDecimals = 2;
constexpr UINT kSideModeStrings = 2214;  // 2214 .. 2216, one per side mode

constexpr UINT kIdAll = 1082, kIdFirst = 1083, kIdBaseline = 1084, kIdSecond = 1022;
constexpr UINT kIdType = 1005;
constexpr UINT kIdExpand[3] = {1056, 1057, 1058};
constexpr UINT kIdCurrent1 = 1653, kIdCurrent2 = 1654;
constexpr UINT kIdWidth1[3] = {1655, 1657, 1659};
constexpr UINT kIdWidth2[3] = {1656, 1658, 1660};
// The numeric edits in the order they replace the plain ones.
constexpr UINT kEditOrder[8] = {1653, 1654, 1655, 1656, 1657, 1658, 1659, 1660};

const char* const kWidth1Keys[3] = {"m_dWidth11", "m_dWidth12", "m_dWidth13"};
const char* const kWidth2Keys[3] = {"m_dWidth21", "m_dWidth22", "m_dWidth23"};
const char* const kExpandKeys[3] = {"m_bExp1", "m_bExp2", "m_bExp3"};

bool UsesFirst(int mode) { return mode == 1 || mode == 3; }
bool UsesSecond(int mode) { return mode == 2 || mode == 3; }

void Enable(CWnd* dlg, UINT id, bool on) {
    if (CWnd* w = dlg->GetDlgItem(static_cast<int>(id))) w->EnableWindow(on ? TRUE : FALSE);
}

double ToMillimetres(double units) {
    double mm = units * kUnitMillimetres;
    RoundToUnitDecimals(mm, kMillimetreUnit);
    return mm;
}

}  // namespace

// ---- separation -------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CSeparateEdCurveDlg, CDialog)
ON_BN_CLICKED(kIdAll, &CSeparateEdCurveDlg::OnAll)
ON_BN_CLICKED(kIdFirst, &CSeparateEdCurveDlg::OnFirstSide)
ON_BN_CLICKED(kIdBaseline, &CSeparateEdCurveDlg::OnBaseline)
ON_BN_CLICKED(kIdSecond, &CSeparateEdCurveDlg::OnSecondSide)
END_MESSAGE_MAP()

CSeparateEdCurveDlg::CSeparateEdCurveDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

void CSeparateEdCurveDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Check(pDX, kIdAll, m_bAll);
    DDX_Check(pDX, kIdBaseline, m_bBaseline);
    DDX_Check(pDX, kIdFirst, m_bFirstSide);
    DDX_Check(pDX, kIdSecond, m_bSecondSide);
}

BOOL CSeparateEdCurveDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    UpdateControls();
    return TRUE;
}

void CSeparateEdCurveDlg::UpdateControls() {
    if (m_bAll) {
        for (UINT id : {kIdFirst, kIdBaseline, kIdSecond}) Enable(this, id, false);
        return;
    }
    if (!m_pCurve) return;
    Enable(this, kIdFirst, UsesFirst(m_pCurve->m_nSideMode));
    Enable(this, kIdBaseline, true);
    Enable(this, kIdSecond, UsesSecond(m_pCurve->m_nSideMode));
}

void CSeparateEdCurveDlg::OnAll() {
    m_bAll = !m_bAll;
    UpdateControls();
}

void CSeparateEdCurveDlg::OnFirstSide() { m_bFirstSide = !m_bFirstSide; }
void CSeparateEdCurveDlg::OnBaseline() { m_bBaseline = !m_bBaseline; }
void CSeparateEdCurveDlg::OnSecondSide() { m_bSecondSide = !m_bSecondSide; }

// ---- expansion ----------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CExpandEdCurveDlg, CDialog)
ON_BN_CLICKED(kIdExpand[0], &CExpandEdCurveDlg::OnExpand1)
ON_BN_CLICKED(kIdExpand[1], &CExpandEdCurveDlg::OnExpand2)
ON_BN_CLICKED(kIdExpand[2], &CExpandEdCurveDlg::OnExpand3)
END_MESSAGE_MAP()

CExpandEdCurveDlg::CExpandEdCurveDlg(CProfileAccess& profile, CWnd* pParent)
    : CDialog(IDD, pParent), m_profile(profile) {
    for (int k = 0; k < kExpansions; ++k) {
        m_dWidth1[k] = m_profile.GetProfileDouble(kSection, kWidth1Keys[k], 0.0, kProfileDecimals);
        m_dWidth2[k] = m_profile.GetProfileDouble(kSection, kWidth2Keys[k], 0.0, kProfileDecimals);
        m_bExp[k] = m_profile.GetProfileIntText(kSection, kExpandKeys[k], 0);
    }
    m_bConverted = 1;
}

void CExpandEdCurveDlg::DoDataExchange(CDataExchange* pDX) {
    for (int k = 0; k < kExpansions; ++k) DDX_Check(pDX, kIdExpand[k], m_bExp[k]);
    DDX_Text(pDX, kIdCurrent1, m_dCurrentWidth1);
    for (int k = 0; k < kExpansions; ++k) DDX_Text(pDX, kIdWidth1[k], m_dWidth1[k]);
    DDX_Text(pDX, kIdCurrent2, m_dCurrentWidth2);
    for (int k = 0; k < kExpansions; ++k) DDX_Text(pDX, kIdWidth2[k], m_dWidth2[k]);
}

BOOL CExpandEdCurveDlg::OnInitDialog() {
    for (int k = 0; k < kExpansions; ++k) {
        if (m_dWidth1[k] == 0.0) m_dWidth1[k] = m_dCurrentWidth1;
        if (m_dWidth2[k] == 0.0) m_dWidth2[k] = m_dCurrentWidth2;
    }
    m_dCurrentWidth1 = ToMillimetres(m_dCurrentWidth1);
    m_dCurrentWidth2 = ToMillimetres(m_dCurrentWidth2);
    for (int k = 0; k < kExpansions; ++k) {
        m_dWidth1[k] = ToMillimetres(m_dWidth1[k]);
        m_dWidth2[k] = ToMillimetres(m_dWidth2[k]);
    }
    m_bConverted = 0;
    CDialog::OnInitDialog();

    if (auto* combo = static_cast<CComboBox*>(GetDlgItem(kIdType))) {
        for (UINT id = kSideModeStrings; id < kSideModeStrings + 3; ++id) {
            CString text;
            if (text.LoadString(id)) combo->AddString(text);
        }
        combo->SetCurSel(m_nSideMode - 1);
    }
    const double shown[8] = {m_dCurrentWidth1, m_dCurrentWidth2, m_dWidth1[0], m_dWidth2[0],
                             m_dWidth1[1],     m_dWidth2[1],     m_dWidth1[2], m_dWidth2[2]};
    for (int i = 0; i < 8; ++i) {
        CDlgEditEx& edit = m_edits[i];
        if (!ReplaceDlgItem(&edit, kEditOrder[i], this)) continue;
        edit.SetSpinDivisor(kSpinDivisor);
        edit.SetMaximum(kMaximumWidth);
        edit.SetMinimum(0.0);
        edit.SetDecimals(kShownDecimals);
        edit.SetValue(shown[i]);
    }
    UpdateControls();
    return TRUE;
}

void CExpandEdCurveDlg::UpdateControls() {
    for (UINT id : {kIdType, kIdCurrent1, kIdCurrent2}) Enable(this, id, false);
    for (int k = 0; k < kExpansions; ++k) {
        Enable(this, kIdWidth1[k], m_bExp[k] && UsesFirst(m_nSideMode));
        Enable(this, kIdWidth2[k], m_bExp[k] && UsesSecond(m_nSideMode));
    }
}

void CExpandEdCurveDlg::OnExpand1() {
    m_bExp[0] = !m_bExp[0];
    UpdateControls();
}

void CExpandEdCurveDlg::OnExpand2() {
    m_bExp[1] = !m_bExp[1];
    UpdateControls();
}

void CExpandEdCurveDlg::OnExpand3() {
    m_bExp[2] = !m_bExp[2];
    UpdateControls();
}

void CExpandEdCurveDlg::ToDesignUnits() {
    if (m_bConverted) return;
    for (int k = 0; k < kExpansions; ++k) {
        m_dWidth1[k] /= kUnitMillimetres;
        m_dWidth2[k] /= kUnitMillimetres;
    }
    m_bConverted = 1;
}

void CExpandEdCurveDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    ToDesignUnits();
    EndDialog(IDOK);
}

void CExpandEdCurveDlg::OnDestroy() {
    CDialog::OnDestroy();
    ToDesignUnits();
    for (int k = 0; k < kExpansions; ++k) {
        m_profile.WriteProfileDouble(kSection, kWidth1Keys[k], m_dWidth1[k], kProfileDecimals);
        m_profile.WriteProfileDouble(kSection, kWidth2Keys[k], m_dWidth2[k], kProfileDecimals);
        m_profile.WriteProfileIntText(kSection, kExpandKeys[k], m_bExp[k]);
    }
}

std::vector<std::unique_ptr<CEdCurve>> MakeExpansionCopies(const CEdCurve& curve, const CExpandEdCurveDlg& dlg,
                                                           int* failed) {
    std::vector<std::unique_ptr<CEdCurve>> copies;
    if (failed) *failed = 0;
    for (int k = 0; k < CExpandEdCurveDlg::kExpansions; ++k) {
        if (!dlg.m_bExp[k]) continue;
        std::unique_ptr<CEdCurve> copy(curve.Clone());
        copy->m_dWidth1 = dlg.m_dWidth1[k];
        copy->m_dWidth2 = dlg.m_dWidth2[k];
        // A copy whose sides cannot be made is still added: it shows its
        // baseline and can be given a width that works.
        if (!copy->Regenerate() && failed) ++*failed;
        copy->ClearEndNodeKinds(nullptr);
        copies.push_back(std::move(copy));
    }
    return copies;
}
