/*
 * Builds and serves the property bar pages of the bird, wave, links, two links, malt, triangle and
 * square shapes. CColumnShapeBarPanel makes the controls they share, and each shape's class adds
 * its own through BuildOwnControls, ShowOwnValues, StoreOwnControl and DestroyOwnControls.
 * FieldsOf ties the two together: it decides whether an object belongs to the panel and hands out
 * pointers to its step and repeat values, so building, showing and storing all begin with it. A
 * layout table per shape supplies the control ids, the caption and the table size. Values are
 * stored straight into the object through those pointers.
 */
#include "ui/bars/shapebarpanels.h"

#include "foundation/linkline.h"
#include "foundation/restext.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/stitchrun.h"
#include "stitchobjects/shapes/specialshapes.h"
#include "view/objectlistview.h"

// Returns 22 ids in a fixed order, with d at index 3 and a + 9 and a + 18 left out. For a = 3305
// and d = 3329 the list is 3305 to 3307, 3329, 3308 to 3313, 3315 to 3322 and 3324 to 3327.
std::vector<UINT> CommonStitchPanelIds(UINT a, UINT d) {
    std::vector<UINT> ids = {a, a + 1, a + 2, d};
    for (UINT id = a + 3; id <= a + 8; ++id) ids.push_back(id);
    for (UINT id = a + 10; id <= a + 17; ++id) ids.push_back(id);
    for (UINT id = a + 19; id <= a + 22; ++id) ids.push_back(id);
    return ids;
}

using namespace barpanel;

namespace {

constexpr int kButtonWidth = 25, kButtonHeight = 24, kImageSize = 16;
constexpr int kSheetButtonWidth = 16, kSheetButtonHeight = 14;

// Label texts and widths.
constexpr UINT kMaxLabel = 2386, kMinLabel = 2385, kStepLabel = 2335, kRepeatLabel = 2337;
constexpr UINT kCentreLabel = 2820, kLinkLabel = 2344, kGeneralLabel = 2488;
constexpr int kLengthLabelWidth = 50, kEditWidth = 68, kStepLabelWidth = 29, kRepeatLabelWidth = 45;
constexpr int kIntEditWidth = 50, kCentreLabelWidth = 40, kLinkLabelWidth = 42, kGeneralLabelWidth = 29;

// The step limits and kStepDivisor serve the shared step edit and also the two density edits of
// the malt page, so a change here reaches both.
constexpr double kLeastStep = 0.1, kMostStep = 12.7, kStepDivisor = 10.0, kLengthDivisor = 20.0;
constexpr int kLeastRepeat = 1, kMostRepeat = 100;

// Own controls of the bird, wave and malt pages.
constexpr UINT kBirdTypeCombo = 3339, kBirdDropCombo = 3340;
constexpr UINT kWavePassesEdit = 3178, kWavePassesSpin = 3179, kWaveGapEdit = 3180, kWaveGapSpin = 3181;
constexpr UINT kMaltEditA = 3134, kMaltSpinA = 3135, kMaltEditB = 3136, kMaltSpinB = 3137;

CString Text(UINT id) { return LoadResString(id, 0); }

void SetIntLimits(CIntEdit& edit, int least, int most) {
    edit.SetMinimum(least);
    edit.SetMaximum(most);
}

// The first outline guide is an offset curve.
bool HasOffsetOutline(CObject* object) {
    // A null object, or one that is no CStitchRun, counts as having no offset outline, and so does
    // a run without an outline guide.
    auto* run = dynamic_cast<CStitchRun*>(object);
    if (!run) return false;
    CObject* outline = run->GetGuideOfRole(kRoleOutline);
    return outline && ObjectTypeOf(outline) == ObjectType::EdCurve;
}

// The layouts are filled by position, so a reordered member of ShapePanelLayout means reordering
// all seven. CommonStitchPanelIds runs during static initialisation, so no panel may be
// constructed before that has happened.
const ShapePanelLayout kBirdLayout = {3629, 3330, 25, 10, CommonStitchPanelIds(3305, 3329), 3331, 3332, 3333, 3334, 3335, 3336,
                                      3337, 3338, 3341, 3342, 3343, false};
const ShapePanelLayout kWaveLayout = {3625, 3169, 25, 14, CommonStitchPanelIds(3144, 3168), 3170, 3171, 3172, 3173, 3174, 3175,
                                      3176, 3177, 3182, 3183, 3184, true};
const ShapePanelLayout kLinksLayout = {3628, 3213, 19, 14, CommonStitchPanelIds(3188, 3212), 3214, 3215, 3216, 3217, 3218, 3219,
                                       3220, 3221, 3222, 3223, 3224, true};
const ShapePanelLayout kMaltLayout = {3624, 3125, 25, 10, CommonStitchPanelIds(3100, 3124), 3126, 3127, 3128, 3129, 3130, 3131,
                                      3132, 3133, 3142, 3138, 3139, true};
const ShapePanelLayout kSquareLayout = {3627, 3291, 22, 14, CommonStitchPanelIds(3266, 3290), 3292, 3293, 3294, 3295, 3296,
                                        3297, 3298, 3299, 3301, 3302, 3303, true};
const ShapePanelLayout kTriangleLayout = {3626, 3251, 22, 14, CommonStitchPanelIds(3226, 3250), 3252, 3253, 3254, 3255, 3256,
                                          3257, 3258, 3259, 3261, 3262, 3263, true};
const ShapePanelLayout kTwoLinksLayout = {5151, 5139, 19, 14, CommonStitchPanelIds(5114, 5138), 5140, 5141, 5142, 5143, 5144,
                                          5145, 5146, 5147, 5148, 5149, 5150, true};

// Takes addresses, not values: what is stored through the fields changes the object itself, and
// the pointers are good only while the object lives. As a template it fits any parameter block
// with these four member names, whether or not the blocks are related.
template <class Block>
void FieldsOfBlock(Block& b, ShapePanelFields& f) {
    f.maxStep = &b.maxStep;
    f.minStep = &b.minStep;
    f.step = &b.step;
    f.repeat = &b.repeat;
}

}  // namespace

// ---- the shared page ----

CColumnShapeBarPanel::CColumnShapeBarPanel(CPropertyBar* bar, const ShapePanelLayout& layout)
    : CTwoPagePanel(bar, layout.commonIds), m_layout(layout) {}

// A panel accepts exactly the objects whose fields it can reach, so BuildOwnPage, ShowValues and
// StoreControl agree with this answer. The pointers collected on the way are dropped.
bool CColumnShapeBarPanel::Accepts(CObject* object) const {
    ShapePanelFields f;
    return FieldsOf(object, f);
}

// Lays the page out from left to right and returns 0 at the first step that fails. The controls
// made up to then are left for DestroyPageControls.
int CColumnShapeBarPanel::BuildOwnPage(CObject* object) {
    ShapePanelFields f;
    if (!FieldsOf(object, f)) return 0;
    CPropertyBar& b = Bar();
    b.SetSizes(CSize(kButtonWidth, kButtonHeight), CSize(kImageSize, kImageSize));
    // Every slot of the table is a placeholder except the last, which gets the page button: in a
    // table of 25, indices 0 to 23 are placeholders and index 24 is the button. The table size
    // must be at least 1, because back() needs an element.
    std::vector<UINT> buttons(static_cast<size_t>(m_layout.tableSize), CPropertyBar::kPlaceholder);
    buttons.back() = m_layout.pageButton;
    if (!b.LoadBitmap(kBarBitmap) || !b.SetButtons(buttons.data(), m_layout.tableSize)) return 0;
    const ShapePanelLayout& L = m_layout;
    // The running item number is handed from builder to builder. BuildOwnControls gets it by
    // reference, so a shape with more or fewer controls of its own needs no renumbering of the
    // buttons after them.
    int item = 0;
    if (!b.AddLabeledEditPair(item, *f.maxStep, *f.minStep, kLengthLabelWidth, kEditWidth, Text(kMaxLabel),
                              Text(kMinLabel), kNoLabelId, kNoLabelId, m_labelMax, m_labelMin, m_editMax, L.maxEdit,
                              m_editMin, L.minEdit, m_spinMax, L.maxSpin, m_spinMin, L.minSpin))
        return 0;
    // The limits are read from the system parameters while the page is built, so later changes
    // there show up with the next build. A layout without this flag gets neither limits nor spin
    // divisors here.
    if (L.profileLengthLimits) {
        const EmbroiderySysParams& p = g_embroiderySysParams;
        m_editMax.SetMinimum(p.dMaxStep0);
        m_editMax.SetMaximum(p.dMaxStep1);
        m_editMin.SetMinimum(p.dMinStep0);
        m_editMin.SetMaximum(p.dMinStep1);
        m_editMax.SetSpinDivisor(kLengthDivisor);
        m_editMin.SetSpinDivisor(kLengthDivisor);
    }
    if (!Separator(item) || !b.AddLabeledEdit(item, *f.step, kStepLabelWidth, kEditWidth, Text(kStepLabel),
                                              kNoLabelId, m_labelStep, m_editStep, L.stepEdit, m_spinStep, L.stepSpin))
        return 0;
    m_editStep.SetMinimum(kLeastStep);
    m_editStep.SetMaximum(kMostStep);
    m_editStep.SetSpinDivisor(kStepDivisor);
    if (!Separator(item) || !b.AddLabeledIntEdit(item, *f.repeat, kRepeatLabelWidth, kIntEditWidth,
                                                 Text(kRepeatLabel), kNoLabelId, m_labelRepeat, m_editRepeat,
                                                 L.repeatEdit, m_spinRepeat, L.repeatSpin))
        return 0;
    SetIntLimits(m_editRepeat, kLeastRepeat, kMostRepeat);
    // The shape's own controls stand between the repeat edit and the centre button. A shape that
    // fails to build them fails the whole page.
    if (!BuildOwnControls(item)) return 0;
    if (!Separator(item) ||
        !b.AddLabeledBitmapButton(item, kCentreLabelWidth, kSheetButtonWidth, kSheetButtonHeight, Text(kCentreLabel),
                                  kNoLabelId, m_labelCentre, m_centreButton, L.centreButton, m_bmCentre,
                                  kButtonBitmap) ||
        !Separator(item) ||
        !b.AddLabeledBitmapButton(item, kLinkLabelWidth, kSheetButtonWidth, kSheetButtonHeight, Text(kLinkLabel),
                                  kNoLabelId, m_labelLink, m_linkButton, L.linkButton, m_bmLink, kButtonBitmap) ||
        !Separator(item) ||
        !b.AddLabeledBitmapButton(item, kGeneralLabelWidth, kSheetButtonWidth, kSheetButtonHeight,
                                  Text(kGeneralLabel), kNoLabelId, m_labelGeneral, m_generalButton, L.generalButton,
                                  m_bmGeneral, kButtonBitmap))
        return 0;
    // The centre-line sheet edits an offset curve only.
    m_centreButton.EnableWindow(HasOffsetOutline(object));
    if (!b.RestoreDockState()) return 0;
    b.SetTitle(L.caption);
    PageBuilt();
    // The shared edits already got their values from the builders, but the own controls start at 0
    // or with empty lists and are filled here for the first time.
    ShowValues(object);
    return 1;
}

// An object the panel does not accept leaves the shown values as they are. The centre button is
// set again as well, because another object of the same class may have a different kind of
// outline.
void CColumnShapeBarPanel::ShowValues(CObject* object) {
    ShapePanelFields f;
    if (!FieldsOf(object, f)) return;
    m_editMax.SetValue(*f.maxStep);
    m_editMin.SetValue(*f.minStep);
    m_editStep.SetValue(*f.step);
    SetWindowInt(&m_editRepeat, *f.repeat);
    ShowOwnValues(object);
    m_centreButton.EnableWindow(HasOffsetOutline(object));
}

// Returns -1 when the object does not fit or the id is neither a shared edit nor one of the
// shape's own; otherwise it passes on the result of Store. The object is written directly through
// the field pointers.
int CColumnShapeBarPanel::StoreControl(UINT id, CObject* object) {
    ShapePanelFields f;
    if (!FieldsOf(object, f)) return -1;
    const ShapePanelLayout& L = m_layout;
    if (id == L.maxEdit) return Store(*f.maxStep, m_editMax.GetValue());
    if (id == L.minEdit) return Store(*f.minStep, m_editMin.GetValue());
    if (id == L.stepEdit) return Store(*f.step, m_editStep.GetValue());
    if (id == L.repeatEdit) return Store(*f.repeat, m_editRepeat.GetValue());
    // The shared ids are tried first, so an own control must not reuse one of them or its value
    // would never arrive here.
    return StoreOwnControl(id, object);
}

void CColumnShapeBarPanel::DestroyPageControls() {
    // The hook takes down what the shape added in BuildOwnControls; the list below covers the
    // shared controls alone.
    DestroyOwnControls();
    DestroyWindows({&m_editMax, &m_editMin, &m_editStep, &m_spinMax, &m_spinMin, &m_spinStep, &m_editRepeat,
             &m_spinRepeat, &m_centreButton, &m_linkButton, &m_generalButton, &m_labelMax, &m_labelMin,
             &m_labelStep, &m_labelRepeat, &m_labelCentre, &m_labelLink, &m_labelGeneral});
}

// ---- bird ----

CBirdShapeBarPanel::CBirdShapeBarPanel(CPropertyBar* bar) : CColumnShapeBarPanel(bar, kBirdLayout) {}

// The page is closed here, while the bird part still exists, so virtual calls made by Close can
// reach its overrides. From a base class destructor they would no longer get there. The other
// shapes' destructors follow the same rule.
CBirdShapeBarPanel::~CBirdShapeBarPanel() {
    if (IsOwnPageShown()) Close();
}

// Both lists are empty after this step; ShowOwnValues fills them once the page is complete. The &&
// chain stops at the first control that cannot be made.
int CBirdShapeBarPanel::BuildOwnControls(int& item) {
    constexpr int kLabelWidth = 27, kComboWidth = 75, kDropHeight = 120;
    constexpr UINT kTypeLabel = 3264, kDropLabel = 3344;
    return Separator(item) &&
           Bar().AddLabeledCombo(item, kLabelWidth, kComboWidth, kDropHeight, Text(kTypeLabel), kNoLabelId,
                                 m_labelType, m_comboType, kBirdTypeCombo) &&
           Separator(item) &&
           Bar().AddLabeledCombo(item, kLabelWidth, kComboWidth, kDropHeight, Text(kDropLabel), kNoLabelId,
                                 m_labelDrop, m_comboDrop, kBirdDropCombo);
}

// The position in kItems is the number kept in the object, so reordering the ids would change what
// stored birds show. Type 0 or 1 selects its entry; any other number, such as 2 or -1, leaves the
// list without a selection.
void CBirdShapeBarPanel::FillTypeCombo(int type) {
    constexpr UINT kItems[] = {4036, 4037};
    m_comboType.ResetContent();
    for (UINT id : kItems) m_comboType.AddString(Text(id));
    m_comboType.SetCurSel(type >= 0 && type < 2 ? type : -1);
}

// Works like the type list with four entries: modes 0 to 3 select their own line, and a 4 selects
// none.
void CBirdShapeBarPanel::FillNeedleDropCombo(int mode) {
    constexpr UINT kItems[] = {4038, 4039, 4040, 4041};
    m_comboDrop.ResetContent();
    for (UINT id : kItems) m_comboDrop.AddString(Text(id));
    m_comboDrop.SetCurSel(mode >= 0 && mode < 4 ? mode : -1);
}

// The lists are emptied and filled again on each call, so showing one object after another does
// not pile up entries.
void CBirdShapeBarPanel::ShowOwnValues(CObject* object) {
    if (auto* bird = dynamic_cast<CBirdShape*>(object)) {
        FillTypeCombo(bird->m_params.kind);
        FillNeedleDropCombo(bird->m_params.drops);
    }
}

// The last stop for an id StoreControl did not know. An object that is no bird or an id of neither
// combo gives -1, and nothing is written.
int CBirdShapeBarPanel::StoreOwnControl(UINT id, CObject* object) {
    auto* bird = dynamic_cast<CBirdShape*>(object);
    if (!bird) return -1;
    if (id == kBirdTypeCombo) return Store(bird->m_params.kind, ComboChoice(m_comboType));
    if (id == kBirdDropCombo) return Store(bird->m_params.drops, ComboChoice(m_comboDrop));
    return -1;
}

void CBirdShapeBarPanel::DestroyOwnControls() { DestroyWindows({&m_comboType, &m_comboDrop, &m_labelType, &m_labelDrop}); }

// The fields are filled only when the result is true; for any other object, null included, they
// stay as they were passed in.
bool CBirdShapeBarPanel::FieldsOf(CObject* object, ShapePanelFields& fields) const {
    auto* bird = dynamic_cast<CBirdShape*>(object);
    if (bird) FieldsOfBlock(bird->m_params, fields);
    return bird != nullptr;
}

// ---- wave ----

CWaveShapeBarPanel::CWaveShapeBarPanel(CPropertyBar* bar) : CColumnShapeBarPanel(bar, kWaveLayout) {}

CWaveShapeBarPanel::~CWaveShapeBarPanel() {
    if (IsOwnPageShown()) Close();
}

// Both counts start at 0 here and get the object's numbers from ShowOwnValues.
int CWaveShapeBarPanel::BuildOwnControls(int& item) {
    constexpr int kPassesLabelWidth = 29, kGapLabelWidth = 53, kMost = 100;
    constexpr UINT kPassesLabel = 3185, kGapLabel = 3186;
    if (!Separator(item) ||
        !Bar().AddLabeledIntEdit(item, 0, kPassesLabelWidth, kIntEditWidth, Text(kPassesLabel), kNoLabelId,
                                 m_labelPasses, m_editPasses, kWavePassesEdit, m_spinPasses, kWavePassesSpin) ||
        !Separator(item) ||
        !Bar().AddLabeledIntEdit(item, 0, kGapLabelWidth, kIntEditWidth, Text(kGapLabel), kNoLabelId, m_labelGap,
                                 m_editGap, kWaveGapEdit, m_spinGap, kWaveGapSpin))
        return 0;
    // Unlike the repeat edit, whose least value is 1, these two accept 0. The upper limit of 100
    // is the same.
    SetIntLimits(m_editPasses, 0, kMost);
    SetIntLimits(m_editGap, 0, kMost);
    return 1;
}

void CWaveShapeBarPanel::ShowOwnValues(CObject* object) {
    if (auto* wave = dynamic_cast<CWaveShape*>(object)) {
        SetWindowInt(&m_editPasses, wave->m_params.backAndForth);
        SetWindowInt(&m_editGap, wave->m_params.stitchesBetween);
    }
}

// Writes the count of the edit the id names into the wave and leaves the other one untouched, even
// if its text differs from the object.
int CWaveShapeBarPanel::StoreOwnControl(UINT id, CObject* object) {
    auto* wave = dynamic_cast<CWaveShape*>(object);
    if (!wave) return -1;
    if (id == kWavePassesEdit) return Store(wave->m_params.backAndForth, m_editPasses.GetValue());
    if (id == kWaveGapEdit) return Store(wave->m_params.stitchesBetween, m_editGap.GetValue());
    return -1;
}

void CWaveShapeBarPanel::DestroyOwnControls() {
    DestroyWindows({&m_editPasses, &m_editGap, &m_spinPasses, &m_spinGap, &m_labelPasses, &m_labelGap});
}

bool CWaveShapeBarPanel::FieldsOf(CObject* object, ShapePanelFields& fields) const {
    auto* wave = dynamic_cast<CWaveShape*>(object);
    if (wave) FieldsOfBlock(wave->m_params, fields);
    return wave != nullptr;
}

// ---- links and two links ----

CLinksShapeBarPanel::CLinksShapeBarPanel(CPropertyBar* bar) : CColumnShapeBarPanel(bar, kLinksLayout) {}

CLinksShapeBarPanel::~CLinksShapeBarPanel() {
    if (IsOwnPageShown()) Close();
}

bool CLinksShapeBarPanel::FieldsOf(CObject* object, ShapePanelFields& fields) const {
    // Both classes share the block; each panel shows its own class only.
    const int wanted = Layout().caption == kTwoLinksLayout.caption ? CTwoLinksShape::kType : CLinksShape::kType;
    auto* links = dynamic_cast<CLinksShapeBase*>(object);
    // The cast alone would let either class through, as both have the shared base. A null object
    // fails the first half, so GetObjectType is not reached with it.
    if (!links || GetObjectType(object) != wanted) return false;
    FieldsOfBlock(links->m_params, fields);
    return true;
}

// Differs from the links panel in its layout alone. That layout makes FieldsOf ask for the other
// shape type, and the inherited destructor closes the page.
CTwoLinksShapeBarPanel::CTwoLinksShapeBarPanel(CPropertyBar* bar) : CLinksShapeBarPanel(bar, kTwoLinksLayout) {}

// ---- malt ----

CMaltShapeBarPanel::CMaltShapeBarPanel(CPropertyBar* bar) : CColumnShapeBarPanel(bar, kMaltLayout) {}

CMaltShapeBarPanel::~CMaltShapeBarPanel() {
    if (IsOwnPageShown()) Close();
}

// The 0.0 given to both edits is a placeholder below their least value of 0.1. ShowOwnValues
// replaces it with the object's densities.
int CMaltShapeBarPanel::BuildOwnControls(int& item) {
    constexpr int kLabelWidth = 37;
    constexpr UINT kLabelA = 3140, kLabelB = 3141;
    if (!Separator(item) ||
        !Bar().AddLabeledEdit(item, 0.0, kLabelWidth, kEditWidth, Text(kLabelA), kNoLabelId, m_labelDensityA,
                              m_editDensityA, kMaltEditA, m_spinDensityA, kMaltSpinA) ||
        !Separator(item) ||
        !Bar().AddLabeledEdit(item, 0.0, kLabelWidth, kEditWidth, Text(kLabelB), kNoLabelId, m_labelDensityB,
                              m_editDensityB, kMaltEditB, m_spinDensityB, kMaltSpinB))
        return 0;
    // The densities share the range 0.1 to 12.7 and the spin divisor with the step edit of the
    // common page.
    for (CEditEx* e : {&m_editDensityA, &m_editDensityB}) {
        e->SetMinimum(kLeastStep);
        e->SetMaximum(kMostStep);
        e->SetSpinDivisor(kStepDivisor);
    }
    return 1;
}

void CMaltShapeBarPanel::ShowOwnValues(CObject* object) {
    if (auto* malt = dynamic_cast<CMaltShape*>(object)) {
        m_editDensityA.SetValue(malt->m_params.densityA);
        m_editDensityB.SetValue(malt->m_params.densityB);
    }
}

// Each density has an edit of its own, so one call changes one value. The ids of the spins are not
// matched and give -1.
int CMaltShapeBarPanel::StoreOwnControl(UINT id, CObject* object) {
    auto* malt = dynamic_cast<CMaltShape*>(object);
    if (!malt) return -1;
    if (id == kMaltEditA) return Store(malt->m_params.densityA, m_editDensityA.GetValue());
    if (id == kMaltEditB) return Store(malt->m_params.densityB, m_editDensityB.GetValue());
    return -1;
}

void CMaltShapeBarPanel::DestroyOwnControls() {
    DestroyWindows({&m_editDensityA, &m_editDensityB, &m_spinDensityA, &m_spinDensityB, &m_labelDensityA,
             &m_labelDensityB});
}

bool CMaltShapeBarPanel::FieldsOf(CObject* object, ShapePanelFields& fields) const {
    auto* malt = dynamic_cast<CMaltShape*>(object);
    if (malt) FieldsOfBlock(malt->m_params, fields);
    return malt != nullptr;
}

// ---- triangle and square ----

CTriangleShapeBarPanel::CTriangleShapeBarPanel(CPropertyBar* bar)
    : CTriangleShapeBarPanel(bar, kTriangleLayout, 3260, CTriangleShape::kType) {}

// The layout, the combo's id and the shape type are all that separates the triangle panel from the
// square one. The three must belong to the same shape: the type decides which objects are
// accepted, the id which notification is stored.
CTriangleShapeBarPanel::CTriangleShapeBarPanel(CPropertyBar* bar, const ShapePanelLayout& layout, UINT typeCombo,
                                               int shapeType)
    : CColumnShapeBarPanel(bar, layout), m_typeCombo(typeCombo), m_shapeType(shapeType) {}

CTriangleShapeBarPanel::~CTriangleShapeBarPanel() {
    if (IsOwnPageShown()) Close();
}

// Reuses the triangle panel's code unchanged, including its destructor, with the square's own ids
// and type.
CSquareShapeBarPanel::CSquareShapeBarPanel(CPropertyBar* bar)
    : CTriangleShapeBarPanel(bar, kSquareLayout, 3300, CSquareShape::kType) {}

int CTriangleShapeBarPanel::BuildOwnControls(int& item) {
    constexpr int kLabelWidth = 27, kComboWidth = 75, kDropHeight = 120;
    constexpr UINT kTypeLabel = 3264;
    return Separator(item) && Bar().AddLabeledCombo(item, kLabelWidth, kComboWidth, kDropHeight, Text(kTypeLabel),
                                                    kNoLabelId, m_labelType, m_comboType, m_typeCombo);
}

void CTriangleShapeBarPanel::FillTypeCombo(int type) {
    // The shape's name followed by the variant's number.
    m_comboType.ResetContent();
    // The entries are made from the caption text, so a caption that reads "Name" gives "Name1" and
    // "Name2".
    for (const char* n : {"1", "2"}) m_comboType.AddString(Text(Layout().caption) + n);
    // Variant 0 selects the first entry and every other number the second, so a 5 also shows as
    // the second. The bird's lists show no selection for a number they do not know.
    m_comboType.SetCurSel(type == 0 ? 0 : 1);
}

void CTriangleShapeBarPanel::ShowOwnValues(CObject* object) {
    ShapePanelFields unused;
    // FieldsOf has already proved that the object is a CSquareShapeBase of this panel's type,
    // which the static_cast relies on. The fields themselves are not needed here.
    if (FieldsOf(object, unused)) FillTypeCombo(static_cast<CSquareShapeBase*>(object)->m_params.variant);
}

int CTriangleShapeBarPanel::StoreOwnControl(UINT id, CObject* object) {
    ShapePanelFields unused;
    // The id is compared first, so a foreign id returns -1 without looking at the object. The
    // FieldsOf test must stay in front of the static_cast below.
    if (id != m_typeCombo || !FieldsOf(object, unused)) return -1;
    return Store(static_cast<CSquareShapeBase*>(object)->m_params.variant, ComboChoice(m_comboType));
}

void CTriangleShapeBarPanel::DestroyOwnControls() { DestroyWindows({&m_comboType, &m_labelType}); }

bool CTriangleShapeBarPanel::FieldsOf(CObject* object, ShapePanelFields& fields) const {
    auto* shape = dynamic_cast<CSquareShapeBase*>(object);
    // Triangle and square share the base class, so the exact type has to be compared too. Without
    // it, the triangle panel would accept a square and show it under the wrong caption.
    if (!shape || GetObjectType(object) != m_shapeType) return false;
    FieldsOfBlock(shape->m_params, fields);
    return true;
}
