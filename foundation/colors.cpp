#include "foundation/colors.h"

#include <cmath>

#include "foundation/sequin.h"

const CString g_strClipboardFormatName("CF_KVD_DRAWING");
const CString g_strProductTitle("科瓦绣花绮岚系统98");
const CString g_strFontLibTag("CORVANTIS_FONT");
const CString g_strDesignFileTag("CORVANTIS_EMBROIDERY_DATA_FILE");
const double g_dBezierCircleFactor = 4.0 / 3.0 * (std::sqrt(2.0) - 1.0);

COLORREF m_sysBackColor = RGB(255, 255, 255);
COLORREF m_sysForeColor = RGB(0, 0, 0);

COLORREF m_GenHandColor, m_ShapeHandColor, m_HandLineColor, m_EntranceHandColor,
    m_DirectionHandColor, m_BaseHandColor;
COLORREF m_StitchPtCol, m_CodeStitchPtCol, m_StitchPtSelCol, m_StitchObjOutlineCol,
    m_SatinObjOutline2Col, m_StitchLineColSel, m_StitchLinkLineCol, m_UnEmbStitchColor,
    m_SelStitchColor, m_CurStitchPtColor, m_EmbStartStitchPtColor, g_SchiffliBorerPtColor;
COLORREF m_PatternClpBackColor, m_MotifClpBackColor;

COLORREF InvertColor(COLORREF c) {
    return RGB(255 - GetRValue(c), 255 - GetGValue(c), 255 - GetBValue(c));
}

COLORREF ContrastingTextColor(COLORREF background) {
    // The eye's weights of the three primaries (ITU-R BT.601), in thousandths.
    const int lightness = (299 * GetRValue(background) + 587 * GetGValue(background) + 114 * GetBValue(background)) / 1000;
    return lightness < 128 ? RGB(255, 255, 255) : RGB(0, 0, 0);
}

namespace {

struct ColorDefault {
    int category;
    COLORREF* color;
    COLORREF value;
};

const ColorDefault kColorDefaults[] = {
    {1, &m_GenHandColor, RGB(0, 0, 0)},
    {1, &m_ShapeHandColor, RGB(255, 0, 255)},
    {1, &m_HandLineColor, RGB(255, 0, 255)},
    {1, &m_EntranceHandColor, RGB(255, 0, 255)},
    {1, &m_DirectionHandColor, RGB(255, 0, 255)},
    {1, &m_BaseHandColor, RGB(255, 0, 255)},
    {2, &m_StitchPtCol, RGB(0, 0, 0)},
    {2, &m_CodeStitchPtCol, RGB(128, 0, 255)},
    {2, &m_StitchPtSelCol, RGB(0, 0, 255)},
    {2, &m_StitchObjOutlineCol, RGB(255, 0, 255)},
    {2, &m_SatinObjOutline2Col, RGB(0, 255, 128)},
    {2, &m_StitchLineColSel, RGB(0, 0, 255)},
    {2, &m_StitchLinkLineCol, RGB(0, 0, 255)},
    {2, &m_UnEmbStitchColor, RGB(128, 128, 128)},
    {2, &m_SelStitchColor, RGB(0, 0, 255)},
    {2, &m_CurStitchPtColor, RGB(255, 0, 0)},
    {2, &m_EmbStartStitchPtColor, RGB(0, 255, 0)},
    {2, &g_SchiffliBorerPtColor, RGB(128, 0, 255)},
    {2, &g_SequinSettings.colors[0], RGB(0, 0, 255)},
    {2, &g_SequinSettings.colors[1], RGB(0, 0, 255)},
    {2, &g_SequinSettings.colors[2], RGB(0, 0, 255)},
    {2, &g_SequinSettings.colors[3], RGB(0, 0, 255)},
    {2, &g_SequinSettings.colors[4], RGB(0, 0, 255)},
    {2, &g_SequinSettings.colors[5], RGB(0, 0, 255)},
    {3, &m_PatternClpBackColor, RGB(64, 128, 128)},
    {3, &m_MotifClpBackColor, RGB(64, 128, 128)},
};

// Seven groups of shades: grey, red, green, blue, magenta, cyan, yellow.
COLORREF GroupShade(int group, int intensity) {
    const int v = intensity & 0xFF;
    switch (group) {
    case 0: return RGB(v, v, v);
    case 1: return RGB(v, 0, 0);
    case 2: return RGB(0, v, 0);
    case 3: return RGB(0, 0, v);
    case 4: return RGB(v, 0, v);
    case 5: return RGB(0, v, v);
    default: return RGB(v, v, 0);
    }
}

const COLORREF kExtraColors[16] = {
    RGB(64, 64, 64),   RGB(38, 153, 153), RGB(192, 0, 0),    RGB(0, 120, 0),
    RGB(180, 0, 180),  RGB(216, 176, 2),  RGB(1, 69, 190),   RGB(208, 104, 0),
    RGB(0, 120, 238),  RGB(192, 192, 0),  RGB(192, 128, 128), RGB(208, 10, 216),
    RGB(248, 0, 128),  RGB(128, 0, 248),  RGB(16, 192, 16),  RGB(128, 128, 128),
};

}  // namespace

void ResetColorDefaults(int category) {
    const bool black = m_sysBackColor == RGB(0, 0, 0);
    for (const ColorDefault& d : kColorDefaults) {
        if (category != 0 && category != d.category) continue;
        *d.color = (black && d.category != 3) ? InvertColor(d.value) : d.value;
    }
    g_LooseThreadColor.Reset();
}

COLORREF DefaultDisplayColor(const COLORREF* color) {
    for (const ColorDefault& d : kColorDefaults)
        if (d.color == color) return d.value;
    return color ? *color : 0;
}

void FillDefaultColorTable(COLORREF* table, int n) {
    if (!table || n <= 0) return;
    if (n == 100) {
        for (int g = 0; g < 7; ++g)
            for (int k = 0; k < 12; ++k) table[g * 12 + k] = GroupShade(g, 21 * k);
        for (int i = 0; i < 16; ++i) table[84 + i] = kExtraColors[i];
        return;
    }
    const int a = n / 7;
    const int step = a > 0 ? 255 / a : 0;
    int i = 0;
    for (int g = 0; g < 7 && a > 0; ++g)
        for (int k = 0; k < a; ++k) table[i++] = GroupShade(g, k * step);
    for (; i < n; ++i) table[i] = RGB(255, 255, 255);
}

double FixedToDouble(LONG fixed) {
    const auto u = static_cast<DWORD>(fixed);
    const int integer = static_cast<std::int16_t>(u >> 16);
    return integer + static_cast<double>(u & 0xFFFF) / 65535.0;
}

LONG DoubleToFixed(double value) {
    const double whole = std::floor(value);
    const auto fraction = static_cast<DWORD>((value - whole) * 65535.0);
    const DWORD high = static_cast<DWORD>(static_cast<std::int32_t>(whole)) << 16;
    return static_cast<LONG>(high | (fraction & 0xFFFF));
}
