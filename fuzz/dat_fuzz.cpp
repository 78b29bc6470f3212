// Reads arbitrary bytes as a DAT path file (text or binary); the outlines read are dropped.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "machine/pathfiles.h"
#include "platform/base/collections.h"
#include "platform/base/file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<BYTE> copy(data, data + size);
    CMemFile file(copy.empty() ? nullptr : copy.data(), static_cast<UINT>(copy.size()));
    CObList layers;
    RECT extent;
    ReadDatFile(file, layers, extent);
    while (!layers.IsEmpty()) delete layers.RemoveHead();
    return 0;
}
