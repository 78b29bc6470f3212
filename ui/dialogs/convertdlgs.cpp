/*
 * Fills and reads the controls of two modal dialogs and leaves each outcome in a public member for
 * the caller. The stitch-type dialog lists the types its reference object can be converted to and
 * turns the chosen name back into a code. The curve dialog loads its last settings in the
 * constructor, shows them, takes them over in OnDataAccepted and writes them back in OnDestroy.
 * Its mode decides which of the two edits is enabled and which number becomes the result.
 */
#include "ui/dialogs/convertdlgs.h"

#include <algorithm>

#include "foundation/profileaccess.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/ddx.h"

namespace {

constexpr UINT kIdTypeName = 1151;
constexpr UINT kIdTypes = 1150;
// The types offered, in the order of the list: the edge satin follows the
// satin although its code is higher. Helical, astroid stitches and tapes
// are never offered.
constexpr int kOfferedTypes[] = {200, 201, 202, 212, 203, 204, 205, 206, 207, 208,
                                 209, 210, 211, 213, 214, 215, 216, 217, 223, 218};

constexpr UINT kIdEqual = 1403, kIdRatio = 1404;
constexpr UINT kIdNum = 1178, kIdRatioEdit = 1179, kIdLink = 1227;
constexpr const char* kKeyMode = "CDivideCurveDlg_iMode";
constexpr const char* kKeyNum = "CDivideCurveDlg_iNum";
constexpr const char* kKeyRatio = "CDivideCurveDlg_dRatio";
constexpr const char* kKeyLink = "CDivideCurveDlg_bLink";
constexpr int kProfileDecimals = 6;
constexpr double kMinParts = 2.0;
constexpr double kMaxParts = 99999.0;
constexpr double kMinRatio = 0.00001;
constexpr double kMaxRatio = 0.99999;
constexpr int kRatioDecimals = 5;

}  // namespace

// ---- stitch-type conversion ------------------------------------------------------------

CConvertStitchTypeDlg::CConvertStitchTypeDlg(CWnd* pParent, CObject* reference)
    : CDialog(IDD, pParent), m_pReference(reference) {}

BOOL CConvertStitchTypeDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // Without a reference nothing is added to the list, so OK finds no selection and m_nResult
    // stays -1.
    if (!m_pReference) return TRUE;
    ObjectInfo info;
    GetObjectInfo(m_pReference, info);
    if (CWnd* name = GetDlgItem(kIdTypeName)) name->SetWindowText(info.name);
    auto* list = static_cast<CComboBox*>(GetDlgItem(kIdTypes));
    if (!list) return TRUE;
    const int bits = GetConvertibleStitchTypes(m_pReference, 0);
    for (int type : kOfferedTypes) {
        if (!(bits & GetStitchTypeBit(type))) continue;
        CString text;
        list->AddString(GetObjectTypeNameString(text, type));
    }
    if (list->GetCount() > 0) list->SetCurSel(0);
    return TRUE;
}

void CConvertStitchTypeDlg::OnOK() {
    auto* list = static_cast<CComboBox*>(GetDlgItem(kIdTypes));
    const int sel = list ? list->GetCurSel() : -1;
    // The row cannot index kOfferedTypes, because skipped types leave no row: if 201 is not
    // convertible, row 1 can be 202. The displayed name is looked up instead, so the names must
    // differ from each other. With no selection the dialog still ends with IDOK, and the caller
    // has to check m_nResult for -1.
    if (sel >= 0) {
        CString text;
        list->GetLBText(sel, text);
        m_nResult = GetObjectTypeByDisplayName(text);
    }
    EndDialog(IDOK);
}

// ---- curve division --------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDivideCurveDlg, CBaseDialog)
ON_BN_CLICKED(kIdEqual, &CDivideCurveDlg::OnEqualParts)
ON_BN_CLICKED(kIdRatio, &CDivideCurveDlg::OnAtRatio)
END_MESSAGE_MAP()

CDivideCurveDlg::CDivideCurveDlg(CProfileAccess& profile, CWnd* pParent)
    : CBaseDialog(IDD, pParent), m_profile(profile) {
    m_nMode = std::clamp(m_profile.GetProfileIntText(kSection, kKeyMode, m_nMode), 0, 1);
    const int parts = m_profile.GetProfileIntText(kSection, kKeyNum, static_cast<int>(m_dNum));
    // A stored count outside the range is pulled to its nearest end, so 0 or 1 becomes 2.
    m_dNum = std::clamp(static_cast<double>(parts), kMinParts, kMaxParts);
    m_dRatio = std::clamp(m_profile.GetProfileDouble(kSection, kKeyRatio, m_dRatio, kProfileDecimals), kMinRatio,
                          kMaxRatio);
    m_bLink = std::clamp(m_profile.GetProfileIntText(kSection, kKeyLink, m_bLink), 0, 1);
}

BOOL CDivideCurveDlg::OnInitDialog() {
    m_editNum.SetLimits(kMinParts, kMaxParts, 0);
    m_editRatio.SetLimits(kMinRatio, kMaxRatio, kRatioDecimals);
    CBaseDialog::OnInitDialog();
    // The limits are set before any value goes in, and UpdateControls comes last because it
    // enables or disables the edits put in place here.
    ReplaceDlgItemWithEdit(this, kIdNum, m_editNum);
    ReplaceDlgItemWithEdit(this, kIdRatioEdit, m_editRatio);
    m_editNum.SetValue(m_dNum);
    m_editRatio.SetValue(m_dRatio);
    UpdateControls();
    return TRUE;
}

void CDivideCurveDlg::DoDataExchange(CDataExchange* pDX) {
    // DDX_Radio counts the group's buttons from kIdEqual, so their order must match kEqualParts
    // (0) and kAtRatio (1).
    DDX_Radio(pDX, kIdEqual, m_nMode);
    DDX_Check(pDX, kIdLink, m_bLink);
}

void CDivideCurveDlg::UpdateControls() {
    m_editNum.EnableWindow(m_nMode == kEqualParts ? TRUE : FALSE);
    m_editRatio.EnableWindow(m_nMode == kAtRatio ? TRUE : FALSE);
}

void CDivideCurveDlg::OnEqualParts() {
    m_nMode = kEqualParts;
    UpdateControls();
}

void CDivideCurveDlg::OnAtRatio() {
    m_nMode = kAtRatio;
    UpdateControls();
}

void CDivideCurveDlg::OnDataAccepted() {
    // Both edits are read, the disabled one too, so both numbers are kept for next time. With 5
    // parts and ratio 0.25 the result is 5 in mode 0 and 0.25 in mode 1.
    m_dNum = m_editNum.GetValue();
    m_dRatio = m_editRatio.GetValue();
    m_dResult = m_nMode == kEqualParts ? m_dNum : m_dRatio;
}

void CDivideCurveDlg::OnDestroy() {
    CBaseDialog::OnDestroy();
    // Only members are written, no control is read. The numbers change only in OnDataAccepted,
    // while the mode already follows each click.
    m_profile.WriteProfileIntText(kSection, kKeyMode, m_nMode);
    m_profile.WriteProfileIntText(kSection, kKeyNum, static_cast<int>(m_dNum));
    m_profile.WriteProfileDouble(kSection, kKeyRatio, m_dRatio, kProfileDecimals);
    m_profile.WriteProfileIntText(kSection, kKeyLink, m_bLink);
}
