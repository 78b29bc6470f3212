/*
 * Edits the Schiffli part of the output parameters in a dialog, working on m_params and copying
 * the result to the caller's block only when the input is accepted. The constructor unpacks three
 * stored values, the auto-thread bits, the loose mode and the needle arrangement, into members,
 * and OnDataAccepted packs them again. Click handlers change those members and then call
 * ApplyLooseEnabling, ApplyLooseMode or ApplyArrangement to bring the controls into line.
 * OnInitDialog raises m_bReady last, and the step handlers and OnLooseMode do nothing until then.
 */
#include <cstdio>

#include "document/drawingdoc.h"
#include "platform/win/dialogs/ddx.h"
#include "platform/win/winapp.h"
#include "stitch/needlepoint.h"
#include "ui/threads/needletabledlg.h"
#include "ui/output/outputdlgs.h"

namespace {

constexpr UINT kIdMaxStep = 1005, kIdMinStep = 1018, kIdJumpStep = 1019, kIdStartBorer = 1263;
constexpr UINT kIdRatio = 1265, kIdStartNeedle = 1267, kIdRepeats = 1269, kIdNeedleSpace = 1270;
constexpr UINT kIdLooseStep = 1006, kIdTightStep = 1020, kIdRatioLabel = 1273;
constexpr UINT kIdRegular = 1379, kIdIrregular = 1380, kIdNeedleTable = 1381, kIdStartPattern = 1382;
constexpr UINT kIdSmartLoose = 5272, kIdAllLoose = 5273, kIdCustomLoose = 5274;
constexpr UINT kIdSetSmart = 5275, kIdSmartDefaults = 5271;
constexpr UINT kIdLengthLoose = 1013, kIdNearLoose = 1014, kIdJumpLoose = 1015;
constexpr UINT kIdSaveDefaults = 1231;
// Bits of one stored integer, so that they combine: 5 stands for length and jump together.
constexpr int kBitLength = 1, kBitNear = 2, kBitJump = 4;
constexpr double kSmartLooseStep = 3.0, kSmartTightStep = 1.8;
constexpr const char* kDoneText = "Ok!";

}  // namespace

BEGIN_MESSAGE_MAP(COutputSchiffliDlg, COutputParamsDlg)
ON_BN_CLICKED(kIdNearLoose, &COutputSchiffliDlg::OnNearLoose)
ON_BN_CLICKED(kIdJumpLoose, &COutputSchiffliDlg::OnJumpLoose)
ON_BN_CLICKED(kIdSmartLoose, &COutputSchiffliDlg::OnSmartLoose)
ON_BN_CLICKED(kIdAllLoose, &COutputSchiffliDlg::OnAllLoose)
ON_BN_CLICKED(kIdCustomLoose, &COutputSchiffliDlg::OnCustomLoose)
ON_CONTROL(EN_VALUECOMMITTED, kIdLooseStep, &COutputSchiffliDlg::OnLooseStep)
ON_CONTROL(EN_VALUECOMMITTED, kIdTightStep, &COutputSchiffliDlg::OnTightStep)
ON_BN_CLICKED(kIdSetSmart, &COutputSchiffliDlg::OnSetSmartSteps)
ON_BN_CLICKED(kIdSmartDefaults, &COutputSchiffliDlg::OnSmartDefaults)
ON_BN_CLICKED(kIdRegular, &COutputSchiffliDlg::OnRegular)
ON_BN_CLICKED(kIdIrregular, &COutputSchiffliDlg::OnIrregular)
ON_BN_CLICKED(kIdNeedleTable, &COutputSchiffliDlg::OnNeedleTable)
ON_CONTROL(EN_VALUECOMMITTED, kIdRatio, &COutputSchiffliDlg::OnRatioChange)
ON_BN_CLICKED(kIdSaveDefaults, &COutputSchiffliDlg::OnSaveDefaults)
END_MESSAGE_MAP()

COutputSchiffliDlg::COutputSchiffliDlg(CWnd* pParent, OutputParams* pParams)
    : COutputParamsDlg(IDD, pParent, pParams) {
    // A reference into the working copy, so the fields bound below write to m_params and not to
    // the caller's parameters.
    OutputSchiffliPart& s = m_params.schiffli;
    // The radio index runs opposite to the stored flag: regular is index 0 but bRegular 1.
    // OnDataAccepted turns it round again.
    m_nArrange = s.npList.bRegular ? 0 : 1;
    m_nAutoThread = s.bAutoThread;
    m_bLenLoose = (m_nAutoThread & kBitLength) != 0;
    m_bNearLoose = (m_nAutoThread & kBitNear) != 0;
    m_bJumpLoose = (m_nAutoThread & kBitJump) != 0;
    m_nLoose = s.Loose;
    // Each field names its range and decimals, then one target: the double pointer or the int
    // pointer, with the other one null.
    AddField(kIdMaxStep, 0.06, 17.1, 2, &s.MaxStep, nullptr);
    AddField(kIdMinStep, 0.06, 17.1, 2, &s.MinStep, nullptr);
    AddField(kIdJumpStep, 0.06, 17.1, 2, &s.JumpStep, nullptr);
    AddField(kIdStartBorer, 0, 15, 0, nullptr, &s.StartBorer);
    AddField(kIdRatio, 1, 127, 0, nullptr, &s.nRatio);
    AddField(kIdStartNeedle, 0, 127, 0, nullptr, &s.StartNeedleNum);
    AddField(kIdRepeats, 3, 127, 0, nullptr, &s.nDisplayRepNum);
    AddField(kIdNeedleSpace, 0.001, 9999.0, 2, &s.NeedleSpace, nullptr);
    AddField(kIdLooseStep, 0.06, 17.1, 2, &s.dLooseStep, nullptr);
    AddField(kIdTightStep, 0.06, 17.1, 2, &s.dTightStep, nullptr);
}

// The loose settings are not exchanged here; the click handlers keep them in members. Only the
// arrangement radio, the numeric fields and four check boxes pass through this method.
void COutputSchiffliDlg::DoDataExchange(CDataExchange* pDX) {
    OutputSchiffliPart& s = m_params.schiffli;
    ExchangeNumbers(pDX);
    DDX_Radio(pDX, kIdRegular, m_nArrange);
    DDX_Check(pDX, 1009, s.bDelRepeatRun);
    DDX_Check(pDX, 1010, s.bDelEmpty);
    DDX_Check(pDX, 1011, s.bDelTinyStitch);
    DDX_Check(pDX, 1012, s.bAddChgColorAtTail);
}

BOOL COutputSchiffliDlg::OnInitDialog() {
    // The numeric edits are placed before the base initialisation, which in MFC runs the first
    // data exchange and so needs them to exist.
    PlaceNumericEdits();
    CBaseDialog::OnInitDialog();
    EnableItem(kIdNeedleSpace, false);
    CheckItem(kIdLengthLoose, m_bLenLoose != 0);
    CheckItem(kIdJumpLoose, (m_nAutoThread & kBitJump) != 0);
    CheckItem(kIdNearLoose, (m_nAutoThread & kBitNear) != 0);
    ApplyLooseEnabling();
    // With no bit set the mode must not be applied: ApplyLooseMode would enable the step controls
    // that ApplyLooseEnabling has just disabled.
    if (m_nAutoThread != 0) ApplyLooseMode();
    ShowRatioLabel(kIdRatioLabel, m_params.schiffli.nRatio);
    ApplyArrangement();
    m_bReady = 1;
    return TRUE;
}

// Any auto-thread bit opens the "all" choice and closes the smart and custom ones. Without a bit
// the whole group is disabled, including the step edits, which ApplyLooseMode enables again when a
// bit comes back.
void COutputSchiffliDlg::ApplyLooseEnabling() {
    if (m_nAutoThread != 0) {
        EnableItem(kIdAllLoose, true);
        EnableItem(kIdSmartLoose, false);
        EnableItem(kIdCustomLoose, false);
        return;
    }
    for (UINT id : {kIdSmartLoose, kIdAllLoose, kIdCustomLoose, kIdSetSmart, kIdSmartDefaults, kIdLooseStep,
                    kIdTightStep})
        EnableItem(id, false);
}

// Mode 0 is smart, 1 all and 2 custom. The three boxes are set together, so exactly one of them
// shows as checked for these values.
void COutputSchiffliDlg::ApplyLooseMode() {
    CheckItem(kIdSmartLoose, m_nLoose == 0);
    CheckItem(kIdAllLoose, m_nLoose == 1);
    CheckItem(kIdCustomLoose, m_nLoose == 2);
    // The step settings belong to the smart and the custom mode: with them
    // they must be reachable again after automatic loosening was off.
    const bool steps = m_nLoose != 1;
    for (UINT id : {kIdSetSmart, kIdSmartDefaults, kIdLooseStep, kIdTightStep}) EnableItem(id, steps);
}

// Works out the bits from the two boxes as they stand after the click. Unchecking one box while
// the other is checked clears just its own bit: 7 without jump becomes 3. When both are unchecked
// the whole value becomes 0, so 5 without jump gives 0 and the length bit goes too.
void COutputSchiffliDlg::ToggleAutoThread(int bit, int otherBit, UINT id) {
    const bool checked = IsDlgButtonChecked(static_cast<int>(id)) != 0;
    // The id is derived from otherBit, which must be the near or the jump bit; anything but jump
    // is read as near.
    const bool otherChecked = IsDlgButtonChecked(static_cast<int>(otherBit == kBitJump ? kIdJumpLoose : kIdNearLoose));
    if (checked) m_nAutoThread |= bit;
    else if (otherChecked) m_nAutoThread &= ~bit;
    else m_nAutoThread = 0;
    m_bLenLoose = (m_nAutoThread & kBitLength) != 0;
    m_bNearLoose = (m_nAutoThread & kBitNear) != 0;
    m_bJumpLoose = (m_nAutoThread & kBitJump) != 0;
    ApplyLooseEnabling();
    if (m_nAutoThread != 0) ApplyLooseMode();
}

void COutputSchiffliDlg::OnNearLoose() { ToggleAutoThread(kBitNear, kBitJump, kIdNearLoose); }
void COutputSchiffliDlg::OnJumpLoose() { ToggleAutoThread(kBitJump, kBitNear, kIdJumpLoose); }

void COutputSchiffliDlg::OnLooseMode(int mode) {
    if (!m_bReady) return;
    m_nLoose = mode;
    ApplyLooseMode();
}

// The working copy holds the last accepted step, so a refused entry can be put back from it. With
// a tight step of 1.8 and a stored loose step of 3.0, entering 1.5 brings 3.0 back, while 1.8 is
// accepted because equal steps are allowed.
void COutputSchiffliDlg::OnLooseStep() {
    if (!m_bReady) return;
    CGeneralEditDlg* loose = NumericEdit(kIdLooseStep);
    CGeneralEditDlg* tight = NumericEdit(kIdTightStep);
    if (!loose || !tight) return;
    OutputSchiffliPart& s = m_params.schiffli;
    // The loose step never falls below the tight step.
    if (loose->GetValue() < tight->GetValue()) loose->SetValue(s.dLooseStep);
    else s.dLooseStep = loose->GetValue();
}

// Mirror of OnLooseStep: a tight step above the loose one is replaced by the last accepted value.
// Both handlers compare the edits, not the stored values.
void COutputSchiffliDlg::OnTightStep() {
    if (!m_bReady) return;
    CGeneralEditDlg* loose = NumericEdit(kIdLooseStep);
    CGeneralEditDlg* tight = NumericEdit(kIdTightStep);
    if (!loose || !tight) return;
    OutputSchiffliPart& s = m_params.schiffli;
    if (tight->GetValue() > loose->GetValue()) tight->SetValue(s.dTightStep);
    else s.dTightStep = tight->GetValue();
}

// Copies the pair from the working copy without reading the edits.
void COutputSchiffliDlg::OnSetSmartSteps() {
    OutputSchiffliPart& s = m_params.schiffli;
    s.dLooseStepI = s.dLooseStep;
    s.dTightStepI = s.dTightStep;
    AfxMessageBox(kDoneText);
}

void COutputSchiffliDlg::OnSmartDefaults() {
    OutputSchiffliPart& s = m_params.schiffli;
    s.dLooseStepI = kSmartLooseStep;
    s.dTightStepI = kSmartTightStep;
    // Both at once: one after the other, the loose default could be refused
    // against a larger tight step still in place.
    s.dLooseStep = kSmartLooseStep;
    s.dTightStep = kSmartTightStep;
    // Shows the new pair in the edits, which would otherwise keep the old numbers.
    UpdateData(FALSE);
    AfxMessageBox(kDoneText);
}

// Brings the arrangement controls into line with m_nArrange and with what the machine permits.
// Where the arrangement is hidden, m_nArrange is forced to 0 and the irregular radio disabled, so
// OnIrregular cannot hold its choice there.
void COutputSchiffliDlg::ApplyArrangement() {
    NeedlePatternList& list = m_params.schiffli.npList;
    const int regular = list.bRegular;
    // The question is asked with the flag at irregular, whatever the user has chosen. The flag is
    // put back straight after, so the query leaves the working copy unchanged.
    list.bRegular = 0;
    const NeedlePoint arrangement(kPointArrangement, 0);
    const bool hidden = arrangement.IsHiddenForMachine(&m_params) != 0;
    list.bRegular = regular;
    if (hidden) {
        EnableItem(kIdNeedleTable, false);
        SetDlgItemText(kIdStartPattern, "");
        m_nArrange = 0;
        CheckItem(kIdRegular, true);
        CheckItem(kIdIrregular, false);
        EnableItem(kIdIrregular, false);
    } else {
        char text[32];
        // The number is padded to three places: pattern 4 reads "NP:  4".
        std::snprintf(text, sizeof text, "NP:%3d", list.i0);
        SetDlgItemText(kIdStartPattern, text);
        EnableItem(kIdNeedleTable, m_nArrange == 1);
    }
    // The ratio applies to the regular arrangement only. It stands after both branches because the
    // hidden one may just have changed m_nArrange.
    EnableItem(kIdRatio, m_nArrange == 0);
}

void COutputSchiffliDlg::OnRegular() {
    m_nArrange = 0;
    ApplyArrangement();
}

void COutputSchiffliDlg::OnIrregular() {
    m_nArrange = 1;
    ApplyArrangement();
}

void COutputSchiffliDlg::OnNeedleTable() {
    NeedlePatternList& list = m_params.schiffli.npList;
    CNeedleTableDlg table(this, &list, m_pDoc);
    // The remembered row is used only if the table still has it; otherwise the dialog keeps its
    // own starting row.
    if (list.i0 >= 0 && list.i0 < table.m_work.GetCount()) table.m_nCurRow = list.i0;
    if (table.DoModal() == IDOK && table.m_nCurRow >= 0 && table.m_nCurRow <= CNeedleTableDlg::kMaxRows)
        list.i0 = table.m_nCurRow;
    // Runs after Cancel as well and rewrites the pattern label from list.i0.
    ApplyArrangement();
}

void COutputSchiffliDlg::OnRatioChange() { TakeRatio(m_params.schiffli.nRatio); }

// Packs the members back into the working copy first, because the caller's block receives that
// copy as a whole. With a null m_pParams the result stays in m_params.
void COutputSchiffliDlg::OnDataAccepted() {
    OutputSchiffliPart& s = m_params.schiffli;
    s.bAutoThread = m_nAutoThread;
    s.Loose = m_nLoose;
    s.npList.bRegular = m_nArrange == 0 ? 1 : 0;
    if (m_pParams) *m_pParams = m_params;
}

void COutputSchiffliDlg::OnSaveDefaults() {
    // Numbers still standing in the edits must reach m_params first, since the working copy is
    // what gets saved.
    UpdateData(TRUE);
    SaveWorkingCopyAsDefaults();
}
