// CDibmp: a device-independent bitmap kept as its packed bytes (info header,
// colour table, pixels), as the design file's preview pictures hold it.
#pragma once
#include <vector>

#include "platform/base/wintypes.h"

class CArchive;
class CBitmap;

class CDibmp {
public:
    static constexpr int kVersion = 0;

    bool IsEmpty() const { return m_bytes.empty(); }
    // Frees the picture; width and height 1. 1.
    int Empty();
    // Stored form: int32 version 0, int32 byte count (0 for no picture),
    // then the packed bitmap. Another version, a count that the data cannot
    // hold or a bitmap whose header cannot be read fails the load; the
    // object is then left as it was.
    void Serialize(CArchive& ar);
    // Takes packed bytes; false (and empty) when their header is unusable.
    bool Attach(std::vector<BYTE> bytes);
    // The rendered bitmap as a packed 24-bit picture; false without one.
    bool LoadPicture(const CBitmap& bitmap);

    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }

    std::vector<BYTE> m_bytes;

private:
    // Width and height from the header; false for an unreadable or
    // top-down header.
    bool InitDib();
    int m_nWidth = 1;
    int m_nHeight = 1;
};
