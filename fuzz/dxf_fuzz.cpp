// Reads arbitrary bytes as a DXF drawing, blocks and all.
#include "document/layer.h"
#include "exchange/dxfreader.h"
#include "fuzz/tempfile_fuzz_common.h"
#include "platform/base/collections.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzTempFile file("dxf", ".dxf", data, size);
    CObList layers;
    RECT extent = {0, 0, 0, 0};
    {
        CDxfReader reader(file.Path());
        reader.Read(layers, extent);
    }
    while (!layers.IsEmpty()) delete layers.RemoveHead();
    return 0;
}
