// Reads arbitrary bytes as a picture: the first byte picks the road, 0 a BMP
// file (as opened from disk), any other value a packed bitmap (as pasted from
// the clipboard or stored in a design). A picture that was read is then
// turned and sheared as the user may, so that the resampled copy is made
// too. A bad picture is refused: no crash, no read past the data, and no
// copy far larger than the picture itself.
#include <cstddef>
#include <cstdint>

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

void TurnAndCheck(CImage& picture) {
    const size_t source = picture.m_dib.size();
    RotateObject(&picture, 0.7);
    AffineMatrix shear;
    MatrixIdentity(shear);
    shear.m[1][0] = 0.5;
    picture.Transform(shear);
    if (picture.m_rotDib.size() > kMaxCopyBytes && picture.m_rotDib.size() > 32 * source) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const bool file = data[0] == 0;
    ++data;
    --size;
    CImage picture;
    if (file) {
        const FuzzTempFile bmp("picture_fuzz", ".bmp", data, size);
        picture.LoadPictureFile(bmp.Path());
    } else {
        QImage image;
        PackedDibToImage(data, size, image);
        picture.SetFromDib(data, size);
    }
    if (picture.HasPicture()) TurnAndCheck(picture);
    return 0;
}
