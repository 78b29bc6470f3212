#include "ui/sheets/stylepages.h"

#include "foundation/records_header.h"
#include "lettering/text.h"
#include "machine/outputparams.h"
#include "platform/gdi/dc.h"
#include "platform/win/dialogs/colordialog.h"
#include "platform/win/dialogs/ddx.h"
#include "platform/win/winres.h"
#include "shell/mainframeshared.h"
#include "stitch/needlepoint.h"

IMPLEMENT_DYNAMIC(CLinkLinePage, CPropertyPage)
IMPLEMENT_DYNAMIC(CGraphOutlinePage, CPropertyPage)
IMPLEMENT_DYNAMIC(CGraphFillPage, CPropertyPage)

namespace {

using L = LinkLineParams;

constexpr UINT kIdNumber = 1084;
constexpr UINT kIdNumberSpin = 1096;
constexpr int kMinNumber = 1;
constexpr int kMaxNumber = 2;
constexpr double kMinLength = 0.1;
constexpr double kMaxLength = 12.7;
constexpr double kLengthSpin = 10.0;
constexpr UINT kLinkSheetCaption = 3068;

// The five lengths, in the order the page replaces their edits.
const NumberField<L> kLengthFields[] = {
    {1090, &L::LockLength, nullptr, FieldUnit::AsStored, FieldLimits::Fixed, kMinLength, kMaxLength, kLengthSpin},
    {1107, &L::FixLength, nullptr, FieldUnit::AsStored, FieldLimits::Fixed, kMinLength, kMaxLength, kLengthSpin},
    {1091, &L::CutLength, nullptr, FieldUnit::AsStored, FieldLimits::Fixed, kMinLength, kMaxLength, kLengthSpin},
    {1112, &L::LinkStep, nullptr, FieldUnit::AsStored, FieldLimits::Fixed, kMinLength, kMaxLength, kLengthSpin},
    {1085, &L::RunStep, nullptr, FieldUnit::AsStored, FieldLimits::Fixed, kMinLength, kMaxLength, kLengthSpin},
};
const NumberField<L> kNumberField{kIdNumber, nullptr, &L::Number, FieldUnit::AsStored, FieldLimits::Fixed,
                                  kMinNumber, kMaxNumber, 1.0};

const ChoiceField<L> kChoices[] = {
    {&L::LockMode, ChoiceLook::RadioGroup, {1092, 1093, 1094}},
    {&L::FixMode, ChoiceLook::RadioGroup, {1095, 1102, 1103}},
    {&L::CutMode, ChoiceLook::RadioGroup, {1087, 1088, 1089}},
    {&L::LinkMode, ChoiceLook::RadioGroup, {1033, 1034}},
    {&L::LockMode2, ChoiceLook::CheckBoxes, {1082, 1083}},
    {&L::FixMode2, ChoiceLook::CheckBoxes, {1086, 1104}},
    {&L::LockType, ChoiceLook::PushedButtons, {1098, 1099}},
    {&L::FixType, ChoiceLook::PushedButtons, {1105, 1106, 1110}},
};

// The context word of the rules: 1 when the machine trims.
bool LinksStitched(const L& r) { return r.CutMode == 0 || r.CutMode == 2; }
const EnableRule<L> kEnableRules[] = {
    {{1082, 1083}, [](const L& r, int) { return r.LockMode == 2; }},
    {{1090, 1100}, [](const L& r, int) { return r.LockMode == 2 && r.LockMode2 == 1; }},
    {{1097, 1098, 1099}, [](const L& r, int) { return r.LockMode != 0; }},
    {{1086, 1104}, [](const L& r, int) { return r.FixMode == 2; }},
    {{1108, 1105, 1106, 1110}, [](const L& r, int) { return r.FixMode != 0; }},
    {{1107, 1109}, [](const L& r, int) { return r.FixMode == 2 && r.FixMode2 == 1; }},
    {{1087, 1088, 1089}, [](const L&, int trims) { return trims != 0; }},
    {{1091}, [](const L& r, int trims) { return trims != 0 && r.CutMode == 2; }},
    {{1101}, [](const L& r, int) { return r.CutMode == 2; }},
    {{1032, 1033, 1034, 1113}, [](const L& r, int) { return LinksStitched(r); }},
    {{1112}, [](const L& r, int) { return LinksStitched(r) && r.LinkMode == 0; }},
};

constexpr UINT kPatternBitmaps[] = {192, 193, 194, 195, 196};
constexpr UINT kPatternButtons[] = {1098, 1099, 1105, 1106, 1110};

}  // namespace

// ---------------------------------------------------------------- link line

CLinkLinePage::CLinkLinePage(CObject* object) : CBasePage(IDD), m_pObject(object) {
    // What a page without an object shows.
    m_link.LockLength = m_link.FixLength = m_link.RunStep = m_link.CutLength = 0.7;
    m_link.Number = 1;
    m_link.LinkMode = 1;
    m_link.LinkStep = 6.0;
}

LinkLineParams* CLinkLinePage::RecordOf(CObject* object) {
    if (!object) return nullptr;
    if (GetObjectType(object) == kTypeText) {
        auto* text = static_cast<CText*>(object);
        return text->HasLinkLine() ? &text->m_link : nullptr;
    }
    return static_cast<LinkLineParams*>(GetObjectPart(object, kPartLinkLine));
}

BOOL CLinkLinePage::OnInitDialog() {
    m_bPermit = 1;
    m_bCancelling = 0;
    if (const LinkLineParams* record = RecordOf(m_pObject)) m_link = *record;
    for (int i = 0; i < kLengthEdits; ++i) {
        ReplaceDlgItemWithEdit(this, kLengthFields[i].id, m_lengths[i]);
        ApplyFieldLimits(m_lengths[i], kLengthFields[i]);
    }
    CBasePage::OnInitDialog();
    for (int i = 0; i < 5; ++i)
        if (LoadBitmapResource(m_patterns[i], kPatternBitmaps[i]))
            if (auto* b = dynamic_cast<CButton*>(GetDlgItem(static_cast<int>(kPatternButtons[i]))))
                b->SetBitmap(&m_patterns[i]);
    for (const ChoiceField<L>& c : kChoices)
        if (c.look != ChoiceLook::RadioGroup) ShowChoice(this, c.look, c.ids, m_link.*c.value);
    m_spin.SetRange32(kMinNumber, kMaxNumber);
    ApplyFieldLimits(m_number, kNumberField);
    // Only the design being edited greys the trims; without one any machine
    // may come.
    const OutputParams* design = g_pfnActiveOutputParams ? g_pfnActiveOutputParams() : nullptr;
    m_bTrims = !design || MachineTakesCode(*design, kCodeTrim);
    UpdateEnabled();
    return TRUE;
}

void CLinkLinePage::DoDataExchange(CDataExchange* pDX) {
    CBasePage::DoDataExchange(pDX);
    DDX_Control(pDX, kIdNumber, m_number);
    DDX_Control(pDX, kIdNumberSpin, m_spin);
    for (const NumberField<L>& f : kLengthFields) DDX_Text(pDX, f.id, m_link.*f.value);
    DDX_Text(pDX, kIdNumber, m_link.*kNumberField.count);
    for (const ChoiceField<L>& c : kChoices)
        if (c.look == ChoiceLook::RadioGroup) DDX_Radio(pDX, static_cast<int>(c.ids.front()), m_link.*c.value);
}

void CLinkLinePage::UpdateEnabled() {
    for (const EnableRule<L>& rule : kEnableRules) {
        const BOOL on = rule.enabled(m_link, m_bTrims ? 1 : 0) ? TRUE : FALSE;
        for (UINT id : rule.ids)
            if (CWnd* w = GetDlgItem(static_cast<int>(id))) w->EnableWindow(on);
    }
}

BOOL CLinkLinePage::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED) {
        const UINT id = LOWORD(wParam);
        for (const ChoiceField<L>& c : kChoices) {
            const int index = ChoiceIndex(c.ids, id);
            if (index < 0) continue;
            m_link.*c.value = index;
            // A check box clicked again stays checked: the pair is a choice.
            if (c.look != ChoiceLook::RadioGroup) ShowChoice(this, c.look, c.ids, index);
            UpdateEnabled();
            return TRUE;
        }
    }
    return CBasePage::OnCommand(wParam, lParam);
}

void CLinkLinePage::OnOK() {
    CBasePage::OnOK();
    if (LinkLineParams* record = RecordOf(m_pObject)) *record = m_link;
}

void CLinkLinePage::OnReset() {
    // Leaving by Cancel never complains about a value.
    for (CDoubleEdit& e : m_lengths) e.m_bCheckArmed = 0;
    m_number.m_bCheckArmed = 0;
    CBasePage::OnReset();
}

CLinkSheet::CLinkSheet(CWnd* parent, CObject* object)
    : CObjectSheet({kLinkSheetCaption, nullptr, false}, parent, {object, 1, 0}) {
    AddPages<CLinkSheet>(*this, {{PageWhen::Always, [](CLinkSheet& s) -> CPropertyPage& { return s.m_page; },
                                  [](CLinkSheet& s, const SheetContext& c) { s.m_page.m_pObject = c.object; }}});
}

// ---------------------------------------------------------------- colour swatch

void ShowColorSwatch(CButton& button, CBitmap& bitmap, COLORREF colour) {
    constexpr COLORREF kGround = RGB(191, 191, 191);
    constexpr COLORREF kBlack = RGB(0, 0, 0);
    CRect r;
    button.GetWindowRect(&r);
    const int w = r.Width(), h = r.Height();
    button.SetBitmap(nullptr);
    bitmap.DeleteObject();
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    bitmap.CreateCompatibleBitmap(&dc, w, h);
    CBitmap* old = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, w, h, kGround);
    const CRect swatch(4, 4, w - 30, h - 4);
    dc.FillSolidRect(&swatch, colour);
    CBrush black(kBlack);
    dc.FrameRect(&swatch, &black);
    CPen pen(PS_SOLID, 1, kBlack);
    CPen* oldPen = dc.SelectObject(&pen);
    // The arrow: five rows, each one pixel shorter at both ends.
    const int c = h / 2;
    for (int row = 0; row < 5; ++row) {
        dc.MoveTo(w - 20 + row, c - 3 + row);
        dc.LineTo(w - 10 - row, c - 3 + row);
    }
    dc.SelectObject(oldPen);
    dc.SelectObject(old);
    button.SetBitmap(&bitmap);
}

COLORREF ChooseColourFrom(CWnd* owner, COLORREF colour) {
    CColorDialog dialog(colour, CC_FULLOPEN, owner);
    dialog.DoModal();
    // The dialog starts from the colour: Cancel leaves it as it was.
    return dialog.GetColor();
}

// ---------------------------------------------------------------- outline

namespace {
constexpr UINT kIdWidth = 1269;
constexpr UINT kIdOnePixel = 1621;
constexpr UINT kIdWidthRadio = 1622;
constexpr UINT kIdOutlineColour = 1623;
constexpr double kOnePixelWidth = 1.0;
constexpr double kMaxWidth = 9999.0;
constexpr double kWidthSpin = 100.0;
constexpr UINT kIdNoFill = 1618;
constexpr UINT kIdFill = 1619;
constexpr UINT kIdFillColour = 1620;
}  // namespace

BEGIN_MESSAGE_MAP(CGraphOutlinePage, CPropertyPage)
ON_BN_CLICKED(kIdOnePixel, &CGraphOutlinePage::OnOnePixel)
ON_BN_CLICKED(kIdWidthRadio, &CGraphOutlinePage::OnWidth)
ON_BN_CLICKED(kIdOutlineColour, &CGraphOutlinePage::OnChooseColor)
END_MESSAGE_MAP()

CGraphOutlinePage::CGraphOutlinePage(ObjectStyle* style) : CPropertyPage(IDD), m_pStyle(style) {}

void CGraphOutlinePage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, kIdOutlineColour, m_btnColor);
    DDX_Radio(pDX, kIdOnePixel, m_nWidthMode);
    DDX_Text(pDX, kIdWidth, m_dWidth);
}

BOOL CGraphOutlinePage::OnInitDialog() {
    if (m_pStyle) {
        if (m_pStyle->lineWidth > kOnePixelWidth) {
            m_nWidthMode = 1;
            m_dWidth = m_pStyle->lineWidth - kOnePixelWidth;
        } else {
            m_nWidthMode = 0;
        }
        m_crColor = m_pStyle->colour;
    }
    ReplaceDlgItemWithEdit(this, kIdWidth, m_editWidth);
    CPropertyPage::OnInitDialog();
    SetEditLimits(m_editWidth, 0.0, kMaxWidth, kWidthSpin);
    ShowColorSwatch(m_btnColor, m_bmpSwatch, m_crColor);
    m_editWidth.EnableWindow(m_nWidthMode == 1);
    return TRUE;
}

void CGraphOutlinePage::OnOnePixel() {
    m_nWidthMode = 0;
    m_editWidth.EnableWindow(FALSE);
}

void CGraphOutlinePage::OnWidth() {
    m_nWidthMode = 1;
    m_editWidth.EnableWindow(TRUE);
}

void CGraphOutlinePage::OnChooseColor() {
    m_crColor = ChooseColourFrom(this, m_crColor);
    ShowColorSwatch(m_btnColor, m_bmpSwatch, m_crColor);
}

void CGraphOutlinePage::OnOK() {
    UpdateData(TRUE);
    CPropertyPage::OnOK();
    if (!m_pStyle) return;
    m_pStyle->lineWidth = m_nWidthMode != 0 ? m_dWidth + kOnePixelWidth : kOnePixelWidth;
    m_pStyle->colour = m_crColor;
}

// ---------------------------------------------------------------- fill

BEGIN_MESSAGE_MAP(CGraphFillPage, CPropertyPage)
ON_BN_CLICKED(kIdNoFill, &CGraphFillPage::OnNoFill)
ON_BN_CLICKED(kIdFill, &CGraphFillPage::OnFill)
ON_BN_CLICKED(kIdFillColour, &CGraphFillPage::OnChooseColor)
END_MESSAGE_MAP()

CGraphFillPage::CGraphFillPage(ObjectStyle* style) : CPropertyPage(IDD), m_pStyle(style) {}

void CGraphFillPage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, kIdFillColour, m_btnColor);
    DDX_Radio(pDX, kIdNoFill, m_nFillMode);
}

BOOL CGraphFillPage::OnInitDialog() {
    if (m_pStyle) {
        m_nFillMode = m_pStyle->filled;
        m_crColor = m_pStyle->fillColour;
    }
    CPropertyPage::OnInitDialog();
    ShowColorSwatch(m_btnColor, m_bmpSwatch, m_crColor);
    m_btnColor.EnableWindow(m_nFillMode == 1);
    return TRUE;
}

void CGraphFillPage::OnNoFill() {
    m_nFillMode = 0;
    m_btnColor.EnableWindow(FALSE);
}

void CGraphFillPage::OnFill() {
    m_nFillMode = 1;
    m_btnColor.EnableWindow(TRUE);
}

void CGraphFillPage::OnChooseColor() {
    m_crColor = ChooseColourFrom(this, m_crColor);
    ShowColorSwatch(m_btnColor, m_bmpSwatch, m_crColor);
}

void CGraphFillPage::OnOK() {
    UpdateData(TRUE);
    CPropertyPage::OnOK();
    if (!m_pStyle) return;
    m_pStyle->filled = m_nFillMode;
    m_pStyle->fillColour = m_crColor;
}
