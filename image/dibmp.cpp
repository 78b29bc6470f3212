/*
 * Holds one packed bitmap in memory and moves it between files, archives, rendered bitmaps and
 * device contexts. Each way of loading ends in Attach, which replaces the bytes and lets InitDib
 * check them and take the width, height and palette from them. Draw and SaveToFile then work from
 * that state and do nothing when there are no bytes. Size and palette are copies taken at that
 * moment, so changing m_bytes directly does not refresh them.
 */
#include "image/dibmp.h"

#include <QImage>

#include "foundation/restext.h"
#include "image/dibhelpers.h"
#include "image/image.h"
#include "image/rasterimage.h"
#include "image/picturenotice.h"
#include "platform/base/archive.h"
#include "platform/base/file.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/gdiobj.h"
#include "platform/win/winapp.h"

namespace {
constexpr int kPreviewBitCount = 24;
constexpr char kDibTooBig[] = "Dib is too big!";

// The stored body of a 40-byte-header bitmap: header, colour table as
// stored and the rows; the computed image size goes into the header (run-
// length data keeps its own). 0 for anything else.
size_t StoredBody(std::vector<BYTE>& bytes) {
    BITMAPINFOHEADER h{};
    if (!ReadDibHeader(bytes.data(), bytes.size(), h) || h.biSize != kBitmapInfoHeaderSize) return 0;
    const bool rle = h.biCompression == BI_RLE8 || h.biCompression == BI_RLE4;
    const size_t image = rle ? h.biSizeImage : GetDibImageSize(h);
    const size_t body = kBitmapInfoHeaderSize + GetDibPaletteBytes(h) + image;
    // A header that promises more than the buffer holds gives 0, which Serialize stores as "no
    // picture" instead of reading past the end.
    if (body > bytes.size()) return 0;
    if (!rle) {
        h.biSizeImage = static_cast<DWORD>(image);
        // This changes the caller's buffer, so storing a picture also updates the header held in
        // memory.
        WriteDibHeader(h, bytes.data());
    }
    return body;
}

}  // namespace

CDibmp::CDibmp() = default;
CDibmp::~CDibmp() = default;
CDibmp::CDibmp(CDibmp&&) noexcept = default;
CDibmp& CDibmp::operator=(CDibmp&&) noexcept = default;

int CDibmp::Empty() {
    m_bytes.clear();
    m_pPalette.reset();
    m_nWidth = 1;
    m_nHeight = 1;
    return 1;
}

bool CDibmp::InitDib() {
    m_pPalette.reset();
    if (m_bytes.empty()) return false;
    BITMAPINFOHEADER h{};
    // The casts turn a negative size into a large unsigned one: a height of -100 becomes
    // 4294967196 and is refused here, with a notice. A zero passes this test and is left to
    // CheckPackedDib.
    if (ReadAnyDibHeader(m_bytes.data(), m_bytes.size(), h) &&
        (static_cast<DWORD>(h.biWidth) > 0x7FFFFFFFu || static_cast<DWORD>(h.biHeight) > 0x7FFFFFFFu)) {
        Empty();
        ShowPictureNotice(kDibTooBig, MB_ICONINFORMATION, true);
        return false;
    }
    if (!CheckPackedDib(m_bytes.data(), m_bytes.size(), h, true)) {
        Empty();
        return false;
    }
    m_nWidth = h.biWidth;
    m_nHeight = h.biHeight;
    auto palette = std::make_unique<CPalette>();
    // A bitmap without a usable palette is still accepted; Palette() then returns null.
    if (CreateDibPalette(m_bytes, *palette)) m_pPalette = std::move(palette);
    return true;
}

bool CDibmp::Attach(std::vector<BYTE> bytes) {
    // InitDib returns early on empty bytes without touching the size, so the reset to 1 by 1 has
    // to happen here.
    Empty();
    m_bytes = std::move(bytes);
    return InitDib();
}

bool CDibmp::CopyFrom(const std::vector<BYTE>& bytes) {
    Empty();
    if (bytes.empty()) return false;
    return Attach(bytes);
}

bool CDibmp::LoadPicture(const CBitmap& bitmap) {
    const QImage* image = bitmap.Image();
    if (!image || image->isNull()) {
        Empty();
        return false;
    }
    return Attach(ImageToPackedDib(*image, kPreviewBitCount));
}

int CDibmp::LoadBmpFile(const char* path) {
    // Clearing first means that a missing or unreadable file also drops the earlier picture.
    Empty();
    CFile file;
    if (!path || !file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) return 0;
    try {
        std::vector<BYTE> dib = ReadDibFile(file);
        if (dib.empty()) return 0;
        return Attach(std::move(dib)) ? 1 : 0;
    } catch (const CException&) {
        Empty();
        return 0;
    }
}

void CDibmp::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        const size_t body = StoredBody(m_bytes);
        ar << kVersion << static_cast<int>(body);
        if (body) ar.Write(m_bytes.data(), static_cast<UINT>(body));
        return;
    }
    // Everything is read into locals and moved in at the end, so an exception on the way leaves
    // the current picture as it was. A count of 0 is valid and replaces it with an empty one.
    int version = 0;
    ar >> version;
    if (version != kVersion) AfxThrowArchiveException(CArchiveException::badVersion, nullptr, "CDibmp");
    int size = 0;
    ar >> size;
    if (size < 0) AfxThrowArchiveException(CArchiveException::badCount, nullptr, "CDibmp");
    ar.CheckCount(static_cast<ULONGLONG>(size), 1);
    std::vector<BYTE> bytes(static_cast<size_t>(size));
    if (size > 0 && ar.Read(bytes.data(), static_cast<UINT>(size)) != static_cast<UINT>(size))
        AfxThrowArchiveException(CArchiveException::endOfFile, nullptr, "CDibmp");
    // The bytes were all read, so the rest of the file stays in step: a
    // picture that cannot be shown only leaves this one empty.
    CDibmp read;
    if (size > 0) read.Attach(std::move(bytes));
    *this = std::move(read);
}

int CDibmp::ReadFromFile(CFile& file) {
    BYTE words[8];
    if (file.Read(words, 8) != 8) return 0;
    // Both numbers are stored low byte first: 44, 1, 0, 0 gives 300.
    const int version = static_cast<int>(words[0] | (words[1] << 8) | (words[2] << 16) | (words[3] << 24));
    const int size = static_cast<int>(words[4] | (words[5] << 8) | (words[6] << 16) | (words[7] << 24));
    if (version != kVersion || size <= 0) return 0;
    // Checked before the allocation, so a damaged count cannot ask for more memory than the file
    // has bytes left. Up to here a failure keeps the current picture; once Attach runs, a refused
    // bitmap leaves it empty.
    if (static_cast<ULONGLONG>(size) > file.GetLength() - file.GetPosition()) return 0;
    std::vector<BYTE> bytes(static_cast<size_t>(size));
    if (file.Read(bytes.data(), static_cast<UINT>(size)) != static_cast<UINT>(size)) return 0;
    return Attach(std::move(bytes)) ? 1 : 0;
}

void CDibmp::Draw(CDC* dc, int x, int y, int width, int height) {
    if (!dc || m_bytes.empty()) return;
    const RECT src = {0, 0, m_nWidth, m_nHeight};
    RECT dest = src;
    if (dc->IsPrinting()) {
        const int horz = dc->GetDeviceCaps(HORZRES);
        const int dpiX = dc->GetDeviceCaps(LOGPIXELSX), dpiY = dc->GetDeviceCaps(LOGPIXELSY);
        // The height allows for unequal printer resolutions: 400 by 300 pixels on 4800 dots at 600
        // by 300 dpi gives 300 * 4800 * 300 / (600 * 400) = 1800 dots. The product is taken in 64
        // bits because large pages and pictures exceed 32.
        dest = {0, 0, horz,
                dpiX > 0 ? static_cast<LONG>(static_cast<long long>(dpiY) * horz * m_nHeight /
                                             (static_cast<long long>(dpiX) * m_nWidth))
                         : m_nHeight};
    }
    OffsetRect(&dest, x, y);
    // Each side is replaced on its own, so giving only one keeps the other as computed and can
    // change the proportions.
    if (width > 0) dest.right = dest.left + width;
    if (height > 0) dest.bottom = dest.top + height;
    PaintDib(dc, dest, m_bytes, src, m_pPalette.get());
}

int CDibmp::SaveToFile(const char* path) {
    if (!path || m_bytes.empty()) return 0;
    const int type = GetFileTypeFromPath(path);
    const DWORD raster = type == kFileGIF   ? kRasterGif
                         : type == kFileTGA ? kRasterTga
                         : type == kFileTIF ? kRasterTiff
                         : type == kFileJPG ? kRasterJpeg
                                            : kRasterBmp;
    if (raster != kRasterBmp) {
        CRasterImage image;
        if (!image.CreateFromGlobalDib(m_bytes)) return 0;
        return image.SaveToFile(path, raster) ? 1 : 0;
    }
    // PCX has no raster code and falls through to kRasterBmp above, so it must be picked out
    // before the BMP writing.
    if (type == kFilePCX) {
        CImage picture;
        if (!picture.SetFromDib(m_bytes.data(), m_bytes.size())) return 0;
        return picture.SaveAsPcx(path);
    }
    // A failed write leaves the file that was there as it was.
    try {
        CSafeSaveFile file;
        if (!file.Open(path, CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive)) return 0;
        if (!WriteDibFile(m_bytes, file)) {
            file.Abort();
            return 0;
        }
        // Closing stays inside the try block, so an exception raised by it also returns 0.
        file.Close();
        return 1;
    } catch (const CException&) {
        return 0;
    }
}
