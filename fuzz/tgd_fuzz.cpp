// Reads arbitrary bytes as a process-sheet file (.TGD) into a print-parameter
// record. A file it cannot take answers FALSE and leaves the record's sheets
// as they were: no crash, no huge allocation, no read past the data.
#include <cstddef>
#include <cstdint>

#include "fuzz/tempfile_fuzz_common.h"
#include "print/printparams.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzTempFile file("tgd_fuzz", ".TGD", data, size);
    CPrintParams params;
    params.curSheet.tp2_sMode = "keep";
    params.nSheetIndex = 77;
    if (!params.LoadSheetFile(file.Path())) {
        if (params.curSheet.tp2_sMode != "keep" || params.nSheetIndex != 77 || !params.lstSheets.empty())
            __builtin_trap();
    }
    return 0;
}
