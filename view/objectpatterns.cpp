// Vector patterns made of design objects, for the pattern clipboard and for
// drops that hand a stitch object its main pattern.
#include "document/drawingdoc.h"
#include "document/objectposlist.h"
#include "objects/fillpatterns.h"
#include "objects/objectdispatch.h"
#include "view/drawingview.h"

CVectorPattern* CDrawingView::MakePatternFromObjects(const CObjectPosArray& positions, int copy) {
    CDrawingDoc* doc = GetDrawingDoc();
    if (!doc || positions.GetSize() == 0) return nullptr;
    auto* pattern = new CVectorPattern;
    bool detached = false;
    for (INT_PTR i = 0; i < positions.GetSize(); ++i) {
        const ObjectPos& pos = positions[i];
        CObject* obj = nullptr;
        if (copy) {
            CObject* original = doc->GetObjectIfValid(pos.layer, pos.object);
            obj = original ? CloneObject(original) : nullptr;
        } else {
            obj = doc->DetachObject(pos);
            detached = detached || obj;
        }
        if (!obj) continue;
        // The pattern keeps plain objects: no selection or node-edit marks
        // travel into the clipboard or into a fill's pattern list.
        SetObjectSelected(obj, 0, nullptr, nullptr, nullptr);
        SetObjectEditing(obj, 0, nullptr);
        pattern->m_objects.AddTail(obj);
    }
    if (detached) doc->RecalcExtent(nullptr, 1, 1);
    if (pattern->m_objects.IsEmpty()) {
        delete pattern;
        return nullptr;
    }
    pattern->RecalcExtent(1);
    return pattern;
}
