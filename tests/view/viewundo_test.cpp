// The drawing view's undo list: merging and discarding steps, the can-undo
// and can-redo flags, and the records made for the selection or for given
// objects before they change.
#include <gtest/gtest.h>

#include "tests/view/firstlayer.h"

#include <vector>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/undorecord.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/curves/polyline.h"
#include "view/drawingview.h"

namespace test_file_view_viewundo_test {

namespace {

// Checks the undo list in the view's Editing() part, first as a bare list and then with records of
// real objects. The list tests fill m_undoList with numbered steps and look at which remain, at
// the done count and its flags, and at how many were deleted, counted in this global. The record
// tests use two polylines and check both the returned record and the document's undo context.
// Making a record opens that context, so a test that succeeds in making one pushes or deletes it
// and then resets the context with SetUndoContext(0, 0, 0).
int g_deleted = 0;

// A step that counts its deletion.
class CountedRecord : public CUndoRecord {
public:
    // The step number serves as the identity of the record: StepsOf reads it back to tell which
    // steps are left and in what order.
    explicit CountedRecord(int step) : CUndoRecord(step) {}
    ~CountedRecord() override { ++g_deleted; }
};

// A view with n steps of which done are in force.
void Fill(CDrawingView& view, int n, int done) {
    // The list stores bare pointers; the records still in it are deleted along with the view.
    for (int i = 0; i < n; ++i) view.Editing().m_undoList.AddTail(new CountedRecord(i));
    // The first done steps are in force and the rest can be redone: with n = 5 and done = 3, steps
    // 0 to 2 are in force, and 3 and 4 are undone.
    view.Editing().m_nUndoDone = done;
    // The list and the count were written directly, so the flags have to be recomputed by hand.
    view.Editing().UpdateUndoRedoState();
}

std::vector<int> StepsOf(const CObList& list) {
    std::vector<int> steps;
    // GetNext returns the element and moves p on, to null after the last one. The cast relies on
    // the list holding nothing but undo records.
    for (POSITION p = list.GetHeadPosition(); p;) steps.push_back(static_cast<CUndoRecord*>(list.GetNext(p))->m_nStep);
    return steps;
}

TEST(ViewUndoList, MergeFoldsLaterStepsIntoOne) {
    struct Row {
        const char* name;
        int n, done, mergeAt;
        std::vector<int> top;       // steps left at the top level
        std::vector<int> children;  // children of the step at mergeAt (when it exists)
        int doneAfter;
    };
    // Merging at 2 turns steps 3 and 4 into children of step 2. With all five done the count drops
    // to the three left at the top; with two done, step 2 itself was undone, so the count stays 2.
    // An index of 4 has nothing after it to fold, and -1 or 6 changes nothing.
    const Row rows[] = {
        {"five merged after 2", 5, 5, 2, {0, 1, 2}, {3, 4}, 3},
        {"only one from the index on", 5, 5, 4, {0, 1, 2, 3, 4}, {}, 5},
        {"negative index", 5, 5, -1, {0, 1, 2, 3, 4}, {}, 5},
        {"index past the end", 5, 5, 6, {0, 1, 2, 3, 4}, {}, 5},
        {"undone steps stay undone", 5, 2, 2, {0, 1, 2}, {3, 4}, 2},
    };
    for (const Row& r : rows) {
        CDrawingView view;
        Fill(view, r.n, r.done);
        view.Editing().MergeUndoRecordsAfter(r.mergeAt);
        EXPECT_EQ(StepsOf(view.Editing().m_undoList), r.top) << r.name;
        EXPECT_EQ(view.Editing().m_nUndoDone, r.doneAfter) << r.name;
        // Rows with index -1 or 6 name no step, so there are no children to look at. The count is
        // taken after the merge, when the list may be shorter.
        if (r.mergeAt >= 0 && r.mergeAt < view.Editing().m_undoList.GetCount()) {
            const auto* at = static_cast<CUndoRecord*>(view.Editing().m_undoList.GetAt(view.Editing().m_undoList.FindIndex(r.mergeAt)));
            EXPECT_EQ(StepsOf(at->m_children), r.children) << r.name;
        }
    }
}

TEST(ViewUndoList, DiscardAndDropDeleteTheTail) {
    struct Row {
        const char* name;
        int n, done;
        bool drop;  // DropRedoSteps, else DiscardUndoRecordsFrom(from)
        int from;
        int length, doneAfter, deleted;
    };
    // An index from 0 up to the length becomes the new done count: 1 turns 5 into 1 and deletes
    // four steps, while 3 of 3 deletes none and turns a count of 1 into 3. Indexes outside that
    // range, -1 and 4 here, leave everything as it was.
    const Row rows[] = {
        {"discard from 1", 5, 5, false, 1, 1, 1, 4},
        {"discard from 0", 3, 2, false, 0, 0, 0, 3},
        {"discard at the length", 3, 1, false, 3, 3, 3, 0},
        {"discard before the start", 3, 3, false, -1, 3, 3, 0},
        {"discard past the end", 3, 3, false, 4, 3, 3, 0},
        {"drop the two undone of five", 5, 3, true, 0, 3, 3, 2},
        {"drop with nothing undone", 2, 2, true, 0, 2, 2, 0},
    };
    for (const Row& r : rows) {
        // The counter is shared by all rows, so it starts again at 0 before the row's view exists.
        g_deleted = 0;
        {
            // The inner block ends the view's life before the final count. A step deleted twice or
            // not at all would then make the total differ from n.
            CDrawingView view;
            Fill(view, r.n, r.done);
            if (r.drop) {
                view.Editing().DropRedoSteps();
            } else {
                view.Editing().DiscardUndoRecordsFrom(r.from);
            }
            EXPECT_EQ(view.Editing().m_undoList.GetCount(), r.length) << r.name;
            EXPECT_EQ(view.Editing().m_nUndoDone, r.doneAfter) << r.name;
            EXPECT_EQ(g_deleted, r.deleted) << r.name;
            // Undo needs at least one step in force and redo at least one beyond them: after
            // discarding from 1, length and count are both 1, so only undo is possible.
            EXPECT_EQ(view.Editing().m_bCanUndo, r.doneAfter > 0 ? 1 : 0) << r.name;
            EXPECT_EQ(view.Editing().m_bCanRedo, r.doneAfter < r.length ? 1 : 0) << r.name;
        }
        // The view deletes the rest, merged children included.
        EXPECT_EQ(g_deleted, r.n) << r.name;
    }
}

TEST(ViewUndoList, FlagsFollowTheDoneCount) {
    struct Row {
        int n, done, canUndo, canRedo;
    };
    // Covers the corners: an empty list, everything undone, part undone, and everything done.
    const Row rows[] = {{0, 0, 0, 0}, {3, 0, 0, 1}, {3, 2, 1, 1}, {3, 3, 1, 0}};
    for (const Row& r : rows) {
        CDrawingView view;
        Fill(view, r.n, r.done);
        EXPECT_EQ(view.Editing().m_bCanUndo, r.canUndo) << r.n << "/" << r.done;
        EXPECT_EQ(view.Editing().m_bCanRedo, r.canRedo) << r.n << "/" << r.done;
    }
}

// ---------------------------------------------------------------- records

constexpr int kParamsType = 300;
// This type and the command below are expected back in two places, the undo context and the
// record's m_nNumber and m_nCommand.
constexpr int kReverseStepType = 404;
constexpr int kReverseCommand = 5011;

// A document with one drawing view and a layer of two polylines.
class ViewUndoRecords : public ::testing::Test {
protected:
    void SetUp() override {
        doc.AddView(view);
        while (!doc.m_layers.IsEmpty()) delete doc.m_layers.RemoveHead();
        layer = new CLayer(CString("A"));
        doc.m_layers.AddTail(layer);
        doc.m_posCurrentLayer = doc.m_layers.GetHeadPosition();
        for (int i = 0; i < 2; ++i) {
            // Polyline i runs from x = i * 1000 to i * 1000 + 500, which is why later checks
            // expect a left edge of 1000 for index 1.
            const POINT nodes[] = {{i * 1000, 0}, {i * 1000 + 500, 500}};
            layer->AddObject(new CPolyLine(nodes, 2));
        }
    }
    // The view never gets a window, so nothing else deletes it. TearDown runs before the fixture's
    // members are destroyed, so the document is still there.
    void TearDown() override { delete view; }

    ObjectPos PosOf(int index) { return viewtest::PosInFirstLayer(doc, index); }
    CObject* At(int index) { return viewtest::ObjectInFirstLayer(doc, index); }
    RECT RectOf(int index) { return viewtest::RectInFirstLayer(doc, index); }
    UndoContext Context() {
        UndoContext c;
        doc.GetUndoContext(c);
        return c;
    }

    CDrawingDoc doc;
    CDrawingView* view = new CDrawingView;
    CLayer* layer = nullptr;
};

TEST_F(ViewUndoRecords, SelectionRecordNeedsOneObject) {
    EXPECT_EQ(view->Editing().CreateUndoForSelection(kParamsType, 0, nullptr), nullptr);
    // A refused request must not open the undo context either, or later edits would count as being
    // recorded.
    EXPECT_EQ(Context().recording, 0);

    // Two selected and no current object: no single object either.
    view->m_nSelCount = 2;
    EXPECT_EQ(view->Editing().CreateUndoForSelection(kParamsType, 0, nullptr), nullptr);
    EXPECT_EQ(Context().recording, 0);
}

TEST_F(ViewUndoRecords, SelectionRecordKeepsItsOwnCopy) {
    const ObjectPos pos = PosOf(1);
    // The selection is set up by hand in three places that have to agree: the flag on the object,
    // the view's count and the document's current position.
    SelectDrawObject(At(1), 1, nullptr);
    view->m_nSelCount = 1;
    doc.SetCurrentPos(pos.layer, pos.object);
    CObject* copy = CloneObject(At(1));
    CUndoRecord* record = view->Editing().CreateUndoForSelection(kParamsType, 0, copy);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(Context().recording, 1);
    EXPECT_EQ(Context().type, kParamsType);
    ASSERT_EQ(record->m_objects.GetCount(), 1);
    // The record holds an object other than the one passed in, so the caller still owns copy and
    // has to delete it.
    EXPECT_NE(record->m_objects.GetHead(), copy);
    ASSERT_EQ(record->m_posAfter.GetCount(), 1);
    // The pair is layer index, then object index: second object of the first layer.
    EXPECT_EQ(record->m_posAfter.GetHead(), (ObjectIndexPair{0, 1}));
    // The record is never pushed, so its creation is taken back by hand: first the object's
    // history for it, then the record, then the open context.
    DropObjectHistory(At(1), record);
    delete record;
    doc.SetUndoContext(0, 0, 0);
    // The caller's copy outlives the record.
    RECT r = {};
    // Would fail or read freed memory if the record had taken over the caller's object.
    EXPECT_TRUE(GetObjectRect(copy, r));
    EXPECT_EQ(r.left, 1000);
    delete copy;
}

TEST_F(ViewUndoRecords, PushedSelectionRecordUndoesTheEdit) {
    const ObjectPos pos = PosOf(0);
    doc.SetCurrentPos(pos.layer, pos.object);
    // Here the object is found as the current one; m_nSelCount is left alone, unlike in the test
    // before.
    view->m_curObject = pos;
    const RECT before = RectOf(0);
    // Has to come before the offset, since the record must hold the object as it was.
    CUndoRecord* record = view->Editing().CreateUndoForSelection(kParamsType, 0, nullptr);
    ASSERT_NE(record, nullptr);
    OffsetObject(At(0), 300, 0);
    // Hands the record to the undo list, so it is not deleted here as in the tests that keep it
    // out of the list.
    ASSERT_EQ(doc.PushUndo(record), 1);
    doc.SetUndoContext(0, 0, 0);
    ASSERT_EQ(view->Editing().UndoLastStep(), 1);
    const RECT undone = RectOf(0);
    EXPECT_TRUE(EqualRect(&undone, &before));
    ASSERT_EQ(view->Editing().RedoNextStep(), 1);
    // Redo brings back the edit itself: the left edge is again 300 to the right of where it began.
    EXPECT_EQ(RectOf(0).left, before.left + 300);
}

TEST_F(ViewUndoRecords, ObjectsRecordHoldsEachPairAndCopy) {
    CObArray none;
    CObjectPosArray nowhere;
    // Empty input gives no record and leaves the context closed.
    EXPECT_EQ(view->Editing().CreateUndoForObjects(none, nowhere, kReverseStepType, kReverseCommand), nullptr);
    EXPECT_EQ(Context().recording, 0);

    CObArray objs;
    CObjectPosArray positions;
    // The arrays run in parallel: positions[i] must be the place of objs[i].
    for (int i = 0; i < 2; ++i) {
        objs.Add(At(i));
        positions.Add(PosOf(i));
    }
    CUndoRecord* record = view->Editing().CreateUndoForObjects(objs, positions, kReverseStepType, kReverseCommand);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(Context().type, kReverseStepType);
    EXPECT_EQ(Context().command, kReverseCommand);
    EXPECT_EQ(record->m_nNumber, kReverseStepType);
    EXPECT_EQ(record->m_nCommand, kReverseCommand);
    EXPECT_EQ(record->m_posAfter.GetCount(), 2);
    EXPECT_EQ(record->m_posAfter.GetTail(), (ObjectIndexPair{0, 1}));
    EXPECT_EQ(record->m_objects.GetCount(), 2);
    // Both objects took part in the record, so the history of each is dropped before the record is
    // deleted.
    for (int i = 0; i < 2; ++i) DropObjectHistory(At(i), record);
    delete record;
    doc.SetUndoContext(0, 0, 0);

    // A position that does not hold its object makes no record.
    objs[1] = At(0);
    // The first pair still matches, but the second now names object 0 at the position of object 1.
    // One wrong pair refuses the whole call, and no context is opened.
    EXPECT_EQ(view->Editing().CreateUndoForObjects(objs, positions, kReverseStepType, kReverseCommand), nullptr);
    EXPECT_EQ(Context().recording, 0);
}

TEST_F(ViewUndoRecords, RecordForObjectAtItsPositions) {
    const ObjectPos pos = PosOf(1);
    // An easily recognised value, set before the call because the record takes the stitch cursor
    // at the moment it is made.
    view->m_cursor.m_state.current = 42;
    CUndoRecord* record = view->Editing().CreateUndoRecord(At(1), pos.layer, pos.object, 401, 0, 0);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(Context().type, 401);
    EXPECT_EQ(record->m_nCursorStitch, 42);
    EXPECT_EQ(record->m_posAfter.GetHead(), (ObjectIndexPair{0, 1}));
    DropObjectHistory(At(1), record);
    delete record;
    doc.SetUndoContext(0, 0, 0);

    // The object must be the one at the positions.
    EXPECT_EQ(view->Editing().CreateUndoRecord(At(0), pos.layer, pos.object, 401, 0, 0), nullptr);
    // The refused call must leave the context as the reset above left it.
    EXPECT_EQ(Context().recording, 0);
}

}  // namespace

}  // namespace test_file_view_viewundo_test
