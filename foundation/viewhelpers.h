// Free drawing helpers of the view that the core code calls: text with a
// coloured range, in-place bitmap rescaling, the LOGFONT of a lettering font
// record and the ruler origin of the profile. Free of the window layer.
#pragma once
#include "platform/base/cstring.h"
#include "platform/base/wintypes.h"

class CBitmap;
class CDC;
struct LOGFONT;
struct TextFontSpec;

// Draws the characters from..to of text at (*x, *y) and advances *x by their
// width. The characters markFrom..markTo among them are drawn in
// table[colorIndex] and the previous text colour is restored; there is no
// mark when the index lies outside 0..99, the table is null or the mark
// range lies outside the text. measureOnly draws nothing (*x still
// advances). Indices count characters, not bytes. 1 when it drew or
// measured; 0, with nothing drawn, for an empty text or an invalid from..to.
int DrawTextWithColorRange(CDC* dc, int* x, int* y, const CString& text, int from, int to, int colorIndex,
                           int markFrom, int markTo, const COLORREF* table, int measureOnly);
inline int DrawColorMarkedText(CDC* dc, int* x, int* y, const CString& text, int from, int to, int colorIndex,
                               int markFrom, int markTo, const COLORREF* table, int measureOnly) {
    return DrawTextWithColorRange(dc, x, y, text, from, to, colorIndex, markFrom, markTo, table, measureOnly);
}

// Rescales the bitmap to width x height and replaces it. 1 when done or when
// it already has that size (untouched); 0, unchanged, for a size <= 0 or a
// bitmap that cannot be made.
BOOL StretchBitmapInPlace(CBitmap& bitmap, int width, int height, CDC* dc);

// The LOGFONT of a lettering font record: a point font of round(size x 160)
// tenths of a point, weight 700 when bold (else 400), italic and underline
// from the record, its height scaled so that the black box of "H" is
// size x 10 device units (the em height stands in for a face without a
// usable "H") and, for a width factor other than 1.0, an average character
// width of the factor times that height. false when the font cannot be
// made.
bool BuildTextLogFont(const TextFontSpec& spec, LOGFONT& lf);
// round(size x 160): the point size of that font in tenths of a point.
int TextFontPointTenths(const TextFontSpec& spec);
// The same measuring the given character instead of "H".
bool BuildTextLogFontMeasuring(const TextFontSpec& spec, LOGFONT& lf, UINT probe);

// The ruler's unit (0..4, default 2) and origin (default 0.0, at most
// 32760 x UnitRatio(0, unit) either way) of axis 0 (horizontal) or 1
// (vertical) from the profile section "RULER_PARA_DEFAULT"; other axes give
// unit 2 and origin 0.
void GetRulerOrigin(int axis, int& unit, double& origin);
