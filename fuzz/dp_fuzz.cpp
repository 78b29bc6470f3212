// Reads arbitrary bytes as a schiffli DP file. The work buffer is exactly as
// large as the file so that any read past it is caught.
#include "fuzz/schiffli_fuzz_common.h"
#include "machine/schifflifiles.h"
#include "shell/mainframeshared.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<BYTE> work(size);
    g_mainWorkBuffer.pData = work.data();
    g_mainWorkBuffer.nSize = work.size();
    g_mainWorkBuffer.bExists = 1;
    FuzzSchiffliRead(data, size, [](CFile& file, CStitchRecordArray& out) {
        DpFile reader;
        return reader.Read(file, out);
    });
    g_mainWorkBuffer = MainFrameBuffer();
    return 0;
}
