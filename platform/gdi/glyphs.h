// Glyph outlines and the installed faces, in place of the system's glyph
// calls: the native outline of a character (lines and quadratic splines in
// 16.16 fixed point, y upward, relative to the glyph origin on the baseline,
// in device pixels of the font's size), its metrics, and the list of the
// installed scalable faces. Built on FreeType and fontconfig: a face name is
// resolved as fontconfig resolves it (metric-compatible faces stand in for
// missing ones), and a character the face lacks is taken from the face that
// fontconfig offers for it. Cubic outlines (CFF faces) are turned into
// quadratic splines, the only curves the native form carries here.
#pragma once
#include <vector>

#include "platform/base/cstring.h"
#include "platform/base/wintypes.h"
#include "platform/gdi/gdiobj.h"

class CDC;

// Formats of GetGlyphOutline.
constexpr UINT GGO_METRICS = 0;
constexpr UINT GGO_NATIVE = 2;
constexpr DWORD GDI_ERROR = 0xFFFFFFFFu;

// Record kinds of the native outline.
constexpr DWORD TT_POLYGON_TYPE = 24;
constexpr WORD TT_PRIM_LINE = 1;
constexpr WORD TT_PRIM_QSPLINE = 2;
constexpr WORD TT_PRIM_CSPLINE = 3;

// 16.16 fixed point: value + fract / 65536.
struct FIXED {
    WORD fract;
    short value;
};
struct MAT2 {
    FIXED eM11;
    FIXED eM12;
    FIXED eM21;
    FIXED eM22;
};
struct POINTFX {
    FIXED x;
    FIXED y;
};
// One contour: cb counts the header and its curve records.
struct TTPOLYGONHEADER {
    DWORD cb;
    DWORD dwType;
    POINTFX pfxStart;
};
// One run of records of one kind: cpfx points follow the two words.
struct TTPOLYCURVE {
    WORD wType;
    WORD cpfx;
    POINTFX apfx[1];
};
static_assert(sizeof(FIXED) == 4 && sizeof(POINTFX) == 8 && sizeof(TTPOLYGONHEADER) == 16,
              "the native outline records keep their documented sizes");
constexpr UINT kPolyCurveHeaderBytes = 4;

// The black box of a glyph (pixels), its origin's offset to the box's
// upper-left corner (y upward) and the advance.
struct GLYPHMETRICS {
    UINT gmBlackBoxX;
    UINT gmBlackBoxY;
    POINT gmptGlyphOrigin;
    short gmCellIncX;
    short gmCellIncY;
};

// The double of a fixed value and back (integer part floor(x), fraction
// truncate((x - floor(x)) * 65535), as the glyph builders convert).
double FixedToDouble(const FIXED& f);
FIXED FixedFromDouble(double x);

// The glyph of a character (a GBK code: one byte, or lead × 256 + trail) in
// the font lf. GGO_NATIVE: with no buffer (or size 0) the size of the
// outline in bytes; else the outline is written and its size returned
// (GDI_ERROR when the buffer is too small). GGO_METRICS fills metrics.
// GDI_ERROR when the font cannot be made, the format is not served or the
// matrix is singular. A character without any outline (a space) has size 0.
DWORD GetFontGlyphOutline(const LOGFONT& lf, UINT code, UINT format, GLYPHMETRICS* metrics, DWORD bufferSize,
                          void* buffer, const MAT2* matrix);

// The black box of a character of the face itself (a Unicode character; an
// empty box when the face has no glyph of its own for it), the em height
// and the average character width, in pixels of the LOGFONT's size: the
// measure of the same outlines GetFontGlyphOutline gives.
struct GlyphMeasure;
BOOL MeasureFaceGlyph(const LOGFONT& lf, UINT ch, GlyphMeasure& out);

// The same in the font selected into a device context.
DWORD GetGlyphOutline(const CDC* dc, UINT code, UINT format, GLYPHMETRICS* metrics, DWORD bufferSize, void* buffer,
                      const MAT2* matrix);

// The family of the installed face the system gives when none is named
// (what a new device context's font shows); "" when none is installed.
const char* DefaultFaceName();

// The family names of the installed scalable (outline) faces, sorted,
// each once.
std::vector<CString> EnumInstalledScalableFaces();
