// The GIF reader of background pictures on giflib, and the file reading
// that the picture readers share.
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "image/dibhelpers.h"
#include "image/picturecost.h"
#include "image/picturereaders.h"
#include "image/rowprogress.h"
#include "platform/gdi/dib.h"

namespace {

constexpr std::uintmax_t kMaxPictureFileBytes = 256ull * 1024 * 1024;
constexpr double kMaxPixelsPerGifByte = 16384;

struct GifSource {
    const std::vector<BYTE>* bytes;
    size_t at;
};

int GifGet(GifFileType* gif, GifByteType* out, int length) {
    auto* src = static_cast<GifSource*>(gif->UserData);
    const size_t left = src->bytes->size() - src->at;
    const size_t n = std::min(left, static_cast<size_t>(std::max(length, 0)));
    std::memcpy(out, src->bytes->data() + src->at, n);
    src->at += n;
    return static_cast<int>(n);
}

// The rows of a GIF picture in the order its data gives them (top-down, or
// by interlace pass: every 8th row from 0, every 8th from 4, every 4th from
// 2, every 2nd from 1) moved into the bitmap's order, bottom row first,
// each row following its cycle of the permutation through one spare row.
void PutGifRowsInPlace(BYTE* rows, size_t stride, long height, bool interlaced) {
    std::vector<long> to(static_cast<size_t>(height));  // where the row that came i-th belongs
    long i = 0;
    if (interlaced) {
        static constexpr int kStart[4] = {0, 4, 2, 1};
        static constexpr int kStep[4] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass)
            for (long r = kStart[pass]; r < height; r += kStep[pass]) to[i++] = height - 1 - r;
    } else {
        for (; i < height; ++i) to[i] = height - 1 - i;
    }
    std::vector<BYTE> carried(stride);
    std::vector<bool> placed(static_cast<size_t>(height), false);
    auto row = [&](long n) { return rows + static_cast<size_t>(n) * stride; };
    for (long start = 0; start < height; ++start) {
        if (placed[start] || to[start] == start) continue;
        std::memcpy(carried.data(), row(start), stride);
        for (long next = to[start]; next != start; next = to[next]) {
            std::swap_ranges(carried.begin(), carried.end(), row(next));
            placed[next] = true;
        }
        std::memcpy(row(start), carried.data(), stride);
        placed[start] = true;
    }
}

struct GifCloser {
    GifFileType* gif;
    ~GifCloser() {
        int error = 0;
        if (gif) DGifCloseFile(gif, &error);
    }
};

}  // namespace

bool ReadPictureFileBytes(const char* path, std::vector<BYTE>& out) {
    out.clear();
    std::error_code ec;
    if (!path || !std::filesystem::is_regular_file(path, ec)) return false;
    const std::uintmax_t length = std::filesystem::file_size(path, ec);
    if (ec || length > kMaxPictureFileBytes) return false;
    std::ifstream in(path, std::ios::binary);
    out.resize(static_cast<size_t>(length));
    return length == 0 || static_cast<bool>(in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(length)));
}

namespace {

// The 40-byte header of a packed bitmap at the front of dib.
void WritePictureDibHeader(BYTE* dib, LONG width, LONG height, int depth, LONG pelsX, LONG pelsY) {
    BITMAPINFOHEADER h{};
    h.biSize = kBitmapInfoHeaderSize;
    h.biWidth = width;
    h.biHeight = height;
    h.biPlanes = 1;
    h.biBitCount = static_cast<WORD>(depth);
    h.biCompression = BI_RGB;
    h.biSizeImage = static_cast<DWORD>(DibRowBytes(width, depth) * height);
    h.biXPelsPerMeter = pelsX;
    h.biYPelsPerMeter = pelsY;
    WriteDibHeader(h, dib);
}

}  // namespace

std::vector<BYTE> NewPictureDib(LONG width, LONG height, int depth, LONG pelsX, LONG pelsY) {
    const int entries = depth <= 8 ? 1 << depth : 0;
    const size_t stride = DibRowBytes(width, depth);
    std::vector<BYTE> dib(kBitmapInfoHeaderSize + 4 * entries + stride * height, 0);
    WritePictureDibHeader(dib.data(), width, height, depth, pelsX, pelsY);
    return dib;
}

bool IsReadablePictureSize(long width, long height) {
    return width >= 1 && height >= 1 && width <= 65535 && height <= 65535 &&
           static_cast<double>(width) * height <= static_cast<double>(1 << 28);
}

int CGifImage::ReadGif(const char* path) {
    m_dib.clear();
    std::vector<BYTE> bytes;
    if (!ReadPictureFileBytes(path, bytes)) return 0;
    return ReadGifBytes(bytes);
}

int CGifImage::ReadGifBytes(const std::vector<BYTE>& bytes) {
    m_dib.clear();
    SetLoadFailure(CString());
    // "GIF" and a version of the 8x family; giflib itself looks only at
    // the first three bytes.
    if (bytes.size() < 6 || std::memcmp(bytes.data(), "GIF", 3) != 0 || bytes[3] != '8') return 0;
    GifSource source{&bytes, 0};
    int error = 0;
    GifCloser gif{DGifOpen(&source, GifGet, &error)};
    if (!gif.gif) return 0;
    GifRecordType record = UNDEFINED_RECORD_TYPE;
    for (;;) {
        if (DGifGetRecordType(gif.gif, &record) != GIF_OK) return 0;
        if (record == TERMINATE_RECORD_TYPE) return 0;
        if (record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif.gif, &code, &block) != GIF_OK) return 0;
            while (block)
                if (DGifGetExtensionNext(gif.gif, &block) != GIF_OK) return 0;
            continue;
        }
        if (record == IMAGE_DESC_RECORD_TYPE) break;
    }
    if (DGifGetImageDesc(gif.gif) != GIF_OK) return 0;
    const GifImageDesc& desc = gif.gif->Image;
    const long width = desc.Width, height = desc.Height;
    const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif.gif->SColorMap;
    if (!map || map->ColorCount < 1) return 0;
    const int depth = map->ColorCount <= 2 ? 1 : map->ColorCount <= 16 ? 4 : 8;
    PictureCost cost = JudgePictureCost(width, height, depth, static_cast<double>(bytes.size()));
    // A code of the LZW data takes at least 2 bits and gives at most 4,096
    // pixels, so data shorter than a byte for 16,384 pixels ends long before
    // the picture it declares.
    if (cost == PictureCost::kFits &&
        static_cast<double>(width) * height / kMaxPixelsPerGifByte > static_cast<double>(bytes.size() - source.at))
        cost = PictureCost::kTooLargeForFile;
    if (cost != PictureCost::kFits) {
        SetLoadFailure(PictureCostReason(cost));
        return 0;
    }

    // The bitmap grows with the rows as the LZW data gives them, packed at
    // its depth in the order they come (interlaced rows by pass); data that
    // fails early has taken memory only for the rows it gave. The rows are
    // put in their places (bottom-up) once all have come.
    const int entries = 1 << depth;
    const size_t stride = DibRowBytes(width, depth);
    const size_t head = kBitmapInfoHeaderSize + 4 * static_cast<size_t>(entries);
    const size_t whole = head + stride * static_cast<size_t>(height);
    std::vector<BYTE> dib(head, 0);
    std::vector<GifPixelType> line(static_cast<size_t>(width));
    // Indices beyond the colour table wrap within it, as its mask keeps them.
    const int mask = map->ColorCount - 1;
    RowProgress progress(width, height);
    for (long i = 0; i < height; ++i) {
        progress.Row(i);
        if (DGifGetLine(gif.gif, line.data(), static_cast<int>(width)) != GIF_OK) {
            SetLoadFailure(GifErrorString(gif.gif->Error));
            return 0;
        }
        const size_t need = head + stride * static_cast<size_t>(i + 1);
        if (dib.capacity() < need) dib.reserve(std::min(whole, std::max(need, 2 * dib.capacity())));
        dib.resize(need, 0);
        BYTE* row = dib.data() + need - stride;
        for (long x = 0; x < width; ++x) {
            const int v = line[x] & mask;
            if (depth == 8) row[x] = static_cast<BYTE>(v);
            else if (depth == 4) row[x / 2] |= static_cast<BYTE>((x & 1) ? v : v << 4);
            else row[x / 8] |= static_cast<BYTE>(v << (7 - x % 8));
        }
    }
    PutGifRowsInPlace(dib.data() + head, stride, height, desc.Interlace);
    WritePictureDibHeader(dib.data(), width, height, depth, 0, 0);
    BYTE* table = dib.data() + kBitmapInfoHeaderSize;
    for (int i = 0; i < map->ColorCount && i < entries; ++i) {
        table[4 * i] = map->Colors[i].Blue;
        table[4 * i + 1] = map->Colors[i].Green;
        table[4 * i + 2] = map->Colors[i].Red;
    }
    return SetFromDib(dib.data(), dib.size());
}
