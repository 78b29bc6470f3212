// Helpers on packed device-independent bitmaps (header, colour table, rows
// bottom-up padded to 4 bytes), as pictures, previews and picture files
// hold them: sizes, the check every bitmap from a file or an archive passes,
// palettes, BMP files, drawing, and resampled parts.
#pragma once
#include <cstddef>
#include <vector>

#include "platform/base/rect.h"
#include "platform/base/wintypes.h"
#include "platform/gdi/dib.h"

class CDC;
class CFile;
class CPalette;

constexpr DWORD kBitmapCoreHeaderSize = 12;

// While set, a header's image-size field counts as it is in the total size
// (the load-picture command sets it around its reading).
extern int g_bDibUseHeaderSize;

// 2, 16 or 256 for 1, 4 and 8 bits per pixel, else 0.
int GetPaletteEntryCount(int bits);
// planes × bits rounded up to 1, 4, 8, 16, 24 or 32 (0 to 4 give 4; above
// 32 gives 0).
int NormaliseBitCount(int bits, int planes);
size_t GetDibRowBytes(const BITMAPINFOHEADER& h);
size_t GetDibImageSize(const BITMAPINFOHEADER& h);
// Header, colour table and the larger of the computed and the stated image
// size (the stated one while g_bDibUseHeaderSize is set).
size_t GetDibTotalSize(const BITMAPINFOHEADER& h);
// Bytes of the colour table as stored: 3-byte entries after a core header,
// the colours used (or the full table of 1, 4 and 8 bits) after a 40-byte
// one.
size_t GetDibPaletteBytes(const BITMAPINFOHEADER& h);
int GetDibColourCount(const BITMAPINFOHEADER& h);

// Reads a 40-byte or a 12-byte core header (its fields widened, biSize 12).
bool ReadAnyDibHeader(const BYTE* data, size_t size, BITMAPINFOHEADER& out);
// The check of a bitmap from a file or an archive: a 40-byte header (or a
// core header when allowed), one plane, 1, 4, 8, 16, 24 or 32 bits per
// pixel, width and height 1 to 65535, uncompressed or run-length coded at
// its own depth (with enough bytes to fill its pixels: at most 255 a run),
// and header, colour table and rows within the block.
bool CheckPackedDib(const BYTE* data, size_t size, BITMAPINFOHEADER& out, bool allowCore = false);

// The bitmap as the painters take it: a 40-byte header, 4-byte colour-table
// entries and uncompressed rows. A core header is widened and its table
// entries too; run-length rows (BI_RLE8, BI_RLE4) are expanded, pixels the
// runs skip taking colour 0 and a cut-off stream ending the picture there.
// Empty when the bitmap fails the check (core headers allowed) or would
// expand beyond 256 MB.
std::vector<BYTE> DecodeToPlainDib(const std::vector<BYTE>& dib);
// dib itself when it is plain already, else its plain form decoded into
// scratch.
const std::vector<BYTE>& PlainDib(const std::vector<BYTE>& dib, std::vector<BYTE>& scratch);

// Makes block a zeroed block of size bytes, in the memory it has when that
// fits. A new bitmap of tens of megabytes is advised for 2 MB pages before
// it is first written: mapping its 4 KB pages one by one costs more than
// filling them.
void SizeBitmapBlock(std::vector<BYTE>& block, size_t size);

// One pixel of an uncompressed row copied by depth: a bit (most significant
// first), a nibble (high for even columns), or 1 to 4 bytes.
void CopyDibPixel(const BYTE* srcRow, LONG sx, BYTE* dstRow, LONG dx, int bits);

// The colour table as a palette; FALSE for bitmaps without one.
BOOL CreateDibPalette(const std::vector<BYTE>& dib, CPalette& palette);

// A BMP file from an open file: "BM", then the packed bitmap; empty when
// the file is shorter than it says or not a bitmap.
std::vector<BYTE> ReadDibFile(CFile& file);
// Writes a 40-byte-header bitmap as a BMP file; the computed image size
// (the stated one for run-length data) goes into both headers. 0 for other
// headers; file errors throw.
int WriteDibFile(std::vector<BYTE>& dib, CFile& file);

// The painters below take any bitmap that passes the check, core headers
// and run-length rows included (drawn from their plain form).

// Stretches the source rectangle of the bitmap onto the destination. A
// source of over a million pixels that covers fewer device pixels is first
// sampled down to them (as ExtractDibRect does).
int PaintDib(CDC* dc, const RECT& dest, const std::vector<BYTE>& dib, const RECT& src, CPalette* palette);
// The same through a device bitmap made of the whole bitmap.
int PaintDibViaBitmap(CDC* dc, const RECT& dest, const std::vector<BYTE>& dib, const RECT& src,
                      CPalette* palette);
// The source in tiles of at most 1000 × 1000 pixels, each resampled to its
// destination size and drawn one to one.
int PaintDibTiled(CDC* dc, const RECT& dest, const std::vector<BYTE>& dib, const RECT& src, CPalette* palette,
                  bool viaBitmap);
// The source rectangle resampled to the destination's size (inclusive
// rectangles: one pixel more each way); empty on failure. Of run-length
// rows only those sampled are expanded.
std::vector<BYTE> ExtractDibRect(const std::vector<BYTE>& dib, const RECT& dest, const RECT& src);
