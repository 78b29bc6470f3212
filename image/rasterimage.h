// CRasterImage: the picture object of the picture codecs. One packed
// device-independent bitmap (40-byte header, colour table, rows bottom-up
// padded to 4 bytes) with its palette, an optional alpha channel and
// selection mask, and the attributes the codecs read and write (format,
// transparency, quality, resolution, frame delay, last failure text).
// Each codec is a class derived from it that adds its reader or writer;
// loading and saving by format code go through a temporary codec object.
#pragma once
#include <cstdio>
#include <vector>

#include "platform/base/rect.h"
#include "platform/base/wintypes.h"
#include "platform/gdi/dib.h"

class CBitmap;

// Format codes of the raster codecs.
enum RasterFormat : DWORD {
    kRasterBmp = 0,
    kRasterGif = 1,
    kRasterJpeg = 2,
    kRasterTiff = 5,
    kRasterTga = 6,
};

class CRasterImage {
public:
    // Colour types.
    static constexpr BYTE kPaletteColours = 1;
    static constexpr BYTE kTrueColour = 2;
    static constexpr BYTE kTrueColourAlpha = 4;

    explicit CRasterImage(DWORD formatCode = 0);
    // The source's attributes, an image of its size, depth and format, and
    // (as asked) its pixels or else its palette, its selection and alpha.
    CRasterImage(const CRasterImage& source, bool copyPixels, bool copySelection, bool copyAlpha);
    virtual ~CRasterImage();
    CRasterImage(const CRasterImage&) = delete;
    CRasterImage& operator=(const CRasterImage&) = delete;

    // Moves the source's bitmap, selection, alpha and attributes here; the
    // source is left empty.
    void TakeOver(CRasterImage& source);
    // Shares the source's bitmap, selection and alpha for the length of one
    // write; this image then frees none of them.
    void BorrowFrom(CRasterImage& source);

    // ---- building pixels ----
    // A zeroed bitmap; bits rounded up to 1, 4, 8 or 24. Null, and empty,
    // when the memory cannot be had.
    BYTE* Allocate(LONG width, LONG height, int bits, DWORD formatCode);
    // The 32-bit rendered bitmap at 24 bits; false without one.
    bool CreateFromBitmap(const CBitmap& bitmap);
    // A copy of a packed bitmap. A short colour table is completed with
    // black; 16 and 32 bits become 24 (5-5-5 and blue, green, red, unused
    // without masks, the three masks with bit fields); other layouts fail
    // with "Unsupported DIB layout".
    bool CreateFromGlobalDib(const BYTE* dib, size_t size);
    bool CreateFromGlobalDib(const std::vector<BYTE>& dib) { return CreateFromGlobalDib(dib.data(), dib.size()); }

    // ---- pixel access: x from the left, y from the bottom row ----
    bool IsInside(LONG x, LONG y) const;
    BYTE GetIndexAt(LONG x, LONG y) const;
    void SetIndexAt(LONG x, LONG y, BYTE index);
    RGBQUAD GetColorAt(LONG x, LONG y) const;
    void SetColorAt(LONG x, LONG y, COLORREF colour);
    void CreateAlpha();
    void FreeAlpha();
    void FillAlpha(BYTE level);
    void SetAlphaAt(LONG x, LONG y, BYTE alpha);
    BYTE GetAlphaAt(LONG x, LONG y) const;
    // Reverses every row of the alpha channel (for a picture mirrored
    // left to right).
    void MirrorAlpha();
    bool HasAlpha() const { return m_pAlpha != nullptr; }
    void FreeSelection();

    // ---- palette ----
    RGBQUAD* GetPaletteTable() const;
    RGBQUAD GetPaletteQuad(int index) const;
    void SetPaletteQuad(int index, RGBQUAD quad);
    void SetPaletteColor(int index, BYTE red, BYTE green, BYTE blue, BYTE alpha = 0);
    bool GetPaletteRgb(int index, BYTE& red, BYTE& green, BYTE& blue) const;
    // The first count entries from a table; never more than the palette holds.
    void SetPaletteTable(const RGBQUAD* entries, int count);
    // The first count entries from red, green, blue triples.
    void SetPaletteRgb(const BYTE* triples, int count);
    // The first count entries from three channel arrays; without a green
    // array the red one serves for green, without a blue one the green one
    // for blue.
    void SetPaletteChannels(int count, const BYTE* red, const BYTE* green, const BYTE* blue);
    // Exchanges two palette entries and the pixels that use them, so that
    // the picture looks the same.
    void SwapPaletteIndex(int a, int b);
    void SetGreyPalette();
    bool IsGreyRamp() const;
    int NearestPaletteIndex(RGBQUAD colour) const;
    RGBQUAD GetTransparentColor() const;
    // Exchanges the first and third byte of each 3-byte pixel of a row
    // buffer (true-colour images only).
    void SwapRedBlue(BYTE* row, size_t length) const;

    // ---- resolution and sizes ----
    void SetDpiX(LONG dpi);
    void SetDpiY(LONG dpi);
    LONG GetDpiX() const { return m_info.dpiX; }
    LONG GetDpiY() const { return m_info.dpiY; }
    size_t GetDibSize() const;
    LONG Width() const { return m_head.biWidth; }
    LONG Height() const { return m_head.biHeight; }
    int Bits() const { return m_head.biBitCount; }
    int ColoursUsed() const { return static_cast<int>(m_head.biClrUsed); }
    size_t Stride() const { return m_stride; }
    bool IsValid() const { return m_pDib != nullptr; }
    // The packed bitmap (header, colour table, rows); null when empty.
    const BYTE* Dib() const { return m_pDib; }
    BYTE* Row(LONG y) const { return m_pBits + static_cast<size_t>(y) * m_stride; }

    // ---- files ----
    bool LoadFromFile(const char* path, DWORD formatCode);
    bool ReadFrom(FILE* file, DWORD formatCode);
    // Written beside the target and moved over it only when complete: a
    // failed write answers false and leaves a file that was there as it
    // was. The reason (the system's for a file that could not be made,
    // written or replaced, else the codec's) becomes the last error and is
    // noted in the open SaveFailureNote.
    bool SaveToFile(const char* path, DWORD formatCode);
    bool WriteTo(FILE* file, DWORD formatCode);
    const char* GetLastError() const { return m_info.lastError; }
    void SetLastError(const char* text);

    // ---- attributes ----
    DWORD FormatCode() const { return m_info.format; }
    int TransparentIndex() const { return m_info.transIndex; }
    void SetTransparentIndex(int index) { m_info.transIndex = index; }
    void SetTransparentColor(RGBQUAD c) { m_info.transColour = c; }
    BYTE Quality() const { return m_info.quality; }
    void SetQuality(BYTE q) { m_info.quality = q; }
    int FrameDelay() const { return m_info.frameDelay; }
    void SetFrameDelay(int delay) { m_info.frameDelay = delay; }

protected:
    // The attribute record that copies, borrowing and taking over carry.
    struct Info {
        DWORD format = 0;
        BYTE colourType = 0;
        char lastError[256] = {};
        int transIndex = -1;
        RGBQUAD transColour = {0, 0, 0, 0};
        BYTE quality = 75;
        int frameDelay = 0;
        LONG dpiX = 0;
        LONG dpiY = 0;
        RECT selection = {0, 0, 0, 0};
        BYTE alphaMax = 255;
    };
    void FreeAll();
    void SetPointers();
    size_t AlphaBytes() const;

    BITMAPINFOHEADER m_head{};
    size_t m_stride = 0;
    BYTE* m_pDib = nullptr;   // the own block's bytes, or the owner's
    BYTE* m_pBits = nullptr;  // first pixel row
    CRasterImage* m_pOwner = nullptr;
    Info m_info;
    BYTE* m_pSelection = nullptr;
    BYTE* m_pAlpha = nullptr;

private:
    std::vector<BYTE> m_block;
    std::vector<BYTE> m_selection;
    std::vector<BYTE> m_alpha;
};

// The codecs: each adds only its reader or writer.
class CRasterBmp : public CRasterImage {
public:
    CRasterBmp() : CRasterImage(kRasterBmp) {}
    bool WriteBmpFile(FILE* file);
};

class CRasterJpeg : public CRasterImage {
public:
    CRasterJpeg() : CRasterImage(kRasterJpeg) {}
    // Greyscale (8 bits, grey palette), RGB and CMYK pictures; the JFIF
    // density, when the file has one, becomes the resolution whatever its
    // unit. False, with the reason as the last error, on a damaged file
    // and on a picture that would cost more than one may (picturecost.h).
    bool ReadJpeg(FILE* file);
    // A row of CMYK samples (inverted, as Adobe's coders store them) as
    // blue, green, red: each of C, M, Y times K / 255.
    static void CmykToBgr(const BYTE* cmyk, BYTE* bgr, size_t pixels);
    // Greyscale (the identity grey ramp) or 24-bit pictures at the quality,
    // baseline, the resolution as dots per inch in the JFIF density.
    bool WriteJpeg(FILE* file);
};

class CRasterTiff : public CRasterImage {
public:
    CRasterTiff() : CRasterImage(kRasterTiff) {}
    // 1 bit with fax coding, 4 and 8 bits grey or palette (8 bits with
    // PackBits), 24 bits JPEG-coded in strips of 8 rows; the resolution in
    // dots per inch.
    bool WriteTiff(FILE* file);
};

class CRasterGif : public CRasterImage {
public:
    CRasterGif() : CRasterImage(kRasterGif) {}
    // A GIF87a file of one picture with the palette as global colour table
    // and a graphic control extension for the transparency and the delay.
    bool WriteGif(FILE* file);
};

class CRasterTga : public CRasterImage {
public:
    CRasterTga() : CRasterImage(kRasterTga) {}
    // 8 bits with a 256-entry colour map, or 24 bits (32 with alpha),
    // uncompressed, rows from the bottom.
    bool WriteTga(FILE* file);
};
