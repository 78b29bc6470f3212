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
#include "image/dibhelpers.h"
#include "image/lzari.h"
#include "objects/curves/curve.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/dispatch/objectrequest.h"
#include "objects/curves/polyline.h"
#include "objects/shapes/shapecommon.h"
#include "platform/base/archive.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/gdiobj.h"
#include "view/selection.h"

IMPLEMENT_SERIAL(CImage, CObject, VERSIONABLE_SCHEMA | 0)

namespace {

constexpr char kZipMarker[] = "ZipFile";
constexpr int kZipMarkerSize = 7;
// Pictures larger than this are refused: a damaged header must not make the
// program allocate (or resample) gigabytes.
constexpr double kMaxDibBytes = 256.0 * 1024 * 1024;

// The resolutions a picture can soundly carry: from one pixel a centimetre
// to 100,000 dots per inch, pixels at most 16 times as long as they are
// wide. Anything else is no resolution: a density of 1 or 2 that only gives
// the pixels' aspect ratio, or a few bytes of a damaged header, would make a
// picture metres or micrometres across, or a rotated copy of hundreds of
// megabytes from a few pixels; such a picture takes the screen's resolution
// as one without any.
constexpr LONG kMinPelsPerMetre = 100;
constexpr LONG kMaxPelsPerMetre = 3937008;
constexpr double kMaxPixelAspect = 16.0;

bool IsSoundResolution(LONG x, LONG y) {
    if (x < kMinPelsPerMetre || x > kMaxPelsPerMetre || y < kMinPelsPerMetre || y > kMaxPelsPerMetre) return false;
    const double aspect = static_cast<double>(x) / y;
    return aspect <= kMaxPixelAspect && aspect >= 1.0 / kMaxPixelAspect;
}

// A placement that keeps the picture's frame and origin within the stored
// reach, so that origin plus frame size and the frame's corners stay in
// range wherever the picture is drawn, turned or moved.
bool IsStorablePlacement(const RECT& frame, LONG originX, LONG originY, LONG width, LONG height) {
    const auto within = [](LONG v) { return v >= -shape::kMaxStoredReach && v <= shape::kMaxStoredReach; };
    return within(frame.left) && within(frame.top) && within(frame.right) && within(frame.bottom) &&
           within(originX) && within(originY) && width >= 0 && height >= 0 && within(width) && within(height);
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

bool CImage::TakeDib(std::vector<BYTE> dib) {
    m_dib.clear();
    m_rotDib.clear();
    DeleteCachedBitmap(1);
    BITMAPINFOHEADER h{};
    if (!CheckPackedDib(dib.data(), dib.size(), h)) return false;
    if (static_cast<double>(dib.size()) > kMaxDibBytes) return false;
    m_dib = std::move(dib);
    if (!IsSoundResolution(h.biXPelsPerMeter, h.biYPelsPerMeter)) StoreResolution(0, 0);
    return true;
}

int CImage::SetFromDib(const BYTE* dib, size_t size) {
    if (!dib || !TakeDib(std::vector<BYTE>(dib, dib + size))) return 0;
    BITMAPINFOHEADER h{};
    GetDibHeader(h);
    m_nWidth = h.biWidth;
    m_nHeight = h.biHeight;
    m_bRotated = 0;
    m_header.bounds = {0, 0, 0, 0};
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

void CImage::DeleteCachedBitmap(int alsoPalette) {
    m_pCached.reset();
    m_pCachedFor = nullptr;
    if (alsoPalette) m_pPalette.reset();
}

std::unique_ptr<CPalette> CImage::CreatePaletteObject() const {
    auto palette = std::make_unique<CPalette>();
    if (m_dib.empty() || !CreateDibPalette(m_dib, *palette)) return nullptr;
    return palette;
}

void CImage::AddStatisticsLine(int& pictureCount, CStringArray& lines) const {
    BITMAPINFOHEADER h{};
    if (!GetDibHeader(h)) return;
    ++pictureCount;
    CString line;
    line.Format("RGB-%d bits,%d bytes", h.biBitCount, static_cast<int>(m_dib.size()));
    const RECT& f = m_header.bounds;
    line += "," + FormatDecimal((f.right - f.left) * g_dDesignUnitMM, -1) + "x" +
            FormatDecimal((f.bottom - f.top) * g_dDesignUnitMM, -1) + "mm";
    lines.Add(line);
}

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
        // A picture of another version would leave the rest of the design
        // read out of step: the file cannot be read.
        int version = 0;
        ar >> version;
        if (version != kVersion) AfxThrowArchiveException(CArchiveException::badVersion, nullptr, "CImage");
        SerializeDrawObjectHeader(ar, m_header);
        m_header.type = kTypeCode;
        SerializeObjectStyle(ar, m_style);
        ar >> m_nOriginX >> m_nOriginY >> m_nWidth >> m_nHeight >> m_bRotated;
        if (!IsStorablePlacement(m_header.bounds, m_nOriginX, m_nOriginY, m_nWidth, m_nHeight))
            AfxThrowArchiveException(CArchiveException::generic, nullptr, "CImage frame or origin out of range");
        SerializeMatrix(ar, m_transform);
        int pictureVersion = 0;
        ar >> pictureVersion;
        if (pictureVersion != kPictureVersion)
            AfxThrowArchiveException(CArchiveException::badVersion, nullptr, "CImage: picture block");
        int n = 0;
        ar >> n;
        if (n < kZipMarkerSize) AfxThrowArchiveException(CArchiveException::badCount, nullptr, "CImage");
        ar.CheckCount(static_cast<ULONGLONG>(n), 1);
        std::vector<BYTE> data;
        SizeBitmapBlock(data, static_cast<size_t>(n));
        if (ar.Read(data.data(), static_cast<UINT>(n)) != static_cast<UINT>(n))
            AfxThrowArchiveException(CArchiveException::endOfFile, nullptr, "CImage");
        if (std::memcmp(data.data(), kZipMarker, kZipMarkerSize) == 0) {
            LzariDecoder decoder;
            const BYTE* decoded = nullptr;
            size_t decodedSize = 0;
            if (!decoder.DecodeFromMemory(data.data() + kZipMarkerSize, data.size() - kZipMarkerSize, &decoded,
                                          &decodedSize))
                AfxThrowArchiveException(CArchiveException::generic, nullptr, decoder.Error());
            data.assign(decoded, decoded + decodedSize);
        }
        if (!TakeDib(std::move(data)))
            AfxThrowArchiveException(CArchiveException::generic, nullptr, "CImage: unreadable picture data");
        if (!m_bRotated) {
            // Drawn as stored: the stored bitmap's own size.
            BITMAPINFOHEADER h{};
            GetDibHeader(h);
            m_nWidth = h.biWidth;
            m_nHeight = h.biHeight;
        }
        m_bRotated = m_bRotated ? 1 : 0;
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
    // A resolution too low to be one counts as none.
    if (x < kMinPelsPerMetre) x = -1;
    if (y < kMinPelsPerMetre) y = -1;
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
    // A turned picture covers its corner quadrilateral, not the whole
    // upright frame around it.
    SelectionQuad quad;
    if (TransformedCorners(quad.corners)) return SelectionQuad::Contains(quad, POINT{x, y}) ? 1 : 0;
    const RECT& b = m_header.bounds;
    return x >= b.left && x <= b.right && y >= b.top && y <= b.bottom ? 1 : 0;
}

int CImage::HitTestPoint(int x, int y, RECT* out, int kind, PickRequest* request) {
    if (!IsHeaderVisible(&m_header) || (request && request->second)) return 0;
    // The outline and the inside are tested only within the frame grown by
    // the pick tolerance: its edges are picked from either side.
    const auto hit = [&](int* hitKind, const ViewMapping*, HitTestInfo* info) {
        CObList outline;
        AddOutlinePolygon(outline);
        auto* poly = static_cast<CPolyLine*>(outline.GetHead());
        const int result = poly->HitTest(x, y, hitKind, 0, info, -1);
        delete poly;
        return result;
    };
    const auto inside = [&] { return IsPointInside(x, y); };
    return shape::SelectAtPoint(m_bSelected, m_header, x, y, out, kind, request, hit, inside);
}

int CImage::HitTestRect(const RECT& pick, RECT* out, int kind) {
    return shape::SelectInRect(m_bSelected, m_header, pick, out, kind);
}

int CImage::SelectInLasso(const CPolyLine* lasso, const int* lassoData, RECT* out, int kind) {
    return shape::SelectInLasso(m_bSelected, m_header, lasso, lassoData, out, kind, [this](CPolyLine& poly) {
        CObList outline;
        AddOutlinePolygon(outline);
        auto* frame = static_cast<CPolyLine*>(outline.GetHead());
        poly.CopyFrom(frame);
        delete frame;
        return poly.GetNodeCount() > 0;
    });
}

void CImage::AddOutlinePolygon(CObList& out) const {
    // A turned picture's outline is its turned frame, not the upright box
    // around it; a picture of unknown size has only the box.
    POINT corners[5];
    if (!TransformedCorners(corners)) {
        const RECT& b = m_header.bounds;
        corners[0] = {b.left, b.top};
        corners[1] = {b.right, b.top};
        corners[2] = {b.right, b.bottom};
        corners[3] = {b.left, b.bottom};
    }
    corners[4] = corners[0];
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
