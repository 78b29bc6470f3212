// Reads arbitrary bytes as a picture: the first byte picks the road, 0 a
// picture file opened from disk as 读入图象 opens it (named by its first
// bytes: a JPEG, GIF or TIFF file as such, anything else as a BMP file), any
// other value a packed bitmap (as pasted from the clipboard or stored in a
// design). A picture that was read is then turned and sheared as the user
// may, so that the resampled copy is made too. A bad picture is refused: no
// crash, no read past the data, and no copy larger than a turn allows.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include <QImage>

#include "fuzz/tempfile_fuzz_common.h"
#include "geometry/matrix.h"
#include "image/image.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/gdi/dib.h"

namespace {
// Generous against every picture the reader lets through (256 MB of bits),
// yet far below the copies that absurd resolutions used to make.
constexpr size_t kMaxCopyBytes = 64u * 1024 * 1024;

// The extension the file road gives the bytes.
const char* ExtensionOf(const uint8_t* data, size_t size) {
    if (size >= 2 && data[0] == 0xFF && data[1] == 0xD8) return ".jpg";
    if (size >= 3 && std::memcmp(data, "GIF", 3) == 0) return ".gif";
    if (size >= 2 && (std::memcmp(data, "II", 2) == 0 || std::memcmp(data, "MM", 2) == 0)) return ".tif";
    return ".bmp";
}

// A bitmap's bytes are all in its input, so its turned copy stays within a
// few times them. A coded picture may be far larger than its file (a long,
// thin JPEG of a few hundred bytes turns into a copy of tens of megabytes):
// its copy is held to what a turn allows, a square of the picture's width
// plus its height, 16 times that for pixels 16 times as long as wide.
void TurnAndCheck(CImage& picture, bool coded) {
    const size_t source = picture.m_dib.size();
    BITMAPINFOHEADER h{};
    picture.GetDibHeader(h);
    RotateObject(&picture, 0.7);
    AffineMatrix shear;
    MatrixIdentity(shear);
    shear.m[1][0] = 0.5;
    picture.Transform(shear);
    if (!coded && picture.m_rotDib.size() > kMaxCopyBytes && picture.m_rotDib.size() > 32 * source) __builtin_trap();
    const double side = static_cast<double>(h.biWidth) + h.biHeight + 2;
    BITMAPINFOHEADER turned{};
    if (picture.GetDibHeader(turned, true) &&
        static_cast<double>(turned.biWidth) * turned.biHeight > 16.0 * side * side)
        __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const bool file = data[0] == 0;
    ++data;
    --size;
    CImage picture;
    bool coded = false;
    if (file) {
        coded = std::strcmp(ExtensionOf(data, size), ".bmp") != 0;
        const FuzzTempFile named("picture_fuzz", ExtensionOf(data, size), data, size);
        picture.LoadPictureFile(named.Path());
    } else {
        QImage image;
        PackedDibToImage(data, size, image);
        picture.SetFromDib(data, size);
    }
    if (picture.HasPicture()) TurnAndCheck(picture, coded);
    return 0;
}
