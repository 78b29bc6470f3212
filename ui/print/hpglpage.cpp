/*
 * Edits the plotter settings through a copy held in the page's members. The constructor reads
 * g_graphSettings.plotter, the data exchange moves values between members and controls, and
 * TakeValues writes them back. The end-point radios also act at once, since they decide whether
 * the two offset edits are open.
 */
#include "ui/print/hpglpage.h"

#include "foundation/devsettings.h"
#include "foundation/units.h"
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/ddx.h"

namespace {

constexpr int kIdInputUnit = 1381;
constexpr int kIdInputAxes = 1382;
constexpr int kIdModel = 1384;
constexpr int kIdOutputUnit = 1385;
constexpr int kIdOutputAxes = 1386;
constexpr int kIdInitialPoint = 1388;
constexpr int kIdEndStay = 1390;
constexpr int kIdEndOrigin = 1391;
constexpr int kIdPageLength = 1392;
constexpr int kIdPageRoll = 1393;
constexpr int kIdLanguage = 1394;
constexpr int kIdEndOffset = 1396;
constexpr int kIdOffsetX = 1397;
constexpr int kIdOffsetY = 1398;
// Must equal the value OnEndOffset passes to SetEndPoint and the third place in the radio group.
constexpr int kEndByOffset = 2;

constexpr double kMinUnit = 10.0, kMaxUnit = 99999.0;
constexpr double kMaxOffset = 99999.0;
constexpr double kMinPage = 10.0, kMaxPage = 99999.9;
constexpr int kLengthDecimals = 3;

// The position in this list is the stored model number, so reordering it would change what saved
// settings mean.
constexpr const char* kModels[] = {"Ioline_600Ae", "SmarTrac I/S-Ioline 100", "LinQi", "PL"};

}  // namespace

BEGIN_MESSAGE_MAP(CHpglPage, CBasePage)
    ON_BN_CLICKED(kIdEndStay, &CHpglPage::OnEndStay)
    ON_BN_CLICKED(kIdEndOrigin, &CHpglPage::OnEndOrigin)
    ON_BN_CLICKED(kIdEndOffset, &CHpglPage::OnEndOffset)
END_MESSAGE_MAP()

CHpglPage::CHpglPage() : CBasePage(IDD) {
    // These values replace the defaults of the member declarations.
    const PlotterFileSettings& s = g_graphSettings.plotter;
    m_dInputUnit = s.PLT_ir_unit;
    m_nInputAxes = s.PLT_ir_cdtype;
    m_nModel = s.PLT_iw_Plotter;
    m_dOutputUnit = s.PLT_iw_unit;
    m_nOutputAxes = s.PLT_iw_cdtype;
    m_nInitialPoint = s.PLT_iw_ori;
    m_nEndPoint = s.PLT_iw_end;
    m_dOffsetX = s.PLT_dw_xOff;
    m_dOffsetY = s.PLT_dw_yOff;
    m_dPageLength = s.PLT_dw_xPage;
    m_nLanguage = s.PLT_iw_type;
    m_bPageRoll = s.PLT_bw_rpCmd;
}

void CHpglPage::DoDataExchange(CDataExchange* pDX) {
    CBasePage::DoDataExchange(pDX);
    DDX_Text(pDX, kIdInputUnit, m_dInputUnit);
    DDX_Radio(pDX, kIdInputAxes, m_nInputAxes);
    DDX_CBIndex(pDX, kIdModel, m_nModel);
    DDX_Text(pDX, kIdOutputUnit, m_dOutputUnit);
    DDX_Radio(pDX, kIdOutputAxes, m_nOutputAxes);
    DDX_Radio(pDX, kIdInitialPoint, m_nInitialPoint);
    // DDX_Radio takes the group's first button and yields the position within the group, so the
    // dialog's order must be stay, origin, offset to match 0, 1 and 2.
    DDX_Radio(pDX, kIdEndStay, m_nEndPoint);
    DDX_Text(pDX, kIdOffsetX, m_dOffsetX);
    DDX_Text(pDX, kIdOffsetY, m_dOffsetY);
    DDX_Text(pDX, kIdPageLength, m_dPageLength);
    DDX_Radio(pDX, kIdLanguage, m_nLanguage);
    DDX_Check(pDX, kIdPageRoll, m_bPageRoll);
}

BOOL CHpglPage::OnInitDialog() {
    // The names go in before the base initialisation, whose first exchange selects m_nModel; an
    // empty combo box could not take that selection.
    if (auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(kIdModel)))
        for (const char* m : kModels) combo->AddString(m);
    CBasePage::OnInitDialog();
    SetUpGeneralEdit(this, kIdInputUnit, m_editInputUnit, kMinUnit, kMaxUnit, 1.0, 0, &m_dInputUnit);
    SetUpGeneralEdit(this, kIdOutputUnit, m_editOutputUnit, kMinUnit, kMaxUnit, 1.0, 0, &m_dOutputUnit);
    SetUpGeneralEdit(this, kIdOffsetX, m_editOffsetX, 0.0, kMaxOffset, 1.0, kLengthDecimals, &m_dOffsetX);
    SetUpGeneralEdit(this, kIdOffsetY, m_editOffsetY, 0.0, kMaxOffset, 1.0, kLengthDecimals, &m_dOffsetY);
    SetUpGeneralEdit(this, kIdPageLength, m_editPageLength, kMinPage, kMaxPage, 1.0, kLengthDecimals, &m_dPageLength);
    EnableOffsets();
    m_bInitialized = 1;
    return TRUE;
}

void CHpglPage::EnableOffsets() {
    for (int id : {kIdOffsetX, kIdOffsetY})
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(m_nEndPoint == kEndByOffset);
}

// Sets the member directly instead of running the exchange, so an unfinished number in another
// field does not get in the way.
void CHpglPage::SetEndPoint(int endPoint) {
    m_nEndPoint = endPoint;
    EnableOffsets();
}

// A page that was not initialised leaves the settings alone. If the exchange refuses a value, the
// method returns before the first assignment, so the settings are not half updated.
void CHpglPage::TakeValues() {
    if (!m_bInitialized) return;
    if (GetSafeHwnd() && !UpdateData(TRUE)) return;
    PlotterFileSettings& s = g_graphSettings.plotter;
    // The units are edited as doubles but stored rounded: 1016.4 would become 1016. Offsets and
    // page length keep their decimals.
    s.PLT_ir_unit = RoundToNearest(m_dInputUnit);
    s.PLT_ir_cdtype = m_nInputAxes;
    s.PLT_iw_Plotter = m_nModel;
    s.PLT_iw_unit = RoundToNearest(m_dOutputUnit);
    s.PLT_iw_cdtype = m_nOutputAxes;
    s.PLT_iw_ori = m_nInitialPoint;
    s.PLT_iw_end = m_nEndPoint;
    s.PLT_dw_xOff = m_dOffsetX;
    s.PLT_dw_yOff = m_dOffsetY;
    s.PLT_dw_xPage = m_dPageLength;
    s.PLT_iw_type = m_nLanguage;
    s.PLT_bw_rpCmd = m_bPageRoll;
}

void CHpglPage::OnOK() {
    TakeValues();
    CBasePage::OnOK();
}
