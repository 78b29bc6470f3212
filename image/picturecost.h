// What one picture read from a file may cost, judged from its header before
// any decoding buffer or bitmap is allocated. A file carries a picture only
// in proportion to its bytes, and one picture never takes more than a fixed
// share of memory:
// - its packed bitmap (header, colour table, rows) at most 256 MiB, the
//   most a picture holds;
// - a codec's own working memory for it (a progressive or multi-scan JPEG
//   keeps every coefficient of the picture, 128 bytes a block) at most
//   384 MiB, room for the coefficients of an 8,000 x 6,000 photograph
//   without chroma subsampling (288 MB);
// - at most 8,192 bytes of bitmap for each byte of the file. Measured on
//   real files, photographs reach 20-90 (291 re-coded at quality 30 with
//   arithmetic coding), 600 dpi scans of tracings 10-84, and a sparse line
//   drawing without noise 170-510 with Huffman coding and 1,531 with
//   arithmetic coding, the most of any; an empty page coded arithmetically
//   (212 bytes for 104 MB) is the kind of file this refuses;
// - a JPEG file of at most 100 scans: every scan is worked through over
//   the whole picture, and coders write 10 (6 for grey) for a progressive
//   picture.
#pragma once
#include "platform/base/cstring.h"
#include "platform/base/wintypes.h"

constexpr double kMaxPictureBytes = 256.0 * 1024 * 1024;
constexpr double kMaxPictureWorkBytes = 384.0 * 1024 * 1024;
constexpr double kMaxPictureBytesPerFileByte = 8192;
constexpr int kMaxPictureScans = 100;

enum class PictureCost {
    kFits,
    kNoPicture,          // no size a picture has (0 or negative): a damaged header
    kTooLargeForFile,    // far more pixels than the file's bytes can carry
    kTooLargeForMemory,  // beyond the memory one picture may take
    kTooManyScans,       // a JPEG of more scans than kMaxPictureScans
};

// The size of the packed bitmap of width x height at depth bits (1, 4, 8,
// 24), as a double so that no size overflows.
double PackedPictureBytes(double width, double height, int depth);

// Judges a picture of width x height at depth bits whose file has
// fileBytes bytes (negative when unknown: no proportion is asked) and whose
// codec needs workBytes of its own. Sizes beyond 65,535 pixels a side or
// 2^28 pixels are too large for memory, whatever the depth.
PictureCost JudgePictureCost(double width, double height, int depth, double fileBytes, double workBytes = 0);

// The text that tells the user why a picture is refused; empty for kFits
// and kNoPicture.
CString PictureCostReason(PictureCost cost);
