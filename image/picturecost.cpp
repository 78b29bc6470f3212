/*
 * Works out a packed bitmap's size in floating point and tests it against fixed limits, giving a
 * verdict that PictureCostReason turns into string-table text.
 */
#include "image/picturecost.h"

#include <cmath>

#include "foundation/restext.h"

namespace {

constexpr UINT kIdPictureTooLargeForFile = 61904;
constexpr UINT kIdPictureTooLargeForMemory = 61905;
constexpr UINT kIdPictureTooManyScans = 61906;
constexpr double kMaxPictureSide = 65535;
constexpr double kMaxPicturePixels = 268435456.0;  // 2^28

}  // namespace

double PackedPictureBytes(double width, double height, int depth) {
    const double entries = depth <= 8 ? std::ldexp(1.0, depth) : 0;
    // Rows are padded to whole 32-bit words: 10 pixels at 1 bit give floor(41 / 32) * 4 = 4 bytes.
    const double stride = std::floor((width * depth + 31) / 32) * 4;
    return 40 + 4 * entries + stride * height;
}

PictureCost JudgePictureCost(double width, double height, int depth, double fileBytes, double workBytes) {
    // Written as a negation so that a NaN size is refused too.
    if (!(width >= 1 && height >= 1)) return PictureCost::kNoPicture;
    if (width > kMaxPictureSide || height > kMaxPictureSide || width * height > kMaxPicturePixels)
        return PictureCost::kTooLargeForMemory;
    const double bytes = PackedPictureBytes(width, height, depth);
    // Tested before the byte limits below, so a picture failing both is reported as too large for
    // its file; with fileBytes 0 every picture that gets here is refused.
    if (fileBytes >= 0 && bytes > kMaxPictureBytesPerFileByte * fileBytes) return PictureCost::kTooLargeForFile;
    if (bytes > kMaxPictureBytes || workBytes > kMaxPictureWorkBytes) return PictureCost::kTooLargeForMemory;
    return PictureCost::kFits;
}

CString PictureCostReason(PictureCost cost) {
    switch (cost) {
    case PictureCost::kTooLargeForFile: return LoadResString(kIdPictureTooLargeForFile, 0);
    case PictureCost::kTooLargeForMemory: return LoadResString(kIdPictureTooLargeForMemory, 0);
    case PictureCost::kTooManyScans: {
        CString text;
        text.Format(kIdPictureTooManyScans, kMaxPictureScans);
        return text;
    }
    case PictureCost::kFits:
    case PictureCost::kNoPicture: return CString();
    }
    return CString();
}
