/*
 * Edits one colour as three components, either red, green, blue or hue, lightness, saturation,
 * kept in step across scroll bars, numeric edits, the component fields and m_color. A bar movement
 * enters through OnHScroll and a typed number through OnEditChanged; both store the component,
 * convert HLS to RGB where needed and end in ColourFromComponents, which sets m_color and the
 * swatch. The radio button handlers convert the components and relabel the controls.
 * m_nChangeHandling keeps the program's own writes to the edits from coming back as user input,
 * and it is first set when OnInitDialog has finished its set-up.
 */
#include "ui/threads/threadeditdlg.h"

#include <algorithm>

#include "foundation/restext.h"
#include "foundation/units.h"
#include "platform/win/controls/controls.h"
#include "platform/win/controls/ctrlmsg.h"
#include "platform/win/dialogs/ddx.h"

namespace {

constexpr UINT kIdBlueLabel = 3554;        // "蓝色(B)"
constexpr UINT kIdGreenLabel = 3555;       // "绿色(G)"
constexpr UINT kIdRedLabel = 3556;         // "红色(R)"
constexpr UINT kIdSaturationLabel = 3557;  // "饱和度(S)"
constexpr UINT kIdLightnessLabel = 3558;   // "亮度(L)"
constexpr UINT kIdHueLabel = 3559;         // "色彩(H)"
constexpr UINT kIdColourOnlyCaption = 4204;  // "调试颜色"
// Index i means the same component in all three arrays: red, green, blue in RGB, or hue,
// lightness, saturation in HLS.
constexpr int kBarIds[3] = {1163, 1164, 1165};
constexpr int kEditIds[3] = {1383, 1384, 1385};
constexpr int kLabelIds[3] = {1123, 1124, 1125};
// The widest range a bar can have, that of hue; a bar with a shorter range cuts the position down
// itself.
constexpr int kScrollLimit = 360;

// The window size of the full form and the height where the colour-only
// form ends, measured when the dialog is first shown in a run.
struct FormSizes {
    bool measured = false;
    CSize full;
    int colourOnlyHeight = 0;
};
FormSizes g_sizes;

// Gives one channel for hue angle x: it rises from m1 to m2 over 0..60, holds m2 up to 180, falls
// back by 240 and then stays at m1. With m1 = 0 and m2 = 1, both x = 30 and x = 210 give 0.5. One
// wrap is enough, because callers shift a hue of 0..360 by at most 120 either way.
float HueValue(float m1, float m2, float x) {
    if (x > 360.0f) x -= 360.0f;
    if (x < 0.0f) x += 360.0f;
    if (x < 60.0f) return m1 + (m2 - m1) * x * 0.016666668f;
    if (x <= 180.0f) return m2;
    if (x < 240.0f) return m1 + (m2 - m1) * (240.0f - x) * 0.016666668f;
    return m1;
}

}  // namespace

HlsColour RgbToHls(int red, int green, int blue) {
    const float r = static_cast<float>(red) * 0.003921569f;
    const float g = static_cast<float>(green) * 0.003921569f;
    const float b = static_cast<float>(blue) * 0.003921569f;
    const float mx = std::max({r, g, b}), mn = std::min({r, g, b});
    const float l = (mx + mn) * 0.5f;
    float h = 0.0f, s = 0.0f;
    // A grey has no spread between its channels, so hue and saturation stay 0; this also keeps
    // black and white from dividing zero by zero below.
    if (mx != mn) {
        const float d = mx - mn;
        s = l <= 0.5f ? d / (mx + mn) : d / (2.0f - mx - mn);
        // The strongest channel picks the third of the colour circle, centred on 0, 120 or 240
        // degrees. Pure blue gives 4 * 60 = 240. Red 255, green 0, blue 128 gives about -30.1,
        // which the wrap turns into 329 after truncation.
        if (r == mx) h = (g - b) / d;
        else if (g == mx) h = 2.0f + (b - r) / d;
        else h = 4.0f + (r - g) / d;
        h *= 60.0f;
        if (h < 0.0f) h += 360.0f;
    }
    return {static_cast<int>(h), static_cast<int>(l * 100.0f), static_cast<int>(s * 100.0f)};
}

// Truncation here and in RgbToHls means that a round trip can lose a step: grey 128 has lightness
// 50, and 50 comes back as 127.
void HlsToRgb(const HlsColour& hls, int& red, int& green, int& blue) {
    const float h = static_cast<float>(hls.hue);
    const float l = static_cast<float>(hls.lightness) * 0.01f;
    const float s = static_cast<float>(hls.saturation) * 0.01f;
    const float m2 = l <= 0.5f ? l * (1.0f + s) : l + s - l * s;
    const float m1 = 2.0f * l - m2;
    float r = l, g = l, b = l;
    if (s != 0.0f) {
        // The three channels read the same curve a third of a circle apart, so red leads green by
        // 120 degrees and blue trails it by 120.
        r = HueValue(m1, m2, h + 120.0f);
        g = HueValue(m1, m2, h);
        b = HueValue(m1, m2, h - 120.0f);
    }
    red = static_cast<int>(r * 255.0f);
    green = static_cast<int>(g * 255.0f);
    blue = static_cast<int>(b * 255.0f);
}

BEGIN_MESSAGE_MAP(CThreadEditDlg, CDialog)
ON_EN_CHANGE(1383, &CThreadEditDlg::OnEdit1Changed)
ON_EN_CHANGE(1384, &CThreadEditDlg::OnEdit2Changed)
ON_EN_CHANGE(1385, &CThreadEditDlg::OnEdit3Changed)
ON_BN_CLICKED(1108, &CThreadEditDlg::OnRgbClicked)
ON_BN_CLICKED(1157, &CThreadEditDlg::OnHlsClicked)
END_MESSAGE_MAP()

CThreadEditDlg::CThreadEditDlg(CWnd* pParent) : CDialog(IDD, pParent) {
    // The base OnInitDialog writes these to the label controls through DoDataExchange, before
    // SetLabels puts in the ones for the chosen colour space.
    m_labels[0] = LoadResString(kIdRedLabel, 0);
    m_labels[1] = LoadResString(kIdGreenLabel, 0);
    m_labels[2] = LoadResString(kIdBlueLabel, 0);
}

void CThreadEditDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kIdCode, m_strCode);
    DDX_Text(pDX, kIdBrand, m_strBrand);
    DDX_Text(pDX, kIdExplain, m_strExplain);
    DDX_Text(pDX, kIdNumber, m_nNumber);
    DDX_Radio(pDX, kIdRgb, m_nColorSpace);
    for (int i = 0; i < 3; ++i) DDX_Text(pDX, kLabelIds[i], m_labels[i]);
    // The numeric edits take part once they stand in their places.
    if (m_edits[0].GetSafeHwnd())
        for (int i = 0; i < 3; ++i) DDX_Text(pDX, kEditIds[i], m_values[i]);
}

// Yields null when the control is not a scroll bar. OnHScroll compares the result with the bar it
// was sent, so both must be the same object.
CScrollBar* CThreadEditDlg::Bar(int i) { return DYNAMIC_DOWNCAST(CScrollBar, GetDlgItem(kBarIds[i])); }

BOOL CThreadEditDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (m_nForm == 0) SetWindowText(LoadResString(kIdColourOnlyCaption, 0));
    ShowColourSwatch(this, kIdSwatch, m_swatch, m_color);

    if (!g_sizes.measured) {
        CRect window, frame;
        GetWindowRect(&window);
        g_sizes.full = window.Size();
        // The full height stands in if the form-end control is absent. Otherwise the short form
        // runs from the window's top to that control's top: tops at 100 and 420 give a height of
        // 320.
        g_sizes.colourOnlyHeight = window.Height();
        if (CWnd* end = GetDlgItem(kIdFormEnd)) {
            end->GetWindowRect(&frame);
            g_sizes.colourOnlyHeight = frame.top - window.top;
        }
        g_sizes.measured = true;
    }
    const int height = m_nForm ? g_sizes.full.cy : g_sizes.colourOnlyHeight;
    CRect at;
    GetWindowRect(&at);
    MoveWindow(at.left, at.top, g_sizes.full.cx, height);
    for (int id : {kIdDensity, kIdCode, kIdBrand, kIdExplain})
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(m_nForm ? TRUE : FALSE);
    // The number is the thread's place in the caller's table, so it is shown but not editable in
    // either form.
    if (CWnd* w = GetDlgItem(kIdNumber)) w->EnableWindow(FALSE);

    if (m_nForm)
        if (auto* density = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(kIdDensity))) {
            for (const char* letter : {"A", "B", "C", "D"}) density->AddString(letter);
            // The search covers the whole list. Without a match nothing is selected, and OnOK then
            // leaves m_strDensity as the caller set it.
            density->SelectString(-1, m_strDensity);
        }

    for (int i = 0; i < 3; ++i) {
        ReplaceDlgItemWithEdit(this, kEditIds[i], m_edits[i]);
        m_edits[i].m_dSpinStep = 1.0;
    }
    // The caller's m_color is the starting point; component values set before DoModal are
    // overwritten here.
    m_red = GetRValue(m_color);
    m_green = GetGValue(m_color);
    m_blue = GetBValue(m_color);
    if (m_nColorSpace == 1) {
        const HlsColour hls = RgbToHls(m_red, m_green, m_blue);
        m_hue = hls.hue;
        m_lightness = hls.lightness;
        m_saturation = hls.saturation;
    }
    SetLabels(m_nColorSpace == 1);
    ShowComponents(m_nColorSpace == 1);
    // From here on OnEditChanged reacts. Set earlier, it would take half-filled edits for typed
    // values and change the colour.
    m_nChangeHandling = 1;
    return TRUE;
}

void CThreadEditDlg::SetLabels(bool hls) {
    const UINT ids[3] = {hls ? kIdHueLabel : kIdRedLabel, hls ? kIdLightnessLabel : kIdGreenLabel,
                         hls ? kIdSaturationLabel : kIdBlueLabel};
    for (int i = 0; i < 3; ++i) {
        m_labels[i] = LoadResString(ids[i], 0);
        SetDlgItemText(kLabelIds[i], m_labels[i]);
    }
}

// The order hue, lightness, saturation must match SetLabels, OnHScroll and OnEditChanged.
void CThreadEditDlg::ShowComponents(bool hls) {
    const int values[3] = {hls ? m_hue : m_red, hls ? m_lightness : m_green, hls ? m_saturation : m_blue};
    const int maxima[3] = {hls ? 360 : 255, hls ? 100 : 255, hls ? 100 : 255};
    for (int i = 0; i < 3; ++i) {
        if (CScrollBar* bar = Bar(i)) {
            // A bar without a page reaches its whole range.
            bar->SetPageSize(0);
            // The range goes first, because a position is confined to the current range: green 200
            // set while the bar still ended at 100 would stop at 100.
            bar->SetScrollRange(0, maxima[i]);
            bar->SetScrollPos(values[i]);
        }
    }
    // Saved and restored rather than set to 1, since OnInitDialog calls this while handling is
    // still off.
    const int handling = m_nChangeHandling;
    m_nChangeHandling = 0;
    for (int i = 0; i < 3; ++i) {
        m_edits[i].SetLimits(0.0, maxima[i], 0);
        m_edits[i].SetInt(values[i]);
        m_values[i] = values[i];
    }
    m_nChangeHandling = handling;
}

void CThreadEditDlg::ColourFromComponents() {
    m_color = RGB(m_red & 0xFF, m_green & 0xFF, m_blue & 0xFF);
    ShowColourSwatch(this, kIdSwatch, m_swatch, m_color);
}

void CThreadEditDlg::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    int which = -1;
    for (int i = 0; i < 3; ++i)
        if (pScrollBar && pScrollBar == Bar(i)) which = i;
    if (which < 0) {
        CDialog::OnHScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    int pos = pScrollBar->GetScrollPos();
    switch (nSBCode) {
    case SB_LINELEFT: pos -= 1; break;
    case SB_LINERIGHT: pos += 1; break;
    case SB_PAGELEFT: pos -= 10; break;
    case SB_PAGERIGHT: pos += 10; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: pos = static_cast<int>(nPos); break;
    case SB_LEFT: pos = 0; break;
    case SB_RIGHT: pos = kScrollLimit; break;
    default: break;
    }
    // The bar narrows the position further to its own range, which is why it is read back below.
    // SB_RIGHT on a red bar asks for 360 and reads back 255.
    pScrollBar->SetScrollPos(std::clamp(pos, 0, kScrollLimit));
    const int p[3] = {Bar(0)->GetScrollPos(), Bar(1)->GetScrollPos(), Bar(2)->GetScrollPos()};
    if (m_nColorSpace == 0) {
        m_red = p[0];
        m_green = p[1];
        m_blue = p[2];
    } else {
        m_hue = p[0];
        m_lightness = p[1];
        m_saturation = p[2];
        HlsToRgb({m_hue, m_lightness, m_saturation}, m_red, m_green, m_blue);
    }
    const int handling = m_nChangeHandling;
    m_nChangeHandling = 0;
    for (int i = 0; i < 3; ++i) {
        m_edits[i].SetInt(p[i]);
        m_values[i] = p[i];
    }
    m_nChangeHandling = handling;
    ColourFromComponents();
}

void CThreadEditDlg::OnEditChanged(int i) {
    // Returns at once for changes that the dialog itself makes to an edit.
    if (!m_nChangeHandling) return;
    m_nChangeHandling = 0;
    m_values[i] = m_edits[i].GetWindowDouble();
    const int v = RoundToNearest(m_values[i]);
    if (CScrollBar* bar = Bar(i)) bar->SetScrollPos(v);
    if (m_nColorSpace == 0) {
        (i == 0 ? m_red : i == 1 ? m_green : m_blue) = v;
    } else {
        (i == 0 ? m_hue : i == 1 ? m_lightness : m_saturation) = v;
        HlsToRgb({m_hue, m_lightness, m_saturation}, m_red, m_green, m_blue);
    }
    ColourFromComponents();
    m_nChangeHandling = 1;
}

void CThreadEditDlg::OnHlsClicked() {
    SetLabels(true);
    if (m_nColorSpace == 0) {
        // The bars must be read before ShowComponents gives them the HLS ranges and positions.
        // When HLS is already active this is skipped, as the bars then hold no RGB values.
        m_red = Bar(0)->GetScrollPos();
        m_green = Bar(1)->GetScrollPos();
        m_blue = Bar(2)->GetScrollPos();
        const HlsColour hls = RgbToHls(m_red, m_green, m_blue);
        m_hue = hls.hue;
        m_lightness = hls.lightness;
        m_saturation = hls.saturation;
        ShowComponents(true);
    }
    m_nColorSpace = 1;
}

void CThreadEditDlg::OnRgbClicked() {
    SetLabels(false);
    if (m_nColorSpace == 1) {
        m_hue = Bar(0)->GetScrollPos();
        m_lightness = Bar(1)->GetScrollPos();
        m_saturation = Bar(2)->GetScrollPos();
        HlsToRgb({m_hue, m_lightness, m_saturation}, m_red, m_green, m_blue);
        ShowComponents(false);
    }
    // Set after the conversion, which depends on the old value to know what the bars hold.
    m_nColorSpace = 0;
}

void CThreadEditDlg::OnOK() {
    // The colour needs no step here, because each change has already stored it in m_color.
    if (m_nForm)
        if (auto* density = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(kIdDensity))) {
            const int sel = density->GetCurSel();
            if (sel >= 0) density->GetLBText(sel, m_strDensity);
        }
    CDialog::OnOK();
}
