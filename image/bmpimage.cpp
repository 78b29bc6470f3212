#include "image/bmpimage.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "platform/gdi/dib.h"
#include "platform/gdi/dibbytes.h"

namespace {

// 40 (the plain header), 52 and 56 (with masks), 108 (version 4), 124
// (version 5).
bool IsWindowsBitmapHeaderSize(DWORD size) {
    return size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}
constexpr WORD kBitmapMagic = 0x4D42;  // "BM"
// Larger files are not pictures anyone traces over; refusing them keeps a
// damaged size from driving the allocation.
constexpr std::uintmax_t kMaxFileBytes = 256ull * 1024 * 1024;

}  // namespace

int CBmpImage::ReadBmp(const char* path) {
    m_dib.clear();
    std::error_code ec;
    const std::uintmax_t length = path ? std::filesystem::file_size(path, ec) : 0;
    if (ec || length < 10 || length > kMaxFileBytes) return 0;
    std::ifstream in(path, std::ios::binary);
    BYTE fileHeader[kBmpFileHeaderSize];
    if (!in.read(reinterpret_cast<char*>(fileHeader), kBmpFileHeaderSize)) return 0;
    m_bfType = static_cast<WORD>(fileHeader[0] | (fileHeader[1] << 8));
    if (m_bfType != kBitmapMagic) return 0;
    // The size field is often wrong; the file's own length counts.
    m_bfSize = DibGet32(fileHeader + 2);
    if (m_bfSize != length) m_bfSize = static_cast<DWORD>(length);
    m_bfOffBits = DibGet32(fileHeader + 10);
    std::vector<BYTE> dib(m_bfSize - kBmpFileHeaderSize);
    if (!in.read(reinterpret_cast<char*>(dib.data()), static_cast<std::streamsize>(dib.size()))) return 0;
    if (dib.size() < 4) return 0;

    const DWORD headerSize = DibGet32(dib.data());
    // The Windows headers only (OS/2 core headers and unknown sizes are
    // refused), the header within the file.
    if (!IsWindowsBitmapHeaderSize(headerSize) || headerSize > dib.size()) return 0;
    if (headerSize != kBitmapInfoHeaderSize) {
        // The larger headers: their first 40 bytes are the plain header.
        std::vector<BYTE> plain(dib.begin(), dib.begin() + kBitmapInfoHeaderSize);
        DibPut32(plain.data(), kBitmapInfoHeaderSize);
        plain.insert(plain.end(), dib.begin() + headerSize, dib.end());
        dib = std::move(plain);
    }
    BITMAPINFOHEADER h{};
    if (!ReadDibHeader(dib.data(), dib.size(), h)) return 0;
    // Background pictures from files are drawn and turned: only plain rows.
    if (h.biCompression != BI_RGB) return 0;
    // At most 256 colours, and the table within the file.
    if (h.biClrUsed > 256 || static_cast<size_t>(h.biClrUsed) * 4 > dib.size() - kBitmapInfoHeaderSize) return 0;
    if (h.biBitCount >= 16 && h.biClrUsed != 0) {
        // A colour table that deep pictures do not use is dropped.
        const size_t table = static_cast<size_t>(h.biClrUsed) * 4;
        if (table > dib.size() - kBitmapInfoHeaderSize) return 0;
        dib.erase(dib.begin() + kBitmapInfoHeaderSize, dib.begin() + static_cast<std::ptrdiff_t>(kBitmapInfoHeaderSize + table));
        h.biClrUsed = 0;
        h.biClrImportant = 0;
    }
    if (h.biSizeImage == 0 && h.biWidth > 0 && h.biHeight > 0)
        h.biSizeImage = static_cast<DWORD>(DibRowBytes(h.biWidth, h.biBitCount) * static_cast<size_t>(h.biHeight));
    WriteDibHeader(h, dib.data());
    return SetFromDib(dib.data(), dib.size());
}
