// Little-endian fields of bitmap headers, BMP files and metafile records,
// read and written a byte at a time so that no alignment or host byte order
// is assumed.
#pragma once

#include <cstddef>

#include "platform/base/wintypes.h"

// A BMP file's own header ("BM", size, two reserved words, offset of the bits).
constexpr size_t kBmpFileHeaderSize = 14;

inline DWORD DibGet32(const BYTE* p) {
    return static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) | (static_cast<DWORD>(p[2]) << 16) |
           (static_cast<DWORD>(p[3]) << 24);
}
inline WORD DibGet16(const BYTE* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }
inline void DibPut16(BYTE* p, WORD v) {
    p[0] = static_cast<BYTE>(v & 0xFF);
    p[1] = static_cast<BYTE>(v >> 8);
}
inline void DibPut32(BYTE* p, DWORD v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<BYTE>(v >> (8 * i));
}
