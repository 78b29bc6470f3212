// Lines and curves of the device context: moves, lines, polylines, Bezier
// pieces and the arc figures (arc, pie, chord).
#include "platform/gdi/dc_impl.h"


using namespace gdi_detail;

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
        // A figure goes on from an arc's end, which lies between pixels.
        if (d->path.elementCount() == 0 || d->path.currentPosition().toPoint() != a) d->path.moveTo(a);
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
            d->DirectLogical(t, pts, count - 1, 1);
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

BOOL CDC::PolyPolyline(const POINT* pts, const DWORD* counts, int polylines) {
    if (!pts || !counts || polylines <= 0) return FALSE;
    size_t total = 0;
    for (int k = 0; k < polylines; ++k) {
        if (counts[k] < 2) return FALSE;
        total += counts[k];
    }
    if (m_pLog) {
        Log("PolyPolyline", {polylines});
        auto& args = m_pLog->back().args;
        for (int k = 0; k < polylines; ++k) args.push_back(counts[k]);
        for (size_t i = 0; i < total; ++i) args.insert(args.end(), {pts[i].x, pts[i].y});
    }
    if (d->DrawsDirect()) {
        // One clip and target set-up for all of them: what makes the call
        // cheaper than its lines drawn one by one.
        Impl::DirectLines t;
        if (!d->BeginDirect(t)) return TRUE;
        if (total == 2 * static_cast<size_t>(polylines)) {
            // Every polyline a single line (the common batch of marks).
            d->DirectLogical(t, pts, polylines, 2);
            d->EndDirect(t);
            return TRUE;
        }
        const QPoint* first = d->DevicePoints(pts, total);
        for (int k = 0; k < polylines; ++k) {
            long long phase = 0;
            Impl::DirectSegments(t, first, static_cast<int>(counts[k]), phase);
            first += counts[k];
        }
        d->EndDirect(t);
        return TRUE;
    }
    for (int k = 0; k < polylines; ++k) {
        QPainterPath p;
        p.addPolygon(d->DevicePolygon(pts, static_cast<int>(counts[k])));
        pts += counts[k];
        if (d->inPath) d->path.addPath(p);
        else d->DrawFigure(p, p, false, Qt::OddEvenFill);
    }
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

// Parametric angle (degrees) of the point where the ray from the centre
// through p meets the ellipse.
double CDC::Impl::RayAngle(const QRectF& r, QPointF p) {
    const double a = r.width() / 2, b = r.height() / 2;
    const double theta = std::atan2(-(p.y() - r.center().y()), p.x() - r.center().x());
    return std::atan2(a * std::sin(theta), b * std::cos(theta)) * 180.0 / kPi;
}

namespace {
enum class ArcKind { Arc, Pie, Chord };
}

// The arc of the ellipse box from the ray through p1 to the ray through p2
// in the arc direction in force; equal rays give the whole ellipse.
static QPainterPath ArcPath(CDC::Impl* d, int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
    const QRectF er = d->EllipseRect(d->DeviceRect(l, t, r, b));
    const QPointF p1(d->ToDevice(x1, y1)), p2(d->ToDevice(x2, y2));
    const double a1 = CDC::Impl::RayAngle(er, p1);
    double sweep = CDC::Impl::RayAngle(er, p2) - a1;
    if (d->s.arcDirection == AD_CLOCKWISE) {
        while (sweep >= 0) sweep -= 360.0;
    } else {
        while (sweep <= 0) sweep += 360.0;
    }
    QPainterPath p;
    p.arcMoveTo(er, a1);
    p.arcTo(er, a1, sweep);
    return p;
}

static void ArcFigure(CDC::Impl* d, ArcKind kind, int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
    const QRectF er = d->EllipseRect(d->DeviceRect(l, t, r, b));
    const QPainterPath p = ArcPath(d, l, t, r, b, x1, y1, x2, y2);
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
BOOL CDC::ArcTo(int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
    Log("ArcTo", {l, t, r, b, x1, y1, x2, y2});
    const QPainterPath arc = ArcPath(d.get(), l, t, r, b, x1, y1, x2, y2);
    const QPointF start = arc.pointAtPercent(0.0), end = arc.currentPosition();
    const QPointF from(d->ToDevice(d->s.cur.x(), d->s.cur.y()));
    // The current position is logical: the arc's end taken back through
    // the mapping.
    POINT endLogical = {qRound(end.x()), qRound(end.y())};
    d->q->DPtoLP(&endLogical);
    d->s.cur = QPoint(endLogical.x, endLogical.y);
    if (d->inPath) {
        // An arc ends between pixels: the figure goes on from it while the
        // current position is where it ended, rounded.
        if (d->path.elementCount() == 0 || d->path.currentPosition().toPoint() != from.toPoint()) d->path.moveTo(from);
        d->path.lineTo(start);
        d->path.connectPath(arc);
        return TRUE;
    }
    QPainterPath p(from);
    p.lineTo(start);
    p.connectPath(arc);
    d->DrawFigure(p, p, false, Qt::OddEvenFill);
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
