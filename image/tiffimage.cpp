// The TIFF reader of background pictures: the header and the first
// directory's tags are checked here, libtiff decodes the strips, and the
// rows become a packed bitmap with its palette.
#include <tiffio.h>

#include <cstring>

#include "image/picturecost.h"
#include "image/picturereaders.h"
#include "image/rowprogress.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/dibbytes.h"

namespace {

// The state behind libtiff's file callbacks: a borrowed byte vector and the read position. It must
// outlive the TIFF handle, so ReadTiffBytes declares it before the closer.
struct TiffSource {
    const std::vector<BYTE>* bytes;
    toff_t at;
};

tmsize_t SourceRead(thandle_t h, void* data, tmsize_t size) {
    auto* src = static_cast<TiffSource*>(h);
    const toff_t total = src->bytes->size();
    // A seek may have gone past the end; testing that first keeps the unsigned subtraction below
    // from wrapping. With 100 bytes and position 90, a request for 20 yields 10.
    if (size <= 0 || src->at >= total) return 0;
    const size_t n = static_cast<size_t>(std::min<toff_t>(static_cast<toff_t>(size), total - src->at));
    std::memcpy(data, src->bytes->data() + src->at, n);
    src->at += n;
    return static_cast<tmsize_t>(n);
}
tmsize_t SourceWrite(thandle_t, void*, tmsize_t) { return 0; }
toff_t SourceSeek(thandle_t h, toff_t offset, int whence) {
    auto* src = static_cast<TiffSource*>(h);
    toff_t base = whence == SEEK_CUR ? src->at : whence == SEEK_END ? src->bytes->size() : 0;
    // toff_t is unsigned, so a backward offset arrives wrapped and the addition wraps it back to
    // the right place.
    src->at = base + offset;
    return src->at;
}
int SourceClose(thandle_t) { return 0; }
toff_t SourceSize(thandle_t h) { return static_cast<TiffSource*>(h)->bytes->size(); }
// Zero means that no mapping is available, so libtiff fetches its data through SourceRead.
int SourceMap(thandle_t, void**, toff_t*) { return 0; }
void SourceUnmap(thandle_t, void*, toff_t) {}
// A nonzero result tells libtiff that the message is dealt with, so its global handler stays
// silent too.
int Quiet(TIFF*, void*, const char*, const char*, va_list) { return 1; }

// Closes the handle on the many early returns of ReadTiffBytes; a null handle from a failed open
// is skipped.
struct TiffCloser {
    TIFF* tif;
    ~TiffCloser() {
        if (tif) TIFFClose(tif);
    }
};

}  // namespace

int CTiffImage::ReadFile(const char* path) {
    m_dib.clear();
    std::vector<BYTE> bytes;
    if (!ReadPictureFileBytes(path, bytes)) return 0;
    return ReadTiffBytes(bytes);
}

int CTiffImage::ReadTiffBytes(const std::vector<BYTE>& bytes) {
    m_dib.clear();
    // Clears the reason of an earlier load. Of the refusals below, only those for size and cost
    // set a new one.
    SetLoadFailure(CString());
    // The classic header only: "II" or "MM" and 42 in that byte order
    // (43, the large-file variant, is refused).
    if (bytes.size() < 8 || (bytes[0] != 'I' && bytes[0] != 'M')) return 0;
    // "II" stores the low byte first (42, 0) and "MM" the high byte first (0, 42); both come out
    // as 42.
    const unsigned magic = bytes[0] == 'I' ? bytes[2] | (bytes[3] << 8) : (bytes[2] << 8) | bytes[3];
    if (magic != 42) return 0;

    TiffSource source{&bytes, 0};
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options, Quiet, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, Quiet, nullptr);
    // Limits one allocation inside libtiff to 512 MiB, so a damaged tag cannot ask for more.
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, 512 * 1024 * 1024);
    TiffCloser tif{TIFFClientOpenExt("TIFF IMAGE", "rm", &source, SourceRead, SourceWrite, SourceSeek, SourceClose,
                                     SourceSize, SourceMap, SourceUnmap, options)};
    TIFFOpenOptionsFree(options);
    if (!tif.tif) return 0;

    uint32_t width = 0, height = 0;
    uint16_t bitsPerSample = 1, samples = 1, compression = 1, photometric = 0, planar = 1;
    TIFFGetField(tif.tif, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tif.tif, TIFFTAG_IMAGELENGTH, &height);
    TIFFGetFieldDefaulted(tif.tif, TIFFTAG_BITSPERSAMPLE, &bitsPerSample);
    TIFFGetFieldDefaulted(tif.tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tif.tif, TIFFTAG_COMPRESSION, &compression);
    TIFFGetFieldDefaulted(tif.tif, TIFFTAG_PLANARCONFIG, &planar);
    // A missing tag is read as 0, min-is-white, which inverts the grey table built below.
    if (!TIFFGetField(tif.tif, TIFFTAG_PHOTOMETRIC, &photometric)) photometric = 0;
    if (!IsReadablePictureSize(width, height)) {
        SetLoadFailure(PictureCostReason(JudgePictureCost(width, height, 1, -1)));
        return 0;
    }
    // Planar pictures would show only their first plane; coded data other
    // than PackBits is not taken.
    if (planar != PLANARCONFIG_CONTIG) return 0;
    if (compression != COMPRESSION_NONE && compression != COMPRESSION_PACKBITS) return 0;
    // Tiles are read by other libtiff calls than the strips used here.
    if (TIFFIsTiled(tif.tif)) return 0;
    // Stays 0 for layouts that are not taken, such as 16-bit samples or RGB with an alpha channel.
    int depth = 0;
    if (samples == 1 && (bitsPerSample == 1 || bitsPerSample == 4 || bitsPerSample == 8) && photometric <= 3 &&
        photometric != PHOTOMETRIC_RGB)
        depth = bitsPerSample;
    else if (samples == 3 && bitsPerSample == 8 && photometric == PHOTOMETRIC_RGB)
        depth = 24;
    if (!depth) return 0;

    // Rows are packed to whole bytes: 10 pixels at 4 bits take 5 bytes, at 1 bit they take 2.
    const size_t rowBytes = (static_cast<size_t>(width) * depth + 7) / 8;
    // The buffer offsets below rest on rowBytes, so libtiff's own row size has to agree with it.
    if (static_cast<size_t>(TIFFScanlineSize(tif.tif)) != rowBytes) return 0;
    // Plain rows take their bytes in the file, PackBits rows at least one
    // byte for 64 (a run of two bytes gives 128): a file shorter than that
    // ends long before the picture it declares and is refused before the
    // picture is allocated.
    const size_t minimumData = rowBytes * height / (compression == COMPRESSION_NONE ? 1 : 64);
    PictureCost cost = JudgePictureCost(width, height, depth, static_cast<double>(bytes.size()));
    // A 1000 by 1000 colour picture holds 3000000 bytes: uncompressed the file needs that many,
    // with PackBits at least 46875.
    if (cost == PictureCost::kFits && bytes.size() < minimumData) cost = PictureCost::kTooLargeForFile;
    if (cost != PictureCost::kFits) {
        SetLoadFailure(PictureCostReason(cost));
        return 0;
    }
    std::vector<BYTE> samplesBuf(rowBytes * height);
    uint32_t rowsPerStrip = height;
    TIFFGetFieldDefaulted(tif.tif, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
    // The tag's default is a huge number meaning one strip for all rows. Cutting it to the height
    // also keeps the sum in the next test from overflowing.
    if (rowsPerStrip < 1 || rowsPerStrip > height) rowsPerStrip = height;
    const uint32_t strips = TIFFNumberOfStrips(tif.tif);
    // Rounded up: 100 rows at 30 a strip need 4 strips, the last one holding 10 rows.
    if (strips < (height + rowsPerStrip - 1) / rowsPerStrip) return 0;
    RowProgress progress(static_cast<long>(width), static_cast<long>(height));
    for (uint32_t s = 0, row = 0; row < height; ++s, row += rowsPerStrip) {
        // Reports the rows finished before this strip, so the percentage stays below 100.
        progress.Row(static_cast<long>(row));
        const uint32_t rows = std::min(rowsPerStrip, height - row);
        const tmsize_t want = static_cast<tmsize_t>(rows * rowBytes);
        // A strip that ends early fails the whole picture.
        if (TIFFReadEncodedStrip(tif.tif, s, samplesBuf.data() + row * rowBytes, want) != want) return 0;
    }

    const int entries = depth <= 8 ? 1 << depth : 0;
    const size_t stride = DibRowBytes(static_cast<LONG>(width), depth);
    std::vector<BYTE> dib = NewPictureDib(static_cast<LONG>(width), static_cast<LONG>(height), depth);
    BYTE* table = dib.data() + kBitmapInfoHeaderSize;
    auto setEntry = [&](int i, BYTE r, BYTE g, BYTE b) {
        table[4 * i] = b;
        table[4 * i + 1] = g;
        table[4 * i + 2] = r;
    };
    uint16_t *red = nullptr, *green = nullptr, *blue = nullptr;
    if (entries == 2) {
        setEntry(0, 0, 0, 0);
        setEntry(1, 255, 255, 255);
        if (photometric == PHOTOMETRIC_MINISWHITE) {
            setEntry(0, 255, 255, 255);
            setEntry(1, 0, 0, 0);
        }
    } else if (entries && photometric == PHOTOMETRIC_PALETTE &&
               TIFFGetField(tif.tif, TIFFTAG_COLORMAP, &red, &green, &blue)) {
        // TIFF colour maps hold 16-bit values; the high byte is kept, so 65535 becomes 255. The
        // three arrays belong to the open TIFF handle.
        for (int i = 0; i < entries; ++i) setEntry(i, red[i] >> 8, green[i] >> 8, blue[i] >> 8);
    } else if (entries) {
        for (int i = 0; i < entries; ++i) {
            // Spreads the grey levels over 0 to 255: 16 entries go up in steps of 17. Min-is-white
            // is handled by reversing the table, so the samples are copied unchanged. A palette
            // picture without a colour map ends up here too.
            BYTE v = static_cast<BYTE>(i * 255 / (entries - 1));
            if (photometric == PHOTOMETRIC_MINISWHITE) v = static_cast<BYTE>(255 - v);
            setEntry(i, v, v, v);
        }
    }
    BYTE* bits = table + 4 * entries;
    for (uint32_t r = 0; r < height; ++r) {
        const BYTE* src = samplesBuf.data() + r * rowBytes;
        // TIFF row 0 is the top one and goes last, because the bitmap is bottom-up.
        BYTE* dst = bits + static_cast<size_t>(height - 1 - r) * stride;
        std::memcpy(dst, src, rowBytes);
        // TIFF stores red first, the bitmap blue first, so the outer bytes of each pixel change
        // places.
        if (depth == 24)
            for (size_t i = 0; i + 2 < rowBytes; i += 3) std::swap(dst[i], dst[i + 2]);
    }
    if (!SetFromDib(dib.data(), dib.size())) return 0;
    return 1;
}
