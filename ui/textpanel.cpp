/*
 * Shows a text's placement, face, size and style on the property bar and turns changes there into
 * edits. Bind picks the text and the current cell, and the showing methods read from these. In
 * object mode, style changes go through ChangeText and placement changes become a transform
 * request to the view; otherwise face, size and style go straight into the defaults for new texts.
 * The created and destroying flags keep control messages from acting while the panel is being
 * built or closed.
 */
#include "ui/textpanel.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <vector>

#include "document/objectparamset.h"
#include "foundation/helpers.h"
#include "foundation/restext.h"
#include "geometry/angles.h"
#include "foundation/units.h"
#include "lettering/facelist.h"
#include "lettering/fontlib.h"
#include "lettering/text.h"
#include "objects/objectdispatch.h"
#include "shell/mainframeshared.h"
#include "ui/textsheet.h"
#include "view/drawingview.h"

namespace {

constexpr int kButtonWidth = 25, kButtonHeight = 24, kImageSize = 16;
constexpr int kCentreLabelWidth = 12, kCentreEditWidth = 83;
constexpr int kSizeEditWidth = 83;
constexpr int kScaleEditWidth = 70, kScaleLabelWidth = 12;
constexpr int kAngleEditWidth = 66, kAngleLabelWidth = 8;
constexpr int kMirrorWidth = 20;
constexpr int kComboLabelWidth = 30, kFaceWidth = 140, kSizeBoxWidth = 60, kDropHeight = 350;
constexpr int kOtherLabelWidth = 30, kOtherButtonWidth = 24;
constexpr int kGroupGap = 6, kEndWidth = 4;
constexpr double kPositionLimit = 1000000.0;
constexpr double kPositionDivisor = 10.0;
constexpr double kScaleMaximum = 100000.0;
constexpr double kFineDivisor = 0.2;
constexpr double kAngleLimit = 360.0;
constexpr double kSizeMinimum = 0.1;
constexpr UINT kNoId = 0xFFFF;
constexpr const char* kUsualSizes[] = {"6",  "7",  "8",  "9",  "10", "11", "12",  "14", "16",
                                       "18", "24", "36", "48", "72", "100", "150", "200"};

// The maximum comes before the minimum: a centre edit gets 10.0, 1000000.0, -1000000.0.
void SetLimits(CEditEx& e, double divisor, double maximum, double minimum) {
    e.SetSpinDivisor(divisor);
    e.SetMaximum(maximum);
    e.SetMinimum(minimum);
}

CString SizeText(double size) { return FormatDecimal(size, 2); }

}  // namespace

CTextBarPanel::CTextBarPanel(CPropertyBar* bar) : m_pBar(bar) {}

CTextBarPanel::~CTextBarPanel() {
    if (m_bCreated) DestroyControls();
}

// The cell pointer is borrowed from the text or from the view's defaults, so it is looked up again
// after each bind and each change. In object mode the cell being edited wins over the first
// character. A text without characters falls through to the default cell.
void CTextBarPanel::RefreshCurrentCell() {
    m_pCell = nullptr;
    if (m_bObjectMode && m_pText && !m_pText->m_chars.IsEmpty()) {
        m_pCell = m_pText->GetEditingCell();
        if (!m_pCell) m_pCell = m_pText->GetChar(0, 0);
        return;
    }
    // The cast can yield null, which is why the code that reads m_pCell tests it first.
    m_pCell = dynamic_cast<CWord*>(GetObjectParamsIf(m_pView).GetDefaultObject(CWord::kTypeCode));
}

void CTextBarPanel::Bind(CDrawingView* view, CText* text, CFrameWnd* mainFrame, int objectMode) {
    m_pView = view;
    m_pText = text;
    m_pFrame = mainFrame;
    m_bObjectMode = objectMode;
    RefreshCurrentCell();
    // The library list is read afresh each time it is filled.
    m_bLibrary = objectMode && text && text->GetLibraryModeState() > 0 ? 1 : 0;
}

void CTextBarPanel::FillFaceCombo() {
    m_comboFace.ResetContent();
    // ResetContent has already removed the extra entry. With the flag still set, SelectCurrentFace
    // would delete the first real face.
    m_bForeignFace = 0;
    const std::vector<CString> faces = m_bLibrary ? ListFontLibraries() : InstalledFaces();
    for (const CString& face : faces) m_comboFace.AddString(face);
    SelectCurrentFace();
}

// Showing never changes the cell: a face the list lacks (a letter library
// of the program, a font this system does not have) is shown as it stands,
// as the list's first entry, so the default of new texts keeps it.
void CTextBarPanel::SelectCurrentFace() {
    // The extra entry of the previous cell sits at index 0 and goes before the search, so at most
    // one such face is in the list.
    if (m_bForeignFace) {
        m_comboFace.DeleteString(0);
        m_bForeignFace = 0;
    }
    const CString face = m_pCell ? m_pCell->m_font.face : CString();
    int at = face.IsEmpty() ? -1 : m_comboFace.FindStringExact(-1, face);
    if (at < 0 && !face.IsEmpty()) {
        at = m_comboFace.InsertString(0, face);
        // A failed insertion returns a negative index and leaves the flag clear, so no ordinary
        // entry is deleted next time.
        m_bForeignFace = at == 0 ? 1 : 0;
    }
    m_comboFace.SetCurSel(at >= 0 ? at : 0);
}

// The current size takes entry 0 even if it is also one of the usual sizes. Update relies on this
// when it replaces that one entry.
void CTextBarPanel::FillSizeCombo(double size) {
    m_comboSize.ResetContent();
    m_comboSize.AddString(SizeText(size));
    for (const char* s : kUsualSizes) m_comboSize.AddString(s);
    m_comboSize.SetCurSel(0);
    m_comboSize.SetWindowText(SizeText(size));
}

// Scale and angle are not set here: they hold an amount to apply, not a state of the text. Without
// a text the four values are zero.
void CTextBarPanel::ShowGeometry() {
    const DrawObjectHeader* h = m_pText ? &m_pText->m_header : nullptr;
    m_editX.SetValue(h ? DesignToDisplayUnits(h->centreX, true) : 0.0);
    m_editY.SetValue(h ? DesignToDisplayUnits(h->centreY, true) : 0.0);
    m_editWidth.SetValue(h ? DesignToDisplayUnitsInt(h->bounds.right - h->bounds.left, true) : 0.0);
    m_editHeight.SetValue(h ? DesignToDisplayUnitsInt(h->bounds.bottom - h->bounds.top, true) : 0.0);
}

void CTextBarPanel::PressSwitches() {
    const int bold = m_pCell && m_pCell->m_font.bold;
    const int italic = m_pCell && m_pCell->m_font.italic;
    // Without a text shown the switch is the default of new texts.
    const int art = m_bObjectMode && m_pText ? m_pText->m_bArtText : g_letteringFrame.bArtTextDefault;
    // The order must match the button table in Create, because the index is added to kBoldItem:
    // bold at 0, italic at 1, art text at 2.
    const int pressed[] = {bold, italic, art};
    for (int i = 0; i < 3; ++i)
        m_pBar->SetButtonStyle(kBoldItem + i, TBBS_CHECKBOX | (pressed[i] ? TBBS_CHECKED : 0));
}

int CTextBarPanel::Create(CDrawingView* view, CText* text, CFrameWnd* mainFrame, int objectMode) {
    m_bCreated = 0;
    // Binding comes first because BuildControls reads the text, the current cell and the library
    // flag to fill the controls.
    Bind(view, text, mainFrame, objectMode);
    m_dLastValue = -1.0;
    if (!m_pBar || !m_pBar->EnsureBarWindow()) return 0;
    m_pBar->SetSizes(CSize(kButtonWidth, kButtonHeight), CSize(kImageSize, kImageSize));
    // Only the three switches get command ids. The other places stay zero and are taken up by the
    // controls and gaps of BuildControls.
    UINT buttons[kButtonTableSize] = {};
    buttons[kBoldItem] = kBold;
    buttons[kBoldItem + 1] = kItalic;
    buttons[kBoldItem + 2] = kArtText;
    if (!m_pBar->LoadBitmap(kBarBitmap) || !m_pBar->SetButtons(buttons, kButtonTableSize)) return 0;
    if (!BuildControls()) {
        // A build can stop halfway; this removes the controls made so far and closes the bar.
        DestroyControls();
        return 0;
    }
    if (!m_pBar->RestoreDockState()) return 0;
    m_pBar->SetTitle(kCaption);
    m_pBar->SetPanelTarget(this);
    // Set last, so OnControlChange ignores notifications that the controls send while they are
    // created and filled.
    m_bCreated = 1;
    return 1;
}

int CTextBarPanel::BuildControls() {
    CPropertyBar& b = *m_pBar;
    // The running place on the bar, moved on by the Add calls. Their order is therefore the
    // layout, and a failed one ends the build with 0.
    int item = 0;
    if (!b.AddTwoLineLabelEditPair(item, 0.0, 0.0, kCentreLabelWidth, kCentreEditWidth, "x:", "y:", m_labelCentre,
                                   kNoId, m_editX, kCentreX, m_editY, kCentreY, m_spinX, kCentreXSpin, m_spinY,
                                   kCentreYSpin) ||
        !b.AddSeparator(item, kGroupGap))
        return 0;
    SetLimits(m_editX, kPositionDivisor, kPositionLimit, -kPositionLimit);
    SetLimits(m_editY, kPositionDivisor, kPositionLimit, -kPositionLimit);
    if (!b.AddIconEditPair(item, 0.0, 0.0, kSizeEditWidth, m_iconSize, kSizeIcon, m_bmSize, kBitmapSize, m_editWidth,
                           kWidth, m_editHeight, kHeight, m_spinWidth, kWidthSpin, m_spinHeight, kHeightSpin) ||
        !b.AddSeparator(item, kGroupGap))
        return 0;
    // The lower limit keeps the typed extent above zero, since it becomes the numerator of a scale
    // factor.
    m_editWidth.SetMinimum(kSizeMinimum);
    m_editHeight.SetMinimum(kSizeMinimum);
    if (!b.AddEditPairTwoLineLabel(item, 100.0, 100.0, kScaleLabelWidth, kScaleEditWidth, "%", "%", m_labelScale,
                                   kNoId, m_editScaleX, kScaleX, m_editScaleY, kScaleY, m_spinScaleX, kScaleXSpin,
                                   m_spinScaleY, kScaleYSpin) ||
        !b.AddSeparator(item, kGroupGap))
        return 0;
    SetLimits(m_editScaleX, kFineDivisor, kScaleMaximum, 0.0);
    SetLimits(m_editScaleY, kFineDivisor, kScaleMaximum, 0.0);
    if (!b.AddIconEditLabel(item, 0.0, kAngleLabelWidth, kAngleEditWidth, "o", m_iconAngle, kAngleIcon, m_bmAngle,
                            kBitmapAngle, m_editAngle, kAngle, m_spinAngle, kAngleSpin, m_labelAngle) ||
        !b.AddSeparator(item, kGroupGap))
        return 0;
    SetLimits(m_editAngle, kFineDivisor, kAngleLimit, -kAngleLimit);
    if (!b.AddButtonPair(item, kMirrorWidth, m_mirrorH, kMirrorH, m_bmMirrorH, kBitmapMirrorH, m_mirrorV, kMirrorV,
                         m_bmMirrorV, kBitmapMirrorV) ||
        !b.AddSeparator(item, kGroupGap))
        return 0;
    if (!b.AddLabeledCombo(item, kComboLabelWidth, kFaceWidth, kDropHeight, LoadResString(kFaceLabel, 0), kFaceLabel,
                           m_labelFace, m_comboFace, kFace) ||
        !b.AddSeparator(item, kGroupGap))
        return 0;
    if (!b.AddLabeledEditCombo(item, kComboLabelWidth, kSizeBoxWidth, kDropHeight, LoadResString(kSizeLabel, 0),
                               kSizeLabel, m_labelSize, m_comboSize, kSize))
        return 0;
    // The items up to the switches hold nothing; the last of them parts the
    // switches from the size box.
    while (item < kBoldItem - 1)
        if (!b.AddSeparator(item, 0)) return 0;
    // The loop stops at kBoldItem - 1 and this gap takes that place, so the switches begin at
    // kBoldItem as in Create's table.
    if (!b.AddSeparator(item, kGroupGap)) return 0;
    item += 3;  // bold, italic, art text: the bar's own buttons
    if (!b.AddSeparator(item, kGroupGap) ||
        !b.AddLabeledBitmapButton(item, kOtherLabelWidth, kOtherButtonWidth, kButtonHeight,
                                  LoadResString(kOtherLabel, 0), kOtherLabel, m_labelOther, m_other, kOther, m_bmOther,
                                  kBitmapOther) ||
        !b.AddSeparator(item, kEndWidth))
        return 0;
    // The values are filled in only now, when all controls exist.
    ShowGeometry();
    FillFaceCombo();
    FillSizeCombo(m_pCell ? m_pCell->m_font.size : kDefaultSize);
    PressSwitches();
    return 1;
}

void CTextBarPanel::Update(CDrawingView* view, CText* text, CFrameWnd* mainFrame, int objectMode) {
    // Closing the bar can send messages back here; nothing is bound or shown again while that goes
    // on.
    if (m_bDestroying) return;
    const int wasLibrary = m_bLibrary;
    Bind(view, text, mainFrame, objectMode);
    if (!m_bCreated) return;
    ShowGeometry();
    // The whole list is refilled only when it changes between font libraries and installed faces;
    // otherwise moving the selection is enough.
    if (m_bLibrary != wasLibrary) FillFaceCombo();
    else SelectCurrentFace();
    const CString size = SizeText(m_pCell ? m_pCell->m_font.size : kDefaultSize);
    // Only entry 0 belongs to the shown text, so it is replaced and the usual sizes stay.
    m_comboSize.DeleteString(0);
    m_comboSize.InsertString(0, size);
    m_comboSize.SetCurSel(0);
    m_comboSize.SetWindowText(size);
    PressSwitches();
}

void CTextBarPanel::DestroyControls() {
    m_bDestroying = 1;
    // The target is cleared only if it is still this panel, so another panel that has taken over
    // the bar keeps its own.
    if (m_pBar && m_pBar->GetPanelTarget() == this) m_pBar->SetPanelTarget(nullptr);
    if (m_pBar) m_pBar->SaveStateAndClose();
    CWnd* controls[] = {&m_editX,       &m_editY,      &m_editWidth,  &m_editHeight, &m_editScaleX, &m_editScaleY,
                        &m_editAngle,   &m_spinX,      &m_spinY,      &m_spinWidth,  &m_spinHeight, &m_spinScaleX,
                        &m_spinScaleY,  &m_spinAngle,  &m_labelCentre, &m_iconSize,  &m_labelScale, &m_iconAngle,
                        &m_labelAngle,  &m_labelFace,  &m_labelSize,  &m_labelOther, &m_mirrorH,    &m_mirrorV,
                        &m_other,       &m_comboFace,  &m_comboSize};
    // Controls without a window are skipped: a build that stopped early never made them, and
    // closing the bar may already have destroyed them.
    for (CWnd* w : controls)
        if (w->GetSafeHwnd()) w->DestroyWindow();
    for (CBitmap* bm : {&m_bmSize, &m_bmAngle, &m_bmMirrorH, &m_bmMirrorV, &m_bmOther}) bm->DeleteObject();
    m_bCreated = 0;
    m_bDestroying = 0;
}

// ---------------------------------------------------------------- changes

template <class Change>
void CTextBarPanel::ChangeText(Change change) {
    // The clone keeps the state before the change. The view gets it after the text itself has been
    // altered, so it must be taken first.
    const std::unique_ptr<CObject> before(m_pView ? CloneObject(m_pText) : nullptr);
    change(*m_pText);
    // The change may have replaced the text's cells, as CopyFrom can, so the old cell pointer is
    // not used any further.
    RefreshCurrentCell();
    if (m_pView) m_pView->ApplyToSelection(before.get(), 1);
    else Update(m_pView, m_pText, m_pFrame, m_bObjectMode);
    // OpenTextSheet also leads here and tests neither flag itself, so the buttons are touched only
    // when they exist.
    if (m_bCreated && !m_bDestroying) PressSwitches();
}

// True means the id belongs to this panel, even when the value was refused or there was nothing to
// change. Ids not handled here are passed to TransformFromControl, which gives false for a foreign
// one.
bool CTextBarPanel::OnControlChange(UINT id) {
    if (!m_bCreated || m_bDestroying) return false;
    switch (id) {
    case kFace: {
        const int at = m_comboFace.GetCurSel();
        if (at < 0) return true;
        CString face;
        m_comboFace.GetLBText(at, face);
        if (m_bObjectMode && m_pText) ChangeText([&](CText& t) { t.SetFace(face); });
        else if (m_pCell) m_pCell->m_font.face = face;
        return true;
    }
    case kSize: {
        CString text;
        const int at = m_comboSize.GetCurSel();
        // A selected entry wins over the text of the box; the typed text counts only when nothing
        // is selected.
        if (at >= 0) m_comboSize.GetLBText(at, text);
        else text = m_comboSize.GetWindowText();
        const double size = std::atof(text);
        // atof gives 0 for text that does not start with a number, so "abc" is ignored while "12"
        // gives 12.
        if (size <= 0.0) return true;
        if (m_bObjectMode && m_pText) ChangeText([&](CText& t) { t.SetHeight(size); });
        else if (m_pCell) m_pCell->m_font.size = size;
        return true;
    }
    case kBold:
    case kItalic: {
        // The current cell's flag toggled, for the whole text (object mode)
        // or the default cell.
        const int on = m_pCell ? !(id == kBold ? m_pCell->m_font.bold : m_pCell->m_font.italic) : 1;
        if (m_bObjectMode && m_pText) {
            ChangeText([&](CText& t) { id == kBold ? t.SetBold(on) : t.SetItalic(on); });
        } else if (m_pCell) {
            (id == kBold ? m_pCell->m_font.bold : m_pCell->m_font.italic) = on;
            PressSwitches();
        }
        return true;
    }
    case kArtText:
        if (m_bObjectMode && m_pText) {
            ChangeText([](CText& t) {
                t.m_bArtText = !t.m_bArtText;
                t.ReapplyArtText();
            });
        } else {
            // Here the default for new texts is flipped. No text changes, so the buttons are
            // updated directly instead of through ChangeText.
            g_letteringFrame.bArtTextDefault = !g_letteringFrame.bArtTextDefault;
            PressSwitches();
        }
        return true;
    case kOther: OpenTextSheet(); return true;
    default: return TransformFromControl(id);
    }
}

bool CTextBarPanel::TransformFromControl(UINT id) {
    // The view's request kinds: move, scale, rotate, mirror left-right and
    // top-bottom.
    enum { kMove = 0, kScale = 1, kRotate = 2, kMirrorLeftRight = 3, kMirrorTopBottom = 4 };
    const UINT ids[] = {kCentreX, kCentreY, kWidth, kHeight, kScaleX, kScaleY, kAngle, kMirrorH, kMirrorV};
    // This test also protects the default branch of the switch below, which takes any remaining id
    // for a mirror button.
    if (std::find(std::begin(ids), std::end(ids), id) == std::end(ids)) return false;
    // Without a text in object mode or a view there is nothing to transform, but the id is still
    // reported as handled.
    if (!m_bObjectMode || !m_pText || !m_pView) return true;
    const DrawObjectHeader& h = m_pText->m_header;
    const double width = h.bounds.right - h.bounds.left, height = h.bounds.bottom - h.bounds.top;
    auto design = [](const CEditEx& edit) {
        double v = edit.GetValue();
        DisplayToDesignUnits(v);
        return v;
    };
    TransformRequest r;
    TransformRequest::Init(r);
    // The text's centre goes along with every kind of request; values[0] is left for the rotation
    // angle.
    r.values[1] = h.centreX;
    r.values[2] = h.centreY;
    switch (id) {
    case kCentreX:
    case kCentreY:
        // The view is given a distance, not a place: with the centre at 500 design units and 530
        // typed, the offset is 30. Only the axis that was edited gets one.
        r.kind = kMove;
        (id == kCentreX ? r.offsetX : r.offsetY) = id == kCentreX ? design(m_editX) - h.centreX
                                                                   : design(m_editY) - h.centreY;
        break;
    case kWidth:
    case kHeight: {
        const double now = id == kWidth ? width : height;
        const double wanted = design(id == kWidth ? m_editWidth : m_editHeight);
        // Both must be positive: a zero extent cannot be divided by, and a zero target would
        // collapse the text.
        if (now <= 0.0 || wanted <= 0.0) break;
        // The factor is the wanted extent over the present one: from 400 to 600 gives 1.5. The
        // other axis keeps the value set by Init, so the proportions may change.
        r.kind = kScale;
        (id == kWidth ? r.scaleX : r.scaleY) = wanted / now;
        break;
    }
    case kScaleX:
    case kScaleY: {
        const double percent = (id == kScaleX ? m_editScaleX : m_editScaleY).GetValue();
        if (percent <= 0.0) break;
        // The percentage refers to the present size, so 150 gives 1.5 and entering it again
        // enlarges the text once more.
        r.kind = kScale;
        (id == kScaleX ? r.scaleX : r.scaleY) = percent / 100.0;
        break;
    }
    case kAngle:
        r.kind = kRotate;
        // The edit holds degrees and the request takes radians: 90 becomes about 1.571.
        r.values[0] = m_editAngle.GetValue() * g_piBy180;
        break;
    default: r.kind = id == kMirrorH ? kMirrorLeftRight : kMirrorTopBottom; break;
    }
    // Scale and rotation act once: their edits go back to no change.
    m_editScaleX.SetValue(100.0);
    m_editScaleY.SetValue(100.0);
    m_editAngle.SetValue(0.0);
    // The request already holds its own numbers, so resetting the edits above does not affect it.
    m_pView->TransformSelection(r);
    return true;
}

int CTextBarPanel::OpenTextSheet() {
    if (!m_pText) return IDCANCEL;
    // The sheet works on a clone, so leaving it without OK keeps the text as it was. The clone is
    // declared before the sheet and therefore outlives it.
    const std::unique_ptr<CText> copy(m_pText->Clone());
    CTextSheet sheet(copy.get(), 0, LoadResString(kCaption, 0), m_pBar, 0, 0);
    const int result = static_cast<int>(sheet.DoModal());
    if (result != IDOK) return result;
    // The edit page puts its values into the clone here, which has to happen before takeCopy reads
    // it.
    sheet.m_editPage.Apply();
    auto takeCopy = [&](CText& t) {
        t.CopyFrom(copy.get());
        t.ReapplyArtText();
    };
    // In object mode the copy goes through ChangeText, so the view also receives the earlier
    // state. Otherwise the text is overwritten directly and the view is not told.
    if (m_bObjectMode) ChangeText(takeCopy);
    else takeCopy(*m_pText);
    return result;
}
