// Transforms of a picture: moves shift the placement, scales map the frame,
// and rotations, shears and mirrors resample the picture into a rotated copy.
#include <algorithm>
#include <cmath>

#include "foundation/progress.h"
#include "foundation/units.h"
#include "image/dibhelpers.h"
#include "image/image.h"
#include "image/picturenotice.h"
#include "platform/gdi/dib.h"
#include "platform/win/winapp.h"

namespace {
constexpr UINT kIdCannotTransformCompressed = 3736;  // 不能变换压缩的图象数据
constexpr double kProgressPixels = 4.0 * 1000 * 1000;
constexpr LONG kProgressRowStep = 64;
}  // namespace

namespace {

struct SourceRows {
    const BYTE* bits;  // bottom-up rows
    size_t rowBytes;
    LONG width, height;
};

// One row of the rotated copy, dj the row's centre: each pixel takes the
// source pixel under its own centre, mapped through inv; pixels mapping
// outside the source stay as they are (zero). The mapping is worked out
// afresh for every pixel in the same arithmetic: stepping the source
// position along the row would round differently and move pixels at
// their edges.
template <int Bits>
void ResampleRow(const SourceRows& source, const AffineMatrix& inv, double minX, double dj, LONG w, BYTE* dstRow) {
    const double ax = inv.m[0][0], ay = inv.m[0][1];
    const double rowX = dj * inv.m[1][0], rowY = dj * inv.m[1][1];
    const double ex = inv.m[2][0], ey = inv.m[2][1];
    const double width = source.width, height = source.height;
    const BYTE* const top = source.bits + source.rowBytes * static_cast<size_t>(source.height - 1);
    for (LONG i = 0; i < w; ++i) {
        const double di = minX + i + 0.5;
        const double x = di * ax + rowX + ex;
        const double y = di * ay + rowY + ey;
        // Within [0, size) the whole part is the pixel; this also skips a
        // position that is not a number.
        if (!(x >= 0 && x < width && y >= 0 && y < height)) continue;
        const auto sx = static_cast<size_t>(x);
        const BYTE* row = top - source.rowBytes * static_cast<size_t>(y);
        if constexpr (Bits == 1) {
            const int v = (row[sx >> 3] >> (7 - (sx & 7))) & 1;
            dstRow[i >> 3] = static_cast<BYTE>(dstRow[i >> 3] | (v << (7 - (i & 7))));
        } else if constexpr (Bits == 4) {
            const int v = (row[sx >> 1] >> ((sx & 1) ? 0 : 4)) & 0x0F;
            dstRow[i >> 1] = static_cast<BYTE>(dstRow[i >> 1] | (v << ((i & 1) ? 0 : 4)));
        } else {
            constexpr size_t n = Bits / 8;
            const BYTE* from = row + sx * n;
            BYTE* to = dstRow + static_cast<size_t>(i) * n;
            for (size_t k = 0; k < n; ++k) to[k] = from[k];
        }
    }
}

using RowResampler = void (*)(const SourceRows&, const AffineMatrix&, double, double, LONG, BYTE*);

RowResampler ResamplerFor(int bits) {
    switch (bits) {
    case 1: return ResampleRow<1>;
    case 4: return ResampleRow<4>;
    case 8: return ResampleRow<8>;
    case 16: return ResampleRow<16>;
    case 32: return ResampleRow<32>;
    default: return ResampleRow<24>;
    }
}

}  // namespace

void CImage::Transform(const AffineMatrix& t) {
    if (m_nWidth < 1 && m_nHeight < 1) return;
    if (t.m[0][0] == 1.0 && t.m[0][1] == 0.0 && t.m[1][0] == 0.0 && t.m[1][1] == 1.0) {
        Offset(RoundToNearest(t.m[2][0]), RoundToNearest(t.m[2][1]));
        return;
    }
    const bool upright = MatrixIsAxisAligned(t, 0) != 0;
    if (!upright) {
        // Run-length rows cannot be resampled.
        BITMAPINFOHEADER h{};
        if (GetDibHeader(h) && h.biCompression != BI_RGB) {
            ShowPictureNotice(kIdCannotTransformCompressed, MB_ICONINFORMATION);
            return;
        }
    }
    MatrixMultiply(m_transform, t);
    RECT frame = m_header.bounds;
    // The centre is carried exactly, not taken from the rounded frame: a
    // turn about it then leaves it where it was, and turns that add up to
    // a full circle give the first placement back.
    DPoint centre = {m_header.centreX, m_header.centreY};
    if (upright) {
        TransformRectBounds(frame, t);
        TransformPointD(centre, t);
    } else {
        FixResolution(0);
        int w = 0, h = 0;
        if (!NaturalExtent(w, h)) return;
        frame = {0, 0, w, h};
        TransformRectBounds(frame, m_transform);
        centre = {w / 2.0, h / 2.0};
        TransformPointD(centre, m_transform);
    }
    if (frame.left > frame.right) std::swap(frame.left, frame.right);
    if (frame.top > frame.bottom) std::swap(frame.top, frame.bottom);
    SetFrame(frame);
    m_header.centreX = centre.x;
    m_header.centreY = centre.y;
    if (!upright) {
        DeleteCachedBitmap(0);
        m_bRotated = 1;
        BuildRotatedDib();
    }
}

int CImage::BuildRotatedDib() {
    // The copy is rebuilt at every step of a turn: the new one reuses the
    // old one's memory.
    std::vector<BYTE> out;
    out.swap(m_rotDib);
    BITMAPINFOHEADER src{};
    if (!GetDibHeader(src) || src.biXPelsPerMeter < 1 || src.biYPelsPerMeter < 1) return 0;
    if (src.biCompression != BI_RGB) return 0;
    const double unit = g_dDesignUnitMM;
    const double ux = 1000.0 / src.biXPelsPerMeter / unit, uy = 1000.0 / src.biYPelsPerMeter / unit;
    // Source pixels to destination pixels: into design units, through the
    // placement, and back to pixels of the same size.
    AffineMatrix p, tail;
    MatrixScale(p, ux, uy);
    MatrixMultiply(p, m_transform);
    MatrixScale(tail, 1.0 / ux, 1.0 / uy);
    MatrixMultiply(p, tail);
    // Pixels are squares: the copy covers the mapped rectangle of the whole
    // picture, as the frame does, from its top-left corner on, and takes
    // for each of its pixels the source pixel under its centre (a quarter
    // turn moves every pixel whole). A placement read from a damaged file
    // may carry any numbers: the copy must land within reach of integer
    // pixels.
    constexpr double kMaxReach = 1e7;
    const DPoint corners[4] = {{0, 0}, {double(src.biWidth), 0}, {0, double(src.biHeight)},
                               {double(src.biWidth), double(src.biHeight)}};
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (int k = 0; k < 4; ++k) {
        DPoint c = corners[k];
        TransformPointD(c, p);
        if (!(std::fabs(c.x) < kMaxReach) || !(std::fabs(c.y) < kMaxReach)) return 0;
        minX = k ? std::min(minX, c.x) : c.x;
        maxX = k ? std::max(maxX, c.x) : c.x;
        minY = k ? std::min(minY, c.y) : c.y;
        maxY = k ? std::max(maxY, c.y) : c.y;
    }
    AffineMatrix inv;
    if (!MatrixInverse(p, inv)) return 0;
    const LONG w = std::max(1, RoundToNearest(maxX - minX)), h = std::max(1, RoundToNearest(maxY - minY));
    const int bits = src.biBitCount;
    const size_t rowBytes = DibRowBytes(w, bits);
    const size_t headerSize = static_cast<size_t>(GetDibHeaderSize(src));
    if (static_cast<double>(rowBytes) * h > 256.0 * 1024 * 1024) return 0;
    // A turned picture fits a square of its width plus its height; pixels
    // up to 16 times as long as wide stretch that square at most 16 times.
    // A copy beyond it comes from a resolution no picture has.
    const double side = static_cast<double>(src.biWidth) + src.biHeight + 2;
    if (static_cast<double>(w) * h > 16.0 * side * side) return 0;
    SizeBitmapBlock(out, headerSize + rowBytes * static_cast<size_t>(h));
    BITMAPINFOHEADER dst = src;
    dst.biWidth = w;
    dst.biHeight = h;
    dst.biSizeImage = static_cast<DWORD>(rowBytes * static_cast<size_t>(h));
    WriteDibHeader(dst, out.data());
    std::copy(m_dib.begin() + 40, m_dib.begin() + static_cast<std::ptrdiff_t>(headerSize), out.begin() + 40);
    const size_t srcRow = DibRowBytes(src.biWidth, bits);
    const BYTE* srcBits = m_dib.data() + headerSize;
    // Large pictures take a while: their rows are reported.
    const bool reportRows = static_cast<double>(w) * h > kProgressPixels;
    const SourceRows source{srcBits, srcRow, src.biWidth, src.biHeight};
    const auto resampleRow = ResamplerFor(bits);
    for (LONG j = 0; j < h; ++j) {
        BYTE* dstRow = out.data() + headerSize + rowBytes * static_cast<size_t>(h - 1 - j);
        resampleRow(source, inv, minX, minY + j + 0.5, w, dstRow);
        if (reportRows && (j % kProgressRowStep == 0 || j + 1 == h)) ShowProgressRatio(j + 1, h);
    }
    m_rotDib = std::move(out);
    m_nWidth = w;
    m_nHeight = h;
    return 1;
}

int CImage::RestoreInitialState(int reset) {
    BITMAPINFOHEADER h{};
    if (!GetDibHeader(h)) return 0;
    if (reset) {
        FixResolution(0);
        int wu = 0, hu = 0;
        if (!NaturalExtent(wu, hu) || wu < 1 || hu < 1) return 0;
        const RECT& f = m_header.bounds;
        const double s = std::min(static_cast<double>(f.right - f.left) / wu, static_cast<double>(f.bottom - f.top) / hu);
        MatrixScale(m_transform, s, s);
        MatrixOffset(m_transform, f.left, f.top);
        RECT frame = {0, 0, wu, hu};
        TransformRectBounds(frame, m_transform);
        m_header.bounds = frame;
        m_header.centreX = (frame.left + frame.right) / 2.0;
        m_header.centreY = (frame.top + frame.bottom) / 2.0;
        m_header.refX = (frame.left + frame.right) / 2;
        m_header.refY = (frame.top + frame.bottom) / 2;
    }
    DeleteCachedBitmap(0);
    m_rotDib.clear();
    m_bRotated = 0;
    m_nOriginX = m_header.bounds.left;
    m_nOriginY = m_header.bounds.top;
    m_nWidth = h.biWidth;
    m_nHeight = h.biHeight;
    return 1;
}

namespace {

BYTE Shifted(BYTE v, int delta) { return static_cast<BYTE>(std::clamp(v + delta, 0, 255)); }

}  // namespace

void CImage::AdjustBrightnessFrom(const CImage* source, int delta) {
    BITMAPINFOHEADER h{}, s{};
    if (!source || !GetDibHeader(h) || !source->GetDibHeader(s)) return;
    // The source must be of the same size and depth (a preview is a clone
    // of its source).
    if (h.biWidth != s.biWidth || h.biHeight != s.biHeight || h.biBitCount != s.biBitCount ||
        m_dib.size() != source->m_dib.size())
        return;
    const size_t headerSize = static_cast<size_t>(GetDibHeaderSize(h));
    if (h.biBitCount <= 8) {
        for (size_t at = 40; at + 4 <= headerSize; at += 4)
            for (size_t k = 0; k < 3; ++k) m_dib[at + k] = Shifted(source->m_dib[at + k], delta);
    } else if (h.biBitCount == 24) {
        // Only the pixel bytes change; the row padding stays as it is.
        const size_t row = DibRowBytes(h.biWidth, 24);
        for (LONG y = 0; y < h.biHeight; ++y) {
            const size_t start = headerSize + row * static_cast<size_t>(y);
            for (size_t x = 0; x < static_cast<size_t>(h.biWidth) * 3; ++x)
                m_dib[start + x] = Shifted(source->m_dib[start + x], delta);
        }
    }
    DeleteCachedBitmap(1);
    if (m_bRotated) BuildRotatedDib();
}

void CImage::AdjustBrightness(int delta) { AdjustBrightnessFrom(this, delta); }
