// Reads arbitrary bytes as a schiffli MIC / MIG file.
#include "fuzz/schiffli_fuzz_common.h"
#include "machine/schifflifiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSchiffliRead(data, size, [](CFile& file, CStitchRecordArray& out) {
        CMicSchiffliReader reader;
        return reader.Read(file, out);
    });
    return 0;
}
