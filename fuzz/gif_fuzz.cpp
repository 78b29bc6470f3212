// Reads arbitrary bytes as a GIF file for a background picture: a damaged
// file is refused, never read past its end or decoded into more rows than
// its picture has.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/picturefile_fuzz_common.h"
#include "image/picturereaders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CGifImage reader;
    reader.ReadGifBytes(std::vector<BYTE>(data, data + size));
    CheckReadPicture(reader);
    return 0;
}
