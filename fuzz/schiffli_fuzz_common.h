// What the schiffli reader fuzz targets share: the input as an open memory
// file of exactly its size, and the reader's promise that an answer of 0
// leaves no record behind.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/base/file.h"
#include "stitch/stitchrecord.h"

inline void CheckSchiffliResult(int result, const CStitchRecordArray& out) {
    if (result != 1 && (result != 0 || out.GetSize() != 0)) __builtin_trap();
}

template <class ReadFn>
void FuzzSchiffliRead(const uint8_t* data, size_t size, ReadFn read) {
    std::vector<BYTE> copy(data, data + size);
    CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
    CStitchRecordArray out;
    CheckSchiffliResult(read(file, out), out);
}
