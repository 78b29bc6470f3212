/*
 * Builds, refreshes and clears the property-bar controls of five kinds of vector object. Each
 * Create checks the object's type, readies the bar through BeginBuild, lays the common part and
 * then its own controls on the items by index, and ends with FinishBuild; a failing step returns 0
 * without undoing the earlier ones. Update reuses the controls for another object of the same type
 * and raises m_bReady as its last step. DestroyControls, which the destructors run too, removes
 * the windows before the bitmaps. m_pObject is borrowed: nothing here deletes it.
 */
#include "ui/bars/vectorbarpanels.h"

#include <algorithm>

#include "foundation/restext.h"
#include "foundation/units.h"
#include "objects/curves/arc3.h"
#include "objects/shapes/circle.h"
#include "objects/curves/edcurve.h"
#include "objects/shapes/ellipse.h"
#include "objects/shapes/polygon.h"
#include "ui/bars/twopagepanel.h"

namespace {

// Bars whose buttons carry one wide picture, and bars of small ones.
const CSize kWideButton(57, 24), kWideImage(48, 16), kSmallButton(25, 24), kSmallImage(16, 16);
// The common part's gaps: the panels with a wide bar button, the others.
constexpr ShapeBarGaps kNarrowGaps = {4, 4, 2, 4, 4};
constexpr ShapeBarGaps kWideGaps = {6, 6, 3, 6, 6};
constexpr int kTextButtonWidth = 52;

// Sets an edit's spin divisor and its range together. The callers pass 1 as the divisor for angles
// and 20 for the other values.
void SetLimits(CEditEx& edit, double divisor, double minimum, double maximum) {
    edit.SetSpinDivisor(divisor);
    edit.SetMinimum(minimum);
    edit.SetMaximum(maximum);
}

// A label's text from the string table, ending in one colon.
CString LabelText(UINT id) {
    // "Length" becomes "Length:", a text already ending in ":" stays as it is, and an empty
    // resource gives a lone colon.
    CString text = LoadResString(id, 0);
    if (text.IsEmpty() || (text.Right(1) != ":" && text.Right(1) != "：")) text += ":";
    return text;
}

}  // namespace

// ---------------------------------------------------------------- 3-point arc

const ShapeBarIds CArc3BarPanel::kIds = {2240, 2241, 2242, 2243, 2244, 2245, 2247, 2246, 2248,
                                         2249, 2250, 2251, 2252, 2253, 2254, 2255, 2256, 2257};

// The object's type code doubles as the panel kind, so GetPanelKind tells which type of object the
// panel serves.
CArc3BarPanel::CArc3BarPanel(CPropertyBar* bar) : CVectorBarPanel(bar, CArc3::kTypeCode) {}

// The windows have to go here: when the base destructor runs, this class's control members no
// longer exist.
CArc3BarPanel::~CArc3BarPanel() { DestroyControls(); }

int CArc3BarPanel::Create(CDrawingView* view, CObject* object, int enable) {
    // The cast gives null for a null object or one of another type. Create then fails before it
    // touches the bar, and the panel no longer points at its former object.
    m_pObject = dynamic_cast<CArc3*>(object);
    if (!m_pObject) return 0;
    const BarLayout layout{kWideButton, kWideImage, kBarBitmap, kItemCount, {{kCloseItem, kClose, TBBS_BUTTON}}};
    if (!BeginBuild(view, &m_pObject->m_header, enable, layout)) return 0;
    CPropertyBar& b = *m_pBar;
    if (!BuildCommon(kIds, {4, 4, 2, 4, 3}, true) || !Gap(16, 3)) return 0;

    constexpr int kTypeLabelWidth = 53, kComboWidth = 54, kDropHeight = 120, kLabelWidth = 29;
    // The own controls start behind the common part: label 17, list 18, then a gap, a label and an
    // edit for the length on 19 to 21 and for the height on 22 to 24, and the check box on 26.
    if (!b.AddLabel(17, LabelText(kTypeLabel), m_stcType, kTypeLabelWidth, 1) ||
        !b.AddCombo(kComboItem, m_cmbType, kTypeCombo, kComboWidth, kDropHeight))
        return 0;
    m_cmbType.SetFont(&b.LabelFont());
    FillTypeCombo(m_pObject->m_nArcMode);

    int item = kLengthItem;
    if (!Gap(19, 3) || !b.AddLabel(20, LabelText(kLengthLabel), m_stcTypeLength, kLabelWidth, 1) ||
        !b.AddEditWithSpin(item, m_pObject->GetModeParam1(), m_editTypeLength, kLength, m_spinTypeLength,
                           kLengthSpin))
        return 0;
    CarryId(kLengthItem, kLength);
    // The length can't be set to 0, as its range starts at 0.01, whereas the height's range does
    // start at 0.
    SetLimits(m_editTypeLength, 20, kLengthMinimum, kLengthMaximum);

    item = kHeightItem;
    if (!Gap(22, 3) || !b.AddLabel(23, LabelText(kHeightLabel), m_stcTypeHeight, kLabelWidth, 1) ||
        !b.AddEditWithSpin(item, m_pObject->GetModeParam2(), m_editTypeHeight, kHeight, m_spinTypeHeight,
                           kHeightSpin))
        return 0;
    CarryId(kHeightItem, kHeight);
    // The height's maximum depends on the arc's type, so it has its own method, which Update and
    // SetArcType call again.
    SetHeightLimits(m_pObject->m_nArcMode);

    item = kForwardItem;
    constexpr int kBoxWidth = 40, kBoxHeight = 24;
    if (!Gap(25, 3) || !b.AddCheckBoxFromString(item, kBoxWidth, kBoxHeight, kForwardText, m_chkForward, kForward,
                                                m_pObject->GetModeForward() ? 1 : 0, 1))
        return 0;
    CarryId(kForwardItem, kForward);
    return FinishBuild(kTitle);
}

void CArc3BarPanel::Update(CDrawingView* view, CObject* object, int enable) {
    auto* arc = dynamic_cast<CArc3*>(object);
    // An object of another type is ignored: the panel goes on showing the former one and m_bReady
    // keeps its value.
    if (m_bDestroying || !arc) return;
    m_pObject = arc;
    BeginUpdate(view, &arc->m_header, enable);
    FillTypeCombo(arc->m_nArcMode);
    // The limits come before the values, so that the new height is entered under the range of its
    // own type and not under that of the arc shown before.
    SetHeightLimits(arc->m_nArcMode);
    ShowTypeValues();
    // Changing the text of an edit raises a change notification. The flag therefore goes up only
    // after the last value is in, so that a refresh can be told from typing.
    m_bReady = 1;
}

void CArc3BarPanel::DestroyControls() {
    BeginDestroy();
    // A control can still send a notification while it is destroyed, for instance when it loses
    // the focus. m_bDestroying is 1 between the two calls, and OnControlNotify drops such
    // messages.
    barpanel::DestroyWindows({&m_stcType, &m_cmbType, &m_stcTypeLength, &m_editTypeLength, &m_spinTypeLength,
                              &m_stcTypeHeight, &m_editTypeHeight, &m_spinTypeHeight, &m_chkForward});
    EndDestroy();
}

// The entries are added in the order of kModeNameIds, so that an entry's index equals the type
// code; SetArcType relies on this when it takes an index as the mode.
void CArc3BarPanel::FillTypeCombo(int type) {
    if (!m_cmbType.GetSafeHwnd()) return;
    m_cmbType.ResetContent();
    for (UINT id : CArc3::kModeNameIds) m_cmbType.AddString(LoadResString(id, 0));
    // A type outside the list selects the nearest end: in a list of four entries, 7 would select
    // entry 3 and -1 entry 0.
    m_cmbType.SetCurSel(std::clamp(type, 0, m_cmbType.GetCount() - 1));
}

// Writes straight into the object, which is why it does nothing when m_bEnable marks an object of
// the design. The mode is stored before ShowTypeValues runs, because the length and height are
// read back from the object under the new mode.
void CArc3BarPanel::SetArcType(int index) {
    if (m_bEnable || !m_pObject) return;
    m_pObject->m_nArcMode = std::clamp(index, static_cast<int>(CArc3::kModePlain), static_cast<int>(CArc3::kModeArch));
    SetHeightLimits(m_pObject->m_nArcMode);
    ShowTypeValues();
}

void CArc3BarPanel::SetHeightLimits(int type) {
    // With kModeSLine the height ends at 0.25, with any other type at 0.5.
    SetLimits(m_editTypeHeight, 20, 0, type == CArc3::kModeSLine ? kSLineHeightMaximum : kHeightMaximum);
}

void CArc3BarPanel::ShowTypeValues() {
    // Either edit may not have a window yet, and is then skipped.
    if (m_editTypeLength.GetSafeHwnd()) m_editTypeLength.SetValue(m_pObject->GetModeParam1());
    if (m_editTypeHeight.GetSafeHwnd()) m_editTypeHeight.SetValue(m_pObject->GetModeParam2());
}

// ---------------------------------------------------------------- circle

const ShapeBarIds CCircleBarPanel::kIds = {2300, 2301, 2302, 2303, 2304, 2305, 2307, 2306, 2308,
                                           2309, 2310, 2311, 2312, 2313, 2314, 2315, 2321, 2322};

CCircleBarPanel::CCircleBarPanel(CPropertyBar* bar) : CVectorBarPanel(bar, CCircle::kTypeCode) {}

CCircleBarPanel::~CCircleBarPanel() { DestroyControls(); }

int CCircleBarPanel::Create(CDrawingView* view, CObject* object, int enable) {
    m_pObject = dynamic_cast<CCircle*>(object);
    if (!m_pObject) return 0;
    // Only the direction and convert items are real bar buttons; the rest start as placeholders
    // that the steps below fill.
    const BarLayout layout{kSmallButton,
                           kSmallImage,
                           kClockwiseBitmap,
                           kItemCount,
                           {{kDirectionItem, kDirection, TBBS_CHECKBOX}, {kConvertItem, kConvert, TBBS_BUTTON}}};
    if (!BeginBuild(view, &m_pObject->m_header, enable, layout)) return 0;
    CPropertyBar& b = *m_pBar;
    // The object keeps its radius in design units and the edit shows display units, so the value
    // is converted here and again in Update.
    if (!BuildCommon(kIds, kNarrowGaps, true) || !AddRadiusEdit(DesignToDisplayUnits(m_pObject->m_radius, true)))
        return 0;

    constexpr int kAngleItemWidth = 76, kDegreeWidth = 12;
    int item = 18;
    // The icon, the edit and the degree label share one call that starts at item 18; the next gap
    // is item 21. A small "o" serves as the degree sign.
    if (!b.AddIconEditLabel(item, m_pObject->m_startAngle, kDegreeWidth, kAngleItemWidth, "o", m_stcStartIcon,
                            kStartIcon, m_bmpStartIcon, kStartBitmap, m_editStartAngle, kStartAngle, m_spinStartAngle,
                            kStartSpin, m_stcStartDegree))
        return 0;
    // The angle may run one full turn either way, from -360 to 360.
    SetLimits(m_editStartAngle, 1, -kAngleLimit, kAngleLimit);
    if (!Gap(21, 2) || !CShapeBarPanel::AddTextButton(b, 24, m_btnFront, kFront, kFrontText, kTextButtonWidth) ||
        !CShapeBarPanel::AddTextButton(b, 25, m_btnBack, kBack, kBackText, kTextButtonWidth) || !Gap(26, 2))
        return 0;
    // A circle stays a circle: it is neither turned nor mirrored.
    for (CWnd* w : std::initializer_list<CWnd*>{&m_common.m_editRotate, &m_common.m_spinRotate,
                                                &m_common.m_btnMirrorH, &m_common.m_btnMirrorV})
        w->EnableWindow(FALSE);
    // BeginBuild has loaded the clockwise pictures, so this call changes what is seen only for a
    // circle whose m_bClockwise is 0.
    SetDirectionBitmap(m_pObject->m_bClockwise);
    return FinishBuild(kTitle);
}

int CCircleBarPanel::AddRadiusEdit(double radius) {
    constexpr int kLabelWidth = 30, kEditItemWidth = 80;
    CPropertyBar& b = *m_pBar;
    int item = 16;
    if (!b.AddLabel(15, LoadResString(kRadiusLabel, 0), m_stcRadius, kLabelWidth, 1) ||
        !b.AddWideEditWithSpin(item, radius, kEditItemWidth, m_editRadius, kRadius, m_spinRadius, kRadiusSpin))
        return 0;
    // The maximum of 999999 applies to the converted radius, so it is in display units.
    SetLimits(m_editRadius, 20, 0, kRadiusMaximum);
    return Gap(17, 2);
}

void CCircleBarPanel::Update(CDrawingView* view, CObject* object, int enable) {
    auto* circle = dynamic_cast<CCircle*>(object);
    if (m_bDestroying || !circle) return;
    m_pObject = circle;
    BeginUpdate(view, &circle->m_header, enable);
    // The edits are written without a check for their windows, so Update needs a Create that got
    // as far as making them.
    m_editRadius.SetValue(DesignToDisplayUnits(circle->m_radius, true));
    m_editStartAngle.SetValue(circle->m_startAngle);
    SetDirectionBitmap(circle->m_bClockwise);
    m_bReady = 1;
}

void CCircleBarPanel::DestroyControls() {
    BeginDestroy();
    barpanel::DestroyWindows({&m_stcRadius, &m_editRadius, &m_spinRadius, &m_stcStartIcon, &m_editStartAngle,
                              &m_spinStartAngle, &m_stcStartDegree, &m_btnFront, &m_btnBack});
    // The bitmap is deleted after the static that shows it, so no window is left drawing with a
    // deleted picture.
    m_bmpStartIcon.DeleteObject();
    EndDestroy();
}

void CCircleBarPanel::SetDirectionBitmap(int clockwise) {
    SwitchButtonPictures(clockwise ? kClockwiseBitmap : kCounterBitmap);
}

// ---------------------------------------------------------------- ellipse

const ShapeBarIds CEllipseBarPanel::kIds = {2132, 2133, 2134, 2135, 2136, 2137, 2139, 2138, 2160,
                                            2140, 2141, 2142, 2143, 2144, 2145, 2146, 2147, 2148};

CEllipseBarPanel::CEllipseBarPanel(CPropertyBar* bar) : CVectorBarPanel(bar, CEllipse::kTypeCode) {}

CEllipseBarPanel::~CEllipseBarPanel() { DestroyControls(); }

int CEllipseBarPanel::Create(CDrawingView* view, CObject* object, int enable) {
    m_pObject = dynamic_cast<CEllipse*>(object);
    if (!m_pObject) return 0;
    // The three kind buttons sit side by side as one check group, so a click on one releases the
    // other two. The other-half button is a check box that toggles on its own.
    const BarLayout layout{kSmallButton,
                           kSmallImage,
                           kHalfBitmap,
                           kItemCount,
                           {{15, kEllipse, TBBS_CHECKGROUP},
                            {16, kPie, TBBS_CHECKGROUP},
                            {17, kArc, TBBS_CHECKGROUP},
                            {23, kOtherHalf, TBBS_CHECKBOX},
                            {28, kConvert, TBBS_BUTTON}}};
    if (!BeginBuild(view, &m_pObject->m_header, enable, layout)) return 0;
    // The kind buttons are bar items and exist once BeginBuild returns, so they can be pressed
    // before any other control is made.
    PressKindButton();
    CPropertyBar& b = *m_pBar;
    // The false leaves the centre, width and height without the minimum of 0 that the arc, circle
    // and offset curve panels set.
    if (!BuildCommon(kIds, kWideGaps, false) || !AddAngleControls(m_pObject->m_dStartAngle, m_pObject->m_dEndAngle) ||
        !CShapeBarPanel::AddTextButton(b, 25, m_btnFront, kFront, CCircleBarPanel::kFrontText, kTextButtonWidth) ||
        !CShapeBarPanel::AddTextButton(b, 26, m_btnBack, kBack, CCircleBarPanel::kBackText, kTextButtonWidth))
        return 0;
    SetHalfBitmap(m_pObject->m_nDirection);
    return FinishBuild(kTitle);
}

int CEllipseBarPanel::AddAngleControls(double start, double end) {
    CPropertyBar& b = *m_pBar;
    if (!b.AddBitmapStatic(19, kAngleIcon, m_stcAngleIcon)) return 0;
    b.SetItemBitmap(kAngleBitmap, kAngleIcon, 0, m_bmpAngleIcon);
    // SetItemBitmap's outcome is judged by the bitmap object: without a handle in it, the picture
    // did not load and the build fails.
    if (!m_bmpAngleIcon ||
        !CShapeBarPanel::CreateEditSpinPair(b, start, end, 20, m_editStartAngle, kStartAngle, m_editEndAngle,
                                            kEndAngle, m_spinStartAngle, kStartSpin, m_spinEndAngle, kEndSpin))
        return 0;
    SetLimits(m_editStartAngle, 1, -kAngleLimit, kAngleLimit);
    SetLimits(m_editEndAngle, 1, -kAngleLimit, kAngleLimit);
    return AddDegreeLabels(21, m_stcDegreeTop, m_stcDegreeBottom, "o", "o") && Gap(22, 6);
}

int CEllipseBarPanel::AddDegreeLabels(int item, CStatic& top, CStatic& bottom, const char* topText,
                                      const char* bottomText) {
    constexpr int kWidth = 12;
    return m_pBar->AddTwoLineLabel(item, top, bottom, topText, bottomText, kWidth, 0);
}

void CEllipseBarPanel::Update(CDrawingView* view, CObject* object, int enable) {
    auto* ellipse = dynamic_cast<CEllipse*>(object);
    if (m_bDestroying || !ellipse) return;
    m_pObject = ellipse;
    BeginUpdate(view, &ellipse->m_header, enable);
    PressKindButton();
    // Angles are shown as stored; unlike a radius or width they need no unit conversion.
    m_editStartAngle.SetValue(ellipse->m_dStartAngle);
    m_editEndAngle.SetValue(ellipse->m_dEndAngle);
    SetHalfBitmap(ellipse->m_nDirection);
    m_bReady = 1;
}

void CEllipseBarPanel::DestroyControls() {
    BeginDestroy();
    barpanel::DestroyWindows({&m_stcAngleIcon, &m_stcDegreeTop, &m_stcDegreeBottom, &m_editStartAngle,
                              &m_editEndAngle, &m_spinStartAngle, &m_spinEndAngle, &m_btnFront, &m_btnBack});
    m_bmpAngleIcon.DeleteObject();
    EndDestroy();
}

void CEllipseBarPanel::SetHalfBitmap(int flag) { SwitchButtonPictures(flag ? kHalfBitmap : kOtherHalfBitmap); }

// The order of the array must match the codes of GetArcKind: 0 is the ellipse, 1 the pie, 2 the
// arc. Kind 1 presses kPie and releases the other two; a code outside 0 to 2 releases all three.
void CEllipseBarPanel::PressKindButton() {
    const int kind = m_pObject->GetArcKind();
    const UINT buttons[] = {kEllipse, kPie, kArc};
    for (int k = 0; k < 3; ++k) PressButton(buttons[k], k == kind);
}

// ---------------------------------------------------------------- offset curve

const ShapeBarIds CEdCurveBarPanel::kIds = {2189, 2190, 2191, 2192, 2193, 2194, 2196, 2195, 2197,
                                            2198, 2199, 2200, 2201, 2202, 2203, 2204, 2205, 2206};

CEdCurveBarPanel::CEdCurveBarPanel(CPropertyBar* bar) : CVectorBarPanel(bar, CEdCurve::kTypeCode) {}

CEdCurveBarPanel::~CEdCurveBarPanel() { DestroyControls(); }

// Any index other than 0 or 1 means both sides, and that includes the -1 a list box reports when
// nothing is selected.
int CEdCurveBarPanel::SideFromComboIndex(int index) {
    return index == 0 ? CEdCurve::kFirstSide : index == 1 ? CEdCurve::kSecondSide : CEdCurve::kBothSides;
}

// The inverse of SideFromComboIndex. A side code that is neither the first nor the second side is
// shown as entry 2, both sides.
int CEdCurveBarPanel::ComboIndexFromSide(int side) {
    return side == CEdCurve::kFirstSide ? 0 : side == CEdCurve::kSecondSide ? 1 : 2;
}

int CEdCurveBarPanel::Create(CDrawingView* view, CObject* object, int enable) {
    m_pObject = dynamic_cast<CEdCurve*>(object);
    if (!m_pObject) return 0;
    const BarLayout layout{kWideButton, kWideImage, kBarBitmap, kItemCount, {{kCloseItem, kClose, TBBS_BUTTON}}};
    if (!BeginBuild(view, &m_pObject->m_header, enable, layout)) return 0;
    if (!BuildCommon(kIds, {4, 4, 2, 4, 7}, true) || !Gap(16, 7) ||
        !AddSideCombo(ComboIndexFromSide(m_pObject->m_nSideMode)) ||
        !AddSideWidthEdits(DesignToDisplayUnits(m_pObject->m_dWidth1, true),
                           DesignToDisplayUnits(m_pObject->m_dWidth2, true)))
        return 0;
    return FinishBuild(kTitle);
}

int CEdCurveBarPanel::AddLabelItem(const char* text, int item, CStatic& label) {
    constexpr int kLabelWidth = 30;
    return m_pBar->AddLabel(item, text, label, kLabelWidth, 1);
}

int CEdCurveBarPanel::AddSideCombo(int selection) {
    constexpr int kComboWidth = 122, kDropHeight = 120;
    CPropertyBar& b = *m_pBar;
    if (!AddLabelItem(LoadResString(kTypeLabel, 0), 17, m_stcType) ||
        !b.AddCombo(18, m_cmbType, kSideCombo, kComboWidth, kDropHeight))
        return 0;
    m_cmbType.SetFont(&b.LabelFont());
    // The three texts have consecutive ids, 2214 to 2216, and must stay in the order first,
    // second, both, because the two index conversions count on it.
    for (UINT id = kFirstSideOnly; id < kFirstSideOnly + 3; ++id) m_cmbType.AddString(LoadResString(id, 0));
    if (!Gap(19, 8)) return 0;
    // The selection follows the filling, since an entry can't be selected before it is in the
    // list.
    m_cmbType.SetCurSel(selection);
    return 1;
}

// Both widths share item 21, one edit above the other, next to the two-line label on item 20.
int CEdCurveBarPanel::AddSideWidthEdits(double first, double second) {
    CPropertyBar& b = *m_pBar;
    if (!CShapeBarPanel::AddTwoLineLabel(b, 20, m_stcSide1, m_stcSide2, LoadResString(kSide1Label, 0),
                                         LoadResString(kSide2Label, 0)) ||
        !CShapeBarPanel::CreateEditSpinPair(b, first, second, 21, m_editSide1, kSide1, m_editSide2, kSide2,
                                            m_spinSide1, kSide1Spin, m_spinSide2, kSide2Spin))
        return 0;
    // Each width is held to 0 to 99999 in display units. Only the range is set here, not a spin
    // divisor.
    for (CEditEx* e : {&m_editSide1, &m_editSide2}) {
        e->SetMaximum(kWidthMaximum);
        e->SetMinimum(0);
    }
    return 1;
}

void CEdCurveBarPanel::Update(CDrawingView* view, CObject* object, int enable) {
    auto* curve = dynamic_cast<CEdCurve*>(object);
    if (m_bDestroying || !curve) return;
    m_pObject = curve;
    BeginUpdate(view, &curve->m_header, enable);
    m_editSide1.SetValue(DesignToDisplayUnits(curve->m_dWidth1, true));
    m_editSide2.SetValue(DesignToDisplayUnits(curve->m_dWidth2, true));
    // An unknown side mode appears as both sides in the list, while the object keeps its own code.
    m_cmbType.SetCurSel(ComboIndexFromSide(curve->m_nSideMode));
    m_bReady = 1;
}

void CEdCurveBarPanel::DestroyControls() {
    BeginDestroy();
    barpanel::DestroyWindows({&m_stcType, &m_cmbType, &m_stcSide1, &m_stcSide2, &m_editSide1, &m_editSide2,
                              &m_spinSide1, &m_spinSide2});
    EndDestroy();
}

// ---------------------------------------------------------------- polygon

const ShapeBarIds CPolygonBarPanel::kIds = {2097, 2098, 2099, 2100, 2101, 2102, 2104, 2103, 2123,
                                            2107, 2108, 2109, 2110, 2111, 2112, 2113, 2114, 2115};

CPolygonBarPanel::CPolygonBarPanel(CPropertyBar* bar) : CVectorBarPanel(bar, CPolygon::kTypeCode) {}

CPolygonBarPanel::~CPolygonBarPanel() { DestroyControls(); }

int CPolygonBarPanel::Create(CDrawingView* view, CObject* object, int enable) {
    m_pObject = dynamic_cast<CPolygon*>(object);
    if (!m_pObject) return 0;
    // Set before ApplyStarRule runs, which reads the flag and clears it when the vertex count
    // allows no star.
    m_bStar = m_pObject->m_nStarMode != 0 ? 1 : 0;
    const BarLayout layout{kSmallButton, kSmallImage, kPolygonBitmap, kItemCount,
                           {{kStarItem, kStarToggle, TBBS_CHECKBOX}}};
    if (!BeginBuild(view, &m_pObject->m_header, enable, layout)) return 0;
    CPropertyBar& b = *m_pBar;
    constexpr int kPolygonTextButton = 50;
    if (!BuildCommon(kIds, kWideGaps, false) ||
        !AddIconStatic(15, kVertexIcon, m_stcVertexIcon, m_bmpVertexIcon, kVertexBitmap) ||
        !AddVertexEdit(m_pObject->m_nVertexCount, 16, m_editVertices, kVertices, m_spinVertices, kVerticesSpin) ||
        !Gap(17, 6) || !AddIconStatic(18, kSmoothIcon, m_stcSmoothIcon, m_bmpSmoothIcon, kSmoothBitmap) ||
        !AddSmoothSlider(19, m_sldSmooth, kSmoothSlider) ||
        !AddSmoothValueEdit(20, m_editSmooth, kSmoothEdit, m_pObject->m_nStarParam) || !Gap(21, 6) ||
        !CShapeBarPanel::AddTextButton(b, 24, m_btnFront, kFront, CCircleBarPanel::kFrontText, kPolygonTextButton) ||
        !CShapeBarPanel::AddTextButton(b, 25, m_btnBack, kBack, CCircleBarPanel::kBackText, kPolygonTextButton))
        return 0;
    // The order of these three steps matters. The rule sets the slider's range first, because a
    // slider holds its position to the range it has at that moment. The pictures come last,
    // because the rule may have turned m_bStar off.
    ApplyStarRule();
    m_sldSmooth.SetPos(m_pObject->m_nStarParam);
    SwitchButtonPictures(m_bStar ? kStarBitmap : kPolygonBitmap);
    return FinishBuild(kTitle);
}

int CPolygonBarPanel::AddIconStatic(int item, UINT id, CStatic& icon, CBitmap& bitmap, UINT bitmapId) {
    if (!m_pBar->AddBitmapStatic(item, id, icon)) return 0;
    m_pBar->SetItemBitmap(bitmapId, id, 0, bitmap);
    // A bitmap without a handle means the picture did not load, which makes the calling Create
    // fail.
    return bitmap ? 1 : 0;
}

int CPolygonBarPanel::AddVertexEdit(int count, int item, CIntEdit& edit, UINT id, CIntSpinButton& spin,
                                    UINT spinId) {
    constexpr int kItemWidth = 64;
    if (!m_pBar->AddIntEditWithSpin(item, count, edit, id, spin, spinId, kItemWidth)) return 0;
    // The count is held to 3 to 500, three being the fewest corners a polygon can have, and each
    // spin step changes it by one.
    edit.SetMinimum(kMinVertices);
    edit.SetMaximum(kMaxVertices);
    edit.m_nSpinStep = 1;
    edit.SetRangeCheck(1);
    return 1;
}

int CPolygonBarPanel::AddSmoothSlider(int item, CSliderCtrl& slider, UINT id) {
    constexpr int kWidth = 96;
    // The slider starts with the plain polygon's range of 0 to 100; ApplyStarRule sets the final
    // one once the count and the star flag are known.
    return m_pBar->AddSlider(item, slider, id, 0, 0, kSmoothMaximum, kWidth);
}

int CPolygonBarPanel::AddSmoothValueEdit(int item, CEditEx& edit, UINT id, int value) {
    constexpr int kWidth = 28;
    return m_pBar->AddPlainEdit(item, value, edit, id, kWidth);
}

// A count can be passed in to try it out without storing it in the object. Only the panel's flags
// and the slider's range change here, so m_bStar may be 0 while the object's own star mode is
// still set. m_bEnable must already be that of the shown object, which BeginBuild and BeginUpdate
// see to.
void CPolygonBarPanel::ApplyStarRule(int vertexCount) {
    const int step = CPolygon::FindStarStep(vertexCount < 0 ? m_pObject->m_nVertexCount : vertexCount);
    m_bNoStar = step < 1 ? 1 : 0;
    if (m_bNoStar) m_bStar = 0;
    // As a star, the slider runs from 0 to the step. A step of 3 gives 0 to 3 and leaves it
    // unlocked; a step of 1 gives 0 to 1 and locks it. A step of 0 has cleared m_bStar above, so
    // the polygon's branch is taken.
    if (m_bStar) {
        m_bSmoothLocked = step == 1 ? 1 : 0;
        m_sldSmooth.SetRange(0, step, TRUE);
    } else {
        // For a plain polygon the lock depends on the object: set for one of the design, clear for
        // the tool's default object. The flag is only recorded here; the slider itself is not
        // disabled.
        m_bSmoothLocked = m_bEnable == 1 ? 1 : 0;
        m_sldSmooth.SetRange(0, kSmoothMaximum, TRUE);
    }
}

void CPolygonBarPanel::Update(CDrawingView* view, CObject* object, int enable) {
    auto* polygon = dynamic_cast<CPolygon*>(object);
    if (m_bDestroying || !polygon) return;
    m_pObject = polygon;
    BeginUpdate(view, &polygon->m_header, enable);
    // Read afresh from the object, since ApplyStarRule may have cleared the flag for the polygon
    // shown before.
    m_bStar = polygon->m_nStarMode != 0 ? 1 : 0;
    m_editSmooth.SetInt(polygon->m_nStarParam);
    CString count;
    count.Format("%d", polygon->m_nVertexCount);
    m_editVertices.SetWindowText(count);
    // Same order as in Create: range, then position, then pictures.
    ApplyStarRule();
    m_sldSmooth.SetPos(polygon->m_nStarParam);
    SwitchButtonPictures(m_bStar ? kStarBitmap : kPolygonBitmap);
    m_bReady = 1;
}

void CPolygonBarPanel::DestroyControls() {
    BeginDestroy();
    barpanel::DestroyWindows({&m_stcVertexIcon, &m_editVertices, &m_spinVertices, &m_sldSmooth, &m_stcSmoothIcon,
                              &m_editSmooth, &m_btnFront, &m_btnBack});
    // Both icons are deleted once their statics are gone, and before EndDestroy lifts the mute on
    // notifications.
    for (CBitmap* b : {&m_bmpVertexIcon, &m_bmpSmoothIcon}) b->DeleteObject();
    EndDestroy();
}
