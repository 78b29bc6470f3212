// A drawing object drawn into a bitmap of a given size, fitted and centred
// inside the margins.
#include <algorithm>

#include "foundation/records_header.h"
#include "foundation/units.h"
#include "objects/objectdispatch.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobj.h"
#include "view/drawcontext.h"

// The margins must leave at least one pixel each way: with mx 10, w has to be 21 or more. The
// refusals before the offscreen DC is remade leave the context as it was.
int RenderObjectThumbnail(DrawContext* c, CBitmap* b, CObject* obj, int w, int h, int mx, int my, COLORREF colour,
                          int setColour, COLORREF background, int fillBackground) {
    if (!c || !b || w < 2 * mx + 1 || h < 2 * my + 1) return 0;
    const DrawObjectHeader* header = GetObjectHeader(obj);
    if (!header) return 0;
    const RECT r = header->bounds;
    const int rw = r.right - r.left, rh = r.bottom - r.top;
    if (rw < 1 || rh < 1 || !c->pTargetDC || !c->pOffscreenDC) return 0;

    c->pOffscreenDC->DeleteDC();
    if (!c->pOffscreenDC->CreateCompatibleDC(c->pTargetDC)) return 0;
    if (!b->CreateCompatibleBitmap(c->pTargetDC, w, h)) return 0;
    CBitmap* previous = c->pOffscreenDC->SelectObject(b);
    if (fillBackground) c->pOffscreenDC->FillSolidRect(0, 0, w, h, background);

    const double scale = std::min(double(w - 2 * mx - 1) / rw, double(h - 2 * my - 1) / rh);
    c->mapping.zoomNum = scale;
    c->mapping.zoomDen = 1.0;
    // Half the difference centres the picture. A 200 by 50 object in a 100 by 100 bitmap with
    // margins of 10 gets scale 0.395, a drawn size of 79 by 20, and scrolls of -10 and -40.
    c->mapping.scrollX = (RoundToNearest(scale * rw) - w) / 2;
    c->mapping.scrollY = (RoundToNearest(scale * rh) - h) / 2;
    c->mapping.originX = -RoundToNearest(r.left * scale);
    c->mapping.originY = -RoundToNearest(r.top * scale);
    if (setColour) SetObjectColor(obj, colour, -1);
    c->bClipValid = 0;
    SetRectEmpty(&c->clipRect);
    c->bSecondRect = 0;
    CDC* drawn = c->pDC;
    // The object is drawn through pDC, so that is switched to the offscreen DC for this one call;
    // the mapping and clip fields keep the thumbnail's values afterwards.
    c->pDC = c->pOffscreenDC;
    DrawObject(obj, c);
    c->pDC = drawn;
    c->pOffscreenDC->SelectObject(previous);
    return 1;
}
