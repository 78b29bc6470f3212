// Bitmaps and block transfers of the device context: bit blits with
// ternary raster operations, stretching, pattern fills and DIBs.
#include "platform/gdi/dc_impl.h"

#include "platform/gdi/dib.h"

#include <cstring>

using namespace gdi_detail;

// Copies src (already in 32-bit colour) scaled from srcRect onto the
// device rectangle dst, with a ternary raster operation. srcMono: the
// source is monochrome and maps to the text and background colours.
void CDC::Impl::Blit(const QRect& dst, bool mirrorX, bool mirrorY, const QImage* src, const QRect& srcRect, DWORD rop,
                     bool srcMono, COLORREF srcBk) {
    QImage* img = Target();
    if (!img && !device) return;
    // Only the visible part is drawn, but dst stays whole because the sampling below measures
    // positions from its edges. Scaling from the clipped area instead would shift the picture
    // whenever a clip region cuts it.
    const QRect area = dst.intersected(VisibleBounds());
    if (area.isEmpty()) return;
    // Operations such as PATCOPY or DSTINVERT go on with a null src; the others need a source
    // image and a non-empty rectangle.
    const bool useSrc = RopUsesSource(rop);
    if (useSrc && (!src || srcRect.isEmpty())) return;
    // A false result means the fast path has changed no pixel, so the general loop can still do
    // the whole job.
    if (CopyUnscaled(dst, area, mirrorX || mirrorY, src, srcRect, rop, srcMono)) return;
    QImage srcCopy;
    // The copy also moves the origin: srcRect's corner becomes pixel (0, 0), which is why sx and
    // sy below start from zero.
    if (useSrc) srcCopy = src->copy(srcRect);  // the source may be this target
    QImage* out = img;
    QImage layer;
    // A printer or similar device has no pixels to read back, so a white layer stands in for the
    // destination. Operations that combine with the destination therefore see white paper.
    if (!img) {
        layer = QImage(area.size(), QImage::Format_RGB32);
        layer.fill(0xFFFFFFFFu);
    }
    const bool dstMono = memoryDC && s.bitmap && s.bitmap->IsMonochrome();
    const QRegion vis = Visible().intersected(area);
    // The rectangles of a QRegion do not overlap, so each pixel is combined once; a second pass
    // would undo an inverting operation. QRect's right and bottom are inclusive, hence the <= in
    // the loops.
    for (const QRect& r : vis) {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            // The layer covers only area, so its row pointer is moved back by area.left(). That
            // lets dr[x] take a device x in both cases.
            quint32* dr = img ? reinterpret_cast<quint32*>(out->scanLine(y))
                              : reinterpret_cast<quint32*>(layer.scanLine(y - area.top())) - area.left();
            int sy = 0;
            const quint32* sr = nullptr;
            if (useSrc) {
                // Samples at the centre of the destination row. With 2 source rows on 4
                // destination rows, t is 0.125, 0.375, 0.625 and 0.875, giving sy 0, 0, 1, 1, or
                // 1, 1, 0, 0 when mirrored. The clamp keeps rounding at the edges inside the copy.
                double t = (y - dst.top() + 0.5) / dst.height();
                if (mirrorY) t = 1.0 - t;
                sy = std::clamp(static_cast<int>(t * srcRect.height()), 0, srcRect.height() - 1);
                sr = reinterpret_cast<const quint32*>(srcCopy.constScanLine(sy));
            }
            for (int x = r.left(); x <= r.right(); ++x) {
                quint32 sp = 0;
                if (useSrc) {
                    double t = (x - dst.left() + 0.5) / dst.width();
                    if (mirrorX) t = 1.0 - t;
                    int sx = std::clamp(static_cast<int>(t * srcRect.width()), 0, srcRect.width() - 1);
                    sp = sr[sx] & 0xFFFFFFu;
                    // From monochrome to colour, set pixels take this DC's background colour and
                    // clear ones its text colour. From colour to monochrome, pixels equal to the
                    // source DC's background colour become white and the rest black. Between two
                    // monochrome bitmaps the values pass unchanged.
                    if (srcMono && !dstMono)
                        sp = sp ? ToRgb(s.bkColor) : ToRgb(s.textColor);
                    else if (dstMono && !srcMono)
                        sp = sp == ToRgb(srcBk) ? 0xFFFFFFu : 0;
                }
                const quint32 pp = ToRgb(s.brush ? s.brush->ColorAt(x, y) : 0);
                quint32 v = Rop3(rop, pp, sp, dr[x] & 0xFFFFFFu);
                // A monochrome bitmap keeps only black and white.
                if (dstMono) v = (((v >> 16) & 0xFF) + ((v >> 8) & 0xFF) + (v & 0xFF)) >= 3 * 128 ? 0xFFFFFFu : 0;
                // The operands had their top byte masked off, so it is put back here to keep the
                // pixel opaque.
                dr[x] = 0xFF000000u | v;
            }
        }
    }
    if (!img) {
        QPainter painter(device);
        // Without this clip the layer's untouched white pixels would cover what the device already
        // shows outside the visible region.
        painter.setClipRegion(vis);
        painter.drawImage(area.topLeft(), layer);
    }
    Touched(area);
}

// The common copy of a back buffer to the window: same size, no mirror, a
// plain source copy between two 32-bit images. Row by row instead of pixel
// by pixel through the raster operation; the pixels are the same.
bool CDC::Impl::CopyUnscaled(const QRect& dst, const QRect& area, bool mirrored, const QImage* src,
                             const QRect& srcRect, DWORD rop, bool srcMono) {
    QImage* img = Target();
    // False means "not handled here", not an error. A copy within one image is refused because
    // going top to bottom would read rows it has just overwritten, for example when moving a
    // picture down by one row.
    if (!img || !src || src == img || rop != SRCCOPY || mirrored || srcMono || dst.size() != srcRect.size()) return false;
    if (img->depth() != 32 || src->depth() != 32 || (memoryDC && s.bitmap && s.bitmap->IsMonochrome())) return false;
    // The loop below reads through raw row pointers without clamping, so the source rectangle must
    // lie wholly inside the image.
    if (!src->rect().contains(srcRect)) return false;
    // Turns a device position into a source position: with dst.left() 10 and srcRect.left() 3,
    // offX is -7 and x = 10 reads source column 3.
    const int offX = srcRect.left() - dst.left(), offY = srcRect.top() - dst.top();
    const QRegion vis = Visible().intersected(area);
    for (const QRect& r : vis) {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            auto* dr = reinterpret_cast<quint32*>(img->scanLine(y));
            const auto* sr = reinterpret_cast<const quint32*>(src->constScanLine(y + offY)) + offX;
            for (int x = r.left(); x <= r.right(); ++x) dr[x] = 0xFF000000u | (sr[x] & 0xFFFFFFu);
        }
    }
    Touched(area);
    return true;
}

// ---- block transfers -------------------------------------------------------------

namespace {

// The pixels a blit copies, for a call log that keeps pictures.
std::vector<BYTE> LoggedPicture(const QImage* source, QRect area) {
    if (!source) return {};
    // A negative width or height gives a reversed rectangle, which normalized() turns round before
    // it is cut to the image.
    area = area.normalized().intersected(source->rect());
    if (area.isEmpty()) return {};
    return ImageToPackedDib(source->copy(area), 24);
}

}  // namespace

// A StretchBlt with equal logical sizes. The copy can still scale when the two DCs have different
// mappings.
BOOL CDC::BitBlt(int x, int y, int w, int h, CDC* src, int xs, int ys, DWORD rop) {
    Log("BitBlt", {x, y, w, h, xs, ys, static_cast<long long>(rop)});
    if (m_pLog && m_bLogPictures && src && RopUsesSource(rop)) {
        // The far corner is summed in 64 bits so that large coordinates do not overflow int. It is
        // exclusive while QRect's corner is inclusive, hence the one pixel taken off below.
        const QPoint a = src->d->ToDevice(xs, ys), b = src->d->ToDevice(static_cast<long long>(xs) + w, static_cast<long long>(ys) + h);
        m_pLog->back().picture = LoggedPicture(src->d->Target(), QRect(a, b - QPoint(1, 1)));
    }
    std::vector<GdiCall>* log = m_pLog;
    // The log is detached so that the inner StretchBlt does not add a second entry for the same
    // call.
    m_pLog = nullptr;
    const BOOL ok = StretchBlt(x, y, w, h, src, xs, ys, w, h, rop);
    m_pLog = log;
    return ok;
}

BOOL CDC::StretchBlt(int x, int y, int w, int h, CDC* src, int xs, int ys, int ws, int hs, DWORD rop) {
    Log("StretchBlt", {x, y, w, h, xs, ys, ws, hs, static_cast<long long>(rop)});
    if (m_pLog && m_bLogPictures && src && RopUsesSource(rop)) {
        const QPoint a = src->d->ToDevice(xs, ys), b = src->d->ToDevice(static_cast<long long>(xs) + ws, static_cast<long long>(ys) + hs);
        m_pLog->back().picture = LoggedPicture(src->d->Target(), QRect(a, b - QPoint(1, 1)));
    }
    // Both corners are mapped and the size is taken between them, so a negative extent or a
    // flipped axis shows up as b lying before a.
    const QPoint a = d->ToDevice(x, y), b = d->ToDevice(static_cast<long long>(x) + w, static_cast<long long>(y) + h);
    if (a.x() == b.x() || a.y() == b.y()) return FALSE;
    // With a.x() = 10 and b.x() = 6 the columns are 6 to 9, and mirrorX is set.
    const QRect dst(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                    QPoint(std::max(a.x(), b.x()) - 1, std::max(a.y(), b.y()) - 1));
    bool mirrorX = (b.x() < a.x()), mirrorY = (b.y() < a.y());
    if (!RopUsesSource(rop)) {
        d->Blit(dst, false, false, nullptr, QRect(), rop, false, 0);
        return TRUE;
    }
    if (!src) return FALSE;
    QImage* simg = src->d->Target();
    if (!simg) return FALSE;
    const QPoint sa = src->d->ToDevice(xs, ys), sb = src->d->ToDevice(static_cast<long long>(xs) + ws, static_cast<long long>(ys) + hs);
    if (sa.x() == sb.x() || sa.y() == sb.y()) return FALSE;
    // A flip on the source side cancels one on the destination side, so only the difference
    // between the two mirrors.
    if (sb.x() < sa.x()) mirrorX = !mirrorX;
    if (sb.y() < sa.y()) mirrorY = !mirrorY;
    QRect srect(QPoint(std::min(sa.x(), sb.x()), std::min(sa.y(), sb.y())),
                QPoint(std::max(sa.x(), sb.x()) - 1, std::max(sa.y(), sb.y()) - 1));
    // Parts of the source outside its bitmap are left out of the copy.
    const QRect inside = srect.intersected(simg->rect());
    if (inside.isEmpty()) return FALSE;
    QRect dstIn = dst;
    // Shrinks the destination in proportion to the source part that was cut off, so the scale
    // stays the same. A source from -20, 100 wide, on a destination at 0, 200 wide, has fx = 2: 80
    // columns remain, drawn from 40 with width 160.
    if (inside != srect && !mirrorX && !mirrorY) {
        const double fx = double(dst.width()) / srect.width(), fy = double(dst.height()) / srect.height();
        dstIn = QRect(QPoint(dst.left() + static_cast<int>(std::lround((inside.left() - srect.left()) * fx)),
                             dst.top() + static_cast<int>(std::lround((inside.top() - srect.top()) * fy))),
                      QSize(static_cast<int>(std::lround(inside.width() * fx)), static_cast<int>(std::lround(inside.height() * fy))));
        srect = inside;
    } else {
        srect = inside;
    }
    const bool srcMono = src->d->memoryDC && src->d->s.bitmap && src->d->s.bitmap->IsMonochrome();
    d->Blit(dstIn, mirrorX, mirrorY, simg, srect, rop, srcMono, src->d->s.bkColor);
    return TRUE;
}

BOOL CDC::PatBlt(int x, int y, int w, int h, DWORD rop) {
    Log("PatBlt", {x, y, w, h, static_cast<long long>(rop)});
    // There is no source DC here, so operations that need one are refused.
    if (RopUsesSource(rop)) return FALSE;
    const QRect dst = d->DeviceRect(x, y, x + w, y + h);
    if (dst.isEmpty()) return FALSE;
    d->Blit(dst, false, false, nullptr, QRect(), rop, false, 0);
    return TRUE;
}

int CDC::StretchDIBits(int x, int y, int w, int h, int xs, int ys, int ws, int hs,
                       const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop) {
    Log("StretchDIBits", {x, y, w, h, xs, ys, ws, hs, static_cast<long long>(rop)});
    if (!bits || !info || usage != DIB_RGB_COLORS) return 0;
    const BITMAPINFOHEADER& hdr = info->bmiHeader;
    if (hdr.biWidth <= 0 || hdr.biHeight == 0) return 0;
    // Widened before llabs because the lowest int has no positive counterpart in 32 bits. A
    // negative height marks a top-down bitmap.
    const long long rows = std::llabs(static_cast<long long>(hdr.biHeight));
    const WORD depth = hdr.biBitCount;
    if (m_pLog && m_bLogPictures && hdr.biCompression == BI_RGB &&
        (depth == 1 || depth == 4 || depth == 8 || depth == 16 || depth == 24 || depth == 32)) {
        // The bitmap as given: header, colour table, rows.
        BITMAPINFOHEADER plain = hdr;
        // The caller's header may be a longer kind; the logged one is written in the plain size,
        // so the colour table follows directly after it.
        plain.biSize = kBitmapInfoHeaderSize;
        const size_t table = static_cast<size_t>(DibColorTableSize(hdr)) * 4;
        const size_t body = DibRowBytes(hdr.biWidth, hdr.biBitCount) * static_cast<size_t>(rows);
        std::vector<BYTE>& picture = m_pLog->back().picture;
        picture.resize(kBitmapInfoHeaderSize + table + body);
        WriteDibHeader(plain, picture.data());
        if (table) std::memcpy(picture.data() + kBitmapInfoHeaderSize, info->bmiColors, table);
        std::memcpy(picture.data() + kBitmapInfoHeaderSize + table, bits, body);
    }
    QImage img;
    if (!DibToImage(hdr, info->bmiColors, static_cast<const BYTE*>(bits),
                    DibRowBytes(hdr.biWidth, hdr.biBitCount) * static_cast<size_t>(rows), img))
        return 0;
    // For bottom-up bitmaps the source y counts from the bottom row.
    const int top = hdr.biHeight > 0 ? static_cast<int>(rows) - ys - hs : ys;
    CDC mem;
    CBitmap bm;
    if (!bm.CreateFromImage(img)) return 0;
    // The decoded bitmap goes through a temporary memory DC, so StretchBlt does the clipping,
    // mirroring and raster operation for DIBs too.
    mem.CreateCompatibleDC(this);
    mem.SelectObject(&bm);
    std::vector<GdiCall>* log = m_pLog;
    m_pLog = nullptr;
    // top counts from the upper row of the decoded image: in a bottom-up bitmap of 10 rows, ys = 2
    // and hs = 3 give top = 5.
    BOOL ok = StretchBlt(x, y, w, h, &mem, xs, top, ws, hs, rop);
    m_pLog = log;
    // The result is the height of the whole bitmap, even when hs selects fewer rows.
    return ok ? static_cast<int>(rows) : 0;
}

int CDC::SetDIBitsToDevice(int x, int y, DWORD w, DWORD h, int xs, int ys, UINT startScan,
                           UINT scanLines, const void* bits, const BITMAPINFO* info, UINT usage) {
    Log("SetDIBitsToDevice", {x, y, static_cast<long long>(w), static_cast<long long>(h), xs, ys, startScan, scanLines});
    if (!bits || !info || usage != DIB_RGB_COLORS || startScan != 0) return 0;
    BITMAPINFOHEADER hdr = info->bmiHeader;
    const long long rows = std::llabs(static_cast<long long>(hdr.biHeight));
    if (scanLines == 0 || scanLines > rows) return 0;
    QImage img;
    if (!DibToImage(hdr, info->bmiColors, static_cast<const BYTE*>(bits),
                    DibRowBytes(hdr.biWidth, hdr.biBitCount) * static_cast<size_t>(rows), img))
        return 0;
    // A bottom-up bitmap of 10 rows with ys = 0 and h = 4 starts at row 6, the lowest four rows of
    // the picture.
    const int top = hdr.biHeight > 0 ? static_cast<int>(rows) - ys - static_cast<int>(h) : ys;
    CDC mem;
    CBitmap bm;
    if (!bm.CreateFromImage(img)) return 0;
    mem.CreateCompatibleDC(this);
    mem.SelectObject(&bm);
    // One device pixel per bitmap pixel, whatever the mapping.
    CSaveDCGuard guard(this);
    std::vector<GdiCall>* log = m_pLog;
    m_pLog = nullptr;
    // The position must be mapped before the mapping is reset below; afterwards logical and device
    // coordinates are the same, and the caller's origin would be lost.
    const QPoint dp = d->ToDevice(x, y);
    SetMapMode(MM_TEXT);
    SetWindowOrg(0, 0);
    SetViewportOrg(0, 0);
    BOOL ok = StretchBlt(dp.x(), dp.y(), static_cast<int>(w), static_cast<int>(h), &mem, xs, top,
                         static_cast<int>(w), static_cast<int>(h), SRCCOPY);
    m_pLog = log;
    return ok ? static_cast<int>(scanLines) : 0;
}
