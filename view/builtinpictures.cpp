// The two pictures built into the view: whole BMP files among the
// program's resources, turned into packed bitmaps with their palettes and
// drawn at the visible area's top-left when asked for.
#include <fstream>
#include <iterator>
#include <string>

#include "platform/gdi/dc.h"
#include "platform/gdi/dib.h"
#include "platform/win/menu.h"
#include "view/builtinpictures.h"

namespace {

constexpr size_t kBuiltinFileHeader = 14;
constexpr size_t kBuiltinInfoHeader = 40;
constexpr int kBuiltinFirstWidth = 173;

// Little-endian, with no bounds check: the caller makes sure that at + 3 lies inside b. The top
// byte is widened before its shift, since 0x80 or more shifted by 24 would not fit an int.
DWORD BuiltinRead32(const std::vector<BYTE>& b, size_t at) {
    return static_cast<DWORD>(b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<DWORD>(b[at + 3]) << 24));
}
WORD BuiltinRead16(const std::vector<BYTE>& b, size_t at) { return static_cast<WORD>(b[at] | (b[at + 1] << 8)); }

// Entries of the colour table: the used count, else all that the depth
// holds; 3 masks for bit fields above 8 bits.
size_t BuiltinColourCount(const std::vector<BYTE>& dib) {
    const DWORD used = BuiltinRead32(dib, 32);
    const WORD bits = BuiltinRead16(dib, 14);
    if (bits > 8) return used + (BuiltinRead32(dib, 16) == BI_BITFIELDS ? 3 : 0);
    return used ? used : (size_t{1} << bits);
}

}  // namespace

BOOL CBuiltinPictures::PackedDibFromBmpFile(const std::vector<BYTE>& file, std::vector<BYTE>& dib, CPalette& palette) {
    // What passes holds a complete info header, so the fixed offsets read below are in range.
    if (file.size() < kBuiltinFileHeader + kBuiltinInfoHeader || file[0] != 'B' || file[1] != 'M') return FALSE;
    dib.assign(file.begin() + kBuiltinFileHeader, file.end());
    const WORD bits = BuiltinRead16(dib, 14);
    const DWORD used = BuiltinRead32(dib, 32);
    const size_t colours = used ? used : (bits <= 8 ? (size_t{1} << bits) : 0);
    // Still TRUE, with palette left as it was, as for a 24-bit file without a colour table. An
    // 8-bit file with a used count of 0 has 256 colours and needs 40 + 1024 = 1064 bytes to get
    // past this.
    if (colours == 0 || colours > 256 || kBuiltinInfoHeader + 4 * colours > dib.size()) return TRUE;
    std::vector<BYTE> store(sizeof(LOGPALETTE) + colours * sizeof(PALETTEENTRY));
    auto* lp = reinterpret_cast<LOGPALETTE*>(store.data());
    lp->palVersion = 0x300;
    lp->palNumEntries = static_cast<WORD>(colours);
    for (size_t i = 0; i < colours; ++i) {
        const size_t at = kBuiltinInfoHeader + 4 * i;
        // The file stores blue, green, red; a PALETTEENTRY starts with red.
        lp->palPalEntry[i] = PALETTEENTRY{dib[at + 2], dib[at + 1], dib[at], 0};
    }
    palette.DeleteObject();
    palette.CreatePalette(lp);
    return TRUE;
}

BOOL CBuiltinPictures::Load(int which, std::vector<BYTE>& dib, CPalette& palette) {
    const std::string path = std::string(stitchora::win::ResourceDir()) + "/builtin/" + (which ? "1" : "2") + ".bmp";
    std::ifstream in(path, std::ios::binary);
    if (!in) return FALSE;
    const std::vector<BYTE> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return PackedDibFromBmpFile(file, dib, palette);
}

void CBuiltinPictures::DrawPackedDib(CDC* dc, std::vector<BYTE>& dib, CPalette* palette, int x, int y,
                                     int width, int height, int direct) {
    if (dc && direct && dib.size() >= kBuiltinInfoHeader) {
        // The pixels follow the header and the table: at 40 + 4 * 256 = 1064 for a full 8-bit
        // table, at 40 for 24 bits with none.
        const size_t bitsAt = kBuiltinInfoHeader + 4 * BuiltinColourCount(dib);
        const auto* info = reinterpret_cast<const BITMAPINFO*>(dib.data());
        // The screen is a true-colour device: the colours come from the
        // bitmap's own table, no palette is realised.
        if (bitsAt < dib.size())
            dc->SetDIBitsToDevice(x, y, static_cast<DWORD>(width), static_cast<DWORD>(height), 0, 0, 0,
                                  static_cast<UINT>(height), dib.data() + bitsAt, info, DIB_RGB_COLORS);
    }
    if (palette) palette->DeleteObject();
    // Swapping with an empty vector gives the memory back, which clear() need not do. This and the
    // palette's deletion happen even when nothing was drawn.
    std::vector<BYTE>().swap(dib);
}

void CBuiltinPictures::Draw(CDC* dc) {
    POINT origin = {0, 0};
    // Device point (0, 0) in logical coordinates, so the pictures sit in the window's corner
    // however the view is scrolled.
    dc->DPtoLP(&origin);
    int x = origin.x;
    for (int which : {1, 0}) {
        std::vector<BYTE> dib;
        CPalette palette;
        if (Load(which, dib, palette)) {
            const int w = static_cast<int>(BuiltinRead32(dib, 4));
            const int h = static_cast<int>(BuiltinRead32(dib, 8));
            DrawPackedDib(dc, dib, &palette, x, origin.y, w, h, 1);
        }
        // The second picture's place comes from the constant and not from the first one's width,
        // so it is the same when the first cannot be loaded.
        x = origin.x + kBuiltinFirstWidth;
    }
}
