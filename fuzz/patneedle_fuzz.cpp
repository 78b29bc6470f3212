// Reads arbitrary bytes as a schiffli PAT file together with its needle file
// (the same name with the extension NPF), with output parameters so that the
// pattern-list steps run too. The first two bytes (little-endian) give the
// length of the needle file, which follows them; the rest is the PAT file.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "fuzz/schiffli_fuzz_common.h"
#include "fuzz/tempfile_fuzz_common.h"
#include "machine/outputparams.h"
#include "machine/schifflifiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const size_t needleBytes = std::min<size_t>(data[0] | (data[1] << 8), size - 2);
    const FuzzTempFile needles("patneedle_fuzz", ".NPF", data + 2, needleBytes);
    const FuzzTempFile pat("patneedle_fuzz", ".PAT", data + 2 + needleBytes, size - 2 - needleBytes);
    {
        CFile file;
        if (file.Open(pat.Path(), CFile::modeRead)) {
            OutputParams params;
            PatFile reader;
            reader.SetOutputParams(&params);
            CStitchRecordArray out;
            CheckSchiffliResult(reader.Read(file, out), out);
        }
    }
    return 0;
}
