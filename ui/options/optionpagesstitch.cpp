// The embroidery, punching, display and graphics pages of the options.
#include <algorithm>

#include "document/drawingdoc.h"
#include "document/objectparamset.h"
#include "foundation/profileaccess.h"
#include "foundation/restext.h"
#include "foundation/units.h"
#include "lettering/text.h"
#include "lettering/word.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/win/dialogs/ddx.h"
#include "platform/win/winapp.h"
#include "shell/objectproperties.h"
#include "ui/options/optionpages.h"
#include "ui/print/plottersheet.h"
#include "view/drawingview.h"

namespace {

// A control missing from the dialog template is passed over without a message, so callers need not
// test for it first.
void EnableOptionItem(CWnd* page, int id, bool on) {
    if (CWnd* w = page->GetDlgItem(id)) w->EnableWindow(on ? TRUE : FALSE);
}

// Picks the set that edits must reach: the main frame's own when there is a frame, the global one
// when there is none. It returns a reference, so the OnOK handlers write through it straight into
// the live set.
CObjectParamSet& ParamsInForce() {
    if (CMainFrame* frame = GetMainFrame()) return frame->GetObjectParams();
    return GetGlobalObjectParams();
}

// The property sheet of a default object, its main page alone, editing it
// in place.
void EditDefaultObject(CObject* object, CWnd* parent) {
    // The callers look the object up by a display name and pass the result on unchecked, so a null
    // default ends here and no sheet opens.
    if (!object) return;
    if (CMainFrame* frame = GetMainFrame()) frame->EditObjectProperties(object, 0, parent, 1, 0);
    else EditObjectProperties(object, parent, 0, 1);
}

// ---------------------------------------------------------------- embroidery

constexpr int kIdCompensation = 1119, kIdCompensationLen = 1115, kIdEvenSplit = 1293, kIdRandomSplit = 1294;
constexpr int kIdRandFactor = 1116, kIdStitchKinds = 1166, kIdEditStitchDefaults = 1167;
constexpr int kIdPasteGroup = 5308, kIdPasteShown = 5302, kIdSetDefaultPaste = 5303, kIdPasteDialogSwitch = 5305;
constexpr int kIdThreadLengthType = 1364, kIdThreadLengthTop = 1117, kIdThreadLengthBobbin = 1118;
// These five are string resources for LoadResString, not controls of the page.
constexpr int kIdPasteGroupText = 5178, kIdCurrent = 4408, kIdDefault = 4196;
constexpr int kIdCustom = 2041, kIdTypeLabel = 3264;
// The position in this table is the paste mode itself, and kPasteText runs parallel to it: mode 3
// is radio button 5276 with text 5171. Reordering one table alone mislabels the buttons, and
// reordering both changes what a stored nPasteTypeDfltT means.
constexpr int kPasteRadio[COptionEmbPage::kPasteModes] = {1180, 1182, 1181, 5276, 1170, 1171, 5304};
constexpr int kPasteText[COptionEmbPage::kPasteModes] = {5176, 5175, 5172, 5171, 5173, 5174, 5177};
// The combo box is filled in this order, which is not numeric: 212 follows 202, and 223 stands
// between 217 and 218. The handler finds the type again by name, so the order can change freely.
constexpr int kStitchKinds[] = {200, 201, 202, 212, 203, 204, 205, 206, 207, 208, 209, 210,
                                211, 213, 214, 215, 216, 217, 223, 218, 219, 220, 221};

// ---------------------------------------------------------------- punching

constexpr int kIdPunchMode = 1016, kIdRunAfterInput = 1171;
// The switches of the punching page, in the order of COptionPunchPage::m_values.
struct PunchSwitch {
    // Control id of the check box on the punching page.
    int id;
    // The int in the global parameters that the box shows and sets; a null pointer marks the end
    // of the table.
    int EmbroiderySysParams::*field;
};
// Fifteen switches and a closing row. The loops stop at the null field, not at the array size, so
// a new switch goes before the last row, and both this size and m_values must have room for it.
constexpr PunchSwitch kPunchSwitches[16] = {
    {1169, &EmbroiderySysParams::bCreateDefaultDirection},
    {1172, &EmbroiderySysParams::bSatinEntryPt},
    {1180, &EmbroiderySysParams::bSatinVectorTexture},
    {1181, &EmbroiderySysParams::bDupFillAutoAdjStepSpace},
    {1171, &EmbroiderySysParams::bRunAfterInputOther},
    {1174, &EmbroiderySysParams::bRunLineAfterInputOther},
    {1176, &EmbroiderySysParams::bRestoreCurveTypeWhenReturn},
    {1177, &EmbroiderySysParams::bRButtonToggle},
    {1168, &EmbroiderySysParams::bInstantCreateStitch},
    {1170, &EmbroiderySysParams::bKeepDefaultEntry},
    {1323, &EmbroiderySysParams::bReCreateStitch_Mirror},
    {1175, &EmbroiderySysParams::bReCreateStitch_Rotate},
    {1173, &EmbroiderySysParams::bDivideObjWhenDelSP},
    {1178, &EmbroiderySysParams::bWSES_ShowKeyPt},
    {1179, &EmbroiderySysParams::bWSES_ShowEmbRect},
    {0, nullptr}};

// ---------------------------------------------------------------- display

constexpr int kIdMonitorSizes = 1002, kIdDoubleBuffer = 1280, kIdZoomHistory = 1333, kIdInches = 4365;
constexpr const char* kMonitorInches[CMonitorPage::kSizes] = {"13", "14", "15", "17", "19", "20", "21", "28", "29"};
// Stored monitor type for each entry of kMonitorInches, position by position. The types do not
// follow the sizes: 13 inches is type 8, 14 is type 0 and 19 is type 7, so an index must go
// through TypeOfIndex before it is stored.
constexpr int kMonitorTypeOfIndex[CMonitorPage::kSizes] = {8, 0, 1, 2, 7, 3, 4, 5, 6};
// A double because it serves as the limit of the edit field; OnOK casts it to int for the global.
constexpr double kMaxZoomHistory = 100;

// ---------------------------------------------------------------- graphics

constexpr int kIdLine = 1077, kIdSpline = 1084, kIdArc = 1085, kIdQBezier = 1078, kIdTBezier = 1079;
// Control ids are unique only within one dialog. 1171 is a button here, a paste mode on the
// embroidery page and a switch on the punching page, so a constant must not be used on another
// page.
constexpr int kIdVectorKinds = 1168, kIdEditVectorDefaults = 1169, kIdFileTypes = 1170, kIdFileParams = 1171;
constexpr int kIdNoCurveKind = 3732;
// Zero is a real file type in this list, which is why "nothing selected" is reported as -1 and
// tests compare with >= 0.
constexpr int kFileTypes[] = {202, 206, 0};
constexpr int kHpglFileType = 206;

}  // namespace

// Walks the views of each open document up to its first drawing view, trims that one and goes on
// to the next document. A document without a drawing view is passed over.
void ApplyZoomHistoryLimitToViews() {
    for (CDrawingDoc* doc : CMainFrame::OpenDrawingDocuments()) {
        POSITION pos = doc->GetFirstViewPosition();
        while (pos)
            if (auto* view = dynamic_cast<CDrawingView*>(doc->GetNextView(pos))) {
                view->Viewport().TrimZoomHistory();
                break;
            }
    }
}

// ================================================================ embroidery

BEGIN_MESSAGE_MAP(COptionEmbPage, CBasePage)
ON_BN_CLICKED(kIdCompensation, &COptionEmbPage::OnCompensation)
ON_BN_CLICKED(kIdEvenSplit, &COptionEmbPage::OnEvenSplit)
ON_BN_CLICKED(kIdRandomSplit, &COptionEmbPage::OnRandomSplit)
ON_BN_CLICKED(kIdEditStitchDefaults, &COptionEmbPage::OnEditStitchDefaults)
ON_BN_CLICKED(kIdSetDefaultPaste, &COptionEmbPage::OnSetDefaultPasteMode)
ON_COMMAND_RANGE(1170, 1182, &COptionEmbPage::OnPasteMode)
ON_COMMAND_RANGE(5276, 5276, &COptionEmbPage::OnPasteMode)
ON_COMMAND_RANGE(5304, 5304, &COptionEmbPage::OnPasteMode)
END_MESSAGE_MAP()

COptionEmbPage::COptionEmbPage()
    : CBasePage(IDD),
      m_bCompensation(g_embroiderySysParams.compensation.bOn),
      m_dCompensation(g_embroiderySysParams.compensation.dLen),
      m_nMaxStepDivMode(g_embroiderySysParams.nMaxStepDivMode),
      m_dRandFactor(g_embroiderySysParams.dMSDRandFactor),
      m_bKeepCode(g_embroiderySysParams.bKeepCodeWhenCreateStitch),
      m_bAddAtCurLayer(g_embroiderySysParams.bAddSObjOnlyAtCurLayer),
      m_bDragOutline(g_embroiderySysParams.bShowTempDragHandObjOutline),
      m_bDragStitch(g_embroiderySysParams.bShowTempDragHandObjStitch),
      m_bAlterSatVecTexture(g_embroiderySysParams.bAlterSatVecTexture),
      m_bCopyWithCurSPNeedle(g_embroiderySysParams.bCopyWithCurSPNeedle),
      m_threadLength(g_embroiderySysParams.threadLength),
      m_nPasteMode(g_embroiderySysParams.nPasteTypeDfltT),
      m_pParams(std::make_unique<CObjectParamSet>()) {}

// Defined here, where objectparamset.h is included, because the unique_ptr member needs the
// complete type to delete its set.
COptionEmbPage::~COptionEmbPage() = default;

// A mode outside the table gives an empty string, so an unexpected stored value cannot index past
// kPasteText.
CString COptionEmbPage::PasteModeText(int mode) {
    return mode >= 0 && mode < kPasteModes ? LoadResString(kPasteText[mode], 0) : CString();
}

// Runs in both directions, to the controls and back. When a number cannot be read, the exchange
// stops at that field and UpdateData returns FALSE; members above it in this list have already
// been updated by then. The paste mode is not exchanged here, since OnPasteMode and ShowPasteMode
// handle its buttons by hand.
void COptionEmbPage::DoDataExchange(CDataExchange* pDX) {
    CBasePage::DoDataExchange(pDX);
    DDX_Check(pDX, kIdCompensation, m_bCompensation);
    DDX_Text(pDX, kIdCompensationLen, m_dCompensation);
    // The exchange counts buttons from the first of the group: 0 is the even split, 1 the random
    // split. OnEvenSplit and OnRandomSplit set the same numbers.
    DDX_Radio(pDX, kIdEvenSplit, m_nMaxStepDivMode);
    DDX_Text(pDX, kIdRandFactor, m_dRandFactor);
    DDX_Check(pDX, 1165, m_bKeepCode);
    DDX_Check(pDX, 1174, m_bAddAtCurLayer);
    DDX_Check(pDX, 1176, m_bDragOutline);
    DDX_Check(pDX, 1178, m_bDragStitch);
    DDX_Check(pDX, 1168, m_bAlterSatVecTexture);
    DDX_Check(pDX, 1179, m_bCopyWithCurSPNeedle);
    // iType is the position in the list, so it depends on the order in which OnInitDialog adds the
    // entries: 0 for the custom one, 1 and 2 for the numbered ones.
    DDX_CBIndex(pDX, kIdThreadLengthType, m_threadLength.iType);
    DDX_Text(pDX, kIdThreadLengthTop, m_threadLength.Sur_Real_Ther_Ratio);
    DDX_Text(pDX, kIdThreadLengthBobbin, m_threadLength.Und_Sur_Ratio);
}

BOOL COptionEmbPage::OnInitDialog() {
    // Only the parameters travel between the page's set and the set in
    // force: the texture page of a default's sheet writes the textures and
    // their kinds into the set in force at once, and the defaults in force
    // stay the same objects (the property bar may show one).
    m_pParams->CopyParamsFrom(ParamsInForce(), CObjectParamSet::kStitchPart);
    // Every satin-family default gets an offset guide here, so that its
    // sheet's centre-line page has one to edit.
    m_pParams->CopyTextureCurvesFrom(ParamsInForce(), 1);
    // The thread-length combo is filled before the exchange shows its index.
    if (auto* types = static_cast<CComboBox*>(GetDlgItem(kIdThreadLengthType))) {
        types->AddString(LoadResString(kIdCustom, 0));
        types->AddString(LoadResString(kIdTypeLabel, 0) + " 1");
        types->AddString(LoadResString(kIdTypeLabel, 0) + " 2");
    }
    CBasePage::OnInitDialog();
    SetDlgItemText(kIdPasteGroup, LoadResString(kIdPasteGroupText, 0));
    for (int mode = 0; mode < kPasteModes; ++mode) SetDlgItemText(kPasteRadio[mode], PasteModeText(mode));
    // Hiding alone is not enough: a hidden control that is still enabled can be reached by its
    // keyboard mnemonic.
    if (CWnd* w = GetDlgItem(kIdPasteDialogSwitch)) {
        w->ShowWindow(SW_HIDE);
        w->EnableWindow(FALSE);
    }
    ShowPasteMode();
    SetUpGeneralEdit(this, kIdCompensationLen, m_edits[0], -1000, 1000, 0.1, 3, &m_dCompensation);
    SetUpGeneralEdit(this, kIdRandFactor, m_edits[1], 0, 0.4, 0.01, 3, &m_dRandFactor);
    if (auto* kinds = static_cast<CComboBox*>(GetDlgItem(kIdStitchKinds))) {
        for (int type : kStitchKinds) {
            CString name;
            kinds->AddString(GetObjectTypeNameString(name, type));
        }
        kinds->SetCurSel(0);
    }
    // The handlers run only on clicks, so the opening state of both dependent fields is set here
    // by the same conditions they use.
    EnableOptionItem(this, kIdCompensationLen, m_bCompensation != 0);
    EnableOptionItem(this, kIdRandFactor, m_nMaxStepDivMode == 1);
    return TRUE;
}

// Reads the one button instead of calling UpdateData, which would also validate the number fields
// and could complain about a half-typed value in the middle of a click.
void COptionEmbPage::OnCompensation() {
    m_bCompensation = IsDlgButtonChecked(kIdCompensation) ? 1 : 0;
    EnableOptionItem(this, kIdCompensationLen, m_bCompensation != 0);
}

// The random factor counts only in mode 1, so its field is disabled here and enabled again by
// OnRandomSplit.
void COptionEmbPage::OnEvenSplit() {
    m_nMaxStepDivMode = 0;
    EnableOptionItem(this, kIdRandFactor, false);
}

void COptionEmbPage::OnRandomSplit() {
    m_nMaxStepDivMode = 1;
    EnableOptionItem(this, kIdRandFactor, true);
}

// The sheet works on the default object in the page's own set; its parameters reach the set in
// force when OnOK copies them. The type is looked up from the text of the entry, not from its
// position, so it stays right even if the list sorts its entries.
void COptionEmbPage::OnEditStitchDefaults() {
    auto* kinds = static_cast<CComboBox*>(GetDlgItem(kIdStitchKinds));
    if (!kinds || kinds->GetCurSel() < 0) return;
    CString name;
    kinds->GetLBText(kinds->GetCurSel(), name);
    EditDefaultObject(m_pParams->GetDefaultObject(GetObjectTypeByDisplayName(name)), this);
}

// The message range 1170 to 1182 also takes in check boxes of this page, such as 1174 and 1176, so
// an id not in kPasteRadio is ignored. For a real one the position is the mode: 1182 is found at
// 1, giving mode 1. The ids are scattered, so each button of the set is ticked or cleared by hand.
void COptionEmbPage::OnPasteMode(UINT id) {
    const int* found = std::find(std::begin(kPasteRadio), std::end(kPasteRadio), static_cast<int>(id));
    if (found == std::end(kPasteRadio)) return;
    m_nPasteMode = static_cast<int>(found - kPasteRadio);
    for (int radio : kPasteRadio) CheckDlgButton(radio, radio == static_cast<int>(id) ? 1 : 0);
}

// Takes effect at once, without waiting for OK, and cancelling the options does not undo it. The
// second field is written even when the mode has not changed, because it may still hold a
// different value.
void COptionEmbPage::OnSetDefaultPasteMode() {
    EmbroiderySysParams& p = g_embroiderySysParams;
    if (m_nPasteMode != p.nPasteTypeDfltT) {
        p.nPasteTypeDfltT = m_nPasteMode;
        ShowPasteMode();
    }
    // Recorded so that the next start begins with it.
    p.nPasteTypeDfltF = p.nPasteTypeDfltT;
}

// The ticks follow the page's choice, while the text names the mode stored in the global
// parameters. After a click on another button the two differ until OnSetDefaultPasteMode stores
// the choice.
void COptionEmbPage::ShowPasteMode() {
    for (int mode = 0; mode < kPasteModes; ++mode) CheckDlgButton(kPasteRadio[mode], mode == m_nPasteMode ? 1 : 0);
    SetDlgItemText(kIdPasteShown, LoadResString(kIdCurrent, 0) + LoadResString(kIdDefault, 0) + " : " +
                                      PasteModeText(g_embroiderySysParams.nPasteTypeDfltT));
}

void COptionEmbPage::OnOK() {
    // A field that cannot be read leaves the handler here, before the first global is written, so
    // the settings are never half stored and the base OnOK is not reached.
    if (GetSafeHwnd() && !UpdateData(TRUE)) return;
    EmbroiderySysParams& p = g_embroiderySysParams;
    p.compensation.bOn = m_bCompensation;
    p.compensation.dLen = m_dCompensation;
    p.nMaxStepDivMode = m_nMaxStepDivMode;
    p.dMSDRandFactor = m_dRandFactor;
    p.bKeepCodeWhenCreateStitch = m_bKeepCode;
    p.bAddSObjOnlyAtCurLayer = m_bAddAtCurLayer;
    p.bShowTempDragHandObjOutline = m_bDragOutline;
    p.bShowTempDragHandObjStitch = m_bDragStitch;
    p.bAlterSatVecTexture = m_bAlterSatVecTexture;
    p.bCopyWithCurSPNeedle = m_bCopyWithCurSPNeedle;
    p.threadLength = m_threadLength;
    // Only parameters are copied back, as on the way in, so the default objects in force stay the
    // same objects and pointers held to them elsewhere remain valid.
    ParamsInForce().CopyParamsFrom(*m_pParams, CObjectParamSet::kStitchPart);
    // A set in force without offset guides gets them, so the guides edited
    // on the page have somewhere to go.
    ParamsInForce().CopyTextureCurvesFrom(*m_pParams, 1);
    CBasePage::OnOK();
}

// ================================================================ punching

BEGIN_MESSAGE_MAP(COptionPunchPage, CBasePage)
ON_BN_CLICKED(kIdRunAfterInput, &COptionPunchPage::OnRunAfterInput)
END_MESSAGE_MAP()

COptionPunchPage::COptionPunchPage() : CBasePage(IDD), m_nPunchMode(g_embroiderySysParams.nPunchMode) {
    // Switch i of the table and m_values[i] belong together in the constructor, the exchange and
    // OnOK, and all three loops end at the null field.
    for (int i = 0; kPunchSwitches[i].field; ++i) m_values[i] = g_embroiderySysParams.*kPunchSwitches[i].field;
}

void COptionPunchPage::DoDataExchange(CDataExchange* pDX) {
    CBasePage::DoDataExchange(pDX);
    DDX_Radio(pDX, kIdPunchMode, m_nPunchMode);
    for (int i = 0; kPunchSwitches[i].field; ++i) DDX_Check(pDX, kPunchSwitches[i].id, m_values[i]);
}

// Brings every member of the page up to date. The page has only check boxes and a radio group, so
// unlike on the embroidery page there is no number that could fail to convert.
void COptionPunchPage::OnRunAfterInput() { UpdateData(TRUE); }

void COptionPunchPage::OnOK() {
    // A page without a window has no controls to read; its members then still hold what the
    // constructor took from the globals.
    if (GetSafeHwnd() && !UpdateData(TRUE)) return;
    g_embroiderySysParams.nPunchMode = m_nPunchMode;
    for (int i = 0; kPunchSwitches[i].field; ++i) g_embroiderySysParams.*kPunchSwitches[i].field = m_values[i];
    CBasePage::OnOK();
}

// ================================================================ display

CMonitorPage::CMonitorPage()
    : CBasePage(IDD),
      m_nIndex(IndexOfType(m_nMonitorType)),
      m_bSndDisplayBuffer(g_bSndDisplayBuffer),
      m_dMaxZoomPrevLevel(g_nMaxZoomPrevLevel) {}

// Turns a list position into the stored type: index 4, the 19 inch entry, gives 7. An index
// outside the list, such as -1 for no selection, gives 0.
int CMonitorPage::TypeOfIndex(int index) { return index >= 0 && index < kSizes ? kMonitorTypeOfIndex[index] : 0; }

// The way back, by search: type 7 gives index 4. A type not in the table gives index 0, the 13
// inch entry.
int CMonitorPage::IndexOfType(int type) {
    for (int i = 0; i < kSizes; ++i)
        if (kMonitorTypeOfIndex[i] == type) return i;
    return 0;
}

void CMonitorPage::FillMonitorSizes() {
    auto* sizes = static_cast<CComboBox*>(GetDlgItem(kIdMonitorSizes));
    if (!sizes) return;
    // Emptying the box first keeps a repeated call from doubling the entries, which would break
    // the match between position and kMonitorTypeOfIndex.
    sizes->ResetContent();
    for (const char* inches : kMonitorInches) {
        CString text(inches);
        FormatResString1(text, kIdInches);
        sizes->AddString(text);
    }
}

void CMonitorPage::DoDataExchange(CDataExchange* pDX) {
    CBasePage::DoDataExchange(pDX);
    DDX_CBIndex(pDX, kIdMonitorSizes, m_nIndex);
    DDX_Check(pDX, kIdDoubleBuffer, m_bSndDisplayBuffer);
    DDX_Text(pDX, kIdZoomHistory, m_dMaxZoomPrevLevel);
}

BOOL CMonitorPage::OnInitDialog() {
    // The list must be filled before the base class runs the exchange, because DDX_CBIndex selects
    // by position and an empty box has nothing to select.
    FillMonitorSizes();
    m_nIndex = std::clamp(m_nIndex, 0, kSizes - 1);
    CBasePage::OnInitDialog();
    SetUpGeneralEdit(this, kIdZoomHistory, m_editZoom, 0, kMaxZoomHistory, 1, 0, &m_dMaxZoomPrevLevel);
    return TRUE;
}

void CMonitorPage::OnOK() {
    if (GetSafeHwnd() && !UpdateData(TRUE)) return;
    // The type is stored, not the list position: 17 inches sits at index 3 and is saved as 2.
    m_nMonitorType = TypeOfIndex(m_nIndex);
    g_bSndDisplayBuffer = m_bSndDisplayBuffer;
    // The field holds a double and the global an int. The upper limit is applied again here, so
    // 250 is stored as 100. The global is set before the views are trimmed, since the call below
    // passes no limit of its own.
    g_nMaxZoomPrevLevel = std::min(RoundToNearest(m_dMaxZoomPrevLevel), static_cast<int>(kMaxZoomHistory));
    ApplyZoomHistoryLimitToViews();
    CBasePage::OnOK();
}

// ================================================================ graphics

BEGIN_MESSAGE_MAP(COptionGraphPage, CBasePage)
ON_COMMAND_RANGE(kIdLine, kIdTBezier, &COptionGraphPage::OnCurveKindClicked)
ON_COMMAND_RANGE(kIdSpline, kIdArc, &COptionGraphPage::OnCurveKindClicked)
ON_BN_CLICKED(kIdEditVectorDefaults, &COptionGraphPage::OnEditVectorDefaults)
ON_CBN_SELCHANGE(kIdFileTypes, &COptionGraphPage::UpdateFileParamsButton)
ON_BN_CLICKED(kIdFileParams, &COptionGraphPage::OnEditFileParams)
END_MESSAGE_MAP()

COptionGraphPage::COptionGraphPage()
    : CBasePage(IDD),
      m_bLine(g_graphSettings.bLine),
      m_bSpline(g_graphSettings.bSpline),
      m_bArc(g_graphSettings.bArc),
      m_bQBezier(g_graphSettings.bQBezier),
      m_bTBezier(g_graphSettings.bTBezier),
      m_bBackgroundImage(g_graphSettings.bBackgroundImage),
      m_bBackgroundOLE(g_graphSettings.bBackgroundOLE),
      m_iDrawCircleMode(g_graphSettings.iDrawCircleMode),
      m_bOriginDxf(g_graphSettings.bOriginDxf),
      m_plotter(g_graphSettings.plotter),
      m_pParams(std::make_unique<CObjectParamSet>()) {
    // A combined curve needs at least one kind.
    if (!m_bLine && !m_bSpline && !m_bArc && !m_bQBezier && !m_bTBezier) m_bLine = g_graphSettings.bLine = 1;
}

// Needs the complete parameter set type, as the embroidery page's destructor does.
COptionGraphPage::~COptionGraphPage() = default;

void COptionGraphPage::DoDataExchange(CDataExchange* pDX) {
    CBasePage::DoDataExchange(pDX);
    DDX_Check(pDX, kIdLine, m_bLine);
    DDX_Check(pDX, kIdSpline, m_bSpline);
    DDX_Check(pDX, kIdArc, m_bArc);
    DDX_Check(pDX, kIdQBezier, m_bQBezier);
    DDX_Check(pDX, kIdTBezier, m_bTBezier);
    DDX_Check(pDX, 1200, m_bBackgroundImage);
    DDX_Check(pDX, 1201, m_bBackgroundOLE);
    DDX_Check(pDX, 1378, m_iDrawCircleMode);
    DDX_Check(pDX, 1379, m_bOriginDxf);
}

// The page's default text gets one character, an "H" in its own font, so
// that it has a glyph and bounds. Only an empty text gets one: the set goes
// back into force on OK and would gather another at every opening.
static void AppendSampleCell(CObjectParamSet& params) {
    // The cast also covers a missing default: dynamic_cast of null gives null, and the function
    // returns without adding anything.
    auto* text = dynamic_cast<CText*>(params.GetDefaultObject(CText::kTypeCode));
    if (!text || !text->m_chars.IsEmpty()) return;
    TextFontSpec font;
    // The font comes from the default word object of the same set; without one, the
    // default-constructed font is used.
    if (const auto* cell = dynamic_cast<const CWord*>(params.GetDefaultObject(CWord::kTypeCode))) font = cell->m_font;
    int pen[2] = {0, 0};
    text->AddChar('H', &font, 0, pen, 0, 0, text->m_style.colour, text->m_style.paletteIndex);
    text->UpdateBounds(1);
}

BOOL COptionGraphPage::OnInitDialog() {
    // DDX_Check knows only 0, 1 and 2: it would show 2 as the undetermined state and a larger
    // value as unchecked. A stored 4 thus becomes 1 and keeps its tick.
    for (int* flag : {&m_bLine, &m_bSpline, &m_bArc, &m_bQBezier, &m_bTBezier, &m_bBackgroundImage,
                      &m_bBackgroundOLE, &m_iDrawCircleMode, &m_bOriginDxf})
        *flag = *flag ? 1 : 0;
    CBasePage::OnInitDialog();
    // The copy must precede the sample character, since AppendSampleCell has to see the text taken
    // from the set in force to know whether it is empty.
    m_pParams->CopyFrom(ParamsInForce(), CObjectParamSet::kVectorPart);
    AppendSampleCell(*m_pParams);
    if (auto* kinds = static_cast<CComboBox*>(GetDlgItem(kIdVectorKinds))) {
        // Types 4 to 17 without 16 make thirteen entries.
        for (int type = 4; type <= 17; ++type) {
            if (type == 16) continue;
            CString name;
            kinds->AddString(GetObjectTypeNameString(name, type));
        }
        kinds->SetCurSel(0);
    }
    if (auto* files = static_cast<CComboBox*>(GetDlgItem(kIdFileTypes))) {
        for (int type : kFileTypes) files->AddString(GetFileTypeName(type));
        files->SetCurSel(0);
    }
    // Selecting an entry from code sends no CBN_SELCHANGE, so the button is brought into line by
    // hand.
    UpdateFileParamsButton();
    return TRUE;
}

// Keeps at least one curve kind ticked. If only the line is ticked and the user clears it, the
// exchange leaves all five flags at 0, the warning appears, and the line is switched on again.
// Both the member and the box are set: the box would otherwise stay empty on screen, and the
// member would stay 0 until the next exchange.
void COptionGraphPage::OnCurveKindClicked(UINT id) {
    if (id != kIdLine && id != kIdSpline && id != kIdArc && id != kIdQBezier && id != kIdTBezier) return;
    UpdateData(TRUE);
    if (m_bLine || m_bSpline || m_bArc || m_bQBezier || m_bTBezier) return;
    AfxMessageBox(LoadResString(kIdNoCurveKind, 0), MB_ICONWARNING);
    int* flag = id == kIdLine     ? &m_bLine
                : id == kIdSpline ? &m_bSpline
                : id == kIdArc    ? &m_bArc
                : id == kIdQBezier ? &m_bQBezier
                                   : &m_bTBezier;
    *flag = 1;
    CheckDlgButton(static_cast<int>(id), 1);
}

// Works like OnEditStitchDefaults, on the vector defaults in this page's own set; OnOK puts them
// into force.
void COptionGraphPage::OnEditVectorDefaults() {
    auto* kinds = static_cast<CComboBox*>(GetDlgItem(kIdVectorKinds));
    if (!kinds || kinds->GetCurSel() < 0) return;
    CString name;
    kinds->GetLBText(kinds->GetCurSel(), name);
    EditDefaultObject(m_pParams->GetDefaultObject(GetObjectTypeByDisplayName(name)), this);
}

// The file type chosen in the list: 202, 206 or 0; -1 for none.
static int SelectedGraphFileType(CWnd* page) {
    // The choice is recognised by its text, so the list's order does not matter. An empty list or
    // no selection gives -1.
    auto* files = static_cast<CComboBox*>(page->GetDlgItem(kIdFileTypes));
    if (!files || files->GetCurSel() < 0) return -1;
    CString text;
    files->GetLBText(files->GetCurSel(), text);
    for (int type : kFileTypes)
        if (text == GetFileTypeName(type)) return type;
    return -1;
}

void COptionGraphPage::UpdateFileParamsButton() { EnableOptionItem(this, kIdFileParams, SelectedGraphFileType(this) >= 0); }

void COptionGraphPage::OnEditFileParams() {
    const int type = SelectedGraphFileType(this);
    if (type < 0) return;
    // The sheet edits the program's record: lend it the page's copy.
    const PlotterFileSettings saved = g_graphSettings.plotter;
    g_graphSettings.plotter = m_plotter;
    {
        // The inner block destroys the sheet and the profile access before the saved record
        // returns, so both live entirely while the page's copy is in place.
        CProfileAccess profile;
        CPlotterSheet sheet(profile, GetFileTypeName(type), this, 0,
                            type == kHpglFileType ? CPlotterSheet::kTaskPlotFile : CPlotterSheet::kTaskGraphic);
        // Only OK takes the edited record into m_plotter; after a cancel the page keeps its
        // earlier copy.
        if (sheet.DoModal() == IDOK) m_plotter = g_graphSettings.plotter;
    }
    // The global goes back in either case. The edited settings reach it only through the page's
    // OnOK, so cancelling the options drops them.
    g_graphSettings.plotter = saved;
}

void COptionGraphPage::OnOK() {
    // The exchange comes first, so a failed one leaves both the parameter set and the global
    // settings as they were.
    if (GetSafeHwnd() && !UpdateData(TRUE)) return;
    ParamsInForce().CopyFrom(*m_pParams, CObjectParamSet::kVectorPart);
    GraphSettings& g = g_graphSettings;
    g.bLine = m_bLine;
    g.bSpline = m_bSpline;
    g.bArc = m_bArc;
    g.bQBezier = m_bQBezier;
    g.bTBezier = m_bTBezier;
    g.bBackgroundImage = m_bBackgroundImage;
    g.bBackgroundOLE = m_bBackgroundOLE;
    g.iDrawCircleMode = m_iDrawCircleMode;
    g.bOriginDxf = m_bOriginDxf;
    g.plotter = m_plotter;
    CBasePage::OnOK();
}
