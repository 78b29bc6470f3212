// The raster core of the device context: coverage masks, one-pixel lines
// straight to the scan lines, and the combination of both with the target
// through the raster operations.
#include "platform/gdi/dc_impl.h"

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

// A one-pixel line from a to b without its end point; styled lines carry
// their dash phase across segments.
template <class Plot>
void CDC::Impl::CosmeticLine(const QRect& area, QPoint a, QPoint b, const std::vector<int>& dash,
                             long long& phase, Plot plot) {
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
    if (i0 > i1) {
        phase += steps;
        return;
    }
    // The minor coordinate of step i is round-half-up of i * minor / major:
    // (2 i minor + major) div (2 major), carried from step to step as a
    // quotient and remainder instead of a division per pixel.
    const long long major = xMajor ? adx : ady, minor = xMajor ? ady : adx;
    const long long den = 2 * major, inc = 2 * minor;
    // An unclipped start (i0 = 0) needs no division: q = 0, rem = major.
    long long q = 0, rem = major;
    if (i0 > 0) {
        q = (2 * i0 * minor + major) / den;
        rem = (2 * i0 * minor + major) % den;
    }
    const int majorStep = xMajor ? sx : sy, minorStep = xMajor ? sy : sx;
    long long m0 = (xMajor ? a.x() : a.y()) + majorStep * i0;
    const long long n0 = xMajor ? a.y() : a.x();
    const long long minLo = xMajor ? area.top() : area.left(), minHi = xMajor ? area.bottom() : area.right();
    if (period == 0) {
        for (long long i = i0; i <= i1; ++i, m0 += majorStep) {
            const long long n = n0 + minorStep * q;
            if (n >= minLo && n <= minHi) {
                if (xMajor) plot(static_cast<int>(m0), static_cast<int>(n), 255);
                else plot(static_cast<int>(n), static_cast<int>(m0), 255);
            }
            rem += inc;
            if (rem >= den) {
                rem -= den;
                ++q;
            }
        }
        phase += steps;
        return;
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
        {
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

void CDC::Impl::DirectSegments(DirectLines& t, const QPoint* pts, int n, long long& phase) {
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
