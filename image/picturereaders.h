// The readers (and the PCX writer) of picture files for background
// pictures: each is a CImage that fills its packed bitmap from a file
// through the picture's read slot. They return 1 or 0 and show nothing; a
// refused file leaves the picture without a bitmap and, where the reader
// tells why (a picture that costs more than it may, picturecost.h; data
// that fails), the reason in LoadFailure().
#pragma once
#include <vector>

#include "image/image.h"

// The whole file; false for a file that cannot be read or is larger than
// any picture the readers take (256 MB).
bool ReadPictureFileBytes(const char* path, std::vector<BYTE>& out);
// A zeroed packed bitmap of the size and depth (1, 4, 8 or 24) with a
// 40-byte header (colours used 0), a full colour table and the rows.
std::vector<BYTE> NewPictureDib(LONG width, LONG height, int depth, LONG pelsX = 0, LONG pelsY = 0);
// Whether a reader takes a picture of this size: 1 to 65535 each way and
// at most 2^28 pixels.
bool IsReadablePictureSize(long width, long height);

// GIF files through giflib: the first picture with its colour table (2
// entries give 1 bit, up to 16 give 4 bits, more 8 bits; the rest of the
// table black). Transparency and delays are not read.
class CGifImage : public CImage {
public:
    int ReadGif(const char* path);
    int ReadFile(const char* path) override { return ReadGif(path); }
    // Reads from memory (the file road above ends here).
    int ReadGifBytes(const std::vector<BYTE>& bytes);
};

// TIFF files through libtiff, of a subset: "II" or "MM" with the classic
// header, one plane, no compression or PackBits, 1, 4 or 8 bits grey or
// palette, or 8-8-8 RGB. The picture's resolution is left 0.
class CTiffImage : public CImage {
public:
    int ReadFile(const char* path) override;
    int ReadTiffBytes(const std::vector<BYTE>& bytes);
};

// The PCX run-length coding of data appended to out: runs as 0xC0 + count
// and the byte, up to 63; a single byte below 0xC0 alone; the last run
// always as a pair.
void EncodePcxRuns(const std::vector<BYTE>& data, std::vector<BYTE>& out);

// PCX files: 1, 4, 8 bits or three 8-bit planes, read and written; the
// resolution fields carry pixels per metre.
class CPcxImage : public CImage {
public:
    int ReadFile(const char* path) override;
    int ReadPcxBytes(const std::vector<BYTE>& bytes);
    // Writes the picture as drawn.
    int WriteFile(const char* path) override;
    BYTE m_pcxHeader[128] = {};
};

// Uncompressed TGA files of 8 (colour-mapped or grey) or 24 bits.
class CTgaImage : public CImage {
public:
    int ReadFile(const char* path) override;
    int ReadTgaBytes(const std::vector<BYTE>& bytes);
};
