// Drawing objects of the device contexts: pens, brushes, fonts, bitmaps,
// palettes and regions, with the records and constants their callers use.
// The Qt objects behind them stay in the implementation files.
#pragma once
#include <memory>
#include <vector>
#include "platform/base/cobject.h"
#include "platform/base/rect.h"
#include "platform/base/wintypes.h"

class QImage;
class QRegion;
class CDC;

// Pen styles.
constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_DASHDOT = 3;
constexpr int PS_DASHDOTDOT = 4;
constexpr int PS_NULL = 5;
constexpr int PS_INSIDEFRAME = 6;
constexpr int PS_STYLE_MASK = 0x0F;

// Brush styles.
constexpr int BS_SOLID = 0;
constexpr int BS_NULL = 1;
constexpr int BS_HOLLOW = BS_NULL;
constexpr int BS_PATTERN = 3;

// Stock objects.
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;

// Region combination modes and results.
constexpr int RGN_AND = 1;
constexpr int RGN_OR = 2;
constexpr int RGN_XOR = 3;
constexpr int RGN_DIFF = 4;
constexpr int RGN_COPY = 5;
constexpr int ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;

// Polygon fill modes.
constexpr int ALTERNATE = 1;
constexpr int WINDING = 2;
// Direction in which arcs are drawn (as seen on the screen).
constexpr int AD_COUNTERCLOCKWISE = 1;
constexpr int AD_CLOCKWISE = 2;

// Font weights and character sets.
constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;
constexpr int DEFAULT_CHARSET = 1;
constexpr int GB2312_CHARSET = 134;
constexpr int LF_FACESIZE = 32;

struct LOGPEN {
    UINT lopnStyle;
    POINT lopnWidth;
    COLORREF lopnColor;
};

struct LOGBRUSH {
    UINT lbStyle;
    COLORREF lbColor;
    UINT_PTR lbHatch;
};

// Face name in UTF-8.
struct LOGFONT {
    LONG lfHeight;        // < 0: character height, > 0: cell height, 0: default
    LONG lfWidth;         // average character width, 0: the face's own
    LONG lfEscapement;    // tenths of a degree, counter-clockwise
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    char lfFaceName[LF_FACESIZE];
};

struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    void* bmBits;
};

struct PALETTEENTRY {
    BYTE peRed;
    BYTE peGreen;
    BYTE peBlue;
    BYTE peFlags;
};

// A header followed by palNumEntries entries (the caller allocates the room).
struct LOGPALETTE {
    WORD palVersion;
    WORD palNumEntries;
    PALETTEENTRY palPalEntry[1];
};

class CGdiObject : public CObject {
public:
    ~CGdiObject() override = default;
    // True once the object was created (or is a stock object).
    bool IsValid() const { return m_bCreated; }
    BOOL DeleteObject();
    BOOL CreateStockObject(int index);
    // Windows calls this a handle; here it is only a "was created" test.
    explicit operator bool() const { return m_bCreated; }

protected:
    CGdiObject() = default;
    virtual void Reset() {}
    bool m_bCreated = false;
};

class CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
    BOOL CreatePen(int style, int width, COLORREF color);
    BOOL CreatePenIndirect(const LOGPEN* lp);
    int GetLogPen(LOGPEN* lp) const;

    int Style() const { return m_nStyle; }
    int Width() const { return m_nWidth; }
    COLORREF Color() const { return m_color; }

private:
    friend class CGdiObject;
    int m_nStyle = PS_SOLID;
    int m_nWidth = 1;
    COLORREF m_color = RGB(0, 0, 0);
};

class CBitmap;

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    BOOL CreateSolidBrush(COLORREF color);
    BOOL CreateBrushIndirect(const LOGBRUSH* lb);
    // An 8x8 (or any size) pattern repeated from the device origin; set bits
    // of a monochrome pattern take the text colour, clear bits the background.
    BOOL CreatePatternBrush(CBitmap* bitmap);
    // The 8x8 checkerboard used for trackers and split bars.
    BOOL CreateHalftoneBrush();
    int GetLogBrush(LOGBRUSH* lb) const;

    int Style() const { return m_nStyle; }
    COLORREF Color() const { return m_color; }
    // Colour of the pattern at device pixel (x, y); the solid colour otherwise.
    COLORREF ColorAt(int x, int y) const;

private:
    friend class CGdiObject;
    int m_nStyle = BS_SOLID;
    COLORREF m_color = RGB(255, 255, 255);
    std::vector<COLORREF> m_pattern;  // row-major, m_patW x m_patH
    int m_patW = 0, m_patH = 0;
};

class CFont : public CGdiObject {
public:
    CFont();
    BOOL CreateFontIndirect(const LOGFONT* lf);
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight,
                    BYTE italic, BYTE underline, BYTE strikeOut, BYTE charSet,
                    BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                    BYTE pitchAndFamily, const char* faceName);
    // Size in tenths of a point, converted through the DC's vertical
    // resolution (96 dpi without a DC).
    BOOL CreatePointFont(int pointSize10, const char* faceName, CDC* dc = nullptr);
    BOOL CreatePointFontIndirect(const LOGFONT* lf, CDC* dc = nullptr);
    int GetLogFont(LOGFONT* lf) const;
    const LOGFONT& LogFont() const { return m_lf; }

private:
    friend class CGdiObject;
    LOGFONT m_lf;
};

class CBitmap : public CGdiObject {
public:
    CBitmap();
    ~CBitmap() override;
    CBitmap(const CBitmap&) = delete;
    CBitmap& operator=(const CBitmap&) = delete;

    // Device-compatible bitmap (32-bit colour), cleared to black.
    BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
    // bitsPerPixel 1 (monochrome) or 32 in memory; bits, when given, are rows
    // of the stated depth, each padded to 16 bits, top row first.
    BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
    int GetBitmap(BITMAP* bm) const;
    CSize GetBitmapDimension() const;
    bool IsMonochrome() const { return m_nBitsPixel == 1; }

    // The pixels (Format_RGB32). Null before creation.
    QImage* Image() { return m_pImage.get(); }
    const QImage* Image() const { return m_pImage.get(); }
    // Takes a copy of an image (converted to 32-bit colour).
    BOOL CreateFromImage(const QImage& image);

private:
    friend class CGdiObject;
    void Reset() override;
    std::unique_ptr<QImage> m_pImage;
    int m_nBitsPixel = 32;
};

// An emulated logical palette: the colour table is kept and handed out;
// selecting and realizing change nothing on a true-colour target.
class CPalette : public CGdiObject {
public:
    BOOL CreatePalette(const LOGPALETTE* lp);
    int GetEntryCount() const { return static_cast<int>(m_entries.size()); }
    UINT GetPaletteEntries(UINT start, UINT count, PALETTEENTRY* out) const;
    UINT SetPaletteEntries(UINT start, UINT count, const PALETTEENTRY* in);
    UINT GetNearestPaletteIndex(COLORREF color) const;
    const std::vector<PALETTEENTRY>& Entries() const { return m_entries; }

private:
    friend class CGdiObject;
    void Reset() override { m_entries.clear(); }
    std::vector<PALETTEENTRY> m_entries;
};

// A set of device pixels. Polygon regions use the alternate (even-odd) rule
// unless told otherwise.
class CRgn : public CGdiObject {
public:
    CRgn();
    ~CRgn() override;
    CRgn(const CRgn&) = delete;
    CRgn& operator=(const CRgn&) = delete;

    BOOL CreateRectRgn(int l, int t, int r, int b);
    BOOL CreateRectRgnIndirect(const RECT* rc);
    BOOL CreateEllipticRgn(int l, int t, int r, int b);
    BOOL CreateEllipticRgnIndirect(const RECT* rc);
    BOOL CreatePolygonRgn(const POINT* pts, int count, int fillMode);
    BOOL CreatePolyPolygonRgn(const POINT* pts, const int* counts, int polyCount, int fillMode);
    // Combines a and b into this region (which must exist); returns the
    // region kind (NULLREGION, SIMPLEREGION, COMPLEXREGION) or ERROR.
    int CombineRgn(const CRgn* a, const CRgn* b, int mode);
    int CopyRgn(const CRgn* src);
    int OffsetRgn(int dx, int dy);
    int OffsetRgn(POINT p) { return OffsetRgn(p.x, p.y); }
    BOOL PtInRegion(int x, int y) const;
    BOOL PtInRegion(POINT p) const { return PtInRegion(p.x, p.y); }
    BOOL RectInRegion(const RECT* rc) const;
    int GetRgnBox(RECT* rc) const;
    void SetRectRgn(int l, int t, int r, int b);
    BOOL EqualRgn(const CRgn* other) const;

    const QRegion& Region() const { return *m_pRegion; }
    void SetRegion(const QRegion& r);

private:
    friend class CGdiObject;
    void Reset() override;
    int Kind() const;
    std::unique_ptr<QRegion> m_pRegion;
};
