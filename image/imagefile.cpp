// Reading a picture file into a CImage by the file's extension, and writing
// the picture as drawn.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

#include "foundation/restext.h"
#include "image/bmpimage.h"
#include "image/image.h"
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
    const std::vector<BYTE>& dib = copy.m_rotDib;
    BITMAPINFOHEADER h{};
    if (!ReadDibHeader(dib.data(), dib.size(), h)) return 0;
    const DWORD fileSize = static_cast<DWORD>(dib.size() + 14);
    const DWORD offBits = static_cast<DWORD>(GetDibHeaderSize(h) + 14);
    BYTE fileHeader[14] = {'B', 'M'};
    for (int i = 0; i < 4; ++i) {
        fileHeader[2 + i] = static_cast<BYTE>(fileSize >> (8 * i));
        fileHeader[10 + i] = static_cast<BYTE>(offBits >> (8 * i));
    }
    // Written beside the target and moved over it only when complete, so a
    // failed write never spoils a file that was there.
    const std::filesystem::path target(path);
    std::filesystem::path temp = target;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return 0;
        out.write(reinterpret_cast<const char*>(fileHeader), sizeof fileHeader);
        out.write(reinterpret_cast<const char*>(dib.data()), static_cast<std::streamsize>(dib.size()));
        out.close();
        if (!out) {
            std::error_code ec;
            std::filesystem::remove(temp, ec);
            return 0;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, target, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return 0;
    }
    return 1;
}
