#include "platform/gdi/dc.h"

#include <climits>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRawFont>
#include <QRegion>
#include <QString>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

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
const std::vector<int>& DashPattern(int style) {
    static const std::vector<int> dash{18, 6}, dot{3, 3}, dashDot{9, 6, 3, 6},
        dashDotDot{9, 3, 3, 3, 3, 3}, solid{};
    switch (style) {
    case PS_DASH: return dash;
    case PS_DOT: return dot;
    case PS_DASHDOT: return dashDot;
    case PS_DASHDOTDOT: return dashDotDot;
    default: return solid;
    }
}

long long RoundDiv(long long num, long long den) {
    if (den == 0) return 0;
    if (den < 0) { num = -num; den = -den; }
    return num >= 0 ? (num + den / 2) / den : -((-num + den / 2) / den);
}

int ClampInt(long long v) {
    return static_cast<int>(std::clamp<long long>(v, -(1LL << 30), 1LL << 30));
}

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
// a caller without one (a tool, a test) gets one here instead of an abort.
void EnsureGuiApplication() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "stitchora";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
}

// The Qt font of a LOGFONT whose sizes are logical units that become device
// pixels through the scales sx and sy.
QFont FontFromLogFont(const LOGFONT& lf, double sx, double sy) {
    EnsureGuiApplication();
    QFont f;
    QStringList families;
    if (lf.lfFaceName[0]) families << QString::fromUtf8(lf.lfFaceName);
    families << QStringLiteral("Noto Sans CJK SC") << QStringLiteral("Noto Sans");
    f.setFamilies(families);
    f.setStyleStrategy(QFont::NoAntialias);
    f.setHintingPreference(QFont::PreferFullHinting);
    double h = lf.lfHeight == 0 ? 12.0 : std::fabs(double(lf.lfHeight)) * sy;
    if (lf.lfHeight > 0) {
        // A positive height is the cell height (ascent + descent).
        QFont probe = f;
        probe.setPixelSize(100);
        QFontMetricsF fm(probe);
        const double cell = fm.ascent() + fm.descent();
        if (cell > 0) h = h * 100.0 / cell;
    }
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(std::min(h, 1e6)))));
    f.setWeight(static_cast<QFont::Weight>(std::clamp<int>(lf.lfWeight == 0 ? FW_NORMAL : lf.lfWeight, 1, 1000)));
    f.setItalic(lf.lfItalic != 0);
    f.setUnderline(lf.lfUnderline != 0);
    f.setStrikeOut(lf.lfStrikeOut != 0);
    if (lf.lfWidth != 0) {
        QFontMetricsF fm(f);
        const double avg = fm.averageCharWidth();
        if (avg > 0) {
            int stretch = static_cast<int>(std::lround(std::min(std::fabs(lf.lfWidth) * sx * 100.0 / avg, 1e6)));
            f.setStretch(std::clamp(stretch, 1, 4000));
        }
    }
    return f;
}

QString ToQ(const char* s, int bytes) {
    if (!s) return QString();
    if (bytes < 0) bytes = static_cast<int>(std::strlen(s));
    return QString::fromUtf8(s, bytes);
}

}  // namespace

// ---- state -----------------------------------------------------------------

struct DCState {
    CPen* pen = nullptr;
    CBrush* brush = nullptr;
    CFont* font = nullptr;
    CBitmap* bitmap = nullptr;
    CPalette* palette = nullptr;
    int rop2 = R2_COPYPEN;
    int bkMode = OPAQUE;
    COLORREF bkColor = RGB(255, 255, 255);
    COLORREF textColor = RGB(0, 0, 0);
    int polyFill = ALTERNATE;
    int stretchMode = BLACKONWHITE;
    int mapMode = MM_TEXT;
    QPoint winOrg{0, 0}, vpOrg{0, 0};
    QSize winExt{1, 1}, vpExt{1, 1};
    bool hasClip = false;
    QRegion clip;  // device coordinates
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
        defaultFont.CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "");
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
    bool HasTarget() const { return Target() != nullptr || device != nullptr; }

    // ---- mapping ----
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

    // ---- rasterising into masks ----
    // A one-pixel line from a to b without its end point; styled lines carry
    // their dash phase across segments.
    template <class Plot>
    static void CosmeticLine(const QRect& area, QPoint a, QPoint b, const std::vector<int>& dash, long long& phase,
                             Plot plot) {
        const long long dx = static_cast<long long>(b.x()) - a.x(), dy = static_cast<long long>(b.y()) - a.y();
        const long long adx = std::llabs(dx), ady = std::llabs(dy);
        const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
        const long long steps = std::max(adx, ady);
        if (steps == 0) return;
        long long period = 0;
        for (int v : dash) period += v;
        // Only the steps whose major coordinate lies in the mask are visited.
        long long i0 = 0, i1 = steps - 1;
        const bool xMajor = adx >= ady;
        {
            const long long lo = xMajor ? area.left() : area.top();
            const long long hi = xMajor ? area.right() : area.bottom();
            const long long start = xMajor ? a.x() : a.y();
            const int dir = xMajor ? sx : sy;
            long long first = dir > 0 ? lo - start : start - hi;
            long long last = dir > 0 ? hi - start : start - lo;
            i0 = std::max(i0, first);
            i1 = std::min(i1, last);
        }
        for (long long i = i0; i <= i1; ++i) {
            long long x, y;
            if (xMajor) {
                x = a.x() + sx * i;
                y = a.y() + sy * ((2 * i * ady + adx) / (2 * adx));
            } else {
                y = a.y() + sy * i;
                x = a.x() + sx * ((2 * i * adx + ady) / (2 * ady));
            }
            uchar v = 255;
            if (period > 0) {
                long long ph = (phase + i) % period;
                bool on = true;
                for (int seg : dash) {
                    if (ph < seg) break;
                    ph -= seg;
                    on = !on;
                }
                v = on ? 255 : 128;
            }
            if (x >= area.left() && x <= area.right() && y >= area.top() && y <= area.bottom())
                plot(static_cast<int>(x), static_cast<int>(y), v);
        }
        phase += steps;
    }

    void FillMask(Mask& m, const QPainterPath& p, Qt::FillRule rule) {
        QPainterPath path = p;
        path.setFillRule(rule);
        QPainter painter(&m.img);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.translate(-m.area.left(), -m.area.top());
        painter.fillPath(path, QColor(255, 255, 255));
    }

    // The pen's pixels along a path (device coordinates).
    void StrokeMask(Mask& m, const QPainterPath& p) {
        const int w = PenDeviceWidth();
        if (w <= 1) {
            const std::vector<int>& dash = DashPattern(s.pen ? s.pen->Style() : PS_SOLID);
            long long phase = 0;
            for (const QPolygonF& poly : p.toSubpathPolygons()) {
                for (int i = 0; i + 1 < poly.size(); ++i)
                    CosmeticLine(m.area, poly[i].toPoint(), poly[i + 1].toPoint(), dash, phase,
                                 [&m](int x, int y, uchar v) { m.Set(x, y, v); });
                // A lone point of a figure still shows one pixel.
                if (poly.size() == 1) m.Set(poly[0].toPoint().x(), poly[0].toPoint().y(), 255);
            }
            return;
        }
        QPainterPathStroker stroker;
        stroker.setWidth(w);
        stroker.setCapStyle(Qt::RoundCap);
        stroker.setJoinStyle(Qt::RoundJoin);
        // Pixel centres lie half a pixel into the square of each pixel.
        FillMask(m, stroker.createStroke(p.translated(0.5, 0.5)), Qt::WindingFill);
    }

    // Combines covered pixels with the destination through the raster
    // operation; pen masks use the pen colour (and the background colour for
    // gaps when opaque), brush masks the brush.
    enum class Ink { Pen, Brush, Solid };
    void Apply(const Mask& m, Ink ink, COLORREF solid = 0, int rop = -1) {
        if (rop < 0) rop = s.rop2;
        const quint32 penRgb = ToRgb(s.pen ? s.pen->Color() : 0);
        const quint32 bkRgb = ToRgb(s.bkColor);
        const bool gapsOpaque = s.bkMode == OPAQUE;
        const QRegion vis = Visible().intersected(m.area);
        if (vis.isEmpty()) return;
        auto colourAt = [&](int x, int y, uchar v, quint32& out) -> bool {
            if (v == 0) return false;
            if (ink == Ink::Pen) {
                if (v < 255) {
                    if (!gapsOpaque) return false;
                    out = bkRgb;
                } else {
                    out = penRgb;
                }
            } else if (ink == Ink::Brush) {
                out = ToRgb(s.brush ? s.brush->ColorAt(x, y) : 0);
            } else {
                out = ToRgb(solid);
            }
            return true;
        };
        if (QImage* img = Target()) {
            for (const QRect& r : vis) {
                for (int y = r.top(); y <= r.bottom(); ++y) {
                    const uchar* mr = m.img.constScanLine(y - m.area.top());
                    auto* dr = reinterpret_cast<quint32*>(img->scanLine(y));
                    for (int x = r.left(); x <= r.right(); ++x) {
                        quint32 c;
                        if (!colourAt(x, y, mr[x - m.area.left()], c)) continue;
                        dr[x] = 0xFF000000u | Rop2(rop, c, dr[x] & 0xFFFFFFu);
                    }
                }
            }
        } else if (device) {
            // Non-raster targets cannot read back: the colour is copied.
            QImage layer(m.area.size(), QImage::Format_ARGB32);
            layer.fill(0);
            for (int y = 0; y < m.area.height(); ++y) {
                const uchar* mr = m.img.constScanLine(y);
                auto* lr = reinterpret_cast<quint32*>(layer.scanLine(y));
                for (int x = 0; x < m.area.width(); ++x) {
                    quint32 c;
                    if (colourAt(x + m.area.left(), y + m.area.top(), mr[x], c)) {
                        if (rop == R2_NOP) continue;
                        if (rop == R2_BLACK) c = 0;
                        if (rop == R2_WHITE) c = 0xFFFFFF;
                        lr[x] = 0xFF000000u | c;
                    }
                }
            }
            QPainter painter(device);
            painter.setClipRegion(vis);
            painter.drawImage(m.area.topLeft(), layer);
        }
        q->OnDrawn(RECT{vis.boundingRect().left(), vis.boundingRect().top(),
                        vis.boundingRect().right() + 1, vis.boundingRect().bottom() + 1});
    }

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

    bool BeginDirect(DirectLines& t) {
        QImage* img = Target();
        if (!img) return false;
        if (s.hasClip) {
            t.vis = Visible();
            if (t.vis.isEmpty()) return false;
            t.area = t.vis.boundingRect();
            t.simple = t.vis.rectCount() == 1;
        } else {
            t.area = img->rect();
            if (t.area.isEmpty()) return false;
        }
        t.bits = img->bits();
        t.bytesPerLine = img->bytesPerLine();
        t.penRgb = ToRgb(s.pen->Color());
        t.bkRgb = ToRgb(s.bkColor);
        t.gapsOpaque = s.bkMode == OPAQUE;
        t.rop = s.rop2;
        t.dash = &DashPattern(s.pen->Style());
        return true;
    }

    static void DirectSegments(DirectLines& t, const QPoint* pts, int n, long long& phase) {
        auto plot = [&t](int x, int y, uchar v) {
            if (!t.simple && !t.vis.contains(QPoint(x, y))) return;
            if (v < 255 && !t.gapsOpaque) return;
            quint32& dst = reinterpret_cast<quint32*>(t.bits + y * t.bytesPerLine)[x];
            dst = 0xFF000000u | Rop2(t.rop, v < 255 ? t.bkRgb : t.penRgb, dst & 0xFFFFFFu);
            t.left = std::min(t.left, x);
            t.right = std::max(t.right, x);
            t.top = std::min(t.top, y);
            t.bottom = std::max(t.bottom, y);
        };
        for (int i = 0; i + 1 < n; ++i) CosmeticLine(t.area, pts[i], pts[i + 1], *t.dash, phase, plot);
    }

    void EndDirect(const DirectLines& t) {
        if (t.left <= t.right) q->OnDrawn(RECT{t.left, t.top, t.right + 1, t.bottom + 1});
    }

    void DirectStroke(const QPainterPath& p) {
        DirectLines t;
        if (!BeginDirect(t)) return;
        long long phase = 0;
        for (const QPolygonF& poly : p.toSubpathPolygons()) {
            std::vector<QPoint> pts(static_cast<size_t>(poly.size()));
            for (int i = 0; i < poly.size(); ++i) pts[static_cast<size_t>(i)] = poly[i].toPoint();
            DirectSegments(t, pts.data(), static_cast<int>(pts.size()), phase);
        }
        EndDirect(t);
    }

    // Whether an open figure would be drawn by DirectStroke.
    bool DrawsDirect() const { return !inPath && Target() && PenVisible() && PenDeviceWidth() <= 1; }

    // A figure: filled (when closed and the brush shows) and outlined.
    void DrawFigure(const QPainterPath& fillPath, const QPainterPath& strokePath, bool closed, Qt::FillRule rule) {
        if (inPath) {
            path.addPath(closed ? fillPath : strokePath);
            return;
        }
        if (!HasTarget()) return;
        const bool doFill = closed && BrushVisible();
        const bool doStroke = PenVisible();
        if (!doFill && !doStroke) return;
        if (!closed && Target() && PenDeviceWidth() <= 1) {
            DirectStroke(strokePath);
            return;
        }
        QRectF bounds = strokePath.boundingRect();
        if (doFill) bounds = bounds.united(fillPath.boundingRect());
        const QRect area = WorkArea(bounds, doStroke ? PenDeviceWidth() : 0);
        if (area.isEmpty()) return;
        Mask stroke(doStroke ? area : QRect());
        if (doStroke) StrokeMask(stroke, strokePath);
        if (doFill) {
            Mask fill(area);
            FillMask(fill, fillPath, rule);
            // Each pixel is touched once: the outline wins over the interior.
            if (doStroke)
                for (int y = 0; y < area.height(); ++y) {
                    uchar* fr = fill.img.scanLine(y);
                    const uchar* sr = stroke.img.constScanLine(y);
                    for (int x = 0; x < area.width(); ++x)
                        if (sr[x]) fr[x] = 0;
                }
            Apply(fill, Ink::Brush);
        }
        if (doStroke) Apply(stroke, Ink::Pen);
    }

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
    // through p meets the ellipse.
    static double RayAngle(const QRectF& r, QPointF p) {
        const double a = r.width() / 2, b = r.height() / 2;
        const double theta = std::atan2(-(p.y() - r.center().y()), p.x() - r.center().x());
        return std::atan2(a * std::sin(theta), b * std::cos(theta)) * 180.0 / kPi;
    }

    // ---- fonts ----
    QFont MakeFont() const {
        return FontFromLogFont(s.font ? s.font->LogFont() : defaultFont.LogFont(), ScaleX(), ScaleY());
    }

    void PrepareTextPainter(QPainter& p) const {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setRenderHint(QPainter::TextAntialiasing, false);
        p.setClipRegion(Visible());
        p.setFont(MakeFont());
        p.setPen(QColor(GetRValue(s.textColor), GetGValue(s.textColor), GetBValue(s.textColor)));
    }
    QPaintDevice* PaintTarget() const {
        if (QImage* img = Target()) return img;
        return device;
    }
    void Touched(const QRect& r) {
        QRect v = r.intersected(Visible().boundingRect());
        if (!v.isEmpty()) q->OnDrawn(RECT{v.left(), v.top(), v.right() + 1, v.bottom() + 1});
    }

    // ---- block transfers ----
    // Copies src (already in 32-bit colour) scaled from srcRect onto the
    // device rectangle dst, with a ternary raster operation. srcMono: the
    // source is monochrome and maps to the text and background colours.
    void Blit(const QRect& dst, bool mirrorX, bool mirrorY, const QImage* src, const QRect& srcRect,
              DWORD rop, bool srcMono, COLORREF srcBk) {
        QImage* img = Target();
        if (!img && !device) return;
        const QRect area = dst.intersected(Visible().boundingRect());
        if (area.isEmpty()) return;
        const bool useSrc = RopUsesSource(rop);
        if (useSrc && (!src || srcRect.isEmpty())) return;
        QImage srcCopy;
        if (useSrc) srcCopy = src->copy(srcRect);  // the source may be this target
        QImage* out = img;
        QImage layer;
        if (!img) {
            layer = QImage(area.size(), QImage::Format_RGB32);
            layer.fill(0xFFFFFFFFu);
        }
        const bool dstMono = memoryDC && s.bitmap && s.bitmap->IsMonochrome();
        const QRegion vis = Visible().intersected(area);
        for (const QRect& r : vis) {
            for (int y = r.top(); y <= r.bottom(); ++y) {
                quint32* dr = img ? reinterpret_cast<quint32*>(out->scanLine(y))
                                  : reinterpret_cast<quint32*>(layer.scanLine(y - area.top())) - area.left();
                int sy = 0;
                const quint32* sr = nullptr;
                if (useSrc) {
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
                        if (srcMono && !dstMono)
                            sp = sp ? ToRgb(s.bkColor) : ToRgb(s.textColor);
                        else if (dstMono && !srcMono)
                            sp = sp == ToRgb(srcBk) ? 0xFFFFFFu : 0;
                    }
                    const quint32 pp = ToRgb(s.brush ? s.brush->ColorAt(x, y) : 0);
                    quint32 v = Rop3(rop, pp, sp, dr[x] & 0xFFFFFFu);
                    // A monochrome bitmap keeps only black and white.
                    if (dstMono) v = (((v >> 16) & 0xFF) + ((v >> 8) & 0xFF) + (v & 0xFF)) >= 3 * 128 ? 0xFFFFFFu : 0;
                    dr[x] = 0xFF000000u | v;
                }
            }
        }
        if (!img) {
            QPainter painter(device);
            painter.setClipRegion(vis);
            painter.drawImage(area.topLeft(), layer);
        }
        Touched(area);
    }
};

// ---- construction and target ---------------------------------------------

CDC::CDC() : d(std::make_unique<Impl>(this)) {}
CDC::~CDC() = default;

void CDC::AttachImage(QImage* image) {
    if (image && !image->isNull() && image->format() != QImage::Format_RGB32 &&
        image->format() != QImage::Format_ARGB32)
        *image = image->convertToFormat(QImage::Format_RGB32);
    d->image = image;
    d->device = nullptr;
    d->memoryDC = false;
}

void CDC::AttachDevice(QPaintDevice* device) {
    d->device = device;
    d->image = nullptr;
    d->memoryDC = false;
}

QImage* CDC::GetImage() const { return d->Target(); }
QPaintDevice* CDC::GetDevice() const { return d->device; }

BOOL CDC::CreateCompatibleDC(CDC* dc) {
    d->image = nullptr;
    d->device = nullptr;
    d->memoryDC = true;
    if (!d->defaultBitmap.IsValid()) d->defaultBitmap.CreateBitmap(1, 1, 1, 1, nullptr);
    d->s.bitmap = &d->defaultBitmap;
    if (dc) SetDeviceResolution(dc->GetDeviceCaps(LOGPIXELSX), dc->GetDeviceCaps(LOGPIXELSY));
    return TRUE;
}

BOOL CDC::DeleteDC() {
    d->image = nullptr;
    d->device = nullptr;
    d->memoryDC = false;
    d->s.bitmap = nullptr;
    d->saved.clear();
    return TRUE;
}

// ---- objects ---------------------------------------------------------------

CPen* CDC::SelectObject(CPen* pen) {
    if (!pen || !pen->IsValid()) return nullptr;
    CPen* old = d->s.pen;
    d->s.pen = pen;
    return old;
}

CBrush* CDC::SelectObject(CBrush* brush) {
    if (!brush || !brush->IsValid()) return nullptr;
    CBrush* old = d->s.brush;
    d->s.brush = brush;
    return old;
}

CFont* CDC::SelectObject(CFont* font) {
    if (!font || !font->IsValid()) return nullptr;
    CFont* old = d->s.font;
    d->s.font = font;
    return old;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
    // Only memory DCs hold a bitmap.
    if (!d->memoryDC || !bitmap || !bitmap->IsValid() || !bitmap->Image()) return nullptr;
    CBitmap* old = d->s.bitmap;
    d->s.bitmap = bitmap;
    return old;
}

int CDC::SelectObject(CRgn* rgn) { return SelectClipRgn(rgn); }

CGdiObject* CDC::SelectStockObject(int index) {
    CGdiObject* obj = GetStockObject(index);
    if (auto* pen = dynamic_cast<CPen*>(obj)) return SelectObject(pen);
    if (auto* brush = dynamic_cast<CBrush*>(obj)) return SelectObject(brush);
    return nullptr;
}

CPen* CDC::GetCurrentPen() const { return d->s.pen; }
CBrush* CDC::GetCurrentBrush() const { return d->s.brush; }
CFont* CDC::GetCurrentFont() const { return d->s.font; }
CBitmap* CDC::GetCurrentBitmap() const { return d->memoryDC ? d->s.bitmap : nullptr; }

CPalette* CDC::SelectPalette(CPalette* palette, BOOL) {
    CPalette* old = d->s.palette;
    d->s.palette = palette;
    return old;
}
CPalette* CDC::GetCurrentPalette() const { return d->s.palette; }
// True colour: nothing to map.
UINT CDC::RealizePalette() { return 0; }

// ---- attributes --------------------------------------------------------------

int CDC::SetROP2(int mode) {
    if (mode < R2_BLACK || mode > R2_WHITE) return 0;
    int old = d->s.rop2;
    d->s.rop2 = mode;
    return old;
}
int CDC::GetROP2() const { return d->s.rop2; }
int CDC::SetBkMode(int mode) {
    if (mode != TRANSPARENT && mode != OPAQUE) return 0;
    int old = d->s.bkMode;
    d->s.bkMode = mode;
    return old;
}
int CDC::GetBkMode() const { return d->s.bkMode; }
COLORREF CDC::SetBkColor(COLORREF c) { COLORREF o = d->s.bkColor; d->s.bkColor = c & 0xFFFFFF; return o; }
COLORREF CDC::GetBkColor() const { return d->s.bkColor; }
COLORREF CDC::SetTextColor(COLORREF c) { COLORREF o = d->s.textColor; d->s.textColor = c & 0xFFFFFF; return o; }
COLORREF CDC::GetTextColor() const { return d->s.textColor; }
int CDC::SetPolyFillMode(int mode) {
    if (mode != ALTERNATE && mode != WINDING) return 0;
    int old = d->s.polyFill;
    d->s.polyFill = mode;
    return old;
}
int CDC::GetPolyFillMode() const { return d->s.polyFill; }
int CDC::SetStretchBltMode(int mode) { int o = d->s.stretchMode; d->s.stretchMode = mode; return o; }
int CDC::GetStretchBltMode() const { return d->s.stretchMode; }

void CDC::SetDeviceResolution(int dpiX, int dpiY) {
    if (dpiX > 0) d->dpiX = dpiX;
    if (dpiY > 0) d->dpiY = dpiY;
}

int CDC::GetDeviceCaps(int index) const {
    const QRect r = d->TargetRect();
    switch (index) {
    case LOGPIXELSX: return d->dpiX;
    case LOGPIXELSY: return d->dpiY;
    case HORZRES: return r.width();
    case VERTRES: return r.height();
    case HORZSIZE: return static_cast<int>(std::lround(r.width() * 25.4 / d->dpiX));
    case VERTSIZE: return static_cast<int>(std::lround(r.height() * 25.4 / d->dpiY));
    case BITSPIXEL: return (d->memoryDC && d->s.bitmap && d->s.bitmap->IsMonochrome()) ? 1 : 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    default: return 0;
    }
}

// ---- mapping -------------------------------------------------------------------

int CDC::SetMapMode(int mode) {
    if (mode != MM_TEXT && mode != MM_ISOTROPIC && mode != MM_ANISOTROPIC) return 0;
    int old = d->s.mapMode;
    d->s.mapMode = mode;
    if (mode == MM_TEXT) {
        d->s.winExt = QSize(1, 1);
        d->s.vpExt = QSize(1, 1);
    }
    d->AdjustIsotropic();
    return old;
}
int CDC::GetMapMode() const { return d->s.mapMode; }

CSize CDC::SetWindowExt(int cx, int cy) {
    CSize old(d->s.winExt.width(), d->s.winExt.height());
    if (d->s.mapMode == MM_TEXT || cx == 0 || cy == 0) return old;
    d->s.winExt = QSize(cx, cy);
    d->AdjustIsotropic();
    return old;
}
CSize CDC::GetWindowExt() const { return CSize(d->s.winExt.width(), d->s.winExt.height()); }

CSize CDC::SetViewportExt(int cx, int cy) {
    CSize old(d->s.vpExt.width(), d->s.vpExt.height());
    if (d->s.mapMode == MM_TEXT || cx == 0 || cy == 0) return old;
    d->s.vpExt = QSize(cx, cy);
    d->AdjustIsotropic();
    return old;
}
CSize CDC::GetViewportExt() const { return CSize(d->s.vpExt.width(), d->s.vpExt.height()); }

CPoint CDC::SetWindowOrg(int x, int y) {
    CPoint old(d->s.winOrg.x(), d->s.winOrg.y());
    d->s.winOrg = QPoint(x, y);
    return old;
}
CPoint CDC::GetWindowOrg() const { return CPoint(d->s.winOrg.x(), d->s.winOrg.y()); }
CPoint CDC::SetViewportOrg(int x, int y) {
    CPoint old(d->s.vpOrg.x(), d->s.vpOrg.y());
    d->s.vpOrg = QPoint(x, y);
    return old;
}
CPoint CDC::GetViewportOrg() const { return CPoint(d->s.vpOrg.x(), d->s.vpOrg.y()); }
CPoint CDC::OffsetViewportOrg(int dx, int dy) {
    CPoint old = GetViewportOrg();
    d->s.vpOrg += QPoint(dx, dy);
    return old;
}
CPoint CDC::OffsetWindowOrg(int dx, int dy) {
    CPoint old = GetWindowOrg();
    d->s.winOrg += QPoint(dx, dy);
    return old;
}

void CDC::LPtoDP(POINT* pts, int count) const {
    for (int i = 0; pts && i < count; ++i) {
        QPoint p = d->ToDevice(pts[i].x, pts[i].y);
        pts[i] = POINT{p.x(), p.y()};
    }
}
void CDC::LPtoDP(RECT* rc) const { LPtoDP(reinterpret_cast<POINT*>(rc), 2); }
void CDC::DPtoLP(POINT* pts, int count) const {
    for (int i = 0; pts && i < count; ++i) {
        QPoint p = d->ToLogical(pts[i].x, pts[i].y);
        pts[i] = POINT{p.x(), p.y()};
    }
}
void CDC::DPtoLP(RECT* rc) const { DPtoLP(reinterpret_cast<POINT*>(rc), 2); }

// ---- recording -----------------------------------------------------------------

void CDC::Log(const char* name, std::initializer_list<long long> args, const char* text) {
    if (!m_pLog) return;
    GdiCall c;
    c.name = name;
    c.args.assign(args.begin(), args.end());
    if (text) c.text = text;
    if (d->s.pen) {
        c.penStyle = d->s.pen->Style();
        c.penWidth = d->s.pen->Width();
        c.penColor = d->s.pen->Color();
    }
    if (d->s.brush) {
        c.brushStyle = d->s.brush->Style();
        c.brushColor = d->s.brush->Color();
    }
    c.rop2 = d->s.rop2;
    m_pLog->push_back(std::move(c));
}

std::string GdiCall::ToString(bool withState) const {
    std::string s = name + "(";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) s += ",";
        s += std::to_string(args[i]);
    }
    if (!text.empty()) {
        if (!args.empty()) s += ",";
        s += "\"" + text + "\"";
    }
    s += ")";
    if (withState) {
        char buf[96];
        std::snprintf(buf, sizeof buf, " pen=%d/%d/#%06x brush=%d/#%06x rop=%d", penStyle, penWidth,
                      static_cast<unsigned>(ToRgb(penColor)), brushStyle,
                      static_cast<unsigned>(ToRgb(brushColor)), rop2);
        s += buf;
    }
    return s;
}

CRecordingDC::CRecordingDC(int width, int height, COLORREF background)
    : m_pImage(std::make_unique<QImage>(std::max(1, width), std::max(1, height), QImage::Format_RGB32)) {
    m_pImage->fill(QColor(GetRValue(background), GetGValue(background), GetBValue(background)));
    AttachImage(m_pImage.get());
    SetCallLog(&m_calls);
}

CRecordingDC::~CRecordingDC() { SetCallLog(nullptr); }

std::vector<std::string> CRecordingDC::CallStrings(bool withState) const {
    std::vector<std::string> out;
    out.reserve(m_calls.size());
    for (const GdiCall& c : m_calls) out.push_back(c.ToString(withState));
    return out;
}

// ---- lines and figures ---------------------------------------------------------

CPoint CDC::MoveTo(int x, int y) {
    Log("MoveTo", {x, y});
    CPoint old(d->s.cur.x(), d->s.cur.y());
    d->s.cur = QPoint(x, y);
    if (d->inPath) d->path.moveTo(d->ToDevice(x, y));
    return old;
}

CPoint CDC::GetCurrentPosition() const { return CPoint(d->s.cur.x(), d->s.cur.y()); }

BOOL CDC::LineTo(int x, int y) {
    Log("LineTo", {x, y});
    const QPoint a = d->ToDevice(d->s.cur.x(), d->s.cur.y()), b = d->ToDevice(x, y);
    d->s.cur = QPoint(x, y);
    if (d->inPath) {
        if (d->path.elementCount() == 0 || d->path.currentPosition() != QPointF(a)) d->path.moveTo(a);
        d->path.lineTo(b);
        return TRUE;
    }
    if (d->DrawsDirect()) {
        // The common case of stitch drawing: no path, no mask.
        Impl::DirectLines t;
        if (d->BeginDirect(t)) {
            const QPoint pts[2] = {a, b};
            long long phase = 0;
            Impl::DirectSegments(t, pts, 2, phase);
            d->EndDirect(t);
        }
        return TRUE;
    }
    QPainterPath p(a);
    p.lineTo(b);
    d->DrawFigure(p, p, false, Qt::OddEvenFill);
    return TRUE;
}

bool CDC::DrawsThinSolidLines() const {
    return d->s.pen && d->s.pen->Style() == PS_SOLID && d->PenDeviceWidth() <= 1;
}

BOOL CDC::Polyline(const POINT* pts, int count) {
    if (!pts || count < 2) return FALSE;
    if (m_pLog) {
        Log("Polyline", {count});
        for (int i = 0; i < count; ++i) m_pLog->back().args.insert(m_pLog->back().args.end(), {pts[i].x, pts[i].y});
    }
    if (d->DrawsDirect()) {
        Impl::DirectLines t;
        if (d->BeginDirect(t)) {
            std::vector<QPoint> dev(static_cast<size_t>(count));
            for (int i = 0; i < count; ++i) dev[static_cast<size_t>(i)] = d->ToDevice(pts[i].x, pts[i].y);
            long long phase = 0;
            Impl::DirectSegments(t, dev.data(), count, phase);
            d->EndDirect(t);
        }
        return TRUE;
    }
    QPainterPath p;
    p.addPolygon(d->DevicePolygon(pts, count));
    if (d->inPath) {
        d->path.addPath(p);
        return TRUE;
    }
    d->DrawFigure(p, p, false, Qt::OddEvenFill);
    return TRUE;
}

namespace {
// Bezier pieces from start through groups of three device points. Stroking
// flattens them into line pieces, so the curve leaves out its last end point
// as every line does.
QPainterPath BezierPath(const QPoint& start, const QPolygonF& pts) {
    QPainterPath p{QPointF(start)};
    for (int i = 0; i + 2 < pts.size(); i += 3) p.cubicTo(pts[i], pts[i + 1], pts[i + 2]);
    return p;
}
}  // namespace

BOOL CDC::PolyBezier(const POINT* pts, int count) {
    if (!pts || count < 4 || (count - 1) % 3 != 0) return FALSE;
    if (m_pLog) {
        Log("PolyBezier", {count});
        for (int i = 0; i < count; ++i) m_pLog->back().args.insert(m_pLog->back().args.end(), {pts[i].x, pts[i].y});
    }
    const QPolygonF dev = d->DevicePolygon(pts + 1, count - 1);
    const QPainterPath p = BezierPath(d->ToDevice(pts[0].x, pts[0].y), dev);
    if (d->inPath) {
        d->path.addPath(p);
        return TRUE;
    }
    d->DrawFigure(p, p, false, Qt::OddEvenFill);
    return TRUE;
}

BOOL CDC::PolyBezierTo(const POINT* pts, int count) {
    if (!pts || count < 3 || count % 3 != 0) return FALSE;
    if (m_pLog) {
        Log("PolyBezierTo", {count});
        for (int i = 0; i < count; ++i) m_pLog->back().args.insert(m_pLog->back().args.end(), {pts[i].x, pts[i].y});
    }
    const QPoint a = d->ToDevice(d->s.cur.x(), d->s.cur.y());
    const QPolygonF dev = d->DevicePolygon(pts, count);
    d->s.cur = QPoint(pts[count - 1].x, pts[count - 1].y);
    if (d->inPath) {
        if (d->path.elementCount() == 0 || d->path.currentPosition() != QPointF(a)) d->path.moveTo(a);
        for (int i = 0; i + 2 < dev.size(); i += 3) d->path.cubicTo(dev[i], dev[i + 1], dev[i + 2]);
        return TRUE;
    }
    const QPainterPath p = BezierPath(a, dev);
    d->DrawFigure(p, p, false, Qt::OddEvenFill);
    return TRUE;
}

BOOL CDC::Polygon(const POINT* pts, int count) {
    if (!pts || count < 2) return FALSE;
    return PolyPolygon(pts, &count, 1);
}

BOOL CDC::PolyPolygon(const POINT* pts, const int* counts, int polyCount) {
    if (!pts || !counts || polyCount <= 0) return FALSE;
    for (int i = 0; i < polyCount; ++i)
        if (counts[i] < 2) return FALSE;
    if (m_pLog) {
        if (polyCount == 1) {
            Log("Polygon", {counts[0]});
        } else {
            Log("PolyPolygon", {polyCount});
            for (int i = 0; i < polyCount; ++i) m_pLog->back().args.push_back(counts[i]);
        }
        int total = 0;
        for (int i = 0; i < polyCount; ++i) total += counts[i];
        for (int i = 0; i < total; ++i) m_pLog->back().args.insert(m_pLog->back().args.end(), {pts[i].x, pts[i].y});
    }
    QPainterPath p;
    const POINT* cur = pts;
    for (int i = 0; i < polyCount; ++i) {
        QPolygonF poly = d->DevicePolygon(cur, counts[i]);
        poly << poly.front();
        p.addPolygon(poly);
        p.closeSubpath();
        cur += counts[i];
    }
    d->DrawFigure(p, p, true, d->FillRule());
    return TRUE;
}

BOOL CDC::Rectangle(int l, int t, int r, int b) {
    Log("Rectangle", {l, t, r, b});
    const QRect dr = d->DeviceRect(l, t, r, b);
    if (d->inPath) {
        d->path.addRect(QRectF(dr));
        return TRUE;
    }
    // Pen along the outermost pixels; the interior is one pixel narrower
    // than the rectangle on the right and bottom, as without a pen.
    QPainterPath fill;
    fill.addRect(QRectF(dr.left(), dr.top(), std::max(0, dr.width() - 1), std::max(0, dr.height() - 1)));
    QPainterPath stroke;
    if (dr.width() > 0 && dr.height() > 0) {
        QPolygonF ring;
        const double x1 = dr.left() + dr.width() - 1, y1 = dr.top() + dr.height() - 1;
        ring << QPointF(dr.left(), dr.top()) << QPointF(x1, dr.top()) << QPointF(x1, y1)
             << QPointF(dr.left(), y1) << QPointF(dr.left(), dr.top());
        stroke.addPolygon(ring);
        if (ring[0] == ring[2]) stroke = QPainterPath(ring[0]), stroke.lineTo(ring[0].x() + 1, ring[0].y());
    }
    d->DrawFigure(fill, stroke, true, Qt::OddEvenFill);
    return TRUE;
}

BOOL CDC::Ellipse(int l, int t, int r, int b) {
    Log("Ellipse", {l, t, r, b});
    const QRect dr = d->DeviceRect(l, t, r, b);
    QPainterPath p;
    p.addEllipse(d->EllipseRect(dr));
    d->DrawFigure(p, p, true, Qt::OddEvenFill);
    return TRUE;
}

namespace {
enum class ArcKind { Arc, Pie, Chord };
}

static void ArcFigure(CDC::Impl* d, ArcKind kind, int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
    const QRectF er = d->EllipseRect(d->DeviceRect(l, t, r, b));
    const QPointF p1(d->ToDevice(x1, y1)), p2(d->ToDevice(x2, y2));
    const double a1 = CDC::Impl::RayAngle(er, p1);
    double sweep = CDC::Impl::RayAngle(er, p2) - a1;
    // Counter-clockwise on screen; equal rays give the whole ellipse.
    while (sweep <= 0) sweep += 360.0;
    QPainterPath p;
    p.arcMoveTo(er, a1);
    p.arcTo(er, a1, sweep);
    QPainterPath closed = p;
    if (kind == ArcKind::Pie) {
        closed.lineTo(er.center());
        closed.closeSubpath();
    } else if (kind == ArcKind::Chord) {
        closed.closeSubpath();
    }
    d->DrawFigure(closed, kind == ArcKind::Arc ? p : closed, kind != ArcKind::Arc, Qt::OddEvenFill);
}

BOOL CDC::Arc(int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
    Log("Arc", {l, t, r, b, x1, y1, x2, y2});
    ArcFigure(d.get(), ArcKind::Arc, l, t, r, b, x1, y1, x2, y2);
    return TRUE;
}
BOOL CDC::Pie(int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
    Log("Pie", {l, t, r, b, x1, y1, x2, y2});
    ArcFigure(d.get(), ArcKind::Pie, l, t, r, b, x1, y1, x2, y2);
    return TRUE;
}
BOOL CDC::Chord(int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
    Log("Chord", {l, t, r, b, x1, y1, x2, y2});
    ArcFigure(d.get(), ArcKind::Chord, l, t, r, b, x1, y1, x2, y2);
    return TRUE;
}

void CDC::FillSolidRect(const RECT* rc, COLORREF color) {
    if (!rc) return;
    Log("FillSolidRect", {rc->left, rc->top, rc->right, rc->bottom, static_cast<long long>(color)});
    // Copies the colour regardless of the raster operation.
    const QRect area = d->DeviceRect(rc->left, rc->top, rc->right, rc->bottom).intersected(d->Visible().boundingRect());
    if (area.isEmpty()) return;
    Mask m(area);
    m.img.fill(255);
    d->Apply(m, Impl::Ink::Solid, color, R2_COPYPEN);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
    RECT rc{x, y, x + cx, y + cy};
    FillSolidRect(&rc, color);
}

void CDC::FillRect(const RECT* rc, CBrush* brush) {
    if (!rc || !brush || !brush->IsValid()) return;
    Log("FillRect", {rc->left, rc->top, rc->right, rc->bottom});
    if (brush->Style() == BS_NULL) return;
    const QRect area = d->DeviceRect(rc->left, rc->top, rc->right, rc->bottom).intersected(d->Visible().boundingRect());
    if (area.isEmpty()) return;
    CBrush* old = d->s.brush;
    d->s.brush = brush;
    Mask m(area);
    m.img.fill(255);
    d->Apply(m, Impl::Ink::Brush, 0, R2_COPYPEN);
    d->s.brush = old;
}

void CDC::FrameRect(const RECT* rc, CBrush* brush) {
    if (!rc || !brush || !brush->IsValid()) return;
    Log("FrameRect", {rc->left, rc->top, rc->right, rc->bottom});
    const QRect dr = d->DeviceRect(rc->left, rc->top, rc->right, rc->bottom);
    const QRect area = dr.intersected(d->Visible().boundingRect());
    if (area.isEmpty() || brush->Style() == BS_NULL) return;
    CBrush* old = d->s.brush;
    d->s.brush = brush;
    Mask m(area);
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (x == dr.left() || x == dr.right() || y == dr.top() || y == dr.bottom()) m.Set(x, y, 255);
    d->Apply(m, Impl::Ink::Brush, 0, R2_COPYPEN);
    d->s.brush = old;
}

void CDC::InvertRect(const RECT* rc) {
    if (!rc) return;
    Log("InvertRect", {rc->left, rc->top, rc->right, rc->bottom});
    const QRect area = d->DeviceRect(rc->left, rc->top, rc->right, rc->bottom).intersected(d->Visible().boundingRect());
    if (area.isEmpty()) return;
    Mask m(area);
    m.img.fill(255);
    d->Apply(m, Impl::Ink::Solid, 0, R2_NOT);
}

COLORREF CDC::SetPixel(int x, int y, COLORREF color) {
    Log("SetPixel", {x, y, static_cast<long long>(color)});
    const QPoint p = d->ToDevice(x, y);
    if (!d->Visible().contains(p)) return CLR_INVALID;
    Mask m(QRect(p, QSize(1, 1)));
    m.img.fill(255);
    d->Apply(m, Impl::Ink::Solid, color, R2_COPYPEN);
    return color & 0xFFFFFF;
}

COLORREF CDC::GetPixel(int x, int y) const {
    const QPoint p = d->ToDevice(x, y);
    QImage* img = d->Target();
    if (!img || !d->Visible().contains(p)) return CLR_INVALID;
    return ToColorRef(img->pixel(p));
}

// ---- block transfers -------------------------------------------------------------

BOOL CDC::BitBlt(int x, int y, int w, int h, CDC* src, int xs, int ys, DWORD rop) {
    Log("BitBlt", {x, y, w, h, xs, ys, static_cast<long long>(rop)});
    std::vector<GdiCall>* log = m_pLog;
    m_pLog = nullptr;
    const BOOL ok = StretchBlt(x, y, w, h, src, xs, ys, w, h, rop);
    m_pLog = log;
    return ok;
}

BOOL CDC::StretchBlt(int x, int y, int w, int h, CDC* src, int xs, int ys, int ws, int hs, DWORD rop) {
    Log("StretchBlt", {x, y, w, h, xs, ys, ws, hs, static_cast<long long>(rop)});
    const QPoint a = d->ToDevice(x, y), b = d->ToDevice(static_cast<long long>(x) + w, static_cast<long long>(y) + h);
    if (a.x() == b.x() || a.y() == b.y()) return FALSE;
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
    if (sb.x() < sa.x()) mirrorX = !mirrorX;
    if (sb.y() < sa.y()) mirrorY = !mirrorY;
    QRect srect(QPoint(std::min(sa.x(), sb.x()), std::min(sa.y(), sb.y())),
                QPoint(std::max(sa.x(), sb.x()) - 1, std::max(sa.y(), sb.y()) - 1));
    // Parts of the source outside its bitmap are left out of the copy.
    const QRect inside = srect.intersected(simg->rect());
    if (inside.isEmpty()) return FALSE;
    QRect dstIn = dst;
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
    const long long rows = std::llabs(static_cast<long long>(hdr.biHeight));
    QImage img;
    if (!DibToImage(hdr, info->bmiColors, static_cast<const BYTE*>(bits),
                    DibRowBytes(hdr.biWidth, hdr.biBitCount) * static_cast<size_t>(rows), img))
        return 0;
    // For bottom-up bitmaps the source y counts from the bottom row.
    const int top = hdr.biHeight > 0 ? static_cast<int>(rows) - ys - hs : ys;
    CDC mem;
    CBitmap bm;
    if (!bm.CreateFromImage(img)) return 0;
    mem.CreateCompatibleDC(this);
    mem.SelectObject(&bm);
    std::vector<GdiCall>* log = m_pLog;
    m_pLog = nullptr;
    BOOL ok = StretchBlt(x, y, w, h, &mem, xs, top, ws, hs, rop);
    m_pLog = log;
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
    const QPoint dp = d->ToDevice(x, y);
    SetMapMode(MM_TEXT);
    SetWindowOrg(0, 0);
    SetViewportOrg(0, 0);
    BOOL ok = StretchBlt(dp.x(), dp.y(), static_cast<int>(w), static_cast<int>(h), &mem, xs, top,
                         static_cast<int>(w), static_cast<int>(h), SRCCOPY);
    m_pLog = log;
    return ok ? static_cast<int>(scanLines) : 0;
}

// ---- text ----------------------------------------------------------------------

BOOL CDC::TextOut(int x, int y, const CString& text) { return TextOut(x, y, text.c_str(), text.GetLength()); }

BOOL CDC::TextOut(int x, int y, const char* text, int bytes) {
    const QString s = ToQ(text, bytes);
    Log("TextOut", {x, y}, s.toUtf8().constData());
    QPaintDevice* target = d->PaintTarget();
    if (!target || s.isEmpty()) return target != nullptr;
    const QPoint p = d->ToDevice(x, y);
    QPainter painter(target);
    d->PrepareTextPainter(painter);
    const QFontMetrics fm(painter.font());
    const LOGFONT& lf = d->s.font ? d->s.font->LogFont() : d->defaultFont.LogFont();
    painter.translate(p);
    if (lf.lfEscapement != 0) painter.rotate(-lf.lfEscapement / 10.0);
    const QRect cell(0, 0, fm.horizontalAdvance(s), fm.height());
    if (d->s.bkMode == OPAQUE)
        painter.fillRect(cell, QColor(GetRValue(d->s.bkColor), GetGValue(d->s.bkColor), GetBValue(d->s.bkColor)));
    painter.drawText(QPoint(0, fm.ascent()), s);
    d->Touched(painter.transform().mapRect(cell).adjusted(-2, -2, 2, 2));
    return TRUE;
}

int CDC::DrawText(const CString& text, RECT* rc, UINT format) {
    return DrawText(text.c_str(), text.GetLength(), rc, format);
}

int CDC::DrawText(const char* text, int bytes, RECT* rc, UINT format) {
    if (!rc) return 0;
    QString s = ToQ(text, bytes);
    Log("DrawText", {rc->left, rc->top, rc->right, rc->bottom, format}, s.toUtf8().constData());
    const QFont font = d->MakeFont();
    const QFontMetrics fm(font);
    int flags = 0;
    if (format & DT_CENTER) flags |= Qt::AlignHCenter;
    else if (format & DT_RIGHT) flags |= Qt::AlignRight;
    else flags |= Qt::AlignLeft;
    if ((format & DT_SINGLELINE) && (format & DT_VCENTER)) flags |= Qt::AlignVCenter;
    else if ((format & DT_SINGLELINE) && (format & DT_BOTTOM)) flags |= Qt::AlignBottom;
    else flags |= Qt::AlignTop;
    if (format & DT_SINGLELINE) flags |= Qt::TextSingleLine;
    else if (format & DT_WORDBREAK) flags |= Qt::TextWordWrap;
    if (format & DT_EXPANDTABS) flags |= Qt::TextExpandTabs;
    if (!(format & DT_NOPREFIX)) flags |= Qt::TextShowMnemonic;
    if (format & DT_SINGLELINE) s.replace(QLatin1Char('\n'), QLatin1Char(' ')).remove(QLatin1Char('\r'));

    const QRect dr = d->DeviceRect(rc->left, rc->top, rc->right, rc->bottom);
    if (format & DT_CALCRECT) {
        const bool wrap = (format & DT_WORDBREAK) && !(format & DT_SINGLELINE);
        const QRect limit(dr.left(), dr.top(), wrap ? std::max(1, dr.width()) : 1 << 20, 1 << 20);
        QRect br = fm.boundingRect(limit, flags & ~(Qt::AlignHCenter | Qt::AlignRight | Qt::AlignVCenter | Qt::AlignBottom),
                                   s.isEmpty() ? QStringLiteral(" ") : s);
        const int width = s.isEmpty() ? 0 : br.width();
        const int height = br.height();
        // Back to logical units of the same direction as the given rectangle.
        const double sx = d->ScaleX(), sy = d->ScaleY();
        rc->right = rc->left + static_cast<LONG>(std::lround(width / sx));
        rc->bottom = rc->top + static_cast<LONG>(std::lround(height / sy));
        return static_cast<int>(std::lround(height / sy));
    }
    QPaintDevice* target = d->PaintTarget();
    QRect br = fm.boundingRect(dr, flags, s);
    if (!target) return br.height();
    QString shown = s;
    if ((format & DT_END_ELLIPSIS) && (format & DT_SINGLELINE)) shown = fm.elidedText(s, Qt::ElideRight, dr.width());
    QPainter painter(target);
    d->PrepareTextPainter(painter);
    if (!(format & DT_NOCLIP)) painter.setClipRegion(d->Visible().intersected(dr));
    if (d->s.bkMode == OPAQUE)
        painter.fillRect(br.intersected((format & DT_NOCLIP) ? br : dr),
                         QColor(GetRValue(d->s.bkColor), GetGValue(d->s.bkColor), GetBValue(d->s.bkColor)));
    painter.drawText(dr, flags | ((format & DT_NOCLIP) ? Qt::TextDontClip : 0), shown);
    d->Touched((format & DT_NOCLIP) ? br.united(dr) : dr);
    return static_cast<int>(std::lround(br.height() / d->ScaleY()));
}

CSize CDC::GetTextExtent(const CString& text) const { return GetTextExtent(text.c_str(), text.GetLength()); }

CSize CDC::GetTextExtent(const char* text, int bytes) const {
    const QFontMetrics fm(d->MakeFont());
    const QString s = ToQ(text, bytes);
    return CSize(static_cast<int>(std::lround(fm.horizontalAdvance(s) / d->ScaleX())),
                 static_cast<int>(std::lround(fm.height() / d->ScaleY())));
}

// ---- regions ---------------------------------------------------------------------

BOOL CDC::FillRgn(CRgn* rgn, CBrush* brush) {
    if (!rgn || !brush || !brush->IsValid()) return FALSE;
    Log("FillRgn", {});
    if (brush->Style() == BS_NULL) return TRUE;
    const QRegion r = rgn->Region().intersected(d->Visible());
    if (r.isEmpty()) return TRUE;
    Mask m(r.boundingRect());
    for (const QRect& rr : r)
        for (int y = rr.top(); y <= rr.bottom(); ++y)
            std::memset(m.Row(y) + (rr.left() - m.area.left()), 255, static_cast<size_t>(rr.width()));
    CBrush* old = d->s.brush;
    d->s.brush = brush;
    d->Apply(m, Impl::Ink::Brush);
    d->s.brush = old;
    return TRUE;
}

BOOL CDC::PaintRgn(CRgn* rgn) { return d->s.brush ? FillRgn(rgn, d->s.brush) : FALSE; }

BOOL CDC::InvertRgn(CRgn* rgn) {
    if (!rgn) return FALSE;
    CSaveDCGuard guard(this);
    SetROP2(R2_NOT);
    return FillRgn(rgn, static_cast<CBrush*>(GetStockObject(BLACK_BRUSH)));
}

BOOL CDC::FrameRgn(CRgn* rgn, CBrush* brush, int w, int h) {
    if (!rgn || !brush || !brush->IsValid() || w < 0 || h < 0) return FALSE;
    Log("FrameRgn", {w, h});
    // The frame is the region less the region shrunk by w and h: pixels
    // whose neighbours w across or h down fall outside.
    const QRegion& full = rgn->Region();
    QRegion inner = full;
    for (int dx = -w; dx <= w; dx += std::max(1, w)) inner = inner.intersected(full.translated(dx, 0));
    for (int dy = -h; dy <= h; dy += std::max(1, h)) inner = inner.intersected(full.translated(0, dy));
    CRgn frame;
    frame.SetRegion(full.subtracted(inner));
    std::vector<GdiCall>* log = m_pLog;
    m_pLog = nullptr;
    BOOL ok = FillRgn(&frame, brush);
    m_pLog = log;
    return ok;
}

// ---- paths ---------------------------------------------------------------------------

BOOL CDC::BeginPath() {
    Log("BeginPath", {});
    d->path = QPainterPath();
    d->inPath = true;
    d->pathReady = false;
    return TRUE;
}

BOOL CDC::EndPath() {
    Log("EndPath", {});
    if (!d->inPath) return FALSE;
    d->inPath = false;
    d->pathReady = true;
    return TRUE;
}

BOOL CDC::AbortPath() {
    d->inPath = false;
    d->pathReady = false;
    d->path = QPainterPath();
    return TRUE;
}

BOOL CDC::FillPath() {
    Log("FillPath", {});
    if (d->inPath) EndPath();
    if (!d->pathReady) return FALSE;
    QPainterPath p = d->path;
    d->path = QPainterPath();
    d->pathReady = false;
    if (!d->BrushVisible() || !d->HasTarget()) return TRUE;
    const QRect area = d->WorkArea(p.boundingRect(), 0);
    if (area.isEmpty()) return TRUE;
    Mask m(area);
    d->FillMask(m, p, d->FillRule());
    d->Apply(m, Impl::Ink::Brush);
    return TRUE;
}

BOOL CDC::StrokePath() {
    Log("StrokePath", {});
    if (d->inPath) EndPath();
    if (!d->pathReady) return FALSE;
    QPainterPath p = d->path;
    d->path = QPainterPath();
    d->pathReady = false;
    d->DrawFigure(p, p, false, Qt::OddEvenFill);
    return TRUE;
}

BOOL CDC::StrokeAndFillPath() {
    Log("StrokeAndFillPath", {});
    if (d->inPath) EndPath();
    if (!d->pathReady) return FALSE;
    QPainterPath p = d->path;
    d->path = QPainterPath();
    d->pathReady = false;
    d->DrawFigure(p, p, true, d->FillRule());
    return TRUE;
}

// ---- clipping ------------------------------------------------------------------------

namespace {
int RegionKind(const QRegion& r) {
    if (r.isEmpty()) return NULLREGION;
    return r.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}
}  // namespace

int CDC::SelectClipRgn(CRgn* rgn) {
    if (!rgn) {
        d->s.hasClip = false;
        d->s.clip = QRegion();
        return RegionKind(d->Visible());
    }
    d->s.hasClip = true;
    d->s.clip = rgn->Region();
    return RegionKind(d->Visible());
}

int CDC::IntersectClipRect(int l, int t, int r, int b) {
    const QRect dr = d->DeviceRect(l, t, r, b);
    const QRegion base = d->s.hasClip ? d->s.clip : QRegion(d->TargetRect());
    d->s.clip = base.intersected(dr);
    d->s.hasClip = true;
    return RegionKind(d->Visible());
}

int CDC::ExcludeClipRect(int l, int t, int r, int b) {
    const QRect dr = d->DeviceRect(l, t, r, b);
    const QRegion base = d->s.hasClip ? d->s.clip : QRegion(d->TargetRect());
    d->s.clip = base.subtracted(dr);
    d->s.hasClip = true;
    return RegionKind(d->Visible());
}

int CDC::GetClipBox(RECT* rc) const {
    const QRegion vis = d->Visible();
    if (!rc) return ERROR;
    if (vis.isEmpty()) {
        *rc = RECT{0, 0, 0, 0};
        return NULLREGION;
    }
    const QRect b = vis.boundingRect();
    QPoint a = d->ToLogical(b.left(), b.top()), c = d->ToLogical(b.right() + 1, b.bottom() + 1);
    *rc = RECT{std::min(a.x(), c.x()), std::min(a.y(), c.y()), std::max(a.x(), c.x()), std::max(a.y(), c.y())};
    return RegionKind(vis);
}

BOOL CDC::RectVisible(const RECT* rc) const {
    if (!rc) return FALSE;
    const QRect dr = d->DeviceRect(rc->left, rc->top, rc->right, rc->bottom);
    return !dr.isEmpty() && d->Visible().intersects(dr) ? TRUE : FALSE;
}

BOOL CDC::PtVisible(int x, int y) const { return d->Visible().contains(d->ToDevice(x, y)) ? TRUE : FALSE; }

int CDC::SaveDC() {
    d->saved.push_back(d->s);
    return static_cast<int>(d->saved.size());
}

BOOL CDC::RestoreDC(int saved) {
    const int n = static_cast<int>(d->saved.size());
    const int level = saved < 0 ? n + 1 + saved : saved;
    if (level < 1 || level > n) return FALSE;
    d->s = d->saved[static_cast<size_t>(level - 1)];
    d->saved.resize(static_cast<size_t>(level - 1));
    return TRUE;
}

// ---- stock objects -----------------------------------------------------------------

CGdiObject* GetStockObject(int index) {
    struct Stock {
        CBrush brushes[6];
        CPen pens[3];
        Stock() {
            for (int i = 0; i < 6; ++i) brushes[i].CreateStockObject(i);
            for (int i = 0; i < 3; ++i) pens[i].CreateStockObject(WHITE_PEN + i);
        }
    };
    static Stock stock;
    if (index >= WHITE_BRUSH && index <= NULL_BRUSH) return &stock.brushes[index];
    if (index >= WHITE_PEN && index <= NULL_PEN) return &stock.pens[index - WHITE_PEN];
    return nullptr;
}

BOOL MeasureFontGlyph(const LOGFONT& lf, UINT ch, GlyphMeasure& out) {
    const QFont font = FontFromLogFont(lf, 1.0, 1.0);
    const QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid()) return FALSE;
    out = GlyphMeasure();
    out.emHeight = static_cast<int>(std::lround(raw.pixelSize()));
    out.averageWidth = QFontMetrics(font).averageCharWidth();
    const char32_t code = ch;
    const QList<quint32> glyphs = raw.glyphIndexesForString(QString::fromUcs4(&code, 1));
    if (glyphs.size() != 1 || glyphs[0] == 0) return TRUE;  // no glyph of its own
    const QRectF box = raw.boundingRect(glyphs[0]);
    if (box.isEmpty()) return TRUE;
    out.blackBox = RECT{static_cast<LONG>(std::floor(box.left())), static_cast<LONG>(std::floor(box.top())),
                        static_cast<LONG>(std::ceil(box.right())), static_cast<LONG>(std::ceil(box.bottom()))};
    return TRUE;
}
