// Find and batch requests over the whole design, and the two curve-division
// operations of the node-edit window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/undorecord.h"
#include "foundation/objectcriteria.h"
#include "objects/curves/curve.h"
#include "objects/shapes/line.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/polygon.h"
#include "stitchobjects/fillobjects.h"
#include "stitchobjects/run.h"
#include "tests/objects/curvetestsupport.h"
#include "tests/objects/guidetestsupport.h"
#include "view/drawingview.h"

namespace test_file_document_findsplit_test {

using namespace guidetest;

namespace {

constexpr int kStitchCountOp = 1;
constexpr int kBatchType = 300;

class DocRequests : public WithWorkBuffer {
protected:
    CDrawingDoc doc;
    // Deleted in TearDown, which runs before the doc member is destroyed.
    CDrawingView* view = new CDrawingView;

    void SetUp() override {
        WithWorkBuffer::SetUp();
        doc.AddView(view);
        while (!doc.m_layers.IsEmpty()) delete doc.m_layers.RemoveHead();
        // Two empty layers replace the four of a new document, so index 0 is A, index 1 is B, and
        // no grid or guide line object can answer a request.
        doc.m_layers.AddTail(new CLayer(CString("A")));
        doc.m_layers.AddTail(new CLayer(CString("B")));
        // The old position pointed into a node that is gone now, so it has to be set anew before
        // anything uses the current layer.
        doc.m_posCurrentLayer = doc.m_layers.GetHeadPosition();
    }
    void TearDown() override {
        delete view;
        WithWorkBuffer::TearDown();
    }
    CLayer* Layer(int i) { return static_cast<CLayer*>(doc.m_layers.GetAt(doc.m_layers.FindIndex(i))); }
    void MakeCurrent(int layer, int i) {
        ObjectPos pos;
        // A failed ASSERT returns from this helper only; the calling test would go on with the
        // position it had before.
        ASSERT_TRUE(doc.IndicesToPos({layer, i}, pos, 1));
        doc.SetCurrentPos(pos.layer, pos.object);
    }
};

// A stitch object of n needle points, selected.
template <class T>
T* SelectedWithPoints(int n) {
    auto* obj = new T;
    obj->AddGuide(Outline({{0, 0}, {1000, 0}}, false, 0), kRoleOutline);
    // One needle point per call. The x value rises by 1 and y alternates between 0 and 1, so no
    // two points coincide.
    for (int i = 0; i < n; ++i) AddStitches(*obj, {{i, i % 2}});
    SelectDrawObject(obj, 1, nullptr);
    return obj;
}

}  // namespace

TEST_F(DocRequests, StitchCountTargetBecomesABoundedRatio) {
    Layer(0)->AddObject(SelectedWithPoints<CSatin>(400));
    Layer(0)->AddObject(SelectedWithPoints<CManual>(100));
    struct Row {
        const char* name;
        int ready;
        DocOpRequest::StitchCountOperand operand;
        int answer;
        double ratio;
    };
    // The design has 400 + 100 = 500 stitches. Manual ones can't be scaled, so a target of 300
    // gives (300 - 100) / (500 - 100) = 0.5. A ready value of 1 means the ratio is given, and it
    // is held between 0.1 and 10. A target equal to the count gives 1.0 but answers 0, as there is
    // nothing to do. The -1.0 marks a ratio that is not checked.
    const Row rows[] = {
        {"target equal to the count", 0, {.target = 500}, 0, 1.0},
        {"target below two", 0, {.target = 1}, 0, -1.0},
        {"target 300 of 500, 100 manual", 0, {.target = 300}, 1, 0.5},
        {"ratio 12", 1, {.ratio = 12.0}, 1, 10.0},
        {"ratio 0.05", 1, {.ratio = 0.05}, 1, 0.1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        DocOpRequest request;
        request.op = kStitchCountOp;
        request.count = row.ready;
        // A copy, because the request writes the resulting ratio back through the pointer and the
        // table is const.
        DocOpRequest::StitchCountOperand operand = row.operand;
        request.pointers[0] = &operand;
        doc.SetUndoContext(1, kBatchType, 0);
        // The view is shared by all rows, so steps are counted as a difference: an accepted
        // request adds one, a refused one adds none.
        const int before = view->Editing().m_nUndoDone;
        EXPECT_EQ(doc.FindNextSelected(request), row.answer);
        doc.SetUndoContext(0, 0, 0);
        if (row.ratio > 0) { EXPECT_DOUBLE_EQ(operand.ratio, row.ratio); }
        EXPECT_EQ(view->Editing().m_nUndoDone - before, row.answer);
    }
}

TEST_F(DocRequests, FindingStopsAtTheFirstAnswer) {
    Layer(0)->AddObject(new CLine(0, 0, 10, 10));
    Layer(0)->AddObject(Outline<CPolygon>({{0, 0}, {10, 0}, {10, 10}}, true, 0));
    Layer(0)->AddObject(new CLine(5, 5, 20, 20));
    Layer(1)->AddObject(new CLine(1, 1, 2, 2));

    // Kind 1 from the last line of the design: nothing further, position kept.
    DocOpRequest next;
    next.op = DocOpRequest::kOpMatchType;
    next.word = kTypeLine;
    int type = kTypeLine;
    next.pointers[0] = &type;
    ObjectPos last;
    doc.IndicesToPos({1, 0}, last, 1);
    // The path is both input and output: the search starts behind this position, and on success it
    // holds the place found. The search does not wrap round to the start of the design.
    next.path.layerPos = last.layer;
    next.path.objectPos = last.object;
    EXPECT_EQ(doc.FindNext(next, 0), 0);
    EXPECT_EQ(next.path.objectPos, last.object);
    // From the first line the next one is the third object of layer A.
    ObjectPos first;
    doc.IndicesToPos({0, 0}, first, 1);
    next.path.layerPos = first.layer;
    next.path.objectPos = first.object;
    // Passes over the polygon at index 1 and stops at the line at index 2.
    EXPECT_EQ(doc.FindNext(next, 0), 1);
    EXPECT_EQ(next.pResult, doc.GetObjectAtIndices(0, 2));

    // Kind 2: the first layer that answers, though the second would too.
    DocOpRequest any;
    any.op = DocOpRequest::kOpMatchAny;
    EXPECT_EQ(doc.FindNext(any, 0), 1);
    EXPECT_EQ(any.path.layerPos, doc.m_layers.GetHeadPosition());

    // Kind 5 that no object answers: no step.
    DocOpRequest copy;
    copy.op = DocOpRequest::kOpCopy;
    CCeed source;
    copy.pointers[0] = &source;
    doc.SetUndoContext(1, kBatchType, 0);
    // The context is open here, so the empty undo list shows that a request without a match adds
    // no step even while recording.
    EXPECT_EQ(doc.FindNext(copy, 0), 0);
    doc.SetUndoContext(0, 0, 0);
    EXPECT_TRUE(view->Editing().m_undoList.IsEmpty());
}

TEST_F(DocRequests, CurvePartIsOneStepWhoseUndoRestoresTheCurve) {
    CCurve* curve = Outline({{0, 0}, {1000, 0}, {2000, 0}}, false, 0);
    Layer(0)->AddObject(curve);
    MakeCurrent(0, 0);
    // Taken before the curve changes, because the undo step needs the state with all three nodes.
    // The call below doesn't keep this clone, and the test deletes it.
    CObject* before = CloneObject(curve);
    // The node-edit window keeps the first part and hands over the second.
    curve->m_nodes.RemoveTail();
    // Both parts have the node (1000, 0), so the two curves still meet where the original was
    // divided.
    CCurve* part = Outline({{1000, 0}, {2000, 0}}, false, 0);
    ASSERT_EQ(doc.InsertCurvePart(before, part), 1);
    delete before;
    ASSERT_EQ(Layer(0)->m_objects.GetCount(), 2);
    EXPECT_EQ(doc.GetObjectAtIndices(0, 1), part);
    auto* step = static_cast<CUndoRecord*>(view->Editing().m_undoList.GetTail());
    // The test opens no undo context; InsertCurvePart sets the operation number and the name
    // itself.
    EXPECT_EQ(step->m_nNumber, 1305);
    EXPECT_EQ(std::string(step->m_strName), "分割曲线");
    // One undo reverses both changes: the inserted part leaves the layer and the curve has three
    // nodes again. One redo brings back two objects, the first with two nodes. The objects are
    // fetched by index each time, so the checks don't depend on the old pointers.
    ASSERT_EQ(view->Editing().UndoLastStep(), 1);
    ASSERT_EQ(Layer(0)->m_objects.GetCount(), 1);
    EXPECT_EQ(static_cast<CCurve*>(doc.GetObjectAtIndices(0, 0))->m_nodes.GetCount(), 3);
    ASSERT_EQ(view->Editing().RedoNextStep(), 1);
    EXPECT_EQ(Layer(0)->m_objects.GetCount(), 2);
    EXPECT_EQ(static_cast<CCurve*>(doc.GetObjectAtIndices(0, 0))->m_nodes.GetCount(), 2);
}

TEST_F(DocRequests, StitchPartWithoutStitchesLeavesTheDesign) {
    auto* manual = new CManual;
    manual->AddGuide(Outline({{0, 0}, {1000, 0}}, false, 0), kRoleOutline);
    Layer(0)->AddObject(manual);
    MakeCurrent(0, 0);
    doc.SetUndoContext(0, 0, 0);
    // The current object has an outline but no needle points, so there is nothing to hand to a new
    // part. The null result comes with an unchanged layer.
    EXPECT_EQ(doc.CreateStitchPartForCurve(new CCurve), nullptr);
    EXPECT_EQ(Layer(0)->m_objects.GetCount(), 1);
    EXPECT_TRUE(view->Editing().m_undoList.IsEmpty());
}

}  // namespace test_file_document_findsplit_test
