// The page of a design and its zoom: page size in design units and in
// window pixels, the zoom operations of the view's commands and tools, and
// the shift of the design origin.
#include "document/drawingdoc.h"

#include <algorithm>

#include "document/layer.h"
#include "document/undorecord.h"
#include "foundation/units.h"
#include "geometry/matrix.h"
#include "view/drawingview.h"

namespace {

// Window pixels per design unit at zoom 1 (the drawing context's factor).
constexpr double kUnitsPerPixel = 10.0;
// The largest zoom: one window pixel to a design unit (0.01 mm), the finest
// detail a design holds. It is the same on every page: the view scrolls
// over the page however many pixels it grows to.
constexpr double kMaxZoom = kUnitsPerPixel;

void NormalizeRect(RECT* r) {
    if (r->left > r->right) std::swap(r->left, r->right);
    if (r->top > r->bottom) std::swap(r->top, r->bottom);
}

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

}  // namespace

POINT& CDrawingDoc::GetPageSize(POINT& out, int inDesignUnits) const {
    double w = m_header.m_page.width, h = m_header.m_page.height;
    if (m_header.m_window.thwart == 0) std::swap(w, h);
    const double f = UnitRatio(m_header.m_page.unit, kUnitDesign);
    if (inDesignUnits)
        out = {RoundToNearest(f * w), RoundToNearest(f * h)};
    else
        out = {RoundToNearest(f * w * m_dZoom / kUnitsPerPixel), RoundToNearest(f * h * m_dZoom / kUnitsPerPixel)};
    return out;
}

RECT& CDrawingDoc::GetPageRect(RECT& out) const {
    POINT size;
    GetPageSize(size, 1);
    out = {-m_ptOrigin.x, -m_ptOrigin.y, size.x - m_ptOrigin.x, size.y - m_ptOrigin.y};
    return out;
}

void CDrawingDoc::GetPageShadowRects(int left, int top, int right, int bottom, RECT& bottomShadow,
                                     RECT& rightShadow) {
    bottomShadow = {left + 10, bottom + 1, right + 1, bottom + 7};
    rightShadow = {right + 1, top + 10, right + 10, bottom + 7};
}

POINT CDrawingDoc::PagePixelsAtUnitZoom() const {
    POINT size;
    GetPageSize(size, 1);
    ScalePointBy10(size, false);
    return size;
}

double CDrawingDoc::GetMaxZoom() const { return kMaxZoom; }

POINT& CDrawingDoc::GetDeviceOrigin(POINT& out) const {
    out = {RoundToNearest(m_ptOrigin.x * m_dZoom / kUnitsPerPixel),
           RoundToNearest(m_ptOrigin.y * m_dZoom / kUnitsPerPixel)};
    return out;
}

void CDrawingDoc::SetDeviceOriginFromZoom() { GetDeviceOrigin(m_ptViewOrigin); }

double CDrawingDoc::ZoomToFitPage(RECT client, int mode) {
    const double old = m_dZoom;
    NormalizeRect(&client);
    const double w = Width(client), h = Height(client);
    const POINT px = PagePixelsAtUnitZoom();
    // A minimised window or a page of no size gives no zoom to fit.
    if (w < 1 || h < 1 || px.x < 1 || px.y < 1) return old;
    double zoom;
    if (mode == 0)
        zoom = (w - px.x) / w >= (h - px.y) / h ? (h - 0.2 * h) / px.y : (w - 0.2 * w) / px.x;
    else if (mode == 1)
        zoom = w / px.x;
    else
        zoom = h / px.y;
    if (zoom > GetMaxZoom() || zoom < m_dMinZoom) return old;
    m_dZoom = zoom;
    SetDeviceOriginFromZoom();
    return m_dZoom;
}

double CDrawingDoc::ZoomToRect(RECT target, RECT source, int fill) {
    NormalizeRect(&target);
    NormalizeRect(&source);
    if (Width(source) < 1 || Height(source) < 1 || Width(target) < 1 || Height(target) < 1) return 0.0;
    const double rx = static_cast<double>(Width(target)) / Width(source);
    const double ry = static_cast<double>(Height(target)) / Height(source);
    const double ratio = fill ? std::max(rx, ry) : std::min(rx, ry);
    if (ratio < m_dMinZoom) return 0.0;
    const double z = ratio * m_dZoom;
    double result = 0.0;
    if (z > GetMaxZoom()) {
        m_dZoom = GetMaxZoom();
        result = m_dZoom;
    } else if (z >= m_dMinZoom) {
        m_dZoom = z;
        result = z;
    }
    SetDeviceOriginFromZoom();
    return result;
}

double CDrawingDoc::SetZoom(double zoom, int relative, int clamp) {
    if (relative) zoom *= m_dZoom;
    if (zoom < m_dMinZoom) return 0.0;
    const double maxZoom = GetMaxZoom();
    if (zoom > maxZoom) {
        if (!clamp) return 0.0;
        zoom = maxZoom;
    }
    m_dZoom = zoom;
    SetDeviceOriginFromZoom();
    return zoom;
}

int CDrawingDoc::ShiftOrigin(int dx, int dy) {
    CDrawingView* view = GetFirstDrawingView();
    if ((dx == 0 && dy == 0) || !view) return 0;
    StitchCursorState cursor;
    view->m_cursor.SaveState(cursor);
    if (m_bUndoRecording) {
        auto* record = new CUndoRecord(view->Editing().m_nUndoDone);
        record->m_nCursorStitch = cursor.current;
        MatrixTranslate(record->m_matrix, dx, dy);
        PushPlainRecord(record);
    }
    m_ptOrigin.x += dx;
    m_ptOrigin.y += dy;
    SetDeviceOriginFromZoom();
    MoveDesign(-dx, -dy);
    if (view->m_nSelCount > 0 || view->HasCurrentObject()) OffsetRect(&view->m_rcSelection, -dx, -dy);
    if (view->m_nSelCount > 0) view->Selection().UpdateSelectionState(1);
    view->m_ptKept.x -= dx;
    view->m_ptKept.y -= dy;
    if (view->GetSafeHwnd()) view->Invalidate(FALSE);
    view->Status().UpdatePropertyBar();
    view->Status().UpdateStatusPanes();
    return 1;
}
