// The objects of a test document's first layer by index: position, object
// and rectangle.
#pragma once
#include <gtest/gtest.h>

#include "document/drawingdoc.h"
#include "objects/dispatch/objectdispatch.h"

namespace viewtest {

inline ObjectPos PosInFirstLayer(CDrawingDoc& doc, int index) {
    ObjectPos pos;
    EXPECT_TRUE(doc.IndicesToPos({0, index}, pos, 1));
    return pos;
}

inline CObject* ObjectInFirstLayer(CDrawingDoc& doc, int index) { return doc.GetObjectAtIndices(0, index); }

inline RECT RectInFirstLayer(CDrawingDoc& doc, int index) {
    RECT r = {};
    GetObjectRect(ObjectInFirstLayer(doc, index), r);
    return r;
}

}  // namespace viewtest
