// The 32-bit little-endian integers of the stored point and record forms.
#pragma once
#include "platform/base/wintypes.h"

inline void PutStoredInt(BYTE* p, int v) {
    const auto u = static_cast<DWORD>(v);
    p[0] = BYTE(u), p[1] = BYTE(u >> 8), p[2] = BYTE(u >> 16), p[3] = BYTE(u >> 24);
}

inline int GetStoredInt(const BYTE* p) {
    return static_cast<int>(DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24);
}
