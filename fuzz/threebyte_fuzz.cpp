// Reads arbitrary bytes as a schiffli file of format 2104 (256-byte header,
// 3-byte records).
#include "fuzz/schiffli_fuzz_common.h"
#include "machine/machinestitchreaders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSchiffliRead(data, size, [](CFile& file, CStitchRecordArray& out) {
        ThreeByteStitchReader reader;
        return reader.Read(file, out);
    });
    return 0;
}
