// Reads arbitrary bytes as a schiffli F1 machine file. The reader must return
// 0 or 1 without a crash, a hang or a read past the file; the scratch buffer
// is exactly as large as the file so that any such read is caught.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/base/file.h"
#include "shell/mainframeshared.h"
#include "stitch/schiffli_f1.h"
#include "stitch/stitchrecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<BYTE> copy(data, data + size);
    std::vector<BYTE> scratch(size);
    g_mainScratchBuffer.pData = scratch.data();
    g_mainScratchBuffer.nSize = scratch.size();
    g_mainScratchBuffer.bExists = 1;
    CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
    F1File reader;
    CStitchRecordArray out;
    const int result = reader.Read(file, out);
    if (result == 0 && out.GetSize() != 0) __builtin_trap();
    g_mainScratchBuffer = MainFrameBuffer();
    return 0;
}
