// The keyboard nudge of marked stitches in the stitch-editing tool, and the
// arrow copy that moves its copies behind the current stitch.
#include "view/commands/commandgroups.h"
#include "tests/view/stitchcursor_fixture.h"

#include <string>
#include <vector>

#include "document/undorecord.h"
#include "foundation/settings.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/dispatch/objectstitches.h"
#include "shell/mainframeshared.h"
#include "platform/win/cmdtarget.h"
#include "view/toolids.h"

namespace test_file_view_nudge_stitches_test {

using namespace cursortest;

namespace {

class NudgeStitchTest : public CursorTest {
protected:
    void SetUp() override {
        CursorTest::SetUp();
        kept[0] = ::m_dSmallMoveDeltax;
        kept[1] = ::m_dSmallMoveDeltay;
        kept[2] = g_dArrowCopyDeltax;
        kept[3] = g_dArrowCopyDeltay;
        ::m_dSmallMoveDeltax = ::m_dSmallMoveDeltay = 0.25;
        g_dArrowCopyDeltax = g_dArrowCopyDeltay = 5.0;
    }
    void TearDown() override {
        ::m_dSmallMoveDeltax = kept[0];
        ::m_dSmallMoveDeltay = kept[1];
        g_dArrowCopyDeltax = kept[2];
        g_dArrowCopyDeltay = kept[3];
        CursorTest::TearDown();
    }
    // A tape of n stitches 100 units apart from (x, 1000), every second one
    // 50 units lower; a tape's stitches move with it.
    CTape* AddTape(int n, int x) {
        auto* block = new CNeedleStitch(0);
        for (int i = 0; i < n; ++i) block->Points().AddTail(St(x + 100 * i, 1000 + (i % 2) * 50));
        return Add(MakeTape({block}));
    }
    void Command(UINT id) { view->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr); }
    int Steps() const { return static_cast<int>(view->Editing().m_undoList.GetCount()); }
    const CUndoRecord* LastStep() const { return static_cast<const CUndoRecord*>(view->Editing().m_undoList.GetTail()); }
    std::vector<CObject*> Objects() const {
        std::vector<CObject*> out;
        for (POSITION p = layer->m_objects.GetHeadPosition(); p;) out.push_back(layer->m_objects.GetNext(p));
        return out;
    }

    double kept[4] = {};
};

TEST_F(NudgeStitchTest, MarkedStitchesMoveAsOneStitchEditStep) {
    AddTape(6, 1000);
    view->m_nTool = toolid::kStitchEdit;
    Cur().Reset(0);
    Cur().MarkCurrent(0);
    ASSERT_EQ(Cur().GoToStitch(2), 1);
    // Shift-press on stitch 4 marks 2..4.
    const NeedlePoint* p = PointNo(4);
    ASSERT_NE(p, nullptr);
    HitTestInfo hit;
    hit.tolerance.mode = 0;
    hit.tolerance.nodePickDistance = 20;
    Cur().ClearRangeAnchor();
    Cur().StoreSnapshot();
    Cur().SetRangeAnchorAt(p->x, p->y, nullptr, hit);
    Cur().ClickRange(3, nullptr);
    ASSERT_GT(Cur().GetRangeCount(), 0);
    const int marked = Cur().GetRangeCount();

    Command(32983);  // Ctrl+Right
    ASSERT_EQ(Steps(), 1);
    EXPECT_EQ(LastStep()->m_nNumber, 401);
    int moved = 0;
    for (int n = 1; n <= 6; ++n) {
        const int base = 1000 + 100 * (n - 1);
        if (PointNo(n)->x == base + 25) ++moved;
        else EXPECT_EQ(PointNo(n)->x, base) << n;
    }
    EXPECT_EQ(moved, marked);
    ASSERT_EQ(view->Editing().UndoLastStep(), 1);
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(PointNo(n)->x, 1000 + 100 * (n - 1)) << n;
}

// Two tapes a and b, the current stitch on a's first stitch, b selected and
// the paste mode after the current stitch in force. With a step undone
// before, the redo step it leaves is dropped by the copy and does not shift
// the steps that are merged.
class ArrowCopyBehindStitchTest : public NudgeStitchTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ArrowCopyBehindStitchTest, UndoesAsOneStep) {
    CTape* a = AddTape(3, 1000);
    CTape* b = AddTape(3, 3000);
    view->m_nTool = toolid::kPick;
    Cur().Reset(0);
    ASSERT_TRUE(Cur().PlaceOnObjectStitch(&a->m_stitch, 0, 0, 0));
    SelectDrawObject(b, 1, nullptr);
    ObjectPos pos;
    ASSERT_TRUE(doc.IndicesToPos({0, 1}, pos, 1));
    doc.SetCurrentPos(pos.layer, pos.object);
    view->m_nSelCount = 1;
    view->Selection().UpdateSelectionState(0);
    if (GetParam()) {
        Command(32983);  // Ctrl+Right, then undone
        ASSERT_EQ(view->Editing().UndoLastStep(), 1);
        ASSERT_EQ(Steps(), 1);
        ASSERT_EQ(view->Editing().m_nUndoDone, 0);
        ASSERT_EQ(GetGroupOrStitchFirstPoint(b)->x, 3000);
    }
    // Start-up registers the program's own clipboard format.
    g_cfDrawing = static_cast<WORD>(RegisterClipboardFormat("CF_KVD_DRAWING"));
    for (int& f : view->CommandGroups().Modify().m_pasteModes) f = 0;
    view->CommandGroups().Modify().m_pasteModes[5] = 1;

    Command(33010);  // Alt+Down
    const std::vector<CObject*> objects = Objects();
    // a is cut at its current (first) stitch and the copy sewn in between.
    ASSERT_EQ(objects.size(), 4u);
    EXPECT_EQ(GetGroupOrStitchCount(objects[0]), 1);
    EXPECT_EQ(GetGroupOrStitchCount(objects[1]), 3) << "the copy of b";
    EXPECT_EQ(GetGroupOrStitchFirstPoint(objects[1])->x, 1000) << "it starts on the current stitch";
    EXPECT_EQ(GetGroupOrStitchFirstPoint(objects[2])->x, 1000) << "the rest of a";
    EXPECT_EQ(objects[3], b);
    EXPECT_EQ(view->CommandGroups().Modify().m_pasteModes[5], 1);
    ASSERT_EQ(Steps(), 1) << "copy, cut and paste are one step";
    EXPECT_EQ(view->Editing().m_nUndoDone, 1);
    EXPECT_EQ(std::string(LastStep()->m_strName), "向下拷贝");
    ASSERT_EQ(view->Editing().UndoLastStep(), 1);
    const std::vector<CObject*> after = Objects();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(GetGroupOrStitchCount(after[0]), 3);
    EXPECT_EQ(GetGroupOrStitchFirstPoint(after[0])->x, 1000);
    EXPECT_EQ(after[1], b);
}

INSTANTIATE_TEST_SUITE_P(RedoPending, ArrowCopyBehindStitchTest, ::testing::Bool());

}  // namespace

}  // namespace test_file_view_nudge_stitches_test
