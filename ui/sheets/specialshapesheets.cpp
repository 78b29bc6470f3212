#include "ui/sheets/specialshapesheets.h"

#include <iterator>

#include "document/objectparamset.h"
#include "foundation/linkline.h"
#include "foundation/restext.h"
#include "platform/win/dialogs/ddx.h"
#include "stitchobjects/shapes/astroidshape.h"
#include "stitchobjects/shapes/crossshape.h"
#include "stitchobjects/shapes/specialshape.h"
#include "stitchobjects/shapes/specialshapes.h"

namespace {

// ---- parameter page ids ----
constexpr UINT kIdShapeLongest = 1205;
constexpr UINT kIdShapeShortest = 1203;
constexpr UINT kIdShapeStep = 1004;
constexpr UINT kIdShapeRepeat = 1206;
constexpr UINT kIdShapeDensity = 1277;
constexpr UINT kIdShapeDensityA = 1005;
constexpr UINT kIdShapeDensityB = 1006;
constexpr UINT kIdShapeBackAndForth = 1208;
constexpr UINT kIdShapeBetween = 1209;
constexpr UINT kIdShapeType = 1016;
constexpr UINT kIdShapeDrops = 1210;
constexpr UINT kIdShapeJump = 1278;
constexpr UINT kIdShapeWholeRepeat = 1335;

struct ShapeLimitTerms {
    double minimum;
    double maximum;
    double step;
    int decimals;
};

// The limits of an edit as they stand now: the stitch lengths follow the
// embroidery settings.
ShapeLimitTerms ShapeLimitsOf(ShapeLimit limit) {
    const EmbroiderySysParams& sys = g_embroiderySysParams;
    switch (limit) {
    case ShapeLimit::Longest: return {sys.dMaxStep0, sys.dMaxStep1, 0.05, 2};
    case ShapeLimit::Shortest: return {sys.dMinStep0, sys.dMinStep1, 0.05, 2};
    case ShapeLimit::Length: return {0.1, 12.7, 0.1, 2};
    case ShapeLimit::Repeat: return {1.0, 100.0, 1.0, 0};
    case ShapeLimit::Count: return {0.0, 100.0, 1.0, 0};
    }
    return {0.0, 0.0, 1.0, 0};
}

// A family whose shapes keep their block in m_params of Base: each edit
// maps to a double or an int field, each choice to an int field.
template <class Base, class Record>
class ShapeFamilyOf : public ShapeFamily {
public:
    struct Number {
        double Record::*real = nullptr;
        int Record::*whole = nullptr;
    };
    bool Read(CObject* object, double* values, int* choices) const override {
        auto* shape = dynamic_cast<Base*>(object);
        if (!shape) return false;
        const Record& r = shape->m_params;
        for (size_t i = 0; i < numbers.size(); ++i)
            values[i] = numbers[i].real ? r.*numbers[i].real : static_cast<double>(r.*numbers[i].whole);
        for (size_t i = 0; i < picks.size(); ++i) choices[i] = r.*picks[i];
        return true;
    }
    bool Write(CObject* object, const double* values, const int* choices) const override {
        auto* shape = dynamic_cast<Base*>(object);
        if (!shape) return false;
        Record& r = shape->m_params;
        for (size_t i = 0; i < numbers.size(); ++i) {
            if (numbers[i].real) r.*numbers[i].real = values[i];
            else r.*numbers[i].whole = static_cast<int>(values[i]);  // counts are cut, not rounded
        }
        for (size_t i = 0; i < picks.size(); ++i) r.*picks[i] = choices[i];
        return true;
    }

    std::vector<Number> numbers;  // in the order of edits
    std::vector<int Record::*> picks;  // in the order of choices
};

template <class Base, class Record>
ShapeFamilyOf<Base, Record> MakeFamily(UINT templateId, std::vector<ShapeEditRow> edits,
                                       std::vector<typename ShapeFamilyOf<Base, Record>::Number> numbers,
                                       std::vector<ShapeChoiceRow> choices, std::vector<int Record::*> picks) {
    ShapeFamilyOf<Base, Record> f;
    f.templateId = templateId;
    f.edits = std::move(edits);
    f.numbers = std::move(numbers);
    f.choices = std::move(choices);
    f.picks = std::move(picks);
    return f;
}

constexpr ShapeEditRow kLongestRow{kIdShapeLongest, ShapeLimit::Longest};
constexpr ShapeEditRow kShortestRow{kIdShapeShortest, ShapeLimit::Shortest};
constexpr ShapeEditRow kStepRow{kIdShapeStep, ShapeLimit::Length};
constexpr ShapeEditRow kRepeatRow{kIdShapeRepeat, ShapeLimit::Repeat};

// The families with the four edits longest, shortest, step and repeat.
template <class Base, class Record>
ShapeFamilyOf<Base, Record> StepFamily(UINT templateId, std::vector<ShapeChoiceRow> choices,
                                       std::vector<int Record::*> picks) {
    using N = typename ShapeFamilyOf<Base, Record>::Number;
    return MakeFamily<Base, Record>(
        templateId, {kLongestRow, kShortestRow, kStepRow, kRepeatRow},
        {N{&Record::maxStep, nullptr}, N{&Record::minStep, nullptr}, N{&Record::step, nullptr}, N{nullptr, &Record::repeat}},
        std::move(choices), std::move(picks));
}

}  // namespace

const ShapeFamily& MaltShapeFamily() {
    using N = ShapeFamilyOf<CMaltShapeBase, MaltShapeParams>::Number;
    using R = MaltShapeParams;
    static const auto family = MakeFamily<CMaltShapeBase, R>(
        322,
        {kLongestRow, kShortestRow, kStepRow, kRepeatRow, {kIdShapeDensityA, ShapeLimit::Length},
         {kIdShapeDensityB, ShapeLimit::Length}},
        {N{&R::maxStep, nullptr}, N{&R::minStep, nullptr}, N{&R::step, nullptr}, N{nullptr, &R::repeat},
         N{&R::densityA, nullptr}, N{&R::densityB, nullptr}},
        {}, {});
    return family;
}

const ShapeFamily& WaveShapeFamily() {
    using N = ShapeFamilyOf<CWaveShapeBase, WaveShapeParams>::Number;
    using R = WaveShapeParams;
    static const auto family = MakeFamily<CWaveShapeBase, R>(
        323,
        {kLongestRow, kShortestRow, kStepRow, kRepeatRow, {kIdShapeBackAndForth, ShapeLimit::Count},
         {kIdShapeBetween, ShapeLimit::Count}},
        {N{&R::maxStep, nullptr}, N{&R::minStep, nullptr}, N{&R::step, nullptr}, N{nullptr, &R::repeat},
         N{nullptr, &R::backAndForth}, N{nullptr, &R::stitchesBetween}},
        {}, {});
    return family;
}

const ShapeFamily& TriangleShapeFamily() {
    static const auto family = StepFamily<CSquareShapeBase, SpecialShapeParams>(325, {{kIdShapeType, false}},
                                                                                {&SpecialShapeParams::variant});
    return family;
}

const ShapeFamily& SquareShapeFamily() {
    static const auto family = StepFamily<CSquareShapeBase, SpecialShapeParams>(326, {{kIdShapeType, false}},
                                                                                {&SpecialShapeParams::variant});
    return family;
}

const ShapeFamily& LinksShapeFamily() {
    static const auto family = StepFamily<CLinksShapeBase, LinksShapeParams>(324, {}, {});
    return family;
}

const ShapeFamily& BirdShapeFamily() {
    static const auto family = StepFamily<CBirdShapeBase, BirdShapeParams>(
        327, {{kIdShapeType, false}, {kIdShapeDrops, false}}, {&BirdShapeParams::kind, &BirdShapeParams::drops});
    return family;
}

const ShapeFamily& AstroidShapeFamily() {
    using N = ShapeFamilyOf<CAstroidShapeBase, AstroidShapeParams>::Number;
    using R = AstroidShapeParams;
    static const auto family = [] {
        auto f = MakeFamily<CAstroidShapeBase, R>(
            346, {kLongestRow, kShortestRow, {kIdShapeDensity, ShapeLimit::Length}, kRepeatRow},
            {N{&R::maxStep, nullptr}, N{&R::minStep, nullptr}, N{&R::density, nullptr}, N{nullptr, &R::repeat}},
            {{kIdShapeJump, true}, {kIdShapeWholeRepeat, true}}, {&R::jump, &R::wholeRepeat});
        f.wholeRepeatRule = true;
        return f;
    }();
    return family;
}

// ---------------------------------------------------------------- parameter page

IMPLEMENT_DYNAMIC(CShapeParamsPage, CPropertyPage)
IMPLEMENT_DYNCREATE(CMaltShapePage, CShapeParamsPage)
IMPLEMENT_DYNCREATE(CWaveShapePage, CShapeParamsPage)
IMPLEMENT_DYNCREATE(CTriangleShapePage, CShapeParamsPage)
IMPLEMENT_DYNCREATE(CSquareShapePage, CShapeParamsPage)
IMPLEMENT_DYNCREATE(CLinksShapePage, CShapeParamsPage)
IMPLEMENT_DYNCREATE(CTwoLinksShapePage, CShapeParamsPage)
IMPLEMENT_DYNCREATE(CBirdShapePage, CShapeParamsPage)
IMPLEMENT_DYNCREATE(CAstroidShapePage, CShapeParamsPage)

CShapeParamsPage::CShapeParamsPage(const ShapeFamily& family) : CBasePage(family.templateId), m_family(family) {
    // No radio button chosen until a shape says which.
    for (size_t i = 0; i < family.choices.size() && i < kMaxChoices; ++i)
        m_choices[i] = family.choices[i].checkBox ? 0 : -1;
}

int CShapeParamsPage::EditIndex(UINT id) const {
    for (size_t i = 0; i < m_family.edits.size(); ++i)
        if (m_family.edits[i].id == id) return static_cast<int>(i);
    return -1;
}

BOOL CShapeParamsPage::OnInitDialog() {
    m_bInitialised = 0;
    if (m_pObject) m_family.Read(m_pObject, m_values, m_choices);
    CBasePage::OnInitDialog();
    for (size_t i = 0; i < m_family.edits.size() && i < kMaxEdits; ++i) {
        const ShapeLimitTerms t = ShapeLimitsOf(m_family.edits[i].limit);
        CGeneralEdit& edit = m_edits[i];
        ReplaceDlgItemWithEdit(this, m_family.edits[i].id, edit);
        edit.SetLimits(t.minimum, t.maximum, t.decimals);
        edit.m_dSpinStep = t.step;
        // Shown clamped, with two decimals even for the counts; the clamped
        // value is the page's from now on.
        edit.SetValue(m_values[i]);
        m_values[i] = edit.GetValue();
    }
    const int repeat = EditIndex(kIdShapeRepeat);
    if (repeat >= 0) ApplyWholeRepeatRule(static_cast<int>(m_values[repeat]));
    m_bInitialised = 1;
    return TRUE;
}

void CShapeParamsPage::DoDataExchange(CDataExchange* pDX) {
    CBasePage::DoDataExchange(pDX);
    // The stitch lengths and the repeat first, then the family's own edits.
    for (UINT id : {kIdShapeLongest, kIdShapeShortest, kIdShapeRepeat}) {
        const int i = EditIndex(id);
        if (i >= 0) DDX_Text(pDX, static_cast<int>(id), m_values[i]);
    }
    for (size_t i = 0; i < m_family.edits.size() && i < kMaxEdits; ++i) {
        const UINT id = m_family.edits[i].id;
        if (id != kIdShapeLongest && id != kIdShapeShortest && id != kIdShapeRepeat)
            DDX_Text(pDX, static_cast<int>(id), m_values[i]);
    }
    for (size_t i = 0; i < m_family.choices.size() && i < kMaxChoices; ++i) {
        const ShapeChoiceRow& c = m_family.choices[i];
        if (c.checkBox) DDX_Check(pDX, static_cast<int>(c.id), m_choices[i]);
        else DDX_Radio(pDX, static_cast<int>(c.id), m_choices[i]);
    }
}

void CShapeParamsPage::OnOK() {
    // The values the data exchange read when the page was left or
    // confirmed; a page that never bound a shape writes nothing.
    if (m_pObject) m_family.Write(m_pObject, m_values, m_choices);
}

void CShapeParamsPage::ApplyWholeRepeatRule(int repeat) {
    if (!m_family.wholeRepeatRule) return;
    if (CWnd* box = GetDlgItem(kIdShapeWholeRepeat)) box->EnableWindow(repeat >= 3 && repeat % 2 == 1);
}

BOOL CShapeParamsPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (m_family.wholeRepeatRule && LOWORD(wParam) == kIdShapeRepeat && HIWORD(wParam) == EN_CHANGE &&
        m_bInitialised) {
        // Only the repeat's text: a half-typed number elsewhere (or an
        // emptied repeat) must not raise the data exchange's message while
        // the user types. The values are read when the page is left.
        m_bInitialised = 0;
        const int i = EditIndex(kIdShapeRepeat);
        if (i >= 0) ApplyWholeRepeatRule(static_cast<int>(m_edits[i].GetWindowDouble()));
        m_bInitialised = 1;
    }
    return CBasePage::OnCommand(wParam, lParam);
}

// ---------------------------------------------------------------- cross page

namespace {

constexpr UINT kIdCrossLongest = 1005;
constexpr UINT kIdCrossShortest = 1003;
constexpr UINT kIdCrossType = 1267;
constexpr UINT kIdCrossX = 1012;
constexpr UINT kIdCrossY = 1013;
constexpr UINT kIdCrossAngle = 1014;
constexpr UINT kIdCrossSize = 1289;
constexpr UINT kIdsCrossName = 4369;
constexpr UINT kIdsZigzag = 2442;
constexpr int kCrossVariants = 4;

struct CrossEditRow {
    UINT id;
    FieldLimits limits;
    double minimum, maximum, divisor;
    double EmbroiderySysParams::*low;
    double EmbroiderySysParams::*high;
};

// In the order the page sets them up.
const CrossEditRow kCrossEdits[] = {
    {kIdCrossLongest, FieldLimits::StepLengths, 0.01, 9999.0, 10.0, &EmbroiderySysParams::dMaxStep0,
     &EmbroiderySysParams::dMaxStep1},
    {kIdCrossShortest, FieldLimits::StepLengths, 0.0, 12.7, 10.0, &EmbroiderySysParams::dMinStep0,
     &EmbroiderySysParams::dMinStep1},
    {kIdCrossX, FieldLimits::Fixed, -9999.0, 9999.0, 20.0, nullptr, nullptr},
    {kIdCrossY, FieldLimits::Fixed, -9999.0, 9999.0, 20.0, nullptr, nullptr},
    {kIdCrossSize, FieldLimits::Fixed, 0.01, 12.7, 10.0, nullptr, nullptr},
    {kIdCrossAngle, FieldLimits::Fixed, -360.0, 360.0, 1.0, nullptr, nullptr},
};

}  // namespace

IMPLEMENT_DYNCREATE(CCrossShapePage, CPropertyPage)

CCrossShapePage::CCrossShapePage() : CBasePage(IDD) {
    m_record.maxStep = 12.1;
    m_record.minStep = 0.3;
    m_record.refX = m_record.refY = 0.0;
    m_record.angle = 0.0;
    m_record.size = 5.0;
    m_record.type = 0;
}

BOOL CCrossShapePage::OnInitDialog() {
    m_dLongest = m_record.maxStep;
    m_dShortest = m_record.minStep;
    m_dX = m_record.refX;
    m_dY = m_record.refY;
    m_dAngle = m_record.angle;
    m_dSize = m_record.size;
    m_bPermit = 1;
    m_bInitialised = 0;
    for (size_t i = 0; i < std::size(kCrossEdits); ++i) {
        const CrossEditRow& row = kCrossEdits[i];
        ReplaceDlgItemWithEdit(this, row.id, m_edits[i]);
        double lo = row.minimum, hi = row.maximum;
        if (row.limits == FieldLimits::StepLengths) StepLengthPair(row.low, row.high, lo, hi);
        SetEditLimits(m_edits[i], lo, hi, row.divisor);
    }
    CBasePage::OnInitDialog();
    m_type.ResetContent();
    const CString cross = LoadResString(kIdsCrossName, 0);
    for (int k = 1; k <= kCrossVariants; ++k) {
        CString item;
        item.Format("%s %d", cross.c_str(), k);
        m_type.AddString(item);
    }
    m_type.AddString(LoadResString(kIdsZigzag, 0));
    m_type.SetCurSel(m_record.type);
    m_bInitialised = 1;
    return TRUE;
}

void CCrossShapePage::DoDataExchange(CDataExchange* pDX) {
    CBasePage::DoDataExchange(pDX);
    DDX_Control(pDX, kIdCrossType, m_type);
    DDX_Text(pDX, kIdCrossLongest, m_dLongest);
    DDX_Text(pDX, kIdCrossShortest, m_dShortest);
    DDX_Text(pDX, kIdCrossX, m_dX);
    DDX_Text(pDX, kIdCrossY, m_dY);
    DDX_Text(pDX, kIdCrossSize, m_dSize);
    DDX_Text(pDX, kIdCrossAngle, m_dAngle);
}

void CCrossShapePage::OnOK() {
    UpdateData(TRUE);
    // The list offers only its items; with none chosen the type stays, so
    // that the shape keeps its stitches.
    const int chosen = m_type.GetSafeHwnd() ? m_type.GetCurSel() : CB_ERR;
    if (chosen >= 0) m_record.type = chosen;
    CBasePage::OnOK();
    m_record.maxStep = m_dLongest;
    m_record.minStep = m_dShortest;
    m_record.refX = m_dX;
    m_record.refY = m_dY;
    m_record.angle = m_dAngle;
    m_record.size = m_dSize;
    if (m_pObject) m_pObject->m_params = m_record;
}

// ---------------------------------------------------------------- asterisk lines

namespace {
constexpr UINT kIdLineCount = 1369;
constexpr UINT kIdLineSpin = 1180;
constexpr UINT kIdSpecialShapeCaption = 664;
}  // namespace

BOOL CAsteroidLinePage::OnInitDialog() {
    if (m_pObject) m_nLineCount = m_pObject->m_nRayCount;
    CPropertyPage::OnInitDialog();
    m_edit.m_nMinimum = kMinLines;
    m_spin.SetRange32(kMinLines, kMaxSpin);
    m_spin.SetBuddy(&m_edit);
    return TRUE;
}

void CAsteroidLinePage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, kIdLineCount, m_edit);
    DDX_Control(pDX, kIdLineSpin, m_spin);
    DDX_Text(pDX, kIdLineCount, m_nLineCount);
}

void CAsteroidLinePage::OnOK() {
    CPropertyPage::OnOK();
    UpdateData(TRUE);
    // A count below two draws no asterisk: it is not taken.
    if (m_pObject && m_nLineCount >= kMinLines) m_pObject->m_nRayCount = m_nLineCount;
}

CSpecialShapeSheet::CSpecialShapeSheet(CWnd* parent, CSpecialShape* shape, int, int)
    : CPropertySheet(LoadResString(kIdSpecialShapeCaption, 0), parent) {
    m_page.m_pObject = shape;
    AddPage(&m_page);
}

// ---------------------------------------------------------------- shape sheets

CShapeSheetBase::CShapeSheetBase(const SheetSpec& spec, CWnd* parent, const SheetContext& context)
    : CObjectSheet(spec, parent, context) {}

void CShapeSheetBase::AddShapePages(CPropertyPage& main, bool fillBased) {
    m_pMainPage = &main;
    using R = SheetPageRow<CShapeSheetBase>;
    const SheetContext& c = Context();
    m_linkPage.m_pObject = c.object;
    if (c.object && c.flag == 0) {
        m_generalPage.m_pObject = c.object;
        m_outlinePage.Bind(TextureBindingOf(c.object, c.value));
    }
    // The reduced sheet of a fill-based shape edits its centre line (null
    // when the shape has no offset curve).
    if (fillBased && c.flag != 0) m_middlePage.m_pTarget = GetStitchObjectEdCurve(c.object);
    const auto main_ = [](CShapeSheetBase& s) -> CPropertyPage& { return *s.m_pMainPage; };
    const auto link = [](CShapeSheetBase& s) -> CPropertyPage& { return s.m_linkPage; };
    const auto general = [](CShapeSheetBase& s) -> CPropertyPage& { return s.m_generalPage; };
    const auto outline = [](CShapeSheetBase& s) -> CPropertyPage& { return s.m_outlinePage; };
    const auto middle = [](CShapeSheetBase& s) -> CPropertyPage& { return s.m_middlePage; };
    if (fillBased)
        AddPages<CShapeSheetBase>(*this, {R{PageWhen::Always, main_}, R{PageWhen::Always, link},
                                          R{PageWhen::FlagZero, general}, R{PageWhen::FlagZero, outline},
                                          R{PageWhen::FlagSet, middle}});
    else
        AddPages<CShapeSheetBase>(*this, {R{PageWhen::Always, main_}, R{PageWhen::Always, link},
                                          R{PageWhen::FlagZero, general}, R{PageWhen::FlagZero, outline}});
}

#define STITCHORA_SHAPE_SHEET_IMPL(cls, caption, key, fillBased)                                \
    const char cls::kStartPageKey[] = key;                                                      \
    cls::cls(CWnd* parent, CObject* object, int value, int flag)                               \
        : CShapeSheetBase({caption, kStartPageKey, true}, parent, {object, value, flag}) {      \
        m_mainPage.m_pObject = object;                                                          \
        AddShapePages(m_mainPage, fillBased);                                                   \
    }

STITCHORA_SHAPE_SHEET_IMPL(CMaltShapeSheet, 3624, "MaltShapeSheet_nStartPage", true)
STITCHORA_SHAPE_SHEET_IMPL(CWaveShapeSheet, 3625, "WaveShapeSheet_nStartPage", true)
STITCHORA_SHAPE_SHEET_IMPL(CTriangleShapeSheet, 3626, "TriangleShapeSheet_nStartPage", true)
STITCHORA_SHAPE_SHEET_IMPL(CSquareShapeSheet, 3627, "SquareShapeSheet_nStartPage", true)
STITCHORA_SHAPE_SHEET_IMPL(CLinksShapeSheet, 3628, "LinksShapeSheet_nStartPage", true)
STITCHORA_SHAPE_SHEET_IMPL(CTwoLinksShapeSheet, 3628, "TwoLinksShapeSheet_nStartPage", true)
STITCHORA_SHAPE_SHEET_IMPL(CBirdShapeSheet, 3629, "BirdShapeSheet_nStartPage", true)
STITCHORA_SHAPE_SHEET_IMPL(CAstroidShapeSheet, 3630, "AstroidShapeSheet_nStartPage", false)

const char CCrossShapeSheet::kStartPageKey[] = "CrossShapeSheet_nStartPage";

CCrossShapeSheet::CCrossShapeSheet(CWnd* parent, CObject* object, int value, int flag)
    : CShapeSheetBase({4369, kStartPageKey, true}, parent, {object, value, flag}) {
    // The page edits a copy of the block and writes it into the shape on OK.
    m_mainPage.m_pObject = dynamic_cast<CCrossShape*>(object);
    if (m_mainPage.m_pObject) m_mainPage.m_record = m_mainPage.m_pObject->m_params;
    AddShapePages(m_mainPage, false);
}
