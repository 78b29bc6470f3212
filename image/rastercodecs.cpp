// The writers of the raster picture (BMP, TGA, GIF, JPEG, TIFF) and its
// JPEG reader. JPEG, TIFF and GIF are coded by libjpeg, libtiff and giflib;
// this file sets them up and turns their top-down rows into the bitmap's
// bottom-up ones and back.
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <gif_lib.h>
#include <jpeglib.h>
#include <jerror.h>
#include <tiffio.h>

#include "image/picturecost.h"
#include "image/rasterimage.h"
#include "image/rowprogress.h"
#include "platform/gdi/dibbytes.h"

// ---------------------------------------------------------------- BMP ----

bool CRasterBmp::WriteBmpFile(FILE* file) {
    if (!file || !m_pDib) return false;
    BYTE header[kBmpFileHeaderSize] = {'B', 'M'};
    DibPut32(header + 2, static_cast<DWORD>(GetDibSize() + kBmpFileHeaderSize));
    DibPut32(header + 10, static_cast<DWORD>(kBmpFileHeaderSize + kBitmapInfoHeaderSize + 4 * m_head.biClrUsed));
    WriteDibHeader(m_head, m_pDib);
    return std::fwrite(header, 1, sizeof header, file) == sizeof header &&
           std::fwrite(m_pDib, 1, GetDibSize(), file) == GetDibSize();
}

// ---------------------------------------------------------------- TGA ----

bool CRasterTga::WriteTga(FILE* file) {
    if (!file || !m_pDib) return false;
    if (m_head.biBitCount < 8) {
        SetLastError("Bit depth must be 8 or 24");
        return false;
    }
    const bool mapped = m_head.biBitCount == 8;
    const bool alpha = !mapped && m_pAlpha;
    BYTE header[18] = {};
    header[1] = GetPaletteTable() ? 1 : 0;
    header[2] = mapped ? 1 : 2;
    DibPut16(header + 5, mapped ? 256 : 0);
    header[7] = mapped ? 24 : 0;
    DibPut16(header + 12, static_cast<WORD>(m_head.biWidth));
    DibPut16(header + 14, static_cast<WORD>(m_head.biHeight));
    header[16] = static_cast<BYTE>(alpha ? 32 : m_head.biBitCount);
    if (std::fwrite(header, 1, sizeof header, file) != sizeof header) return false;
    if (mapped) {
        BYTE map[768];
        for (int i = 0; i < 256; ++i) {
            const RGBQUAD q = GetPaletteQuad(i);
            map[3 * i] = q.rgbBlue;
            map[3 * i + 1] = q.rgbGreen;
            map[3 * i + 2] = q.rgbRed;
        }
        if (std::fwrite(map, 1, sizeof map, file) != sizeof map) return false;
    }
    const size_t rowBytes = static_cast<size_t>(m_head.biWidth) * m_head.biBitCount / 8;
    std::vector<BYTE> row(static_cast<size_t>(m_head.biWidth) * 4);
    RowProgress progress(m_head.biWidth, m_head.biHeight);
    for (LONG y = 0; y < m_head.biHeight; ++y) {
        progress.Row(y);
        const BYTE* src = Row(y);
        size_t n = rowBytes;
        if (alpha) {
            for (LONG x = 0; x < m_head.biWidth; ++x) {
                std::memcpy(&row[4 * x], src + 3 * x, 3);
                row[4 * x + 3] = static_cast<BYTE>(GetAlphaAt(x, y) * m_info.alphaMax / 255);
            }
            n = row.size();
            src = row.data();
        }
        if (std::fwrite(src, 1, n, file) != n) return false;
    }
    return true;
}

// ---------------------------------------------------------------- GIF ----

namespace {

int GifPut(GifFileType* gif, const GifByteType* bytes, int length) {
    return static_cast<int>(std::fwrite(bytes, 1, static_cast<size_t>(length), static_cast<FILE*>(gif->UserData)));
}

}  // namespace

bool CRasterGif::WriteGif(FILE* file) {
    if (!file) {
        SetLastError("Can't open GIF for writing");
        return false;
    }
    if (!m_pDib || m_head.biBitCount > 8) {
        SetLastError("GIF Images must be 8 bit or less");
        return false;
    }
    const int bits = m_head.biBitCount;
    int error = 0;
    GifFileType* gif = EGifOpen(file, GifPut, &error);
    if (!gif) {
        SetLastError("Can't open GIF for writing");
        return false;
    }
    EGifSetGifVersion(gif, false);
    ColorMapObject* map = GifMakeMapObject(1 << bits, nullptr);
    bool ok = map != nullptr;
    if (ok) {
        for (int i = 0; i < map->ColorCount; ++i) {
            const RGBQUAD q = GetPaletteQuad(i);
            map->Colors[i] = {q.rgbRed, q.rgbGreen, q.rgbBlue};
        }
        ok = EGifPutScreenDesc(gif, m_head.biWidth, m_head.biHeight, bits, 0, map) == GIF_OK;
    }
    if (ok) {
        GifByteType control[4] = {static_cast<GifByteType>(m_info.transIndex != -1 ? 1 : 0),
                                  static_cast<GifByteType>(m_info.frameDelay & 0xFF),
                                  static_cast<GifByteType>((m_info.frameDelay >> 8) & 0xFF),
                                  static_cast<GifByteType>(m_info.transIndex != -1 ? m_info.transIndex : 0xFF)};
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control) == GIF_OK;
    }
    if (ok) ok = EGifPutImageDesc(gif, 0, 0, m_head.biWidth, m_head.biHeight, false, nullptr) == GIF_OK;
    std::vector<GifPixelType> line(static_cast<size_t>(m_head.biWidth));
    RowProgress progress(m_head.biWidth, m_head.biHeight);
    for (LONG y = m_head.biHeight - 1; ok && y >= 0; --y) {
        progress.Row(m_head.biHeight - 1 - y);
        for (LONG x = 0; x < m_head.biWidth; ++x) line[x] = GetIndexAt(x, y);
        ok = EGifPutLine(gif, line.data(), m_head.biWidth) == GIF_OK;
    }
    if (EGifCloseFile(gif, &error) != GIF_OK) ok = false;
    GifFreeMapObject(map);
    if (std::fflush(file) != 0 || std::ferror(file)) ok = false;
    if (!ok) SetLastError("Write Error in GIF file");
    return ok;
}

// --------------------------------------------------------------- JPEG ----

namespace {

struct JpegError {
    jpeg_error_mgr mgr;
    jpeg_progress_mgr progress;
    std::jmp_buf back;
    char text[JMSG_LENGTH_MAX];
};

// Stops with the text that tells the user why the picture is refused.
[[noreturn]] void JpegRefuse(j_common_ptr info, PictureCost cost) {
    auto* err = reinterpret_cast<JpegError*>(info->err);
    {
        const CString reason = PictureCostReason(cost);
        std::snprintf(err->text, sizeof err->text, "%s", reason.c_str());
    }
    std::longjmp(err->back, 1);
}

void JpegErrorExit(j_common_ptr info) {
    // The library's working memory would pass the limit it was given.
    const int code = info->err->msg_code;
    if (code == JERR_OUT_OF_MEMORY || code == JERR_NO_BACKING_STORE) JpegRefuse(info, PictureCost::kTooLargeForMemory);
    auto* err = reinterpret_cast<JpegError*>(info->err);
    info->err->format_message(info, err->text);
    std::longjmp(err->back, 1);
}

// Called as the scans are read: each scan, however empty, is worked through
// over the whole picture, so a file of far more scans than any coder writes
// costs minutes; it is refused.
void JpegCountScans(j_common_ptr info) {
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxPictureScans)
        JpegRefuse(info, PictureCost::kTooManyScans);
}

void JpegQuiet(j_common_ptr, int) {}

// Data that ends before the picture it declares is refused with the
// library's own words; left alone, the library would fill the rest of the
// picture with grey. Other warnings stay quiet.
void JpegWarning(j_common_ptr info, int level) {
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) JpegErrorExit(info);
}

// The length of the whole file; -1 when the stream cannot tell (a pipe).
long long JpegFileBytes(FILE* file) {
    struct stat st {};
    if (::fstat(fileno(file), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return static_cast<long long>(st.st_size);
}

// The library's working memory that grows with the picture: a file of
// several scans (progressive, or sequential with components in scans of
// their own) keeps every coefficient block of the picture, 64 coefficients
// of 2 bytes, rows and columns of blocks rounded up to whole sampling
// units, until its last scan is read. A file of one scan needs a few rows
// of blocks only.
double JpegWorkBytes(j_decompress_ptr info) {
    if (!jpeg_has_multiple_scans(info)) return 0;
    double blocks = 0;
    for (int c = 0; c < info->num_components; ++c) {
        const jpeg_component_info& comp = info->comp_info[c];
        const double h = comp.h_samp_factor, v = comp.v_samp_factor;
        blocks += std::ceil(comp.width_in_blocks / h) * h * std::ceil(comp.height_in_blocks / v) * v;
    }
    return blocks * sizeof(JBLOCK);
}

// The bytes of the file still to be read: what the library holds in its
// buffer and what lies beyond the stream's position; -1 when the stream
// cannot tell (a pipe).
long long JpegBytesLeft(FILE* file, const jpeg_decompress_struct* info) {
    struct stat st {};
    const off_t here = ftello(file);
    if (here < 0 || ::fstat(fileno(file), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return static_cast<long long>(info->src->bytes_in_buffer) + (st.st_size > here ? st.st_size - here : 0);
}

// Whether the data left can hold the picture the header declares. With
// Huffman coding every 8 x 8 block costs at least one bit in the scans
// that carry it (a sequential block a DC and an AC code, a progressive one
// its DC code), so a file much shorter than its blocks / 8 ends long before
// the picture it promises; arithmetic coding has no such floor.
bool JpegDataCanHoldPicture(FILE* file, const jpeg_decompress_struct* info) {
    if (info->arith_code) return true;
    const long long left = JpegBytesLeft(file, info);
    if (left < 0) return true;
    unsigned long long blocks = 0;
    for (int c = 0; c < info->num_components; ++c)
        blocks += static_cast<unsigned long long>(info->comp_info[c].width_in_blocks) *
                  info->comp_info[c].height_in_blocks;
    return static_cast<unsigned long long>(left) >= blocks / 8;
}

// Stops with the library's text for a file that ends too soon.
[[noreturn]] void JpegFailEarlyEnd(jpeg_decompress_struct* info) {
    info->err->msg_code = JWRN_JPEG_EOF;
    JpegErrorExit(reinterpret_cast<j_common_ptr>(info));
    std::abort();  // the error exit jumps back
}

// Rows decoded by one call of the library: the bitmap's own rows for grey
// and colour pictures, a buffer of as many for CMYK ones.
constexpr JDIMENSION kJpegRowsAtOnce = 16;

// The decoding itself. Holds no object with a destructor: the library's
// error exit jumps back into it. Before anything grows with the picture the
// header is judged: the data left must reach what the declared blocks need,
// and the picture and the library's working memory must fit what one
// picture may cost (picturecost.h); the library itself is held to that
// working memory and to a number of scans. The picture is allocated only
// once a progressive file's scans are all read and the first rows are
// decoded.
bool DecodeJpeg(FILE* file, jpeg_decompress_struct* info, JpegError* err, CRasterJpeg* image) {
    info->err = jpeg_std_error(&err->mgr);
    err->mgr.error_exit = JpegErrorExit;
    err->mgr.emit_message = JpegWarning;
    if (setjmp(err->back)) {
        jpeg_destroy_decompress(info);
        return false;
    }
    jpeg_create_decompress(info);
    info->mem->max_memory_to_use = static_cast<long>(kMaxPictureWorkBytes);
    err->progress.progress_monitor = JpegCountScans;
    info->progress = &err->progress;
    jpeg_stdio_src(info, file);
    jpeg_read_header(info, TRUE);
    if (!JpegDataCanHoldPicture(file, info)) JpegFailEarlyEnd(info);
    const int depth = info->num_components == 1 ? 8 : 24;
    const PictureCost cost = JudgePictureCost(info->image_width, info->image_height, depth,
                                              static_cast<double>(JpegFileBytes(file)), JpegWorkBytes(info));
    if (cost != PictureCost::kFits) JpegRefuse(reinterpret_cast<j_common_ptr>(info), cost);
    // Colour comes out in the bitmap's own order, straight into its rows.
    if (info->jpeg_color_space == JCS_YCbCr || info->jpeg_color_space == JCS_RGB) info->out_color_space = JCS_EXT_BGR;
    jpeg_start_decompress(info);
    const int components = info->output_components;
    if (components != 1 && components != 3 && components != 4) {
        jpeg_destroy_decompress(info);
        return false;
    }
    const JDIMENSION width = info->output_width, height = info->output_height;
    const size_t rowBytes = static_cast<size_t>(width) * components;
    JSAMPARRAY buffer = (*info->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(info), JPOOL_IMAGE,
                                                   static_cast<JDIMENSION>(rowBytes), kJpegRowsAtOnce);
    // The first row decodes the first band of blocks: data that ends there
    // is refused before the picture takes its memory.
    jpeg_read_scanlines(info, buffer, 1);
    if (!image->Allocate(static_cast<LONG>(width), static_cast<LONG>(height), depth, kRasterJpeg)) {
        jpeg_destroy_decompress(info);
        return false;
    }
    if (components == 1) image->SetGreyPalette();
    const LONG top = image->Height() - 1;
    if (components == 4) CRasterJpeg::CmykToBgr(buffer[0], image->Row(top), width);
    else std::memcpy(image->Row(top), buffer[0], rowBytes);
    RowProgress progress(image->Width(), image->Height());
    while (info->output_scanline < height) {
        const JDIMENSION first = info->output_scanline;
        progress.Row(static_cast<long>(first));
        const JDIMENSION ask = std::min(kJpegRowsAtOnce, height - first);
        if (components == 4) {
            const JDIMENSION got = jpeg_read_scanlines(info, buffer, ask);
            for (JDIMENSION i = 0; i < got; ++i)
                CRasterJpeg::CmykToBgr(buffer[i], image->Row(top - static_cast<LONG>(first + i)), width);
        } else {
            JSAMPROW rows[kJpegRowsAtOnce];
            for (JDIMENSION i = 0; i < ask; ++i) rows[i] = image->Row(top - static_cast<LONG>(first + i));
            jpeg_read_scanlines(info, rows, ask);
        }
    }
    if (info->saw_JFIF_marker) {
        // The density counts as dots per inch whatever its unit says.
        image->SetDpiX(info->X_density);
        image->SetDpiY(info->Y_density);
    }
    jpeg_finish_decompress(info);
    jpeg_destroy_decompress(info);
    return true;
}

bool EncodeJpeg(FILE* file, jpeg_compress_struct* info, JpegError* err, CRasterJpeg* image, JSAMPLE* row) {
    info->err = jpeg_std_error(&err->mgr);
    err->mgr.error_exit = JpegErrorExit;
    err->mgr.emit_message = JpegQuiet;
    if (setjmp(err->back)) {
        jpeg_destroy_compress(info);
        return false;
    }
    jpeg_create_compress(info);
    jpeg_stdio_dest(info, file);
    const bool grey = image->Bits() <= 8;
    info->image_width = static_cast<JDIMENSION>(image->Width());
    info->image_height = static_cast<JDIMENSION>(image->Height());
    info->input_components = grey ? 1 : 3;
    info->in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(info);
    jpeg_set_quality(info, image->Quality(), TRUE);
    info->write_JFIF_header = TRUE;
    info->density_unit = 1;
    auto density = [](LONG dpi) { return static_cast<UINT16>(dpi < 1 ? 1 : dpi > 65535 ? 65535 : dpi); };
    info->X_density = density(image->GetDpiX());
    info->Y_density = density(image->GetDpiY());
    jpeg_start_compress(info, TRUE);
    const size_t rowBytes = static_cast<size_t>(image->Width()) * (grey ? 1 : 3);
    RowProgress progress(image->Width(), image->Height());
    for (LONG y = image->Height() - 1; y >= 0; --y) {
        progress.Row(image->Height() - 1 - y);
        std::memcpy(row, image->Row(y), rowBytes);
        if (!grey) image->SwapRedBlue(row, rowBytes);
        JSAMPROW rows[1] = {row};
        jpeg_write_scanlines(info, rows, 1);
    }
    jpeg_finish_compress(info);
    jpeg_destroy_compress(info);
    return true;
}

}  // namespace

void CRasterJpeg::CmykToBgr(const BYTE* cmyk, BYTE* bgr, size_t pixels) {
    // v * k / 255 rounded down, exactly, for v and k up to 255.
    auto scale = [](unsigned v, unsigned k) {
        const unsigned n = v * k;
        return static_cast<BYTE>((n + 1 + (n >> 8)) >> 8);
    };
    for (size_t x = 0; x < pixels; ++x) {
        const BYTE* s = cmyk + 4 * x;
        BYTE* d = bgr + 3 * x;
        const unsigned k = s[3];
        d[0] = scale(s[2], k);
        d[1] = scale(s[1], k);
        d[2] = scale(s[0], k);
    }
}

bool CRasterJpeg::ReadJpeg(FILE* file) {
    if (!file) return false;
    jpeg_decompress_struct info{};
    JpegError err{};
    if (DecodeJpeg(file, &info, &err, this)) return true;
    SetLastError(err.text);
    return false;
}

bool CRasterJpeg::WriteJpeg(FILE* file) {
    if (!file || !m_pDib) return false;
    if (GetPaletteTable() && !IsGreyRamp()) {
        SetLastError("JPEG can save only RGB or GreyScale images");
        return false;
    }
    if (m_head.biBitCount != 8 && m_head.biBitCount != 24) {
        SetLastError("JPEG can save only RGB or GreyScale images");
        return false;
    }
    std::vector<JSAMPLE> row(m_stride + 8);
    jpeg_compress_struct info{};
    JpegError err{};
    if (!EncodeJpeg(file, &info, &err, this, row.data())) {
        SetLastError(err.text);
        return false;
    }
    return true;
}

// --------------------------------------------------------------- TIFF ----

namespace {

tmsize_t TiffRead(thandle_t h, void* data, tmsize_t size) {
    return static_cast<tmsize_t>(std::fread(data, 1, static_cast<size_t>(size), static_cast<FILE*>(h)));
}
tmsize_t TiffWrite(thandle_t h, void* data, tmsize_t size) {
    return static_cast<tmsize_t>(std::fwrite(data, 1, static_cast<size_t>(size), static_cast<FILE*>(h)));
}
toff_t TiffSeek(thandle_t h, toff_t offset, int whence) {
    FILE* f = static_cast<FILE*>(h);
    if (fseeko(f, static_cast<off_t>(offset), whence) != 0) return static_cast<toff_t>(-1);
    return static_cast<toff_t>(ftello(f));
}
int TiffClose(thandle_t) { return 0; }  // the caller closes its file
toff_t TiffSize(thandle_t h) {
    FILE* f = static_cast<FILE*>(h);
    const off_t here = ftello(f);
    fseeko(f, 0, SEEK_END);
    const off_t end = ftello(f);
    fseeko(f, here, SEEK_SET);
    return static_cast<toff_t>(end);
}
int TiffMap(thandle_t, void**, toff_t*) { return 0; }
void TiffUnmap(thandle_t, void*, toff_t) {}

int TiffMessage(TIFF*, void* user, const char*, const char* format, va_list args) {
    if (user) std::vsnprintf(static_cast<char*>(user), 256, format, args);
    return 1;
}
int TiffIgnore(TIFF*, void*, const char*, const char*, va_list) { return 1; }

int Luminance(RGBQUAD q) { return (59 * q.rgbGreen + 30 * q.rgbRed + 11 * q.rgbBlue) / 100; }

}  // namespace

bool CRasterTiff::WriteTiff(FILE* file) {
    if (!file || !m_pDib) return false;
    char message[256] = {};
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options, TiffMessage, message);
    TIFFOpenOptionsSetWarningHandlerExtR(options, TiffIgnore, nullptr);
    TIFF* tif = TIFFClientOpenExt("TIFF IMAGE", "w", file, TiffRead, TiffWrite, TiffSeek, TiffClose, TiffSize, TiffMap,
                                  TiffUnmap, options);
    TIFFOpenOptionsFree(options);
    if (!tif) return false;
    const int bits = m_head.biBitCount;
    const int samples = bits >= 24 ? 3 : 1;
    const int perSample = (bits == 32 ? 24 : bits) / samples;
    int photometric = PHOTOMETRIC_RGB;
    if (bits == 1) photometric = Luminance(GetPaletteQuad(0)) < Luminance(GetPaletteQuad(1)) ? 1 : 0;
    else if (bits <= 8) photometric = IsGreyRamp() ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_PALETTE;
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(m_head.biWidth));
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(m_head.biHeight));
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, samples);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, perSample);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, photometric);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    TIFFSetField(tif, TIFFTAG_XRESOLUTION, static_cast<float>(m_info.dpiX));
    TIFFSetField(tif, TIFFTAG_YRESOLUTION, static_cast<float>(m_info.dpiY));
    TIFFSetField(tif, TIFFTAG_SUBFILETYPE, 0);
    std::vector<uint16_t> map(3 * 256, 0);
    if (photometric == PHOTOMETRIC_PALETTE) {
        const int entries = 1 << perSample;
        for (int i = 0; i < ColoursUsed() && i < entries; ++i) {
            const RGBQUAD q = GetPaletteQuad(i);
            map[i] = static_cast<uint16_t>(q.rgbRed * 257);
            map[entries + i] = static_cast<uint16_t>(q.rgbGreen * 257);
            map[2 * entries + i] = static_cast<uint16_t>(q.rgbBlue * 257);
        }
        TIFFSetField(tif, TIFFTAG_COLORMAP, map.data(), map.data() + entries, map.data() + 2 * entries);
    }
    const int compression = bits == 1    ? COMPRESSION_CCITTFAX3
                            : bits == 8  ? COMPRESSION_PACKBITS
                            : bits >= 24 ? COMPRESSION_JPEG
                                         : COMPRESSION_NONE;
    TIFFSetField(tif, TIFFTAG_COMPRESSION, compression);
    bool ok = true;
    std::vector<BYTE> row(m_stride + 4);
    if (bits >= 24) {
        TIFFSetField(tif, TIFFTAG_JPEGQUALITY, static_cast<int>(m_info.quality));
        TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 8);
    } else {
        TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 1);
    }
    RowProgress progress(m_head.biWidth, m_head.biHeight);
    for (LONG i = 0; ok && i < m_head.biHeight; ++i) {
        progress.Row(i);
        std::memcpy(row.data(), Row(m_head.biHeight - 1 - i), m_stride);
        if (bits >= 24) SwapRedBlue(row.data(), static_cast<size_t>(m_head.biWidth) * 3);
        ok = TIFFWriteScanline(tif, row.data(), static_cast<uint32_t>(i), 0) == 1;
    }
    if (ok) ok = TIFFFlush(tif) == 1;
    TIFFClose(tif);
    if (!ok) SetLastError(message[0] ? message : "Write Error in TIFF file");
    return ok;
}
