#include "image/image.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include <QImage>

#include "document/undorecord.h"
#include "foundation/objectcriteria.h"
#include "foundation/settings.h"
#include "foundation/units.h"
#include "foundation/viewmapping.h"
#include "geometry/rectvisible.h"
#include "objects/curve.h"
#include "objects/objectdispatch.h"
#include "objects/objectrequest.h"
#include "objects/polyline.h"
#include "objects/shapecommon.h"
#include "platform/base/archive.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/gdiobj.h"
#include "view/drawcontext.h"

IMPLEMENT_SERIAL(CImage, CObject, VERSIONABLE_SCHEMA | 0)

namespace {

constexpr char kZipMarker[] = "ZipFile";
constexpr int kZipMarkerSize = 7;
// Pictures larger than this are refused: a damaged header must not make the
// program allocate (or resample) gigabytes.
constexpr double kMaxDibBytes = 256.0 * 1024 * 1024;

// The resolutions a picture can soundly carry: 1 to 100,000 dots per inch,
// pixels at most 16 times as long as they are wide. Anything else (a few
// bytes of a damaged header) would make a picture kilometres or micrometres
// across, or a rotated copy of hundreds of megabytes from a few pixels; such
// a picture takes the screen's resolution as one without any.
constexpr LONG kMinPelsPerMetre = 39;
constexpr LONG kMaxPelsPerMetre = 3937008;
constexpr double kMaxPixelAspect = 16.0;

bool IsSoundResolution(LONG x, LONG y) {
    if (x < kMinPelsPerMetre || x > kMaxPelsPerMetre || y < kMinPelsPerMetre || y > kMaxPelsPerMetre) return false;
    const double aspect = static_cast<double>(x) / y;
    return aspect <= kMaxPixelAspect && aspect >= 1.0 / kMaxPixelAspect;
}

double ScreenPelsPerMetre() {
    const double mm = g_dScreenMMPerPixel > 0 ? g_dScreenMMPerPixel : 0.25;
    return 1000.0 / mm;
}

}  // namespace

int GetDibHeaderSize(const BITMAPINFOHEADER& h) {
    switch (h.biBitCount) {
    case 1: return 40 + 2 * 4;
    case 4: return 40 + 16 * 4;
    case 8: return 40 + 256 * 4;
    default: return 40;
    }
}

CImage::CImage() {
    DrawObjectHeader::Init(&m_header);
    m_header.type = kTypeCode;
    ObjectStyle::Init(&m_style);
    MatrixIdentity(m_transform);
}

CImage::~CImage() {
    DeleteHistoryList(m_history);
    while (!m_attached.IsEmpty()) delete m_attached.RemoveTail();
}

bool CImage::GetDibHeader(BITMAPINFOHEADER& out, bool rotated) const {
    const std::vector<BYTE>& dib = rotated ? m_rotDib : m_dib;
    return !dib.empty() && ReadDibHeader(dib.data(), dib.size(), out);
}

int CImage::SetFromDib(const BYTE* dib, size_t size) {
    m_dib.clear();
    m_rotDib.clear();
    DeleteCachedBitmap(1);
    BITMAPINFOHEADER h{};
    if (!dib || !ReadDibHeader(dib, size, h) || h.biSize != kBitmapInfoHeaderSize) return 0;
    // Only the uncompressed depths are drawn and resampled; every row the
    // header promises must be there.
    const int bits = h.biBitCount;
    if (h.biCompression != BI_RGB || !(bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32))
        return 0;
    if (h.biWidth <= 0 || h.biHeight <= 0) return 0;
    const double rows = static_cast<double>(DibRowBytes(h.biWidth, bits)) * h.biHeight;
    if (rows > kMaxDibBytes || GetDibHeaderSize(h) + rows > static_cast<double>(size)) return 0;
    m_dib.assign(dib, dib + size);
    m_nWidth = h.biWidth;
    m_nHeight = h.biHeight;
    m_header.bounds = {0, 0, 0, 0};
    if (!IsSoundResolution(h.biXPelsPerMeter, h.biYPelsPerMeter)) StoreResolution(0, 0);
    SetPhysicalSize(-1, -1);
    return 1;
}

int CImage::SetFromBitmap(const CBitmap& bitmap) {
    const QImage* image = bitmap.Image();
    if (!image || image->isNull()) return 0;
    const std::vector<BYTE> dib = ImageToPackedDib(*image, 24);
    return SetFromDib(dib.data(), dib.size());
}

CImage* CImage::Clone() const {
    auto* copy = new (std::nothrow) CImage;
    if (copy) copy->CopyFrom(this);
    return copy;
}

void CImage::CopyFrom(const CImage* other) {
    if (!other || other == this) return;
    m_header = other->m_header;
    m_style = other->m_style;
    m_nOriginX = other->m_nOriginX;
    m_nOriginY = other->m_nOriginY;
    m_nWidth = other->m_nWidth;
    m_nHeight = other->m_nHeight;
    m_bRotated = other->m_bRotated;
    m_transform = other->m_transform;
    DeleteCachedBitmap(1);
    m_dib = other->m_dib;
    // The rotated copy is rebuilt from the transform when next drawn.
    m_rotDib.clear();
}

// Drawing works in true colour here, so there is no palette to keep apart
// from the bitmap.
void CImage::DeleteCachedBitmap(int) { m_pCached.reset(); }

// ---- stored form -------------------------------------------------------

void CImage::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << kVersion;
        SerializeDrawObjectHeader(ar, m_header);
        SerializeObjectStyle(ar, m_style);
        ar << m_nOriginX << m_nOriginY << m_nWidth << m_nHeight << m_bRotated;
        SerializeMatrix(ar, m_transform);
        ar << kPictureVersion << static_cast<int>(m_dib.size());
        if (!m_dib.empty()) ar.Write(m_dib.data(), static_cast<UINT>(m_dib.size()));
    } else {
        int version = 0;
        ar >> version;
        if (version != kVersion) return;
        SerializeDrawObjectHeader(ar, m_header);
        m_header.type = kTypeCode;
        SerializeObjectStyle(ar, m_style);
        ar >> m_nOriginX >> m_nOriginY >> m_nWidth >> m_nHeight >> m_bRotated;
        SerializeMatrix(ar, m_transform);
        int pictureVersion = 0;
        ar >> pictureVersion;
        if (pictureVersion != kPictureVersion) return;
        int n = 0;
        ar >> n;
        if (n < kZipMarkerSize) AfxThrowArchiveException(CArchiveException::badCount, nullptr, "CImage");
        ar.CheckCount(static_cast<ULONGLONG>(n), 1);
        std::vector<BYTE> data(static_cast<size_t>(n));
        if (ar.Read(data.data(), static_cast<UINT>(n)) != static_cast<UINT>(n))
            AfxThrowArchiveException(CArchiveException::endOfFile, nullptr, "CImage");
        // The compressed form of older files has no decoder here yet.
        if (std::memcmp(data.data(), kZipMarker, kZipMarkerSize) == 0)
            AfxThrowArchiveException(CArchiveException::generic, nullptr, "CImage: compressed picture data");
        const RECT frame = m_header.bounds;
        const int rotated = m_bRotated, width = m_nWidth, height = m_nHeight;
        if (!SetFromDib(data.data(), data.size()))
            AfxThrowArchiveException(CArchiveException::generic, nullptr, "CImage: unreadable picture data");
        // SetFromDib starts a fresh placement; the stored one holds.
        m_header.bounds = frame;
        m_bRotated = rotated;
        m_nWidth = width;
        m_nHeight = height;
    }
    FixResolution(0);
    CCurve::ReportSerializeProgress(ar, kTypeCode);
}

// ---- physical size -----------------------------------------------------

void CImage::StoreResolution(LONG x, LONG y) {
    if (m_dib.size() < kBitmapInfoHeaderSize) return;
    BITMAPINFOHEADER h{};
    if (!ReadDibHeader(m_dib.data(), m_dib.size(), h)) return;
    h.biXPelsPerMeter = x;
    h.biYPelsPerMeter = y;
    WriteDibHeader(h, m_dib.data());
}

int CImage::FixResolution(int reset) {
    if (reset) return SetPhysicalSize(-1, -1);
    BITMAPINFOHEADER h{};
    if (!GetDibHeader(h)) return 0;
    const LONG screen = std::max<LONG>(1, RoundToNearest(ScreenPelsPerMetre()));
    StoreResolution(h.biXPelsPerMeter < 1 ? screen : h.biXPelsPerMeter,
                    h.biYPelsPerMeter < 1 ? screen : h.biYPelsPerMeter);
    return 1;
}

int CImage::SetPixelSize(double dpiX, double dpiY) {
    constexpr double kInchesPerMetre = 39.370079;
    return SetPhysicalSize(dpiX > 0 ? dpiX * kInchesPerMetre : -1, dpiY > 0 ? dpiY * kInchesPerMetre : -1);
}

int CImage::SetPhysicalSize(double x, double y) {
    BITMAPINFOHEADER h{};
    if (!GetDibHeader(h)) return 0;
    const RECT& f = m_header.bounds;
    const bool hasFrame = f.right - f.left >= 1 && f.bottom - f.top >= 1;
    if (hasFrame) {
        if (x >= 1 && y >= 1 && RoundToNearest(x) == h.biXPelsPerMeter && RoundToNearest(y) == h.biYPelsPerMeter)
            return 1;
        if (x < 1 && y < 1 && h.biXPelsPerMeter >= 1 && h.biYPelsPerMeter >= 1) return 1;
    }
    const auto derive = [](double v, LONG own) {
        if (v >= 1) return v;
        v = own >= 1 ? own : ScreenPelsPerMetre();
        return v < 1 ? 1.0 : v;
    };
    x = derive(x, h.biXPelsPerMeter);
    y = derive(y, h.biYPelsPerMeter);
    StoreResolution(RoundToNearest(x), RoundToNearest(y));
    if (m_nWidth < 1 || m_nHeight < 1) return 1;
    const double unit = g_dDesignUnitMM;
    if (!hasFrame) {
        SetFrame({0, 0, static_cast<int>(1000.0 / x * m_nWidth / unit), static_cast<int>(1000.0 / y * m_nHeight / unit)});
        return 1;
    }
    AffineMatrix scale;
    MatrixScaleAbout(scale, (100000.0 * m_nWidth / x) / (f.right - f.left), (100000.0 * m_nHeight / y) / (f.bottom - f.top),
                     (f.left + f.right) / 2, (f.top + f.bottom) / 2);
    Transform(scale);
    return 1;
}

bool CImage::NaturalExtent(int& widthUnits, int& heightUnits) const {
    BITMAPINFOHEADER h{};
    if (!GetDibHeader(h) || h.biXPelsPerMeter < 1 || h.biYPelsPerMeter < 1) return false;
    const double unit = g_dDesignUnitMM;
    // The whole pixel count, as the first frame is made: the frame of a
    // picture turned full circle is then its first frame again.
    widthUnits = static_cast<int>(1000.0 / h.biXPelsPerMeter * h.biWidth / unit);
    heightUnits = static_cast<int>(1000.0 / h.biYPelsPerMeter * h.biHeight / unit);
    return true;
}

void CImage::SetFrame(const RECT& frame) {
    m_header.bounds = frame;
    m_header.centreX = (frame.left + frame.right) / 2.0;
    m_header.centreY = (frame.top + frame.bottom) / 2.0;
    m_header.refX = (frame.left + frame.right) / 2;
    m_header.refY = (frame.top + frame.bottom) / 2;
    m_nOriginX = frame.left;
    m_nOriginY = frame.top;
}

void CImage::Offset(int dx, int dy) {
    MatrixOffset(m_transform, dx, dy);
    m_nOriginX += dx;
    m_nOriginY += dy;
    DrawObjectHeader::Offset(&m_header, dx, dy);
}

// ---- selection -----------------------------------------------------------

int CImage::SetSelected(int value) {
    m_bSelected = value && IsHeaderVisible(&m_header) ? 1 : 0;
    return m_bSelected;
}

int CImage::UpdateSelection(int hit, RECT* out, int kind) {
    if (kind == 0) m_bSelected = hit ? 1 : 0;
    else if (kind == 1) m_bSelected = m_bSelected || hit ? 1 : 0;
    else if (kind == 2) m_bSelected = (m_bSelected != 0) != (hit != 0) ? 1 : 0;
    if (!IsHeaderVisible(&m_header)) m_bSelected = 0;
    if (m_bSelected && out) *out = m_header.bounds;
    return m_bSelected;
}

int CImage::IsPointInside(int x, int y) const {
    const RECT& b = m_header.bounds;
    return x >= b.left && x <= b.right && y >= b.top && y <= b.bottom ? 1 : 0;
}

int CImage::HitTestPoint(int x, int y, RECT* out, int kind, PickRequest* request) {
    if (!IsHeaderVisible(&m_header) || (request && request->second)) return 0;
    const POINT p{x, y};
    const bool inBounds = PtInRect(&m_header.bounds, p) != 0;
    const auto hit = [&](int* hitKind, const ViewMapping*, HitTestInfo* info) {
        if (!inBounds) return -1;
        CObList outline;
        AddOutlinePolygon(outline);
        auto* poly = static_cast<CPolyLine*>(outline.GetHead());
        const int result = poly->HitTest(x, y, hitKind, 0, info, -1);
        delete poly;
        return result;
    };
    const auto inside = [&] { return inBounds ? IsPointInside(x, y) : 0; };
    if (request && request->searchMode != 0 && !inBounds && !(kind == shape::kSelectKeep && m_bSelected))
        return kind == shape::kSelectTestOnly ? 0 : shape::SelectByMode(m_bSelected, m_header.bounds, 0, out, kind);
    return shape::SelectAtPoint(m_bSelected, m_header, x, y, out, kind, request, hit, inside);
}

int CImage::HitTestRect(const RECT& pick, RECT* out, int kind) {
    return shape::SelectInRect(m_bSelected, m_header, pick, out, kind);
}

void CImage::AddOutlinePolygon(CObList& out) const {
    const RECT& b = m_header.bounds;
    const POINT corners[] = {{b.left, b.top}, {b.right, b.top}, {b.right, b.bottom}, {b.left, b.bottom}, {b.left, b.top}};
    auto* poly = new CPolyLine(corners, 5);
    poly->m_bClosed = 1;
    out.AddTail(poly);
}

CObject* CImage::ApplyOperation(DocOpRequest* request, int queryOnly) {
    // A picture takes no parameters from another object.
    if (!request || request->op == DocOpRequest::kOpCopyParams) return nullptr;
    return AnswerRequest(
        this, request, queryOnly, [this](const AffineMatrix* m) { Transform(*m); }, [](const CImage*) {},
        [this](const CImage* source) { CopyFrom(source); });
}

// ---- drawing -----------------------------------------------------------

void CImage::Draw(DrawContext* ctx) {
    if (!ctx || !ctx->pDC || m_dib.empty()) return;
    if (!IsObjectDrawable(&m_header, nullptr, ctx) || !IsRectVisibleInContext(*ctx, m_header.bounds, 0)) return;
    // A transform that came back to an upright placement needs no
    // resampled copy any more.
    if (m_bRotated && MatrixIsAxisAligned(m_transform, 0)) RestoreInitialState(0);
    if (m_bRotated && m_rotDib.empty() && !BuildRotatedDib()) return;
    if (!m_pCached) {
        const std::vector<BYTE>& dib = DrawnDib();
        QImage image;
        auto bitmap = std::make_unique<CBitmap>();
        if (!PackedDibToImage(dib.data(), dib.size(), image) || !bitmap->CreateFromImage(image)) return;
        m_pCached = std::move(bitmap);
    }
    BITMAP size{};
    m_pCached->GetBitmap(&size);
    RECT r = m_header.bounds;
    if (ctx->bMapWithScroll) MapDocToClientRect(r, ctx->mapping);
    else MapDocToClientRectNoScroll(r, ctx->mapping);
    // A picture smaller than a pixel still shows as one, as a line does.
    r.right = std::max(r.right, r.left + 1);
    r.bottom = std::max(r.bottom, r.top + 1);
    CDC mem;
    mem.CreateCompatibleDC(ctx->pDC);
    CBitmap* old = mem.SelectObject(m_pCached.get());
    ctx->pDC->StretchBlt(r.left, r.top, r.right - r.left, r.bottom - r.top, &mem, 0, 0, size.bmWidth, size.bmHeight,
                         SRCCOPY);
    mem.SelectObject(old);
}
