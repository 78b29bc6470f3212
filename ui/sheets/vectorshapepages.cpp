/*
 * Runs the rectangle, circle and trapezium pages, with the link kind list they share. Bind stores
 * the object, Refresh copies it into the page's own shape, and OnInitDialog fills the controls
 * from that copy, turning design units into millimetres. OnCommand, OnHScroll and OnTimer keep
 * dependent controls in step and raise change flags, while a ready mark keeps values written by
 * code from counting as the user's. OnOK turns the entered lengths back into design units and
 * applies the changes to the object one after another, refreshing the copy between steps.
 */
#include "ui/sheets/vectorshapepages.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "foundation/restext.h"
#include "foundation/units.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/win/dialogs/ddx.h"
#include "platform/win/windc.h"
#include "stitch/needlepoint.h"

IMPLEMENT_DYNAMIC(CRectanglePage, CPropertyPage)
IMPLEMENT_DYNAMIC(CCirclePage, CPropertyPage)
IMPLEMENT_DYNAMIC(CTrapeziaPage, CPropertyPage)

namespace {
constexpr UINT kShpIdsStep = 3099;      // "跨步"
constexpr UINT kShpIdsFlipStep = 3143;  // "翻头跨步"
constexpr UINT kShpIdLength = 1110;
constexpr UINT kShpIdMirrorH = CPositionSizeBlock::kIdMirrorH;
constexpr UINT kShpIdMirrorV = CPositionSizeBlock::kIdMirrorV;
constexpr double kShpPercent = 100.0;
constexpr double kShpPi = 3.14159265358979323846;
// What a default shape leaves to the user: the block is greyed.
constexpr UINT kShpShapeBlockIds[] = {1103, 1104, 1105, 1106, 1109, 1107, 1108, 1000, 1001, 1257};

// Rectangle.
constexpr UINT kShpIdCorner = 1016;
constexpr UINT kShpIdCornerSlider = 1017;
constexpr UINT kShpIdCornerSpin = 1022;
constexpr int kShpCornerSpinLow = 1, kShpCornerMax = 100;

// Circle.
constexpr UINT kShpIdRadius = 1004;
constexpr UINT kShpIdStartAngle = 1027;
constexpr UINT kShpIdClockwise = 1030;
constexpr UINT kShpIdCounterClockwise = 1031;

// Trapezium.
constexpr UINT kShpIdUpperChord = 1111;
constexpr UINT kShpIdUpperRadius = 1112;
constexpr UINT kShpIdLowerRadius = 1113;
constexpr UINT kShpIdLowerChord = 5155;
constexpr UINT kShpIdCapHeight = 5156;
constexpr UINT kShpIdPicture = 5157;
constexpr UINT kShpPictureBitmap = 402;
constexpr int kShpPictureWidth = 166;
// In millimetres, and used twice by ApplyChanges: as the smallest upper radius and as the smallest
// difference between the two radii it accepts.
constexpr double kShpMinRadiusGap = 0.0001;
// How far, in millimetres, a radius typed past the other one is set back from it.
constexpr double kShpRadiusStep = 0.1;

void ShpEnableIds(CWnd* page, std::initializer_list<UINT> ids, BOOL enable) {
    for (UINT id : ids)
        if (CWnd* w = page->GetDlgItem(static_cast<int>(id))) w->EnableWindow(enable);
}

// Takes the length in design units and shows it in millimetres with two decimals.
void ShpShowOutlineLength(CEdit& edit, double designLength) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", designLength * UnitRatio(kUnitDesign, kUnitMM));
    edit.SetWindowText(text);
}

// The text of an edit as a number; false for an empty or unfinished one.
bool ShpTypedNumber(CWnd* page, UINT id, double& value) {
    CWnd* w = page->GetDlgItem(static_cast<int>(id));
    return w && stitchora::win::ParseDouble(w->GetWindowText().c_str(), value);
}

// Two decimals as the page rounds at opening (half away from zero).
double ShpRoundMmShown(double v) {
    // Rounds in place; v is this function's own copy, so the caller's value stays as it was.
    RoundToUnitDecimals(v, kUnitMM);
    return v;
}
}  // namespace

// The cast cuts toward zero and only a rest above one half adds a hundredth, so an exact half goes
// down: 0.125 gives 12.5, then 12, then 0.12, while 0.126 gives 0.13. A negative value is just
// cut: -0.126 gives -0.12. ShpRoundMmShown treats halves differently, so the two are not
// interchangeable.
double RoundTrapeziaHundredths(double value) {
    const double scaled = value * 100.0;
    long long n = static_cast<long long>(scaled);
    if (scaled - static_cast<double>(n) > 0.5) ++n;
    return static_cast<double>(n) * 0.01;
}

// ---------------------------------------------------------------- link kind

void CLinkKindList::Show(CWnd* page, BYTE stored) {
    // Kept as stored, whatever item the list ends up showing. Until the user picks an item, or if
    // the page has no list, the pages write this same byte back on OK.
    m_value = stored;
    auto* combo = dynamic_cast<CComboBox*>(page->GetDlgItem(kId));
    if (!combo) return;
    combo->ResetContent();
    combo->AddString(LoadResString(kShpIdsStep, 0));
    combo->AddString(LoadResString(kShpIdsFlipStep, 0));
    combo->SetCurSel(ListItemOfStored(stored, combo->GetCount()));
    // On a machine that does not take the link line code the list is greyed, and m_value passes
    // through unchanged.
    combo->EnableWindow(CurrentMachineTakesCode(kCodeLinkLine0));
}

bool CLinkKindList::OnCommand(CWnd* page, WPARAM wParam) {
    if (LOWORD(wParam) != kId || HIWORD(wParam) != CBN_SELCHANGE) return false;
    auto* combo = dynamic_cast<CComboBox*>(page->GetDlgItem(kId));
    int at = combo ? combo->GetCurSel() : -1;
    // GetCurSel gives -1 when nothing is selected. The first item is then selected, so that the
    // list and m_value agree on 0.
    if (at < 0) {
        at = 0;
        if (combo) combo->SetCurSel(0);
    }
    m_value = static_cast<BYTE>(at);
    return true;
}

// Passes the focus on to the parent in the form of a normal edit notification: control id in the
// low word, EN_SETFOCUS in the high word, window handle in lParam. The trapezium page waits for
// this code to start its chord timer.
void CFocusTellingEdit::OnSetFocus(CWnd* pOldWnd) {
    CDoubleEdit::OnSetFocus(pOldWnd);
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, static_cast<WPARAM>(static_cast<DWORD>(MAKELONG(static_cast<WORD>(GetDlgCtrlID()), EN_SETFOCUS))), reinterpret_cast<LPARAM>(m_hWnd));
}

// ---------------------------------------------------------------- rectangle

CRectanglePage::CRectanglePage() : CPropertyPage(IDD) {}

// An object that is not a rectangle leaves m_pObject null. Refresh then keeps m_rect as it is, and
// the page can still be shown without changing any object.
void CRectanglePage::Bind(const SheetContext& context) {
    m_pObject = dynamic_cast<CRectangle*>(context.object);
    m_nEnable = context.value;
    m_bDefaultObject = context.flag;
}

void CRectanglePage::Refresh() {
    if (m_pObject) m_rect.CopyFrom(m_pObject);
}

void CRectanglePage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, kShpIdLength, m_length);
    m_block.Exchange(pDX);
    DDX_Text(pDX, kShpIdCorner, m_nCorner);
}

// The edits are replaced first, then the copy and the fields are filled, and only then does the
// base call exchange them into the controls. Filling a field after that call would leave its edit
// showing the old value.
BOOL CRectanglePage::OnInitDialog() {
    m_block.ReplaceEdits(this);
    ReplaceDlgItemWithEdit(this, kShpIdCorner, m_corner);
    Refresh();
    m_block.Load(m_rect.m_header);
    m_nCorner = m_rect.m_nCornerPercent;
    CPropertyPage::OnInitDialog();
    if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(kShpIdCornerSpin))) {
        // The arrows stop at 1 percent, while the slider below goes down to 0.
        spin->SetRange32(kShpCornerSpinLow, kShpCornerMax);
    }
    if (auto* slider = dynamic_cast<CSliderCtrl*>(GetDlgItem(kShpIdCornerSlider))) {
        slider->SetTicFreq(1);
        slider->SetLineSize(1);
        slider->SetPageSize(2);
        slider->SetRange(0, kShpCornerMax);
        slider->SetPos(m_nCorner);
    }
    m_block.Show(this, m_nEnable);
    m_link.Show(this, m_rect.m_nLinkKind);
    // Comes after m_block.Show so that the greying has the last word. A default object gets no
    // outline length either.
    if (m_bDefaultObject == 1) {
        for (UINT id : kShpShapeBlockIds)
            if (CWnd* w = GetDlgItem(static_cast<int>(id))) w->EnableWindow(FALSE);
    } else {
        ShpShowOutlineLength(m_length, m_rect.GetLength());
    }
    return TRUE;
}

BOOL CRectanglePage::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (DropsNotification(wParam)) return TRUE;
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (m_block.OnCommand(wParam) && code != BN_CLICKED) return TRUE;
    if (m_link.OnCommand(this, wParam)) return TRUE;
    if (id == kShpIdCorner && code == EN_CHANGE) {
        if (m_block.m_bReady == 1) {
            if (auto* slider = dynamic_cast<CSliderCtrl*>(GetDlgItem(kShpIdCornerSlider)))
                slider->SetPos(std::atoi(m_corner.GetWindowText().c_str()));
            m_bCornerChanged = 1;
            SetModified(FALSE);
        }
        return TRUE;
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}

void CRectanglePage::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    auto* slider = dynamic_cast<CSliderCtrl*>(reinterpret_cast<CWnd*>(pScrollBar));
    // The test for m_bReady being 1 is what lets the plain assignment of 1 below restore the mark:
    // a scroll that comes while the page is still being filled changes nothing.
    if (slider && slider->GetDlgCtrlID() == static_cast<int>(kShpIdCornerSlider) && m_block.m_bReady == 1) {
        // The edit follows the slider without feeding back into it.
        m_block.m_bReady = 0;
        SetDlgItemInt(kShpIdCorner, static_cast<UINT>(slider->GetPos()), FALSE);
        m_block.m_bReady = 1;
        m_bCornerChanged = 1;
        SetModified(FALSE);
    }
    CPropertyPage::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CRectanglePage::OnOK() {
    CPropertyPage::OnOK();
    if (m_pObject) m_pObject->m_nLinkKind = m_link.m_value;
    // Handed to the block so that it can have m_rect copied anew without knowing which shape the
    // page edits.
    const auto refresh = [this] { Refresh(); };
    // Each step works on the rectangle as the one before left it.
    m_block.ApplyPlacement(m_pObject, refresh);
    if (m_bCornerChanged) {
        m_bCornerChanged = 0;
        if (m_pObject) {
            // Takes the percentage from the edit itself, which typing and the slider both keep up
            // to date.
            m_pObject->SetCornerPercent(m_corner.GetInt());
            Refresh();
        }
    }
    m_block.ApplyMirrors(m_pObject, refresh);
}

BOOL CRectanglePage::OnApply() {
    CPropertyPage::OnApply();
    // The sheet stays open after Apply, so the mirror boxes are emptied: the mirroring just done
    // is not to be asked for again.
    CheckDlgButton(kShpIdMirrorH, 0);
    CheckDlgButton(kShpIdMirrorV, 0);
    m_block.Rebase();
    return TRUE;
}

// ---------------------------------------------------------------- circle

CCirclePage::CCirclePage() : CPropertyPage(IDD) {
    // What the page shows when no object is bound: a circle 100 design units across with its
    // centre in the middle of those bounds.
    m_circle.m_header.bounds = {0, 0, 100, 100};
    m_circle.m_header.centreX = 50.0;
    m_circle.m_header.centreY = 50.0;
    m_block.m_bKeepRatio = 1;
}

void CCirclePage::Bind(const SheetContext& context) {
    m_pObject = dynamic_cast<CCircle*>(context.object);
    m_nEnable = context.value;
    m_bDefaultObject = context.flag;
}

void CCirclePage::Refresh() {
    if (m_pObject) m_circle.CopyFrom(m_pObject);
}

void CCirclePage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, kShpIdLength, m_length);
    m_block.Exchange(pDX);
    DDX_Text(pDX, kShpIdRadius, m_dRadius);
    DDX_Text(pDX, kShpIdStartAngle, m_dStartAngle);
}

BOOL CCirclePage::OnInitDialog() {
    m_block.ReplaceEdits(this);
    ReplaceDlgItemWithEdit(this, kShpIdRadius, m_radius);
    // The lower limit of 0.1 mm keeps the radius above zero. The last argument is the step of the
    // arrows.
    SetEditLimits(m_radius, 0.1, CDoubleEdit::kDefaultMaximum, 10.0);
    ReplaceDlgItemWithEdit(this, kShpIdStartAngle, m_startAngle);
    SetEditLimits(m_startAngle, -360.0, 360.0, 1.0);
    Refresh();
    const RECT& b = m_circle.m_header.bounds;
    m_dRadius = ShpRoundMmShown(m_circle.m_radius * g_dDesignUnitMM);
    // A circle's sides are one: the smaller of the two shows for both.
    const double side = std::min(ShpRoundMmShown((b.right - b.left) * g_dDesignUnitMM),
                                 ShpRoundMmShown((b.bottom - b.top) * g_dDesignUnitMM));
    m_block.m_dWidth = m_block.m_dHeight = side;
    // The base is what percentages are reckoned from, so it has to equal the side shown at 100
    // percent.
    m_block.m_dBaseWidth = m_block.m_dBaseHeight = side;
    m_block.m_dCenterX = ShpRoundMmShown(m_circle.m_header.centreX * g_dDesignUnitMM);
    m_block.m_dCenterY = ShpRoundMmShown(m_circle.m_header.centreY * g_dDesignUnitMM);
    m_block.m_dWidthPercent = m_block.m_dHeightPercent = kShpPercent;
    m_block.m_dAngle = 0.0;
    m_block.m_bKeepRatio = 1;
    m_dStartAngle = m_circle.m_startAngle;
    m_nDirection = m_circle.m_bClockwise;
    CPropertyPage::OnInitDialog();
    // The direction buttons are not part of DoDataExchange; they are set here and again on each
    // click in OnCommand.
    CheckDlgButton(kShpIdClockwise, m_nDirection != 0);
    CheckDlgButton(kShpIdCounterClockwise, m_nDirection == 0);
    m_block.Show(this, m_nEnable);
    m_link.Show(this, m_circle.m_nLinkKind);
    if (m_bDefaultObject == 1) {
        // For a default object the radius is greyed as well, since it would set the size just as
        // the width does.
        ShpEnableIds(this, {1103, 1104, 1105, 1106, 1109, 1107, 1108, 1000, 1001, kShpIdRadius}, FALSE);
    } else {
        // A circle turns and mirrors into itself: nothing to do there.
        ShpEnableIds(this, {1109, 1000, 1001}, FALSE);
        ShpShowOutlineLength(m_length, 2.0 * kShpPi * m_circle.m_radius);
    }
    // The ratio is always kept.
    ShpEnableIds(this, {CPositionSizeBlock::kIdKeepRatio}, FALSE);
    return TRUE;
}

// Writing into an edit raises EN_CHANGE at once, and with the mark at 0 the radius handler ignores
// it; otherwise radius and width would keep setting each other. The former mark is put back rather
// than 1, so a call made before the page is ready does not make it ready.
void CCirclePage::WriteLinked(CDoubleEdit& edit, double value) {
    const int ready = m_block.m_bReady;
    m_block.m_bReady = 0;
    edit.SetValue(value);
    m_block.m_bReady = ready;
}

// Carries a typed radius over to the size block. With a base width of 20 mm, a radius of 15 gives
// a width and height of 30 and 30 / 20 * 100 = 150 percent for both. A base of 0 shows 100 percent
// instead of dividing by zero.
void CCirclePage::RadiusEdited() {
    using B = CPositionSizeBlock;
    const double r = m_radius.ParseValue();
    WriteLinked(m_block.m_edits[B::kWidth], 2.0 * r);
    // Takes the number from the width edit, not from r, so both sides show the same value.
    WriteLinked(m_block.m_edits[B::kHeight], m_block.Shown(B::kWidth));
    const double p = m_block.m_dBaseWidth > 0.0 ? 2.0 * r / m_block.m_dBaseWidth * kShpPercent : kShpPercent;
    WriteLinked(m_block.m_edits[B::kWidthPercent], p);
    WriteLinked(m_block.m_edits[B::kHeightPercent], p);
    // Both flags are needed: the block applies the new size, and OnOK then sets the radius as
    // typed.
    m_block.m_bSizeChanged = 1;
    m_bRadiusChanged = 1;
}

BOOL CCirclePage::OnCommand(WPARAM wParam, LPARAM lParam) {
    using B = CPositionSizeBlock;
    if (DropsNotification(wParam)) return TRUE;
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    // No flag is raised for the angle, because OnOK compares it with the object's own.
    if (code == EN_CHANGE && id == kShpIdStartAngle) {
        m_dStartAngle = m_startAngle.ParseValue();
        return TRUE;
    }
    if (code == EN_CHANGE && id == kShpIdRadius) {
        if (m_block.m_bReady == 1) RadiusEdited();
        return TRUE;
    }
    // Read before the block handles the message, so that it tells the state in which the change
    // arrived.
    const bool ready = m_block.m_bReady == 1;
    if (m_block.OnCommand(wParam) && code != BN_CLICKED) {
        // The radius follows the side just set.
        if (ready && (id == B::kEditIds[B::kWidth] || id == B::kEditIds[B::kWidthPercent]))
            WriteLinked(m_radius, m_block.Shown(B::kWidth) * 0.5);
        else if (ready && (id == B::kEditIds[B::kHeight] || id == B::kEditIds[B::kHeightPercent]))
            WriteLinked(m_radius, m_block.Shown(B::kHeight) * 0.5);
        return TRUE;
    }
    if (m_link.OnCommand(this, wParam)) return TRUE;
    // Stores the choice and sets both buttons by hand, so that exactly one of them is checked.
    if (code == BN_CLICKED && (id == kShpIdClockwise || id == kShpIdCounterClockwise)) {
        m_nDirection = id == kShpIdClockwise ? 1 : 0;
        CheckDlgButton(kShpIdClockwise, m_nDirection);
        CheckDlgButton(kShpIdCounterClockwise, !m_nDirection);
        return TRUE;
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}

void CCirclePage::OnOK() {
    CPropertyPage::OnOK();
    if (m_pObject) m_pObject->m_nLinkKind = m_link.m_value;
    const auto refresh = [this] { Refresh(); };
    m_block.ApplyPlacement(m_pObject, refresh);
    if (m_bRadiusChanged) {
        m_bRadiusChanged = 0;
        if (m_pObject) {
            // Runs after the placement, so the typed radius has the last word over a size taken
            // from the width. If a side was typed after the radius, the radius edit already holds
            // half of that side and the two agree.
            m_pObject->SetRadius(nullptr, m_radius.ParseValue() / g_dDesignUnitMM);
            Refresh();
        }
    }
    // Angle and direction go together: a difference in either one applies both. The direction is
    // already in place when SetStartAngle runs.
    if (m_pObject && (m_dStartAngle != m_pObject->m_startAngle || m_nDirection != m_pObject->m_bClockwise)) {
        m_pObject->m_bClockwise = m_nDirection;
        m_pObject->SetStartAngle(m_dStartAngle);
        Refresh();
    }
    m_block.ApplyMirrors(m_pObject, refresh);
}

BOOL CCirclePage::OnApply() {
    CPropertyPage::OnApply();
    CheckDlgButton(kShpIdMirrorH, 0);
    CheckDlgButton(kShpIdMirrorV, 0);
    m_block.Rebase();
    return TRUE;
}

// ---------------------------------------------------------------- trapezium

CTrapeziaPage::CTrapeziaPage() : CPropertyPage(IDD) {}

void CTrapeziaPage::Bind(const SheetContext& context) {
    m_pObject = dynamic_cast<CTrapezia*>(context.object);
    m_nEnable = context.value;
    m_bDefaultObject = context.flag;
}

void CTrapeziaPage::Refresh() {
    if (m_pObject) m_trapezia.CopyFrom(m_pObject);
}

// Only the radii, the cap height and the lower chord follow enable; position, angle and mirrors
// are greyed either way.
void CTrapeziaPage::EnableShapeEdits(CWnd* page, int enable) {
    if (!page) return;
    ShpEnableIds(page, {kShpIdUpperRadius, kShpIdLowerRadius, kShpIdCapHeight, kShpIdLowerChord}, enable ? TRUE : FALSE);
    ShpEnableIds(page, {1107, 1108, 1109, 1000, 1001}, FALSE);
}

void CTrapeziaPage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, kShpIdCapHeight, m_dCapHeight);
    DDX_Text(pDX, kShpIdLowerChord, m_dLowerChord);
    DDX_Text(pDX, kShpIdUpperChord, m_dUpperChord);
    DDX_Text(pDX, 1107, m_dCenterX);
    DDX_Text(pDX, 1108, m_dCenterY);
    DDX_Text(pDX, 1109, m_dAngle);
    DDX_Text(pDX, kShpIdUpperRadius, m_dUpperRadius);
    DDX_Text(pDX, kShpIdLowerRadius, m_dLowerRadius);
    DDX_Check(pDX, kShpIdMirrorH, m_bMirrorH);
    DDX_Check(pDX, kShpIdMirrorV, m_bMirrorV);
}

BOOL CTrapeziaPage::OnInitDialog() {
    // Frees the images of an earlier opening before a new list is created. White is the mask
    // colour, so the page's background shows through wherever the picture is white.
    m_imageList.DeleteImageList();
    m_imageList.Create(kShpPictureBitmap, kShpPictureWidth, 0, RGB(255, 255, 255));
    m_bReady = 0;
    // One row for each edit that is replaced: its id, its control, its limits and the step of its
    // arrows. The table holds references, so the loop sets up the page's own members.
    struct Edit {
        UINT id;
        CDoubleEdit& edit;
        double minimum, maximum, spin;
    } edits[] = {{kShpIdLowerRadius, m_lowerRadius, 0.1, CDoubleEdit::kDefaultMaximum, 10.0},
                 {kShpIdCapHeight, m_capHeight, 0.1, CDoubleEdit::kDefaultMaximum, 10.0},
                 {kShpIdUpperRadius, m_upperRadius, 0.1, CDoubleEdit::kDefaultMaximum, 10.0},
                 {1107, m_centreX, CDoubleEdit::kDefaultMinimum, CDoubleEdit::kDefaultMaximum, 10.0},
                 {1108, m_centreY, CDoubleEdit::kDefaultMinimum, CDoubleEdit::kDefaultMaximum, 10.0},
                 {1109, m_angle, -3600000.0, 3600000.0, 1.0}};
    for (Edit& e : edits) {
        ReplaceDlgItemWithEdit(this, e.id, e.edit);
        SetEditLimits(e.edit, e.minimum, e.maximum, e.spin);
    }
    Refresh();
    m_dUpperRadius = RoundTrapeziaHundredths(m_trapezia.m_dTopRadius * g_dDesignUnitMM);
    m_dLowerRadius = RoundTrapeziaHundredths(m_trapezia.m_dBottomRadius * g_dDesignUnitMM);
    m_dCapHeight = RoundTrapeziaHundredths(m_trapezia.m_dCapHeight * g_dDesignUnitMM);
    m_dCenterX = m_trapezia.m_header.centreX * g_dDesignUnitMM;
    m_dCenterY = m_trapezia.m_header.centreY * g_dDesignUnitMM;
    // Works from the rounded radii and cap height, so the chords belong to the numbers the user
    // sees and not to the finer values in the object.
    CTrapezia::ComputeChordWidths(m_dUpperRadius, m_dLowerRadius, m_dCapHeight, &m_dUpperChord, &m_dLowerChord);
    m_dUpperChord = RoundTrapeziaHundredths(m_dUpperChord);
    m_dLowerChord = RoundTrapeziaHundredths(m_dLowerChord);
    CPropertyPage::OnInitDialog();
    CheckDlgButton(kShpIdMirrorH, m_bMirrorH);
    CheckDlgButton(kShpIdMirrorV, m_bMirrorV);
    EnableShapeEdits(this, m_nEnable);
    m_link.Show(this, m_trapezia.m_nLinkKind);
    if (m_bDefaultObject == 1)
        ShpEnableIds(this, {kShpIdLowerRadius, kShpIdUpperRadius, kShpIdCapHeight, 1109, 1107, 1108, 1000, 1001}, FALSE);
    // Last of all, so that none of the changes made while filling the page raises a flag.
    m_bReady = 1;
    return TRUE;
}

// Works out both chords from the three typed numbers. If one of them is empty or unfinished it
// returns before touching any field, and the chords shown so far stay.
void CTrapeziaPage::ShowChords() {
    double r1 = 0.0, r2 = 0.0, h = 0.0;
    if (!ShpTypedNumber(this, kShpIdUpperRadius, r1) || !ShpTypedNumber(this, kShpIdLowerRadius, r2) ||
        !ShpTypedNumber(this, kShpIdCapHeight, h))
        return;
    m_dUpperRadius = r1;
    m_dLowerRadius = r2;
    m_dCapHeight = h;
    // Radii without a pattern keep the widths shown last.
    CTrapezia::ComputeChordWidths(r1, r2, h, &m_dUpperChord, &m_dLowerChord);
    m_dUpperChord = RoundTrapeziaHundredths(m_dUpperChord);
    m_dLowerChord = RoundTrapeziaHundredths(m_dLowerChord);
    // Only the read-outs: what the user typed meanwhile stays.
    SetDlgItemText(kShpIdUpperChord, stitchora::win::FormatDouble(m_dUpperChord));
    SetDlgItemText(kShpIdLowerChord, stitchora::win::FormatDouble(m_dLowerChord));
}

BOOL CTrapeziaPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (DropsNotification(wParam)) return TRUE;
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (m_link.OnCommand(this, wParam)) return TRUE;
    const bool input = id == kShpIdUpperRadius || id == kShpIdLowerRadius || id == kShpIdCapHeight;
    if (code == EN_SETFOCUS && input) {
        // Entering one of the three input edits starts the delay, and entering another restarts
        // it, since setting a timer with the same id replaces the running one. The chords are
        // reckoned when it runs out.
        SetTimer(kChordTimer, kChordDelayMs);
        return TRUE;
    }
    // From here on only EN_CHANGE counts, and only once the page is filled.
    if (code != EN_CHANGE || m_bReady != 1) return CPropertyPage::OnCommand(wParam, lParam);
    double r1 = 0.0, r2 = 0.0;
    // An emptied edit is a number still being typed: nothing to correct.
    const bool both = ShpTypedNumber(this, kShpIdUpperRadius, r1) && ShpTypedNumber(this, kShpIdLowerRadius, r2);
    if (id == kShpIdUpperRadius || id == kShpIdLowerRadius) {
        // The edit being typed in is the one corrected. With a lower radius of 40, an upper one of
        // 50 becomes 39.9; with an upper radius of 35, a lower one of 30 becomes 35.1. The mark is
        // 0 meanwhile, so the correction is not handled as another change.
        if (both && r1 >= r2) {
            // The upper radius stays below the lower one.
            m_bReady = 0;
            if (id == kShpIdUpperRadius)
                SetDlgItemText(kShpIdUpperRadius, stitchora::win::FormatDouble(RoundTrapeziaHundredths(r2 - kShpRadiusStep)));
            else
                SetDlgItemText(kShpIdLowerRadius, stitchora::win::FormatDouble(RoundTrapeziaHundredths(r1 + kShpRadiusStep)));
            m_bReady = 1;
        }
        // Raised even while a number is unfinished; ApplyChanges tests the radii again before it
        // uses them.
        m_bShapeChanged = 1;
    } else if (id == kShpIdCapHeight) {
        m_bShapeChanged = 1;
    } else if (id == 1107 || id == 1108) {
        m_bMoveChanged = 1;
    } else if (id == 1109) {
        m_bAngleChanged = 1;
    }
    return TRUE;
}

void CTrapeziaPage::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent == kChordTimer) {
        // A Windows timer repeats until it is stopped, so this makes it run once per start.
        KillTimer(kChordTimer);
        ShowChords();
    }
    CPropertyPage::OnTimer(nIDEvent);
}

void CTrapeziaPage::OnPaint() { DrawPicture(); }

void CTrapeziaPage::DrawPicture() {
    // Created before the early return on purpose: it begins and ends the painting, and without
    // that Windows would go on sending WM_PAINT for the same area.
    CPaintDC dc(this);
    CWnd* place = GetDlgItem(kShpIdPicture);
    if (!place || !m_imageList.GetSafeHandle()) return;
    CRect r;
    // GetWindowRect gives screen coordinates, while the picture is drawn in the page's own, hence
    // the conversion.
    place->GetWindowRect(&r);
    ScreenToClient(&r);
    m_imageList.Draw(&dc, 0, r.TopLeft(), ILD_TRANSPARENT);
}

void CTrapeziaPage::ApplyChanges() {
    if (m_pObject) m_pObject->m_nLinkKind = m_link.m_value;
    if (m_bShapeChanged) {
        m_bShapeChanged = 0;
        const double r2 = m_lowerRadius.ParseValue(), r1 = m_upperRadius.ParseValue(), h = m_capHeight.ParseValue();
        // Equal or reversed radii, such as 30 and 30, have no trapezium: the object keeps its
        // shape, and the flag is already cleared, so the attempt is not repeated.
        if (m_pObject && r1 >= kShpMinRadiusGap && r2 - r1 >= kShpMinRadiusGap) {
            double d = 0.0;
            CTrapezia::ComputeChordDistance(r1, r2, h, &d);
            CTrapezia::ComputeChordWidths(r1, r2, h, &m_dUpperChord, &m_dLowerChord);
            // The lower chord becomes the object's width and the chord distance its height, both
            // turned from millimetres into design units.
            ResizeObject(m_pObject, m_dLowerChord / g_dDesignUnitMM, d / g_dDesignUnitMM);
            // Written after the resize, so that the object ends up with the typed parameters
            // whatever the resize did to them.
            m_pObject->m_dTopRadius = r1 / g_dDesignUnitMM;
            m_pObject->m_dBottomRadius = r2 / g_dDesignUnitMM;
            m_pObject->m_dCapHeight = h / g_dDesignUnitMM;
            Refresh();
        }
    }
    if (m_bMoveChanged) {
        m_bMoveChanged = 0;
        if (m_pObject) {
            MoveObjectTo(m_pObject, m_centreX.ParseValue() / g_dDesignUnitMM, m_centreY.ParseValue() / g_dDesignUnitMM);
            Refresh();
        }
    }
    if (m_bAngleChanged) {
        m_bAngleChanged = 0;
        if (m_pObject) {
            // Turns degrees into radians with the sign reversed: 90 becomes about -1.5708. The
            // turn is relative to how the object lies now.
            RotateObject(m_pObject, -m_angle.ParseValue() * kShpPi / 180.0);
            Refresh();
        }
    }
    // The exchange has set these marks from the two boxes. Each is cleared even without an object,
    // and its address tells which way to mirror.
    for (int* mark : {&m_bMirrorH, &m_bMirrorV}) {
        if (!*mark) continue;
        *mark = 0;
        if (!m_pObject) continue;
        if (mark == &m_bMirrorH) MirrorObjectHorizontally(m_pObject, nullptr);
        else MirrorObjectVertically(m_pObject, nullptr);
        Refresh();
    }
}

void CTrapeziaPage::OnOK() {
    // The base call has to come first, because ApplyChanges relies on the mirror marks that the
    // exchange reads from the boxes.
    CPropertyPage::OnOK();
    ApplyChanges();
    if (m_pObject) {
        // The fan follows the parameters.
        m_pObject->UpdateShape();
        Refresh();
    }
}

BOOL CTrapeziaPage::OnApply() {
    CPropertyPage::OnApply();
    // A box left checked would be read again at the next confirm and mirror the object back.
    CheckDlgButton(kShpIdMirrorH, 0);
    CheckDlgButton(kShpIdMirrorV, 0);
    m_dAngle = 0.0;
    return TRUE;
}
