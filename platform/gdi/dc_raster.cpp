// The raster core of the device context: coverage masks, one-pixel lines
// straight to the scan lines, and the combination of both with the target
// through the raster operations.
#include "platform/gdi/dc_impl.h"

#include <QPainter>
#include <QPainterPathStroker>

using namespace gdi_detail;

// Pixel lengths of the cosmetic dash styles: on, off, on, off ...
const std::vector<int>& gdi_detail::DashPattern(int style) {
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

namespace {

// The steps of a one-pixel line from a to b without its end point. Step i
// (0 <= i < steps) lies at major coordinate a + i and minor coordinate a +
// round-half-up(i * minor / major) = (2 i minor + major) div (2 major); the
// quotient q and remainder rem of that division are carried from step to
// step instead of dividing per pixel. Only the steps whose major coordinate
// lies in the area are visited: i0..i1 (none when i0 > i1).
struct LineSteps {
    long long steps = 0;
    bool xMajor = true;
    int majorStep = 1, minorStep = 1;
    long long i0 = 0, i1 = -1;
    long long q = 0, rem = 0, den = 0, inc = 0;  // at step i0
    long long m0 = 0;  // major coordinate at step i0
    long long n0 = 0;  // minor coordinate of a
    long long minLo = 0, minHi = 0;  // the area along the minor axis

    LineSteps(const QRect& area, QPoint a, QPoint b) {
        const long long dx = static_cast<long long>(b.x()) - a.x(), dy = static_cast<long long>(b.y()) - a.y();
        const long long adx = std::llabs(dx), ady = std::llabs(dy);
        steps = std::max(adx, ady);
        if (steps == 0) return;
        xMajor = adx >= ady;
        const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
        majorStep = xMajor ? sx : sy;
        minorStep = xMajor ? sy : sx;
        const long long lo = xMajor ? area.left() : area.top();
        const long long hi = xMajor ? area.right() : area.bottom();
        const long long start = xMajor ? a.x() : a.y();
        i0 = std::max(0LL, majorStep > 0 ? lo - start : start - hi);
        i1 = std::min(steps - 1, majorStep > 0 ? hi - start : start - lo);
        const long long major = steps, minor = xMajor ? ady : adx;
        den = 2 * major;
        inc = 2 * minor;
        // An unclipped start needs no division: q = 0, rem = major.
        q = 0;
        rem = major;
        if (i0 > 0 && i0 <= i1) {
            q = (2 * i0 * minor + major) / den;
            rem = (2 * i0 * minor + major) % den;
        }
        m0 = start + majorStep * i0;
        n0 = xMajor ? a.y() : a.x();
        minLo = xMajor ? area.top() : area.left();
        minHi = xMajor ? area.bottom() : area.right();
    }
    bool Empty() const { return steps == 0 || i0 > i1; }
};

}  // namespace

// A one-pixel line from a to b without its end point; styled lines carry
// their dash phase across segments.
template <class Plot>
void CDC::Impl::CosmeticLine(const QRect& area, QPoint a, QPoint b, const std::vector<int>& dash,
                             long long& phase, Plot plot) {
    const LineSteps l(area, a, b);
    if (l.Empty()) {
        phase += l.steps;
        return;
    }
    long long period = 0;
    for (int v : dash) period += v;
    long long q = l.q, rem = l.rem, m = l.m0;
    for (long long i = l.i0; i <= l.i1; ++i, m += l.majorStep) {
        const long long n = l.n0 + l.minorStep * q;
        uchar v = 255;
        if (period != 0) {
            long long ph = (phase + i) % period;
            bool on = true;
            for (int seg : dash) {
                if (ph < seg) break;
                ph -= seg;
                on = !on;
            }
            v = on ? 255 : 128;
        }
        if (n >= l.minLo && n <= l.minHi) {
            if (l.xMajor) plot(static_cast<int>(m), static_cast<int>(n), v);
            else plot(static_cast<int>(n), static_cast<int>(m), v);
        }
        rem += l.inc;
        if (rem >= l.den) {
            rem -= l.den;
            ++q;
        }
    }
    phase += l.steps;
}

void CDC::Impl::FillMask(Mask& m, const QPainterPath& p, Qt::FillRule rule) {
    QPainterPath path = p;
    path.setFillRule(rule);
    QPainter painter(&m.img);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.translate(-m.area.left(), -m.area.top());
    painter.fillPath(path, QColor(255, 255, 255));
}

// The pen's pixels along a path (device coordinates).
void CDC::Impl::StrokeMask(Mask& m, const QPainterPath& p) {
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
void CDC::Impl::Apply(const Mask& m, Ink ink, COLORREF solid, int rop) {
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

bool CDC::Impl::FillSolid(const QRect& area, COLORREF color) {
    QImage* img = Target();
    if (!img || img->depth() != 32) return false;
    const QRegion vis = Visible().intersected(area);
    if (vis.isEmpty()) return true;
    const quint32 pixel = 0xFF000000u | ToRgb(color);
    for (const QRect& r : vis)
        for (int y = r.top(); y <= r.bottom(); ++y)
            std::fill_n(reinterpret_cast<quint32*>(img->scanLine(y)) + r.left(), r.width(), pixel);
    const QRect b = vis.boundingRect();
    q->OnDrawn(RECT{b.left(), b.top(), b.right() + 1, b.bottom() + 1});
    return true;
}

bool CDC::Impl::BeginDirect(DirectLines& t) {
    QImage* img = Target();
    if (!img) return false;
    if (s.hasClip && s.clip.rectCount() <= 1) {
        // One clip rectangle: its part of the image is the whole story.
        t.area = VisibleBounds();
        if (t.area.isEmpty()) return false;
    } else if (s.hasClip) {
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

namespace {

// The points SolidSegments reads: device points as they are, or logical
// points through the unscaled mapping's shift (ToDevice's answer, computed
// where it is read instead of in a converted copy).
// X and Y answer the same coordinates unclamped.
struct DevicePointsAt {
    const QPoint* p;
    QPoint operator[](size_t i) const { return p[i]; }
    long long X(size_t i) const { return p[i].x(); }
    long long Y(size_t i) const { return p[i].y(); }
};
struct ShiftedPointsAt {
    const POINT* p;
    long long dx, dy;
    QPoint operator[](size_t i) const {
        return QPoint(CDC::Impl::ClampInt(p[i].x + dx), CDC::Impl::ClampInt(p[i].y + dy));
    }
    long long X(size_t i) const { return p[i].x + dx; }
    long long Y(size_t i) const { return p[i].y + dy; }
};

// The solid one-pixel lines of DirectSegments and DirectPairs on a
// rectangular clip: segment k runs from pts[k * stride] to the point after
// it (stride 1: a polyline; 2: separate lines). The walk steps a byte offset
// through the image instead of plotting by coordinates, and a segment that
// stays inside the area along its minor axis (nearly all) is drawn without a
// test per pixel.
template <bool kCopy, class Points>
void SolidSegments(CDC::Impl::DirectLines& t, Points pts, int segments, int stride, long long& phase) {
    uchar* const bits = t.bits;
    const qsizetype bpl = t.bytesPerLine;
    const quint32 pen = t.penRgb;
    const int rop = t.rop;
    int left = t.left, right = t.right, top = t.top, bottom = t.bottom;
    // Read once into locals like the rest: a pixel store could alias the
    // record or the caller's phase, which would reload them every segment.
    const QRect area = t.area;
    long long walked = 0;
    auto put = [&](quint32* dst) {
        *dst = 0xFF000000u | (kCopy ? pen : gdi_detail::Rop2(rop, pen, *dst & 0xFFFFFFu));
    };
    const long long areaLeft = area.left(), areaTop = area.top();
    const unsigned long long areaWidth = static_cast<unsigned long long>(area.width());
    const unsigned long long areaHeight = static_cast<unsigned long long>(area.height());
    auto inArea = [&](long long x, long long y) {
        return static_cast<unsigned long long>(x - areaLeft) < areaWidth &&
               static_cast<unsigned long long>(y - areaTop) < areaHeight;
    };
    for (int k = 0; k < segments; ++k) {
        const size_t i = static_cast<size_t>(k) * stride;
        if (inArea(pts.X(i), pts.Y(i)) && inArea(pts.X(i + 1), pts.Y(i + 1))) {
            // Both ends in the area (a view's stitches and their crosses
            // nearly always): no pixel can leave it, so the segment needs
            // neither clipping nor wide arithmetic. The stitches of a small
            // zoom are lines of a few pixels, whose set-up would otherwise
            // cost more than their pixels. The pixels are those of the
            // general path below.
            const int x0 = static_cast<int>(pts.X(i)), y0 = static_cast<int>(pts.Y(i));
            const int x1 = static_cast<int>(pts.X(i + 1)), y1 = static_cast<int>(pts.Y(i + 1));
            const int dx = x1 - x0, dy = y1 - y0;
            const int adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
            if (dy == 0 || dx == 0) {
                // Level or upright: the pixels from the start towards the
                // end, without it, in rising order.
                const bool level = dy == 0;
                const int n = level ? adx : ady;
                walked += n;
                if (n == 0) continue;
                const int from = level ? x0 : y0;
                const int lo = (level ? dx : dy) > 0 ? from : from - n + 1;
                const int hi = lo + n - 1;
                const qsizetype stepBytes = level ? 4 : bpl;
                uchar* p = bits + (level ? y0 * bpl + lo * qsizetype(4) : lo * bpl + x0 * qsizetype(4));
                for (int j = 0; j < n; ++j, p += stepBytes) put(reinterpret_cast<quint32*>(p));
                left = std::min(left, level ? lo : x0);
                right = std::max(right, level ? hi : x0);
                top = std::min(top, level ? y0 : lo);
                bottom = std::max(bottom, level ? y0 : hi);
                continue;
            }
            // Step j of a major length m and minor length n lies at minor
            // round-half-up(j n / m): LineSteps' rounding, carried in rem.
            const bool xMajor = adx >= ady;
            const int steps = xMajor ? adx : ady;
            walked += steps;
            const qsizetype xInc = dx < 0 ? -4 : 4, yInc = dy < 0 ? -bpl : bpl;
            const qsizetype majorInc = xMajor ? xInc : yInc, minorInc = xMajor ? yInc : xInc;
            const int den = 2 * steps, inc = 2 * (xMajor ? ady : adx);
            int rem = steps, minorSteps = 0;
            uchar* p = bits + y0 * bpl + x0 * qsizetype(4);
            for (int count = steps;;) {
                put(reinterpret_cast<quint32*>(p));
                if (--count == 0) break;
                p += majorInc;
                rem += inc;
                if (rem >= den) {
                    rem -= den;
                    p += minorInc;
                    ++minorSteps;
                }
            }
            // The last pixel is one step short of the end along the major
            // axis; with the start it bounds the segment's pixels.
            const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
            const int lastX = x0 + sx * (xMajor ? steps - 1 : minorSteps);
            const int lastY = y0 + sy * (xMajor ? minorSteps : steps - 1);
            left = std::min({left, x0, lastX});
            right = std::max({right, x0, lastX});
            top = std::min({top, y0, lastY});
            bottom = std::max({bottom, y0, lastY});
            continue;
        }
        const QPoint a = pts[i], b = pts[i + 1];
        if (a.y() == b.y() || a.x() == b.x()) {
            // Level and upright lines (stitch crosses, frames) need no
            // stepping: clip the span once and run along it.
            const bool level = a.y() == b.y();
            const int fixed = level ? a.y() : a.x();
            const int from = level ? a.x() : a.y(), to = level ? b.x() : b.y();
            walked += std::abs(static_cast<long long>(to) - from);
            if (fixed < (level ? area.top() : area.left()) || fixed > (level ? area.bottom() : area.right()))
                continue;
            // The pixels from..to without the end point, in rising order.
            long long lo = from < to ? from : static_cast<long long>(to) + 1;
            long long hi = from < to ? static_cast<long long>(to) - 1 : from;
            lo = std::max<long long>(lo, level ? area.left() : area.top());
            hi = std::min<long long>(hi, level ? area.right() : area.bottom());
            if (from == to || lo > hi) continue;
            const qsizetype stepBytes = level ? 4 : bpl;
            uchar* p = bits + (level ? fixed * bpl + lo * 4 : lo * bpl + fixed * qsizetype(4));
            for (long long i = lo; i <= hi; ++i, p += stepBytes) put(reinterpret_cast<quint32*>(p));
            const int x0 = level ? static_cast<int>(lo) : fixed, x1 = level ? static_cast<int>(hi) : fixed;
            const int y0 = level ? fixed : static_cast<int>(lo), y1 = level ? fixed : static_cast<int>(hi);
            left = std::min(left, x0);
            right = std::max(right, x1);
            top = std::min(top, y0);
            bottom = std::max(bottom, y1);
            continue;
        }
        const LineSteps l(area, a, b);
        walked += l.steps;
        if (l.Empty()) continue;
        const qsizetype majorInc = l.xMajor ? l.majorStep * qsizetype(4) : l.majorStep * bpl;
        const qsizetype minorInc = l.xMajor ? l.minorStep * bpl : l.minorStep * qsizetype(4);
        const long long endMinor = l.xMajor ? b.y() : b.x();
        long long minor = l.n0 + l.minorStep * l.q;
        long long rem = l.rem;
        const long long den = l.den, inc = l.inc;
        long long count = l.i1 - l.i0 + 1;
        // The minor coordinate runs monotonically from a towards b.
        const bool inside = std::min(l.n0, endMinor) >= l.minLo && std::max(l.n0, endMinor) <= l.minHi;
        // The first and last pixels drawn bound the segment's pixels.
        long long firstMajor = l.m0, firstMinor = minor, lastMajor = l.m0, lastMinor = minor;
        if (inside) {
            qsizetype off = l.xMajor ? minor * bpl + l.m0 * 4 : l.m0 * bpl + minor * 4;
            for (;;) {
                put(reinterpret_cast<quint32*>(bits + off));
                if (--count == 0) break;
                off += majorInc;
                rem += inc;
                if (rem >= den) {
                    rem -= den;
                    off += minorInc;
                    minor += l.minorStep;
                }
            }
            lastMajor = l.m0 + l.majorStep * (l.i1 - l.i0);
            lastMinor = minor;
        } else {
            // Crosses the area's edge along the minor axis: test each pixel.
            bool any = false;
            for (long long m = l.m0; count > 0; --count, m += l.majorStep) {
                if (minor >= l.minLo && minor <= l.minHi) {
                    put(reinterpret_cast<quint32*>(bits + (l.xMajor ? minor * bpl + m * 4 : m * bpl + minor * 4)));
                    if (!any) {
                        any = true;
                        firstMajor = m;
                        firstMinor = minor;
                    }
                    lastMajor = m;
                    lastMinor = minor;
                }
                rem += inc;
                if (rem >= den) {
                    rem -= den;
                    minor += l.minorStep;
                }
            }
            if (!any) continue;
        }
        const long long x0 = l.xMajor ? firstMajor : firstMinor, y0 = l.xMajor ? firstMinor : firstMajor;
        const long long x1 = l.xMajor ? lastMajor : lastMinor, y1 = l.xMajor ? lastMinor : lastMajor;
        left = static_cast<int>(std::min<long long>({left, x0, x1}));
        right = static_cast<int>(std::max<long long>({right, x0, x1}));
        top = static_cast<int>(std::min<long long>({top, y0, y1}));
        bottom = static_cast<int>(std::max<long long>({bottom, y0, y1}));
    }
    t.left = left;
    t.right = right;
    t.top = top;
    t.bottom = bottom;
    phase += walked;
}

}  // namespace

void CDC::Impl::DirectSegments(DirectLines& t, const QPoint* pts, int n, long long& phase) {
    if (t.simple && t.dash->empty()) {
        if (t.rop == R2_COPYPEN) SolidSegments<true>(t, DevicePointsAt{pts}, n - 1, 1, phase);
        else SolidSegments<false>(t, DevicePointsAt{pts}, n - 1, 1, phase);
        return;
    }
    // The state is read into locals: the pixel stores could alias the
    // record's fields, which would keep them in memory for every pixel.
    uchar* const bits = t.bits;
    const qsizetype bytesPerLine = t.bytesPerLine;
    const bool simple = t.simple, gapsOpaque = t.gapsOpaque;
    const QRegion& vis = t.vis;
    const quint32 penRgb = t.penRgb, bkRgb = t.bkRgb;
    const int rop = t.rop;
    int left = t.left, right = t.right, top = t.top, bottom = t.bottom;
    auto plot = [&](int x, int y, uchar v) {
        if (!simple && !vis.contains(QPoint(x, y))) return;
        if (v < 255 && !gapsOpaque) return;
        quint32& dst = reinterpret_cast<quint32*>(bits + y * bytesPerLine)[x];
        const quint32 colour = v < 255 ? bkRgb : penRgb;
        dst = 0xFF000000u | (rop == R2_COPYPEN ? colour : Rop2(rop, colour, dst & 0xFFFFFFu));
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    };
    for (int i = 0; i + 1 < n; ++i) CosmeticLine(t.area, pts[i], pts[i + 1], *t.dash, phase, plot);
    t.left = left;
    t.right = right;
    t.top = top;
    t.bottom = bottom;
}

void CDC::Impl::DirectPairs(DirectLines& t, const QPoint* pts, int pairs) {
    long long phase = 0;
    if (t.simple && t.dash->empty()) {
        if (t.rop == R2_COPYPEN) SolidSegments<true>(t, DevicePointsAt{pts}, pairs, 2, phase);
        else SolidSegments<false>(t, DevicePointsAt{pts}, pairs, 2, phase);
        return;
    }
    for (int k = 0; k < pairs; ++k, phase = 0) DirectSegments(t, pts + 2 * k, 2, phase);
}

void CDC::Impl::DirectLogical(DirectLines& t, const POINT* pts, int segments, int stride) {
    if (!Scaled() && t.simple && t.dash->empty()) {
        const long long dx = static_cast<long long>(s.vpOrg.x()) - s.winOrg.x();
        const long long dy = static_cast<long long>(s.vpOrg.y()) - s.winOrg.y();
        const ShiftedPointsAt at{pts, dx, dy};
        long long phase = 0;
        if (t.rop == R2_COPYPEN) SolidSegments<true>(t, at, segments, stride, phase);
        else SolidSegments<false>(t, at, segments, stride, phase);
        return;
    }
    if (stride == 2) {
        DirectPairs(t, DevicePoints(pts, 2 * static_cast<size_t>(segments)), segments);
        return;
    }
    long long phase = 0;
    DirectSegments(t, DevicePoints(pts, static_cast<size_t>(segments) + 1), segments + 1, phase);
}

void CDC::Impl::EndDirect(const DirectLines& t) {
    if (t.left <= t.right) q->OnDrawn(RECT{t.left, t.top, t.right + 1, t.bottom + 1});
}

void CDC::Impl::DirectStroke(const QPainterPath& p) {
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

namespace {

QColor RopColour(COLORREF colour, int rop) {
    if (rop == R2_BLACK) return QColor(0, 0, 0);
    if (rop == R2_WHITE) return QColor(255, 255, 255);
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

}  // namespace

void CDC::Impl::VectorFigure(const QPainterPath& fillPath, const QPainterPath& strokePath, bool doFill, bool doStroke,
                             Qt::FillRule rule) {
    QPainter painter(device);
    painter.setClipRegion(Visible());
    if (doFill) {
        QPainterPath fill = fillPath;
        fill.setFillRule(rule);
        painter.fillPath(fill, RopColour(s.brush->Color(), s.rop2));
    }
    if (!doStroke) return;
    // Pixel centres lie half a pixel into the square of each pixel, as the
    // raster path strokes them.
    QPen pen(RopColour(s.pen->Color(), s.rop2));
    const int width = PenDeviceWidth();
    pen.setWidth(width);
    pen.setCapStyle(width <= 1 ? Qt::FlatCap : Qt::RoundCap);
    pen.setJoinStyle(width <= 1 ? Qt::MiterJoin : Qt::RoundJoin);
    const std::vector<int>& dash = DashPattern(s.pen->Style());
    if (width <= 1 && !dash.empty()) {
        QList<qreal> pattern;
        for (int v : dash) pattern << v;
        pen.setDashPattern(pattern);
    }
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(strokePath.translated(0.5, 0.5));
    const QRect b = strokePath.boundingRect().toAlignedRect().adjusted(-width, -width, width + 1, width + 1);
    Touched(b);
}

void CDC::Impl::VectorFill(const QRegion& area, COLORREF colour) {
    QPainter painter(device);
    for (const QRect& r : area) painter.fillRect(r, RopColour(colour, R2_COPYPEN));
    Touched(area.boundingRect());
}

// A figure: filled (when closed and the brush shows) and outlined.
void CDC::Impl::DrawFigure(const QPainterPath& fillPath, const QPainterPath& strokePath, bool closed, Qt::FillRule rule) {
    if (inPath) {
        path.addPath(closed ? fillPath : strokePath);
        return;
    }
    if (!HasTarget()) return;
    const bool doFill = closed && BrushVisible();
    const bool doStroke = PenVisible();
    if (!doFill && !doStroke) return;
    if (DrawsVectors(doFill, s.rop2)) {
        VectorFigure(fillPath, strokePath, doFill, doStroke, rule);
        return;
    }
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
