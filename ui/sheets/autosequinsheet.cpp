/*
 * Implements the automatic-sequin page and the two-page sheet around it. The page copies
 * g_autoSequinParams into members when it is built, exchanges them with the controls, keeps
 * several of them in step with clicks, and writes them back in OnOK with bChanged set. One table
 * describes the numeric edits for both the exchange and their setup. The sheet applies its pages
 * first and closes only when that succeeds.
 */
#include <iterator>

#include "foundation/devsettings.h"
#include "foundation/units.h"
#include "platform/win/dialogs/ddx.h"
#include "platform/win/windc.h"
#include "platform/win/winapp.h"
#include "stitch/sequinstack.h"
#include "ui/sheets/sequinpages.h"

namespace {
constexpr UINT kIdPermitted = 1656;
constexpr UINT kIdManual = 1647, kIdAutomatic = 1648;
// The position in the array is the mode number: id 1655 is entry 2, so it selects stitch mode 2.
constexpr UINT kStitchModeIds[] = {1649, 1650, 1655, 1660, 1663};  // iStitchMode 0 to 4
constexpr UINT kIdOffsetInn = 1657, kIdSpaceAuto = 1667, kIdMaxStep = 1665, kIdMinStep = 1669;
constexpr UINT kIdLeftSide = 1658, kIdBothSides = 1670, kIdSingleSide = 1664, kIdAngleOn = 1652;
constexpr UINT kIdAutoSequinOff = 1674, kIdSequinOffDelay = 5223;
constexpr UINT kFirstPictureBox = 1677;
constexpr UINT kIdsStackedRadii = 734;
// Everything of the automatic mode: shown, not edited.
constexpr UINT kAutomaticModeIds[] = {1647, 1648, 1649, 1650, 1651, 1652, 1653, 1654, 1655, 1657, 1658, 1659, 1660, 1661,
                                      1662, 1663, 1664, 1665, 1666, 1667, 1668, 1669, 1670, 1671, 1672, 1673, 1675};
constexpr COLORREF kPictureMask = RGB(255, 255, 255);
constexpr int kParameterPage = 1;

// One row per numeric edit. The values are all double members, even counts and angles, so that one
// loop can handle them; decimals 0 shows them as whole numbers and OnOK rounds them.
struct EditSpec {
    UINT id;
    double CAutoSequinPage::*value;
    double minimum, maximum, step;
    int decimals;
};
// The row count has to match kEditCount. Too many rows do not compile, while too few leave rows
// with a null member pointer that the loops would follow.
constexpr EditSpec kEdits[CAutoSequinPage::kEditCount] = {
    {1651, &CAutoSequinPage::m_dOutSpace, 0.0, 9999.0, 0.1, 2},
    {1671, &CAutoSequinPage::m_dMaxStep, 0.1, 12.7, 0.1, 2},
    {1672, &CAutoSequinPage::m_dMinStep, 0.1, 12.7, 0.1, 2},
    {1666, &CAutoSequinPage::m_iFourLineAngle, 0.0, 180.0, 1.0, 0},
    {1661, &CAutoSequinPage::m_dStereoInnDia, 0.1, 12.7, 0.1, 2},
    {1662, &CAutoSequinPage::m_dStereoDensity, 0.1, 12.7, 0.1, 2},
    {1673, &CAutoSequinPage::m_nRepeat, 1.0, 10.0, 1.0, 0},
    {1653, &CAutoSequinPage::m_iAngle, 90.0, 180.0, 1.0, 0},
    {1654, &CAutoSequinPage::m_iSequinAngle, 0.0, 360.0, 1.0, 0},
    {1675, &CAutoSequinPage::m_iRangeAngle, 2.0, 180.0, 2.0, 0},
    {kIdSequinOffDelay, &CAutoSequinPage::m_nSequinOffDelay, 6.0, 100000.0, 1.0, 0},
};
}  // namespace

// Every parameter that OnOK writes back is copied here except iMode, which is set at the end.
CAutoSequinPage::CAutoSequinPage() : CBasePage(IDD) {
    const AutoSequinParams& p = g_autoSequinParams;
    m_bStatusPermitted = p.bStatusPermitted;
    m_iStitchMode = p.iStitchMode;
    m_bBothSides = p.bBothSides;
    m_bOffsetInn = p.bOffsetInn;
    m_bMaxStep = p.bMaxStep;
    m_bMinStep = p.bMinStep;
    m_bSingleSide = p.bSingleSide;
    m_bAngle = p.bAngle;
    m_iSide = p.iSide;
    m_iSpaceMode = p.iSpaceMode;
    m_bAutosequinoff = p.bAutosequinoff;
    m_dOutSpace = p.dOutSpace;
    m_nRepeat = p.nRepeat;
    m_dMaxStep = p.dMaxStep;
    m_dMinStep = p.dMinStep;
    m_iFourLineAngle = p.iFourLineAngle;
    m_dStereoInnDia = p.dStereoInnDia;
    m_dStereoDensity = p.dStereoDensity;
    m_iAngle = p.iAngle;
    m_iSequinAngle = p.iSequinAngle;
    m_iRangeAngle = p.iRangeAngle;
    m_nSequinOffDelay = p.nSequinOffDelay;
    // Automatic sequins are not offered: the page always starts manual.
    m_iMode = 0;
}

void CAutoSequinPage::DoDataExchange(CDataExchange* pDX) {
    CBasePage::DoDataExchange(pDX);
    DDX_Check(pDX, kIdPermitted, m_bStatusPermitted);
    DDX_Radio(pDX, kIdManual, m_iMode);
    // Only the first button of the group is named; the index follows the order of the group in the
    // dialog template, which therefore has to match kStitchModeIds.
    DDX_Radio(pDX, kStitchModeIds[0], m_iStitchMode);
    DDX_Check(pDX, kIdOffsetInn, m_bOffsetInn);
    DDX_Radio(pDX, kIdSpaceAuto, m_iSpaceMode);
    DDX_Check(pDX, kIdMaxStep, m_bMaxStep);
    DDX_Check(pDX, kIdMinStep, m_bMinStep);
    DDX_Radio(pDX, kIdLeftSide, m_iSide);
    DDX_Check(pDX, kIdBothSides, m_bBothSides);
    DDX_Check(pDX, kIdSingleSide, m_bSingleSide);
    DDX_Check(pDX, kIdAngleOn, m_bAngle);
    DDX_Check(pDX, kIdAutoSequinOff, m_bAutosequinoff);
    for (const EditSpec& e : kEdits) DDX_Text(pDX, e.id, this->*e.value);
}

BOOL CAutoSequinPage::OnInitDialog() {
    // The base class fills the plain controls first; the loop below then turns the numeric ones
    // into edits with limits.
    CBasePage::OnInitDialog();
    if (CWnd* sheet = GetParent()) sheet->SetWindowText(GetTabText());
    for (int i = 0; i < kEditCount; ++i) {
        const EditSpec& e = kEdits[i];
        // The value is clamped in the member as well, not just in the display: a stored range
        // angle of 1 becomes 2 here, and OnOK would save that 2.
        SetUpGeneralEdit(this, e.id, m_edits[i], e.minimum, e.maximum, e.step, e.decimals, &(this->*e.value));
    }
    if (CWnd* delay = GetDlgItem(kIdSequinOffDelay)) delay->EnableWindow(m_bAutosequinoff);
    UpdateControlStates();
    m_images.Create(kPictureBitmap, kPictureWidth, 0, kPictureMask);
    return TRUE;
}

// Greys every control of the list, both mode buttons included. The permission box, the sequin-off
// box and its delay edit are not in the list, so they stay usable and the delay keeps the state
// set elsewhere.
void CAutoSequinPage::UpdateControlStates() {
    for (UINT id : kAutomaticModeIds)
        if (CWnd* w = GetDlgItem(static_cast<int>(id))) w->EnableWindow(FALSE);
}

BOOL CAutoSequinPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    // Edit notifications and the like are left to the base class.
    if (HIWORD(wParam) != BN_CLICKED) return CBasePage::OnCommand(wParam, lParam);
    if (id == kIdAutoSequinOff) {
        // The box flips itself on a click and the member flips with it; they agree because the
        // exchange set the box from the member. Only the delay edit depends on it.
        m_bAutosequinoff = !m_bAutosequinoff;
        if (CWnd* delay = GetDlgItem(kIdSequinOffDelay)) delay->EnableWindow(m_bAutosequinoff);
        return TRUE;
    }
    bool handled = true;
    if (id == kIdManual || id == kIdAutomatic) {
        m_iMode = id == kIdAutomatic;
    } else if (id == kIdAngleOn) {
        m_bAngle = !m_bAngle;
    } else if (id == kIdMaxStep) {
        m_bMaxStep = !m_bMaxStep;
    } else if (id == kIdMinStep) {
        m_bMinStep = !m_bMinStep;
    } else if (id == kIdPermitted) {
        m_bStatusPermitted = !m_bStatusPermitted;
    } else {
        // Boxes and radio buttons not named here, such as kIdBothSides or the side choice, reach
        // their members through the exchange alone.
        handled = false;
        for (int mode = 0; mode < static_cast<int>(std::size(kStitchModeIds)); ++mode) {
            if (id == kStitchModeIds[mode]) {
                m_iStitchMode = mode;
                handled = true;
            }
        }
    }
    // Ids that belong to none of the branches must still reach the base class.
    if (!handled) return CBasePage::OnCommand(wParam, lParam);
    UpdateControlStates();
    return TRUE;
}

void CAutoSequinPage::OnPaint() {
    // Constructed even if no picture box exists, since it is what validates the area to be
    // painted; otherwise WM_PAINT would keep coming.
    CPaintDC dc(this);
    for (int i = 0; i < kPictureCount; ++i) {
        // Picture i belongs to control 1677 + i, so the box ids must be consecutive and in the
        // order of the image strip.
        CWnd* box = GetDlgItem(static_cast<int>(kFirstPictureBox) + i);
        if (!box) continue;
        CRect r;
        // The rectangle comes in screen coordinates, while drawing needs those of the page.
        box->GetWindowRect(&r);
        ScreenToClient(&r);
        m_images.Draw(&dc, i, CPoint(r.left, r.top), ILD_TRANSPARENT);
    }
}

// Commits the members to the shared parameters. Counts and angles were edited as doubles and are
// rounded, not cut off: 44.6 becomes 45.
void CAutoSequinPage::OnOK() {
    AutoSequinParams& p = g_autoSequinParams;
    p.bStatusPermitted = m_bStatusPermitted;
    p.iMode = m_iMode;
    p.iStitchMode = m_iStitchMode;
    p.dOutSpace = m_dOutSpace;
    p.bBothSides = m_bBothSides;
    p.bOffsetInn = m_bOffsetInn;
    p.nRepeat = RoundToNearest(m_nRepeat);
    p.dMaxStep = m_dMaxStep;
    p.dMinStep = m_dMinStep;
    p.bMaxStep = m_bMaxStep;
    p.bMinStep = m_bMinStep;
    p.iFourLineAngle = RoundToNearest(m_iFourLineAngle);
    p.bSingleSide = m_bSingleSide;
    p.dStereoInnDia = m_dStereoInnDia;
    p.dStereoDensity = m_dStereoDensity;
    p.bAngle = m_bAngle;
    p.iAngle = RoundToNearest(m_iAngle);
    p.iSequinAngle = RoundToNearest(m_iSequinAngle);
    p.iSide = m_iSide;
    p.iSpaceMode = m_iSpaceMode;
    p.iRangeAngle = RoundToNearest(m_iRangeAngle);
    p.bAutosequinoff = m_bAutosequinoff;
    p.nSequinOffDelay = RoundToNearest(m_nSequinOffDelay);
    p.bChanged = 1;
}

CAutoSequinSheet::CAutoSequinSheet(LPCTSTR caption, CWnd* parent, UINT startPage)
    : CPropertySheet(caption, parent, startPage) {
    // The order of adding fixes the page index: the parameter page comes second and so has index
    // 1, the value of kParameterPage.
    AddPage(&m_autoPage);
    AddPage(&m_paraPage);
}

void CAutoSequinSheet::OnOK() {
    // Read before the pages are applied, because a refused value can bring another page to the
    // front.
    const bool parametersInFront = GetActiveIndex() == kParameterPage;
    // A refusing page keeps the sheet open, and nothing below runs.
    if (!ApplyPages()) return;
    if (parametersInFront) {
        // With the automatic page in front, both this saving and the radius check are passed over.
        m_paraPage.SaveSettings();
        // Only a warning: the machine may still be able to stack them.
        if (!CheckStackedSequinRadii()) AfxMessageBox(kIdsStackedRadii, MB_OK);
    }
    EndDialog(IDOK);
}

void CAutoSequinSheet::OnDestroy() {
    // Set however the sheet ends, so a cancelled sheet also marks the parameters as changed.
    g_autoSequinParams.bChanged = 1;
    CPropertySheet::OnDestroy();
}
