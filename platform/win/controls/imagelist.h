// A row of equally sized images with their masks, drawn transparent, on a
// background colour, blended with the highlight (selected and cut items),
// as a mask, or with an overlay image on top.
#pragma once
#include <memory>
#include <vector>

#include "platform/base/rect.h"
#include "platform/win/controls/ctrlmsg.h"

class CBitmap;
class CDC;
class QImage;

constexpr UINT ILC_MASK = 0x1;
constexpr UINT ILC_COLOR = 0x0;
constexpr UINT ILC_COLOR4 = 0x4;
constexpr UINT ILC_COLOR8 = 0x8;
constexpr UINT ILC_COLOR24 = 0x18;
constexpr UINT ILC_COLOR32 = 0x20;
constexpr UINT ILD_NORMAL = 0x0;
constexpr UINT ILD_TRANSPARENT = 0x1;
constexpr UINT ILD_MASK = 0x10;
constexpr UINT ILD_BLEND25 = 0x2;
constexpr UINT ILD_BLEND50 = 0x4;
constexpr UINT ILD_FOCUS = ILD_BLEND25;
constexpr UINT ILD_SELECTED = ILD_BLEND50;
constexpr UINT ILD_OVERLAYMASK = 0xF00;
constexpr COLORREF CLR_NONE = 0xFFFFFFFF;
constexpr COLORREF CLR_DEFAULT = 0xFF000000;
constexpr int kMaxOverlays = 4;
using HIMAGELIST = struct _IMAGELIST*;
inline UINT INDEXTOOVERLAYMASK(UINT i) { return i << 8; }

struct IMAGEINFO {
    CBitmap* hbmImage;
    CBitmap* hbmMask;
    int Unused1;
    int Unused2;
    RECT rcImage;
};

class CImageList {
public:
    CImageList();
    ~CImageList();
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow);
    // The images of bitmap resource nID, cx pixels wide each; crMask marks
    // the see-through pixels (CLR_NONE: none).
    BOOL Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask);
    BOOL DeleteImageList();
    HIMAGELIST GetSafeHandle() const { return m_bCreated ? reinterpret_cast<HIMAGELIST>(const_cast<CImageList*>(this)) : nullptr; }

    // Adds the bitmap cut into images; the mask's set (white) pixels are
    // see-through. Returns the index of the first image, -1 on failure.
    int Add(CBitmap* pbmImage, CBitmap* pbmMask);
    int Add(CBitmap* pbmImage, COLORREF crMask);
    int Add(HICON hIcon);
    BOOL Replace(int nImage, CBitmap* pbmImage, CBitmap* pbmMask);
    BOOL Remove(int nImage);  // -1 removes every image
    int GetImageCount() const { return static_cast<int>(m_images.size()); }
    BOOL GetImageInfo(int nImage, IMAGEINFO* pImageInfo) const;
    CSize GetImageSize() const { return m_size; }
    COLORREF SetBkColor(COLORREF cr);
    COLORREF GetBkColor() const { return m_crBk; }
    BOOL SetOverlayImage(int nImage, int nOverlay);

    BOOL Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle);
    // clrBk: background of the masked pixels (CLR_NONE none, CLR_DEFAULT
    // the list's); clrFg: the blend colour (CLR_DEFAULT the highlight).
    BOOL DrawEx(CDC* pDC, int nImage, POINT pt, SIZE sz, COLORREF clrBk, COLORREF clrFg, UINT nStyle);
    HICON ExtractIcon(int nImage);
    // The image as it would be drawn (ARGB; transparent where masked).
    QImage Rendered(int nImage, UINT nStyle, COLORREF clrBk = CLR_DEFAULT, COLORREF clrFg = CLR_DEFAULT) const;

private:
    int AddImage(const QImage& strip, const QImage* mask, COLORREF crMask);
    bool m_bCreated = false;
    bool m_bMasked = false;
    CSize m_size;
    COLORREF m_crBk = CLR_NONE;
    std::vector<std::unique_ptr<QImage>> m_images;  // ARGB32, alpha 0 where masked
    int m_overlays[kMaxOverlays] = {-1, -1, -1, -1};
};
