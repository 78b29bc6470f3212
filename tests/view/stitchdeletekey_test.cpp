// The Delete key of the stitch-editing tool: the picked points go, and a
// group left without stitches goes with them in the same step.
#include "tests/view/stitchcursor_fixture.h"

#include "document/undorecord.h"
#include "objects/group.h"
#include "view/tools/viewtoolcontext.h"
#include "view/toolids.h"

namespace test_file_view_stitchdeletekey_test {

using namespace cursortest;

namespace {

class StitchDeleteKeyTest : public CursorTest, public ::testing::WithParamInterface<bool> {};

// With an undone step waiting for its redo, the deletion drops it and the
// group's removal still joins the deletion's step.
TEST_P(StitchDeleteKeyTest, AGroupLeftWithoutStitchesGoesInTheSameStep) {
    auto* group = new CGroup;
    group->AddObject(MakeTape({Line(3, 1000, 1000, 100)}));
    group->RecalcBounds();
    Add(group);
    CRun* run = Add(MakeRun({Line(4, 1000, 2000, 100)}));
    view->m_nTool = toolid::kStitchEdit;
    Cur().Reset(0);
    ASSERT_TRUE(Cur().PlaceOnObjectStitch(&run->m_stitch, 0, 0, 0));
    CObjectPosArray positions;
    positions.Add(doc.FindObjectPos(group));
    Cur().PickObjects(positions);
    ASSERT_EQ(Cur().GetRangeCount(), 3);
    if (GetParam()) {
        view->Editing().m_undoList.AddTail(new CUndoRecord(0));
        view->Editing().m_nUndoDone = 0;
    }

    CViewToolContext(*view).DeleteStitches(true);
    ASSERT_EQ(layer->m_objects.GetCount(), 1);
    EXPECT_EQ(layer->m_objects.GetHead(), run);
    EXPECT_EQ(view->Editing().m_undoList.GetCount(), 1);
    EXPECT_EQ(view->Editing().m_nUndoDone, 1);
    ASSERT_EQ(view->Editing().UndoLastStep(), 1);
    ASSERT_EQ(layer->m_objects.GetCount(), 2);
    EXPECT_EQ(doc.CountDesignStitches(), 7);
}

INSTANTIATE_TEST_SUITE_P(RedoPending, StitchDeleteKeyTest, ::testing::Bool());

}  // namespace

}  // namespace test_file_view_stitchdeletekey_test
