#include "ui/sheets/stitchsheets.h"

#include <cmath>

#include "foundation/linkline.h"
#include "foundation/records_bounds.h"
#include "foundation/restext.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/stitchrun.h"
#include "platform/win/dialogs/ddx.h"
#include "stitchobjects/run.h"
#include "stitchobjects/tape.h"
#include "ui/controls/editex.h"

IMPLEMENT_DYNAMIC(CStitchGeneralPage, CPropertyPage)
IMPLEMENT_DYNCREATE(CTapePage, CStitchGeneralPage)
IMPLEMENT_DYNAMIC(CRunPage, CPropertyPage)
IMPLEMENT_DYNAMIC(CManualPage, CPropertyPage)
IMPLEMENT_DYNCREATE(CStepPage, CPropertyPage)

namespace {

constexpr UINT kGeneralCaption = 3090;
constexpr UINT kTapeCaption = 3091;
constexpr UINT kManualCaption = 3611;
constexpr UINT kRunCaption = 3612;
constexpr double kStitchLengthSpin = 10.0;
constexpr double kStitchLengthLow = 0.1;
constexpr double kStitchLengthHigh = 12.7;

using S = EmbroiderySysParams;

// The three stitch lengths of the run and step pages, in the order their
// edits are replaced, with the pair of the embroidery settings that limits
// each: the step and the longest stitch take the limits of the longest
// stitch, the shortest stitch its own.
struct LengthRow {
    UINT id;
    double S::*minimum;
    double S::*maximum;
};
constexpr LengthRow kStep{1001, &S::dMaxStep0, &S::dMaxStep1};
constexpr LengthRow kMaxStep{1005, &S::dMaxStep0, &S::dMaxStep1};
constexpr LengthRow kMinStep{1003, &S::dMinStep0, &S::dMinStep1};

// The limits are read each time a page opens: the settings may have
// changed since the last one.
void ReplaceLengthEdit(CWnd* page, const LengthRow& row, CDoubleEdit& edit) {
    ReplaceDlgItemWithStitchLengthEdit(page, row.id, edit);
    SetEditLimits(edit, g_embroiderySysParams.*row.minimum, g_embroiderySysParams.*row.maximum, kStitchLengthSpin);
}

// Leaving by Cancel never complains about a value.
template <class... Edits>
void DisarmEdits(Edits&... edits) {
    ((edits.m_bCheckArmed = 0), ...);
}

}  // namespace

void ReplaceDlgItemWithStitchLengthEdit(CWnd* page, UINT id, CDoubleEdit& edit) {
    ReplaceDlgItemWithEdit(page, id, edit);
    // A stitch length a needle can make; pages with other limits set theirs
    // after this.
    SetEditLimits(edit, kStitchLengthLow, kStitchLengthHigh, kStitchLengthSpin);
}

// ---------------------------------------------------------------- general

CStitchGeneralPage::CStitchGeneralPage(UINT templateId) : CPropertyPage(templateId) {
    m_header.bounds = {0, 0, 100, 100};
    m_header.centreX = 50.0;
    m_header.centreY = 50.0;
}

BOOL CStitchGeneralPage::OnInitDialog() {
    m_bPermit = 1;
    if (const DrawObjectHeader* header = m_pObject ? GetObjectHeader(m_pObject) : nullptr) m_header = *header;
    m_block.ReplaceEdits(this);
    m_block.Load(m_header);
    CPropertyPage::OnInitDialog();
    m_block.Show(this, 1);
    return TRUE;
}

void CStitchGeneralPage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    m_block.Exchange(pDX);
}

BOOL CStitchGeneralPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (DropsNotification(wParam)) return TRUE;
    if (m_block.OnCommand(wParam) && HIWORD(wParam) != BN_CLICKED) return TRUE;
    return CPropertyPage::OnCommand(wParam, lParam);
}

void CStitchGeneralPage::ApplyMatrix(const AffineMatrix& m) {
    if (!m_pObject) return;
    if (GetObjectType(m_pObject) == CTape::kTypeCode) {
        static_cast<CTape*>(m_pObject)->Transform(m, 0, 0, 0);
        return;
    }
    TransformStitchGuides(m_pObject, &m);
}

void CStitchGeneralPage::OnOK() {
    CPropertyPage::OnOK();
    if (!m_pObject) return;
    const bool changed = m_block.m_bSizeChanged || m_block.m_bMoveChanged || m_block.m_bAngleChanged ||
                         m_block.m_bMirrorH || m_block.m_bMirrorV;
    // One transform: moved first, so that scaling, turning and mirroring
    // act about the new centre.
    const AffineMatrix m = m_block.TakeMatrix(TransformHeader());
    for (UINT id : {CPositionSizeBlock::kIdMirrorH, CPositionSizeBlock::kIdMirrorV}) CheckDlgButton(id, 0);
    if (changed) ApplyMatrix(m);
}

BOOL CStitchGeneralPage::OnApply() {
    m_bPermit = 1;
    if (CWnd* focus = CWnd::GetFocus(); dynamic_cast<CDlgEditEx*>(focus) && focus->GetParent() == this) SetFocus();
    if (!m_bPermit) {
        m_bPermit = 1;
        return FALSE;
    }
    if (!CPropertyPage::OnApply()) return FALSE;
    // What was applied is the new starting point.
    m_block.Rebase();
    if (const DrawObjectHeader* header = m_pObject ? GetObjectHeader(m_pObject) : nullptr) m_header = *header;
    return TRUE;
}

CStitchGeneralSheet::CStitchGeneralSheet(CWnd* parent, CObject* object)
    : CObjectSheet({kGeneralCaption, nullptr, false}, parent, {object, 1, 0}) {
    AddPages<CStitchGeneralSheet>(*this, {{PageWhen::Always,
                                           [](CStitchGeneralSheet& s) -> CPropertyPage& { return s.m_page; },
                                           [](CStitchGeneralSheet& s, const SheetContext& c) {
                                               s.m_page.m_pObject = c.object;
                                           }}});
}

BOOL CTapePage::OnInitDialog() {
    m_pObject = m_pTape;
    CStitchGeneralPage::OnInitDialog();
    EnablePositionSizeEdits(this, m_nEnable);
    return TRUE;
}

void CTapePage::OnOK() {
    m_pObject = m_pTape;
    if (m_pTape) CStitchGeneralPage::OnOK();
    else CPropertyPage::OnOK();
}

const DrawObjectHeader& CTapePage::TransformHeader() const {
    // The tape as it is now: an earlier apply may have moved it.
    if (const DrawObjectHeader* header = m_pObject ? GetObjectHeader(m_pObject) : nullptr) return *header;
    return m_header;
}

// ---------------------------------------------------------------- run

namespace {
constexpr UINT kIdRunRepeat = 1007;
constexpr UINT kIdRunRepeatSpin = 1011;
constexpr UINT kIdDivision = 1009;
constexpr UINT kIdKeepVertices = 1010;
constexpr UINT kIdInsertJump = 1278;
constexpr UINT kIdWholeRepeat = 1335;
constexpr UINT kIdVariableLength = 5153;
constexpr UINT kIdAngle = 1012;
constexpr UINT kDivisionTexts[] = {2376, 2377, 2378};
constexpr double kAngleLow = 0.1;
constexpr double kAngleHigh = 0.5;
constexpr double kAngleSpin = 0.01;
constexpr int kAngleDecimals = 2;
constexpr int kRunRepeatLow = 1;

// "整体重复" means something only for an odd count of three or more.
bool WholeRepeatAllowed(int repeats) { return repeats >= 3 && repeats % 2 == 1; }

CString AngleText(double angle) {
    CString text;
    text.Format("%.2f", angle);
    return text;
}
}  // namespace

void CRunPage::CAngleEdit::OnKillFocus(CWnd* pNewWnd) {
    CDlgEditEx::OnKillFocus(pNewWnd);
    auto* page = dynamic_cast<CBasePage*>(GetParent());
    if (page && page->m_bCancelling) return;
    if (!pNewWnd || pNewWnd->GetDlgCtrlID() == IDCANCEL) return;
    bool low = false;
    const CString message = RangeMessage(CDlgEditEx::ReadText(), low);
    if (message.IsEmpty()) return;
    ShowNumberMessage(message);
    SetWindowText(AngleText(low ? m_dMinimum : m_dMaximum));
}

CRunPage::CRunPage() : CBasePage(IDD) {
    m_params.minStep = 0.3;
    m_params.fidelityAngle = 0.1;
}

BOOL CRunPage::OnInitDialog() {
    m_bPermit = 1;
    m_bReady = 0;
    if (m_pObject) m_params = m_pObject->m_params;
    m_params.keepVertices = m_params.keepVertices == 1;
    m_params.variableLength = m_params.variableLength == 1;
    ReplaceLengthEdit(this, kStep, m_lengths[0]);
    ReplaceLengthEdit(this, kMaxStep, m_lengths[1]);
    ReplaceLengthEdit(this, kMinStep, m_lengths[2]);
    // A stored angle the edit cannot hold (the record's own default pi/36
    // among them) is shown, and stored on OK, as the largest one.
    if (m_params.fidelityAngle < kAngleLow || m_params.fidelityAngle > kAngleHigh) m_params.fidelityAngle = kAngleHigh;
    ReplaceDlgItemWithEdit(this, kIdAngle, m_angle);
    m_angle.SetLimits(kAngleLow, kAngleHigh, kAngleDecimals);
    m_angle.m_dSpinStep = kAngleSpin;
    m_angle.SetWindowText(AngleText(m_params.fidelityAngle));
    m_angle.EnableWindow(m_params.variableLength);
    CBasePage::OnInitDialog();
    // At least one pass; the count has no upper limit of its own.
    SetEditLimits(m_repeat, kRunRepeatLow, CPageIntEdit::kNoMaximum);
    m_spin.SetRange32(kRunRepeatLow, kRepeatHigh);
    for (UINT id : kDivisionTexts) m_division.AddString(LoadResString(id, 0));
    m_division.SetCurSel(m_params.division - 1);
    UpdateWholeRepeat();
    m_bReady = 1;
    return TRUE;
}

void CRunPage::DoDataExchange(CDataExchange* pDX) {
    CBasePage::DoDataExchange(pDX);
    DDX_Control(pDX, kIdRunRepeat, m_repeat);
    DDX_Control(pDX, kIdRunRepeatSpin, m_spin);
    DDX_Control(pDX, kIdDivision, m_division);
    DDX_Text(pDX, kStep.id, m_params.step);
    DDX_Text(pDX, kMaxStep.id, m_params.maxStep);
    DDX_Text(pDX, kMinStep.id, m_params.minStep);
    DDX_Text(pDX, kIdRunRepeat, m_params.repeat);
    DDX_Check(pDX, kIdKeepVertices, m_params.keepVertices);
    DDX_Check(pDX, kIdInsertJump, m_params.insertJump);
    DDX_Check(pDX, kIdWholeRepeat, m_params.wholeRepeat);
    DDX_Check(pDX, kIdVariableLength, m_params.variableLength);
}

void CRunPage::UpdateWholeRepeat() {
    if (CWnd* box = GetDlgItem(kIdWholeRepeat)) box->EnableWindow(WholeRepeatAllowed(m_repeat.GetInt()));
}

BOOL CRunPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (code == EN_CHANGE && id == kIdRunRepeat) {
        if (m_bReady) UpdateWholeRepeat();
        return TRUE;
    }
    if (code == BN_CLICKED && id == kIdVariableLength) {
        m_angle.EnableWindow(IsDlgButtonChecked(kIdVariableLength) != 0);
        return TRUE;
    }
    return CBasePage::OnCommand(wParam, lParam);
}

void CRunPage::OnOK() {
    const int division = m_division.GetCurSel() + 1;
    CBasePage::OnOK();
    UpdateData(TRUE);
    if (division >= 1) m_params.division = division;
    m_params.fidelityAngle = m_angle.GetWindowDouble();
    if (m_pObject) m_pObject->m_params = m_params;
}

void CRunPage::OnReset() {
    DisarmEdits(m_lengths[0], m_lengths[1], m_lengths[2], m_repeat);
    CBasePage::OnReset();
}

namespace {
template <class Sheet, class MainPage>
void BindStitchPages(Sheet& s, const SheetContext& c, MainPage& main) {
    main.m_pObject = dynamic_cast<decltype(main.m_pObject)>(c.object);
    s.m_linkPage.m_pObject = c.object;
    if (c.flag == 0) {
        s.m_generalPage.m_pObject = c.object;
        s.m_outlinePage.Bind(TextureBindingOf(c.object, c.value));
    }
}
}  // namespace

CRunSheet::CRunSheet(CWnd* parent, CObject* object, int value, int flag)
    : CObjectSheet({kRunCaption, "RunSheet_nStartPage", true}, parent, {object, value, flag}) {
    using R = SheetPageRow<CRunSheet>;
    AddPages<CRunSheet>(
        *this, {R{PageWhen::Always, [](CRunSheet& s) -> CPropertyPage& { return s.m_runPage; },
                  [](CRunSheet& s, const SheetContext& c) { BindStitchPages(s, c, s.m_runPage); }},
                R{PageWhen::Always, [](CRunSheet& s) -> CPropertyPage& { return s.m_linkPage; }},
                R{PageWhen::FlagZero, [](CRunSheet& s) -> CPropertyPage& { return s.m_generalPage; }},
                R{PageWhen::FlagZero, [](CRunSheet& s) -> CPropertyPage& { return s.m_outlinePage; }}});
}

// ---------------------------------------------------------------- manual

namespace {
constexpr UINT kIdJump = 1000;
}

CManualPage::CManualPage() : CBasePage(IDD) { m_params.minStep = 0.3; }

BOOL CManualPage::OnInitDialog() {
    m_bPermit = 1;
    if (m_pObject) m_params = m_pObject->m_params;
    m_bJump = m_params.jump == 1;
    ReplaceLengthEdit(this, kMaxStep, m_lengths[0]);
    ReplaceLengthEdit(this, kMinStep, m_lengths[1]);
    CBasePage::OnInitDialog();
    return TRUE;
}

void CManualPage::DoDataExchange(CDataExchange* pDX) {
    CBasePage::DoDataExchange(pDX);
    DDX_Text(pDX, kMaxStep.id, m_params.maxStep);
    DDX_Text(pDX, kMinStep.id, m_params.minStep);
    DDX_Check(pDX, kIdJump, m_bJump);
}

void CManualPage::OnOK() {
    CBasePage::OnOK();
    UpdateData(TRUE);
    m_params.jump = m_bJump ? 1 : 0;
    if (m_pObject) m_pObject->m_params = m_params;
}

void CManualPage::OnReset() {
    DisarmEdits(m_lengths[0], m_lengths[1]);
    CBasePage::OnReset();
}

CManualSheet::CManualSheet(CWnd* parent, CObject* object, int value, int flag)
    : CObjectSheet({kManualCaption, "ManualSheet_nStartPage", true}, parent, {object, value, flag}) {
    using R = SheetPageRow<CManualSheet>;
    AddPages<CManualSheet>(
        *this, {R{PageWhen::Always, [](CManualSheet& s) -> CPropertyPage& { return s.m_manualPage; },
                  [](CManualSheet& s, const SheetContext& c) { BindStitchPages(s, c, s.m_manualPage); }},
                R{PageWhen::Always, [](CManualSheet& s) -> CPropertyPage& { return s.m_linkPage; }},
                R{PageWhen::FlagZero, [](CManualSheet& s) -> CPropertyPage& { return s.m_generalPage; }},
                R{PageWhen::FlagZero, [](CManualSheet& s) -> CPropertyPage& { return s.m_outlinePage; }}});
}

// ---------------------------------------------------------------- step

BOOL CStepPage::OnInitDialog() {
    m_bPermit = 1;
    ReplaceLengthEdit(this, kStep, m_lengths[0]);
    ReplaceLengthEdit(this, kMaxStep, m_lengths[1]);
    ReplaceLengthEdit(this, kMinStep, m_lengths[2]);
    CBasePage::OnInitDialog();
    return TRUE;
}

void CStepPage::DoDataExchange(CDataExchange* pDX) {
    CBasePage::DoDataExchange(pDX);
    DDX_Text(pDX, kStep.id, m_dStep);
    DDX_Text(pDX, kMaxStep.id, m_dMaxStep);
    DDX_Text(pDX, kMinStep.id, m_dMinStep);
}

void CStepPage::OnReset() {
    DisarmEdits(m_lengths[0], m_lengths[1], m_lengths[2]);
    CBasePage::OnReset();
}

// ---------------------------------------------------------------- tape

CTapeSheet::CTapeSheet(CWnd* parent, CObject* tape, int value, int flag)
    : CObjectSheet({kTapeCaption, "TapeSheet_nStartPage", true}, parent, {tape, value, flag}) {
    using R = SheetPageRow<CTapeSheet>;
    AddPages<CTapeSheet>(*this, {R{PageWhen::Always, [](CTapeSheet& s) -> CPropertyPage& { return s.m_linkPage; },
                                   [](CTapeSheet& s, const SheetContext& c) { s.m_linkPage.m_pObject = c.object; }},
                                 R{PageWhen::FlagZero, [](CTapeSheet& s) -> CPropertyPage& { return s.m_generalPage; },
                                   [](CTapeSheet& s, const SheetContext& c) {
                                       s.m_generalPage.m_pObject = c.object;
                                   }}});
}
