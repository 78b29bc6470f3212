// For the fuzz targets of the picture-file readers: a picture that a
// reader produced must be a bitmap the program holds (its header, colour
// table and rows within the block), within the readers' size limits.
#pragma once
#include "image/dibhelpers.h"
#include "image/image.h"
#include "image/picturereaders.h"
#include "platform/gdi/dib.h"

inline void CheckReadPicture(const CImage& picture) {
    if (!picture.HasPicture()) return;
    BITMAPINFOHEADER h{};
    if (!CheckPackedDib(picture.m_dib.data(), picture.m_dib.size(), h)) __builtin_trap();
    if (!IsReadablePictureSize(h.biWidth, h.biHeight)) __builtin_trap();
}
