// Reads arbitrary bytes as an older segment design: the first two bytes
// give the length of the record file, the rest of the input after it is the
// point file beside it.
#include <cstddef>
#include <cstdint>

#include "exchange/legacyimport.h"
#include "fuzz/tempfile_fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    size_t split = static_cast<size_t>(data[0] | data[1] << 8);
    data += 2;
    size -= 2;
    if (split > size) split = size;
    const FuzzTempFile records("segfile", ".SEG", data, split);
    const FuzzTempFile points("segfile", ".DAT", data + split, size - split);
    LegacyImportState& state = GetLegacyImportState();
    state.Clear();
    ReadSegmentFile(records.Path());
    state.Clear();
    return 0;
}
