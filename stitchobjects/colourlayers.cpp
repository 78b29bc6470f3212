/*
 * Drains a list of objects from its head into newly allocated layers, opening a layer whenever the
 * colour index differs from that of the object before. One helper reduces an object's attribute to
 * a colour index or to none, and the other builds and names the layer for it.
 */
#include "stitchobjects/colourlayers.h"

#include "document/layer.h"
#include "foundation/restext.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/dispatch/objectstitches.h"

namespace {

constexpr UINT kIdNeedle = 3649;     // "针头"
constexpr UINT kIdLayerWord = 3721;  // "层"
constexpr UINT kIdNoStitches = 4117; // "非针法层"
constexpr int kColours = 100;
constexpr int kNoColour = -1;

int ColourIndexOf(CObject* obj) {
    const int attr = GetGroupOrStitchAttr(obj, 1, 0);
    return attr >= 0 && attr < kColours ? attr : kNoColour;
}

CLayer* NewColourLayer(int index, const COLORREF* colours) {
    if (index == kNoColour) return new CLayer(LoadResString(kIdNoStitches, 0));
    CString name;
    name.Format("%s %d %s", static_cast<const char*>(LoadResString(kIdNeedle, 0)), index + 1,
                static_cast<const char*>(LoadResString(kIdLayerWord, 0)));
    auto* layer = new CLayer(name);
    // A table passed in is read at indices up to 99.
    if (colours) {
        layer->m_colour = colours[index];
        layer->RecreatePen();
    }
    return layer;
}

}  // namespace

void SplitObjectsIntoColourLayers(CObList& objects, CObList& out, const COLORREF* colours) {
    CLayer* current = nullptr;
    int currentIndex = kNoColour;
    while (!objects.IsEmpty()) {
        CObject* obj = objects.RemoveHead();
        const int index = ColourIndexOf(obj);
        // Only neighbours are compared: indices 3, 3, 5, 3 give three layers, which keeps the
        // objects in their order. The null test opens the first layer even for an uncoloured
        // object, whose index equals the starting value.
        if (!current || index != currentIndex) {
            current = NewColourLayer(index, colours);
            currentIndex = index;
            out.AddTail(current);
        }
        current->AddObject(obj);
    }
}
