// Reads arbitrary bytes as a Windows metafile (with and without a placeable
// header in front) and as an enhanced metafile.
#include <cstdint>
#include <string>

#include "document/layer.h"
#include "exchange/vectorreaders.h"
#include "platform/base/collections.h"
#include "platform/gdi/dc.h"

namespace {

void ReadOnce(const uint8_t* data, size_t size, bool windows) {
    CRecordingDC dc;
    CObList layers;
    RECT bounds = {0, 0, 0, 0};
    CMetafileReader("", &dc).ReadBytes(data, size, windows, layers, bounds);
    while (!layers.IsEmpty()) delete layers.RemoveHead();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ReadOnce(data, size, false);
    ReadOnce(data, size, true);
    return 0;
}
