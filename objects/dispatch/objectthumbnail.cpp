// A drawing object, or every object of a design's layers, drawn into a
// bitmap of a given size, fitted and centred inside the margins.
#include <algorithm>

#include "document/layer.h"
#include "foundation/records_header.h"
#include "foundation/units.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobj.h"
#include "view/drawcontext.h"

namespace {

bool FitsMargins(int w, int h, int mx, int my) { return w >= 2 * mx + 1 && h >= 2 * my + 1; }

bool HasExtent(const RECT& r) { return r.right - r.left >= 1 && r.bottom - r.top >= 1; }

// A new w x h bitmap in b selected into the context's fresh memory DC; the
// bitmap it replaced, or null when none could be made.
CBitmap* SelectNewBitmap(DrawContext* c, CBitmap* b, int w, int h, bool& ok) {
    ok = false;
    c->pOffscreenDC->DeleteDC();
    if (!c->pOffscreenDC->CreateCompatibleDC(c->pTargetDC)) return nullptr;
    if (!b->CreateCompatibleBitmap(c->pTargetDC, w, h)) return nullptr;
    ok = true;
    return c->pOffscreenDC->SelectObject(b);
}

// The mapping that fits r into the bitmap inside the margins, centred; the
// clip rectangles emptied.
void FitContext(DrawContext* c, const RECT& r, int w, int h, int mx, int my) {
    const int rw = r.right - r.left, rh = r.bottom - r.top;
    const double scale = std::min(double(w - 2 * mx - 1) / rw, double(h - 2 * my - 1) / rh);
    c->mapping.zoomNum = scale;
    c->mapping.zoomDen = 1.0;
    c->mapping.scrollX = (RoundToNearest(scale * rw) - w) / 2;
    c->mapping.scrollY = (RoundToNearest(scale * rh) - h) / 2;
    c->mapping.originX = -RoundToNearest(r.left * scale);
    c->mapping.originY = -RoundToNearest(r.top * scale);
    c->bClipValid = 0;
    SetRectEmpty(&c->clipRect);
    c->bSecondRect = 0;
}

// Draws obj into the memory DC (its colour first when asked).
void DrawIntoMemory(DrawContext* c, CObject* obj, COLORREF colour, int setColour) {
    if (setColour) SetObjectColor(obj, colour, -1);
    CDC* drawn = c->pDC;
    c->pDC = c->pOffscreenDC;
    DrawObject(obj, c);
    c->pDC = drawn;
}

}  // namespace

int RenderObjectThumbnail(DrawContext* c, CBitmap* b, CObject* obj, int w, int h, int mx, int my, COLORREF colour,
                          int setColour, COLORREF background, int fillBackground) {
    if (!c || !b || !FitsMargins(w, h, mx, my)) return 0;
    const DrawObjectHeader* header = GetObjectHeader(obj);
    if (!header || !HasExtent(header->bounds) || !c->pTargetDC || !c->pOffscreenDC) return 0;
    bool ok = false;
    CBitmap* previous = SelectNewBitmap(c, b, w, h, ok);
    if (!ok) return 0;
    if (fillBackground) c->pOffscreenDC->FillSolidRect(0, 0, w, h, background);
    FitContext(c, header->bounds, w, h, mx, my);
    DrawIntoMemory(c, obj, colour, setColour);
    c->pOffscreenDC->SelectObject(previous);
    return 1;
}

int RenderDesignThumbnail(DrawContext* c, CBitmap* b, int useExisting, const CObList& layers, const RECT& area,
                          int w, int h, int mx, int my, COLORREF colour, int setColour, COLORREF background,
                          int fillBackground) {
    if (!c || !FitsMargins(w, h, mx, my) || !HasExtent(area) || !c->pOffscreenDC) return 0;
    if (!useExisting && (!b || !c->pTargetDC)) return 0;
    CBitmap* previous = nullptr;
    if (!useExisting) {
        bool ok = false;
        previous = SelectNewBitmap(c, b, w, h, ok);
        if (!ok) return 0;
        // A picture handed in already holds its background (a page, a frame).
        if (fillBackground) c->pOffscreenDC->FillSolidRect(0, 0, w, h, background);
    }
    FitContext(c, area, w, h, mx, my);
    for (POSITION lp = layers.GetHeadPosition(); lp;) {
        const auto* layer = dynamic_cast<const CLayer*>(layers.GetNext(lp));
        if (!layer) continue;
        for (POSITION op = layer->m_objects.GetHeadPosition(); op;)
            DrawIntoMemory(c, layer->m_objects.GetNext(op), colour, setColour);
    }
    if (!useExisting) c->pOffscreenDC->SelectObject(previous);
    return 1;
}
