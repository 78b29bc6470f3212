// CDibmp: a device-independent bitmap kept as its packed bytes (info header,
// colour table, pixels) with a palette made from its colour table, as the
// design file's preview pictures and the pictures handed to other programs
// hold it.
#pragma once
#include <memory>
#include <vector>

#include "platform/base/wintypes.h"

class CArchive;
class CBitmap;
class CDC;
class CFile;
class CPalette;

class CDibmp {
public:
    static constexpr int kVersion = 0;

    CDibmp();
    ~CDibmp();
    CDibmp(CDibmp&&) noexcept;
    CDibmp& operator=(CDibmp&&) noexcept;
    CDibmp(const CDibmp&) = delete;
    CDibmp& operator=(const CDibmp&) = delete;

    bool IsEmpty() const { return m_bytes.empty(); }
    // Frees the picture and its palette; width and height 1. 1.
    int Empty();
    // Stored form: int32 version 0, int32 byte count (0 for no picture),
    // then the packed bitmap (header, the colour table as stored, the rows;
    // the computed image size is written into the header). Another version,
    // a count that the data cannot hold or a bitmap that fails the check
    // fails the load; the object is then left as it was.
    void Serialize(CArchive& ar);
    // The same stored form from an open file: 1 when a picture was read.
    int ReadFromFile(CFile& file);
    // Takes the packed bytes (InitDib); false, and empty, when they are not
    // a bitmap the program can hold.
    bool Attach(std::vector<BYTE> bytes);
    // A copy of the packed bytes; false for none.
    bool CopyFrom(const std::vector<BYTE>& bytes);
    // The rendered bitmap as a packed 24-bit picture; false without one.
    bool LoadPicture(const CBitmap& bitmap);
    // A BMP file; 1 when a picture resulted.
    int LoadBmpFile(const char* path);
    // Stretches the picture onto (x, y) at its pixel size (on a printer the
    // whole printable width, keeping its proportions); a width or height
    // above 0 replaces that size.
    void Draw(CDC* dc, int x, int y, int width = 0, int height = 0);
    // Writes the picture by the path's extension: GIF, TGA, TIF and JPG
    // through the raster codecs, PCX through the picture's PCX writer, any
    // other as a BMP file; 1 when written. A failed write leaves a file that
    // was there untouched.
    virtual int SaveToFile(const char* path);

    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    CPalette* Palette() const { return m_pPalette.get(); }

    std::vector<BYTE> m_bytes;

private:
    // Checks the bytes and takes their size and palette. A top-down bitmap
    // (a height that is negative) is refused with "Dib is too big!"; any
    // other refusal is silent. False, and empty, when refused.
    bool InitDib();
    std::unique_ptr<CPalette> m_pPalette;
    int m_nWidth = 1;
    int m_nHeight = 1;
};
