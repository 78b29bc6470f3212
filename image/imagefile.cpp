// Reading a picture file into a CImage by the file's extension, and writing
// the picture as drawn.
#include <memory>

#include "foundation/restext.h"
#include "image/bmpimage.h"
#include "image/dibhelpers.h"
#include "image/image.h"
#include "platform/base/file.h"
#include "platform/gdi/dib.h"

int CImage::LoadPictureFile(const char* path) {
    m_dib.clear();
    m_rotDib.clear();
    DeleteCachedBitmap(1);
    if (!path) return 0;
    // Only Windows bitmaps have a reader so far; other types load nothing.
    if (GetFileTypeFromPath(path) == kFileBMP) {
        auto reader = std::make_unique<CBmpImage>();
        if (reader->ReadBmp(path)) SetFromDib(reader->m_dib.data(), reader->m_dib.size());
    }
    return HasPicture() ? 1 : 0;
}

bool CImage::CanSaveType(int fileType) { return fileType == kFileBMP; }

int CImage::SavePictureFile(const char* path) {
    if (!path || !HasPicture()) return 0;
    if (GetFileTypeFromPath(path) == kFileBMP) return SaveAsBmp(path);
    return 0;
}

int CImage::SaveAsBmp(const char* path) {
    // The file holds the picture resampled through its placement; an
    // untransformed picture is copied pixel for pixel.
    CImage copy;
    copy.CopyFrom(this);
    copy.m_bRotated = 1;
    if (!copy.BuildRotatedDib()) return 0;
    // Written beside the target and moved over it only when complete, so a
    // failed write never spoils a file that was there.
    try {
        CSafeSaveFile file;
        if (!file.Open(path, CFile::modeCreate | CFile::modeWrite)) return 0;
        if (!WriteDibFile(copy.m_rotDib, file)) {
            file.Abort();
            return 0;
        }
        file.Close();
        return 1;
    } catch (const CException&) {
        return 0;
    }
}
