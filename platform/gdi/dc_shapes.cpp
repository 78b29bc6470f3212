// Filled shapes of the device context: polygons, rectangles, ellipses, solid
// fills, pixels, regions and paths.
#include "platform/gdi/dc_impl.h"

#include <cstring>

using namespace gdi_detail;

// Turns logical shapes, regions and recorded paths into device geometry or coverage masks and
// passes them to the raster core. Polygons, rectangles, ellipses and stroked paths go through
// DrawFigure, which draws at once or, while a path is open, appends to it. Flat fills and frames
// work on the part of their area inside the visible region, and where they use a caller's brush
// they place it in the shared state around Apply. A path is recorded between BeginPath and EndPath
// and then consumed by one painting call.
BOOL CDC::Polygon(const POINT* pts, int count) {
    if (!pts || count < 2) return FALSE;
    return PolyPolygon(pts, &count, 1);
}

BOOL CDC::PolyPolygon(const POINT* pts, const int* counts, int polyCount) {
    if (!pts || !counts || polyCount <= 0) return FALSE;
    for (int i = 0; i < polyCount; ++i)
        if (counts[i] < 2) return FALSE;
    // The arguments are appended to the record Log has just added, so back() must still be that
    // record. Two triangles log 2, 3, 3 and then twelve coordinates; a single triangle logs 3 and
    // six coordinates.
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
    // All polygons share one path, so the fill rule works across them: under the alternate rule an
    // inner polygon cuts a hole in an outer one.
    d->DrawFigure(p, p, true, d->FillRule());
    return TRUE;
}

BOOL CDC::Rectangle(int l, int t, int r, int b) {
    Log("Rectangle", {l, t, r, b});
    const QRect dr = d->DeviceRect(l, t, r, b);
    // An open path takes the full device rectangle here, because DrawFigure would record the fill
    // geometry, which is one pixel narrower.
    if (d->inPath) {
        d->path.addRect(QRectF(dr));
        return TRUE;
    }
    // Pen along the outermost pixels; the interior is one pixel narrower
    // than the rectangle on the right and bottom, as without a pen.
    QPainterPath fill;
    // With left 10 and width 5 the outline runs through columns 10 to 14 and the fill covers 10 to
    // 13.
    fill.addRect(QRectF(dr.left(), dr.top(), std::max(0, dr.width() - 1), std::max(0, dr.height() - 1)));
    QPainterPath stroke;
    if (dr.width() > 0 && dr.height() > 0) {
        QPolygonF ring;
        const double x1 = dr.left() + dr.width() - 1, y1 = dr.top() + dr.height() - 1;
        ring << QPointF(dr.left(), dr.top()) << QPointF(x1, dr.top()) << QPointF(x1, y1)
             << QPointF(dr.left(), y1) << QPointF(dr.left(), dr.top());
        stroke.addPolygon(ring);
        // A rectangle of one pixel collapses the ring to a point, and the line walk leaves out end
        // points, so nothing would show. A line to the next column plots just the start pixel.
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

void CDC::FillSolidRect(const RECT* rc, COLORREF color) {
    if (!rc) return;
    Log("FillSolidRect", {rc->left, rc->top, rc->right, rc->bottom, static_cast<long long>(color)});
    // Copies the colour regardless of the raster operation.
    const QRect area = d->DeviceRect(rc->left, rc->top, rc->right, rc->bottom).intersected(d->VisibleBounds());
    // FillSolid writes straight to a 32-bit image and also reports the drawn area. It returns
    // false for other targets, which continue below.
    if (area.isEmpty() || d->FillSolid(area, color)) return;
    if (d->DrawsVectors(false, R2_COPYPEN)) {
        d->VectorFill(d->Visible().intersected(area), color);
        return;
    }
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
    const QRect area = d->DeviceRect(rc->left, rc->top, rc->right, rc->bottom).intersected(d->VisibleBounds());
    if (area.isEmpty()) return;
    if (brush->Style() == BS_SOLID && d->DrawsVectors(false, R2_COPYPEN)) {
        d->VectorFill(d->Visible().intersected(area), brush->Color());
        return;
    }
    // Apply reads the brush from the state, not from an argument, so the caller's brush is swapped
    // in and must be put back before returning.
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
    const QRect area = dr.intersected(d->VisibleBounds());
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
    const QRect area = d->DeviceRect(rc->left, rc->top, rc->right, rc->bottom).intersected(d->VisibleBounds());
    if (area.isEmpty()) return;
    Mask m(area);
    m.img.fill(255);
    // R2_NOT depends on the destination alone, so the colour 0 has no effect on an image target.
    d->Apply(m, Impl::Ink::Solid, 0, R2_NOT);
}

COLORREF CDC::SetPixel(int x, int y, COLORREF color) {
    Log("SetPixel", {x, y, static_cast<long long>(color)});
    const QPoint p = d->ToDevice(x, y);
    if (!d->Visible().contains(p)) return CLR_INVALID;
    Mask m(QRect(p, QSize(1, 1)));
    m.img.fill(255);
    d->Apply(m, Impl::Ink::Solid, color, R2_COPYPEN);
    // Returns the requested colour without reading the pixel back.
    return color & 0xFFFFFF;
}

COLORREF CDC::GetPixel(int x, int y) const {
    const QPoint p = d->ToDevice(x, y);
    QImage* img = d->Target();
    // Reading needs an image target; other devices give CLR_INVALID, as do points outside the
    // visible region.
    if (!img || !d->Visible().contains(p)) return CLR_INVALID;
    return ToColorRef(img->pixel(p));
}

// ---- regions ---------------------------------------------------------------------

BOOL CDC::FillRgn(CRgn* rgn, CBrush* brush) {
    if (!rgn || !brush || !brush->IsValid()) return FALSE;
    Log("FillRgn", {});
    if (brush->Style() == BS_NULL) return TRUE;
    // The region is used as device coordinates, with no mapping applied. Clipping it first also
    // keeps the row writes below inside the mask.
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

// Without a selected brush this fails, whereas a BS_NULL brush succeeds and draws nothing.
BOOL CDC::PaintRgn(CRgn* rgn) { return d->s.brush ? FillRgn(rgn, d->s.brush) : FALSE; }

BOOL CDC::InvertRgn(CRgn* rgn) {
    if (!rgn) return FALSE;
    CSaveDCGuard guard(this);
    SetROP2(R2_NOT);
    // R2_NOT ignores the brush colour; the stock brush is there because FillRgn rejects a null
    // brush and skips BS_NULL.
    return FillRgn(rgn, static_cast<CBrush*>(GetStockObject(BLACK_BRUSH)));
}

BOOL CDC::FrameRgn(CRgn* rgn, CBrush* brush, int w, int h) {
    if (!rgn || !brush || !brush->IsValid() || w < 0 || h < 0) return FALSE;
    Log("FrameRgn", {w, h});
    // The frame is the region less the region shrunk by w and h: pixels
    // whose neighbours w across or h down fall outside.
    const QRegion& full = rgn->Region();
    QRegion inner = full;
    // For columns 0 to 9 and w = 2 the shifts are -2, 0 and 2, which leave 2 to 7 as the interior
    // and 0, 1, 8 and 9 as frame. The max keeps the loop moving when w is 0.
    for (int dx = -w; dx <= w; dx += std::max(1, w)) inner = inner.intersected(full.translated(dx, 0));
    for (int dy = -h; dy <= h; dy += std::max(1, h)) inner = inner.intersected(full.translated(0, dy));
    CRgn frame;
    frame.SetRegion(full.subtracted(inner));
    std::vector<GdiCall>* log = m_pLog;
    // The log is detached so that the inner FillRgn adds no second record; it must be restored on
    // every way out.
    m_pLog = nullptr;
    BOOL ok = FillRgn(&frame, brush);
    m_pLog = log;
    return ok;
}

// ---- paths ---------------------------------------------------------------------------

BOOL CDC::BeginPath() {
    Log("BeginPath", {});
    // Starting a path discards an earlier one, whether it was still open or finished and unused.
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

// Hands over the finished path and empties the stored one, so each path can be painted once. A
// path still open is ended first, through the public EndPath, which logs its own record.
bool CDC::Impl::TakePath(QPainterPath& out) {
    if (inPath) q->EndPath();
    if (!pathReady) return false;
    out = path;
    path = QPainterPath();
    pathReady = false;
    return true;
}

BOOL CDC::FillPath() {
    Log("FillPath", {});
    QPainterPath p;
    // The path is consumed even when no brush or target lets it show.
    if (!d->TakePath(p)) return FALSE;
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
    QPainterPath p;
    if (!d->TakePath(p)) return FALSE;
    // TakePath has already cleared inPath; otherwise DrawFigure would append the path to itself
    // instead of drawing. Passing false for closed suppresses the fill.
    d->DrawFigure(p, p, false, Qt::OddEvenFill);
    return TRUE;
}

BOOL CDC::StrokeAndFillPath() {
    Log("StrokeAndFillPath", {});
    QPainterPath p;
    if (!d->TakePath(p)) return FALSE;
    d->DrawFigure(p, p, true, d->FillRule());
    return TRUE;
}
