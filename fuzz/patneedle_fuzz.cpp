// Reads arbitrary bytes as a schiffli PAT file together with its needle file
// (the same name with the extension NPF), with output parameters so that the
// pattern-list steps run too. The first two bytes (little-endian) give the
// length of the needle file, which follows them; the rest is the PAT file.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "machine/outputparams.h"
#include "machine/schifflifiles.h"
#include "platform/base/file.h"
#include "stitch/stitchrecord.h"

namespace {
void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        if (size) std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const size_t needleBytes = std::min<size_t>(data[0] | (data[1] << 8), size - 2);
    const std::string stem = "/tmp/stitchora_patneedle_fuzz_" + std::to_string(::getpid());
    WriteFile(stem + ".NPF", data + 2, needleBytes);
    WriteFile(stem + ".PAT", data + 2 + needleBytes, size - 2 - needleBytes);
    {
        CFile file;
        if (file.Open((stem + ".PAT").c_str(), CFile::modeRead)) {
            OutputParams params;
            PatFile reader;
            reader.SetOutputParams(&params);
            CStitchRecordArray out;
            const int result = reader.Read(file, out);
            if (result != 1 && (result != 0 || out.GetSize() != 0)) __builtin_trap();
        }
    }
    std::remove((stem + ".NPF").c_str());
    std::remove((stem + ".PAT").c_str());
    return 0;
}
