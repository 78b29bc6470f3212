/*
 * Cuts bitmaps and icons into images of one size and composes them for drawing. Masking is settled
 * when bitmaps are added: AddImage writes it into the alpha of the stored copies, and Rendered
 * later tells see-through pixels by alpha 0. Rendered works on a copy and applies background,
 * blend or mask first and the overlay last; Draw and DrawEx put its result on the device context.
 * Create has to come before adding, since without it there is no size to cut to.
 */
#include "platform/win/controls/imagelist.h"

#include <QImage>
#include <algorithm>

#include "platform/gdi/gdiobj.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winres.h"

namespace {
// The overlay number sits in bits 8 to 11 of the draw style: overlay 2 is 0x200, and 0x200 >> 8 is
// 2 again.
constexpr int kOverlayShift = 8;
constexpr int kBlend50 = 128;  // of 256: the share of the blend colour
constexpr int kBlend25 = 64;

// COLORREF has red in its low byte and QRgb has blue there, so the channels are moved one by one:
// 0x0000FF becomes 0xFFFF0000.
QRgb Opaque(COLORREF c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); }

// The pixel mixed with the colour: share/256 of the colour.
QRgb Mix(QRgb p, QRgb c, int share) {
    // Black mixed with white at a share of 128 gives 255 * 128 / 256 = 127. The pixel's own alpha
    // is kept.
    auto ch = [&](int a, int b) { return (a * (256 - share) + b * share) / 256; };
    return qRgba(ch(qRed(p), qRed(c)), ch(qGreen(p), qGreen(c)), ch(qBlue(p), qBlue(c)), qAlpha(p));
}
}  // namespace

CImageList::CImageList() = default;
CImageList::~CImageList() = default;

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int, int) {
    // Checked before the old images go, so a call with a bad size leaves the list as it was.
    if (cx <= 0 || cy <= 0) return FALSE;
    DeleteImageList();
    m_size = CSize(cx, cy);
    m_bMasked = (nFlags & ILC_MASK) != 0;
    m_bCreated = true;
    return TRUE;
}

BOOL CImageList::Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask) {
    CBitmap bitmap;
    if (!LoadBitmapResource(bitmap, nBitmapID) || !bitmap.Image()) return FALSE;
    // The images are as high as the bitmap. With CLR_NONE the list gets no mask and all its pixels
    // are opaque.
    if (!Create(cx, bitmap.Image()->height(), crMask == CLR_NONE ? ILC_COLOR24 : ILC_COLOR24 | ILC_MASK, 0, nGrow))
        return FALSE;
    return Add(&bitmap, crMask) >= 0;
}

BOOL CImageList::DeleteImageList() {
    m_images.clear();
    // -1 marks an overlay that isn't set; an old number would point into the next set of images.
    std::fill(std::begin(m_overlays), std::end(m_overlays), -1);
    const bool was = m_bCreated;
    m_bCreated = false;
    return was;
}

int CImageList::AddImage(const QImage& strip, const QImage* mask, COLORREF crMask) {
    // The strip must hold at least one whole image.
    if (!m_bCreated || strip.isNull() || strip.width() < m_size.cx || strip.height() < m_size.cy) return -1;
    const int first = GetImageCount();
    const QImage src = strip.convertToFormat(QImage::Format_ARGB32);
    const QImage msk = mask ? mask->convertToFormat(QImage::Format_RGB32) : QImage();
    // A strip 50 wide with images of 16 is cut at 0, 16 and 32; the last 2 columns of pixels are
    // dropped, as are rows below the image height.
    for (int left = 0; left + m_size.cx <= src.width(); left += m_size.cx) {
        QImage img = src.copy(left, 0, m_size.cx, m_size.cy);
        for (int y = 0; y < img.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < img.width(); ++x) {
                bool clear = false;
                // The mask lies over the whole strip, hence left + x. Where it is smaller than the
                // strip, the colour test below decides.
                if (m_bMasked && !msk.isNull() && left + x < msk.width() && y < msk.height())
                    clear = (msk.pixel(left + x, y) & 0xFFFFFF) != 0;  // set mask bits are see-through
                else if (m_bMasked && crMask != CLR_NONE)
                    clear = (row[x] & 0xFFFFFF) == (Opaque(crMask) & 0xFFFFFF);
                // Pixels end either as 0 or fully opaque; an alpha in the source bitmap is
                // overwritten.
                row[x] = clear ? 0 : (row[x] | 0xFF000000);
            }
        }
        m_images.push_back(std::make_unique<QImage>(std::move(img)));
    }
    return first;
}

int CImageList::Add(CBitmap* pbmImage, CBitmap* pbmMask) {
    if (!pbmImage || !pbmImage->Image()) return -1;
    return AddImage(*pbmImage->Image(), pbmMask ? pbmMask->Image() : nullptr, CLR_NONE);
}

int CImageList::Add(CBitmap* pbmImage, COLORREF crMask) {
    if (!pbmImage || !pbmImage->Image()) return -1;
    return AddImage(*pbmImage->Image(), nullptr, crMask);
}

int CImageList::Add(HICON hIcon) {
    const QImage icon = stitchora::win::IconImage(hIcon);
    if (!m_bCreated || icon.isNull()) return -1;
    // An icon is stretched to the list's size and, unlike a bitmap, keeps its own alpha.
    QImage img = icon.convertToFormat(QImage::Format_ARGB32).scaled(m_size.cx, m_size.cy);
    m_images.push_back(std::make_unique<QImage>(std::move(img)));
    return GetImageCount() - 1;
}

BOOL CImageList::Replace(int nImage, CBitmap* pbmImage, CBitmap* pbmMask) {
    if (nImage < 0 || nImage >= GetImageCount()) return FALSE;
    const int at = Add(pbmImage, pbmMask);
    if (at < 0) return FALSE;
    // The new image was added at the end and moves into the old one's place; the resize then drops
    // its empty slot and further images if the bitmap held several.
    m_images[static_cast<size_t>(nImage)] = std::move(m_images[static_cast<size_t>(at)]);
    m_images.resize(static_cast<size_t>(at));
    return TRUE;
}

BOOL CImageList::Remove(int nImage) {
    if (nImage == -1) {
        // The list stays created, so images can be added again at the same size.
        m_images.clear();
        return TRUE;
    }
    if (nImage < 0 || nImage >= GetImageCount()) return FALSE;
    m_images.erase(m_images.begin() + nImage);
    return TRUE;
}

BOOL CImageList::GetImageInfo(int nImage, IMAGEINFO* info) const {
    if (!info || nImage < 0 || nImage >= GetImageCount()) return FALSE;
    *info = IMAGEINFO{nullptr, nullptr, 0, 0, CRect(0, 0, m_size.cx, m_size.cy)};
    return TRUE;
}

COLORREF CImageList::SetBkColor(COLORREF cr) {
    const COLORREF old = m_crBk;
    m_crBk = cr;
    return old;
}

BOOL CImageList::SetOverlayImage(int nImage, int nOverlay) {
    // Overlays count from 1, as 0 in the style bits means none.
    if (nOverlay < 1 || nOverlay > kMaxOverlays || nImage < 0 || nImage >= GetImageCount()) return FALSE;
    m_overlays[nOverlay - 1] = nImage;
    return TRUE;
}

QImage CImageList::Rendered(int nImage, UINT nStyle, COLORREF clrBk, COLORREF clrFg) const {
    if (nImage < 0 || nImage >= GetImageCount()) return QImage();
    QImage img = *m_images[static_cast<size_t>(nImage)];
    // CLR_DEFAULT is resolved first, so CLR_NONE from either the caller or the list means no fill.
    const COLORREF bk = clrBk == CLR_DEFAULT ? m_crBk : clrBk;
    const QRgb fg = Opaque(clrFg == CLR_DEFAULT ? GetSysColor(COLOR_HIGHLIGHT) : clrFg);
    // The stronger blend wins when both bits are set.
    const int share = (nStyle & ILD_BLEND50) ? kBlend50 : (nStyle & ILD_BLEND25) ? kBlend25 : 0;
    const bool fill = !(nStyle & ILD_TRANSPARENT) && bk != CLR_NONE;
    for (int y = 0; y < img.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const bool clear = qAlpha(row[x]) == 0;
            // The mask is white where the image is see-through and black elsewhere; it takes
            // neither background nor blend.
            if (nStyle & ILD_MASK) row[x] = clear ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
            else if (clear) row[x] = fill ? Opaque(bk) : 0;
            else if (share) row[x] = Mix(row[x], fg, share);
        }
    }
    const UINT overlay = (nStyle & ILD_OVERLAYMASK) >> kOverlayShift;
    if (overlay >= 1 && overlay <= kMaxOverlays && !(nStyle & ILD_MASK)) {
        const int o = m_overlays[overlay - 1];
        // The image may have been removed since SetOverlayImage stored its number.
        if (o >= 0 && o < GetImageCount()) {
            const QImage& top = *m_images[static_cast<size_t>(o)];
            for (int y = 0; y < std::min(img.height(), top.height()); ++y)
                for (int x = 0; x < std::min(img.width(), top.width()); ++x)
                    if (qAlpha(top.pixel(x, y))) img.setPixel(x, y, top.pixel(x, y));
        }
    }
    return img;
}

BOOL CImageList::DrawEx(CDC* pDC, int nImage, POINT pt, SIZE, COLORREF clrBk, COLORREF clrFg, UINT nStyle) {
    // The size passed in isn't used: the image is drawn as large as the list's images.
    const QImage img = Rendered(nImage, nStyle, clrBk, clrFg);
    if (img.isNull()) return FALSE;
    DrawImageOnDC(pDC, pt.x, pt.y, img);
    return TRUE;
}

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle) {
    return DrawEx(pDC, nImage, pt, SIZE{m_size.cx, m_size.cy}, CLR_DEFAULT, CLR_DEFAULT, nStyle);
}

HICON CImageList::ExtractIcon(int nImage) {
    return nImage >= 0 && nImage < GetImageCount() ? CreateIconFromImage(*m_images[static_cast<size_t>(nImage)])
                                                   : nullptr;
}
