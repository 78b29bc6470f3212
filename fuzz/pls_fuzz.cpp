// Reads arbitrary bytes as a schiffli PLS file; the first byte, when there
// is one, chooses the start preset (also outside 0..9).
#include "fuzz/schiffli_fuzz_common.h"
#include "machine/outputparams.h"
#include "machine/schifflifiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    OutputParams params;
    params.schiffli.StartNeedleNum = static_cast<signed char>(data[0]) % 12;
    FuzzSchiffliRead(data + 1, size - 1, [&](CFile& file, CStitchRecordArray& out) {
        PlsFile reader;
        reader.SetOutputParams(&params);
        return reader.Read(file, out);
    });
    return 0;
}
