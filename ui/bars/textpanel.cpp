/*
 * Shows a text's geometry, face, size and switches on the property bar and carries changes back,
 * either to a text of the design or to the defaults of new texts. Bind settles which of the two is
 * meant and picks the cell whose font is shown; Create and Update both start from it. Changes to a
 * design text's lettering run through ChangeText, which keeps a copy of the old state for the
 * view, while defaults are written directly. A typed size waits in m_dPendingSize until the size
 * box is left. m_bCreated and m_bDestroying turn notifications away while the controls are
 * incomplete.
 */
#include "ui/bars/textpanel.h"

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
#include "objects/dispatch/objectdispatch.h"
#include "shell/mainframeshared.h"
#include "platform/win/controls/ctrlmsg.h"
#include "ui/bars/barobjectedits.h"
#include "ui/controls/editex.h"
#include "ui/sheets/textsheet.h"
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
// Given as the id of the two-line labels, which no handler here looks up.
constexpr UINT kNoId = 0xFFFF;
// The sizes a size typed into the size box may have, and its range message.
constexpr double kSmallestTypedSize = 1.0, kLargestTypedSize = 999.0;
constexpr UINT kSizeRangeMessage = 3572;
constexpr UINT kArtTextSheetCaption = 4045, kTextSheetCaption = 4046;
// These follow the shown size, which the code keeps as entry 0 of the list.
constexpr const char* kUsualSizes[] = {"6",  "7",  "8",  "9",  "10", "11", "12",  "14", "16",
                                       "18", "24", "36", "48", "72", "100", "150", "200"};

void SetLimits(CEditEx& e, double divisor, double maximum, double minimum) {
    e.SetSpinDivisor(divisor);
    e.SetMaximum(maximum);
    e.SetMinimum(minimum);
}

CString SizeText(double size) { return FormatDecimal(size, 2); }

}  // namespace

CTextBarPanel::CTextBarPanel(CPropertyBar* bar) : m_pBar(bar) {}

CTextBarPanel::~CTextBarPanel() {
    // DestroyControls also saves the bar's state and closes it, so a panel that was never created
    // leaves the bar alone.
    if (m_bCreated) DestroyControls();
}

// Chooses the cell whose font the bar shows: the one being edited, else the first character of the
// text, else the default word of the view's parameters. An empty design text falls through to the
// default too. The result can be null, which the readers of m_pCell check for.
void CTextBarPanel::RefreshCurrentCell() {
    m_pCell = nullptr;
    if (m_bObjectMode && m_pText && !m_pText->m_chars.IsEmpty()) {
        m_pCell = m_pText->GetEditingCell();
        if (!m_pCell) m_pCell = m_pText->GetChar(0, 0);
        return;
    }
    m_pCell = dynamic_cast<CWord*>(GetObjectParamsIf(m_pView).GetDefaultObject(CWord::kTypeCode));
}

void CTextBarPanel::Bind(CDrawingView* view, CText* text, CFrameWnd* mainFrame, int objectMode) {
    m_pView = view;
    m_pText = text;
    m_pFrame = mainFrame;
    m_bObjectMode = objectMode;
    // Reads the view, the text and the mode, so it has to follow the assignments above.
    RefreshCurrentCell();
    // The library list is read afresh each time it is filled.
    m_bLibrary = objectMode && text && text->GetLibraryModeState() > 0 ? 1 : 0;
}

void CTextBarPanel::FillFaceCombo() {
    m_comboFace.ResetContent();
    // ResetContent took the foreign entry along with the rest. Were the flag left up,
    // SelectCurrentFace would delete the first real face of the new list.
    m_bForeignFace = 0;
    const std::vector<CString> faces = m_bLibrary ? ListFontLibraries() : InstalledFaces();
    for (const CString& face : faces) m_comboFace.AddString(face);
    SelectCurrentFace();
}

// Showing never changes the cell: a face the list lacks (a letter library
// of the program, a font this system does not have) is shown as it stands,
// as the list's first entry, so the default of new texts keeps it.
void CTextBarPanel::SelectCurrentFace() {
    // The foreign face of the previous cell is taken out first, so the list never gathers more
    // than one. Going from a text with a missing font to one with an installed font removes entry
    // 0 and then finds the other by name.
    if (m_bForeignFace) {
        m_comboFace.DeleteString(0);
        m_bForeignFace = 0;
    }
    const CString face = m_pCell ? m_pCell->m_font.face : CString();
    int at = face.IsEmpty() ? -1 : m_comboFace.FindStringExact(-1, face);
    if (at < 0 && !face.IsEmpty()) {
        at = m_comboFace.InsertString(0, face);
        // The flag is raised only for an entry that really landed at 0, since its removal deletes
        // index 0 unseen.
        m_bForeignFace = at == 0 ? 1 : 0;
    }
    // Selecting from code sends no CBN_SELCHANGE, so falling back on entry 0 for an empty face
    // does not write that face into the cell.
    m_comboFace.SetCurSel(at >= 0 ? at : 0);
}

// Entry 0 is reserved for the size in force, even when a usual size repeats it: with 12 in force,
// 12 stands first and again further down. Update and OnSizeLeft replace entry 0 and leave the
// rest.
void CTextBarPanel::FillSizeCombo(double size) {
    m_comboSize.ResetContent();
    m_comboSize.AddString(SizeText(size));
    for (const char* s : kUsualSizes) m_comboSize.AddString(s);
    m_comboSize.SetCurSel(0);
    m_comboSize.SetWindowText(SizeText(size));
}

void CTextBarPanel::ShowGeometry() {
    // Cleared while the edits are filled; OnControlNotify hands the flag on to Notify, which can
    // then tell the filling from an edit by the user.
    m_bReady = 0;
    const BarObjectEdits edits = {&m_editX,      &m_editY,     &m_editWidth,  &m_editHeight, &m_editScaleX,
                                  &m_editScaleY, &m_editAngle, &m_spinScaleX, &m_spinScaleY};
    edits.ShowHeader(m_pText ? &m_pText->m_header : nullptr);
    m_bReady = 1;
}

int CTextBarPanel::ShownArtText() const {
    // Without a text of the design the switch is the default of new texts.
    if (m_bObjectMode && m_pText) return m_pText->m_bArtText ? 1 : 0;
    return g_letteringFrame.bArtTextDefault ? 1 : 0;
}

void CTextBarPanel::PressSwitches() {
    const int bold = m_pCell && m_pCell->m_font.bold;
    const int italic = m_pCell && m_pCell->m_font.italic;
    // The order is that of the bar items from kBoldItem on, as Create enters them in the button
    // table: bold, italic, art text.
    const int pressed[] = {bold, italic, ShownArtText()};
    for (int i = 0; i < 3; ++i)
        m_pBar->SetButtonStyle(kBoldItem + i, TBBS_CHECKBOX | (pressed[i] ? TBBS_CHECKED : 0));
}

int CTextBarPanel::Create(CDrawingView* view, CText* text, CFrameWnd* mainFrame, int objectMode) {
    m_bCreated = 0;
    Bind(view, text, mainFrame, objectMode);
    m_dLastValue = -1.0;
    // -1 stands for no typed size waiting; it lies below the smallest size allowed, so OnSizeLeft
    // rejects it by the range test alone.
    m_dPendingSize = -1.0;
    if (!m_pBar || !m_pBar->EnsureBarWindow()) return 0;
    m_pBar->SetSizes(CSize(kButtonWidth, kButtonHeight), CSize(kImageSize, kImageSize));
    UINT buttons[kButtonTableSize] = {};
    buttons[kBoldItem] = kBold;
    buttons[kBoldItem + 1] = kItalic;
    buttons[kBoldItem + 2] = kArtText;
    if (!m_pBar->LoadBitmap(kBarBitmap) || !m_pBar->SetButtons(buttons, kButtonTableSize)) return 0;
    // BuildControls stops at the first group that fails, and the groups made before it are cleared
    // away here.
    if (!BuildControls()) {
        DestroyControls();
        return 0;
    }
    if (!m_pBar->RestoreDockState()) return 0;
    m_pBar->SetTitle(kCaption);
    m_pBar->SetPanelTarget(this);
    m_bCreated = 1;
    return 1;
}

int CTextBarPanel::BuildControls() {
    CPropertyBar& b = *m_pBar;
    // The index of the next bar item, moved on by each Add call. The groups must therefore be
    // added in the order they appear on the bar.
    int item = 0;
    // The zeros only fill the edits for now; ShowGeometry at the end puts in the real centre and
    // size.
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
    // Fills the item just before kBoldItem, so that the switches begin exactly at the index that
    // Create and PressSwitches use. A group added further up must still leave item at or below
    // kBoldItem - 1 when the loop is reached.
    if (!b.AddSeparator(item, kGroupGap)) return 0;
    item += 3;  // bold, italic, art text: the bar's own buttons
    if (!b.AddSeparator(item, kGroupGap) ||
        !b.AddLabeledBitmapButton(item, kOtherLabelWidth, kOtherButtonWidth, kButtonHeight,
                                  LoadResString(kOtherLabel, 0), kOtherLabel, m_labelOther, m_other, kOther, m_bmOther,
                                  kBitmapOther) ||
        !b.AddSeparator(item, kEndWidth))
        return 0;
    // The values come last because the combos and edits must exist by now. m_bCreated is still 0,
    // so notifications raised by the filling are refused.
    ShowGeometry();
    FillFaceCombo();
    FillSizeCombo(m_pCell ? m_pCell->m_font.size : kDefaultSize);
    PressSwitches();
    return 1;
}

void CTextBarPanel::Update(CDrawingView* view, CText* text, CFrameWnd* mainFrame, int objectMode) {
    // Closing the bar and destroying windows can call back into the panel; a refresh in the middle
    // of that would touch controls already gone.
    if (m_bDestroying) return;
    // Has to be read before Bind, which overwrites m_bLibrary.
    const int wasLibrary = m_bLibrary;
    Bind(view, text, mainFrame, objectMode);
    // The bindings are renewed even without controls; only the showing is left out.
    if (!m_bCreated) return;
    ShowGeometry();
    // The face list is refilled only when it changes between letter libraries and installed fonts;
    // otherwise a new selection is enough.
    if (m_bLibrary != wasLibrary) FillFaceCombo();
    else SelectCurrentFace();
    const CString size = SizeText(m_pCell ? m_pCell->m_font.size : kDefaultSize);
    m_comboSize.DeleteString(0);
    m_comboSize.InsertString(0, size);
    m_comboSize.SetCurSel(0);
    m_comboSize.SetWindowText(size);
    PressSwitches();
}

void CTextBarPanel::DestroyControls() {
    // Stays raised until the end, so that OnControlNotify and Update do nothing while the bar
    // closes and the windows go. It is lowered again because the same panel can be created anew.
    m_bDestroying = 1;
    if (m_pBar && m_pBar->GetPanelTarget() == this) m_pBar->SetPanelTarget(nullptr);
    if (m_pBar) m_pBar->SaveStateAndClose();
    CWnd* controls[] = {&m_editX,       &m_editY,      &m_editWidth,  &m_editHeight, &m_editScaleX, &m_editScaleY,
                        &m_editAngle,   &m_spinX,      &m_spinY,      &m_spinWidth,  &m_spinHeight, &m_spinScaleX,
                        &m_spinScaleY,  &m_spinAngle,  &m_labelCentre, &m_iconSize,  &m_labelScale, &m_iconAngle,
                        &m_labelAngle,  &m_labelFace,  &m_labelSize,  &m_labelOther, &m_mirrorH,    &m_mirrorV,
                        &m_other,       &m_comboFace,  &m_comboSize};
    // After a failed BuildControls some of these have no window yet, hence the handle test.
    for (CWnd* w : controls)
        if (w->GetSafeHwnd()) w->DestroyWindow();
    // The bitmaps are freed after the controls that show them, which leaves the members empty for
    // the next Create.
    for (CBitmap* bm : {&m_bmSize, &m_bmAngle, &m_bmMirrorH, &m_bmMirrorV, &m_bmOther}) bm->DeleteObject();
    m_bCreated = 0;
    m_bDestroying = 0;
}

// ---------------------------------------------------------------- changes

template <class Change>
void CTextBarPanel::ChangeText(Change change) {
    // Carries out one change on the design's text. The copy must be taken before the change, as it
    // is the old state that ApplyToSelection receives; it is freed on return. Callers make sure
    // that m_pText is not null.
    const std::unique_ptr<CObject> before(m_pView ? CloneObject(m_pText) : nullptr);
    change(*m_pText);
    // The change may have replaced the characters, as CopyFrom does for OpenTextSheet, and m_pCell
    // points at one of them. It is looked up again before anything reads it.
    RefreshCurrentCell();
    if (m_pView) {
        m_pView->Editing().ApplyToSelection(before.get(), 1);
        // An art text's frame follows the changed letters.
        if (m_pText->m_bArtText) m_pView->Selection().UpdateTextQuadFrame();
    } else {
        // With no view there is no selection to apply the change to, so the panel only shows the
        // text again.
        Update(m_pView, m_pText, m_pFrame, m_bObjectMode);
    }
    if (m_bCreated && !m_bDestroying) PressSwitches();
}

// Supplies the code that commits a change: a selection for the two combos, loss of focus for the
// edits. For kSize this applies the entry selected in the list.
bool CTextBarPanel::OnControlChange(UINT id) { return OnControlNotify(id, id == kFace || id == kSize ? CBN_SELCHANGE : EN_KILLFOCUS); }

// The result tells whether the id belongs to this panel, not whether anything changed: codes of
// the face and size boxes that need no action still return true.
bool CTextBarPanel::OnControlNotify(UINT id, UINT code) {
    if (!m_bCreated || m_bDestroying) return false;
    if (id == kFace) {
        if (code != CBN_SELCHANGE) return true;
        const int at = m_comboFace.GetCurSel();
        if (at < 0) return true;
        CString face;
        m_comboFace.GetLBText(at, face);
        // A design text takes the face through ChangeText; without one only the default cell is
        // written, and new texts start from it.
        if (m_bObjectMode && m_pText) ChangeText([&](CText& t) { t.SetFace(face); });
        else if (m_pCell) m_pCell->m_font.face = face;
        return true;
    }
    if (id == kSize) {
        // Picking an entry applies it at once. Typing merely checks and remembers the number, so
        // that the text is not resized at every key; leaving the box applies it.
        if (code == CBN_SELCHANGE) ApplySizeEntry(m_comboSize.GetCurSel());
        else if (code == CBN_EDITCHANGE) OnSizeTyped();
        else if (code == CBN_KILLFOCUS) OnSizeLeft();
        return true;
    }
    const BarObjectEdits edits = {&m_editX,      &m_editY,     &m_editWidth,  &m_editHeight, &m_editScaleX,
                                  &m_editScaleY, &m_editAngle, &m_spinScaleX, &m_spinScaleY};
    if (!edits.Owns(id)) return false;
    // The default text has no place of its own: its geometry edits are off.
    if (!m_bObjectMode || !m_pText) return true;
    return edits.Notify(id, code, &m_pText->m_header, m_pView, m_bReady);
}

void CTextBarPanel::ApplySizeEntry(int index) {
    // GetCurSel gives -1 when no entry is selected, as after free typing.
    if (index < 0) return;
    CString text;
    // The entry is read from the list because at CBN_SELCHANGE the box itself still holds the
    // previous text.
    m_comboSize.GetLBText(index, text);
    // atof gives 0 for text that is no number, and the test below drops it together with sizes of
    // zero or less.
    const double size = std::atof(text);
    if (size <= 0.0) return;
    if (m_bObjectMode && m_pText) ChangeText([&](CText& t) { t.SetHeight(size); });
    else if (m_pCell) m_pCell->m_font.size = size;
}

void CTextBarPanel::OnSizeTyped() {
    const CString text = m_comboSize.GetWindowText();
    double v = 0.0;
    const TypedNumber state = CheckTypedNumber(text, kSmallestTypedSize, kLargestTypedSize, true, v);
    // Any state but a valid one forgets the earlier number: if 24 was waiting and the text turns
    // invalid, nothing is applied on leaving. The message appears only for kInvalid; other states
    // pass quietly while typing goes on.
    m_dPendingSize = state == TypedNumber::kValid ? v : -1.0;
    if (state == TypedNumber::kInvalid) {
        CString range;
        range.Format("1 ~ %f", kLargestTypedSize);
        ShowNumberMessage(LoadResString(kSizeRangeMessage, 0) + range, MB_OK);
        m_comboSize.SetFocus();
    }
}

void CTextBarPanel::OnSizeLeft() {
    // Also true for the -1 of an empty wait, so what follows handles every case without a usable
    // typed size.
    if (m_dPendingSize < kSmallestTypedSize || m_dPendingSize > kLargestTypedSize) {
        m_dPendingSize = -1.0;
        double v = 0.0;
        // A number left out of range is refused on leaving as well; text
        // that is no size changes nothing.
        const CString text = m_comboSize.GetWindowText();
        if (ReadWholeNumber(text.c_str(), v) && (v < kSmallestTypedSize || v > kLargestTypedSize)) {
            CString range;
            range.Format("1 ~ %f", kLargestTypedSize);
            ShowNumberMessage(LoadResString(kSizeRangeMessage, 0) + range, MB_OK);
            m_comboSize.SetFocus();
        }
        return;
    }
    const CString size = SizeText(m_dPendingSize);
    // Cleared before the size is applied, so a further loss of focus finds nothing waiting and
    // does not apply it twice.
    m_dPendingSize = -1.0;
    // The typed size becomes entry 0 and is applied from there. With 24 waiting, its text replaces
    // the old first entry and ApplySizeEntry reads the number back, so the cell gets the size as
    // shown.
    m_comboSize.DeleteString(0);
    m_comboSize.InsertString(0, size);
    m_comboSize.SetCurSel(0);
    ApplySizeEntry(0);
}

void CTextBarPanel::MirrorText(bool leftRight) {
    // Mirroring needs a text of the design; the defaults have no shape to mirror.
    if (!m_bCreated || !m_bObjectMode || !m_pText) return;
    ChangeText([leftRight](CText& t) {
        if (leftRight) MirrorObjectHorizontally(&t, nullptr);
        else MirrorObjectVertically(&t, nullptr);
    });
}

void CTextBarPanel::ToggleFontFlag(bool italic) {
    if (!m_bCreated || !m_pCell) return;
    // The new state is the opposite of the shown cell's and is fixed before ChangeText runs,
    // because the change itself may alter that cell.
    const int on = !(italic ? m_pCell->m_font.italic : m_pCell->m_font.bold);
    if (m_bObjectMode && m_pText) {
        ChangeText([&](CText& t) { italic ? t.SetItalic(on) : t.SetBold(on); });
        return;
    }
    (italic ? m_pCell->m_font.italic : m_pCell->m_font.bold) = on;
    PressSwitches();
}

void CTextBarPanel::ToggleArtTextDefault() {
    // With a design text shown, the switch displays that text's own kind, so the default is not
    // flipped behind it.
    if (!m_bCreated || (m_bObjectMode && m_pText)) return;
    g_letteringFrame.bArtTextDefault = !g_letteringFrame.bArtTextDefault;
    PressSwitches();
}

// Edits a copy in the sheet and brings it back only on IDOK, so cancelling leaves the text as it
// was. Returns the sheet's result, or IDCANCEL when there is no text to edit.
int CTextBarPanel::OpenTextSheet() {
    CText* text = m_bObjectMode ? m_pText : dynamic_cast<CText*>(GetObjectParamsIf(m_pView).GetDefaultObject(CText::kTypeCode));
    if (!text) return IDCANCEL;
    const std::unique_ptr<CText> copy(text->Clone());
    // The default text is edited as the kind of text drawn next, so that
    // the art shape of new art texts can be chosen here.
    if (!m_bObjectMode) copy->m_bArtText = ShownArtText();
    const CString caption = LoadResString(copy->m_bArtText ? kArtTextSheetCaption : kTextSheetCaption, 0);
    CTextSheet sheet(copy.get(), m_bObjectMode ? 1 : 0, caption, m_pBar, 0, 0);
    const int result = static_cast<int>(sheet.DoModal());
    if (result != IDOK) return result;
    sheet.m_editPage.Apply();
    if (!m_bObjectMode) {
        // The art-text switch of new texts stays where the bar keeps it.
        const int ownArt = text->m_bArtText;
        // CopyFrom overwrites the art-text flag as well, which is why it was saved above and is
        // put back below.
        text->CopyFrom(copy.get());
        text->m_bArtText = ownArt;
        // The text being typed in place takes the shape of new art texts.
        if (m_pView && m_pView->Tools().IsTextEditingWithText(*m_pView))
            if (CText* typing = m_pView->Tools().GetTextInProgress()) typing->m_nArtShape = text->m_nArtShape;
        return result;
    }
    // The bounds must be fresh for the test below. It asks for zero extent both ways: left and
    // right at 50 with top and bottom at 80 counts as empty, while a text of no width but some
    // height stays.
    copy->UpdateBounds(0);
    const RECT& r = copy->m_header.bounds;
    if (m_pView && (copy->GetCharCount(0) == 0 || (r.right == r.left && r.bottom == r.top))) {
        // Nothing left to stitch: the text goes from the design, as the
        // delete key takes it.
        m_pView->SendMessage(WM_KEYDOWN, VK_DELETE);
        // Returns at once, since the text may no longer exist after the key has been handled.
        return result;
    }
    // Copying inside ChangeText lets the old state be cloned first and the current cell be looked
    // up afterwards. The art shape is applied again once the new contents are in.
    ChangeText([&](CText& t) {
        t.CopyFrom(copy.get());
        t.ReapplyArtText();
    });
    return result;
}
