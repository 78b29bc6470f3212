/*
 * Fills, edits and writes back the property pages of an offset curve, a polygon, a three-point
 * arc, an ellipse and a two-sided curve. Bind hands a page its object, OnInitDialog copies the
 * object's values into members and controls, OnCommand records the user's edits in members and
 * changed flags, and OnOK writes them to the object. The shared m_block carries placement and
 * mirrors; pages that test its m_bReady flag use it to tell user edits from values the code itself
 * puts into a control. A page with its own OnApply commits first, then clears the one-time boxes
 * and rebases the block.
 */
#include "ui/sheets/curveshapepages.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "foundation/restext.h"
#include "foundation/units.h"
#include "platform/win/dialogs/ddx.h"

IMPLEMENT_DYNAMIC(CEdCurvePage, CPropertyPage)
IMPLEMENT_DYNAMIC(CPolygonPage, CPropertyPage)
IMPLEMENT_DYNAMIC(CArc3Page, CPropertyPage)
IMPLEMENT_DYNAMIC(CEllipsePage, CPropertyPage)
IMPLEMENT_DYNAMIC(CAlterCurvePage, CPropertyPage)

namespace {
// Offset curve.
constexpr UINT kCspIdSide = 1005, kCspIdFirstWidth = 1006, kCspIdSecondWidth = 1007, kCspIdSwapSides = 1274;
// The order is fixed by the stored side mode: item index plus 1 is the mode, so index 0 is mode 1.
constexpr UINT kCspSideNames[] = {2214, 2215, 2216};  // first side, second side, both
// The minimum is in millimetres, as the width edits are.
constexpr double kCspWidthMinimum = 0.1, kCspWidthSpin = 10.0;
// Polygon.
constexpr UINT kCspIdVertices = 1010, kCspIdSharpness = 1011, kCspIdSharpnessSlider = 1012;
constexpr UINT kCspIdPolygon = 1013, kCspIdStar = 1014, kCspIdVerticesSpin = 1020, kCspIdSharpnessSpin = 1021;
constexpr int kCspSharpnessSpinLow = 1, kCspSharpnessSpinHigh = 10, kCspSliderStart = 10, kCspPlainRange = 100;
// Arc.
constexpr UINT kCspIdCurveLength = 1112, kCspIdArcMode = 1267, kCspIdModeLength = 1110, kCspIdRatio = 1111;
constexpr UINT kCspIdForward = 1130;
constexpr double kCspModeLengthMin = 0.01, kCspModeLengthMax = 250.0, kCspModeSpin = 20.0;
// Upper limits of the height ratio: kModeSLine takes at most 0.25, the other modes 0.5.
constexpr double kCspSLineRatioMax = 0.25, kCspRatioMax = 0.5;
// Ellipse.
constexpr UINT kCspIdKinds[] = {1024, 1025, 1026};  // ellipse, pie, arc
constexpr UINT kCspIdStart = 1027, kCspIdEnd = 1028, kCspIdClockwise = 1030, kCspIdCounterClockwise = 1031;
// A full ellipse is kept as two equal angles, so leaving that kind needs a fresh sweep: 0 to
// kCspPieEnd degrees.
constexpr double kCspAngleLimit = 360.0, kCspAngleSpin = 1.0, kCspPieEnd = 270.0;
// The ellipse and two-sided pages handle these two controls themselves instead of through a
// CCurveControls, but on the same ids.
constexpr UINT kCspIdLength = CCurveControls::kIdLength, kCspIdReverse = CCurveControls::kIdReverse;
// What a default two-sided curve or ellipse leaves to the user.
constexpr UINT kCspPlacementIds[] = {1103, 1104, 1105, 1106, 1109, 1107, 1108, 1000, 1001, 1257};

// A control the template lacks is skipped, so callers need not test for it.
void CspEnable(CWnd* page, UINT id, bool on) {
    if (CWnd* w = page->GetDlgItem(static_cast<int>(id))) w->EnableWindow(on ? TRUE : FALSE);
}

// For default objects, which have no placement of their own to edit. Call it after the block's
// Show, so that the greying has the last word.
void CspGreyPlacement(CWnd* page) {
    for (UINT id : kCspPlacementIds) CspEnable(page, id, false);
}

// Reads the leading digits only: "12a" gives 12, while an empty or non-numeric text, or a missing
// control, gives 0. Nothing is range-checked here; the vertex count is clamped by its caller.
int CspTypedInt(CWnd* page, UINT id) {
    CWnd* w = page->GetDlgItem(static_cast<int>(id));
    return w ? std::atoi(w->GetWindowText().c_str()) : 0;
}

// Takes design units and shows millimetres with two decimals. The edit must already be attached by
// the data exchange.
void CspShowLength(CEdit& edit, double designLength) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", designLength * UnitRatio(kUnitDesign, kUnitMM));
    edit.SetWindowText(text);
}

// RoundToUnitDecimals changes its argument in place; working on the by-value copy lets the caller
// use the result in an expression.
double CspRoundMm(double v) {
    RoundToUnitDecimals(v, kUnitMM);
    return v;
}

// Null when the control is missing or is not a combo box; callers test for it.
CComboBox* CspCombo(CWnd* page, UINT id) { return dynamic_cast<CComboBox*>(page->GetDlgItem(static_cast<int>(id))); }
}  // namespace

// ---------------------------------------------------------------- offset curve

CEdCurvePage::CEdCurvePage() : CPropertyPage(IDD) {}

// An object of another class leaves m_pObject null, and the page then shows its defaults. Must run
// before the dialog is created, because OnInitDialog reads all three fields.
void CEdCurvePage::Bind(const SheetContext& context) {
    m_pObject = dynamic_cast<CEdCurve*>(context.object);
    m_nEnable = context.value;
    m_bDefaultObject = context.flag;
}

void CEdCurvePage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    m_block.Exchange(pDX);
    m_controls.Exchange(pDX);
    DDX_Text(pDX, kCspIdFirstWidth, m_dFirstWidth);
    DDX_Text(pDX, kCspIdSecondWidth, m_dSecondWidth);
    DDX_Check(pDX, kCspIdSwapSides, m_bSwapSides);
}

// Greys the width of the side that is not drawn. With both sides chosen neither test matches, so
// both edits stay open. It reads m_nSideSel, which must be set first.
void CEdCurvePage::EnableWidths() {
    CspEnable(this, kCspIdFirstWidth, m_nSideSel != CEdCurve::kSecondSide - 1);
    CspEnable(this, kCspIdSecondWidth, m_nSideSel != CEdCurve::kFirstSide - 1);
}

// Order matters: the edits are replaced first, then the members are loaded, then the base class
// runs the exchange that puts the members into the controls. The combo is not part of this page's
// exchange and is filled by hand afterwards.
BOOL CEdCurvePage::OnInitDialog() {
    m_block.ReplaceEdits(this);
    ReplaceDlgItemWithEdit(this, kCspIdFirstWidth, m_firstWidth);
    ReplaceDlgItemWithEdit(this, kCspIdSecondWidth, m_secondWidth);
    for (CDoubleEdit* e : {&m_firstWidth, &m_secondWidth}) {
        e->SetMinimum(kCspWidthMinimum);
        e->SetSpinDivisor(kCspWidthSpin);
    }
    m_controls.Load(m_pObject);
    int side = CEdCurve::kBothSides;
    if (m_pObject) {
        m_block.Load(m_pObject->m_header);
        for (double* v : {&m_block.m_dWidth, &m_block.m_dHeight, &m_block.m_dCenterX, &m_block.m_dCenterY})
            *v = CspRoundMm(*v);
        // The base sizes take the rounded values as well; otherwise rounding alone would make the
        // width and height differ from their base, as if the user had resized the curve.
        m_block.m_dBaseWidth = m_block.m_dWidth;
        m_block.m_dBaseHeight = m_block.m_dHeight;
        // Stored widths are in design units; the factor turns them into millimetres for the edits,
        // and OnOK divides by it again.
        m_dFirstWidth = CspRoundMm(m_pObject->m_dWidth1 * g_dDesignUnitMM);
        m_dSecondWidth = CspRoundMm(m_pObject->m_dWidth2 * g_dDesignUnitMM);
        m_bSwapSides = m_pObject->m_bSwapSides;
        side = m_pObject->m_nSideMode;
    }
    CPropertyPage::OnInitDialog();
    if (CComboBox* combo = CspCombo(this, kCspIdSide)) {
        combo->ResetContent();
        for (UINT name : kCspSideNames) combo->AddString(LoadResString(name, 0));
        combo->SetCurSel(side - 1);
    }
    // Set from the stored mode and not read back from the combo, so EnableWidths works even if the
    // template has no combo.
    m_nSideSel = side - 1;
    EnableWidths();
    m_block.Show(this, m_nEnable);
    // The length -1.0 asks for an empty length display when there is no curve to measure.
    m_controls.Show(this, m_bDefaultObject, m_pObject && m_pObject->m_bClosed,
                    m_pObject ? m_pObject->GetLength() : -1.0);
    return TRUE;
}

BOOL CEdCurvePage::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (DropsNotification(wParam)) return TRUE;
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    // The block's edit notices end here, but a click goes on to the tests below and the base class
    // even when the block has handled it.
    if (m_block.OnCommand(wParam) && code != BN_CLICKED) return TRUE;
    // While the block is not ready, notices come from the page filling its own controls and must
    // not be recorded as user edits.
    const bool ready = m_block.m_bReady == 1;
    if (code == CBN_SELCHANGE && id == kCspIdSide) {
        if (!ready) return TRUE;
        CComboBox* combo = CspCombo(this, kCspIdSide);
        m_nSideSel = combo ? combo->GetCurSel() : -1;
        // GetCurSel gives -1 when nothing is selected; no change is flagged then, so no side mode
        // is derived from it.
        if (m_nSideSel < 0) return TRUE;
        EnableWidths();
        m_bSideChanged = 1;
        SetModified(FALSE);
        return TRUE;
    }
    // Swallowed before m_controls sees it, so a click during setup cannot leave a close pending
    // for OnOK.
    if (code == BN_CLICKED && id == CCurveControls::kIdAutoClose && !ready) return TRUE;
    if (m_controls.OnCommand(this, wParam)) {
        if (id == CCurveControls::kIdAutoClose) SetModified(FALSE);
        return TRUE;
    }
    if (code == EN_CHANGE && (id == kCspIdFirstWidth || id == kCspIdSecondWidth)) {
        // OnOK rewrites only a width whose flag is set.
        if (ready) (id == kCspIdFirstWidth ? m_bFirstWidthChanged : m_bSecondWidthChanged) = 1;
        return TRUE;
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}

// Writes the page to the curve in a fixed order: lists, placement, side mode, widths, mirrors,
// then close and reverse. Each changed flag is cleared as it is consumed, so a later OK does not
// repeat a step that has not been asked for again.
void CEdCurvePage::OnOK() {
    if (CComboBox* combo = CspCombo(this, kCspIdSide)) m_nSideSel = combo->GetCurSel();
    CPropertyPage::OnOK();
    CEdCurve* curve = m_pObject;
    const auto refresh = [] {};
    m_controls.StoreLists(curve);
    m_block.ApplyPlacement(curve, refresh);
    if (m_bSideChanged) {
        m_bSideChanged = 0;
        // Back from item index to stored mode: the third item, index 2, is stored as 3. Index -1
        // would become 0, which no item stands for, so it is left out.
        if (curve && m_nSideSel != -1) curve->SetSideMode(m_nSideSel + 1);
    }
    if (m_bFirstWidthChanged) {
        m_bFirstWidthChanged = 0;
        // Millimetres back to design units. The edit shows a rounded value, so writing it without
        // the changed flag would replace an untouched width by its rounded form.
        if (curve) curve->SetWidth1(m_firstWidth.ParseValue() / g_dDesignUnitMM);
    }
    if (m_bSecondWidthChanged) {
        m_bSecondWidthChanged = 0;
        if (curve) curve->SetWidth2(m_secondWidth.ParseValue() / g_dDesignUnitMM);
    }
    m_block.ApplyMirrors(curve, refresh);
    if (!curve) {
        // ApplyCloseAndReverse is not reached without a curve, so the pending close is dropped
        // here.
        m_controls.m_bClosePending = 0;
        return;
    }
    m_controls.ApplyCloseAndReverse(
        this, [curve] { curve->Close(nullptr); }, [curve] { curve->ReverseDirection(); }, refresh);
    curve->m_bSwapSides = m_bSwapSides;
}

// The base class's OnApply runs OnOK, which commits the page. The dialog then stays open, so the
// boxes for mirroring and reversing are unticked, or the next Apply would ask for the same turn
// again, and the block takes the applied placement as its new base.
BOOL CEdCurvePage::OnApply() {
    CPropertyPage::OnApply();
    CheckDlgButton(CPositionSizeBlock::kIdMirrorH, 0);
    CheckDlgButton(CPositionSizeBlock::kIdMirrorV, 0);
    CCurveControls::ClearReverse(this);
    m_block.Rebase();
    return TRUE;
}

// ---------------------------------------------------------------- polygon

CPolygonPage::CPolygonPage() : CPropertyPage(IDD) {}

void CPolygonPage::Bind(const SheetContext& context) {
    m_pObject = dynamic_cast<CPolygon*>(context.object);
    m_nEnable = context.value;
    m_bDefaultObject = context.flag;
}

void CPolygonPage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    m_block.Exchange(pDX);
    m_controls.Exchange(pDX);
    DDX_Text(pDX, kCspIdVertices, m_nVertexCount);
    DDX_Text(pDX, kCspIdSharpness, m_nSharpness);
}

// Brings the kind, the radio buttons and the sharpness controls in line with a vertex count.
// FindStarStep gives the largest slider position for a star, or 0 or less when the count allows no
// star. If it gives 2, a star gets a slider from 0 to 2, while a plain polygon of the same count
// shows 0 to 100, greyed.
void CPolygonPage::RunStarRule(int vertices) {
    const int s = CPolygon::FindStarStep(vertices);
    auto* slider = dynamic_cast<CSliderCtrl*>(GetDlgItem(kCspIdSharpnessSlider));
    const auto range = [slider](int high) {
        if (slider) slider->SetRange(0, high, TRUE);
    };
    if (s <= 0) {
        // No star exists for this count, so a chosen star falls back to the plain polygon before
        // its controls are greyed.
        m_nKind = 0;
        CspEnable(this, kCspIdStar, false);
        CspEnable(this, kCspIdSharpness, false);
        CspEnable(this, kCspIdSharpnessSlider, false);
        range(kCspPlainRange);
    } else {
        CspEnable(this, kCspIdStar, true);
        const bool star = m_nKind == 1;
        range(star ? s : kCspPlainRange);
        CspEnable(this, kCspIdSharpness, star);
        CspEnable(this, kCspIdSharpnessSlider, star);
    }
    // Both radio buttons are set from m_nKind, because the rule above may have overruled the one
    // the user clicked.
    CheckDlgButton(kCspIdPolygon, m_nKind == 0);
    CheckDlgButton(kCspIdStar, m_nKind == 1);
}

BOOL CPolygonPage::OnInitDialog() {
    m_block.ReplaceEdits(this);
    m_controls.Load(m_pObject);
    if (m_pObject) {
        m_block.Load(m_pObject->m_header);
        m_nKind = m_pObject->m_nStarMode ? 1 : 0;
        m_nSharpness = m_pObject->m_nStarParam;
        // Keeps the shown count within the limits even if the object holds another value; the
        // object itself is not changed here.
        m_nVertexCount = std::clamp(m_pObject->m_nVertexCount, kMinVertices, kMaxVertices);
    }
    CPropertyPage::OnInitDialog();
    if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(kCspIdSharpnessSpin)))
        spin->SetRange32(kCspSharpnessSpinLow, kCspSharpnessSpinHigh);
    if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(kCspIdVerticesSpin)))
        spin->SetRange32(kMinVertices, kMaxVertices);
    if (auto* slider = dynamic_cast<CSliderCtrl*>(GetDlgItem(kCspIdSharpnessSlider))) {
        slider->SetTicFreq(1);
        slider->SetLineSize(1);
        slider->SetPageSize(2);
        // Only a starting range: RunStarRule below sets the one that fits the kind and the vertex
        // count.
        slider->SetRange(0, kCspSliderStart);
        slider->SetPos(m_nSharpness);
    }
    m_block.Show(this, m_nEnable);
    RunStarRule(m_nVertexCount);
    m_controls.Show(this, m_bDefaultObject, false, m_pObject ? m_pObject->GetLength() : -1.0);
    return TRUE;
}

BOOL CPolygonPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (DropsNotification(wParam)) return TRUE;
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (m_block.OnCommand(wParam) && code != BN_CLICKED) return TRUE;
    if (m_controls.OnCommand(this, wParam)) return TRUE;
    const bool ready = m_block.m_bReady == 1;
    if (code == EN_CHANGE && id == kCspIdVertices) {
        if (ready) {
            // The clamped number goes to the member only and the edit keeps its text, so typing
            // can go on. Typing 12 passes through "1", which counts as 3, and then gives 12.
            m_nVertexCount = std::clamp(CspTypedInt(this, id), kMinVertices, kMaxVertices);
            RunStarRule(m_nVertexCount);
            m_bVertexCountChanged = 1;
        }
        return TRUE;
    }
    if (code == EN_CHANGE && id == kCspIdSharpness) {
        if (ready) {
            // Moving the slider from code sends no scroll message, so this does not come back
            // through OnHScroll. A number outside the slider's range stops at its nearest end.
            if (auto* slider = dynamic_cast<CSliderCtrl*>(GetDlgItem(kCspIdSharpnessSlider)))
                slider->SetPos(CspTypedInt(this, id));
            m_bSharpnessChanged = 1;
        }
        return TRUE;
    }
    if (code == BN_CLICKED && (id == kCspIdPolygon || id == kCspIdStar)) {
        if (ready) {
            // m_nKind must be set before RunStarRule, which chooses the slider range by it and
            // ticks the buttons.
            m_nKind = id == kCspIdStar ? 1 : 0;
            RunStarRule(m_nVertexCount);
            m_bKindChanged = 1;
        }
        return TRUE;
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}

void CPolygonPage::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    // A slider reports its scrolling through the scroll bar parameter, so the pointer is really
    // the slider's window. For other scroll sources the cast gives null or the id differs, and
    // just the base class acts.
    auto* slider = dynamic_cast<CSliderCtrl*>(reinterpret_cast<CWnd*>(pScrollBar));
    if (slider && slider->GetDlgCtrlID() == static_cast<int>(kCspIdSharpnessSlider)) {
        // The edit follows the slider without feeding back into it.
        m_block.m_bReady = 0;
        SetDlgItemInt(kCspIdSharpness, static_cast<UINT>(slider->GetPos()), TRUE);
        m_block.m_bReady = 1;
        // Set here because the edit's own change notice was ignored while the block was not ready.
        m_bSharpnessChanged = 1;
    }
    CPropertyPage::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CPolygonPage::OnOK() {
    CPropertyPage::OnOK();
    // The exchange takes the typed count again, unchecked: the polygon is
    // built with 3 to 500 corners whatever was typed.
    m_nVertexCount = std::clamp(m_nVertexCount, kMinVertices, kMaxVertices);
    CPolygon* polygon = m_pObject;
    const auto refresh = [] {};
    m_controls.StoreLists(polygon);
    m_block.ApplyPlacement(polygon, refresh);
    if (m_bKindChanged) {
        m_bKindChanged = 0;
        // ToggleStar flips the object, so it runs only when the kinds differ. Clicking star and
        // then polygon again sets the flag but must leave a plain polygon as it was. The object's
        // mode is reduced to 0 or 1 to match m_nKind.
        if (polygon && (polygon->m_nStarMode ? 1 : 0) != m_nKind) polygon->ToggleStar();
    }
    if (m_bVertexCountChanged) {
        m_bVertexCountChanged = 0;
        if (polygon) polygon->SetVertexCount(m_nVertexCount);
    }
    if (m_bSharpnessChanged) {
        m_bSharpnessChanged = 0;
        if (polygon) polygon->SetStarParam(m_nSharpness);
    }
    m_block.ApplyMirrors(polygon, refresh);
}

BOOL CPolygonPage::OnApply() {
    CPropertyPage::OnApply();
    CheckDlgButton(CPositionSizeBlock::kIdMirrorH, 0);
    CheckDlgButton(CPositionSizeBlock::kIdMirrorV, 0);
    m_block.Rebase();
    return TRUE;
}

// ---------------------------------------------------------------- three-point arc

CArc3Page::CArc3Page() : CPropertyPage(IDD), m_controls({}, kCspIdCurveLength) {}

void CArc3Page::Bind(const SheetContext& context) {
    m_pObject = dynamic_cast<CArc3*>(context.object);
    m_nEnable = context.value;
    m_bDefaultObject = context.flag;
}

void CArc3Page::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    m_block.Exchange(pDX);
    // On this page m_controls shows the curve length in 1112, because its usual id, 1110, is the
    // mode length edit here.
    m_controls.Exchange(pDX);
    DDX_Check(pDX, kCspIdForward, m_bForward);
    DDX_Text(pDX, kCspIdRatio, m_dRatio);
    DDX_Text(pDX, kCspIdModeLength, m_dModeLength);
}

// The mode and its values can be edited only on a default object; for an existing arc they are
// shown greyed. The length belongs to kModeSLine and kModeWave, while ratio and direction belong
// to the whole run from kModeSLine to kModeArch.
void CArc3Page::UpdateModeControls() {
    const bool def = m_bDefaultObject == 1;
    const int mode = m_arc.m_nArcMode;
    CspEnable(this, kCspIdArcMode, def);
    CspEnable(this, kCspIdModeLength, def && (mode == CArc3::kModeSLine || mode == CArc3::kModeWave));
    const bool shaped = mode >= CArc3::kModeSLine && mode <= CArc3::kModeArch;
    CspEnable(this, kCspIdRatio, def && shaped);
    CspEnable(this, kCspIdForward, def && shaped);
}

// Shows the values of the mode now in m_arc. The block is marked not ready meanwhile, so the
// edits' change notices are not taken as typing and written into the parameters; the former state
// is put back at the end.
void CArc3Page::ShowModeValues() {
    const int ready = m_block.m_bReady;
    m_block.m_bReady = 0;
    // The limit goes in before the value, so that a ratio such as 0.4, allowed in other modes but
    // above the 0.25 of kModeSLine, meets the limit of its own mode.
    m_ratio.SetMaximum(m_arc.m_nArcMode == CArc3::kModeSLine ? kCspSLineRatioMax : kCspRatioMax);
    m_modeLength.SetValue(m_arc.GetModeParam1());
    m_ratio.SetValue(m_arc.GetModeParam2());
    m_bForward = m_arc.GetModeForward();
    CheckDlgButton(kCspIdForward, m_bForward);
    m_block.m_bReady = ready;
}

// The mode is stored first, because both calls read it from m_arc.
void CArc3Page::ChooseMode(int mode) {
    m_arc.m_nArcMode = mode;
    ShowModeValues();
    UpdateModeControls();
}

BOOL CArc3Page::OnInitDialog() {
    m_block.ReplaceEdits(this);
    // The page works on its own copy, so choosing modes and typing values leaves the object alone
    // until OnOK. Without an object the copy keeps its initial state.
    if (m_pObject) m_arc.CopyFrom(m_pObject);
    m_controls.Load(&m_arc);
    m_block.Load(m_arc.m_header);
    ReplaceDlgItemWithEdit(this, kCspIdModeLength, m_modeLength);
    ReplaceDlgItemWithEdit(this, kCspIdRatio, m_ratio);
    SetEditLimits(m_modeLength, kCspModeLengthMin, kCspModeLengthMax, kCspModeSpin);
    SetEditLimits(m_ratio, 0.0, m_arc.m_nArcMode == CArc3::kModeSLine ? kCspSLineRatioMax : kCspRatioMax,
                  kCspModeSpin);
    m_bForward = m_arc.GetModeForward();
    CPropertyPage::OnInitDialog();
    m_block.Show(this, m_nEnable);
    m_controls.Show(this, m_bDefaultObject, m_arc.m_bClosed != 0, m_pObject ? m_arc.GetLength() : -1.0);
    if (CComboBox* combo = CspCombo(this, kCspIdArcMode)) {
        combo->ResetContent();
        for (UINT name : CArc3::kModeNameIds) combo->AddString(LoadResString(name, 0));
        const int mode = std::clamp(m_arc.m_nArcMode, 0, combo->GetCount() - 1);
        // A mode outside the list is corrected in the copy too, so that the selected item and the
        // mode agree; the values shown below are those of the corrected mode.
        m_arc.m_nArcMode = mode;
        combo->SetCurSel(mode);
    }
    ShowModeValues();
    UpdateModeControls();
    return TRUE;
}

BOOL CArc3Page::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (DropsNotification(wParam)) return TRUE;
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (m_block.OnCommand(wParam) && code != BN_CLICKED) return TRUE;
    if (m_controls.OnCommand(this, wParam)) return TRUE;
    const bool ready = m_block.m_bReady == 1;
    const int mode = m_arc.m_nArcMode;
    // Parameters are stored per mode at index mode - 1, so this range test must hold before
    // m_params is indexed; mode 0 has no entry.
    const bool shaped = mode >= CArc3::kModeSLine && mode <= CArc3::kModeArch;
    // No ready test is needed: selecting an item from code sends no CBN_SELCHANGE.
    if (code == CBN_SELCHANGE && id == kCspIdArcMode) {
        CComboBox* combo = CspCombo(this, id);
        int at = combo ? combo->GetCurSel() : -1;
        if (at < 0) {
            at = 0;
            if (combo) combo->SetCurSel(0);
        }
        ChooseMode(at);
        return TRUE;
    }
    if (code == EN_CHANGE && id == kCspIdModeLength) {
        if (ready) {
            m_dModeLength = m_modeLength.ParseValue();
            // The value is written to the current mode's entry at once, so switching to another
            // mode and back shows it again.
            if (mode == CArc3::kModeSLine || mode == CArc3::kModeWave) m_arc.m_params[mode - 1].length = m_dModeLength;
        }
        return TRUE;
    }
    if (code == EN_CHANGE && id == kCspIdRatio) {
        if (ready) {
            m_dRatio = m_ratio.ParseValue();
            if (shaped) m_arc.m_params[mode - 1].heightRatio = m_dRatio;
        }
        return TRUE;
    }
    if (code == BN_CLICKED && id == kCspIdForward) {
        if (ready) {
            m_bForward = !m_bForward;
            if (shaped) m_arc.m_params[mode - 1].forward = m_bForward;
        }
        return TRUE;
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}

void CArc3Page::OnOK() {
    CPropertyPage::OnOK();
    CArc3* arc = m_pObject;
    if (!arc) {
        m_controls.m_bClosePending = 0;
        return;
    }
    // Mode and parameters are copied before the placement and mirror steps, which then work on an
    // arc of the new mode. The geometry in m_arc is not copied back; those steps change the object
    // itself.
    m_controls.StoreLists(arc);
    arc->m_nArcMode = m_arc.m_nArcMode;
    // The entries of all modes are copied, so values typed for a mode the user then left are kept
    // with the arc.
    std::copy(std::begin(m_arc.m_params), std::end(m_arc.m_params), std::begin(arc->m_params));
    const auto refresh = [] {};
    m_block.ApplyPlacement(arc, refresh);
    m_block.ApplyMirrors(arc, refresh);
    m_controls.ApplyCloseAndReverse(
        this, [arc] { arc->Close(nullptr); }, [arc] { arc->Reverse(); }, refresh);
}

// Commits through the base class, then clears the one-time boxes and rebases the block so that the
// open page starts its next round from the applied arc.
BOOL CArc3Page::OnApply() {
    CPropertyPage::OnApply();
    CheckDlgButton(CPositionSizeBlock::kIdMirrorH, 0);
    CheckDlgButton(CPositionSizeBlock::kIdMirrorV, 0);
    CCurveControls::ClearReverse(this);
    m_block.Rebase();
    return TRUE;
}

// ---------------------------------------------------------------- ellipse

CEllipsePage::CEllipsePage() : CPropertyPage(IDD) {}

void CEllipsePage::Bind(const SheetContext& context) {
    m_pObject = dynamic_cast<CEllipse*>(context.object);
    m_bDefaultObject = context.flag;
}

void CEllipsePage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    // Attaches m_length to its control during the base OnInitDialog; the length can be written
    // only after that.
    DDX_Control(pDX, kCspIdLength, m_length);
    m_block.Exchange(pDX);
    DDX_Text(pDX, kCspIdStart, m_dStartAngle);
    DDX_Text(pDX, kCspIdEnd, m_dEndAngle);
}

// The kind is worked out from the angles and the closed state, not from the button clicked, so
// typing angles can move the mark as well. The loop relies on kCspIdKinds being in the order of
// the kind values.
void CEllipsePage::ShowKind() {
    m_nKind = CEllipse::ArcKindOf(m_dStartAngle, m_dEndAngle, m_bClosed);
    for (int k = 0; k < 3; ++k) CheckDlgButton(kCspIdKinds[k], k == m_nKind);
}

void CEllipsePage::WriteAngle(CDoubleEdit& edit, double value) { edit.SetValue(value); }

BOOL CEllipsePage::OnInitDialog() {
    m_block.ReplaceEdits(this);
    ReplaceDlgItemWithEdit(this, kCspIdStart, m_startAngle);
    ReplaceDlgItemWithEdit(this, kCspIdEnd, m_endAngle);
    for (CDoubleEdit* e : {&m_startAngle, &m_endAngle}) SetEditLimits(*e, -kCspAngleLimit, kCspAngleLimit, kCspAngleSpin);
    if (m_pObject) {
        m_block.Load(m_pObject->m_header);
        m_dStartAngle = m_pObject->m_dStartAngle;
        m_dEndAngle = m_pObject->m_dEndAngle;
        m_bClosed = m_pObject->m_bClosed ? 1 : 0;
        m_nDirection = m_pObject->m_nDirection;
    }
    CPropertyPage::OnInitDialog();
    ShowKind();
    CheckDlgButton(kCspIdClockwise, m_nDirection == 1);
    CheckDlgButton(kCspIdCounterClockwise, m_nDirection != 1);
    // This page keeps no enable value from the sheet and passes 1; a default object is greyed
    // afterwards instead.
    m_block.Show(this, 1);
    m_link.Show(this, m_pObject ? m_pObject->m_nEndCode : 0);
    if (m_bDefaultObject == 1) {
        CspGreyPlacement(this);
    } else if (m_pObject) {
        CspShowLength(m_length, m_pObject->GetLength());
    }
    return TRUE;
}

BOOL CEllipsePage::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (DropsNotification(wParam)) return TRUE;
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (m_block.OnCommand(wParam) && code != BN_CLICKED) return TRUE;
    if (m_link.OnCommand(this, wParam)) return TRUE;
    if (code == EN_CHANGE && (id == kCspIdStart || id == kCspIdEnd)) {
        (id == kCspIdStart ? m_dStartAngle : m_dEndAngle) = (id == kCspIdStart ? m_startAngle : m_endAngle).ParseValue();
        // The new angle may change the kind, for instance when it meets or leaves the other angle.
        ShowKind();
        return TRUE;
    }
    const int kind = ChoiceIndex({std::begin(kCspIdKinds), std::end(kCspIdKinds)}, id);
    if (code == BN_CLICKED && kind >= 0) {
        // Clicking the kind already shown must not reset its angles.
        if (kind != m_nKind) {
            const int was = m_nKind;
            if (kind == CEllipse::kFullEllipse) {
                // The end moves to the start: 0 to 270 becomes 0 to 0. Angles and closed state are
                // set before the edit is written, because a change notice from the edit runs
                // ShowKind on them.
                m_dEndAngle = m_dStartAngle;
                m_bClosed = 1;
                WriteAngle(m_endAngle, m_dStartAngle);
            } else {
                m_bClosed = kind == CEllipse::kPie ? 1 : 0;
                // Pie and arc differ only in the closed state, so 30 to 120 stays when switching
                // between them. Coming from the full ellipse the angles are equal and get 0 to
                // 270.
                if (was == CEllipse::kFullEllipse) {
                    m_dStartAngle = 0.0;
                    m_dEndAngle = kCspPieEnd;
                    WriteAngle(m_startAngle, m_dStartAngle);
                    WriteAngle(m_endAngle, m_dEndAngle);
                }
            }
        }
        ShowKind();
        return TRUE;
    }
    if (code == BN_CLICKED && (id == kCspIdClockwise || id == kCspIdCounterClockwise)) {
        m_nDirection = id == kCspIdClockwise ? 1 : 0;
        CheckDlgButton(kCspIdClockwise, m_nDirection == 1);
        CheckDlgButton(kCspIdCounterClockwise, m_nDirection != 1);
        return TRUE;
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}

void CEllipsePage::OnOK() {
    CPropertyPage::OnOK();
    CEllipse* ellipse = m_pObject;
    if (!ellipse) return;
    // Stored ahead of the comparison below, so a new link choice is kept even when the shape is
    // unchanged and the function returns early.
    ellipse->m_nEndCode = m_link.m_value;
    const auto refresh = [] {};
    m_block.ApplyPlacement(ellipse, refresh);
    m_block.ApplyMirrors(ellipse, refresh);
    const BYTE closed = static_cast<BYTE>(m_bClosed ? 1 : 0);
    // Rebuilding the nodes is skipped when neither the closed state, the angles nor the direction
    // changed.
    if (ellipse->m_bClosed == closed && ellipse->m_dStartAngle == m_dStartAngle &&
        ellipse->m_dEndAngle == m_dEndAngle && ellipse->m_nDirection == m_nDirection)
        return;
    ellipse->m_bClosed = closed;
    ellipse->m_dStartAngle = m_dStartAngle;
    ellipse->m_dEndAngle = m_dEndAngle;
    ellipse->m_nDirection = m_nDirection;
    // Comes last, when all four values are in the ellipse, so the nodes are built from one
    // consistent state.
    ellipse->RebuildNodes();
}

// ---------------------------------------------------------------- two-sided curve

CAlterCurvePage::CAlterCurvePage() : CPropertyPage(IDD) {}

void CAlterCurvePage::Bind(const SheetContext& context) {
    m_pObject = dynamic_cast<CAlterCurve*>(context.object);
    m_nEnable = context.value;
    m_bDefaultObject = context.flag;
}

void CAlterCurvePage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, kCspIdLength, m_length);
    m_block.Exchange(pDX);
}

BOOL CAlterCurvePage::OnInitDialog() {
    m_block.ReplaceEdits(this);
    if (m_pObject) m_block.Load(m_pObject->m_header);
    CPropertyPage::OnInitDialog();
    // Show comes before the greying, so the controls of a default object end up disabled whatever
    // m_nEnable says.
    m_block.Show(this, m_nEnable);
    if (m_bDefaultObject == 1) {
        CspGreyPlacement(this);
        CspEnable(this, kCspIdReverse, false);
    } else if (m_pObject) {
        CspShowLength(m_length, m_pObject->GetLength());
    }
    return TRUE;
}

BOOL CAlterCurvePage::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (DropsNotification(wParam)) return TRUE;
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (m_block.OnCommand(wParam) && code != BN_CLICKED) {
        SetModified(FALSE);
        return TRUE;
    }
    if (code == BN_CLICKED && id == kCspIdReverse) {
        // Follows the box's own toggling; OnOK looks at the box, not at this member.
        if (m_block.m_bReady == 1) m_bReverse = !m_bReverse;
        SetModified(FALSE);
        return TRUE;
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}

void CAlterCurvePage::OnOK() {
    CPropertyPage::OnOK();
    CAlterCurve* curve = m_pObject;
    const auto refresh = [] {};
    m_block.ApplyPlacement(curve, refresh);
    m_block.ApplyMirrors(curve, refresh);
    // The box is cleared once it has acted, because a second pass over a ticked box would turn
    // both sides back again.
    if (IsDlgButtonChecked(kCspIdReverse)) {
        // Each side turns round in its place: the first stays the first.
        if (curve) {
            curve->m_side[0].Reverse();
            curve->m_side[1].Reverse();
        }
        m_bReverse = 0;
        CheckDlgButton(kCspIdReverse, 0);
    }
}

BOOL CAlterCurvePage::OnApply() {
    CPropertyPage::OnApply();
    CheckDlgButton(CPositionSizeBlock::kIdMirrorH, 0);
    CheckDlgButton(CPositionSizeBlock::kIdMirrorV, 0);
    CheckDlgButton(kCspIdReverse, 0);
    m_block.Rebase();
    return TRUE;
}

// Unlike the vector object sheets, this one carries a single page and adds no outline or fill
// page. The page is bound to the object, value and flag given here.
CAlterCurveSheet::CAlterCurveSheet(CWnd* parent, CObject* object, int value, int flag)
    : CObjectSheet({3607, nullptr, true}, parent, {object, value, flag}) {
    AddPages<CAlterCurveSheet>(*this, {{PageWhen::Always, [](CAlterCurveSheet& s) -> CPropertyPage& { return s.m_page; },
                                        [](CAlterCurveSheet& s, const SheetContext& c) { s.m_page.Bind(c); }}});
}
