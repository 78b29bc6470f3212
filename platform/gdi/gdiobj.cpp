/*
 * Implements pens, brushes, fonts, bitmaps, palettes and regions as plain values held in memory
 * rather than handles of a system. An object starts empty; a Create call fills it and sets
 * m_bCreated, and DeleteObject clears it so that it can be filled again. The creation methods
 * mostly funnel into one per type, such as CreateFontIndirect for fonts and SetRegion for regions.
 * Bitmaps keep their pixels in a 32-bit QImage and regions their area in a QRegion, while pattern
 * brushes copy their pixels out of a bitmap.
 */
#include "platform/gdi/gdiobj.h"

#include <QImage>
#include <QPolygon>
#include <QRegion>
#include <cstring>
#include "platform/gdi/dc.h"

// The flag makes a second call return FALSE without resetting anything.
BOOL CGdiObject::DeleteObject() {
    if (!m_bCreated) return FALSE;
    Reset();
    m_bCreated = false;
    return TRUE;
}

// The kind of object is found from its dynamic type, and the index must belong to that kind:
// BLACK_PEN on a brush returns FALSE. Types other than pens and brushes have no stock version
// here.
BOOL CGdiObject::CreateStockObject(int index) {
    if (auto* pen = dynamic_cast<CPen*>(this)) {
        switch (index) {
        case WHITE_PEN: return pen->CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
        case BLACK_PEN: return pen->CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
        case NULL_PEN: return pen->CreatePen(PS_NULL, 1, RGB(0, 0, 0));
        default: return FALSE;
        }
    }
    if (auto* brush = dynamic_cast<CBrush*>(this)) {
        switch (index) {
        case WHITE_BRUSH: return brush->CreateSolidBrush(RGB(255, 255, 255));
        case LTGRAY_BRUSH: return brush->CreateSolidBrush(RGB(192, 192, 192));
        case GRAY_BRUSH: return brush->CreateSolidBrush(RGB(128, 128, 128));
        case DKGRAY_BRUSH: return brush->CreateSolidBrush(RGB(64, 64, 64));
        case BLACK_BRUSH: return brush->CreateSolidBrush(RGB(0, 0, 0));
        case NULL_BRUSH: {
            LOGBRUSH lb{BS_NULL, 0, 0};
            return brush->CreateBrushIndirect(&lb);
        }
        default: return FALSE;
        }
    }
    return FALSE;
}

// ---- pens ------------------------------------------------------------------

BOOL CPen::CreatePen(int style, int width, COLORREF color) {
    // Only the line style bits are kept; other flags in the value are dropped.
    m_nStyle = style & PS_STYLE_MASK;
    if (m_nStyle > PS_INSIDEFRAME) return FALSE;
    // A negative width is stored as 0.
    m_nWidth = width < 0 ? 0 : width;
    // A COLORREF uses its low three bytes for the colour; the top byte is cleared so that stored
    // colours compare by colour alone.
    m_color = color & 0x00FFFFFF;
    m_bCreated = true;
    return TRUE;
}

BOOL CPen::CreatePenIndirect(const LOGPEN* lp) {
    return lp ? CreatePen(static_cast<int>(lp->lopnStyle), lp->lopnWidth.x, lp->lopnColor) : FALSE;
}

// Returns the size of the structure on success and 0 for a pen not created or a null pointer. The
// width is in x; y is set to 0.
int CPen::GetLogPen(LOGPEN* lp) const {
    if (!m_bCreated || !lp) return 0;
    lp->lopnStyle = static_cast<UINT>(m_nStyle);
    lp->lopnWidth = POINT{m_nWidth, 0};
    lp->lopnColor = m_color;
    return static_cast<int>(sizeof(LOGPEN));
}

// ---- brushes ---------------------------------------------------------------

BOOL CBrush::CreateSolidBrush(COLORREF color) {
    m_nStyle = BS_SOLID;
    m_color = color & 0x00FFFFFF;
    // A brush can be created again over an old one, so the pattern of an earlier
    // CreatePatternBrush is released here.
    m_pattern.clear();
    m_patW = m_patH = 0;
    m_bCreated = true;
    return TRUE;
}

// Handles null and solid brushes. Any other style returns FALSE and leaves the brush as it was.
BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* lb) {
    if (!lb) return FALSE;
    if (lb->lbStyle == BS_NULL) {
        m_nStyle = BS_NULL;
        m_color = lb->lbColor & 0x00FFFFFF;
        m_pattern.clear();
        m_patW = m_patH = 0;
        m_bCreated = true;
        return TRUE;
    }
    if (lb->lbStyle == BS_SOLID) return CreateSolidBrush(lb->lbColor);
    return FALSE;
}

// Copies the pixels, so the bitmap may be changed or deleted afterwards without affecting the
// brush.
BOOL CBrush::CreatePatternBrush(CBitmap* bitmap) {
    if (!bitmap || !bitmap->Image() || bitmap->Image()->isNull()) return FALSE;
    const QImage& img = *bitmap->Image();
    m_patW = img.width();
    m_patH = img.height();
    m_pattern.resize(static_cast<size_t>(m_patW) * m_patH);
    for (int y = 0; y < m_patH; ++y)
        for (int x = 0; x < m_patW; ++x) {
            QRgb p = img.pixel(x, y);
            m_pattern[static_cast<size_t>(y) * m_patW + x] = RGB(qRed(p), qGreen(p), qBlue(p));
        }
    m_nStyle = BS_PATTERN;
    // The first pixel stands in as the single colour that GetLogBrush reports for a pattern.
    m_color = m_pattern.empty() ? 0 : m_pattern[0];
    m_bCreated = true;
    return TRUE;
}

// An 8 by 8 checkerboard of black and white: pixels where x + y is even, such as (0, 0), are
// black.
BOOL CBrush::CreateHalftoneBrush() {
    m_patW = m_patH = 8;
    m_pattern.resize(64);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            m_pattern[y * 8 + x] = ((x + y) & 1) ? RGB(255, 255, 255) : RGB(0, 0, 0);
    m_nStyle = BS_PATTERN;
    m_color = 0;
    m_bCreated = true;
    return TRUE;
}

int CBrush::GetLogBrush(LOGBRUSH* lb) const {
    if (!m_bCreated || !lb) return 0;
    lb->lbStyle = static_cast<UINT>(m_nStyle);
    lb->lbColor = m_color;
    lb->lbHatch = 0;
    return static_cast<int>(sizeof(LOGBRUSH));
}

// Gives the brush colour at a point, repeating a pattern in both directions from the origin.
// Brushes without a pattern give the same colour everywhere, null brushes included, so a caller
// must check for those itself.
COLORREF CBrush::ColorAt(int x, int y) const {
    if (m_nStyle != BS_PATTERN || m_patW <= 0 || m_patH <= 0) return m_color;
    int px = x % m_patW, py = y % m_patH;
    // The remainder of a negative number is negative in C++. For a pattern 8 wide, x = -1 gives -1
    // and then 7, so the tiles continue unbroken across zero.
    if (px < 0) px += m_patW;
    if (py < 0) py += m_patH;
    return m_pattern[static_cast<size_t>(py) * m_patW + px];
}

// ---- fonts -----------------------------------------------------------------

CFont::CFont() { std::memset(&m_lf, 0, sizeof(m_lf)); }

// The other font creation methods end here.
BOOL CFont::CreateFontIndirect(const LOGFONT* lf) {
    if (!lf) return FALSE;
    m_lf = *lf;
    // The caller's name may fill the whole array without a NUL; this cuts it so that later reads
    // of the name end inside it.
    m_lf.lfFaceName[LF_FACESIZE - 1] = '\0';
    m_bCreated = true;
    return TRUE;
}

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight,
                       BYTE italic, BYTE underline, BYTE strikeOut, BYTE charSet,
                       BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                       BYTE pitchAndFamily, const char* faceName) {
    LOGFONT lf;
    std::memset(&lf, 0, sizeof(lf));
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    lf.lfUnderline = underline;
    lf.lfStrikeOut = strikeOut;
    lf.lfCharSet = charSet;
    lf.lfOutPrecision = outPrecision;
    lf.lfClipPrecision = clipPrecision;
    lf.lfQuality = quality;
    lf.lfPitchAndFamily = pitchAndFamily;
    // Copies at most LF_FACESIZE - 1 characters into a zeroed structure, so a terminator remains.
    // A null name leaves the face empty.
    if (faceName) std::strncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

// The size is in tenths of a point, so 120 is 12 points. It travels in lfHeight, which
// CreatePointFontIndirect converts.
BOOL CFont::CreatePointFont(int pointSize10, const char* faceName, CDC* dc) {
    LOGFONT lf;
    std::memset(&lf, 0, sizeof(lf));
    lf.lfHeight = pointSize10;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    if (faceName) std::strncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreatePointFontIndirect(&lf, dc);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* lf, CDC* dc) {
    if (!lf) return FALSE;
    LOGFONT copy = *lf;
    // Without a device context the size is worked out for 96 dots per inch.
    int dpi = dc ? dc->GetDeviceCaps(LOGPIXELSY) : 96;
    // Tenths of a point to pixels, rounded; negative: character height.
    long long px = (static_cast<long long>(lf->lfHeight) * dpi + 360) / 720;
    // A size of 100 at 96 dpi gives (9600 + 360) / 720 = 13, stored as -13. The minus sign makes
    // FontFromLogFont take it as the character height, not the cell height.
    copy.lfHeight = -static_cast<LONG>(px < 0 ? -px : px);
    return CreateFontIndirect(&copy);
}

int CFont::GetLogFont(LOGFONT* lf) const {
    if (!m_bCreated || !lf) return 0;
    *lf = m_lf;
    return static_cast<int>(sizeof(LOGFONT));
}

// ---- bitmaps ---------------------------------------------------------------

CBitmap::CBitmap() = default;
// Defined here because QImage is a complete type in this file, which freeing the owned image
// requires.
CBitmap::~CBitmap() = default;

void CBitmap::Reset() {
    m_pImage.reset();
    m_nBitsPixel = 32;
}

namespace {
// Beyond this a bitmap is refused rather than allocated (256 M pixels).
constexpr long long kMaxBitmapPixels = 1LL << 28;
// Both sides must be positive. The product is taken in 64 bits, so large sides cannot wrap: 16384
// by 16384 is exactly the limit and passes.
bool SaneSize(int w, int h) {
    return w > 0 && h > 0 && static_cast<long long>(w) * h <= kMaxBitmapPixels;
}
}  // namespace

// The device context is not consulted; the bitmap is 32 bits deep whatever it is. On failure the
// object keeps its former image.
BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height) {
    if (!SaneSize(width, height)) return FALSE;
    auto img = std::make_unique<QImage>(width, height, QImage::Format_RGB32);
    if (img->isNull()) return FALSE;
    // A new QImage has undefined contents, so it is set to opaque black.
    img->fill(0xFF000000u);
    m_pImage = std::move(img);
    m_nBitsPixel = 32;
    m_bCreated = true;
    return TRUE;
}

// Takes one plane of 1 or 32 bits per pixel. Rows are read from the top down, unlike those of a
// packed bitmap. No length is passed, so bits must point to height full rows; null gives a black
// bitmap.
BOOL CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    if (!SaneSize(width, height) || planes != 1) return FALSE;
    if (bitsPerPixel != 1 && bitsPerPixel != 32) return FALSE;
    auto img = std::make_unique<QImage>(width, height, QImage::Format_RGB32);
    if (img->isNull()) return FALSE;
    img->fill(0xFF000000u);
    if (bits) {
        const BYTE* b = static_cast<const BYTE*>(bits);
        if (bitsPerPixel == 1) {
            // Rows of 1-bit data are padded to 16 bits, not 32 as in DibRowBytes: a width of 17
            // takes (17 + 15) / 16 * 2 = 4 bytes.
            size_t stride = static_cast<size_t>((width + 15) / 16) * 2;
            for (int y = 0; y < height; ++y) {
                const BYTE* row = b + stride * y;
                for (int x = 0; x < width; ++x)
                    if (row[x >> 3] & (0x80 >> (x & 7))) img->setPixel(x, y, 0xFFFFFFFFu);
            }
        } else {
            for (int y = 0; y < height; ++y) {
                const BYTE* row = b + static_cast<size_t>(width) * 4 * y;
                for (int x = 0; x < width; ++x)
                    img->setPixel(x, y, qRgb(row[x * 4 + 2], row[x * 4 + 1], row[x * 4]));
            }
        }
    }
    m_pImage = std::move(img);
    // The image is 32-bit in either case; this remembers the depth asked for so that GetBitmap can
    // report it.
    m_nBitsPixel = static_cast<int>(bitsPerPixel);
    m_bCreated = true;
    return TRUE;
}

BOOL CBitmap::CreateFromImage(const QImage& image) {
    if (image.isNull() || !SaneSize(image.width(), image.height())) return FALSE;
    // Converting gives the bitmap its own pixels in the one format the class uses, so indexed
    // images lose their colour table.
    m_pImage = std::make_unique<QImage>(image.convertToFormat(QImage::Format_RGB32));
    m_nBitsPixel = 32;
    m_bCreated = true;
    return TRUE;
}

int CBitmap::GetBitmap(BITMAP* bm) const {
    if (!m_pImage || !bm) return 0;
    bm->bmType = 0;
    bm->bmWidth = m_pImage->width();
    bm->bmHeight = m_pImage->height();
    bm->bmPlanes = 1;
    bm->bmBitsPixel = static_cast<WORD>(m_nBitsPixel);
    // The row size follows the reported depth, with the same 16-bit padding that CreateBitmap
    // reads. It does not describe the image in memory, and bmBits is null, so pixels cannot be
    // reached this way.
    bm->bmWidthBytes = m_nBitsPixel == 1 ? ((bm->bmWidth + 15) / 16) * 2 : bm->bmWidth * 4;
    bm->bmBits = nullptr;
    return static_cast<int>(sizeof(BITMAP));
}

CSize CBitmap::GetBitmapDimension() const {
    return m_pImage ? CSize(m_pImage->width(), m_pImage->height()) : CSize();
}

// ---- palettes --------------------------------------------------------------

BOOL CPalette::CreatePalette(const LOGPALETTE* lp) {
    if (!lp) return FALSE;
    // The entries follow the structure in memory, so the caller must have allocated palNumEntries
    // of them.
    m_entries.assign(lp->palPalEntry, lp->palPalEntry + lp->palNumEntries);
    m_bCreated = true;
    return TRUE;
}

// Returns how many entries were available in the range: with 256 entries, start 250 and count 10
// give 6. A null out only counts.
UINT CPalette::GetPaletteEntries(UINT start, UINT count, PALETTEENTRY* out) const {
    UINT n = 0;
    for (; start + n < m_entries.size() && n < count; ++n)
        if (out) out[n] = m_entries[start + n];
    return n;
}

// Overwrites existing entries and never adds any; the result is the number replaced, 0 for null
// input.
UINT CPalette::SetPaletteEntries(UINT start, UINT count, const PALETTEENTRY* in) {
    UINT n = 0;
    for (; in && start + n < m_entries.size() && n < count; ++n) m_entries[start + n] = in[n];
    return n;
}

// Picks the entry with the smallest sum of squared differences in red, green and blue. Ties go to
// the lower index because the comparison is strict. An empty palette gives 0, the same as a match
// on the first entry.
UINT CPalette::GetNearestPaletteIndex(COLORREF c) const {
    UINT best = 0;
    // -1 marks that nothing has been compared yet; real distances are never negative.
    long bestD = -1;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        long dr = m_entries[i].peRed - GetRValue(c), dg = m_entries[i].peGreen - GetGValue(c),
             db = m_entries[i].peBlue - GetBValue(c);
        long dd = dr * dr + dg * dg + db * db;
        if (bestD < 0 || dd < bestD) {
            bestD = dd;
            best = static_cast<UINT>(i);
        }
    }
    return best;
}

// ---- regions ---------------------------------------------------------------

CRgn::CRgn() : m_pRegion(std::make_unique<QRegion>()) {}
CRgn::~CRgn() = default;

// Empties the region but keeps the object, since the other methods use m_pRegion without testing
// for null.
void CRgn::Reset() { *m_pRegion = QRegion(); }

void CRgn::SetRegion(const QRegion& r) {
    *m_pRegion = r;
    m_bCreated = true;
}

// Classifies by the number of rectangles Qt needs: none, one or several.
int CRgn::Kind() const {
    if (m_pRegion->isEmpty()) return NULLREGION;
    return m_pRegion->rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

namespace {
// Puts swapped edges in order and changes to Qt's corners. Right and bottom are exclusive here but
// inclusive in QRect, hence the -1: edges 10 and 0 become 0 to 9, ten pixels. Equal edges must be
// dealt with by the caller.
QRect NormalRect(int l, int t, int r, int b) {
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    return QRect(QPoint(l, t), QPoint(r - 1, b - 1));
}
}  // namespace

BOOL CRgn::CreateRectRgn(int l, int t, int r, int b) {
    // A rectangle without area still succeeds and gives a created, empty region.
    if (l == r || t == b) SetRegion(QRegion());
    else SetRegion(QRegion(NormalRect(l, t, r, b)));
    return TRUE;
}

BOOL CRgn::CreateRectRgnIndirect(const RECT* rc) {
    return rc ? CreateRectRgn(rc->left, rc->top, rc->right, rc->bottom) : FALSE;
}

BOOL CRgn::CreateEllipticRgn(int l, int t, int r, int b) {
    if (l == r || t == b) SetRegion(QRegion());
    else SetRegion(QRegion(NormalRect(l, t, r, b), QRegion::Ellipse));
    return TRUE;
}

BOOL CRgn::CreateEllipticRgnIndirect(const RECT* rc) {
    return rc ? CreateEllipticRgn(rc->left, rc->top, rc->right, rc->bottom) : FALSE;
}

BOOL CRgn::CreatePolygonRgn(const POINT* pts, int count, int fillMode) {
    // One polygon is a list of one, so the address of count serves as the array of counts.
    return CreatePolyPolygonRgn(pts, &count, 1, fillMode);
}

// The points of all polygons lie one after another in pts, and counts tells how many belong to
// each. A 10 by 10 square inside a 30 by 30 one leaves a hole under the alternate rule but is
// swallowed by the union under WINDING.
BOOL CRgn::CreatePolyPolygonRgn(const POINT* pts, const int* counts, int polyCount, int fillMode) {
    if (!pts || !counts || polyCount <= 0) return FALSE;
    const Qt::FillRule rule = fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill;
    QRegion result;
    if (rule == Qt::OddEvenFill) {
        // Alternate rule across all polygons: a hole is any area covered an
        // even number of times, so the polygons combine by XOR.
        const POINT* p = pts;
        for (int i = 0; i < polyCount; ++i) {
            // Returning before SetRegion keeps the previous region intact.
            if (counts[i] < 0) return FALSE;
            QPolygon poly;
            for (int k = 0; k < counts[i]; ++k) poly << QPoint(p[k].x, p[k].y);
            // Fewer than three points enclose nothing and are skipped, but p still moves past them
            // so that the next polygon starts at its own points.
            if (counts[i] >= 3) result = result.xored(QRegion(poly, Qt::OddEvenFill));
            p += counts[i];
        }
    } else {
        // Winding: each polygon by its own winding, then joined.
        const POINT* p = pts;
        for (int i = 0; i < polyCount; ++i) {
            if (counts[i] < 0) return FALSE;
            QPolygon poly;
            for (int k = 0; k < counts[i]; ++k) poly << QPoint(p[k].x, p[k].y);
            if (counts[i] >= 3) result = result.united(QRegion(poly, Qt::WindingFill));
            p += counts[i];
        }
    }
    SetRegion(result);
    return TRUE;
}

// The result is built in a local and stored last, so this region may also be one of the sources.
// Errors leave it unchanged. RGN_COPY ignores b; the other modes need it.
int CRgn::CombineRgn(const CRgn* a, const CRgn* b, int mode) {
    if (!a) return ERROR;
    QRegion r;
    const QRegion& ra = a->Region();
    if (mode == RGN_COPY) {
        r = ra;
    } else {
        if (!b) return ERROR;
        const QRegion& rb = b->Region();
        switch (mode) {
        case RGN_AND: r = ra.intersected(rb); break;
        case RGN_OR: r = ra.united(rb); break;
        case RGN_XOR: r = ra.xored(rb); break;
        case RGN_DIFF: r = ra.subtracted(rb); break;
        default: return ERROR;
        }
    }
    SetRegion(r);
    return Kind();
}

int CRgn::CopyRgn(const CRgn* src) { return CombineRgn(src, nullptr, RGN_COPY); }

int CRgn::OffsetRgn(int dx, int dy) {
    if (!m_bCreated) return ERROR;
    m_pRegion->translate(dx, dy);
    return Kind();
}

// A region not created holds an empty area, so the answer is FALSE without a check of the flag.
BOOL CRgn::PtInRegion(int x, int y) const { return m_pRegion->contains(QPoint(x, y)) ? TRUE : FALSE; }

BOOL CRgn::RectInRegion(const RECT* rc) const {
    // Swapped edges count as empty here, unlike in CreateRectRgn.
    if (!rc || rc->left >= rc->right || rc->top >= rc->bottom) return FALSE;
    // Any overlap is enough; the rectangle need not lie wholly inside.
    return m_pRegion->intersects(NormalRect(rc->left, rc->top, rc->right, rc->bottom)) ? TRUE : FALSE;
}

int CRgn::GetRgnBox(RECT* rc) const {
    if (!m_bCreated || !rc) return ERROR;
    QRect b = m_pRegion->boundingRect();
    // An empty region gives a zero rectangle. Otherwise 1 is added to Qt's inclusive right and
    // bottom, undoing the -1 of NormalRect.
    if (b.isEmpty()) *rc = RECT{0, 0, 0, 0};
    else *rc = RECT{b.left(), b.top(), b.right() + 1, b.bottom() + 1};
    return Kind();
}

void CRgn::SetRectRgn(int l, int t, int r, int b) { CreateRectRgn(l, t, r, b); }

// Compares areas only, so two empty regions are equal whether or not they were created.
BOOL CRgn::EqualRgn(const CRgn* other) const {
    return other && *m_pRegion == other->Region() ? TRUE : FALSE;
}
