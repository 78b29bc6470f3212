// Transforms of a picture: moves shift the placement, scales map the frame,
// and rotations, shears and mirrors resample the picture into a rotated copy.
#include <algorithm>
#include <cmath>

#include "foundation/units.h"
#include "image/image.h"
#include "platform/gdi/dib.h"

void CImage::Transform(const AffineMatrix& t) {
    if (m_nWidth < 1 && m_nHeight < 1) return;
    if (t.m[0][0] == 1.0 && t.m[0][1] == 0.0 && t.m[1][0] == 0.0 && t.m[1][1] == 1.0) {
        Offset(RoundToNearest(t.m[2][0]), RoundToNearest(t.m[2][1]));
        return;
    }
    MatrixMultiply(m_transform, t);
    const bool upright = MatrixIsAxisAligned(t, 0) != 0;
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

namespace {

int GetPixel(const BYTE* row, int x, int bits) {
    switch (bits) {
    case 1: return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case 4: return (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0F;
    default: return row[x];
    }
}

void PutPixel(BYTE* row, int x, int bits, int v) {
    switch (bits) {
    case 1: row[x >> 3] = static_cast<BYTE>(row[x >> 3] | ((v & 1) << (7 - (x & 7)))); break;
    case 4: row[x >> 1] = static_cast<BYTE>(row[x >> 1] | ((v & 0x0F) << ((x & 1) ? 0 : 4))); break;
    default: row[x] = static_cast<BYTE>(v); break;
    }
}

}  // namespace

int CImage::BuildRotatedDib() {
    m_rotDib.clear();
    BITMAPINFOHEADER src{};
    if (!GetDibHeader(src) || src.biXPelsPerMeter < 1 || src.biYPelsPerMeter < 1) return 0;
    const double unit = g_dDesignUnitMM;
    const double ux = 1000.0 / src.biXPelsPerMeter / unit, uy = 1000.0 / src.biYPelsPerMeter / unit;
    // Source pixels to destination pixels: into design units, through the
    // placement, and back to pixels of the same size.
    AffineMatrix p, tail;
    MatrixScale(p, ux, uy);
    MatrixMultiply(p, m_transform);
    MatrixScale(tail, 1.0 / ux, 1.0 / uy);
    MatrixMultiply(p, tail);
    RECT r = {0, 0, src.biWidth - 1, src.biHeight - 1};
    TransformRectBounds(r, p);
    if (r.left > r.right) std::swap(r.left, r.right);
    if (r.top > r.bottom) std::swap(r.top, r.bottom);
    AffineMatrix inv;
    if (!MatrixInverse(p, inv)) return 0;
    const LONG w = r.right - r.left + 1, h = r.bottom - r.top + 1;
    const int bits = src.biBitCount;
    const size_t rowBytes = DibRowBytes(w, bits);
    const size_t headerSize = static_cast<size_t>(GetDibHeaderSize(src));
    if (static_cast<double>(rowBytes) * h > 256.0 * 1024 * 1024) return 0;
    // A turned picture fits a square of its width plus its height; pixels
    // up to 16 times as long as wide stretch that square at most 16 times.
    // A copy beyond it comes from a resolution no picture has.
    const double side = static_cast<double>(src.biWidth) + src.biHeight + 2;
    if (static_cast<double>(w) * h > 16.0 * side * side) return 0;
    std::vector<BYTE> out(headerSize + rowBytes * static_cast<size_t>(h), 0);
    BITMAPINFOHEADER dst = src;
    dst.biWidth = w;
    dst.biHeight = h;
    dst.biSizeImage = static_cast<DWORD>(rowBytes * static_cast<size_t>(h));
    WriteDibHeader(dst, out.data());
    std::copy(m_dib.begin() + 40, m_dib.begin() + static_cast<std::ptrdiff_t>(headerSize), out.begin() + 40);
    const size_t srcRow = DibRowBytes(src.biWidth, bits);
    const BYTE* srcBits = m_dib.data() + headerSize;
    const int bytesPerPixel = bits >= 16 ? bits / 8 : 0;
    for (LONG j = 0; j < h; ++j) {
        BYTE* dstRow = out.data() + headerSize + rowBytes * static_cast<size_t>(h - 1 - j);
        for (LONG i = 0; i < w; ++i) {
            const double di = r.left + i, dj = r.top + j;
            const int sx = RoundToNearest(di * inv.m[0][0] + dj * inv.m[1][0] + inv.m[2][0]);
            const int sy = RoundToNearest(di * inv.m[0][1] + dj * inv.m[1][1] + inv.m[2][1]);
            if (sx < 0 || sx >= src.biWidth || sy < 0 || sy >= src.biHeight) continue;
            const BYTE* row = srcBits + srcRow * static_cast<size_t>(src.biHeight - 1 - sy);
            if (bytesPerPixel) std::copy_n(row + sx * bytesPerPixel, bytesPerPixel, dstRow + i * bytesPerPixel);
            else PutPixel(dstRow, i, bits, GetPixel(row, sx, bits));
        }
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
