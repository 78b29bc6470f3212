#include "ui/sheets/densitypages.h"

#include <algorithm>

#include "foundation/linkline.h"
#include "foundation/restext.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/gdi/dc.h"
#include "platform/win/dialogs/ddx.h"
#include "platform/win/winres.h"
#include "stitchobjects/fillobjects.h"
#include "ui/sheets/stitchparts.h"

IMPLEMENT_DYNAMIC(CSatinspacePage, CPropertyPage)
IMPLEMENT_DYNAMIC(CSatinSpaStepPage, CPropertyPage)
IMPLEMENT_DYNCREATE(CHelicedShapePage, CSatinSpaStepPage)

const UINT CSatinspacePage::kAppearanceButtons[kAppearances] = {1053, 1065, 1066, 1047, 1048,
                                                               1049, 1050, 1051, 1052, 1054};
const UINT CSatinspacePage::kAppearanceBitmaps[kAppearances] = {206, 197, 199, 200, 201, 202, 203, 204, 205, 198};

namespace {

constexpr UINT kSpaceCaption = 2485;
constexpr UINT kIdsPointSpacing = 2471;  // "点距", then 2472 "线距"
constexpr int kKinds = 2;
constexpr int kModes = 3;
constexpr double kMinDensity = 0.01;
constexpr double kMaxLength = 12.7;
constexpr double kDensitySpin = 100.0;
constexpr double kStepSpin = 10.0;
constexpr double kMinStepLength = 0.1;

// ---- the density page's controls
constexpr UINT kModeRadios[kModes] = {1016, 1017, 1018};
constexpr UINT kIdOverall = 1055;
constexpr UINT kIdFineTune = 1056;
constexpr UINT kIdFactor = 1045;
constexpr UINT kIdKind = 1057;
constexpr UINT kIdMaxDensity = 1019;
constexpr UINT kIdMinDensity = 1020;
constexpr UINT kIdFocusHolder = 1074;
constexpr UINT kIdFirstStep = 1021;     // row i: step 1021 + 2i, density 1022 + 2i
constexpr UINT kOverallLabels[] = {1099, 1100};
constexpr UINT kTableLabels[] = {1101, 1102};
constexpr UINT kGradientLabels[] = {1103, 1104, 1105, 1106, 1107, 1108};
// The page's edits in the order of CSatinspacePage::m_edits.
constexpr int kEditOverall = 0, kEditFirstStep = 1, kEditFirstDensity = 13, kEditMax = 25, kEditMin = 26,
              kEditFactor = 27;

UINT EditId(int index) {
    if (index == kEditOverall) return kIdOverall;
    if (index < kEditFirstDensity) return kIdFirstStep + 2 * (index - kEditFirstStep);
    if (index < kEditMax) return kIdFirstStep + 1 + 2 * (index - kEditFirstDensity);
    if (index == kEditMax) return kIdMaxDensity;
    if (index == kEditMin) return kIdMinDensity;
    return kIdFactor;
}

// ---- the density-and-step page's controls
constexpr UINT kStepModeRadios[kModes] = {1008, 1010, 1009};
constexpr UINT kIdStepFineTune = 1011;
constexpr UINT kIdStepFactor = 1058;
constexpr UINT kIdStepOverall = 1004;
constexpr UINT kIdTableButton = 1006;
constexpr UINT kIdGradientButton = 1005;
constexpr UINT kIdStepKind = 1007;
constexpr UINT kIdMaxStep = 1001;
constexpr UINT kIdMinStep = 1002;
constexpr UINT kIdRepeat = 1003;
constexpr UINT kIdRepeatSpin = 1018;
constexpr int kMinRepeat = 1;
constexpr int kMaxRepeatSpin = 10000;

int ClampMode(int mode) { return std::clamp(mode, 0, kModes - 1); }

void EnableItem(CWnd* page, UINT id, bool on) {
    if (CWnd* w = page->GetDlgItem(static_cast<int>(id))) w->EnableWindow(on ? TRUE : FALSE);
}

// The picture as a pressed button shows it: sunk into a grey ground with a
// dark edge at the top and left.
void MakePressedPicture(CBitmap& source, CBitmap& pressed) {
    constexpr COLORREF kSunkGround = RGB(160, 160, 160);
    constexpr COLORREF kShadow = RGB(64, 64, 64);
    BITMAP bm{};
    if (!source.GetBitmap(&bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0) return;
    const int w = bm.bmWidth, h = bm.bmHeight;
    CDC dst, src;
    dst.CreateCompatibleDC(nullptr);
    src.CreateCompatibleDC(nullptr);
    pressed.CreateCompatibleBitmap(&dst, w, h);
    CBitmap* oldDst = dst.SelectObject(&pressed);
    CBitmap* oldSrc = src.SelectObject(&source);
    dst.FillSolidRect(0, 0, w, h, kSunkGround);
    dst.BitBlt(0, 0, w, h, &src, 0, 0, SRCAND);
    dst.FillSolidRect(0, 0, w, 2, kShadow);
    dst.FillSolidRect(0, 0, 2, h, kShadow);
    src.SelectObject(oldSrc);
    dst.SelectObject(oldDst);
}

// The fine-tune box for a mode: switched off and unchecked outside mode 0,
// enabled only there; its factor edit follows it.
void ShowFineTune(CWnd* page, int mode, int& fineTune, UINT box, UINT factor) {
    if (mode != 0 && fineTune) {
        fineTune = 0;
        page->CheckDlgButton(static_cast<int>(box), BST_UNCHECKED);
    }
    EnableItem(page, box, mode == 0);
    EnableItem(page, factor, fineTune != 0);
}

// The fine-tune box clicked: the value follows it and so does the factor.
void TakeFineTune(CWnd* page, int& fineTune, UINT box, UINT factor) {
    fineTune = page->IsDlgButtonChecked(static_cast<int>(box)) ? 1 : 0;
    EnableItem(page, factor, fineTune != 0);
}

void FillKinds(CComboBox& combo, int kind) {
    combo.ResetContent();
    for (int k = 0; k < kKinds; ++k) combo.AddString(LoadResString(kIdsPointSpacing + k, 0));
    combo.SetCurSel(std::clamp(kind - 1, 0, kKinds - 1));
}

}  // namespace

// ---------------------------------------------------------------- density page

CSatinspacePage::CSatinspacePage() : CBasePage(IDD) {}

void CSatinspacePage::DoDataExchange(CDataExchange* pDX) {
    CBasePage::DoDataExchange(pDX);
    DDX_Control(pDX, kIdKind, m_kind);
    DDX_Check(pDX, kIdFineTune, m_nFineTune);
    DDX_Text(pDX, kIdMaxDensity, m_params.gradientSpacing1);
    DDX_Text(pDX, kIdMinDensity, m_params.gradientSpacing2);
    for (int i = 0; i < DensityParams::kMaxRows; ++i) DDX_Text(pDX, kIdFirstStep + 1 + 2 * i, m_params.rows[i].spacing);
    for (int i = 0; i < DensityParams::kMaxRows; ++i) DDX_Text(pDX, kIdFirstStep + 2 * i, m_params.rows[i].width);
    DDX_Text(pDX, kIdOverall, m_params.spacing);
    DDX_Text(pDX, kIdFactor, m_params.fineTuneFactor);
    DDX_Radio(pDX, kModeRadios[0], m_nMode);
}

BOOL CSatinspacePage::OnInitDialog() {
    m_bPermit = 1;
    m_bCancelling = 0;
    for (int i = 0; i < kEdits; ++i) {
        ReplaceDlgItemWithEdit(this, EditId(i), m_edits[i]);
        const bool step = i >= kEditFirstStep && i < kEditFirstDensity;
        SetEditLimits(m_edits[i], step ? kMinStepLength : kMinDensity, kMaxLength, step ? kStepSpin : kDensitySpin);
    }
    m_nMode = ClampMode(m_params.mode);
    m_nFineTune = m_params.fineTune != 0 ? 1 : 0;
    CBasePage::OnInitDialog();
    for (int k = 0; k < kAppearances; ++k)
        if (LoadBitmapResource(m_pictures[k], kAppearanceBitmaps[k])) MakePressedPicture(m_pictures[k], m_pressed[k]);
    FillKinds(m_kind, m_params.measure);
    EnableForMode(m_nMode);
    if (!m_bModeChangeAllowed)
        for (int m = 0; m < kModes; ++m)
            if (m != m_nMode) EnableItem(this, kModeRadios[m], false);
    if (CWnd* holder = GetDlgItem(static_cast<int>(kIdFocusHolder))) holder->SetFocus();
    ShowAppearance();
    return FALSE;  // the focus is placed
}

void CSatinspacePage::ShowAppearance() {
    for (int k = 0; k < kAppearances; ++k)
        if (auto* b = dynamic_cast<CButton*>(GetDlgItem(static_cast<int>(kAppearanceButtons[k]))))
            b->SetBitmap(k == m_params.wordD && m_pressed[k].IsValid() ? &m_pressed[k] : &m_pictures[k]);
    ShowChoice(this, ChoiceLook::PushedButtons,
               std::vector<UINT>(std::begin(kAppearanceButtons), std::end(kAppearanceButtons)), m_params.wordD);
}

void CSatinspacePage::EnableForMode(int mode) {
    ShowFineTune(this, mode, m_nFineTune, kIdFineTune, kIdFactor);
    EnableItem(this, kIdOverall, mode == 0);
    for (UINT id : kOverallLabels) EnableItem(this, id, mode == 0);
    for (UINT id : kTableLabels) EnableItem(this, id, mode == 1);
    for (int i = kEditFirstStep; i < kEditMax; ++i) EnableItem(this, EditId(i), mode == 1);
    for (UINT id : kGradientLabels) EnableItem(this, id, mode == 2);
    for (UINT id : kAppearanceButtons) EnableItem(this, id, mode == 2);
    EnableItem(this, kIdMaxDensity, mode == 2);
    EnableItem(this, kIdMinDensity, mode == 2);
}

BOOL CSatinspacePage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED) {
        for (int m = 0; m < kModes; ++m)
            if (id == kModeRadios[m]) {
                m_nMode = m;
                EnableForMode(m);
                return TRUE;
            }
        for (int k = 0; k < kAppearances; ++k)
            if (id == kAppearanceButtons[k]) {
                m_params.wordD = k;
                NextDlgCtrl();
                ShowAppearance();
                return TRUE;
            }
        if (id == kIdFineTune) {
            TakeFineTune(this, m_nFineTune, kIdFineTune, kIdFactor);
            return TRUE;
        }
    }
    return CBasePage::OnCommand(wParam, lParam);
}

void CSatinspacePage::OnOK() {
    const int kind = m_kind.GetCurSel();
    CBasePage::OnOK();
    if (!UpdateData(TRUE)) return;
    m_params.mode = m_nMode;
    m_params.measure = std::max(kind, 0) + 1;
    m_params.fineTune = m_nFineTune == 1 ? 1 : 0;
    m_params.rowCount = DensityParams::kMaxRows;
    if (auto* sheet = dynamic_cast<CSpaceSheet*>(m_pSheet)) sheet->m_params = m_params;
}

void CSatinspacePage::OnReset() {
    for (CDoubleEdit& e : m_edits) e.m_bCheckArmed = 0;
    CBasePage::OnReset();
}

CSpaceSheet::CSpaceSheet(CWnd* parent, DensityParams params, int)
    : CObjectSheet({kSpaceCaption, nullptr, true}, parent, {}), m_params(params) {
    AddPages<CSpaceSheet>(*this, {{PageWhen::Always, [](CSpaceSheet& s) -> CPropertyPage& { return s.m_page; },
                                   [](CSpaceSheet& s, const SheetContext&) {
                                       s.m_page.m_params = s.m_params;
                                       s.m_page.m_bModeChangeAllowed = 1;
                                   }}});
}

// ---------------------------------------------------------------- density and step

namespace {
constexpr UINT kIdClockwise = 1361;
constexpr double kMaxJumpStep = 12.1;
constexpr double kMinThirdStep = 0.1;
constexpr double kJumpStepOfNoObject = 6.0;
constexpr double kStepOfNoObject = 2.0;

const SpaStepPageSpec kSatinSpaStep{CSatinSpaStepPage::IDD, SpaStepPageSpec::kRepeat};
const SpaStepPageSpec kJumpSatinSpaStep{CJumpSatinSpaStepPage::IDD, SpaStepPageSpec::kJumpStep, kMinThirdStep,
                                        kMaxJumpStep, true};
const SpaStepPageSpec kHelicalSpaStep{CHelicedShapePage::IDD, SpaStepPageSpec::kStep, kMinThirdStep, kMaxLength};
}  // namespace

CSatinSpaStepPage::CSatinSpaStepPage() : CSatinSpaStepPage(kSatinSpaStep) {}

CSatinSpaStepPage::CSatinSpaStepPage(const SpaStepPageSpec& spec) : CBasePage(spec.templateId), m_spec(spec) {
    // What a page without an object shows.
    m_density.fineTune = 1;
    m_density.fineTuneFactor = 0.01;
    m_density.spacing = 0.6;
    m_density.rows[DensityParams::kMaxRows - 1].spacing = 0.32;
    m_density.gradientSpacing1 = 12.7;
    m_density.gradientSpacing2 = 0.01;
    m_dThird = spec.third == SpaStepPageSpec::kJumpStep ? kJumpStepOfNoObject : kStepOfNoObject;
}

CJumpSatinSpaStepPage::CJumpSatinSpaStepPage() : CSatinSpaStepPage(kJumpSatinSpaStep) {}

CHelicedShapePage::CHelicedShapePage() : CSatinSpaStepPage(kHelicalSpaStep) {}

void CSatinSpaStepPage::DoDataExchange(CDataExchange* pDX) {
    CBasePage::DoDataExchange(pDX);
    const bool repeat = m_spec.third == SpaStepPageSpec::kRepeat;
    DDX_Text(pDX, kIdStepFactor, m_density.fineTuneFactor);
    if (repeat) {
        DDX_Control(pDX, kIdRepeat, m_editRepeat);
        DDX_Control(pDX, kIdRepeatSpin, m_spinRepeat);
    }
    DDX_Control(pDX, kIdStepKind, m_kind);
    DDX_Text(pDX, kIdMinStep, m_dMinStep);
    if (repeat) DDX_Text(pDX, kIdRepeat, m_nRepeat);
    else DDX_Text(pDX, kIdRepeat, m_dThird);
    DDX_Text(pDX, kIdStepOverall, m_density.spacing);
    DDX_Text(pDX, kIdMaxStep, m_dMaxStep);
    DDX_Check(pDX, kIdStepFineTune, m_nFineTune);
    DDX_Radio(pDX, kStepModeRadios[0], m_nMode);
    if (m_spec.third == SpaStepPageSpec::kStep) DDX_Check(pDX, kIdClockwise, m_nClockwise);
}

CObject* CSatinSpaStepPage::Target() const {
    if (m_pObject) return m_pObject;
    const auto* sheet = dynamic_cast<const CObjectSheet*>(m_pSheet);
    return sheet ? sheet->Context().object : nullptr;
}

void CSatinSpaStepPage::ReadThird(CObject* object) {
    switch (m_spec.third) {
    case SpaStepPageSpec::kRepeat:
        if (auto* v = static_cast<int*>(GetObjectPart(object, kPartRepeat))) m_nRepeat = *v;
        break;
    case SpaStepPageSpec::kJumpStep:
    case SpaStepPageSpec::kBorderAngle: break;  // handed over by the sheet
    case SpaStepPageSpec::kStep:
        if (auto* h = dynamic_cast<CHelicedShape*>(object)) {
            m_dThird = h->m_params.step;
            m_nClockwise = h->m_params.clockwise ? 1 : 0;
        }
        break;
    }
}

void CSatinSpaStepPage::WriteThird(CObject* object) {
    switch (m_spec.third) {
    case SpaStepPageSpec::kRepeat:
        if (auto* v = static_cast<int*>(GetObjectPart(object, kPartRepeat))) *v = m_nRepeat;
        break;
    case SpaStepPageSpec::kJumpStep:
        if (auto* j = dynamic_cast<CJumpSat*>(object)) j->m_params.jumpStep = m_dThird;
        break;
    case SpaStepPageSpec::kBorderAngle: break;  // written by the turning tatami page
    case SpaStepPageSpec::kStep:
        if (auto* h = dynamic_cast<CHelicedShape*>(object)) {
            h->m_params.step = m_dThird;
            h->m_params.clockwise = m_nClockwise ? 1 : 0;
        }
        break;
    }
}

BOOL CSatinSpaStepPage::OnInitDialog() {
    if (m_pObject) {
        if (auto* d = static_cast<DensityParams*>(GetObjectPart(m_pObject, kPartDensityRecord))) m_density = *d;
        if (auto* v = static_cast<double*>(GetObjectPart(m_pObject, kPartMaxStep))) m_dMaxStep = *v;
        if (auto* v = static_cast<double*>(GetObjectPart(m_pObject, kPartMinStep))) m_dMinStep = *v;
        ReadThird(m_pObject);
    }
    m_bPermit = 1;
    m_bCancelling = 0;
    using S = EmbroiderySysParams;
    ReplaceDlgItemWithEdit(this, kIdStepOverall, m_editDensity);
    SetEditLimits(m_editDensity, kMinDensity, kMaxLength, kDensitySpin);
    const NumberField<DensityParams> maxStep{kIdMaxStep,         nullptr,     nullptr,     FieldUnit::AsStored,
                                             FieldLimits::StepLengths, 0.01, 9999.0, kStepSpin,
                                             &S::dMaxStep0,      &S::dMaxStep1};
    const NumberField<DensityParams> minStep{kIdMinStep,         nullptr,     nullptr,     FieldUnit::AsStored,
                                             FieldLimits::StepLengths, 0.0, kMaxLength, kStepSpin,
                                             &S::dMinStep0,      &S::dMinStep1};
    ReplaceDlgItemWithEdit(this, kIdMaxStep, m_editMax);
    ApplyFieldLimits(m_editMax, maxStep);
    ReplaceDlgItemWithEdit(this, kIdMinStep, m_editMin);
    ApplyFieldLimits(m_editMin, minStep);
    if (m_spec.third != SpaStepPageSpec::kRepeat) {
        ReplaceDlgItemWithEdit(this, kIdRepeat, m_editThird);
        SetEditLimits(m_editThird, m_spec.thirdMinimum, m_spec.thirdMaximum, m_spec.thirdSpin);
    }
    ReplaceDlgItemWithEdit(this, kIdStepFactor, m_editFactor);
    SetEditLimits(m_editFactor, kMinDensity, m_spec.factorMaximum, kDensitySpin);
    m_nFineTune = m_density.fineTune == 1 ? 1 : 0;
    m_nMode = ClampMode(m_density.mode);
    CBasePage::OnInitDialog();
    if (m_spec.third == SpaStepPageSpec::kRepeat) {
        m_spinRepeat.SetRange32(kMinRepeat, kMaxRepeatSpin);
        m_spinRepeat.SetBuddy(&m_editRepeat);
        m_spinRepeat.SetPos(m_nRepeat);
        m_editRepeat.m_nMinimum = kMinRepeat;
    }
    FillKinds(m_kind, m_density.measure);
    EnableForMode(m_nMode);
    return TRUE;
}

void CSatinSpaStepPage::EnableForMode(int mode) {
    if (m_spec.fineTuneInEveryMode) {
        EnableItem(this, kIdStepFineTune, true);
        EnableItem(this, kIdStepFactor, true);
    } else {
        ShowFineTune(this, mode, m_nFineTune, kIdStepFineTune, kIdStepFactor);
    }
    EnableItem(this, kIdStepOverall, mode == 0);
    EnableItem(this, kIdTableButton, mode == 1);
    EnableItem(this, kIdGradientButton, mode == 2);
}

void CSatinSpaStepPage::TakeDensityChoice() {
    m_density.mode = m_nMode;
    m_density.fineTune = m_nFineTune == 1 ? 1 : 0;
    m_density.measure = std::max(m_kind.GetCurSel(), 0) + 1;
}

void CSatinSpaStepPage::OnSetDensity() {
    if (!UpdateData(TRUE)) return;
    TakeDensityChoice();
    CSpaceSheet sheet(this, m_density, 0);
    if (sheet.DoModal() != IDOK) return;
    m_density = sheet.m_params;
    m_nMode = ClampMode(m_density.mode);
    m_nFineTune = m_density.fineTune == 1 ? 1 : 0;
    CheckRadioButton(kStepModeRadios[0], kStepModeRadios[1], kStepModeRadios[m_nMode]);
    CheckDlgButton(kIdStepFineTune, m_nFineTune ? BST_CHECKED : BST_UNCHECKED);
    m_kind.SetCurSel(std::clamp(m_density.measure - 1, 0, kKinds - 1));
    m_editDensity.SetValue(m_density.spacing);
    m_editFactor.SetValue(m_density.fineTuneFactor);
    EnableForMode(m_nMode);
}

BOOL CSatinSpaStepPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED) {
        for (int m = 0; m < kModes; ++m)
            if (id == kStepModeRadios[m]) {
                m_nMode = m;
                EnableForMode(m);
                return TRUE;
            }
        if (id == kIdStepFineTune) {
            if (m_spec.fineTuneInEveryMode) m_nFineTune = IsDlgButtonChecked(kIdStepFineTune) ? 1 : 0;
            else TakeFineTune(this, m_nFineTune, kIdStepFineTune, kIdStepFactor);
            return TRUE;
        }
        if (id == kIdTableButton || id == kIdGradientButton) {
            OnSetDensity();
            return TRUE;
        }
    }
    return CBasePage::OnCommand(wParam, lParam);
}

void CSatinSpaStepPage::OnOK() {
    CBasePage::OnOK();
    if (!UpdateData(TRUE)) return;
    TakeDensityChoice();
    CObject* target = Target();
    if (!target) return;
    if (auto* d = static_cast<DensityParams*>(GetObjectPart(target, kPartDensityRecord))) *d = m_density;
    if (auto* v = static_cast<double*>(GetObjectPart(target, kPartMaxStep))) *v = m_dMaxStep;
    if (auto* v = static_cast<double*>(GetObjectPart(target, kPartMinStep))) *v = m_dMinStep;
    WriteThird(target);
}

void CSatinSpaStepPage::OnReset() {
    for (CDoubleEdit* e : {&m_editDensity, &m_editMax, &m_editMin, &m_editThird}) e->m_bCheckArmed = 0;
    if (!m_spec.factorCheckedOnCancel) m_editFactor.m_bCheckArmed = 0;
    m_editRepeat.m_bCheckArmed = 0;
    CBasePage::OnReset();
}
