// Reads arbitrary bytes as a schiffli design of a machine floppy (48-byte
// header, 4-byte records), with borer jumps.
#include "fuzz/schiffli_fuzz_common.h"
#include "machine/machinestitchreaders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSchiffliRead(data, size, [](CFile& file, CStitchRecordArray& out) {
        Header48StitchReader reader;
        reader.m_nBorerOffset = 180;
        return reader.Read(file, out);
    });
    return 0;
}
