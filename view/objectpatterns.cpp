// Vector patterns made of design objects.
#include "document/drawingdoc.h"
#include "document/objectposlist.h"
#include "objects/fillpatterns.h"
#include "objects/dispatch/objectdispatch.h"
#include "view/objectpatterns.h"

// Positions that yield no object are skipped, so the returned count can be smaller than the number
// of positions.
int CObjectPatterns::TakeObjectsInto(CDrawingDoc* doc, const CObjectPosArray& positions, int copy, CObList& out) {
    if (!doc) return 0;
    int taken = 0;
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
        // Patterns and motifs keep plain objects: no selection or node-edit
        // marks travel into the clipboards or into a fill's pattern list.
        SetObjectSelected(obj, 0, nullptr, nullptr, nullptr);
        SetObjectEditing(obj, 0, nullptr);
        out.AddTail(obj);
        ++taken;
    }
    // Runs once after the loop, and only if an object really left its layer. Copying leaves the
    // document's objects as they were, so its extent needs no update.
    if (detached) doc->RecalcExtent(nullptr, 1, 1);
    return taken;
}

CVectorPattern* CObjectPatterns::MakePattern(CDrawingDoc* doc, const CObjectPosArray& positions, int copy) {
    if (positions.GetSize() == 0) return nullptr;
    auto* pattern = new CVectorPattern;
    // A count of zero means that nothing was cloned or detached, so the empty pattern can be
    // deleted without losing an object of the document.
    if (!TakeObjectsInto(doc, positions, copy, pattern->m_objects)) {
        delete pattern;
        return nullptr;
    }
    pattern->RecalcExtent(1);
    return pattern;
}
