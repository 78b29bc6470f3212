// CBmpImage: the reader of Windows bitmap files for background pictures.
#pragma once
#include "image/image.h"

class CBmpImage : public CImage {
public:
    // Fills the picture from a BMP file: 1 when it holds the bitmap, 0 (and
    // no bitmap) for a file that is short, not a bitmap, an OS/2 bitmap, or
    // whose header does not fit the data. Shows nothing.
    int ReadBmp(const char* path);
    int ReadFile(const char* path) override { return ReadBmp(path); }

    // The 14-byte file header of the last file read.
    WORD m_bfType = 0;
    DWORD m_bfSize = 0;
    DWORD m_bfOffBits = 0;
};
