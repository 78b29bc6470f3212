// Reading a picture file into a CImage by the file's extension, and writing
// the picture as drawn.
#include <memory>

#include "foundation/restext.h"
#include "image/bmpimage.h"
#include "image/dibhelpers.h"
#include "image/image.h"
#include "image/picturereaders.h"
#include "image/rasterimage.h"
#include "machine/pathwalk.h"
#include "platform/base/file.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/gdiobj.h"
#include "platform/gdi/pictureloader.h"
#include "geometry/matrix.h"

namespace {

// Turns dots per inch into pels per metre: 300 dpi gives about 11811.
constexpr double kInchesPerMetre = 39.370079;

// The raster format that writes a file type; -1 for none.
int RasterFormatOf(int fileType) {
    // PCX has no entry because CPcxImage writes it; callers test for that type themselves.
    switch (fileType) {
    case kFileBMP: return kRasterBmp;
    case kFileGIF: return kRasterGif;
    case kFileTGA: return kRasterTga;
    case kFileTIF: return kRasterTiff;
    case kFileJPG: return kRasterJpeg;
    default: return -1;
    }
}

// An unknown resolution becomes -1, which SetPhysicalSize takes as a request to keep the picture's
// own.
double PelsOf(double dpi) { return dpi > 0 ? dpi * kInchesPerMetre : -1; }

}  // namespace

// The old picture is dropped before the path is examined, so a failed load leaves the object
// empty. The readers are temporary: SetFromDib copies their bitmap.
int CImage::LoadPictureFile(const char* path) {
    m_dib.clear();
    m_rotDib.clear();
    m_strLoadFailure.Empty();
    DeleteCachedBitmap(1);
    if (!path) return 0;
    const int type = GetFileTypeFromPath(path);
    std::unique_ptr<CImage> reader;
    switch (type) {
    case kFileBMP: {
        auto bmp = std::make_unique<CBmpImage>();
        if (bmp->ReadBmp(path)) SetFromDib(bmp->m_dib.data(), bmp->m_dib.size());
        return HasPicture() ? 1 : 0;
    }
    case kFileGIF: reader = std::make_unique<CGifImage>(); break;
    case kFilePCX: reader = std::make_unique<CPcxImage>(); break;
    case kFileTGA: reader = std::make_unique<CTgaImage>(); break;
    case kFileTIF: reader = std::make_unique<CTiffImage>(); break;
    case kFileJPG: {
        CRasterImage raster;
        // The order matters: SetFromDib derives the size from the bitmap's own resolution, and the
        // file's dots per inch then replace it.
        if (raster.LoadFromFile(path, kRasterJpeg) && SetFromDib(raster.Dib(), raster.GetDibSize()))
            SetPhysicalSize(PelsOf(raster.GetDpiX()), PelsOf(raster.GetDpiY()));
        else m_strLoadFailure = raster.GetLastError();
        return HasPicture() ? 1 : 0;
    }
    default: {
        CBitmap bitmap;
        double dpiX = 0, dpiY = 0;
        // Types without a reader of their own go to the general loader. A failure here records no
        // reason.
        if (LoadPictureViaOle(path, bitmap, dpiX, dpiY) && SetFromBitmap(bitmap))
            SetPhysicalSize(PelsOf(dpiX), PelsOf(dpiY));
        return HasPicture() ? 1 : 0;
    }
    }
    // reader is set here, because the cases that do not create one have already returned.
    if (reader->ReadFile(path) && reader->HasPicture()) SetFromDib(reader->m_dib.data(), reader->m_dib.size());
    else m_strLoadFailure = reader->LoadFailure();
    return HasPicture() ? 1 : 0;
}

// Has to stay in step with the branches of SavePictureFile.
bool CImage::CanSaveType(int fileType) { return fileType == kFilePCX || RasterFormatOf(fileType) >= 0; }

int CImage::GetDrawnDib(CRasterImage& raster) {
    if (!HasPicture()) return 0;
    const AffineMatrix& m = m_transform;
    // Looks at the linear part of the transform alone. A picture that is scaled but not turned
    // does not pass, and is resampled below.
    const bool moved = IsNearOne(m.m[0][0]) && IsNearZero(m.m[0][1]) && IsNearZero(m.m[1][0]) && IsNearOne(m.m[1][1]);
    std::vector<BYTE> scratch;
    if (moved) return raster.CreateFromGlobalDib(PlainDib(m_dib, scratch)) ? 1 : 0;
    if (m_bRotated && !m_rotDib.empty()) return raster.CreateFromGlobalDib(PlainDib(m_rotDib, scratch)) ? 1 : 0;
    // A resampled copy made for the occasion; the picture stays as it was.
    CImage copy;
    copy.CopyFrom(this);
    copy.m_bRotated = 1;
    if (copy.BuildRotatedDib() && !copy.m_rotDib.empty())
        return raster.CreateFromGlobalDib(PlainDib(copy.m_rotDib, scratch)) ? 1 : 0;
    // When resampling fails, the stored bitmap is handed over without its transform instead of
    // reporting failure.
    return raster.CreateFromGlobalDib(PlainDib(m_dib, scratch)) ? 1 : 0;
}

int CImage::SavePictureFile(const char* path) {
    if (!path || !HasPicture()) return 0;
    const int type = GetFileTypeFromPath(path);
    // Tested before RasterFormatOf, which also knows BMP, so that the file takes the route through
    // a temporary file in SaveAsBmp.
    if (type == kFileBMP) return SaveAsBmp(path);
    if (type == kFilePCX) return SaveAsPcx(path);
    const int format = RasterFormatOf(type);
    if (format < 0) return 0;  // no writer: nothing is written
    CRasterImage raster;
    if (!GetDrawnDib(raster)) return 0;
    return raster.SaveToFile(path, static_cast<DWORD>(format)) ? 1 : 0;
}

int CImage::SaveAsPcx(const char* path) {
    CPcxImage writer;
    writer.CopyFrom(this);
    return writer.WriteFile(path);
}

int CImage::SaveSimulatedPicture(const char* path, const CBitmap& bitmap, double dpiX, double dpiY) {
    if (!path) return 0;
    const int type = GetFileTypeFromPath(path);
    if (type == kFilePCX) {
        CImage picture;
        if (!picture.SetFromBitmap(bitmap)) return 0;
        // Has to follow SetFromBitmap, which sets the size anew.
        picture.SetPixelSize(dpiX, dpiY);
        return picture.SaveAsPcx(path);
    }
    const int format = RasterFormatOf(type);
    if (format < 0) return 0;
    CRasterImage raster;
    if (!raster.CreateFromBitmap(bitmap)) return 0;
    // Adding a half before the truncating cast rounds to the nearest whole number: 299.6 becomes
    // 300.
    raster.SetDpiX(static_cast<LONG>(dpiX + 0.5));
    raster.SetDpiY(static_cast<LONG>(dpiY + 0.5));
    return raster.SaveToFile(path, static_cast<DWORD>(format)) ? 1 : 0;
}

int CImage::SaveAsBmp(const char* path) {
    // The file holds the picture resampled through its placement; an
    // untransformed picture is copied pixel for pixel.
    CImage copy;
    copy.CopyFrom(this);
    // Set on the copy so that even an unturned picture goes through the resampling; the original
    // keeps its state.
    copy.m_bRotated = 1;
    // Fails before a file is opened, so the target is not touched.
    if (!copy.BuildRotatedDib()) return 0;
    // Written beside the target and moved over it only when complete, so a
    // failed write never spoils a file that was there.
    try {
        CSafeSaveFile file;
        CFileException error;
        if (!file.Open(path, CFile::modeCreate | CFile::modeWrite, &error)) {
            SaveFailureNote::Note(error.GetErrorMessage());
            return 0;
        }
        // Abort discards the partly written file and leaves the target alone. No failure text is
        // noted on this path.
        if (!WriteDibFile(copy.m_rotDib, file)) {
            file.Abort();
            return 0;
        }
        // Kept inside the try so that an exception while finishing the file also ends as 0 with
        // its message noted.
        file.Close();
        return 1;
    } catch (const CException& e) {
        SaveFailureNote::Note(e.GetErrorMessage());
        return 0;
    }
}
