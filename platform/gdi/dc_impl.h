// The private state of a device context and the raster core that its
// operations share. CDC is implemented by concern: state, objects, mapping
// and clipping (dc.cpp); masks and scan lines (dc_raster.cpp); lines and
// curves (dc_lines.cpp); filled shapes, regions and paths (dc_shapes.cpp);
// text (dc_text.cpp); bitmaps and blits (dc_blit.cpp).
#pragma once
#include <QFont>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QString>
#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "platform/gdi/dc.h"
#include "platform/gdi/glyphs.h"

namespace gdi_detail {

constexpr double kPi = 3.14159265358979323846;

// COLORREF (0x00BBGGRR) and the 0xRRGGBB of a 32-bit image pixel.
inline quint32 ToRgb(COLORREF c) {
    return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
inline COLORREF ToColorRef(quint32 p) {
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

// Binary raster operation: the code minus one is the truth table over
// (pen, destination) bit pairs.
inline quint32 Rop2(int rop, quint32 p, quint32 d) {
    const unsigned t = static_cast<unsigned>(rop - 1) & 15u;
    quint32 r = 0;
    if (t & 1) r |= ~p & ~d;
    if (t & 2) r |= ~p & d;
    if (t & 4) r |= p & ~d;
    if (t & 8) r |= p & d;
    return r & 0xFFFFFFu;
}

// Ternary raster operation: bits 16..23 are the truth table over
// (pattern, source, destination) bit triples.
inline quint32 Rop3(DWORD rop, quint32 p, quint32 s, quint32 d) {
    const unsigned t = (rop >> 16) & 0xFF;
    switch (t) {
    case 0xCC: return s;
    case 0xF0: return p;
    case 0x00: return 0;
    case 0xFF: return 0xFFFFFF;
    default: break;
    }
    quint32 r = 0;
    for (unsigned i = 0; i < 8; ++i)
        if (t & (1u << i)) r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
    return r & 0xFFFFFFu;
}

inline bool RopUsesSource(DWORD rop) {
    const unsigned t = (rop >> 16) & 0xFF;
    return ((t >> 2) & 0x33) != (t & 0x33);
}

// Pixel lengths of the cosmetic dash styles: on, off, on, off ...
const std::vector<int>& DashPattern(int style);

// A coverage mask over a device rectangle: 0 not covered, 255 covered,
// 128 a gap of a styled line (drawn in the background colour when opaque).
struct Mask {
    QRect area;
    QImage img;  // Format_Grayscale8
    explicit Mask(const QRect& a) : area(a), img(a.size(), QImage::Format_Grayscale8) {
        img.fill(0);
    }
    uchar* Row(int y) { return img.scanLine(y - area.top()); }
    void Set(int x, int y, uchar v) {
        if (area.contains(x, y)) {
            uchar& m = Row(y)[x - area.left()];
            if (v > m) m = v;
        }
    }
};

// Fonts need a GUI application object. The program makes one at start-up;

// The Qt font of a LOGFONT whose sizes are logical units that become device
// pixels through the scales sx and sy.
QFont FontFromLogFont(const LOGFONT& lf, double sx, double sy);

}  // namespace gdi_detail

// ---- state -----------------------------------------------------------------

struct DCState {
    CPen* pen = nullptr;
    CBrush* brush = nullptr;
    CFont* font = nullptr;
    CBitmap* bitmap = nullptr;
    CPalette* palette = nullptr;
    int rop2 = R2_COPYPEN;
    int bkMode = OPAQUE;
    int charExtra = 0;  // extra advance after every character, logical units
    COLORREF bkColor = RGB(255, 255, 255);
    COLORREF textColor = RGB(0, 0, 0);
    int polyFill = ALTERNATE;
    int arcDirection = AD_COUNTERCLOCKWISE;
    int stretchMode = BLACKONWHITE;
    int mapMode = MM_TEXT;
    QPoint winOrg{0, 0}, vpOrg{0, 0};
    QSize winExt{1, 1}, vpExt{1, 1};
    bool hasClip = false;
    QRegion clip;  // device coordinates
    // The clip's bounding rectangle and rectangle count, kept with it:
    // direct pixel drawing asks for them once per shaded stitch.
    QRect clipBox;
    int clipRects = 0;
    void SetClip(bool on, const QRegion& region) {
        hasClip = on;
        clip = region;
        clipBox = region.boundingRect();
        clipRects = region.rectCount();
    }
    QPoint cur{0, 0};  // logical
};

struct CDC::Impl {
    CDC* q;
    QImage* image = nullptr;
    QPaintDevice* device = nullptr;
    bool memoryDC = false;
    CBitmap defaultBitmap;
    CFont defaultFont;
    DCState s;
    std::vector<DCState> saved;
    int dpiX = 96, dpiY = 96;
    bool inPath = false;
    bool pathReady = false;
    QPainterPath path;  // device coordinates

    explicit Impl(CDC* owner) : q(owner) {
        s.pen = static_cast<CPen*>(GetStockObject(BLACK_PEN));
        s.brush = static_cast<CBrush*>(GetStockObject(WHITE_BRUSH));
        // Every device context starts with the system font, a real
        // installed face, as screen and memory contexts do on Windows.
        defaultFont.CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, DefaultFaceName());
        s.font = &defaultFont;
    }

    QImage* Target() const {
        if (memoryDC) return s.bitmap ? s.bitmap->Image() : nullptr;
        return image;
    }
    QRect TargetRect() const {
        if (QImage* img = Target()) return img->rect();
        if (device) return QRect(0, 0, device->width(), device->height());
        return QRect();
    }
    QRegion Visible() const {
        QRegion r(TargetRect());
        if (s.hasClip) r = r.intersected(s.clip);
        return r;
    }
    // Visible()'s bounding rectangle, without building the region when the
    // clip is a single rectangle: some drawing asks for it once per stitch.
    QRect VisibleBounds() const {
        if (!s.hasClip) return TargetRect();
        if (s.clipRects <= 1) return s.clipBox.intersected(TargetRect());
        return Visible().boundingRect();
    }
    bool HasTarget() const { return Target() != nullptr || device != nullptr; }

    // ---- mapping ----
    static long long RoundDiv(long long num, long long den) {
        if (den == 0) return 0;
        if (den < 0) {
            num = -num;
            den = -den;
        }
        return num >= 0 ? (num + den / 2) / den : -((-num + den / 2) / den);
    }
    static int ClampInt(long long v) { return static_cast<int>(std::clamp<long long>(v, -(1LL << 30), 1LL << 30)); }
    bool Scaled() const { return s.mapMode != MM_TEXT; }
    QPoint ToDevice(long long x, long long y) const {
        if (!Scaled())
            return QPoint(ClampInt(x - s.winOrg.x() + s.vpOrg.x()), ClampInt(y - s.winOrg.y() + s.vpOrg.y()));
        return QPoint(ClampInt(RoundDiv((x - s.winOrg.x()) * s.vpExt.width(), s.winExt.width()) + s.vpOrg.x()),
                      ClampInt(RoundDiv((y - s.winOrg.y()) * s.vpExt.height(), s.winExt.height()) + s.vpOrg.y()));
    }
    QPoint ToLogical(long long x, long long y) const {
        if (!Scaled())
            return QPoint(ClampInt(x - s.vpOrg.x() + s.winOrg.x()), ClampInt(y - s.vpOrg.y() + s.winOrg.y()));
        return QPoint(ClampInt(RoundDiv((x - s.vpOrg.x()) * s.winExt.width(), s.vpExt.width()) + s.winOrg.x()),
                      ClampInt(RoundDiv((y - s.vpOrg.y()) * s.winExt.height(), s.vpExt.height()) + s.winOrg.y()));
    }
    double ScaleX() const {
        return Scaled() ? std::fabs(double(s.vpExt.width()) / s.winExt.width()) : 1.0;
    }
    double ScaleY() const {
        return Scaled() ? std::fabs(double(s.vpExt.height()) / s.winExt.height()) : 1.0;
    }
    // Device rectangle (normalised, right/bottom exclusive) of a logical one.
    QRect DeviceRect(int l, int t, int r, int b) const {
        QPoint a = ToDevice(l, t), c = ToDevice(r, b);
        int x0 = std::min(a.x(), c.x()), x1 = std::max(a.x(), c.x());
        int y0 = std::min(a.y(), c.y()), y1 = std::max(a.y(), c.y());
        return QRect(x0, y0, x1 - x0, y1 - y0);
    }
    void AdjustIsotropic() {
        if (s.mapMode != MM_ISOTROPIC) return;
        const double sx = std::fabs(double(s.vpExt.width()) / s.winExt.width());
        const double sy = std::fabs(double(s.vpExt.height()) / s.winExt.height());
        if (sx > sy) {
            long long v = std::llround(std::fabs(double(s.winExt.width()) * sy));
            s.vpExt.setWidth(static_cast<int>(s.vpExt.width() < 0 ? -v : v));
        } else if (sy > sx) {
            long long v = std::llround(std::fabs(double(s.winExt.height()) * sx));
            s.vpExt.setHeight(static_cast<int>(s.vpExt.height() < 0 ? -v : v));
        }
        if (s.vpExt.width() == 0) s.vpExt.setWidth(1);
        if (s.vpExt.height() == 0) s.vpExt.setHeight(1);
    }

    // ---- pens and brushes ----
    bool PenVisible() const { return s.pen && s.pen->Style() != PS_NULL; }
    bool BrushVisible() const { return s.brush && s.brush->Style() != BS_NULL; }
    int PenDeviceWidth() const {
        if (!s.pen) return 1;
        int w = static_cast<int>(std::lround(s.pen->Width() * ScaleX()));
        return w < 1 ? 1 : w;
    }

    // Area a figure may touch: its bounds, widened by the pen, cut to what
    // is visible. Empty when nothing can be drawn.
    QRect WorkArea(const QRectF& bounds, int margin) const {
        QRect b = bounds.toAlignedRect().adjusted(-margin - 1, -margin - 1, margin + 2, margin + 2);
        return b.intersected(Visible().boundingRect());
    }

    // ---- rasterising (platform/gdi/dc_raster.cpp) ----
    // A one-pixel line from a to b without its end point; styled lines carry
    // their dash phase across segments.
    template <class Plot>
    static void CosmeticLine(const QRect& area, QPoint a, QPoint b, const std::vector<int>& dash, long long& phase,
                             Plot plot);
    void FillMask(gdi_detail::Mask& m, const QPainterPath& p, Qt::FillRule rule);
    // The pen's pixels along a path (device coordinates).
    void StrokeMask(gdi_detail::Mask& m, const QPainterPath& p);
    // Combines covered pixels with the destination through the raster
    // operation; pen masks use the pen colour (and the background colour for
    // gaps when opaque), brush masks the brush.
    enum class Ink { Pen, Brush, Solid };
    void Apply(const gdi_detail::Mask& m, Ink ink, COLORREF solid = 0, int rop = -1);
    // A rectangle of one colour copied onto an image target (what Apply
    // does with a full solid mask), without the mask. False when the
    // target is no image.
    bool FillSolid(const QRect& area, COLORREF color);

    // One-pixel open lines go straight to the image's scan lines, segment by
    // segment, so that long lines cost their length rather than their
    // bounding box. The clip is looked at once per figure.
    struct DirectLines {
        uchar* bits = nullptr;
        qsizetype bytesPerLine = 0;
        QRect area;
        QRegion vis;  // only when the clip is not one rectangle
        bool simple = true;
        quint32 penRgb = 0, bkRgb = 0;
        bool gapsOpaque = false;
        int rop = R2_COPYPEN;
        const std::vector<int>* dash = nullptr;
        int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;  // pixels touched
    };

    // Device points of the polyline calls, kept so that a call allocates
    // nothing once the buffer has grown.
    std::vector<QPoint> devScratch;
    // pts in device coordinates, in devScratch.
    const QPoint* DevicePoints(const POINT* pts, size_t count) {
        devScratch.resize(count);
        QPoint* out = devScratch.data();
        if (Scaled()) {
            for (size_t i = 0; i < count; ++i) out[i] = ToDevice(pts[i].x, pts[i].y);
        } else {
            // ToDevice's shift, read once: the stores could alias the state.
            const long long dx = static_cast<long long>(s.vpOrg.x()) - s.winOrg.x();
            const long long dy = static_cast<long long>(s.vpOrg.y()) - s.winOrg.y();
            for (size_t i = 0; i < count; ++i) out[i] = QPoint(ClampInt(pts[i].x + dx), ClampInt(pts[i].y + dy));
        }
        return out;
    }

    bool BeginDirect(DirectLines& t);
    static void DirectSegments(DirectLines& t, const QPoint* pts, int n, long long& phase);
    // Separate lines from pts[2k] to pts[2k + 1], each with its own dash phase.
    static void DirectPairs(DirectLines& t, const QPoint* pts, int pairs);
    // Lines of logical points, drawn as DirectSegments (stride 1: a polyline
    // of segments + 1 points) or DirectPairs (stride 2) draw them converted.
    // Solid lines on a rectangular clip without a scaling mapping read the
    // points in place instead of converting them first.
    void DirectLogical(DirectLines& t, const POINT* pts, int segments, int stride);
    void EndDirect(const DirectLines& t);
    void DirectStroke(const QPainterPath& p);

    // Whether an open figure would be drawn by DirectStroke.
    bool DrawsDirect() const { return !inPath && Target() && PenVisible() && PenDeviceWidth() <= 1; }

    // A device that is no image (a printer's page) takes figures as the
    // device's own vectors, so that a printed line stays a line at the
    // printer's resolution: with colour-copying raster operations and solid
    // brushes. False when the figure needs the raster path (an image
    // target, another raster operation or a pattern brush).
    bool DrawsVectors(bool withBrush, int rop) const {
        if (Target() || !device) return false;
        if (rop != R2_COPYPEN && rop != R2_BLACK && rop != R2_WHITE) return false;
        return !withBrush || !s.brush || s.brush->Style() == BS_SOLID || s.brush->Style() == BS_NULL;
    }
    void VectorFigure(const QPainterPath& fillPath, const QPainterPath& strokePath, bool doFill, bool doStroke,
                      Qt::FillRule rule);
    void VectorFill(const QRegion& area, COLORREF colour);

    // A figure: filled (when closed and the brush shows) and outlined.
    void DrawFigure(const QPainterPath& fillPath, const QPainterPath& strokePath, bool closed, Qt::FillRule rule);

    Qt::FillRule FillRule() const { return s.polyFill == WINDING ? Qt::WindingFill : Qt::OddEvenFill; }

    QPolygonF DevicePolygon(const POINT* pts, int count) const {
        QPolygonF poly;
        poly.reserve(count);
        for (int i = 0; i < count; ++i) poly << QPointF(ToDevice(pts[i].x, pts[i].y));
        return poly;
    }

    // Ellipse geometry: GDI's bounding box excludes right and bottom, so
    // the curve runs through the centres of the outermost pixels.
    QRectF EllipseRect(const QRect& d) const {
        return QRectF(d.left(), d.top(), std::max(0, d.width() - 1), std::max(0, d.height() - 1));
    }
    // Parametric angle (degrees) of the point where the ray from the centre
    // through p meets the ellipse (platform/gdi/dc_lines.cpp).
    static double RayAngle(const QRectF& r, QPointF p);

    // ---- fonts (platform/gdi/dc_text.cpp) ----
    QFont MakeFont() const;
    void PrepareTextPainter(QPainter& p) const;
    QPaintDevice* PaintTarget() const {
        if (QImage* img = Target()) return img;
        return device;
    }
    void Touched(const QRect& r) {
        QRect v = r.intersected(VisibleBounds());
        if (!v.isEmpty()) q->OnDrawn(RECT{v.left(), v.top(), v.right() + 1, v.bottom() + 1});
    }

    // The recorded path that a fill or stroke consumes; a path still being
    // recorded ends first. False when no path is ready (dc_shapes.cpp).
    bool TakePath(QPainterPath& out);

    // ---- block transfers (platform/gdi/dc_blit.cpp) ----
    // Copies src (already in 32-bit colour) scaled from srcRect onto the
    // device rectangle dst, with a ternary raster operation. srcMono: the
    // source is monochrome and maps to the text and background colours.
    void Blit(const QRect& dst, bool mirrorX, bool mirrorY, const QImage* src, const QRect& srcRect, DWORD rop,
              bool srcMono, COLORREF srcBk);
    // The plain same-size copy of Blit between 32-bit images; false when
    // the transfer needs the general path.
    bool CopyUnscaled(const QRect& dst, const QRect& area, bool mirrored, const QImage* src, const QRect& srcRect,
                      DWORD rop, bool srcMono);
};
