// The general, snap, hit-test and link-line pages of the options.
#include <cmath>
#include <cstring>

#include "foundation/restext.h"
#include "foundation/units.h"
#include "platform/win/dialogs/ddx.h"
#include "platform/win/winapp.h"
#include "stitchobjects/tape.h"
#include "ui/options/optionpages.h"
#include "ui/sheets/stylepages.h"

namespace {

// ---------------------------------------------------------------- general

constexpr int kIdCursorSlots = 1371, kIdCursorTypes = 1372, kIdCursorValue = 1020;
constexpr int kIdCursorLabel = 1376, kIdCursorUnit = 1377;
constexpr int kIdNoCursor = 3667, kIdCircle = 3603, kIdSquare = 4392, kIdCone = 4394, kIdMillimetres = 3813;
// Shape and size source of the cursor types 1..8.
constexpr int kCursorShape[COptionPage::kCursorTypes] = {0, kIdCircle, kIdCircle, kIdCircle, kIdCircle,
                                                         kIdCircle, kIdSquare, kIdCone, kIdCone};
// Both tables are indexed by the cursor type, so they must keep the same order. Entry 0 is only a
// filler: CursorTypeText answers type 0 with its own text before it reads either table.
constexpr int kCursorSource[COptionPage::kCursorTypes] = {0, 4387, 4388, 4389, 4390, 4391, 4393, 4395, 4396};
// The types that take a typed-in value. Types 1 and 6 take a size in millimetres and type 8 a
// plain number; for the other types ShowCursorSlot disables the value edit.
constexpr int kCursorRadius = 1, kCursorSide = 6, kCursorConeNumber = 8;
constexpr double kCursorSizeMax = 9999.9, kConeMax = 15;

// Control id, allowed range, spin step and number of decimals of one numeric edit. OnInitDialog
// hands these to SetUpGeneralEdit, and DoDataExchange uses the id alone.
struct GeneralEditRow {
    int id;
    double min, max, step;
    int decimals;
};
// In the order of COptionPage's edit members.
constexpr GeneralEditRow kGeneralEdits[12] = {
    {1006, 0.3, 1.5, 0.01, 2}, {1007, 0.1, 0.3, 0.01, 2}, {1008, 0.2, 1.5, 0.01, 2}, {1012, 0.2, 2.0, 0.01, 2},
    {1010, 5, 50, 1, 0},       {1011, 2, 5, 1, 0},        {1013, 2, 6, 1, 0},        {1009, 20, 60, 1, 0},
    {1014, 0, 1000, 0.1, 2},   {1016, 0, 1000, 0.1, 2},   {1015, 0, 1000, 0.1, 2},   {1017, 0, 1000, 0.1, 2}};

// Pairs row i of kGeneralEdits with the page member it edits. The two lists are matched by
// position only, so a row inserted or moved in one must be inserted or moved in the other. For
// example, row 4 is control 1010 with range 5 to 50, and it edits m_dLineScrollSize. The index is
// not checked; callers pass 0 to 11.
double* GeneralEditValue(COptionPage& p, int i) {
    double* values[12] = {&p.m_dCurStitchPointSize, &p.m_dStitchPointSize, &p.m_dCodeSPointSize,
                          &p.m_dEmbStartSPointSize, &p.m_dLineScrollSize,  &p.m_dShapeHandW2,
                          &p.m_dGenHandW2,          &p.m_dGuideLineSolidLen, &p.m_dSmallMoveDeltax,
                          &p.m_dSmallMoveDeltay,    &p.m_dArrowCopyDeltax, &p.m_dArrowCopyDeltay};
    return values[i];
}

// ---------------------------------------------------------------- snap, hit

constexpr int kIdSnapGrid = 1014, kIdSnapGuide = 1016, kIdSnapObject = 1015, kIdSnap3P = 1017;
constexpr int kIdSnapGridEdit = 1003, kIdSnapGuideEdit = 1005, kIdSnapObjectEdit = 1004;
// One range serves the three snap distances, which are edited as whole numbers.
constexpr double kSnapMin = 1, kSnapMax = 50;

constexpr int kIdHitTick = 1012, kIdHitCurve = 1008, kIdHitStitch = 1017;
// This id starts a radio group: DDX_Radio turns the checked button into an index counted from the
// first button.
constexpr int kIdHitObjectMode = 1112, kIdHitRunIn = 1358, kIdHitRunOutline = 1359;
// The four mode buttons must have consecutive ids, because OnStitchPointMode loops from the first
// to the last and takes the distance from the first as the mode.
constexpr int kIdHitStitchMode = 1116, kIdHitStitchModeLast = 1119;
constexpr int kIdRectRightToLeft = 1357, kIdWithIntersect = 1353, kIdByOutline = 1354, kIdByStitch = 1355;
constexpr int kIdWithIntersectSP = 1356;

// ---------------------------------------------------------------- link line

constexpr int kIdLinkColorNeedle = 1086, kIdLinkColorLine = 1085, kIdLinkHead = 1087, kIdLinkTail = 1088;
constexpr int kIdLinkGlobal = 1113, kIdLinkParams = 1114, kIdLinkCut = 1115;

// A control that is not in the dialog template is skipped, so callers need not test for it.
void EnableItem(CWnd* page, int id, bool on) {
    if (CWnd* w = page->GetDlgItem(id)) w->EnableWindow(on ? TRUE : FALSE);
}

}  // namespace

// ================================================================ general

BEGIN_MESSAGE_MAP(COptionPage, CBasePage)
ON_CBN_SELCHANGE(kIdCursorSlots, &COptionPage::OnSelectCursorSlot)
ON_CBN_SELCHANGE(kIdCursorTypes, &COptionPage::OnSelectCursorType)
ON_EN_CHANGE(kIdCursorValue, &COptionPage::OnCursorValueChange)
END_MESSAGE_MAP()

COptionPage::COptionPage()
    : CBasePage(IDD),
      m_dCurStitchPointSize(m_CurStitchPointSize * g_dDesignUnitMM),
      m_dStitchPointSize(::m_StitchPointSize * g_dDesignUnitMM),
      m_dCodeSPointSize(::m_CodeSPointSize * g_dDesignUnitMM),
      m_dEmbStartSPointSize(::m_EmbStartSPointSize * g_dDesignUnitMM),
      m_dLineScrollSize(::m_LineScrollSize),
      m_dShapeHandW2(::m_nShapeHandW2),
      m_dGenHandW2(::m_nGenHandW2),
      m_dGuideLineSolidLen(::m_nGuideLineSolidLen),
      m_dSmallMoveDeltax(::m_dSmallMoveDeltax),
      m_dSmallMoveDeltay(::m_dSmallMoveDeltay),
      m_dArrowCopyDeltax(g_dArrowCopyDeltax),
      m_dArrowCopyDeltay(g_dArrowCopyDeltay),
      m_bObjOrderFrontAsListHead(::m_bObjOrderFrontAsListHead),
      m_bZoomBrowseObject(::m_bZoomBrowseObject),
      m_bCenterBrowseObject(::m_bCenterBrowseObject),
      m_bAutoVisibleWhenBrowseStitch(g_bAutoVisibleWhenBrowseStitch),
      m_bKeepStitchNumber(g_bKeepStitchNumber),
      m_bSaveAttrBarValue(g_bSaveAttrBarValue),
      m_bPeculiarVersion(g_bPeculiarVersion),
      m_bPeculiarVersion1(g_bPeculiarVersion1) {
    // The page works on its own copies of the slots. The globals stay as they are until OnOK, so
    // cancelling needs no undo.
    std::memcpy(m_cursorTypes, g_iUserCursorInfoType, sizeof(m_cursorTypes));
    std::memcpy(m_cursorValues, g_dUserCursorInfoValue, sizeof(m_cursorValues));
    // Checked here because the types are used as list indexes by the page, and once more in OnOK
    // before the slots are stored.
    ValidateUserCursorInfo(m_cursorTypes, m_cursorValues, true);
}

// Builds the list text from two resource strings, shape first. Type 7, for example, joins strings
// 4394 and 4395 with a colon. Type 0 and types outside the tables give the "no cursor" text, which
// also keeps the array reads in range.
CString COptionPage::CursorTypeText(int type) {
    if (type <= 0 || type >= kCursorTypes) return LoadResString(kIdNoCursor, 0);
    return LoadResString(kCursorShape[type], 0) + ":" + LoadResString(kCursorSource[type], 0);
}

void COptionPage::DoDataExchange(CDataExchange* pDX) {
    CBasePage::DoDataExchange(pDX);
    // The loop relies on kGeneralEdits and GeneralEditValue being in the same order; a mismatch
    // would load and save values through the wrong controls.
    for (int i = 0; i < 12; ++i) DDX_Text(pDX, kGeneralEdits[i].id, *GeneralEditValue(*this, i));
    DDX_Check(pDX, 1164, m_bObjOrderFrontAsListHead);
    DDX_Check(pDX, 1165, m_bZoomBrowseObject);
    DDX_Check(pDX, 1166, m_bCenterBrowseObject);
    DDX_Check(pDX, 1167, m_bAutoVisibleWhenBrowseStitch);
    DDX_Check(pDX, 1169, m_bKeepStitchNumber);
    DDX_Check(pDX, 1170, m_bSaveAttrBarValue);
    DDX_Check(pDX, 1168, m_bPeculiarVersion);
    DDX_Check(pDX, 1171, m_bPeculiarVersion1);
}

// Fills the lists and sets up the edits before m_bReady goes to 1, since the change handlers do
// nothing until then.
BOOL COptionPage::OnInitDialog() {
    CBasePage::OnInitDialog();
    for (int i = 0; i < 12; ++i) {
        const GeneralEditRow& r = kGeneralEdits[i];
        SetUpGeneralEdit(this, r.id, m_edits[i], r.min, r.max, r.step, r.decimals, GeneralEditValue(*this, i));
    }
    FillCursorTypes();
    FillCursorSlots();
    ReplaceDlgItemWithEdit(this, kIdCursorValue, m_editCursorValue);
    m_bReady = 1;
    if (auto* slots = static_cast<CComboBox*>(GetDlgItem(kIdCursorSlots))) slots->SetCurSel(0);
    // Called by hand because SetCurSel sends no selection message. It returns at once while
    // m_bReady is 0, so it has to come after the flag is set.
    OnSelectCursorSlot();
    return TRUE;
}

// Adds the types in ascending order so that a row's index is the type number. OnSelectCursorSlot
// and OnSelectCursorType depend on this, so the list must not be sorted.
void COptionPage::FillCursorTypes() {
    auto* types = static_cast<CComboBox*>(GetDlgItem(kIdCursorTypes));
    if (!types) return;
    types->ResetContent();
    for (int t = 0; t < kCursorTypes; ++t) types->AddString(CursorTypeText(t));
}

// One row per slot, in slot order, showing the type the slot holds. CurrentSlot takes the row
// index as the slot number.
void COptionPage::FillCursorSlots() {
    auto* slots = static_cast<CComboBox*>(GetDlgItem(kIdCursorSlots));
    if (!slots) return;
    slots->ResetContent();
    for (int type : m_cursorTypes) slots->AddString(CursorTypeText(type));
}

// Gives an index that is valid for m_cursorTypes and m_cursorValues in every case: without a list
// or a selection, GetCurSel's -1 falls back to slot 0.
int COptionPage::CurrentSlot() {
    auto* slots = static_cast<CComboBox*>(GetDlgItem(kIdCursorSlots));
    const int sel = slots ? slots->GetCurSel() : -1;
    return sel >= 0 && sel < kUserCursorInfoCount ? sel : 0;
}

void COptionPage::OnSelectCursorSlot() {
    if (!m_bReady) return;
    // While the controls are being loaded the flag is 0, so a change message from the value edit
    // cannot be taken for typing and written back into the slot.
    m_bReady = 0;
    if (auto* types = static_cast<CComboBox*>(GetDlgItem(kIdCursorTypes)))
        types->SetCurSel(m_cursorTypes[CurrentSlot()]);
    ShowCursorSlot();
    m_bReady = 1;
}

// Stores the chosen type in the current slot, renews that slot's row, then adapts the value
// controls to the new type. The slot's number is kept when the type changes, so it may take on
// another meaning, such as millimetres before and a cone number after.
void COptionPage::OnSelectCursorType() {
    if (!m_bReady) return;
    m_bReady = 0;
    auto* types = static_cast<CComboBox*>(GetDlgItem(kIdCursorTypes));
    auto* slots = static_cast<CComboBox*>(GetDlgItem(kIdCursorSlots));
    // Read before the row is deleted: deleting the selected row clears the selection, and
    // CurrentSlot would then answer 0.
    const int slot = CurrentSlot();
    const int type = types ? types->GetCurSel() : -1;
    if (type >= 0 && type < kCursorTypes) {
        m_cursorTypes[slot] = type;
        if (slots) {
            // A combo box cannot change a row's text in place, so the row is removed and inserted
            // again at the same index, then selected anew.
            slots->DeleteString(slot);
            slots->InsertString(slot, CursorTypeText(type));
            slots->SetCurSel(slot);
        }
    }
    ShowCursorSlot();
    m_bReady = 1;
}

// Sets up label, unit, limits and value for the current slot's type. Type 1 gets a label, a
// millimetre unit and 0 to 9999.9 in steps of 0.1; type 8 gets a label, no unit and 0 to 15 in
// whole steps. For type 3 the edit is disabled and both texts are emptied. Callers clear m_bReady
// around the call.
void COptionPage::ShowCursorSlot() {
    const int slot = CurrentSlot();
    const int type = m_cursorTypes[slot];
    const bool sized = type == kCursorRadius || type == kCursorSide;
    const bool cone = type == kCursorConeNumber;
    EnableItem(this, kIdCursorValue, sized || cone);
    EnableItem(this, kIdCursorLabel, sized || cone);
    EnableItem(this, kIdCursorUnit, sized);
    // The table is read only for types 1, 6 and 8, so the type needs no range check here.
    SetDlgItemText(kIdCursorLabel, sized || cone ? LoadResString(kCursorSource[type], 0) + ":" : CString());
    SetDlgItemText(kIdCursorUnit, sized ? LoadResString(kIdMillimetres, 0) : CString());
    if (cone) {
        m_editCursorValue.SetLimits(0, kConeMax, 0);
        m_editCursorValue.m_dSpinStep = 1;
    } else {
        m_editCursorValue.SetLimits(0, kCursorSizeMax, 2);
        m_editCursorValue.m_dSpinStep = 0.1;
    }
    // Comes after the limits and the step, so the value goes into an edit that is already set up
    // for this type.
    m_editCursorValue.SetValue(&m_cursorValues[slot]);
}

// Copies what is typed into the current slot straight away, so switching to another slot does not
// lose it.
void COptionPage::OnCursorValueChange() {
    if (!m_bReady) return;
    m_bReady = 0;
    m_cursorValues[CurrentSlot()] = m_editCursorValue.GetWindowDouble();
    m_bReady = 1;
}

// Writes the page's values to the program's settings. If the exchange with the controls fails, it
// returns before anything is stored and the base OnOK is not reached. A page without a window
// skips the exchange and stores the values its members hold.
void COptionPage::OnOK() {
    if (GetSafeHwnd() && !UpdateData(TRUE)) return;
    // The constructor multiplied these sizes by g_dDesignUnitMM, so dividing restores design
    // units: with a unit of 0.1 mm, 0.5 mm would become 5. Where a global has the same name as a
    // member, the leading :: is essential, because without it the member would be assigned to
    // itself. The casts to int cut off a fraction rather than round it.
    m_CurStitchPointSize = m_dCurStitchPointSize / g_dDesignUnitMM;
    ::m_StitchPointSize = m_dStitchPointSize / g_dDesignUnitMM;
    ::m_CodeSPointSize = m_dCodeSPointSize / g_dDesignUnitMM;
    ::m_EmbStartSPointSize = m_dEmbStartSPointSize / g_dDesignUnitMM;
    ::m_LineScrollSize = static_cast<int>(m_dLineScrollSize);
    ::m_nShapeHandW2 = static_cast<int>(m_dShapeHandW2);
    ::m_nGenHandW2 = static_cast<int>(m_dGenHandW2);
    ::m_nGuideLineSolidLen = static_cast<int>(m_dGuideLineSolidLen);
    ::m_dSmallMoveDeltax = m_dSmallMoveDeltax;
    ::m_dSmallMoveDeltay = m_dSmallMoveDeltay;
    g_dArrowCopyDeltax = m_dArrowCopyDeltax;
    g_dArrowCopyDeltay = m_dArrowCopyDeltay;
    ::m_bObjOrderFrontAsListHead = m_bObjOrderFrontAsListHead;
    ::m_bZoomBrowseObject = m_bZoomBrowseObject;
    ::m_bCenterBrowseObject = m_bCenterBrowseObject;
    g_bAutoVisibleWhenBrowseStitch = m_bAutoVisibleWhenBrowseStitch;
    g_bKeepStitchNumber = m_bKeepStitchNumber;
    g_bSaveAttrBarValue = m_bSaveAttrBarValue;
    g_bPeculiarVersion = m_bPeculiarVersion;
    g_bPeculiarVersion1 = m_bPeculiarVersion1;
    // Runs before the comparison, so that the values compared and stored are the checked ones.
    ValidateUserCursorInfo(m_cursorTypes, m_cursorValues, true);
    bool changed = false;
    for (int i = 0; i < kUserCursorInfoCount; ++i) {
        // The comparison must come before the two assignments below, which make both sides equal.
        // Once one slot differs, the result stays true while the remaining slots are still copied.
        changed = changed || g_iUserCursorInfoType[i] != m_cursorTypes[i] ||
                  g_dUserCursorInfoValue[i] != m_cursorValues[i];
        g_iUserCursorInfoType[i] = m_cursorTypes[i];
        g_dUserCursorInfoValue[i] = m_cursorValues[i];
    }
    // Only a change in the cursor slots asks for a repaint here; the other settings are stored
    // without one.
    if (changed)
        if (CWnd* main = AfxGetMainWnd(); main && main->GetSafeHwnd()) main->Invalidate();
    CBasePage::OnOK();
}

// ================================================================ snap

BEGIN_MESSAGE_MAP(COptionSnapPage, CBasePage)
ON_BN_CLICKED(kIdSnapGrid, &COptionSnapPage::UpdateEnabling)
ON_BN_CLICKED(kIdSnapGuide, &COptionSnapPage::UpdateEnabling)
ON_BN_CLICKED(kIdSnapObject, &COptionSnapPage::UpdateEnabling)
END_MESSAGE_MAP()

COptionSnapPage::COptionSnapPage()
    : CBasePage(IDD),
      m_bSnapToGrid(m_bMaxLenSnapToGrid),
      m_bSnapToGuideLine(m_bMaxLenSnapToGuideLine),
      m_bSnapToObject(m_bMaxLenSnapToObject),
      m_bSnap3PCutCurve(g_bSnap3PCutCurve),
      m_dSnapToGrid(m_MaxLenSnapToGrid),
      m_dSnapToGuideLine(m_MaxLenSnapToGuideLine),
      m_dSnapToObject(m_MaxLenSnapToObject) {}

// The switches and the distances are exchanged independently, so a distance is kept even while its
// switch is off.
void COptionSnapPage::DoDataExchange(CDataExchange* pDX) {
    CBasePage::DoDataExchange(pDX);
    DDX_Check(pDX, kIdSnapGrid, m_bSnapToGrid);
    DDX_Check(pDX, kIdSnapGuide, m_bSnapToGuideLine);
    DDX_Check(pDX, kIdSnapObject, m_bSnapToObject);
    DDX_Check(pDX, kIdSnap3P, m_bSnap3PCutCurve);
    DDX_Text(pDX, kIdSnapGridEdit, m_dSnapToGrid);
    DDX_Text(pDX, kIdSnapGuideEdit, m_dSnapToGuideLine);
    DDX_Text(pDX, kIdSnapObjectEdit, m_dSnapToObject);
}

BOOL COptionSnapPage::OnInitDialog() {
    CBasePage::OnInitDialog();
    SetUpGeneralEdit(this, kIdSnapGridEdit, m_edits[0], kSnapMin, kSnapMax, 1, 0, &m_dSnapToGrid);
    SetUpGeneralEdit(this, kIdSnapGuideEdit, m_edits[1], kSnapMin, kSnapMax, 1, 0, &m_dSnapToGuideLine);
    SetUpGeneralEdit(this, kIdSnapObjectEdit, m_edits[2], kSnapMin, kSnapMax, 1, 0, &m_dSnapToObject);
    // Comes last because it reads the check boxes, which must already show the members' values.
    UpdateEnabling();
    return TRUE;
}

// Serves as click handler for the three switches as well as for the first display. It asks the
// buttons and not the members, since a click does not change the members before the next
// UpdateData.
void COptionSnapPage::UpdateEnabling() {
    EnableItem(this, kIdSnapGridEdit, IsDlgButtonChecked(kIdSnapGrid) != 0);
    EnableItem(this, kIdSnapGuideEdit, IsDlgButtonChecked(kIdSnapGuide) != 0);
    EnableItem(this, kIdSnapObjectEdit, IsDlgButtonChecked(kIdSnapObject) != 0);
}

void COptionSnapPage::OnOK() {
    if (GetSafeHwnd() && !UpdateData(TRUE)) return;
    m_bMaxLenSnapToGrid = m_bSnapToGrid;
    m_bMaxLenSnapToGuideLine = m_bSnapToGuideLine;
    m_bMaxLenSnapToObject = m_bSnapToObject;
    g_bSnap3PCutCurve = m_bSnap3PCutCurve;
    // The globals take whole numbers; a fraction is cut off, so 7.9 would be stored as 7.
    m_MaxLenSnapToGrid = static_cast<int>(m_dSnapToGrid);
    m_MaxLenSnapToGuideLine = static_cast<int>(m_dSnapToGuideLine);
    m_MaxLenSnapToObject = static_cast<int>(m_dSnapToObject);
    CBasePage::OnOK();
}

// ================================================================ hit

BEGIN_MESSAGE_MAP(COptionHitPage, CBasePage)
ON_BN_CLICKED(kIdHitStitchMode, &COptionHitPage::OnStitchPointMode)
ON_BN_CLICKED(kIdHitStitchMode + 1, &COptionHitPage::OnStitchPointMode)
ON_BN_CLICKED(kIdHitStitchMode + 2, &COptionHitPage::OnStitchPointMode)
ON_BN_CLICKED(kIdHitStitchModeLast, &COptionHitPage::OnStitchPointMode)
ON_BN_CLICKED(kIdWithIntersect, &COptionHitPage::OnIntersectSwitch)
ON_BN_CLICKED(kIdRectRightToLeft, &COptionHitPage::OnIntersectSwitch)
END_MESSAGE_MAP()

COptionHitPage::COptionHitPage()
    : CBasePage(IDD),
      m_dMouseSingleTickW2(m_nMouseSingleTickW2),
      m_dCurveHitW2(m_nCurveHitW2),
      m_dStitchPointHitW2(m_nStitchPointHitW2),
      m_nHitObjectMode(::m_nHitObjectMode),
      m_nHitStitchPointMode(::m_nHitStitchPointMode),
      m_bHitRunObjInByOutline(g_bHitRunObjInByOutline),
      m_bHitRunObjOutlineByStitch(g_bHitRunObjOutlineByStitch),
      m_bRectPickRightToLeftMode(g_bRectPickRightToLeftMode),
      m_bWithIntersect(g_ppoData.bWithIntersect),
      m_nByStitchLine(g_ppoData.bByStitchLine ? 1 : 0),
      m_bWithIntersectSP(g_ppoData.bWithIntersectSP) {}

void COptionHitPage::DoDataExchange(CDataExchange* pDX) {
    CBasePage::DoDataExchange(pDX);
    DDX_Text(pDX, kIdHitTick, m_dMouseSingleTickW2);
    DDX_Text(pDX, kIdHitCurve, m_dCurveHitW2);
    DDX_Text(pDX, kIdHitStitch, m_dStitchPointHitW2);
    // The radio members hold an index counted from the named button: kIdByOutline gives 0 and
    // kIdByStitch gives 1 in m_nByStitchLine below.
    DDX_Radio(pDX, kIdHitObjectMode, m_nHitObjectMode);
    DDX_Check(pDX, kIdHitRunIn, m_bHitRunObjInByOutline);
    DDX_Check(pDX, kIdHitRunOutline, m_bHitRunObjOutlineByStitch);
    DDX_Radio(pDX, kIdHitStitchMode, m_nHitStitchPointMode);
    DDX_Check(pDX, kIdRectRightToLeft, m_bRectPickRightToLeftMode);
    DDX_Check(pDX, kIdWithIntersect, m_bWithIntersect);
    DDX_Radio(pDX, kIdByOutline, m_nByStitchLine);
    DDX_Check(pDX, kIdWithIntersectSP, m_bWithIntersectSP);
}

// Each edit has its own upper limit, 8, 4 and 50, above a common lower limit of 2. UpdateEnabling
// follows the setup and works from the members, which hold the stored modes at this point.
BOOL COptionHitPage::OnInitDialog() {
    CBasePage::OnInitDialog();
    SetUpGeneralEdit(this, kIdHitCurve, m_edits[0], 2, 8, 1, 0, &m_dCurveHitW2);
    SetUpGeneralEdit(this, kIdHitTick, m_edits[1], 2, 4, 1, 0, &m_dMouseSingleTickW2);
    SetUpGeneralEdit(this, kIdHitStitch, m_edits[2], 2, 50, 1, 0, &m_dStitchPointHitW2);
    UpdateEnabling();
    return TRUE;
}

// Shared by the four mode buttons. It takes the mode from the checked id, so 1118 gives 2, and if
// none is checked the old mode stays. The member has to be updated here because UpdateEnabling
// reads it.
void COptionHitPage::OnStitchPointMode() {
    for (int id = kIdHitStitchMode; id <= kIdHitStitchModeLast; ++id)
        if (IsDlgButtonChecked(id)) m_nHitStitchPointMode = id - kIdHitStitchMode;
    UpdateEnabling();
}

// Fetches both switches from the controls, whichever was clicked, because UpdateEnabling looks at
// the members.
void COptionHitPage::OnIntersectSwitch() {
    m_bWithIntersect = IsDlgButtonChecked(kIdWithIntersect) ? 1 : 0;
    m_bRectPickRightToLeftMode = IsDlgButtonChecked(kIdRectRightToLeft) ? 1 : 0;
    UpdateEnabling();
}

// The stitch distance can be edited in modes 1 and 3 only. The choice between outline and stitch
// is open as soon as one of the two switches is on, and closed when both are off.
void COptionHitPage::UpdateEnabling() {
    EnableItem(this, kIdHitStitch, m_nHitStitchPointMode == 1 || m_nHitStitchPointMode == 3);
    const bool by = m_bWithIntersect || m_bRectPickRightToLeftMode;
    EnableItem(this, kIdByOutline, by);
    EnableItem(this, kIdByStitch, by);
}

void COptionHitPage::OnOK() {
    if (GetSafeHwnd() && !UpdateData(TRUE)) return;
    // The three distances are cut to whole numbers. The two modes after them share their names
    // with page members, so they need the :: to reach the globals.
    m_nMouseSingleTickW2 = static_cast<int>(m_dMouseSingleTickW2);
    m_nCurveHitW2 = static_cast<int>(m_dCurveHitW2);
    m_nStitchPointHitW2 = static_cast<int>(m_dStitchPointHitW2);
    ::m_nHitObjectMode = m_nHitObjectMode;
    ::m_nHitStitchPointMode = m_nHitStitchPointMode;
    g_bHitRunObjInByOutline = m_bHitRunObjInByOutline;
    g_bHitRunObjOutlineByStitch = m_bHitRunObjOutlineByStitch;
    g_bRectPickRightToLeftMode = m_bRectPickRightToLeftMode;
    g_ppoData.bWithIntersect = m_bWithIntersect;
    // Only index 1 counts as "by stitch"; index 0, and the -1 that DDX_Radio gives when neither
    // button is checked, are stored as 0.
    g_ppoData.bByStitchLine = m_nByStitchLine == 1 ? 1 : 0;
    g_ppoData.bWithIntersectSP = m_bWithIntersectSP;
    CBasePage::OnOK();
}

// ================================================================ link line

BEGIN_MESSAGE_MAP(COptionLinkPage, CPropertyPage)
ON_BN_CLICKED(kIdLinkColorNeedle, &COptionLinkPage::OnColorNeedle)
ON_BN_CLICKED(kIdLinkColorLine, &COptionLinkPage::OnColorLine)
ON_BN_CLICKED(kIdLinkHead, &COptionLinkPage::OnNeedleHead)
ON_BN_CLICKED(kIdLinkTail, &COptionLinkPage::OnNeedleTail)
ON_BN_CLICKED(kIdLinkGlobal, &COptionLinkPage::OnGlobalParams)
ON_BN_CLICKED(kIdLinkParams, &COptionLinkPage::OnSetParams)
END_MESSAGE_MAP()

COptionLinkPage::COptionLinkPage()
    : CPropertyPage(IDD),
      m_bStitchLinkLineCol(::m_bStitchLinkLineCol ? 1 : 0),
      m_bPostStitchLinkLineNeedle(::m_bPostStitchLinkLineNeedle ? 1 : 0),
      m_bGlobalLinkPara(::m_bGlobalLinkPara),
      m_bCutLinkLineWhenChgColor(g_bCutLinkLineWhenChgColor),
      m_link(g_linkLineParams) {}

// Only the two independent check boxes are exchanged. The colour and needle pairs live in the
// members, which the click handlers set and ShowFlags displays.
void COptionLinkPage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Check(pDX, kIdLinkGlobal, m_bGlobalLinkPara);
    DDX_Check(pDX, kIdLinkCut, m_bCutLinkLineWhenChgColor);
}

BOOL COptionLinkPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    // ShowFlags sets this button's check mark but never its enabled state, so it stays disabled
    // while the page is open.
    EnableItem(this, kIdLinkHead, false);
    ShowFlags();
    return TRUE;
}

// Draws each pair of buttons from a single flag, so exactly one of the two is checked. The
// parameter button follows m_bGlobalLinkPara, so that member has to be current before the call.
void COptionLinkPage::ShowFlags() {
    CheckDlgButton(kIdLinkColorNeedle, m_bStitchLinkLineCol ? 0 : 1);
    CheckDlgButton(kIdLinkColorLine, m_bStitchLinkLineCol ? 1 : 0);
    CheckDlgButton(kIdLinkHead, m_bPostStitchLinkLineNeedle ? 0 : 1);
    CheckDlgButton(kIdLinkTail, m_bPostStitchLinkLineNeedle ? 1 : 0);
    EnableItem(this, kIdLinkParams, m_bGlobalLinkPara != 0);
}

// Sets the flag instead of toggling it, so a second click on the same button changes nothing;
// ShowFlags then puts both check marks right. The other three handlers of these pairs work alike.
void COptionLinkPage::OnColorNeedle() {
    m_bStitchLinkLineCol = 0;
    ShowFlags();
}

void COptionLinkPage::OnColorLine() {
    m_bStitchLinkLineCol = 1;
    ShowFlags();
}

void COptionLinkPage::OnNeedleHead() {
    m_bPostStitchLinkLineNeedle = 0;
    ShowFlags();
}

void COptionLinkPage::OnNeedleTail() {
    m_bPostStitchLinkLineNeedle = 1;
    ShowFlags();
}

void COptionLinkPage::OnGlobalParams() {
    // Brings the new state of the check box into m_bGlobalLinkPara, which ShowFlags reads to
    // enable the parameter button.
    UpdateData(TRUE);
    ShowFlags();
}

// The sheet edits the parameters of a tape, so a temporary one carries the page's set in and out.
// After OK the result is only in m_link; the global set is written by OnOK.
void COptionLinkPage::OnSetParams() {
    CTape standIn;
    standIn.m_link = m_link;
    CLinkSheet sheet(this, &standIn);
    // A cancelled sheet may still have touched the stand-in.
    if (sheet.DoModal() == IDOK) m_link = standIn.m_link;
}

void COptionLinkPage::OnOK() {
    if (GetSafeHwnd() && !UpdateData(TRUE)) return;
    ::m_bStitchLinkLineCol = m_bStitchLinkLineCol ? 1 : 0;
    ::m_bPostStitchLinkLineNeedle = m_bPostStitchLinkLineNeedle ? 1 : 0;
    ::m_bGlobalLinkPara = m_bGlobalLinkPara;
    g_bCutLinkLineWhenChgColor = m_bCutLinkLineWhenChgColor;
    // Edited parameters reach the global set only if the box is ticked at this point; otherwise
    // the global set keeps its values.
    if (m_bGlobalLinkPara) g_linkLineParams = m_link;
    CPropertyPage::OnOK();
}
