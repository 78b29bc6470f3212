// Reads arbitrary bytes as a PCX file for a background picture; a picture
// that loads is written back as PCX and read again.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/picturefile_fuzz_common.h"
#include "fuzz/tempfile_fuzz_common.h"
#include "image/picturereaders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CPcxImage reader;
    reader.ReadPcxBytes(std::vector<BYTE>(data, data + size));
    CheckReadPicture(reader);
    if (reader.HasPicture()) {
        const FuzzTempFile out("pcx_fuzz_out", ".pcx", nullptr, 0);
        if (!reader.WriteFile(out.Path())) __builtin_trap();
        CPcxImage again;
        if (!again.ReadFile(out.Path())) __builtin_trap();
    }
    return 0;
}
