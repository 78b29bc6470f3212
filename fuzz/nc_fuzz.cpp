// Interprets arbitrary bytes as an NC machine program.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "machine/ncfile.h"
#include "platform/base/file.h"
#include "stitch/stitchrecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // CMemFile takes a non-const pointer, and the fuzzer's input must stay unchanged.
    std::vector<BYTE> copy(data, data + size);
    CMemFile file(copy.empty() ? nullptr : copy.data(), static_cast<UINT>(copy.size()));
    CStitchRecordArray out;
    NcFile nc;
    // No exception is caught here, so one that escapes ReadProgram counts as a crash.
    nc.ReadProgram(file, out);
    return 0;
}
