// Reads arbitrary bytes as a TIFF file for a background picture: only the
// subset the reader takes loads; strips that end early, absurd sizes and
// coded data it does not take are refused.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/picturefile_fuzz_common.h"
#include "image/picturereaders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CTiffImage reader;
    reader.ReadTiffBytes(std::vector<BYTE>(data, data + size));
    CheckReadPicture(reader);
    return 0;
}
