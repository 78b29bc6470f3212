#include "foundation/viewhelpers.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "foundation/profileaccess.h"
#include "foundation/records_lettering.h"
#include "foundation/units.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobj.h"

namespace {

constexpr int kColourTableSize = 100;

// Byte offsets of the characters of a UTF-8 text, with the end as the last
// entry. A stray continuation byte counts as a character of its own.
std::vector<int> CharacterOffsets(const CString& text) {
    std::vector<int> offsets;
    const char* s = text.c_str();
    const int n = text.GetLength();
    for (int i = 0; i < n; ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 || offsets.empty()) offsets.push_back(i);
    offsets.push_back(n);
    return offsets;
}

}  // namespace

int DrawTextWithColorRange(CDC* dc, int* x, int* y, const CString& text, int from, int to, int colorIndex,
                           int markFrom, int markTo, const COLORREF* table, int measureOnly) {
    if (!dc || !x || !y) return 0;
    const std::vector<int> at = CharacterOffsets(text);
    const int count = static_cast<int>(at.size()) - 1;
    if (count <= 0 || from < 0 || to < from || to >= count) return 0;
    const bool mark = table && colorIndex >= 0 && colorIndex < kColourTableSize && markFrom >= 0 &&
                      markFrom <= markTo && markTo < count;
    // Pieces before, inside and after the mark, each clipped to from..to.
    int bounds[4] = {from, to + 1, to + 1, to + 1};
    if (mark) {
        bounds[1] = std::clamp(markFrom, from, to + 1);
        bounds[2] = std::clamp(markTo + 1, bounds[1], to + 1);
    }
    for (int piece = 0; piece < 3; ++piece) {
        const int first = bounds[piece], last = bounds[piece + 1];
        if (first >= last) continue;
        const char* bytes = text.c_str() + at[first];
        const int length = at[last] - at[first];
        if (!measureOnly) {
            const bool coloured = piece == 1 && mark;
            const COLORREF old = coloured ? dc->SetTextColor(table[colorIndex]) : 0;
            dc->TextOut(*x, *y, bytes, length);
            if (coloured) dc->SetTextColor(old);
        }
        *x += dc->GetTextExtent(bytes, length).cx;
    }
    return 1;
}

BOOL StretchBitmapInPlace(CBitmap& bitmap, int width, int height, CDC* dc) {
    if (width <= 0 || height <= 0 || !bitmap.IsValid()) return FALSE;
    BITMAP bm;
    if (!bitmap.GetBitmap(&bm)) return FALSE;
    if (bm.bmWidth == width && bm.bmHeight == height) return TRUE;
    CDC source, target;
    if (!source.CreateCompatibleDC(dc) || !target.CreateCompatibleDC(dc)) return FALSE;
    CBitmap scaled;
    if (!scaled.CreateCompatibleBitmap(dc, width, height)) return FALSE;
    {
        CBitmapGuard in(&source, &bitmap);
        CBitmapGuard out(&target, &scaled);
        target.SetStretchBltMode(COLORONCOLOR);
        if (!target.StretchBlt(0, 0, width, height, &source, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY)) return FALSE;
    }
    return bitmap.CreateFromImage(*scaled.Image());
}

namespace {

// Largest character size accepted (mm); far beyond any design.
constexpr double kMaxTextSizeMM = 10000.0;
constexpr int kRegularWeight = 400;
constexpr int kBoldWeight = 700;
constexpr double kPointTenthsPerMM = 160.0;
constexpr double kDeviceUnitsPerMM = 10.0;

// The height of the probe's black box, or the em height when the face has no
// usable glyph for it; 0 when the font cannot be made.
int ReferenceHeight(const LOGFONT& lf, UINT probe) {
    GlyphMeasure m;
    if (!MeasureFontGlyph(lf, probe, m)) return 0;
    const int box = m.blackBox.bottom - m.blackBox.top;
    return box > 0 ? box : std::max(0, m.emHeight);
}

}  // namespace

bool BuildTextLogFontMeasuring(const TextFontSpec& spec, LOGFONT& out, UINT probe) {
    const int faceBytes = spec.face.GetLength();
    if (faceBytes == 0 || faceBytes >= LF_FACESIZE) return false;
    if (!(spec.size > 0.0) || spec.size > kMaxTextSizeMM || !(spec.width > 0.0) || spec.width > kMaxTextSizeMM)
        return false;
    LOGFONT base;
    std::memset(&base, 0, sizeof(base));
    base.lfHeight = TextFontPointTenths(spec);
    base.lfWeight = spec.bold ? kBoldWeight : kRegularWeight;
    base.lfItalic = spec.italic ? 1 : 0;
    base.lfUnderline = spec.underline ? 1 : 0;
    base.lfCharSet = DEFAULT_CHARSET;
    std::memcpy(base.lfFaceName, spec.face.c_str(), faceBytes);
    CFont pointFont;
    if (!pointFont.CreatePointFontIndirect(&base, nullptr)) return false;
    LOGFONT lf = pointFont.LogFont();
    const double target = spec.size * kDeviceUnitsPerMM;
    // Scale the height to the target box; once more to take up the rounding
    // of the glyph outlines at the new size.
    for (int pass = 0; pass < 2; ++pass) {
        const int reference = ReferenceHeight(lf, probe);
        if (reference <= 0) return false;
        const double height = std::fabs(double(lf.lfHeight)) * target / reference;
        lf.lfHeight = -std::max(1, RoundToNearest(height));
    }
    // A width factor is the characters' width over their height; 1.0
    // keeps the face's own width.
    if (spec.width != 1.0) lf.lfWidth = std::max(1, RoundToNearest(std::fabs(double(lf.lfHeight)) * spec.width));
    out = lf;
    return true;
}

int TextFontPointTenths(const TextFontSpec& spec) { return RoundToNearest(spec.size * kPointTenthsPerMM); }

bool BuildTextLogFont(const TextFontSpec& spec, LOGFONT& lf) { return BuildTextLogFontMeasuring(spec, lf, 'H'); }

void GetRulerOrigin(int axis, int& unit, double& origin) {
    static constexpr int kDefaultUnit = 2;
    static constexpr int kMaxUnit = 4;
    static constexpr double kOriginLimit = 32760.0;
    unit = kDefaultUnit;
    origin = 0.0;
    if (axis != 0 && axis != 1) return;
    CProfileAccess app;
    const char* section = "RULER_PARA_DEFAULT";
    unit = std::clamp(app.GetProfileIntText(section, axis == 0 ? "m_nUnitH" : "m_nUnitV", kDefaultUnit), 0, kMaxUnit);
    const double value = app.GetProfileDouble(section, axis == 0 ? "m_dOriginX" : "m_dOriginY", 0.0, 6);
    const double limit = kOriginLimit * UnitRatio(0, unit);
    origin = std::isfinite(value) ? std::clamp(value, -limit, limit) : 0.0;
}
