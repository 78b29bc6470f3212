// The view's part in guide lines and layers: hit-testing the guide lines,
// the page-frame and guide-line double click, and the current layer.
#include "view/viewguides.h"

#include <algorithm>
#include <cmath>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "platform/win/winmsg.h"
#include "view/drawingview.h"
#include "view/grid.h"

namespace {
// How near the page outline a double click opens the page setup.
constexpr int kPagePickDistancePx = 5;

// The window distance of a point from the outline of a rectangle.
double DistanceToOutline(const CRect& r, POINT p) {
    // Inside, the nearest edge counts; outside, the nearest edge or corner does. For a rectangle
    // 0,0 to 100,50 the point (97,20) gives 3, and (103,54) gives dx 3, dy 4 and so 5. The corners
    // must be in order, left before right and top before bottom, or no point counts as inside.
    const bool inside = p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
    if (inside) return std::min({p.x - r.left, r.right - p.x, p.y - r.top, r.bottom - p.y});
    const double dx = std::max({0.0, double(r.left) - p.x, double(p.x) - r.right});
    const double dy = std::max({0.0, double(r.top) - p.y, double(p.y) - r.bottom});
    return std::hypot(dx, dy);
}

// Null counts as no user layer, so StepCurrentLayer can pass on what GetLayerAt returns without a
// test of its own.
bool IsUserLayer(const CLayer* layer) { return layer && !layer->IsGridLayer() && !layer->IsGuideLineLayer(); }
}  // namespace

int CViewGuides::HitTestGuideLines(POINT client, CGuideLine*& line, int& code) {
    line = nullptr;
    code = 0;
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    // A closed layer answers like a missing one, so its lines can't be picked while it is hidden
    // or locked.
    CLayer* layer = doc ? doc->FindGuideLineLayer(nullptr) : nullptr;
    if (!layer || !layer->IsOpen()) return CGuideLine::kPartNone;
    ViewMapping map;
    m_view.Viewport().GetViewTransform(map);
    CRect rc;
    m_view.GetClientRect(&rc);
    for (POSITION pos = layer->m_objects.GetHeadPosition(); pos;) {
        CObject* obj = layer->m_objects.GetNext(pos);
        auto* guide = dynamic_cast<CGuideLine*>(obj);
        if (!guide) continue;
        // The cursor code goes into a local first, so code stays 0 unless a line is really hit.
        int cursor = 0;
        const int part = guide->HitTest(client, map, rc, cursor);
        if (part == CGuideLine::kPartNone) continue;
        line = guide;
        code = cursor;
        return part;
    }
    return CGuideLine::kPartNone;
}

int CViewGuides::PageOrGuideDoubleClick(POINT client) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return 0;
    RECT page;
    doc->GetPageRect(page);
    // The outline is compared in window pixels, so the pick distance stays the same at every zoom.
    // NormalizedRect puts the corners in the order DistanceToOutline needs.
    m_view.Viewport().DesignRectToDevice(page);
    // The page outline is tested before the guide lines: a guide line within 5 pixels of it gives
    // way to the page setup.
    if (DistanceToOutline(NormalizedRect(page), client) <= kPagePickDistancePx) {
        m_view.SendMessage(WM_COMMAND, CommandNumber(CommandId::LayoutPageSetup));
        return 1;
    }
    CGuideLine* line = nullptr;
    int code = 0;
    if (HitTestGuideLines(client, line, code) == CGuideLine::kPartNone) return 0;
    m_view.SendMessage(WM_COMMAND, CommandNumber(CommandId::LayoutGuideLineSettings));
    return 1;
}

int CViewGuides::SetActiveLayer(int index, int flag) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    // An index the document refuses returns 0 before the dialog is touched.
    if (!doc || !doc->SetCurrentLayerByIndex(index)) return 0;
    if (flag) m_view.UpdateLayersDialog();
    return 1;
}

int CViewGuides::SelectLastLayerIfIdle() {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc || m_view.m_nToolState != 0 || m_view.Tools().IsTextEditingWithText(m_view) ||
        (m_view.GetSafeHwnd() && m_view.GetCapture() == &m_view))
        return 0;
    doc->SelectLastLayer();
    m_view.Status().UpdateLayerInfoPane();
    m_view.UpdateLayersDialog();
    return 1;
}

void CViewGuides::StepCurrentLayer(int forward) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return;
    const int count = static_cast<int>(doc->m_layers.GetCount());
    const int step = forward ? 1 : -1;
    // Starts beside the current layer and passes over grid and guide-line layers. With those two
    // at 0 and 1 and the current layer at 2, a step back tries 1 and 0, then ends with layer 2
    // still current.
    for (int i = doc->GetCurrentLayerIndex() + step; i >= 0 && i < count; i += step) {
        if (!IsUserLayer(doc->GetLayerAt(i))) continue;
        SetActiveLayer(i, 1);
        return;
    }
}

