// Decodes arbitrary bytes as a compressed picture stream (4-byte length,
// then arithmetic-coded bits). A damaged stream fails: no crash, no read
// past the input, and never more output than its length field allows.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "image/lzari.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A block of exactly the input's size, so that a read past it is seen.
    const std::vector<uint8_t> input(data, data + size);
    LzariDecoder decoder;
    const uint8_t* out = nullptr;
    size_t length = 0;
    if (decoder.DecodeFromMemory(input.data(), input.size(), &out, &length)) {
        const uint32_t promised = size >= 4 ? static_cast<uint32_t>(data[0] | (data[1] << 8) | (data[2] << 16) |
                                                                    (static_cast<uint32_t>(data[3]) << 24))
                                            : 0;
        if (length != promised) __builtin_trap();
    }
    return 0;
}
