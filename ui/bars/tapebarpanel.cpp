/*
 * Builds the tape's controls on the property bar, fills them from the tape's header and hands
 * edits on to the view. Create appends the groups one after another and makes the panel the bar's
 * target only once all of them stand; Update refills the edits and falls back on Create when there
 * is nothing to refill. Showing and notifying both go through the BarObjectEdits that Edits puts
 * together. m_bCreated gates the notifications, while m_bReady travels with them to tell whether
 * the edits are being filled.
 */
#include "ui/bars/tapebarpanel.h"

#include "foundation/units.h"
#include "platform/win/controls/ctrlmsg.h"
#include "stitchobjects/tape.h"

namespace {

constexpr int kButtonWidth = 25, kButtonHeight = 24, kImageSize = 16;
constexpr int kCentreLabelWidth = 12, kCentreEditWidth = 83;
constexpr int kSizeEditWidth = 83;
constexpr int kScaleEditWidth = 70, kScaleLabelWidth = 12;
constexpr int kAngleEditWidth = 66, kAngleLabelWidth = 8;
constexpr int kMirrorWidth = 20;
constexpr int kEndWidth = 4;
constexpr double kPositionLimit = 1000000.0;
constexpr double kPositionDivisor = 10.0;
constexpr double kScaleMaximum = 99999.0;
constexpr double kFineDivisor = 0.2;
constexpr double kAngleLimit = 359.0;
constexpr double kSizeMinimum = 0.1;
constexpr UINT kTapeName = 3631;

void SetLimits(CEditEx& e, double divisor, double maximum, double minimum) {
    e.SetSpinDivisor(divisor);
    e.SetMaximum(maximum);
    e.SetMinimum(minimum);
}

}  // namespace

CTapeBarPanel::~CTapeBarPanel() {
    // The bar is released only if this panel is still its target; another panel may have taken the
    // place since.
    if (m_pBar && m_pBar->GetPanelTarget() == this) m_pBar->SetPanelTarget(nullptr);
    DestroyControls();
}

int CTapeBarPanel::Update(CDrawingView* view, CTape* tape, CFrameWnd* mainFrame, int enable) {
    // The old windows go before Create runs, because a Create that failed half way leaves the ones
    // it had made. With a null tape the panel is thus emptied and Create returns 0.
    if (!m_bCreated || !tape) {
        DestroyControls();
        return Create(view, tape, mainFrame, enable);
    }
    m_pView = view;
    m_pTape = tape;
    m_pFrame = mainFrame;
    m_nEnable = enable;
    // Notify is given m_bReady, so a notification raised while ShowHeader writes the edits arrives
    // with 0 and can be told from the user's own.
    m_bReady = 0;
    Edits().ShowHeader(&m_pTape->m_header);
    m_bReady = 1;
    return 1;
}

BarObjectEdits CTapeBarPanel::Edits() {
    // The pointers are positional and must keep the order of the fields in BarObjectEdits. They
    // point at this panel's members, so the result must not outlive it.
    return {&m_editX,      &m_editY,      &m_editWidth,  &m_editHeight, &m_editScaleX,
            &m_editScaleY, &m_editAngle,  &m_spinScaleX, &m_spinScaleY};
}

bool CTapeBarPanel::OnControlChange(UINT id) { return OnControlNotify(id, EN_KILLFOCUS); }

bool CTapeBarPanel::OnControlNotify(UINT id, UINT code) {
    if (!m_bCreated || !m_pTape) return false;
    return Edits().Notify(id, code, &m_pTape->m_header, m_pView, m_bReady);
}

void CTapeBarPanel::DestroyControls() {
    // Both flags fall before the windows do: an edit that loses the focus while it is destroyed
    // then finds OnControlNotify returning false.
    m_bReady = 0;
    m_bCreated = 0;
    CWnd* controls[] = {&m_editX,      &m_editY,      &m_editWidth,  &m_editHeight, &m_editScaleX, &m_editScaleY,
                        &m_editAngle,  &m_spinX,      &m_spinY,      &m_spinWidth,  &m_spinHeight, &m_spinScaleX,
                        &m_spinScaleY, &m_spinAngle,  &m_labelCentre, &m_iconSize,  &m_labelScale, &m_iconAngle,
                        &m_labelAngle, &m_mirrorH,    &m_mirrorV};
    // Controls that were never made have no handle and are passed over, so this may run on a
    // half-built panel or twice in a row.
    for (CWnd* w : controls)
        if (w->GetSafeHwnd()) w->DestroyWindow();
}

int CTapeBarPanel::Create(CDrawingView* view, CTape* tape, CFrameWnd* mainFrame, int enable) {
    m_pView = view;
    m_pTape = tape;
    m_pFrame = mainFrame;
    m_nEnable = enable;
    m_bCreated = 0;
    // The tape is checked here, before its header is read below.
    if (!m_pBar || !m_pTape || !m_pBar->EnsureBarWindow()) return 0;
    m_pBar->SetSizes(CSize(kButtonWidth, kButtonHeight), CSize(kImageSize, kImageSize));
    UINT buttons[kButtonTableSize] = {};
    // Only the last entry, index 15 of 16, carries a command; the others stay 0.
    buttons[kButtonTableSize - 1] = kRecognize;
    if (!m_pBar->LoadBitmap(kBarBitmap) || !m_pBar->SetButtons(buttons, kButtonTableSize)) return 0;

    const DrawObjectHeader& h = m_pTape->m_header;
    const double x = DesignToDisplayUnits(h.centreX, true);
    const double y = DesignToDisplayUnits(h.centreY, true);
    // The size is the extent of the bounds: left 100 and right 300 give 200 design units, which
    // are then converted for display.
    const double w = DesignToDisplayUnitsInt(h.bounds.right - h.bounds.left, true);
    const double hgt = DesignToDisplayUnitsInt(h.bounds.bottom - h.bounds.top, true);

    int item = 0;
    CPropertyBar& b = *m_pBar;
    if (!b.AddTwoLineLabelEditPair(item, x, y, kCentreLabelWidth, kCentreEditWidth, "x:", "y:", m_labelCentre, 0xFFFF,
                                   m_editX, kCentreX, m_editY, kCentreY, m_spinX, kCentreXSpin, m_spinY, kCentreYSpin))
        return 0;
    SetLimits(m_editX, kPositionDivisor, kPositionLimit, -kPositionLimit);
    SetLimits(m_editY, kPositionDivisor, kPositionLimit, -kPositionLimit);
    if (!b.AddIconEditPair(item, w, hgt, kSizeEditWidth, m_iconSize, kSizeIcon, m_bmSize, kBitmapSize, m_editWidth,
                           kWidth, m_editHeight, kHeight, m_spinWidth, kWidthSpin, m_spinHeight, kHeightSpin))
        return 0;
    m_editWidth.SetMinimum(kSizeMinimum);
    m_editHeight.SetMinimum(kSizeMinimum);
    if (!b.AddEditPairTwoLineLabel(item, 100.0, 100.0, kScaleLabelWidth, kScaleEditWidth, "%", "%", m_labelScale,
                                   0xFFFF, m_editScaleX, kScaleX, m_editScaleY, kScaleY, m_spinScaleX, kScaleXSpin,
                                   m_spinScaleY, kScaleYSpin))
        return 0;
    SetLimits(m_editScaleX, kFineDivisor, kScaleMaximum, 0.0);
    SetLimits(m_editScaleY, kFineDivisor, kScaleMaximum, 0.0);
    if (!b.AddIconEditLabel(item, 0.0, kAngleLabelWidth, kAngleEditWidth, "o", m_iconAngle, kAngleIcon, m_bmAngle,
                            kBitmapAngle, m_editAngle, kAngle, m_spinAngle, kAngleSpin, m_labelAngle))
        return 0;
    SetLimits(m_editAngle, kFineDivisor, kAngleLimit, -kAngleLimit);
    if (!b.AddButtonPair(item, kMirrorWidth, m_mirrorH, kMirrorH, m_bmMirrorH, kBitmapMirrorH, m_mirrorV, kMirrorV,
                         m_bmMirrorV, kBitmapMirrorV))
        return 0;
    if (!b.AddSeparator(item, kEndWidth)) return 0;
    if (!b.RestoreDockState()) return 0;
    b.SetTitle(kTapeName);
    // Becoming the target and raising the flags come last, so a failure in any step above leaves a
    // panel that answers no notification.
    b.SetPanelTarget(this);
    m_bCreated = 1;
    m_bReady = 1;
    return 1;
}
