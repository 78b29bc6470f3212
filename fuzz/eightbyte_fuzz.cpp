// Reads arbitrary bytes as a schiffli file of 8-byte records, in both
// layouts: MST (directory, needle table, stitch block; with output
// parameters, so the pattern list is built) and DAT.
#include "fuzz/schiffli_fuzz_common.h"
#include "machine/machinestitchreaders.h"
#include "machine/outputparams.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    OutputParams params;
    FuzzSchiffliRead(data, size, [&](CFile& file, CStitchRecordArray& out) {
        EightByteStitchReader reader;
        reader.SetOutputParams(&params);
        return reader.ReadMst(file, out);
    });
    FuzzSchiffliRead(data, size, [](CFile& file, CStitchRecordArray& out) {
        EightByteStitchReader reader;
        return reader.ReadDat(file, out);
    });
    return 0;
}
