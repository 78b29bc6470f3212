/*
 * Builds the property-bar pages of the astroid, the cross and the special shape, and carries
 * values between their controls and the object's fields. The first two fill in the steps of
 * CTwoPagePanel: BuildOwnPage makes the controls and ends in ShowValues, StoreControl takes one
 * changed control back into the object by its id, and DestroyPageControls removes the windows. The
 * special shape's panel stands on its own as the bar's panel target. Its BuildPage registers it
 * and fills the lists, its change handlers write into the shape, and Close undoes both the
 * registration and the windows.
 */
#include "ui/bars/runshapepanels.h"

#include <numeric>

#include "foundation/linkline.h"
#include "foundation/restext.h"
#include "stitchobjects/shapes/astroidshape.h"
#include "stitchobjects/shapes/crossshape.h"
#include "stitchobjects/shapes/specialshape.h"
#include "ui/bars/shapebarpanels.h"
#include "view/objectlistview.h"

using namespace barpanel;

namespace {

constexpr int kImageSize = 16, kButtonHeight = 24;
constexpr int kSheetButtonWidth = 16, kSheetButtonHeight = 14;
constexpr int kEditWidth = 68, kIntEditWidth = 50, kSeparator = 6;
constexpr int kLinkLabelWidth = 44, kGeneralLabelWidth = 31;
constexpr UINT kMaxLabel = 2386, kMinLabel = 2385, kRepeatLabel = 2337, kLinkLabel = 2344, kGeneralLabel = 2488;
constexpr double kLengthDivisor = 20.0;

CString Text(UINT id) { return LoadResString(id, 0); }

// Sets the range and the spin divisor of a decimal edit together. The astroid's repeat edit is a
// CIntEdit and gets its two bounds by direct calls, without a divisor.
void Limits(CEditEx& e, double least, double most, double divisor) {
    e.SetMinimum(least);
    e.SetMaximum(most);
    e.SetSpinDivisor(divisor);
}

// The bar's buttons: count places with the page switch last.
int SetButtons(CPropertyBar& b, int width, int count, UINT pageButton) {
    b.SetSizes(CSize(width, kButtonHeight), CSize(kImageSize, kImageSize));
    // The count must be at least 1, since back() needs an element. With 23, places 0 to 21 are
    // placeholders for controls and place 22 is the page switch.
    std::vector<UINT> buttons(static_cast<size_t>(count), CPropertyBar::kPlaceholder);
    buttons.back() = pageButton;
    return b.LoadBitmap(kBarBitmap) && b.SetButtons(buttons.data(), count);
}

// Both ends belong to the run: Run(4327, 4348) gives 22 ids. Pass first no greater than last,
// because the unsigned difference can wrap to a huge size.
std::vector<UINT> Run(UINT first, UINT last) {
    std::vector<UINT> ids(last - first + 1);
    std::iota(ids.begin(), ids.end(), first);
    return ids;
}

// The controls that write back.
constexpr UINT kAstroidMaxEdit = 4316, kAstroidMinEdit = 4318, kAstroidJumpBox = 4320, kAstroidDensityEdit = 4321,
               kAstroidRepeatEdit = 4323, kAstroidWholeBox = 4367;
constexpr UINT kCrossMaxEdit = 3387, kCrossMinEdit = 3389, kCrossRefXEdit = 3391, kCrossRefYEdit = 3392,
               kCrossAngleEdit = 3395, kCrossSizeEdit = 3397, kCrossTypeCombo = 3399;
// 662 is also the header's public kKindComboId, so the two have to be changed together.
constexpr UINT kKindCombo = 662, kStitchTypeCombo = 665;

// The whole-repeat choice matters only for odd counts of three or more.
bool WholeRepeatApplies(int repeat) { return repeat >= 3 && repeat % 2 == 1; }

}  // namespace

// ---- astroid ----

CAstroidShapeBarPanel::CAstroidShapeBarPanel(CPropertyBar* bar) : CTwoPagePanel(bar, Run(4327, 4348)) {}

// The page is closed here and not left to the base destructor: by the time that runs, this class's
// control members are gone and its overrides are no longer called.
CAstroidShapeBarPanel::~CAstroidShapeBarPanel() {
    if (IsOwnPageShown()) ClosePage();
}

// Gives false for null too. The static_casts in BuildOwnPage and ShowValues hold only for an
// object that passes this test.
bool CAstroidShapeBarPanel::Accepts(CObject* object) const { return dynamic_cast<CAstroidShape*>(object); }

int CAstroidShapeBarPanel::BuildOwnPage(CObject* object) {
    constexpr int kButtonWidth = 24, kButtons = 23, kLengthLabel = 53, kDensityLabel = 29, kRepeatLabelWidth = 45;
    constexpr int kJumpWidth = 40, kWholeWidth = 90;
    constexpr UINT kPage = 4315, kDensityText = 2490, kJumpText = 2840, kWholeText = 3359;
    const AstroidShapeParams& p = static_cast<CAstroidShape*>(object)->m_params;
    CPropertyBar& b = Bar();
    // The Add calls share this running position, so their order is the order of the controls along
    // the bar. The chain stops at the first call that fails, and the limits below are then not
    // set.
    int item = 0;
    if (!SetButtons(b, kButtonWidth, kButtons, kPage) ||
        !b.AddLabeledEdit(item, p.maxStep, kLengthLabel, kEditWidth, Text(kMaxLabel), kNoLabelId, m_labelMax,
                          m_editMax, kAstroidMaxEdit, m_spinMax, 4317) ||
        !b.AddLabeledEdit(item, p.minStep, kLengthLabel, kEditWidth, Text(kMinLabel), kNoLabelId, m_labelMin,
                          m_editMin, kAstroidMinEdit, m_spinMin, 4319) ||
        !b.AddCheckBox(item, kJumpWidth, kButtonHeight, Text(kJumpText), m_checkJump, kAstroidJumpBox, p.jump) ||
        !b.AddLabeledEdit(item, p.density, kDensityLabel, kEditWidth, Text(kDensityText), kNoLabelId,
                          m_labelDensity, m_editDensity, kAstroidDensityEdit, m_spinDensity, 4322) ||
        !b.AddLabeledIntEdit(item, p.repeat, kRepeatLabelWidth, kIntEditWidth, Text(kRepeatLabel), kNoLabelId,
                             m_labelRepeat, m_editRepeat, kAstroidRepeatEdit, m_spinRepeat, 4324) ||
        !b.AddCheckBox(item, kWholeWidth, kButtonHeight, Text(kWholeText), m_checkWhole, kAstroidWholeBox, p.wholeRepeat) ||
        !b.AddLabeledBitmapButton(item, kLinkLabelWidth, kSheetButtonWidth, kSheetButtonHeight, Text(kLinkLabel),
                                  kNoLabelId, m_labelLink, m_linkButton, 4325, m_bmLink, kButtonBitmap) ||
        !b.AddLabeledBitmapButton(item, kGeneralLabelWidth, kSheetButtonWidth, kSheetButtonHeight,
                                  Text(kGeneralLabel), kNoLabelId, m_labelGeneral, m_generalButton, 4326,
                                  m_bmGeneral, kButtonBitmap) ||
        !b.AddSeparator(item, kSeparator))
        return 0;
    // The step bounds are read from the system parameters once, while the page is built.
    // ShowValues does not renew them, so changed parameters show only on a page built afterwards.
    const EmbroiderySysParams& s = g_embroiderySysParams;
    Limits(m_editMax, s.dMaxStep0, s.dMaxStep1, kLengthDivisor);
    Limits(m_editMin, s.dMinStep0, s.dMinStep1, kLengthDivisor);
    Limits(m_editDensity, 0.1, 12.7, 10.0);
    m_editRepeat.SetMinimum(1);
    m_editRepeat.SetMaximum(100);
    if (!b.RestoreDockState()) return 0;
    b.SetTitle(3630);
    PageBuilt();
    ShowValues(object);
    return 1;
}

void CAstroidShapeBarPanel::ShowValues(CObject* object) {
    const AstroidShapeParams& p = static_cast<CAstroidShape*>(object)->m_params;
    m_editMax.SetValue(p.maxStep);
    m_editMin.SetValue(p.minStep);
    m_editDensity.SetValue(p.density);
    SetWindowInt(&m_editRepeat, p.repeat);
    m_checkJump.SetCheck(p.jump ? 1 : 0);
    m_checkWhole.SetCheck(p.wholeRepeat ? 1 : 0);
    // The box keeps showing the stored flag even when it is disabled. A repeat of 5 enables it; 4
    // is even and 1 is too small, so both disable it. The state is worked out only here, not in
    // StoreControl.
    m_checkWhole.EnableWindow(WholeRepeatApplies(p.repeat));
}

// Takes the value from the control that id names, not from the caller. For an object of another
// class or an id without a field it returns -1 and stores nothing: 4318 stores the minimum step,
// while the link button's 4325 falls to the default.
int CAstroidShapeBarPanel::StoreControl(UINT id, CObject* object) {
    auto* astroid = dynamic_cast<CAstroidShape*>(object);
    if (!astroid) return -1;
    AstroidShapeParams& p = astroid->m_params;
    switch (id) {
    case kAstroidMaxEdit: return Store(p.maxStep, m_editMax.GetValue());
    case kAstroidMinEdit: return Store(p.minStep, m_editMin.GetValue());
    case kAstroidJumpBox: return Store(p.jump, m_checkJump.GetCheck() ? 1 : 0);
    case kAstroidDensityEdit: return Store(p.density, m_editDensity.GetValue());
    case kAstroidRepeatEdit: return Store(p.repeat, m_editRepeat.GetValue());
    case kAstroidWholeBox: return Store(p.wholeRepeat, m_checkWhole.GetCheck() ? 1 : 0);
    default: return -1;
    }
}

// Every window that BuildOwnPage makes has to be listed here, so a control added there needs its
// entry in this list as well.
void CAstroidShapeBarPanel::DestroyPageControls() {
    DestroyWindows({&m_editMax, &m_editMin, &m_editDensity, &m_spinMax, &m_spinMin, &m_spinDensity, &m_editRepeat,
             &m_spinRepeat, &m_checkJump, &m_checkWhole, &m_linkButton, &m_generalButton, &m_labelMax, &m_labelMin,
             &m_labelDensity, &m_labelRepeat, &m_labelLink, &m_labelGeneral});
}

// ---- cross ----

CCrossShapeBarPanel::CCrossShapeBarPanel(CPropertyBar* bar)
    : CTwoPagePanel(bar, CommonStitchPanelIds(3361, 3385)) {}

CCrossShapeBarPanel::~CCrossShapeBarPanel() {
    if (IsOwnPageShown()) ClosePage();
}

// As with the astroid, the casts in BuildOwnPage and ShowValues depend on this test.
bool CCrossShapeBarPanel::Accepts(CObject* object) const { return dynamic_cast<CCrossShape*>(object); }

int CCrossShapeBarPanel::BuildOwnPage(CObject* object) {
    constexpr int kButtonWidth = 25, kButtons = 22, kPairLabel = 50, kShortLabel = 29, kTypeLabel = 58;
    constexpr int kComboWidth = 120, kDropHeight = 120;
    constexpr UINT kPage = 3386, kRefX = 3402, kRefY = 3403, kAngleText = 3860, kSizeText = 3864, kTypeText = 3264;
    const CrossShapeParams& p = static_cast<CCrossShape*>(object)->m_params;
    CPropertyBar& b = Bar();
    int item = 0;
    // Each AddLabeledEditPair call makes two edits with their own ids and spin buttons, so
    // StoreControl handles the halves of a pair as separate fields.
    if (!SetButtons(b, kButtonWidth, kButtons, kPage) ||
        !b.AddLabeledEditPair(item, p.maxStep, p.minStep, kPairLabel, kEditWidth, Text(kMaxLabel), Text(kMinLabel),
                              kNoLabelId, kNoLabelId, m_labelLengths, m_labelLengths2, m_editMax, kCrossMaxEdit, m_editMin,
                              kCrossMinEdit, m_spinMax, 3388, m_spinMin, 3390) ||
        !b.AddSeparator(item, kSeparator) ||
        !b.AddLabeledEditPair(item, p.refX, p.refY, kPairLabel, kEditWidth, Text(kRefX), Text(kRefY), kNoLabelId,
                              kNoLabelId, m_labelRef, m_labelRef2, m_editRefX, kCrossRefXEdit, m_editRefY, kCrossRefYEdit, m_spinRefX,
                              3393, m_spinRefY, 3394) ||
        !b.AddSeparator(item, kSeparator) ||
        !b.AddLabeledEdit(item, p.angle, kShortLabel, kEditWidth, Text(kAngleText), kNoLabelId, m_labelAngle,
                          m_editAngle, kCrossAngleEdit, m_spinAngle, 3396) ||
        !b.AddSeparator(item, kSeparator) ||
        !b.AddLabeledEdit(item, p.size, kShortLabel, kEditWidth, Text(kSizeText), kNoLabelId, m_labelSize,
                          m_editSize, kCrossSizeEdit, m_spinSize, 3398) ||
        !b.AddSeparator(item, kSeparator) ||
        !b.AddLabeledCombo(item, kTypeLabel, kComboWidth, kDropHeight, Text(kTypeText), kNoLabelId, m_labelType,
                           m_comboType, kCrossTypeCombo) ||
        !b.AddSeparator(item, kSeparator) ||
        !b.AddLabeledBitmapButton(item, kLinkLabelWidth, kSheetButtonWidth, kSheetButtonHeight, Text(kLinkLabel),
                                  kNoLabelId, m_labelLink, m_linkButton, 3400, m_bmLink, kButtonBitmap) ||
        !b.AddSeparator(item, kSeparator) ||
        !b.AddLabeledBitmapButton(item, kGeneralLabelWidth, kSheetButtonWidth, kSheetButtonHeight,
                                  Text(kGeneralLabel), kNoLabelId, m_labelGeneral, m_generalButton, 3401,
                                  m_bmGeneral, kButtonBitmap) ||
        !b.AddSeparator(item, kSeparator))
        return 0;
    const EmbroiderySysParams& s = g_embroiderySysParams;
    // The limits can be set only now, when the chain above has made all the edits.
    Limits(m_editMax, s.dMaxStep0, s.dMaxStep1, kLengthDivisor);
    Limits(m_editMin, s.dMinStep0, s.dMinStep1, kLengthDivisor);
    Limits(m_editRefX, -9999, 9999, kLengthDivisor);
    Limits(m_editRefY, -9999, 9999, kLengthDivisor);
    Limits(m_editAngle, -360, 360, 1.0);
    Limits(m_editSize, 0.01, 12.7, kLengthDivisor);
    if (!b.RestoreDockState()) return 0;
    b.SetTitle(4369);
    PageBuilt();
    ShowValues(object);
    return 1;
}

// An entry's position in the list is the type number, so the order of the AddString calls must
// stay: types 0 to 3 are the numbered crosses and 4 is the zigzag. Type 2, for example, selects
// the entry that ends in 3. The list is emptied first, so repeated calls add no duplicates.
void CCrossShapeBarPanel::FillTypeCombo(int type) {
    constexpr UINT kCrossText = 4369, kZigzagText = 2442;
    m_comboType.ResetContent();
    for (const char* n : {" 1", " 2", " 3", " 4"}) m_comboType.AddString(Text(kCrossText) + n);
    m_comboType.AddString(Text(kZigzagText));
    // A type outside 0 to 4 passes -1, which leaves the combo without a selection instead of
    // showing a wrong type.
    m_comboType.SetCurSel(type >= 0 && type <= 4 ? type : -1);
}

void CCrossShapeBarPanel::ShowValues(CObject* object) {
    const CrossShapeParams& p = static_cast<CCrossShape*>(object)->m_params;
    m_editMax.SetValue(p.maxStep);
    m_editMin.SetValue(p.minStep);
    m_editRefX.SetValue(p.refX);
    m_editRefY.SetValue(p.refY);
    m_editAngle.SetValue(p.angle);
    m_editSize.SetValue(p.size);
    // The type list is filled anew each time the values are shown, not only when the page is
    // built.
    FillTypeCombo(p.type);
}

int CCrossShapeBarPanel::StoreControl(UINT id, CObject* object) {
    auto* cross = dynamic_cast<CCrossShape*>(object);
    if (!cross) return -1;
    CrossShapeParams& p = cross->m_params;
    switch (id) {
    case kCrossMaxEdit: return Store(p.maxStep, m_editMax.GetValue());
    case kCrossMinEdit: return Store(p.minStep, m_editMin.GetValue());
    case kCrossRefXEdit: return Store(p.refX, m_editRefX.GetValue());
    case kCrossRefYEdit: return Store(p.refY, m_editRefY.GetValue());
    case kCrossAngleEdit: return Store(p.angle, m_editAngle.GetValue());
    case kCrossSizeEdit: return Store(p.size, m_editSize.GetValue());
    // The chosen position is stored as it is, which works because FillTypeCombo lists the types in
    // the order of their numbers.
    case kCrossTypeCombo: return Store(p.type, ComboChoice(m_comboType));
    default: return -1;
    }
}

void CCrossShapeBarPanel::DestroyPageControls() {
    DestroyWindows({&m_editMax, &m_editMin, &m_editRefX, &m_editRefY, &m_editAngle, &m_editSize, &m_spinMax, &m_spinMin,
             &m_spinRefX, &m_spinRefY, &m_spinAngle, &m_spinSize, &m_comboType, &m_linkButton, &m_generalButton,
             &m_labelLengths, &m_labelLengths2, &m_labelRef, &m_labelRef2, &m_labelAngle, &m_labelSize, &m_labelType,
             &m_labelLink, &m_labelGeneral});
}

// ---- special shape ----

CSpecialShapeBarPanel::~CSpecialShapeBarPanel() { Close(); }

// Makes the bar for one shape: registers the panel, adds the controls, fills the lists and selects
// the current entries. A null shape or a missing bar returns 0 before anything in the panel
// changes. A later failure returns 0 with the shape and the panel target already set, and Close is
// what takes them back.
int CSpecialShapeBarPanel::BuildPage(CSpecialShape* shape) {
    constexpr int kButtonWidth = 25, kLabelWidth = 58, kKindWidth = 480, kTypeWidth = 120, kDropHeight = 120;
    constexpr UINT kBitmap = 550, kSheetCommand = 661;
    constexpr UINT kKindLabel = 3264, kTypeLabel = 663, kCaption = 664;
    if (!m_pBar || !shape || !m_pBar->EnsureBarWindow()) return 0;
    m_pShape = shape;
    // Close leaves this flag set; unless it is lifted here, the change handlers of a panel used
    // again would ignore each selection.
    m_bClosing = false;
    m_pBar->SetPanelTarget(this);
    // Decides three things below: the number of places, whether the stitch-type combo is made and
    // whether its list is filled. The extra separator and labeled combo account for 7 places
    // instead of 4.
    const bool stitch = shape->m_nMode == CSpecialShape::kStitchMode;
    CPropertyBar& b = *m_pBar;
    b.SetSizes(CSize(kButtonWidth, kButtonHeight), CSize(kImageSize, kImageSize));
    // Placeholders for the controls, the sheet command last.
    std::vector<UINT> buttons(stitch ? 7 : 4, CPropertyBar::kPlaceholder);
    buttons.back() = kSheetCommand;
    int item = 0;
    if (!b.LoadBitmap(kBitmap) || !b.SetButtons(buttons.data(), static_cast<int>(buttons.size())) ||
        !b.AddLabeledBitmapCombo(item, kLabelWidth, kKindWidth, kDropHeight, Text(kKindLabel), kNoLabelId,
                                 m_labelKind, m_comboKind, kKindCombo))
        return 0;
    if (stitch && (!b.AddSeparator(item, kSeparator) ||
                   !b.AddLabeledCombo(item, kLabelWidth, kTypeWidth, kDropHeight, Text(kTypeLabel), kNoLabelId,
                                      m_labelType, m_comboType, kStitchTypeCombo)))
        return 0;
    if (!b.AddSeparator(item, kSeparator) || !b.RestoreDockState()) return 0;
    b.SetTitle(kCaption);
    m_comboKind.ResetItems();
    UINT bitmap = 0;
    CString text;
    // The loop has no step of its own: GetKindItem moves pos on. The test comes after the body, so
    // an item fetched together with a negative pos is still added before the loop ends. The order
    // of the entries must match the indexes of KindToIndex and IndexToKind.
    for (int pos = 0; pos >= 0 && shape->GetKindItem(pos, bitmap, text);) m_comboKind.AddItem(bitmap, text);
    m_comboType.ResetContent();
    for (int pos = 0; stitch && pos >= 0 && shape->GetStitchTypeItem(pos, text);) m_comboType.AddString(text);
    // The selection comes last because an index can be selected only once the lists hold their
    // entries.
    return Update(shape);
}

// Also turns the panel to the given shape, so later changes go into that one. It neither adds nor
// removes the stitch-type combo; a shape in the other mode needs BuildPage.
int CSpecialShapeBarPanel::Update(CSpecialShape* shape) {
    if (!shape) return 0;
    m_pShape = shape;
    m_comboKind.SetCurSel(shape->KindToIndex(shape->m_nKind));
    // The combo has a window only on a page built in stitch mode.
    if (m_comboType.GetSafeHwnd()) m_comboType.SetCurSel(shape->StitchTypeToIndex(shape->m_nStitchType));
    return 1;
}

void CSpecialShapeBarPanel::OnKindChange() {
    // Close empties the kind combo while m_pShape is still set, so the flag is what keeps a change
    // reported at that moment out of the shape.
    if (m_bClosing || !m_pShape) return;
    const int kind = m_pShape->IndexToKind(ComboChoice(m_comboKind));
    // A negative kind stands for no usable choice, and the shape keeps the one it has.
    if (kind >= 0) m_pShape->m_nKind = kind;
}

void CSpecialShapeBarPanel::OnStitchTypeChange() {
    if (m_bClosing || !m_pShape) return;
    const int type = m_pShape->IndexToStitchType(ComboChoice(m_comboType));
    // As with the kind, a negative result leaves the stored stitch type alone.
    if (type >= 0) m_pShape->m_nStitchType = type;
}

// True means that the id belongs to this panel, even if the handler stored nothing. Other ids,
// such as the sheet command's 661, give false.
bool CSpecialShapeBarPanel::OnControlChange(UINT id) {
    if (id == kKindCombo) OnKindChange();
    else if (id == kStitchTypeCombo) OnStitchTypeChange();
    else return false;
    return true;
}

// May run more than once, as the destructor calls it again after an explicit Close. The second run
// finds m_pShape null and does not save and close the bar again.
void CSpecialShapeBarPanel::Close() {
    // Another panel may have become the bar's target meanwhile, and its registration must not be
    // cleared.
    if (m_pBar && m_pBar->GetPanelTarget() == this) m_pBar->SetPanelTarget(nullptr);
    // Has to be set before the combo is emptied and the windows go, so that the change handlers do
    // nothing from here on.
    m_bClosing = true;
    m_comboKind.ResetItems();
    DestroyWindows({&m_comboKind, &m_comboType, &m_labelKind, &m_labelType});
    // Needs m_pShape as the sign that a page was shown, which is why the pointer is cleared only
    // after this.
    if (m_pBar && m_pShape) m_pBar->SaveStateAndClose();
    m_pShape = nullptr;
}
