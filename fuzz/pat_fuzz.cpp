// Reads arbitrary bytes as a schiffli PAT file, with output parameters so
// that the pattern-list steps run too.
#include "fuzz/schiffli_fuzz_common.h"
#include "machine/outputparams.h"
#include "machine/schifflifiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    OutputParams params;
    FuzzSchiffliRead(data, size, [&](CFile& file, CStitchRecordArray& out) {
        PatFile reader;
        reader.SetOutputParams(&params);
        return reader.Read(file, out);
    });
    return 0;
}
