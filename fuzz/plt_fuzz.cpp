// Reads arbitrary bytes as a plotter file: as HPGL, and as DMPL with the
// ";:" that makes the reader take that language put in front.
#include <string>

#include "document/layer.h"
#include "exchange/pltreader.h"
#include "fuzz/tempfile_fuzz_common.h"
#include "platform/base/collections.h"

namespace {

void ReadOnce(const uint8_t* data, size_t size) {
    const FuzzTempFile file("plt", ".plt", data, size);
    CObList layers;
    RECT extent = {0, 0, 0, 0};
    {
        CPlotFileReader reader(file.Path());
        reader.Read(layers, extent);
    }
    while (!layers.IsEmpty()) delete layers.RemoveHead();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ReadOnce(data, size);
    std::string dmpl = ";:";
    dmpl.append(reinterpret_cast<const char*>(data), size);
    ReadOnce(reinterpret_cast<const uint8_t*>(dmpl.data()), dmpl.size());
    return 0;
}
