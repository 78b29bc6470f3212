// Device contexts. A CDC draws into a QImage with the raster rules the
// drawing code was written against: lines leave out their end point,
// rectangles and fills leave out the right and bottom edge, aliasing is off,
// and the raster operations are applied pixel by pixel so that drawing the
// same figure twice with R2_NOT or R2_XORPEN restores the image exactly.
//
// Targets: a QImage (views, memory DCs with a bitmap) or, for printing, any
// QPaintDevice (there only R2_COPYPEN is exact). Subclasses that show the
// image (client DCs) learn which device rectangle each call touched through
// OnDrawn.
#pragma once
#include <memory>
#include <string>
#include <vector>
#include "platform/base/cstring.h"
#include "platform/base/rect.h"
#include "platform/base/wintypes.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/gdiobj.h"

class QImage;
class QPaintDevice;

// Binary raster operations (pen or brush P with destination D).
constexpr int R2_BLACK = 1;
constexpr int R2_NOTMERGEPEN = 2;
constexpr int R2_MASKNOTPEN = 3;
constexpr int R2_NOTCOPYPEN = 4;
constexpr int R2_MASKPENNOT = 5;
constexpr int R2_NOT = 6;
constexpr int R2_XORPEN = 7;
constexpr int R2_NOTMASKPEN = 8;
constexpr int R2_MASKPEN = 9;
constexpr int R2_NOTXORPEN = 10;
constexpr int R2_NOP = 11;
constexpr int R2_MERGENOTPEN = 12;
constexpr int R2_COPYPEN = 13;
constexpr int R2_MERGEPENNOT = 14;
constexpr int R2_MERGEPEN = 15;
constexpr int R2_WHITE = 16;

// Ternary raster operations of the block transfers (pattern, source, dest).
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr DWORD SRCPAINT = 0x00EE0086;
constexpr DWORD SRCAND = 0x008800C6;
constexpr DWORD SRCINVERT = 0x00660046;
constexpr DWORD SRCERASE = 0x00440328;
constexpr DWORD NOTSRCCOPY = 0x00330008;
constexpr DWORD NOTSRCERASE = 0x001100A6;
constexpr DWORD MERGECOPY = 0x00C000CA;
constexpr DWORD MERGEPAINT = 0x00BB0226;
constexpr DWORD PATCOPY = 0x00F00021;
constexpr DWORD PATPAINT = 0x00FB0A09;
constexpr DWORD PATINVERT = 0x005A0049;
constexpr DWORD DSTINVERT = 0x00550009;
constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// Mapping modes.
constexpr int MM_TEXT = 1;
constexpr int MM_ISOTROPIC = 7;
constexpr int MM_ANISOTROPIC = 8;

// Stretch modes (all give nearest-pixel scaling here).
constexpr int BLACKONWHITE = 1;
constexpr int WHITEONBLACK = 2;
constexpr int COLORONCOLOR = 3;
constexpr int HALFTONE = 4;

// DrawText formats.
constexpr UINT DT_TOP = 0x0000;
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
constexpr UINT DT_VCENTER = 0x0004;
constexpr UINT DT_BOTTOM = 0x0008;
constexpr UINT DT_WORDBREAK = 0x0010;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_EXPANDTABS = 0x0040;
constexpr UINT DT_NOCLIP = 0x0100;
constexpr UINT DT_CALCRECT = 0x0400;
constexpr UINT DT_NOPREFIX = 0x0800;
constexpr UINT DT_END_ELLIPSIS = 0x8000;

// Device capabilities.
constexpr int HORZSIZE = 4;
constexpr int VERTSIZE = 6;
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int BITSPIXEL = 12;
constexpr int PLANES = 14;
constexpr int NUMCOLORS = 24;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;
constexpr int PHYSICALWIDTH = 110;
constexpr int PHYSICALHEIGHT = 111;
constexpr int PHYSICALOFFSETX = 112;
constexpr int PHYSICALOFFSETY = 113;

// One drawing call as a recording DC saw it: arguments as issued (logical
// coordinates), and the pen, brush and raster operation selected then.
struct GdiCall {
    std::string name;
    std::vector<long long> args;
    std::string text;
    int penStyle = PS_SOLID;
    int penWidth = 1;
    COLORREF penColor = 0;
    int brushStyle = BS_SOLID;
    COLORREF brushColor = 0;
    int rop2 = R2_COPYPEN;
    // Text calls: the font, the text colour and the background mode in
    // force (the font's sizes in logical units, as selected).
    LOGFONT font = {};
    COLORREF textColor = 0;
    int bkMode = OPAQUE;
    // Calls that put a picture (StretchDIBits, and BitBlt and StretchBlt
    // from a source DC), where the log keeps pictures: the source pixels as
    // a packed DIB. StretchDIBits keeps its whole bitmap, its source
    // rectangle being in the arguments; a blit keeps the part it copies.
    std::vector<BYTE> picture;

    // "LineTo(104,50)" followed by " pen=0/1/#000000 brush=0/#ffffff rop=13".
    std::string ToString(bool withState = false) const;
};

// The pixels of a 32-bit image for direct writing: row y (device
// coordinates, top row 0) starts at bits + y * stride; a pixel is
// 0xFFRRGGBB. Only pixels inside clip may be written.
struct PixelSurface {
    DWORD* bits = nullptr;
    int stride = 0;  // in pixels
    int width = 0;
    int height = 0;
    RECT clip = {0, 0, 0, 0};

    static DWORD PixelOf(COLORREF c) {
        return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
    }
    DWORD* Row(int y) const { return bits + static_cast<long long>(y) * stride; }
    bool Contains(int x, int y) const { return x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom; }
};

// The pixels of a colour image target for one-pixel solid lines in the
// selected pen with R2_COPYPEN, under a mapping without scaling: logical
// (x, y) is device (x + shiftX, y + shiftY); pen is the pen's pixel.
struct SolidPenSurface {
    PixelSurface pixels;
    int shiftX = 0;
    int shiftY = 0;
    DWORD pen = 0;
};

class CDC {
public:
    CDC();
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // ---- target ---------------------------------------------------------
    // Draw into an image the caller keeps alive (Format_RGB32 or
    // Format_ARGB32; other formats are converted on attach).
    void AttachImage(QImage* image);
    // Draw onto a non-raster device (printer, PDF). Raster operations other
    // than R2_COPYPEN and SRCCOPY fall back to copying there.
    void AttachDevice(QPaintDevice* device);
    QImage* GetImage() const;
    QPaintDevice* GetDevice() const;
    // A memory DC that holds a 1x1 monochrome bitmap until one is selected.
    BOOL CreateCompatibleDC(CDC* dc);
    BOOL DeleteDC();

    // ---- objects --------------------------------------------------------
    // Each returns the object selected before (nullptr on failure).
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CFont* SelectObject(CFont* font);
    CBitmap* SelectObject(CBitmap* bitmap);
    // Same as SelectClipRgn; returns the region kind.
    int SelectObject(CRgn* rgn);
    CGdiObject* SelectStockObject(int index);
    CPen* GetCurrentPen() const;
    CBrush* GetCurrentBrush() const;
    CFont* GetCurrentFont() const;
    CBitmap* GetCurrentBitmap() const;
    CPalette* SelectPalette(CPalette* palette, BOOL forceBackground);
    CPalette* GetCurrentPalette() const;
    UINT RealizePalette();

    // ---- attributes -----------------------------------------------------
    int SetROP2(int mode);
    int GetROP2() const;
    int SetBkMode(int mode);
    int GetBkMode() const;
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const;
    COLORREF SetTextColor(COLORREF color);
    // Extra space after every character of text output and measuring
    // (logical units); returns the previous value.
    int SetTextCharacterExtra(int extra);
    int GetTextCharacterExtra() const;
    COLORREF GetTextColor() const;
    int SetPolyFillMode(int mode);
    int GetPolyFillMode() const;
    // AD_COUNTERCLOCKWISE (the default) or AD_CLOCKWISE; 0 for any other
    // value, which changes nothing.
    int SetArcDirection(int direction);
    int GetArcDirection() const;
    int SetStretchBltMode(int mode);
    int GetStretchBltMode() const;
    // Resolution reported through LOGPIXELSX/Y (96 for screens).
    void SetDeviceResolution(int dpiX, int dpiY);
    // Printer DCs answer for the page and its printable part.
    virtual int GetDeviceCaps(int index) const;
    // TRUE while the DC draws a printed or previewed page.
    virtual BOOL IsPrinting() const { return FALSE; }

    // ---- mapping --------------------------------------------------------
    int SetMapMode(int mode);
    int GetMapMode() const;
    // Whether lines of the selected pen are solid and one pixel wide: a
    // polyline then draws exactly the pixels of its segments drawn one by one.
    bool DrawsThinSolidLines() const;
    CSize SetWindowExt(int cx, int cy);
    CSize SetWindowExt(SIZE s) { return SetWindowExt(s.cx, s.cy); }
    CSize GetWindowExt() const;
    CSize SetViewportExt(int cx, int cy);
    CSize SetViewportExt(SIZE s) { return SetViewportExt(s.cx, s.cy); }
    CSize GetViewportExt() const;
    CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(POINT p) { return SetWindowOrg(p.x, p.y); }
    CPoint GetWindowOrg() const;
    CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(POINT p) { return SetViewportOrg(p.x, p.y); }
    CPoint GetViewportOrg() const;
    CPoint OffsetViewportOrg(int dx, int dy);
    CPoint OffsetWindowOrg(int dx, int dy);
    void LPtoDP(POINT* pts, int count = 1) const;
    void LPtoDP(RECT* rc) const;
    void DPtoLP(POINT* pts, int count = 1) const;
    void DPtoLP(RECT* rc) const;

    // ---- lines and figures (logical coordinates) --------------------------
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT p) { return MoveTo(p.x, p.y); }
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT p) { return LineTo(p.x, p.y); }
    CPoint GetCurrentPosition() const;
    BOOL Polyline(const POINT* pts, int count);
    // Several separate polylines in one call: counts[k] points (at least
    // two) each, one after the other in pts. Each draws as Polyline would,
    // so a run of two-point polylines draws what MoveTo/LineTo pairs draw;
    // the current position is neither used nor moved. Nothing is drawn when
    // a count is below two.
    BOOL PolyPolyline(const POINT* pts, const DWORD* counts, int polylines);
    // Cubic Bezier pieces: a start point, then three points (two control
    // points and an end point) per piece. PolyBezier ignores and keeps the
    // current position; PolyBezierTo starts at it and moves it to the last
    // end point. A count that is not of that form draws nothing.
    BOOL PolyBezier(const POINT* pts, int count);
    BOOL PolyBezierTo(const POINT* pts, int count);
    BOOL Polygon(const POINT* pts, int count);
    BOOL PolyPolygon(const POINT* pts, const int* counts, int polyCount);
    BOOL Rectangle(int l, int t, int r, int b);
    BOOL Rectangle(const RECT* rc) { return Rectangle(rc->left, rc->top, rc->right, rc->bottom); }
    BOOL Ellipse(int l, int t, int r, int b);
    BOOL Ellipse(const RECT* rc) { return Ellipse(rc->left, rc->top, rc->right, rc->bottom); }
    // Counter-clockwise (on screen) from the ray through (x1,y1) to the ray
    // through (x2,y2) on the ellipse of the bounding rectangle.
    BOOL Arc(int l, int t, int r, int b, int x1, int y1, int x2, int y2);
    // The same arc, in the arc direction in force, after a line from the
    // current position to its start; the current position moves to its end.
    BOOL ArcTo(int l, int t, int r, int b, int x1, int y1, int x2, int y2);
    BOOL Pie(int l, int t, int r, int b, int x1, int y1, int x2, int y2);
    BOOL Chord(int l, int t, int r, int b, int x1, int y1, int x2, int y2);
    void FillSolidRect(const RECT* rc, COLORREF color);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
    void FillRect(const RECT* rc, CBrush* brush);
    void FrameRect(const RECT* rc, CBrush* brush);
    void InvertRect(const RECT* rc);
    COLORREF SetPixel(int x, int y, COLORREF color);
    COLORREF SetPixel(POINT p, COLORREF color) { return SetPixel(p.x, p.y, color); }
    // CLR_INVALID outside the target or the clip region.
    COLORREF GetPixel(int x, int y) const;
    COLORREF GetPixel(POINT p) const { return GetPixel(p.x, p.y); }

    // ---- direct pixel access ------------------------------------------------
    // For code that sets many pixels itself (shaded thread): the target's
    // 32-bit pixels in device coordinates. False, with the surface empty,
    // when the target is not a colour image or the clip region is not one
    // rectangle; the caller then draws through the ordinary calls. After
    // writing, the caller reports the device rectangle it changed.
    bool BeginDirectPixels(PixelSurface& surface);
    void EndDirectPixels(const RECT& changed);
    // The same for code that draws many thin solid lines itself (stitch
    // lines and crosses): false, with nothing begun, where the context's own
    // line drawing would do anything else than set the pen's pixel (a path
    // bracket, a call log, a styled, wide or null pen, another raster
    // operation, a scaling mapping). Ends with EndDirectPixels.
    bool BeginSolidPenPixels(SolidPenSurface& surface);

    // ---- block transfers --------------------------------------------------
    BOOL BitBlt(int x, int y, int w, int h, CDC* src, int xs, int ys, DWORD rop);
    BOOL StretchBlt(int x, int y, int w, int h, CDC* src, int xs, int ys, int ws, int hs, DWORD rop);
    BOOL PatBlt(int x, int y, int w, int h, DWORD rop);
    // Returns the number of scan lines drawn (0 on bad input).
    int StretchDIBits(int x, int y, int w, int h, int xs, int ys, int ws, int hs,
                      const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop);
    int SetDIBitsToDevice(int x, int y, DWORD w, DWORD h, int xs, int ys, UINT startScan,
                          UINT scanLines, const void* bits, const BITMAPINFO* info, UINT usage);

    // ---- text -----------------------------------------------------------
    BOOL TextOut(int x, int y, const CString& text);
    BOOL TextOut(int x, int y, const char* text, int bytes);
    // Returns the height of the text; with DT_CALCRECT only measures and
    // widens or narrows rc (keeping its width under DT_WORDBREAK).
    int DrawText(const CString& text, RECT* rc, UINT format);
    int DrawText(const char* text, int bytes, RECT* rc, UINT format);
    CSize GetTextExtent(const CString& text) const;
    CSize GetTextExtent(const char* text, int bytes) const;

    // ---- regions ----------------------------------------------------------
    BOOL FillRgn(CRgn* rgn, CBrush* brush);
    BOOL FrameRgn(CRgn* rgn, CBrush* brush, int w, int h);
    BOOL PaintRgn(CRgn* rgn);
    BOOL InvertRgn(CRgn* rgn);

    // ---- paths ------------------------------------------------------------
    // Between BeginPath and EndPath the figure calls add to the path instead
    // of drawing. FillPath and StrokePath consume the path.
    BOOL BeginPath();
    BOOL EndPath();
    BOOL AbortPath();
    BOOL FillPath();
    BOOL StrokePath();
    BOOL StrokeAndFillPath();

    // ---- clipping ---------------------------------------------------------
    // nullptr removes the clip region. Regions are in device coordinates.
    int SelectClipRgn(CRgn* rgn);
    int IntersectClipRect(int l, int t, int r, int b);
    int IntersectClipRect(const RECT* rc) { return IntersectClipRect(rc->left, rc->top, rc->right, rc->bottom); }
    int ExcludeClipRect(int l, int t, int r, int b);
    int ExcludeClipRect(const RECT* rc) { return ExcludeClipRect(rc->left, rc->top, rc->right, rc->bottom); }
    // Logical bounds of what can be drawn; the region kind.
    int GetClipBox(RECT* rc) const;
    BOOL RectVisible(const RECT* rc) const;
    BOOL PtVisible(int x, int y) const;
    // SaveDC returns the new level (> 0); RestoreDC(-1) is the last one.
    int SaveDC();
    BOOL RestoreDC(int saved);

    // ---- recording --------------------------------------------------------
    // While a log is set every drawing call is appended to it; with
    // keepPictures the picture calls carry their pixels too.
    void SetCallLog(std::vector<GdiCall>* log, bool keepPictures = false) {
        m_pLog = log;
        m_bLogPictures = keepPictures;
    }

    struct Impl;

protected:
    // The device rectangle a call changed (already clipped to the target).
    virtual void OnDrawn(const RECT& deviceRect) {}

private:
    void Log(const char* name, std::initializer_list<long long> args, const char* text = nullptr);
    std::unique_ptr<Impl> d;
    std::vector<GdiCall>* m_pLog = nullptr;
    bool m_bLogPictures = false;
    friend struct Impl;
};

constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// A DC with its own image that records every drawing call, for tests that
// check exact drawing; it draws as well, so pixels can be checked too.
class CRecordingDC : public CDC {
public:
    explicit CRecordingDC(int width = 1, int height = 1, COLORREF background = RGB(255, 255, 255));
    ~CRecordingDC() override;
    const std::vector<GdiCall>& Calls() const { return m_calls; }
    void ClearCalls() { m_calls.clear(); }
    // Calls as strings ("LineTo(104,50)"), with the selected state if asked.
    std::vector<std::string> CallStrings(bool withState = false) const;

private:
    std::unique_ptr<QImage> m_pImage;
    std::vector<GdiCall> m_calls;
};

// One character of a font measured in device pixels (the LOGFONT's sizes
// taken as pixels): its black box relative to the origin on the baseline (y
// downward; empty when the face has no glyph of its own for it), the em
// height and the average character width. FALSE when the font cannot be
// made.
struct GlyphMeasure {
    RECT blackBox = {0, 0, 0, 0};
    int emHeight = 0;
    int averageWidth = 0;
};
BOOL MeasureFontGlyph(const LOGFONT& lf, UINT ch, GlyphMeasure& out);

// Selects an object for a scope and selects the previous one back at its
// end (also on early returns).
template <class T>
class CSelectGuard {
public:
    CSelectGuard(CDC* dc, T* obj) : m_pDC(dc), m_pOld(dc && obj ? dc->SelectObject(obj) : nullptr) {}
    ~CSelectGuard() { Restore(); }
    CSelectGuard(const CSelectGuard&) = delete;
    CSelectGuard& operator=(const CSelectGuard&) = delete;
    void Restore() {
        if (m_pDC && m_pOld) m_pDC->SelectObject(m_pOld);
        m_pOld = nullptr;
    }
    T* Old() const { return m_pOld; }

private:
    CDC* m_pDC;
    T* m_pOld;
};
using CPenGuard = CSelectGuard<CPen>;
using CBrushGuard = CSelectGuard<CBrush>;
using CFontGuard = CSelectGuard<CFont>;
using CBitmapGuard = CSelectGuard<CBitmap>;

// Pen and brush together, restored in reverse order.
class CPenBrushGuard {
public:
    CPenBrushGuard(CDC* dc, CPen* pen, CBrush* brush) : m_pen(dc, pen), m_brush(dc, brush) {}
    void Restore() { m_brush.Restore(); m_pen.Restore(); }

private:
    CPenGuard m_pen;
    CBrushGuard m_brush;
};

// Raster operation for a scope.
class CROP2Guard {
public:
    CROP2Guard(CDC* dc, int rop) : m_pDC(dc), m_nOld(dc ? dc->SetROP2(rop) : 0) {}
    ~CROP2Guard() { if (m_pDC) m_pDC->SetROP2(m_nOld); }
    CROP2Guard(const CROP2Guard&) = delete;
    CROP2Guard& operator=(const CROP2Guard&) = delete;

private:
    CDC* m_pDC;
    int m_nOld;
};

// The whole DC state (objects, modes, mapping, clipping) for a scope.
class CSaveDCGuard {
public:
    explicit CSaveDCGuard(CDC* dc) : m_pDC(dc), m_nLevel(dc ? dc->SaveDC() : 0) {}
    ~CSaveDCGuard() { if (m_pDC && m_nLevel > 0) m_pDC->RestoreDC(m_nLevel); }
    CSaveDCGuard(const CSaveDCGuard&) = delete;
    CSaveDCGuard& operator=(const CSaveDCGuard&) = delete;

private:
    CDC* m_pDC;
    int m_nLevel;
};

// The stock objects, shared by every DC.
CGdiObject* GetStockObject(int index);
