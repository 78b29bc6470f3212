/*
 * Edits the sizes, styles, colours and function codes of the sequin kinds on working copies, which
 * SaveSettings hands to the globals. m_settings keeps a separate record per style, while m_values
 * holds what the edits show; the style combo decides which record a shown value comes from and
 * goes back to. A style change runs from OnCommand through RefreshKind, which loads the values, to
 * EnableKindEdits. Typing runs through OnEditChanged straight into m_settings. Because showing
 * values raises change messages too, m_nQuiet and m_bStylesTaken hold that handler back during
 * setup and display.
 */
#include "document/drawingdoc.h"
#include "foundation/colors.h"
#include "foundation/restext.h"
#include "platform/win/dialogs/colordialog.h"
#include "platform/win/dialogs/ddx.h"
#include "stitch/needledraw.h"
#include "ui/sheets/sequinpages.h"
#include "view/drawingview.h"

#include <QImage>

namespace {
// Per kind: style combo, then the edits of Field order, then the colour button.
constexpr int kKindIds[kSequinKinds][7] = {
    {5259, 1019, 1018, 1027, 1026, 1028, 1077}, {5262, 1022, 1021, 1034, 1029, 1035, 1078},
    {5263, 1023, 1020, 1037, 1036, 1038, 1079}, {5264, 1025, 1024, 1040, 1039, 1041, 1080},
    {5265, 1031, 1030, 1043, 1042, 1044, 1081}, {5266, 1033, 1032, 1046, 1045, 1047, 1082},
};
constexpr int kColorColumn = 6;
constexpr int kCodeComboIds[5] = {5283, 5285, 5286, 5287, 5288};
// The first two are also the last two entries of kCodeComboIds, the combos of codes C and D: they
// are filled but hidden, so those codes stay as read from the globals.
constexpr int kHiddenIds[] = {5287, 5288, 5290, 5291};
constexpr UINT kIdDefaultColors = 5260;
constexpr UINT kIdLoadSystemDefaults = 5268;
constexpr UINT kIdsSequinOne = 702;
constexpr UINT kIdsFirstStyle = 729;  // 729 to 732: styles 0 to 3
// The fourth style text is recognised by StyleFromText but is not put into the combos.
constexpr int kOfferedStyles = 3;
constexpr int kModeItems = 3;
constexpr COLORREF kButtonGrey = RGB(191, 191, 191);
constexpr COLORREF kBlue = RGB(0, 0, 255);

struct Limits {
    double minimum, maximum;
};
// Indexed by Field: inner, outer, shortest, height, width, in millimetres like the values shown.
constexpr Limits kFieldLimits[CSequinParaPage::kFieldCount] = {{0.1, 29.0}, {3.0, 30.0}, {0.1, 6.0}, {0.1, 10.0},
                                                               {0.1, 10.0}};
constexpr double kEditStep = 0.1;
constexpr int kEditDecimals = 2;

// "亮片(1)" without its "(1)".
CString SequinWord() {
    CString text = LoadResString(kIdsSequinOne, 0);
    // Cuts from the end inwards, so the order of the three characters matters. A character goes
    // only when it is the last one; a text with another ending stays whole.
    for (char c : {')', '1', '('})
        if (!text.IsEmpty() && text[text.GetLength() - 1] == c) text = text.Left(text.GetLength() - 1);
    return text;
}

// The style a combo shows, -1 when its text is none of the style texts.
int ComboStyle(CComboBox& combo, int& selection) {
    selection = combo.GetCurSel();
    // With nothing selected the first item counts as selected, so the callers can store the
    // selection without checking for -1. The count is tested before the text is read because an
    // empty combo has no item 0.
    if (selection < 0 || selection >= combo.GetCount()) selection = 0;
    CString text;
    if (combo.GetCount() > 0) combo.GetLBText(selection, text);
    return CSequinParaPage::StyleFromText(text);
}
}  // namespace

CSequinParaPage::CSequinParaPage() : CBasePage(IDD) {
    m_settings = g_SequinSettings;
    // Converts the copy, not the global, which stays in design units until SaveSettings.
    SequinSettings::ConvertUnits(m_settings, true);
    // An implausible copy is kept as it is: the edits clamp what they show.
    SequinSettings::SetDefaults(m_defaults);
    // Fills all shown fields but the outer diameter, which TakeDropValues leaves alone; the next
    // line adds it from the drop's own record. For the two ring styles RefreshKind later replaces
    // it.
    TakeDropValues();
    for (int k = 0; k < kSequinKinds; ++k) m_values[k][kOuter] = m_settings.drops[k].dOutBEDiameter;
    m_codes = g_SequinFunctionCodes;
}

int CSequinParaPage::StyleFromText(const CString& text) {
    for (int s = 0; s <= kSequinSquare; ++s)
        if (text == LoadResString(kIdsFirstStyle + s, 0)) return s;
    return -1;
}

void CSequinParaPage::DoDataExchange(CDataExchange* pDX) {
    CBasePage::DoDataExchange(pDX);
    for (int k = 0; k < kSequinKinds; ++k) {
        DDX_Control(pDX, kKindIds[k][0], m_styleCombos[k]);
        // The exchange reaches m_values, not m_settings. Field f sits in column 1 + f because
        // column 0 is the style combo, so the id table and the Field enum must keep the same
        // order.
        for (int f = 0; f < kFieldCount; ++f) DDX_Text(pDX, kKindIds[k][1 + f], m_values[k][f]);
    }
    for (int i = 0; i < 5; ++i) DDX_Control(pDX, kCodeComboIds[i], m_codeCombos[i]);
}

void CSequinParaPage::ShowValues() {
    // A counter rather than a flag, since this also runs inside sections that are already quiet,
    // such as the one in RefreshKind; a flag would be cleared too early there.
    ++m_nQuiet;
    UpdateData(FALSE);
    --m_nQuiet;
}

BOOL CSequinParaPage::OnInitDialog() {
    m_bStylesTaken = false;
    // Filling the controls sends EN_CHANGE, which would otherwise be taken for typing and stored.
    ++m_nQuiet;
    CBasePage::OnInitDialog();
    for (int k = 0; k < kSequinKinds; ++k) PaintColorButton(k);
    for (int k = 0; k < kSequinKinds; ++k) {
        for (int f : {kInner, kOuter}) {
            SetUpGeneralEdit(this, kKindIds[k][1 + f], m_edits[k][f], kFieldLimits[f].minimum, kFieldLimits[f].maximum,
                             kEditStep, kEditDecimals, &m_values[k][f]);
        }
    }
    m_codes = g_SequinFunctionCodes;
    // The combos must be filled before a selection is set, and the selections must be set before
    // RepairAndRefresh, which reads each style back from its combo's text.
    FillComboBoxes();
    // A style beyond the offered ones selects item 0, and RefreshKind then writes that item's
    // style into m_settings.
    for (int k = 0; k < kSequinKinds; ++k)
        m_styleCombos[k].SetCurSel(m_settings.styles[k] >= kOfferedStyles ? 0 : m_settings.styles[k]);
    --m_nQuiet;
    RepairAndRefresh();
    if (m_codes.mode < SequinFunctionCodes::kFirstMode || m_codes.mode > SequinFunctionCodes::kLastMode)
        m_codes.mode = SequinFunctionCodes::kFirstMode;
    const int modeItem = m_codes.mode - SequinFunctionCodes::kFirstMode;
    // A valid mode past the three listed items leaves the combo without a selection, and m_codes
    // keeps that mode until the user picks another.
    m_codeCombos[0].SetCurSel(modeItem < kModeItems ? modeItem : -1);
    const int codes[4] = {m_codes.codeA, m_codes.codeB, m_codes.codeC, m_codes.codeD};
    for (int i = 0; i < 4; ++i) m_codeCombos[1 + i].SetCurSel(SequinKindOfCode(codes[i]));
    return TRUE;
}

void CSequinParaPage::FillComboBoxes() {
    const CString word = SequinWord();
    const char* const modeTexts[kModeItems][2] = {{"1. 0", "A"}, {"2. 1", "B"}, {"3. 2", "A+B"}};
    m_codeCombos[0].ResetContent();
    // With the word "亮片" the first item reads "1. 0空跳:亮片A".
    for (const auto& m : modeTexts) m_codeCombos[0].AddString(CString(m[0]) + "空跳:" + word + m[1]);
    for (int i = 1; i < 5; ++i) {
        m_codeCombos[i].ResetContent();
        for (int k = 1; k <= kSequinKinds; ++k) {
            CString item;
            item.Format("%s%d", static_cast<const char*>(word), k);
            m_codeCombos[i].AddString(item);
        }
    }
    for (int id : kHiddenIds) {
        if (CWnd* w = GetDlgItem(id)) {
            w->ShowWindow(SW_HIDE);
            w->EnableWindow(FALSE);
        }
    }
    for (CComboBox& c : m_styleCombos) {
        c.ResetContent();
        for (int s = 0; s < kOfferedStyles; ++s) c.AddString(LoadResString(kIdsFirstStyle + s, 0));
    }
}

void CSequinParaPage::RepairAndRefresh() {
    // An inner diameter of exactly 0 marks a record as unset, and the whole record is replaced,
    // not just the diameter. The drops come before ShowKindValues and the eccentric rings before
    // RefreshKind, because those calls copy from them.
    for (int k = 0; k < kSequinKinds; ++k)
        if (m_settings.drops[k].dInnerDiameter == 0.0) m_settings.drops[k] = m_defaults.drops[k];
    ShowKindValues();
    for (int k = 0; k < kSequinKinds; ++k)
        if (m_settings.eccentric[k].dInnDm == 0.0) m_settings.eccentric[k] = m_defaults.eccentric[k];
    for (int k = 0; k < kSequinKinds; ++k) RefreshKind(k, true);
    // From here on typing is stored. Earlier, m_styleNumber would not yet hold the shown styles
    // and a value could land in the record of the wrong style.
    m_bStylesTaken = true;
    for (int k = 0; k < kSequinKinds; ++k) EnableKindEdits(k);
}

void CSequinParaPage::ShowKindValues() {
    TakeDropValues();
    ShowValues();
}

void CSequinParaPage::TakeDropValues() {
    for (int k = 0; k < kSequinKinds; ++k) {
        const SequinDropParams& d = m_settings.drops[k];
        m_values[k][kInner] = d.dInnerDiameter;
        m_values[k][kShortest] = d.dLenthNarrow;
        m_values[k][kHeight] = d.dHeight;
        m_values[k][kWidth] = d.dWidth;
    }
}

void CSequinParaPage::RefreshKind(int kind, bool init) {
    int selection = 0;
    // The style comes from the item's text and the selection is kept beside it. A text that
    // matches no style is treated as the standard ring.
    int style = ComboStyle(m_styleCombos[kind], selection);
    if (style < 0) style = kSequinStandardRing;
    m_styleIndex[kind] = selection;
    m_styleNumber[kind] = static_cast<BYTE>(selection);
    double* shown = m_values[kind];
    const SequinKindSize& ring = m_settings.standard[kind];
    const EccentricRingParams& ecc = m_settings.eccentric[kind];
    const SequinDropParams& drop = m_settings.drops[kind];
    switch (style) {
    case kSequinStandardRing:
        shown[kInner] = ring.innerDiameter;
        shown[kOuter] = ring.outerDiameter;
        // The standard ring has no shortest width of its own, so the eccentric ring's is shown, in
        // an edit that EnableKindEdits disables.
        shown[kShortest] = ecc.dLNarw;
        break;
    case kSequinEccentricRing:
        shown[kInner] = ecc.dInnDm;
        shown[kOuter] = ecc.dOutDm;
        shown[kShortest] = ecc.dLNarw;
        break;
    // A drop has no outer diameter: the value shown last stays in its disabled edit.
    case kSequinEccentricDrop:
        shown[kInner] = drop.dInnerDiameter;
        shown[kShortest] = drop.dLenthNarrow;
        break;
    default: break;
    }
    if (style <= kSequinEccentricDrop) m_settings.styles[kind] = static_cast<BYTE>(style);
    ShowValues();
    if (init) {
        ++m_nQuiet;
        SequinDropParams& d = m_settings.drops[kind];
        const Limits& h = kFieldLimits[kHeight];
        // Height and width are tied to the drop's own fields, whereas the other edits are tied to
        // m_values. That is why both are copied into the shown values afterwards, before the final
        // ShowValues.
        SetUpGeneralEdit(this, kKindIds[kind][1 + kHeight], m_edits[kind][kHeight], h.minimum, h.maximum, kEditStep,
                         kEditDecimals, &d.dHeight);
        SetUpGeneralEdit(this, kKindIds[kind][1 + kWidth], m_edits[kind][kWidth], h.minimum, h.maximum, kEditStep,
                         kEditDecimals, &d.dWidth);
        shown[kHeight] = d.dHeight;
        shown[kWidth] = d.dWidth;
        const Limits& s = kFieldLimits[kShortest];
        SetUpGeneralEdit(this, kKindIds[kind][1 + kShortest], m_edits[kind][kShortest], s.minimum, s.maximum,
                         kEditStep, kEditDecimals, &shown[kShortest]);
        --m_nQuiet;
    }
    ShowValues();
}

void CSequinParaPage::EnableKindEdits(int kind) {
    int selection = 0;
    const int style = ComboStyle(m_styleCombos[kind], selection);
    if (style < 0) return;
    m_styleIndex[kind] = selection;
    m_styleNumber[kind] = static_cast<BYTE>(selection);
    // The table below has rows for styles 0 to 2 only; style 3 would index past its end.
    if (style == kSequinSquare) return;
    // inner, outer, shortest, height, width
    static constexpr bool kEnabled[3][kFieldCount] = {
        {true, true, false, false, false}, {true, true, true, false, false}, {true, false, true, true, true}};
    for (int f = 0; f < kFieldCount; ++f)
        if (CWnd* w = GetDlgItem(kKindIds[kind][1 + f])) w->EnableWindow(kEnabled[style][f]);
    ShowValues();
}

void CSequinParaPage::OnEditChanged(int kind, int field) {
    // Passes only what the user types, once the styles are known.
    if (m_nQuiet || !m_bStylesTaken) return;
    double v = 0.0;
    // Text that is no number, as can occur halfway through typing, leaves the last stored value in
    // place.
    if (!stitchora::win::ParseDouble(GetDlgItem(kKindIds[kind][1 + field])->GetWindowText().c_str(), v)) return;
    // ShowValues rewrites the edits of all kinds from m_values, so without this a later refresh
    // would bring back the old number.
    m_values[kind][field] = v;
    SequinKindSize& ring = m_settings.standard[kind];
    EccentricRingParams& ecc = m_settings.eccentric[kind];
    SequinDropParams& drop = m_settings.drops[kind];
    // Kinds 2 to 6 keep their eccentric ring the size of their standard one.
    const bool followsRing = kind > 0;
    const int style = m_styleNumber[kind];
    // A diameter goes to the record of the style; a drop has no outer one.
    auto diameter = [&](double& ringValue, double& eccentricValue, double* dropValue) {
        // Typing 5 as the outer diameter of a standard ring sets both ring records to 5 for kind
        // index 2, but only the standard one for index 0. Typing on an eccentric ring never
        // changes the standard one.
        if (style == kSequinStandardRing) {
            ringValue = v;
            if (followsRing) eccentricValue = v;
        } else if (style == kSequinEccentricRing) {
            eccentricValue = v;
        } else if (dropValue) {
            *dropValue = v;
        }
    };
    switch (field) {
    case kInner: diameter(ring.innerDiameter, ecc.dInnDm, &drop.dInnerDiameter); break;
    case kOuter: diameter(ring.outerDiameter, ecc.dOutDm, nullptr); break;
    case kShortest:
        // On a standard ring the value is not stored, since the number shown there belongs to the
        // eccentric ring.
        if (style == kSequinEccentricRing) ecc.dLNarw = v;
        else if (style == kSequinEccentricDrop) drop.dLenthNarrow = v;
        break;
    case kHeight: drop.dHeight = v; break;
    case kWidth: drop.dWidth = v; break;
    default: break;
    }
}

void CSequinParaPage::PaintColorBitmap(CBitmap& bitmap, COLORREF color, int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    auto rgb = [](COLORREF c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); };
    image.fill(rgb(kButtonGrey));
    const QRgb black = qRgb(0, 0, 0);
    auto put = [&](int x, int y, QRgb c) {
        // Clips to the image, so a very small button cannot cause writes outside it.
        if (x >= 0 && y >= 0 && x < w && y < h) image.setPixel(x, y, c);
    };
    // The swatch spans (3, 4) to (w / 2 + 4, h - 4), the end excluded.
    const int left = 3, top = 4, right = w / 2 + 4, bottom = h - 4;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            put(x, y, x == left || x == right - 1 || y == top || y == bottom - 1 ? black : rgb(color));
    // At 60 × 24 pixels the swatch covers columns 3 to 33 and rows 4 to 19; the arrow is centred
    // on column 45 in rows 9 to 12, with widths of 8, 6, 4 and 2 pixels.
    const int cx = 3 * w / 4;
    for (int row = 0; row < 4; ++row) {
        const int half = 4 - row;
        for (int x = cx - half; x < cx + half; ++x) put(x, h / 2 - 3 + row, black);
    }
    bitmap.DeleteObject();
    bitmap.CreateFromImage(image);
}

void CSequinParaPage::PaintColorButton(int kind) {
    auto* button = static_cast<CButton*>(GetDlgItem(kKindIds[kind][kColorColumn]));
    if (!button) return;
    CRect r;
    button->GetClientRect(&r);
    // The button lets go of the old bitmap first, because PaintColorBitmap deletes it. The new one
    // lives in a member, so it outlasts this call while the button shows it.
    button->SetBitmap(nullptr);
    PaintColorBitmap(m_colorBitmaps[kind], m_settings.colors[kind], r.Width(), r.Height());
    button->SetBitmap(&m_colorBitmaps[kind]);
}

void CSequinParaPage::OnChooseColor(int kind) {
    CColorDialog dialog(m_settings.colors[kind], CC_FULLOPEN, this);
    if (dialog.DoModal() != IDOK) return;
    m_settings.colors[kind] = dialog.GetColor();
    PaintColorButton(kind);
}

void CSequinParaPage::OnDefaultColors() {
    // Blue sequins vanish on a black design background: they become yellow.
    CDrawingView* view = GetActiveDrawingView();
    CDrawingDoc* doc = view ? view->GetDrawingDoc() : nullptr;
    // Without an active view or document the background counts as not black and the colours become
    // blue.
    const bool black = doc && doc->m_header.m_window.color == 0;
    for (int k = 0; k < kSequinKinds; ++k) {
        m_settings.colors[k] = black ? InvertColor(kBlue) : kBlue;
        PaintColorButton(k);
    }
}

void CSequinParaPage::OnLoadSystemDefaults() {
    m_bReloading = true;
    SequinSettings::SetDefaults(m_defaults);
    // The user's colours are carried into the defaults before the whole block is replaced, so
    // loading defaults does not reset them.
    for (int k = 0; k < kSequinKinds; ++k) m_defaults.colors[k] = m_settings.colors[k];
    m_settings = m_defaults;
    ShowKindValues();
    // The combos have not moved, so each kind keeps its selected style: RefreshKind writes it over
    // the default style and shows the default sizes for it. The function codes are not touched.
    for (int k = 0; k < kSequinKinds; ++k) RefreshKind(k, false);
    m_bReloading = false;
}

void CSequinParaPage::OnCodeChanged(int combo) {
    const int selection = m_codeCombos[combo].GetCurSel();
    if (combo == 0) {
        // The selection is an offset from the first mode: item 2 gives kFirstMode + 2. No
        // selection or one out of range gives the first mode.
        m_codes.mode = selection >= 1 && selection <= SequinFunctionCodes::kLastMode - SequinFunctionCodes::kFirstMode
                           ? SequinFunctionCodes::kFirstMode + selection
                           : SequinFunctionCodes::kFirstMode;
        return;
    }
    // Item n stands for kind n + 1 and stores that kind's code; without a valid selection the
    // first kind's code is used.
    const int code = selection >= 0 && selection < kSequinKinds ? kSequinKindCodes[selection] : kSequinKindCodes[0];
    int* codes[4] = {&m_codes.codeA, &m_codes.codeB, &m_codes.codeC, &m_codes.codeD};
    *codes[combo - 1] = code;
}

BOOL CSequinParaPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const WORD code = HIWORD(wParam);
    for (int k = 0; k < kSequinKinds; ++k) {
        if (id == kKindIds[k][0] && code == CBN_SELCHANGE) {
            // The values are loaded before the edits are enabled, and RefreshKind gets false
            // because the edits were already set up when the page opened.
            RefreshKind(k, false);
            EnableKindEdits(k);
            return TRUE;
        }
        for (int f = 0; f < kFieldCount; ++f) {
            if (id == kKindIds[k][1 + f] && code == EN_CHANGE) {
                OnEditChanged(k, f);
                return TRUE;
            }
        }
        if (id == kKindIds[k][kColorColumn] && code == BN_CLICKED) {
            OnChooseColor(k);
            return TRUE;
        }
    }
    for (int i = 0; i < 5; ++i) {
        if (id == kCodeComboIds[i] && code == CBN_SELCHANGE) {
            OnCodeChanged(i);
            return TRUE;
        }
    }
    if (id == static_cast<int>(kIdDefaultColors) && code == BN_CLICKED) {
        OnDefaultColors();
        return TRUE;
    }
    if (id == static_cast<int>(kIdLoadSystemDefaults) && code == BN_CLICKED) {
        OnLoadSystemDefaults();
        return TRUE;
    }
    return CBasePage::OnCommand(wParam, lParam);
}

void CSequinParaPage::SaveSettings() {
    // A page that was never opened has no controls to read. The sizes saved below come from
    // m_settings, which OnEditChanged keeps up to date.
    if (GetSafeHwnd()) UpdateData(TRUE);
    g_SequinFunctionCodes = m_codes;
    g_SequinSettings = m_settings;
    // Only the global is converted; the working copy stays in millimetres, so saving again starts
    // from the right unit.
    SequinSettings::ConvertUnits(g_SequinSettings, false);
}
