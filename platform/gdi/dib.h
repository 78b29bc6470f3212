// Device-independent bitmaps: the packed form (header, colour table, rows
// bottom-up, each padded to 4 bytes) that pictures, the clipboard and stored
// files carry, and its conversion to and from QImage.
#pragma once
#include <cstddef>
#include <vector>
#include "platform/base/cstring.h"
#include "platform/base/wintypes.h"

class QImage;

constexpr DWORD BI_RGB = 0;
constexpr DWORD BI_RLE8 = 1;
constexpr DWORD BI_RLE4 = 2;
constexpr DWORD BI_BITFIELDS = 3;
constexpr UINT DIB_RGB_COLORS = 0;
constexpr UINT DIB_PAL_COLORS = 1;
constexpr DWORD CBM_INIT = 4;
constexpr size_t kBitmapInfoHeaderSize = 40;

struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;  // > 0: rows bottom-up; < 0: top-down
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};

struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};

// The header and its colour table (the caller allocates the room for it).
struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};

// Bytes of one stored row of the given width and depth (4-byte padded).
size_t DibRowBytes(LONG width, int bitCount);
// Entries in the colour table that follows the header.
int DibColorTableSize(const BITMAPINFOHEADER& h);

// Reads the 40-byte header field by field; false with a message when it is
// too short or describes a bitmap this layer cannot hold.
bool ReadDibHeader(const BYTE* data, size_t size, BITMAPINFOHEADER& out, CString* error = nullptr);
void WriteDibHeader(const BITMAPINFOHEADER& h, BYTE* out);

// Uncompressed depths 1, 4, 8 (indexed image with the colour table), 16
// (5-5-5), 24 and 32 (32-bit colour image).
bool DibToImage(const BITMAPINFOHEADER& h, const RGBQUAD* colors, const BYTE* bits,
                size_t bitsSize, QImage& out, CString* error = nullptr);
bool PackedDibToImage(const BYTE* data, size_t size, QImage& out, CString* error = nullptr);
// bitCount 0 keeps an indexed image at the depth it was read with (else the
// smallest of 1, 4 or 8 bits that holds its colour table) and stores any
// other image at 24 bits; 1, 4, 8, 24
// or 32 force that depth (indexed depths need an indexed image).
std::vector<BYTE> ImageToPackedDib(const QImage& image, int bitCount = 0);
