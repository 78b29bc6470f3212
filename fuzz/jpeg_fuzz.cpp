// Reads arbitrary bytes as a JPEG file through the raster picture (the road
// of background pictures): a damaged file fails through the library's
// error exit, never ending the program or reading outside its buffers.
#include <cstddef>
#include <cstdint>

#include "fuzz/tempfile_fuzz_common.h"
#include "image/rasterimage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzTempFile jpeg("jpeg_fuzz", ".jpg", data, size);
    CRasterImage image;
    if (image.LoadFromFile(jpeg.Path(), kRasterJpeg)) {
        if (!image.IsValid() || image.Width() < 1 || image.Height() < 1) __builtin_trap();
        volatile BYTE last = image.Dib()[image.GetDibSize() - 1];
        (void)last;
    }
    return 0;
}
