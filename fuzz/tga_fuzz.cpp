// Reads arbitrary bytes as a TGA file for a background picture: rows and
// colour maps that the file does not hold, and absurd sizes, are refused.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/picturefile_fuzz_common.h"
#include "image/picturereaders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CTgaImage reader;
    reader.ReadTgaBytes(std::vector<BYTE>(data, data + size));
    CheckReadPicture(reader);
    return 0;
}
