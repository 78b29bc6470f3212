// Vector patterns made of design objects, for the pattern clipboard and for
// drops that hand a stitch object its main pattern.
#pragma once
#include "document/objectposlist.h"

class CDrawingDoc;
class CObList;
class CVectorPattern;

class CObjectPatterns {
public:
    // Copies of the objects (copy 1) or the objects themselves taken out of
    // their layers (0), deselected and out of node editing, appended to out;
    // the number appended (0 without a document).
    static int TakeObjectsInto(CDrawingDoc* doc, const CObjectPosArray& positions, int copy, CObList& out);
    // A new pattern of copies of the objects (copy 1) or of the objects
    // themselves taken out of their layers (0), deselected, out of node
    // editing and moved to the origin; null when no object came.
    static CVectorPattern* MakePattern(CDrawingDoc* doc, const CObjectPosArray& positions, int copy);
};
