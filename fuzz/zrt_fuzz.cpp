// Reads arbitrary bytes as a ZRT file set: the first byte chooses how many
// of the following bytes (times 16) form the info file; the rest is the text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "machine/outputparams.h"
#include "machine/zrtfile.h"
#include "platform/base/collections.h"
#include "platform/base/file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t infoBytes = std::min(size - 1, static_cast<size_t>(data[0]) * 16);
    std::vector<BYTE> info(data + 1, data + 1 + infoBytes), text(data + 1 + infoBytes, data + size);
    ZrtFile zrt;
    CMemFile infoFile(info.empty() ? nullptr : info.data(), static_cast<UINT>(info.size()));
    zrt.ReadInfo(infoFile);
    CMemFile textFile(text.empty() ? nullptr : text.data(), static_cast<UINT>(text.size()));
    CObList layers;
    RECT rect;
    zrt.ReadText(textFile, layers, rect);
    OutputParams params;
    zrt.ApplyToOutputParams(&params);
    while (!layers.IsEmpty()) delete layers.RemoveHead();
    return 0;
}
