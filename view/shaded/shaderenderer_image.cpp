// The built-in shaded picture: colour conversions, the palette of shades of
// the colours in use, the image bitmap and the drawing of needle-stitch
// blocks through the segment shader.
#include <algorithm>
#include <cmath>

#include "document/designinfo.h"
#include "foundation/colors.h"
#include "foundation/enginepoint.h"
#include "foundation/sequin.h"
#include "foundation/units.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobj.h"
#include "view/drawcontext.h"
#include "view/shaded/shaderenderer.h"

namespace {

// The largest side of the image bitmap: a larger design is drawn at a
// lower resolution rather than allocating gigabytes.
constexpr int kMaxBitmapSide = 8192;

// Points with these codes mark a sequin at the pen; DrawBlock ignores their coordinates and never
// draws thread to them.
bool IsSequinCode(int code) { return code == 15 || code == 51; }

double Component(double m1, double m2, double hue) {
    if (hue > 360.0) hue -= 360.0;
    else if (hue < 0.0) hue += 360.0;
    if (hue < 60.0) return m1 + (m2 - m1) * hue / 60.0;
    if (hue <= 180.0) return m2;
    if (hue < 240.0) return m1 + (m2 - m1) * (240.0 - hue) / 60.0;
    return m1;
}

// The sequin colour slot of a code: 15, 51, 54, 55, 56, then every other.
int SequinSlot(int code) {
    switch (code) {
    case 15: return 0;
    case 51: return 1;
    case 54: return 2;
    case 55: return 3;
    case 56: return 4;
    default: return 5;
    }
}

CPen* SequinPen(int slot) {
    CPen* pens[kSequinKinds] = {&g_penSequin1, &g_penSequin2, &g_penSequin3,
                                &g_penSequin4, &g_penSequin5, &g_penSequin6};
    return pens[std::clamp(slot, 0, kSequinKinds - 1)];
}

}  // namespace

// The static is set on the first call, before the slot is overwritten, so it remembers the
// renderer that was installed until then. Swapping the two statements would lose the one that null
// brings back.
void SetStitchShadeRenderer(CStitchShadeRenderer* renderer) {
    static CStitchShadeRenderer* s_default = StitchShadeRendererSlot();
    StitchShadeRendererSlot() = renderer ? renderer : s_default;
}

CStitchShadeRenderer::CStitchShadeRenderer() : m_pMemDC(std::make_unique<CDC>()) {}

// Takes the bitmap and palette out of the memory DC while all three still exist.
CStitchShadeRenderer::~CStitchShadeRenderer() { ReleaseImage(); }

// ---- colours --------------------------------------------------------------------

void CStitchShadeRenderer::RgbToHls(int red, int green, int blue, double& hue, double& lightness,
                                    double& saturation) {
    const double r = red * (1.0 / 255), g = green * (1.0 / 255), b = blue * (1.0 / 255);
    const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
    lightness = (mx + mn) / 2.0;
    // A grey has no hue, and the early return also keeps the divisions by d and by the
    // saturation's denominator away from zero.
    if (mx == mn) {
        saturation = 0.0;
        hue = 0.0;
        return;
    }
    const double d = mx - mn;
    saturation = lightness > 0.5 ? d / (2.0 - mx - mn) : d / (mx + mn);
    // The hue is counted in sixths of the circle from the largest channel: red 0, green 2, blue 4,
    // plus or minus 1. A red with more blue than green comes out negative and is turned once
    // round, so -30 becomes 330.
    if (r == mx) hue = (g - b) / d;
    else if (g == mx) hue = 2.0 + (b - r) / d;
    else hue = 4.0 + (r - g) / d;
    hue *= 60.0;
    if (hue < 0.0) hue += 360.0;
}

void CStitchShadeRenderer::HlsToRgb(double hue, double lightness, double saturation, int& red, int& green,
                                    int& blue) {
    // FillShades can ask for a lightness above 1 at the bright end of a ramp. The clamp turns
    // those shades white and keeps the channels within 0..1 for a saturation of 0..1.
    const double l = std::clamp(lightness, 0.0, 1.0);
    const double m2 = l <= 0.5 ? l * (1.0 + saturation) : l + saturation - l * saturation;
    const double m1 = 2.0 * l - m2;
    double r = l, g = l, b = l;
    if (saturation != 0.0) {
        r = Component(m1, m2, hue + 120.0);
        g = Component(m1, m2, hue);
        b = Component(m1, m2, hue - 120.0);
    }
    // The channels are cut off, not rounded: a grey of lightness 0.5 becomes 127.
    red = static_cast<int>(r * 255);
    green = static_cast<int>(g * 255);
    blue = static_cast<int>(b * 255);
}

COLORREF CStitchShadeRenderer::ShadeColor(COLORREF colour, double factor) {
    double h = 0, l = 0, s = 0;
    RgbToHls(GetRValue(colour), GetGValue(colour), GetBValue(colour), h, l, s);
    if (factor >= 0.0) l *= factor;
    else if (factor == -2.0) l -= 0.3;
    else l += 0.3;
    // Without this a dark colour could go negative: lightness 0.2 darkened by 0.3 ends at 0, which
    // is black.
    l = std::clamp(l, 0.0, 1.0);
    int r = 0, g = 0, b = 0;
    HlsToRgb(h, l, s, r, g, b);
    return RGB(r, g, b);
}

// ---- palette ----------------------------------------------------------------------

int CStitchShadeRenderer::FillShades(const int* threads, int n, const COLORREF* table, int brightness,
                                     int contrast, ShadePalette& pal) {
    // The header is written before the input is checked, so refused input leaves a valid palette
    // with no entries.
    pal.palVersion = 0x300;
    pal.palNumEntries = 0;
    if (!threads || n < 1 || n > ShadePalette::kMaxEntries) return 0;
    // Whole division, so some entries may stay unused: 3 colours get 78 shades each and 234
    // entries in all. The limit on n above guarantees at least one shade per colour.
    const int s = ShadePalette::kMaxEntries / n;
    pal.palNumEntries = static_cast<WORD>(s * n);
    // The lightness span of each ramp: 0.4 at contrast -10, 0.5 at 0 and 0.6 at 10.
    const double step = contrast * 0.01 + 0.5;
    for (int g = 0; g < n; ++g) {
        const int thread = threads[g];
        // An index outside the table, or no table, counts as black, which yields a ramp of greys.
        const COLORREF c = table && thread >= 0 && thread < ColourUsage::kCount ? table[thread] : 0;
        double h = 0, l = 0, sat = 0;
        RgbToHls(GetRValue(c), GetGValue(c), GetBValue(c), h, l, sat);
        // The ramp starts 0.2 below the thread's own lightness, so the thread colour lies inside
        // it. Pure red has lightness 0.5: at brightness and contrast 0 its shades run from 0.3 to
        // just under 0.8.
        double l0 = l - 0.2 + brightness * 0.01;
        if (l0 < 0.0) l0 = 0.0;
        for (int k = 0; k < s; ++k) {
            int r = 0, gr = 0, b = 0;
            HlsToRgb(h, k * step / s + l0, sat, r, gr, b);
            // Colour g owns the entries from g * s to g * s + s - 1. CStitchSegmentShader::ShadeOf
            // computes the same index, so the two must change together.
            pal.palPalEntry[g * s + k] = {static_cast<BYTE>(r), static_cast<BYTE>(gr), static_cast<BYTE>(b), 4};
        }
    }
    return s;
}

// Call SetColourTable before this and BeginImage after it, since BeginImage hands the new buffer
// and shade count to the shader. The list is kept by pointer for SetBlockColor and must outlive
// the drawing. The renderer owns the returned palette.
CPalette* CStitchShadeRenderer::BuildPalette(const ColourUsage* colours) {
    // The old palette may still be selected into the memory DC.
    if (m_pMemDC && m_pOldPalette) m_pMemDC->SelectPalette(m_pOldPalette, FALSE);
    m_pOldPalette = nullptr;
    m_pPaletteBuffer.reset();
    m_pPalette.reset();
    m_nShades = 0;
    m_pColours = colours;
    const int n = colours ? std::min(colours->usedCount, ColourUsage::kCount) : 0;
    if (n < 1) return nullptr;
    m_pPaletteBuffer = std::make_unique<ShadePalette>();
    m_nShades = FillShades(colours->used, n, m_pColourTable, m_Brightness, m_nContrast, *m_pPaletteBuffer);
    auto palette = std::make_unique<CPalette>();
    if (!palette->CreatePalette(reinterpret_cast<const LOGPALETTE*>(m_pPaletteBuffer.get()))) return nullptr;
    m_pPalette = std::move(palette);
    return m_pPalette.get();
}

// ---- image --------------------------------------------------------------------------

void CStitchShadeRenderer::SelectBack() {
    // Clearing m_pOldBitmap also closes the image: DrawBlock draws only while it is set. A second
    // call finds nothing to restore.
    if (!m_pMemDC) return;
    if (m_pOldBitmap) m_pMemDC->SelectObject(m_pOldBitmap);
    if (m_pOldPalette) m_pMemDC->SelectPalette(m_pOldPalette, FALSE);
    m_pOldBitmap = nullptr;
    m_pOldPalette = nullptr;
}

int CStitchShadeRenderer::BeginImage(int left, int top, int right, int bottom, CDC* reference, double mmPerPixel) {
    m_design = RECT{left, top, right, bottom};
    // Written as a negation so that NaN is refused along with zero and negative sizes.
    if (!(mmPerPixel > 0.0) || !std::isfinite(mmPerPixel)) return 0;
    if (reference) {
        const int cx = std::max(1, reference->GetDeviceCaps(HORZRES));
        const int cy = std::max(1, reference->GetDeviceCaps(VERTRES));
        // Equal window and viewport extents give one logical unit per device pixel. The mode comes
        // first because extents count only in a scalable mode. The reference context is left in
        // this mapping.
        reference->SetMapMode(MM_ISOTROPIC);
        reference->SetWindowExt(cx, cy);
        reference->SetViewportExt(cx, cy);
    }
    const double w = std::abs(double(right) - left), h = std::abs(double(bottom) - top);
    // Image pixels per design unit. If a unit were 0.1 mm and a pixel 0.25 mm, this is 0.4: 1000
    // units make 400 image pixels, 400 * 3 + 2 = 1202 bitmap pixels, and a pixel scale of 1.2.
    double f = (1.0 / mmPerPixel) * g_dDesignUnitMM;
    const double largest = std::max(w, h);
    // The image side that still fits is (8192 - 2) / 3 = 2730 pixels. One factor serves both
    // sides, so a reduced design keeps its proportions; the lower bound of 1 avoids dividing by
    // zero for an empty rectangle.
    const double fitting = ((kMaxBitmapSide - m_nBorder) / m_dSupersampling) / std::max(largest, 1.0);
    if (largest * f > (kMaxBitmapSide - m_nBorder) / m_dSupersampling) f = fitting;
    m_nImageWidth = static_cast<int>(w * f);
    m_nImageHeight = static_cast<int>(h * f);
    m_nBitmapWidth = static_cast<int>(m_nImageWidth * m_dSupersampling) + m_nBorder;
    m_nBitmapHeight = static_cast<int>(m_nImageHeight * m_dSupersampling) + m_nBorder;
    m_dPixelScale = f * m_dSupersampling;

    // Must come before the bitmap and the memory DC are replaced, because it deselects from the
    // old DC.
    SelectBack();
    m_pBitmap.reset();
    m_pMemDC = std::make_unique<CDC>();
    m_pMemDC->CreateCompatibleDC(reference);
    auto bitmap = std::make_unique<CBitmap>();
    if (!bitmap->CreateCompatibleBitmap(reference, m_nBitmapWidth, m_nBitmapHeight)) {
        m_nBitmapWidth = m_nBitmapHeight = m_nImageWidth = m_nImageHeight = 0;
        return 0;
    }
    m_pBitmap = std::move(bitmap);
    m_pOldBitmap = m_pMemDC->SelectObject(m_pBitmap.get());
    m_pMemDC->FillSolidRect(0, 0, m_nBitmapWidth, m_nBitmapHeight, m_background);

    m_shader.m_dArchRatio = m_dArchRatio;
    m_shader.m_dThreadWidth = m_ThreadWidth;
    m_shader.m_dDiffuse = m_dDiffuse;
    m_shader.m_dAmbient = m_dAmbient;
    std::copy(m_view, m_view + 3, m_shader.m_view);
    m_shader.m_nLightAngle = m_LightAngle;
    // The shader only borrows the buffer, which BuildPalette replaces.
    m_shader.m_pPalette = m_pPaletteBuffer.get();
    m_shader.m_nShades = m_nShades;
    // Without a palette the result is 0, although the bitmap already exists and is filled with the
    // background.
    if (!m_pPalette) return 0;
    m_pOldPalette = m_pMemDC->SelectPalette(m_pPalette.get(), FALSE);
    m_pMemDC->RealizePalette();
    return 1;
}

CBitmap* CStitchShadeRenderer::EndImage() {
    // A bitmap can be selected into only one context at a time, so it has to leave the memory DC
    // before the caller can select it elsewhere.
    SelectBack();
    return m_pBitmap.get();
}

void CStitchShadeRenderer::ReleaseImage() {
    if (!m_pMemDC) return;
    SelectBack();
    m_pBitmap.reset();
    m_nBitmapWidth = m_nBitmapHeight = 0;
    m_nImageWidth = m_nImageHeight = 0;
}

// ---- blocks -----------------------------------------------------------------------------

void CStitchShadeRenderer::SetArena(CMemArena* arena) {
    m_pArena = arena;
    m_shader.SetArena(arena);
}

void CStitchShadeRenderer::SetBlockColor(int colourIndex) {
    m_nBlockColour = colourIndex;
    // Group -1 makes every palette index negative, so an unknown colour is drawn black. The groups
    // come from the list given to BuildPalette, which therefore has to run first.
    const bool known = m_pColours && colourIndex >= 0 && colourIndex < ColourUsage::kCount;
    m_shader.m_nGroup = known ? m_pColours->indexOf[colourIndex] : -1;
}

CPoint CStitchShadeRenderer::PixelOf(const EnginePoint& p) const {
    // The offset of 1 keeps the design's left and top edges one pixel inside the border. With left
    // 100 and scale 1.2, x 150 lands on pixel 61. Subtracting as doubles avoids integer overflow.
    return CPoint(static_cast<int>((double(p.x) - m_design.left) * m_dPixelScale + 1),
                  static_cast<int>((double(p.y) - m_design.top) * m_dPixelScale + 1));
}

void CStitchShadeRenderer::DrawBlock(DrawContext& context, const EnginePoint* points, int count) {
    // Only between BeginImage and EndImage: a paint that merely shows the
    // finished picture draws nothing here.
    if (!points || count < 1 || !m_pMemDC || !m_pOldBitmap) return;
    auto isMove = [](int code) { return code == 0 || code == 1; };
    // Sequins ahead of the first stitch or jump belong to the pen point the previous block left
    // behind, which is why m_penPoint outlives the call.
    int first = 0;
    for (; first < count && !isMove(points[first].code); ++first)
        if (IsSequinCode(points[first].code)) DrawSequinMark(m_penPoint.x, m_penPoint.y, points[first].code, context);
    if (first >= count) return;
    CPoint start = PixelOf(points[first]);
    if (count == 1) {
        m_penPoint = start;
        return;
    }
    for (int i = first + 1; i < count; ++i) {
        if (IsSequinCode(points[i].code)) continue;
        m_penPoint = PixelOf(points[i]);
        // The mark is drawn before the ribbon that ends here, so the thread lies over the sequin.
        if (i + 1 < count && IsSequinCode(points[i + 1].code))
            DrawSequinMark(m_penPoint.x, m_penPoint.y, points[i + 1].code, context);
        const double dx = double(m_penPoint.x) - start.x, dy = double(m_penPoint.y) - start.y;
        const double length = std::sqrt(dx * dx + dy * dy);
        // Points that fall on the same bitmap pixel draw nothing; DrawStitch needs a length above
        // 0, and it must match the pixel end points passed with it.
        if (length > 0.0) {
            m_shader.m_dLength = length;
            m_shader.DrawStitch(*m_pMemDC, start.x, start.y, m_penPoint.x, m_penPoint.y);
            start = m_penPoint;
        }
    }
}

void CStitchShadeRenderer::DrawSequinMark(int x, int y, int code, DrawContext& context) {
    const DisplaySwitches* s = context.pSwitches;
    if (!s || !s->showCodeSymbols) return;
    const int kind = code == 15 ? 0 : 1;
    const int slot = SequinSlot(code);
    // The sizes are halved in whole numbers because the rings are drawn by their distance from the
    // centre: 9 becomes 4.
    DrawSequinRings(x, y, s->sequinOuter[kind] / 2, s->sequinInner[kind] / 2, g_SequinSettings.colors[slot], slot);
}

void CStitchShadeRenderer::DrawSequinRings(int x, int y, int outer, int inner, COLORREF fill, int slot) {
    CDC& dc = *m_pMemDC;
    CBrush brush;
    brush.CreateSolidBrush(fill);
    // Both ellipses go into one path, so the default alternate fill mode leaves the inner one open
    // as the hole.
    dc.BeginPath();
    dc.Ellipse(x - outer, y - outer, x + outer, y + outer);
    dc.Ellipse(x - inner, y - inner, x + inner, y + inner);
    dc.EndPath();
    {
        CBrushGuard guard(&dc, &brush);
        dc.FillPath();
    }
    CPenGuard pen(&dc, SequinPen(slot));
    // The outlines follow the fill and use an empty brush; a solid one would paint over the ring
    // and its hole.
    CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
    dc.Ellipse(x - outer, y - outer, x + outer, y + outer);
    dc.Ellipse(x - inner, y - inner, x + inner, y + inner);
    if (auto* b = dynamic_cast<CBrush*>(oldBrush)) dc.SelectObject(b);
}
