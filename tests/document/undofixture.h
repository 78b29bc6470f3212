// Tapes of given needle points, and a document with one drawing view and two empty layers "A" and "B", the
// stored bytes of its design, and pair lists written inline: what the undo
// tests of the document share.
#pragma once
#include <initializer_list>
#include <vector>

#include "../support/archivebytes.h"
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "objects/shapes/line.h"
#include "stitch/needlestitch.h"
#include "stitchobjects/tape.h"
#include "view/drawingview.h"

namespace undotest {

struct DocWithView {
    CDrawingDoc doc;
    CDrawingView* view = new CDrawingView;
    DocWithView() {
        doc.AddView(view);
        view->m_nTool = 1;  // the idle pick tool, whatever tool the profile starts with
        while (!doc.m_layers.IsEmpty()) delete doc.m_layers.RemoveHead();
        doc.m_layers.AddTail(new CLayer(CString("A")));
        doc.m_layers.AddTail(new CLayer(CString("B")));
        doc.m_posCurrentLayer = doc.m_layers.GetHeadPosition();
    }
    ~DocWithView() { delete view; }
    CLayer* Layer(int i) { return static_cast<CLayer*>(doc.m_layers.GetAt(doc.m_layers.FindIndex(i))); }
    CObject* At(int layer, int object) { return doc.GetObjectAtIndices(layer, object); }
    void AddLines(int layer, int n, int x0 = 0) {
        for (int i = 0; i < n; ++i) Layer(layer)->AddObject(new CLine(x0 + i, 0, x0 + i + 10, 10));
    }
    // The stored bytes of every object, layer by layer, with no selection.
    std::vector<testsupport::Bytes> Design() {
        doc.DeselectAll();
        view->m_nSelCount = 0;
        std::vector<testsupport::Bytes> out;
        for (POSITION p = doc.m_layers.GetHeadPosition(); p;) {
            auto* layer = static_cast<CLayer*>(doc.m_layers.GetNext(p));
            out.push_back(testsupport::Bytes{0xFF});  // layer boundary
            for (POSITION q = layer->m_objects.GetHeadPosition(); q;) out.push_back(testsupport::Store(*layer->m_objects.GetNext(q)));
        }
        return out;
    }
};

struct Pairs : CObjectPosList {
    Pairs(std::initializer_list<ObjectIndexPair> pairs) {
        for (const ObjectIndexPair& p : pairs) AddTail(p);
    }
};

// A tape holding one block of the points in colour attr.
inline CTape* TapeOf(const POINT* pts, int n, int attr) {
    auto* tape = new CTape;
    tape->m_stitch.Blocks().AddTail(new CNeedleStitch(pts, n, attr));
    tape->m_stitch.RecalcFlags();
    tape->m_stitch.RecalcBounds();
    tape->UpdateBounds(1);
    return tape;
}

// A tape of two needle points, (0, 0) and (10, 10), in colour attr.
inline CTape* ColouredTape(int attr) {
    const POINT pts[] = {{0, 0}, {10, 10}};
    return TapeOf(pts, 2, attr);
}

}  // namespace undotest
