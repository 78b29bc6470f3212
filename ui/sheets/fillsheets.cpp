/*
 * Builds the property sheets for five kinds of region fill and moves values between each fill
 * object's record and its page. A sheet's constructor passes AddPages a table of rows, and the
 * setup in the first row checks the object's type, points the pages at the object and loads the
 * record. When a page opens, its plain edit items are replaced by limited numeric edits before the
 * base initialisation fills the controls. On OK, UpdateData reads the controls back and the page
 * writes the result into the object, unless the exchange fails or the setup left the page without
 * an object. The border type and the mirror choice are carried by hand instead of by the data
 * exchange.
 */
#include "ui/sheets/fillsheets.h"

#include <algorithm>
#include <cmath>

#include "document/objectparamset.h"
#include "foundation/linkline.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/win/dialogs/ddx.h"
#include "platform/win/winres.h"
#include "stitchobjects/dupfill.h"
#include "stitchobjects/fillobjects.h"
#include "ui/sheets/stitchparts.h"

namespace {

constexpr UINT kCeedCaption = 3620, kCurveCeedCaption = 3619, kMotifFillCaption = 3622;

// Spin values count steps per unit: 100 gives a density step of 0.01, and 10 gives a length step
// of 0.1.
constexpr double kFillSheetStepSpin = 10.0;
constexpr double kFillSheetDensitySpin = 100.0;
constexpr double kFillSheetLeastDensity = 0.01;
constexpr double kFillSheetMostDensity = 12.7;

// The tatami page's controls.
constexpr UINT kIdCeedMaxStep = 1001, kIdCeedMinStep = 1002, kIdCeedDensity = 1231;
// Control ids are unique only within one dialog. 1005 is the underlay step here but the longest
// step on the copy-fill and motif-fill pages, so an id constant must be used only with its own
// page.
constexpr UINT kIdCeedInset = 1004, kIdCeedUnderlayStep = 1005;
constexpr UINT kIdCeedRefX = 1006, kIdCeedRefY = 1007, kIdCeedRefXSpin = 1010, kIdCeedRefYSpin = 1011;
constexpr UINT kIdCeedFocusPark = 1044;
constexpr int kCeedRefSpinMost = 10000;

// The step-length limits of the embroidery settings.
void SetFillMaxStepLimits(CDoubleEdit& edit) {
    // The limits are read from the global settings at the time of the call, so a page takes the
    // values in force when it opens.
    SetEditLimits(edit, g_embroiderySysParams.dMaxStep0, g_embroiderySysParams.dMaxStep1, kFillSheetStepSpin);
}
void SetFillMinStepLimits(CDoubleEdit& edit) {
    SetEditLimits(edit, g_embroiderySysParams.dMinStep0, g_embroiderySysParams.dMinStep1, kFillSheetStepSpin);
}

template <class Sheet>
using FillRow = SheetPageRow<Sheet>;

}  // namespace

// The result reports only the replacement of the control. The limits are set on the edit object in
// either case.
BOOL ReplaceDlgItemWithDensityEdit(CWnd* page, UINT id, CDoubleEdit& edit) {
    const BOOL made = ReplaceDlgItemWithEdit(page, id, edit);
    SetEditLimits(edit, kFillSheetLeastDensity, kFillSheetMostDensity, kFillSheetDensitySpin);
    return made;
}

// ---------------------------------------------------------------- tatami

IMPLEMENT_DYNCREATE(CCeedPage, CPropertyPage)

CCeedPage::CCeedPage() : CBasePage(IDD) {}

// Copies the eight edited values into the page. It has to run before the page opens, because the
// first exchange shows whatever the members hold then. A new field must be added here, in Store
// and in DoDataExchange, or it will be lost on one of the ways.
void CCeedPage::Load(const TatamiParams& params) {
    m_dMaxStep = params.maxStep;
    m_dMinStep = params.minStep;
    m_dDensity = params.density;
    m_nRefX = params.refX;
    m_nRefY = params.refY;
    m_nBoundaryType = params.boundaryType;
    m_dUnderlayInset = params.underlayInset;
    m_dUnderlayStep = params.underlayStep;
}

// Mirror image of Load. It assigns field by field into the record it is given, so everything else
// in that record keeps its value.
void CCeedPage::Store(TatamiParams& params) const {
    params.maxStep = m_dMaxStep;
    params.minStep = m_dMinStep;
    params.density = m_dDensity;
    params.refX = m_nRefX;
    params.refY = m_nRefY;
    params.underlayInset = m_dUnderlayInset;
    params.underlayStep = m_dUnderlayStep;
    params.boundaryType = m_nBoundaryType;
}

// The border type is missing from this exchange because it is shown by pushed buttons: OnCommand
// sets m_nBoundaryType and ShowBorderType displays it. The two spin buttons are attached here,
// during the first exchange, and have no window before that.
void CCeedPage::DoDataExchange(CDataExchange* pDX) {
    CBasePage::DoDataExchange(pDX);
    DDX_Control(pDX, kIdCeedRefXSpin, m_spins[0]);
    DDX_Control(pDX, kIdCeedRefYSpin, m_spins[1]);
    DDX_Text(pDX, kIdCeedMaxStep, m_dMaxStep);
    DDX_Text(pDX, kIdCeedMinStep, m_dMinStep);
    DDX_Text(pDX, kIdCeedRefX, m_nRefX);
    DDX_Text(pDX, kIdCeedRefY, m_nRefY);
    DDX_Text(pDX, kIdCeedDensity, m_dDensity);
    DDX_Text(pDX, kIdCeedInset, m_dUnderlayInset);
    DDX_Text(pDX, kIdCeedUnderlayStep, m_dUnderlayStep);
}

BOOL CCeedPage::OnInitDialog() {
    m_bPermit = 1;
    m_bCancelling = 0;
    // The order of this list fixes the index of each edit in m_edits: 0 longest step, 1 shortest
    // step, 2 density, 3 underlay inset, 4 underlay step. The limits set below rely on it.
    const UINT ids[5] = {kIdCeedMaxStep, kIdCeedMinStep, kIdCeedDensity, kIdCeedInset, kIdCeedUnderlayStep};
    for (int i = 0; i < 5; ++i) ReplaceDlgItemWithEdit(this, ids[i], m_edits[i]);
    SetFillMaxStepLimits(m_edits[0]);
    SetFillMinStepLimits(m_edits[1]);
    SetEditLimits(m_edits[2], kFillSheetLeastDensity, kFillSheetMostDensity, kFillSheetDensitySpin);
    // The underlay lengths take any value; only their spin steps differ.
    SetEditLimits(m_edits[3], CDoubleEdit::kDefaultMinimum, CDoubleEdit::kDefaultMaximum, kFillSheetDensitySpin);
    SetEditLimits(m_edits[4], CDoubleEdit::kDefaultMinimum, CDoubleEdit::kDefaultMaximum, kFillSheetStepSpin);
    // The base initialisation runs the first data exchange, which writes the members into the
    // controls. The numeric edits must already be in place by then, while anything that needs the
    // spin buttons has to wait until after it.
    CBasePage::OnInitDialog();
    for (int i = 0; i < 4; ++i) {
        // The cast gives null both for a missing control and for one that is not a CButton, and
        // such an entry is skipped. Picture i belongs to border type i, so the two constant arrays
        // must stay in step.
        auto* button = dynamic_cast<CButton*>(GetDlgItem(static_cast<int>(kBorderButtons[i])));
        // A missing picture leaves its button blank; the type still works.
        if (button && LoadBitmapResource(m_pictures[i], kBorderPictures[i])) button->SetBitmap(&m_pictures[i]);
    }
    if (CWnd* park = GetDlgItem(kIdCeedFocusPark)) park->SetFocus();
    ShowBorderType();
    // Possible only now, since the exchange in the base initialisation attached the spin windows.
    // The range is that of the reference point, 0 to 10000.
    for (CSpinButtonCtrl& spin : m_spins) spin.SetRange32(0, kCeedRefSpinMost);
    return TRUE;
}

// Shows the button at position m_nBoundaryType as the pushed one. It changes no state, so it can
// be called whenever the type has changed.
void CCeedPage::ShowBorderType() {
    ShowChoice(this, ChoiceLook::PushedButtons,
               std::vector<UINT>(std::begin(kBorderButtons), std::end(kBorderButtons)), m_nBoundaryType);
}

// Turns a click on a border button into a border type. The type is the button's position in
// kBorderButtons, not an offset from the first id: the ids skip 1141, so 1142 is type 3. The
// choice stays in the page until OK, and any other command goes on to the base page.
BOOL CCeedPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const std::vector<UINT> buttons(std::begin(kBorderButtons), std::end(kBorderButtons));
    const int type = ChoiceIndex(buttons, LOWORD(wParam));
    // LOWORD holds the control id and HIWORD the notification code. Other notifications from the
    // same buttons must not change the type, so only BN_CLICKED counts.
    if (type >= 0 && HIWORD(wParam) == BN_CLICKED) {
        m_nBoundaryType = type;
        // Moves the focus on to the next control in tab order before the pushed state is drawn
        // again.
        NextDlgCtrl();
        ShowBorderType();
        return TRUE;
    }
    return CBasePage::OnCommand(wParam, lParam);
}

void CCeedPage::OnOK() {
    CBasePage::OnOK();
    // UpdateData returns FALSE when a field can't be converted or fails its check. The object then
    // keeps its old record in full, because Store has not run.
    if (!UpdateData(TRUE)) return;
    if (m_pObject) Store(m_pObject->m_params);
    for (CBitmap& picture : m_pictures) picture.DeleteObject();
}

void CCeedPage::OnReset() {
    // The check flag of each edit is cleared first, so it is already off while the base page
    // handles the cancel.
    for (CDoubleEdit& edit : m_edits) edit.m_bCheckArmed = 0;
    CBasePage::OnReset();
}

// The braces carry the caption's resource id, the name under which the start page is kept, and the
// object with its value and flag, which reach the setup below as the SheetContext.
CCeedSheet::CCeedSheet(CWnd* parent, CObject* object, int value, int flag)
    : CObjectSheet({kCeedCaption, "CeedSheet_nStartPage", true}, parent, {object, value, flag}) {
    using R = FillRow<CCeedSheet>;
    // Each row pairs a condition with a function that returns the page. With flag 0 the tatami
    // sheet has the general, outline and main text pages. With the flag set it has the texture
    // page in their place.
    AddPages<CCeedSheet>(
        *this, {R{PageWhen::Always, [](CCeedSheet& s) -> CPropertyPage& { return s.m_ceedPage; },
                  [](CCeedSheet& s, const SheetContext& c) {
                      s.m_pObject = c.object;
                      auto* ceed = dynamic_cast<CCeed*>(c.object);
                      // A null object or one of another type ends the setup here. The tatami page
                      // then shows its default values, and its own m_pObject stays null, so OK
                      // writes nothing.
                      if (!ceed) return;
                      s.m_ceedPage.m_pObject = ceed;
                      s.m_ceedPage.Load(ceed->m_params);
                      s.m_backgroundPage.m_pObject = c.object;
                      BindSharedStitchPages(s, c);
                  }},
                R{PageWhen::Always, [](CCeedSheet& s) -> CPropertyPage& { return s.m_backgroundPage; }},
                R{PageWhen::Always, [](CCeedSheet& s) -> CPropertyPage& { return s.m_linkPage; }},
                R{PageWhen::FlagZero, [](CCeedSheet& s) -> CPropertyPage& { return s.m_generalPage; }},
                R{PageWhen::FlagZero, [](CCeedSheet& s) -> CPropertyPage& { return s.m_outlinePage; }},
                R{PageWhen::FlagZero, [](CCeedSheet& s) -> CPropertyPage& { return s.m_mainTextPage; }},
                R{PageWhen::FlagSet, [](CCeedSheet& s) -> CPropertyPage& { return s.m_cfgTexturePage; }}});
}

// ---------------------------------------------------------------- curve tatami

namespace {
constexpr UINT kIdCurveCeedDensity = 1022, kIdCurveCeedMaxStep = 1020, kIdCurveCeedMinStep = 1021;
}  // namespace

IMPLEMENT_DYNCREATE(CCurveCeedPage, CPropertyPage)

CCurveCeedPage::CCurveCeedPage() : CBasePage(IDD) {}

// The three members go straight to the controls without conversion, since the record uses the same
// units as the page.
void CCurveCeedPage::DoDataExchange(CDataExchange* pDX) {
    CBasePage::DoDataExchange(pDX);
    DDX_Text(pDX, kIdCurveCeedDensity, m_dDensity);
    DDX_Text(pDX, kIdCurveCeedMaxStep, m_dMaxStep);
    DDX_Text(pDX, kIdCurveCeedMinStep, m_dMinStep);
}

BOOL CCurveCeedPage::OnInitDialog() {
    m_bPermit = 1;
    m_bCancelling = 0;
    // The density helper sets its own limits. The two step edits get theirs from the embroidery
    // settings in separate calls, and all of this comes before the base initialisation shows the
    // values.
    ReplaceDlgItemWithDensityEdit(this, kIdCurveCeedDensity, m_edits[0]);
    ReplaceDlgItemWithStitchLengthEdit(this, kIdCurveCeedMaxStep, m_edits[1]);
    SetFillMaxStepLimits(m_edits[1]);
    ReplaceDlgItemWithStitchLengthEdit(this, kIdCurveCeedMinStep, m_edits[2]);
    SetFillMinStepLimits(m_edits[2]);
    CBasePage::OnInitDialog();
    return TRUE;
}

void CCurveCeedPage::OnOK() {
    CBasePage::OnOK();
    // UpdateData comes first in the condition, so the fields are read and checked even when the
    // page has no object to write to.
    if (!UpdateData(TRUE) || !m_pObject) return;
    m_pObject->m_params.maxStep = m_dMaxStep;
    m_pObject->m_params.minStep = m_dMinStep;
    m_pObject->m_params.density = m_dDensity;
}

void CCurveCeedPage::OnReset() {
    for (CDoubleEdit& edit : m_edits) edit.m_bCheckArmed = 0;
    CBasePage::OnReset();
}

CCurveCeedSheet::CCurveCeedSheet(CWnd* parent, CObject* object, int value, int flag)
    : CObjectSheet({kCurveCeedCaption, "CurveCeedSheet_nStartPage", true}, parent, {object, value, flag}) {
    using R = FillRow<CCurveCeedSheet>;
    // Same pattern as the tatami sheet, except that a set flag also brings in the middle page. The
    // three values are copied directly because this page has no Load method.
    AddPages<CCurveCeedSheet>(
        *this,
        {R{PageWhen::Always, [](CCurveCeedSheet& s) -> CPropertyPage& { return s.m_curveCeedPage; },
           [](CCurveCeedSheet& s, const SheetContext& c) {
               s.m_pObject = c.object;
               auto* curve = dynamic_cast<CCurveCeed*>(c.object);
               if (!curve) return;
               s.m_curveCeedPage.m_pObject = curve;
               s.m_curveCeedPage.m_dMaxStep = curve->m_params.maxStep;
               s.m_curveCeedPage.m_dMinStep = curve->m_params.minStep;
               s.m_curveCeedPage.m_dDensity = curve->m_params.density;
               s.m_backgroundPage.m_pObject = c.object;
               BindSharedStitchPages(s, c);
           }},
         R{PageWhen::Always, [](CCurveCeedSheet& s) -> CPropertyPage& { return s.m_backgroundPage; }},
         R{PageWhen::Always, [](CCurveCeedSheet& s) -> CPropertyPage& { return s.m_linkPage; }},
         R{PageWhen::FlagZero, [](CCurveCeedSheet& s) -> CPropertyPage& { return s.m_generalPage; }},
         R{PageWhen::FlagZero, [](CCurveCeedSheet& s) -> CPropertyPage& { return s.m_outlinePage; }},
         R{PageWhen::FlagZero, [](CCurveCeedSheet& s) -> CPropertyPage& { return s.m_mainTextPage; }},
         R{PageWhen::FlagSet, [](CCurveCeedSheet& s) -> CPropertyPage& { return s.m_cfgTexturePage; }},
         R{PageWhen::FlagSet, [](CCurveCeedSheet& s) -> CPropertyPage& { return s.m_middlePage; }}});
}

// ---------------------------------------------------------------- turning tatami

namespace {
constexpr UINT kTurnCeedCaption = 3618;
constexpr UINT kIdTurnCeedBorderStep = 1012, kIdTurnCeedBorderAngle = 1003, kIdTurnCeedFocusPark = 1044;
// Angles in degrees, as the user sees them. The record holds radians, and Load and OnOK convert
// between the two.
constexpr double kTurnCeedLeastAngle = 5.0, kTurnCeedMostAngle = 180.0, kTurnCeedAngleSpin = 1.0;
constexpr double kTurnCeedLeastBorderStep = 0.1;
constexpr double kTurnCeedMostFactor = 0.2;
// Sets up the shared satin page for this fill: its dialog, the border angle as the third value,
// and the range of 5 to 180 degrees for it.
const SpaStepPageSpec kTurnCeedSpec{CTurnCeedPage::IDD,  SpaStepPageSpec::kBorderAngle, kTurnCeedLeastAngle,
                                    kTurnCeedMostAngle, false,  kTurnCeedAngleSpin,
                                    kTurnCeedMostFactor, true};
}  // namespace

IMPLEMENT_DYNCREATE(CTurnCeedPage, CSatinSpaStepPage)

CTurnCeedPage::CTurnCeedPage() : CSatinSpaStepPage(kTurnCeedSpec) { m_dThird = 18.0; }

void CTurnCeedPage::Load(const TurnTatamiParams& params) {
    m_density = params.density;
    m_dMaxStep = params.maxStep;
    m_dMinStep = params.minStep;
    m_nBoundaryType = params.boundaryType;
    double degrees = params.boundaryMaxAngle / RecordRadiansPerDegree();
    RoundToDecimals(degrees, 2);
    m_dThird = degrees;
    m_dBorderStep = params.boundaryMinStep;
}

// The satin page exchanges the inherited values. Only the border step is added here.
void CTurnCeedPage::DoDataExchange(CDataExchange* pDX) {
    CSatinSpaStepPage::DoDataExchange(pDX);
    DDX_Text(pDX, kIdTurnCeedBorderStep, m_dBorderStep);
}

BOOL CTurnCeedPage::OnInitDialog() {
    // The border step edit must replace its item before the satin page's initialisation, which
    // runs the first exchange and so fills this field too.
    ReplaceDlgItemWithEdit(this, kIdTurnCeedBorderStep, m_editBorderStep);
    SetEditLimits(m_editBorderStep, kTurnCeedLeastBorderStep, kFillSheetMostDensity, kFillSheetStepSpin);
    CSatinSpaStepPage::OnInitDialog();
    for (int i = 0; i < 4; ++i) {
        // The button and picture ids are borrowed from the tatami page, so this dialog has to use
        // the same ids for its border buttons. Changing them there changes this page as well.
        auto* button = dynamic_cast<CButton*>(GetDlgItem(static_cast<int>(CCeedPage::kBorderButtons[i])));
        // A missing picture leaves its button blank; the type still works.
        if (button && LoadBitmapResource(m_pictures[i], CCeedPage::kBorderPictures[i]))
            button->SetBitmap(&m_pictures[i]);
    }
    if (CWnd* park = GetDlgItem(kIdTurnCeedFocusPark)) park->SetFocus();
    ShowBorderType();
    return TRUE;
}

void CTurnCeedPage::ShowBorderType() {
    ShowChoice(this, ChoiceLook::PushedButtons,
               std::vector<UINT>(std::begin(CCeedPage::kBorderButtons), std::end(CCeedPage::kBorderButtons)),
               m_nBoundaryType);
}

// Works like the tatami page's handler, but passes everything else to the satin page, which has
// commands of its own to handle.
BOOL CTurnCeedPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const std::vector<UINT> buttons(std::begin(CCeedPage::kBorderButtons), std::end(CCeedPage::kBorderButtons));
    const int type = ChoiceIndex(buttons, LOWORD(wParam));
    if (type >= 0 && HIWORD(wParam) == BN_CLICKED) {
        m_nBoundaryType = type;
        NextDlgCtrl();
        ShowBorderType();
        return TRUE;
    }
    return CSatinSpaStepPage::OnCommand(wParam, lParam);
}

void CTurnCeedPage::OnOK() {
    CSatinSpaStepPage::OnOK();
    if (!m_pTurn || !UpdateData(TRUE)) return;
    TakeDensityChoice();
    // A reference, so each assignment below lands in the object itself, and fields of the record
    // not named here stay as they were.
    TurnTatamiParams& params = m_pTurn->m_params;
    params.density = m_density;
    params.maxStep = m_dMaxStep;
    params.minStep = m_dMinStep;
    params.boundaryType = m_nBoundaryType;
    // Back from the degrees on the page to the radians of the record, the reverse of the
    // conversion in Load.
    params.boundaryMaxAngle = m_dThird * RecordRadiansPerDegree();
    params.boundaryMinStep = m_dBorderStep;
    for (CBitmap& picture : m_pictures) picture.DeleteObject();
}

void CTurnCeedPage::OnReset() {
    m_editBorderStep.m_bCheckArmed = 0;
    CSatinSpaStepPage::OnReset();
}

CTurnCeedSheet::CTurnCeedSheet(CWnd* parent, CObject* object, int value, int flag)
    : CObjectSheet({kTurnCeedCaption, "TurnCeedSheet_nStartPage", true}, parent, {object, value, flag}) {
    using R = FillRow<CTurnCeedSheet>;
    // Besides the pages it shares with the curve tatami sheet, this one always has the insert and
    // segment pages. Both work on the same object, and the setup in the first row binds them along
    // with the rest.
    AddPages<CTurnCeedSheet>(
        *this,
        {R{PageWhen::Always, [](CTurnCeedSheet& s) -> CPropertyPage& { return s.m_turnCeedPage; },
           [](CTurnCeedSheet& s, const SheetContext& c) {
               s.m_pObject = c.object;
               auto* turn = dynamic_cast<CTurnCeed*>(c.object);
               if (!turn) return;
               s.m_turnCeedPage.m_pTurn = turn;
               s.m_turnCeedPage.Load(turn->m_params);
               BindInsertPage(s.m_insertPage, c.object);
               s.m_backgroundPage.m_pObject = c.object;
               s.m_segPage.m_pObject = c.object;
               BindSharedStitchPages(s, c);
           }},
         R{PageWhen::Always, [](CTurnCeedSheet& s) -> CPropertyPage& { return s.m_insertPage; }},
         R{PageWhen::Always, [](CTurnCeedSheet& s) -> CPropertyPage& { return s.m_backgroundPage; }},
         R{PageWhen::Always, [](CTurnCeedSheet& s) -> CPropertyPage& { return s.m_segPage; }},
         R{PageWhen::Always, [](CTurnCeedSheet& s) -> CPropertyPage& { return s.m_linkPage; }},
         R{PageWhen::FlagZero, [](CTurnCeedSheet& s) -> CPropertyPage& { return s.m_generalPage; }},
         R{PageWhen::FlagZero, [](CTurnCeedSheet& s) -> CPropertyPage& { return s.m_outlinePage; }},
         R{PageWhen::FlagZero, [](CTurnCeedSheet& s) -> CPropertyPage& { return s.m_mainTextPage; }},
         R{PageWhen::FlagSet, [](CTurnCeedSheet& s) -> CPropertyPage& { return s.m_cfgTexturePage; }},
         R{PageWhen::FlagSet, [](CTurnCeedSheet& s) -> CPropertyPage& { return s.m_middlePage; }}});
}

// ---------------------------------------------------------------- copy fill

namespace {
constexpr UINT kDupFillCaption = 3621;
constexpr UINT kIdDupFillMaxStep = 1005, kIdDupFillMinStep = 1003, kIdDupFillSpacing = 1231;
constexpr UINT kIdDupFillStep = 1001, kIdDupFillRotation = 1007, kIdDupFillScale = 1006;
constexpr UINT kIdDupFillArcLength = 1071, kIdDupFillRemainderAuto = 1282, kIdDupFillKeepCodes = 1165;
constexpr UINT kIdDupFillMirror = 1365;
constexpr UINT kIdsDupFillNoMirror = 4384, kIdsDupFillMirror = 4385, kIdsDupFillAlternate = 4386;
// Number of entries in the mirror list. It must match the strings added in OnInitDialog, because
// the clamps there and in OnOK use it as the bound.
constexpr int kDupFillMirrors = 4;
constexpr double kDupFillLeastSpacing = 0.01, kDupFillLeastStep = 0.1, kDupFillMostLength = 1000.0;
// Ten thousand full turns either way. The edit accepts such angles, and OnOK folds them into a
// single turn.
constexpr double kDupFillMostTurn = 3600000.0, kDupFillTurnSpin = 1.0;
constexpr double kDupFillLeastScale = 0.01;
constexpr double kDupFillFullCircle = 360.0;

// An angle in radians brought into 0 to 2 pi; a value a rounding error
// short of a whole turn counts as none.
double DupFillWholeTurnRemainder(double radians) {
    const double turn = 2.0 * RecordPi();
    // fmod keeps the sign of its first argument, so a negative angle needs one turn added: -90
    // degrees leaves -pi/2 and becomes 3pi/2, while 725 degrees leaves 5.
    double r = std::fmod(radians, turn);
    if (r < 0.0) r += turn;
    // An angle of -1e-12 would become almost 2 pi after the addition above. It is set to 0 here,
    // so the result stays below a whole turn.
    if (turn - r < 1e-9) r = 0.0;
    return r;
}
}  // namespace

IMPLEMENT_DYNCREATE(CDupFillPage, CPropertyPage)

CDupFillPage::CDupFillPage() : CBasePage(IDD) {
    // What a page without an object shows.
    m_params.maxStep = m_params.minStep = m_params.step = m_params.spacing = 0.0;
    m_params.scale = m_params.rotation = 0.0;
    // Zero-based position within a radio group, as DDX_Radio uses it, so 1 selects the second
    // button.
    m_params.baseDivision = 1;
    m_params.remainderDivision = 0;
    m_params.mirror = 0;
    m_params.keepCodes = 1;
}

void CDupFillPage::DoDataExchange(CDataExchange* pDX) {
    CBasePage::DoDataExchange(pDX);
    // Only attaches the combo box. Its selection is set in OnInitDialog and read in OnOK, not
    // exchanged here.
    DDX_Control(pDX, kIdDupFillMirror, m_mirror);
    DDX_Text(pDX, kIdDupFillMaxStep, m_params.maxStep);
    DDX_Text(pDX, kIdDupFillMinStep, m_params.minStep);
    DDX_Text(pDX, kIdDupFillStep, m_params.step);
    DDX_Text(pDX, kIdDupFillSpacing, m_params.spacing);
    // DDX_Radio takes the id of the first button in a group and stores the position of the chosen
    // one. That button needs the group style in the dialog, and reordering the buttons would
    // change the meaning of stored records.
    DDX_Radio(pDX, kIdDupFillArcLength, m_params.baseDivision);
    DDX_Radio(pDX, kIdDupFillRemainderAuto, m_params.remainderDivision);
    DDX_Text(pDX, kIdDupFillScale, m_params.scale);
    // Rotation goes through a separate member in degrees, because m_params.rotation stays in
    // radians.
    DDX_Text(pDX, kIdDupFillRotation, m_dRotation);
    DDX_Check(pDX, kIdDupFillKeepCodes, m_params.keepCodes);
}

BOOL CDupFillPage::OnInitDialog() {
    m_bPermit = 1;
    m_bCancelling = 0;
    ReplaceDlgItemWithEdit(this, kIdDupFillMaxStep, m_edits[0]);
    SetFillMaxStepLimits(m_edits[0]);
    ReplaceDlgItemWithEdit(this, kIdDupFillMinStep, m_edits[1]);
    SetFillMinStepLimits(m_edits[1]);
    ReplaceDlgItemWithEdit(this, kIdDupFillSpacing, m_edits[2]);
    SetEditLimits(m_edits[2], kDupFillLeastSpacing, kDupFillMostLength, kFillSheetDensitySpin);
    ReplaceDlgItemWithEdit(this, kIdDupFillStep, m_edits[3]);
    SetEditLimits(m_edits[3], kDupFillLeastStep, kDupFillMostLength, kFillSheetStepSpin);
    ReplaceDlgItemWithEdit(this, kIdDupFillRotation, m_edits[4]);
    SetEditLimits(m_edits[4], -kDupFillMostTurn, kDupFillMostTurn, kDupFillTurnSpin);
    ReplaceDlgItemWithEdit(this, kIdDupFillScale, m_edits[5]);
    SetEditLimits(m_edits[5], kDupFillLeastScale, kDupFillMostLength, kFillSheetStepSpin);
    // Brings the stored rotation into one turn for display: -pi/2 gives -90 and then 270. This
    // must happen before the base initialisation, which shows m_dRotation. Rounding can still lift
    // 359.997 to 360, which OnOK folds back to 0.
    double degrees = std::fmod(m_params.rotation / RecordRadiansPerDegree(), kDupFillFullCircle);
    if (degrees < 0.0) degrees += kDupFillFullCircle;
    RoundToDecimals(degrees, 2);
    m_dRotation = degrees;
    // This rounds the working copy itself, so OK stores the rounded scale: 1.23456 becomes 1.2346.
    RoundToDecimals(m_params.scale, 4);
    // A stored value outside 0 to 3 is pulled to the nearest entry, so 7 selects the last one and
    // the list never opens without a selection.
    m_nMirror = std::clamp(m_params.mirror, 0, kDupFillMirrors - 1);
    CBasePage::OnInitDialog();
    // The combo box is attached only by the exchange that has just run. The position of an entry
    // is the stored mirror value, so the strings must be added in this order and the box must not
    // sort them.
    m_mirror.ResetContent();
    m_mirror.AddString(LoadResString(kIdsDupFillNoMirror, 0));
    m_mirror.AddString(LoadResString(kIdsDupFillMirror, 0));
    // The last two entries share one resource string and differ only in the digit added to it.
    for (const char* n : {"1", "2"}) m_mirror.AddString(LoadResString(kIdsDupFillAlternate, 0) + n);
    m_mirror.SetCurSel(m_nMirror);
    return TRUE;
}

void CDupFillPage::OnOK() {
    CBasePage::OnOK();
    if (!UpdateData(TRUE)) return;
    m_params.rotation = DupFillWholeTurnRemainder(m_dRotation * RecordRadiansPerDegree());
    // GetCurSel returns -1 when nothing is selected, and the clamp turns that into 0, the entry
    // without mirroring.
    m_params.mirror = std::clamp(m_mirror.GetCurSel(), 0, kDupFillMirrors - 1);
    // The whole record is replaced, including fields this page does not show. Those hold the
    // values copied when the sheet was built, so a change made to the object's record in the
    // meantime would be overwritten.
    if (m_pObject) m_pObject->m_params = m_params;
}

void CDupFillPage::OnReset() {
    for (CDoubleEdit& edit : m_edits) edit.m_bCheckArmed = 0;
    CBasePage::OnReset();
}

namespace {

// The pages of the copy-fill and motif-fill sheets, which differ only in
// the fill's own first page: that page (with a copy of the fill's record),
// the link-line page and, for an object of a design, the general, outline
// and motif pages.
template <class Sheet, class Fill, auto OwnPage>
void AddMotifBasedFillPages(Sheet& self) {
    using R = FillRow<Sheet>;
    // The template keyword is needed because the type of self depends on Sheet. OwnPage is a
    // pointer to member fixed at compile time, which lets the lambdas use it without capturing
    // anything.
    self.template AddPages<Sheet>(
        self, {R{PageWhen::Always, [](Sheet& s) -> CPropertyPage& { return s.*OwnPage; },
                 [](Sheet& s, const SheetContext& c) {
                     s.m_pObject = c.object;
                     auto* fill = dynamic_cast<Fill*>(c.object);
                     // An object of another type leaves the page with its constructor's values and
                     // a null m_pObject, so OK writes nothing.
                     if (!fill) return;
                     (s.*OwnPage).m_pObject = fill;
                     (s.*OwnPage).m_params = fill->m_params;
                     BindSharedStitchPages(s, c);
                     // The motif page is part of the sheet only when the flag is 0, so the pattern
                     // is fetched only in that case.
                     if (c.flag != 0) return;
                     s.m_motifPage.m_pMotif = fill->GetMotifPattern();
                 }},
               R{PageWhen::Always, [](Sheet& s) -> CPropertyPage& { return s.m_linkPage; }},
               R{PageWhen::FlagZero, [](Sheet& s) -> CPropertyPage& { return s.m_generalPage; }},
               R{PageWhen::FlagZero, [](Sheet& s) -> CPropertyPage& { return s.m_outlinePage; }},
               R{PageWhen::FlagZero, [](Sheet& s) -> CPropertyPage& { return s.m_motifPage; }}});
}

}  // namespace

CDupFillSheet::CDupFillSheet(CWnd* parent, CObject* object, int value, int flag)
    : CObjectSheet({kDupFillCaption, "DupFillSheet_nStartPage", true}, parent, {object, value, flag}) {
    // The member pointer must name the sheet's page for this same fill type, since the setup
    // assigns the fill and its record straight to that page.
    AddMotifBasedFillPages<CDupFillSheet, CDupFill, &CDupFillSheet::m_dupFillPage>(*this);
}

// ---------------------------------------------------------------- motif fill

namespace {
constexpr UINT kIdMotifFillMaxStep = 1005, kIdMotifFillMinStep = 1003;
constexpr UINT kIdMotifFillStep = 1076, kIdMotifFillInset = 1075;
constexpr UINT kIdMotifFillClip = 1078, kIdMotifFillStopRotation = 1077;
constexpr double kMotifFillLeastUnderlay = 0.1;
}  // namespace

IMPLEMENT_DYNCREATE(CMotifFillPage, CPropertyPage)

CMotifFillPage::CMotifFillPage() : CBasePage(IDD) {
    // Stands until the sheet's setup copies in the record of a real object. Both switches start
    // checked.
    m_params.maxStep = m_params.minStep = m_params.underlayInset = m_params.underlayStep = 0.0;
    m_params.clip = m_params.stopRotation = 1;
}

// All six values are exchanged directly with the working copy, so no conversion is needed on
// opening or on OK.
void CMotifFillPage::DoDataExchange(CDataExchange* pDX) {
    CBasePage::DoDataExchange(pDX);
    DDX_Text(pDX, kIdMotifFillMaxStep, m_params.maxStep);
    DDX_Text(pDX, kIdMotifFillMinStep, m_params.minStep);
    DDX_Text(pDX, kIdMotifFillInset, m_params.underlayInset);
    DDX_Text(pDX, kIdMotifFillStep, m_params.underlayStep);
    DDX_Check(pDX, kIdMotifFillClip, m_params.clip);
    DDX_Check(pDX, kIdMotifFillStopRotation, m_params.stopRotation);
}

BOOL CMotifFillPage::OnInitDialog() {
    m_bPermit = 1;
    m_bCancelling = 0;
    ReplaceDlgItemWithStitchLengthEdit(this, kIdMotifFillMaxStep, m_edits[0]);
    SetFillMaxStepLimits(m_edits[0]);
    ReplaceDlgItemWithStitchLengthEdit(this, kIdMotifFillMinStep, m_edits[1]);
    SetFillMinStepLimits(m_edits[1]);
    // Edits 2 and 3 are the underlay step and the underlay inset. Both are held to 0.1 to 12.7,
    // unlike the tatami page, where the underlay lengths keep the default limits of the edit.
    ReplaceDlgItemWithEdit(this, kIdMotifFillStep, m_edits[2]);
    SetEditLimits(m_edits[2], kMotifFillLeastUnderlay, kFillSheetMostDensity, kFillSheetDensitySpin);
    ReplaceDlgItemWithEdit(this, kIdMotifFillInset, m_edits[3]);
    SetEditLimits(m_edits[3], kMotifFillLeastUnderlay, kFillSheetMostDensity, kFillSheetDensitySpin);
    CBasePage::OnInitDialog();
    return TRUE;
}

void CMotifFillPage::OnOK() {
    CBasePage::OnOK();
    // A failed exchange may already have changed part of the working copy, but the object is
    // untouched because the record is copied over only after success.
    if (!UpdateData(TRUE) || !m_pObject) return;
    m_pObject->m_params = m_params;
}

void CMotifFillPage::OnReset() {
    for (CDoubleEdit& edit : m_edits) edit.m_bCheckArmed = 0;
    CBasePage::OnReset();
}

CMotifFillSheet::CMotifFillSheet(CWnd* parent, CObject* object, int value, int flag)
    : CObjectSheet({kMotifFillCaption, "MotifFillSheet_nStartPage", true}, parent, {object, value, flag}) {
    // Uses the same page table as the copy fill, so a change in that helper affects both sheets.
    AddMotifBasedFillPages<CMotifFillSheet, CMotifFill, &CMotifFillSheet::m_motifFillPage>(*this);
}
