// The marked stitch range and the edits at the stitch cursor, each edit one
// undo step that undo and redo reverse.
#include "tests/view/stitchcursor_fixture.h"

#include "document/undorecord.h"
#include "library/motif.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/dispatch/objectstitches.h"
#include "tests/support/dialog_driver.h"
#include "view/toolids.h"
#include "view/viewfilter.h"
#include "view/viewtools.h"

namespace test_file_view_stitchcursor_edit_test {

using namespace cursortest;

namespace {

// Drives the edits of the stitch cursor on small designs and checks that the cursor, the design
// and the undo list still agree afterwards. A test adds objects, calls Reset so that the cursor
// counts them, moves with GoTo and, where a range is wanted, marks it with Press. Total and Number
// read the state the cursor keeps, while PointNo and CountDesignStitches go through the document,
// so comparing the two shows a cursor that an edit left behind. LastStep then tells what kind of
// step the edit recorded, and UndoRedo plays that step back and forth.
class EditTest : public CursorTest {
protected:
    // A run of n stitches 100 units apart from (1000, y), every second one
    // 50 units lower (a flat run has no rectangle to be hit in).
    CRun* AddLine(int n, int y = 1000) {
        auto* block = new CNeedleStitch(0);
        // AddLine(3) gives (1000, 1000), (1100, 1050) and (1200, 1000); tests that check
        // coordinates rely on the even-numbered points lying 50 lower.
        for (int i = 0; i < n; ++i) block->Points().AddTail(St(1000 + 100 * i, y + (i % 2) * 50));
        return Add(MakeRun({block}));
    }
    // Takes the mark off the old point before the jump, so that later checks for exactly one
    // marked point count the new place alone. A failed ASSERT leaves this helper but not the
    // calling test.
    void GoTo(int n) {
        Cur().MarkCurrent(0);
        ASSERT_EQ(Cur().GoToStitch(n), 1);
    }
    // A press of the stitch-edit tool on needle point n.
    void Press(int n, int mode) {
        const NeedlePoint* p = PointNo(n);
        ASSERT_NE(p, nullptr);
        HitTestInfo hit;
        hit.tolerance.mode = 0;
        hit.tolerance.nodePickDistance = 20;
        // The old anchor goes first, so the HasRangeAnchor check below proves that this press hit
        // a point. ClickRange comes last because it is given no position and works from the
        // anchor. Mode 3 extends the range from the cursor to the point, 2 takes a picked point
        // out and 0 is a plain press.
        Cur().ClearRangeAnchor();
        Cur().StoreSnapshot();
        Cur().SetRangeAnchorAt(p->x, p->y, nullptr, hit);
        ASSERT_EQ(Cur().HasRangeAnchor(), 1);
        Cur().ClickRange(mode, nullptr);
    }
    int Steps() const { return static_cast<int>(view->Editing().m_undoList.GetCount()); }
    // The newest step sits at the tail. The list must not be empty here, so callers assert the
    // number of steps before they look at the record.
    const CUndoRecord* LastStep() const { return static_cast<const CUndoRecord*>(view->Editing().m_undoList.GetTail()); }
    // Undo and redo of the last step, checking the design's total each way
    // and that the cursor stands on one marked point afterwards.
    void UndoRedo(int totalBefore, int totalAfter) {
        ASSERT_EQ(view->Editing().UndoLastStep(), 1);
        EXPECT_EQ(doc.CountDesignStitches(), totalBefore);
        EXPECT_EQ(Total(), totalBefore);
        // Comparing addresses shows that the cursor's path leads to the point the document now
        // holds under that number, and not to one left over from before the undo.
        EXPECT_EQ(Cur().GetCurrentPoint(), PointNo(Number()));
        EXPECT_EQ(CountFlagged(kPointSelected), 1);
        ASSERT_EQ(view->Editing().RedoNextStep(), 1);
        EXPECT_EQ(doc.CountDesignStitches(), totalAfter);
        EXPECT_EQ(Total(), totalAfter);
        EXPECT_EQ(Cur().GetCurrentPoint(), PointNo(Number()));
        EXPECT_EQ(CountFlagged(kPointSelected), 1);
    }
};

TEST_F(EditTest, RangeByShiftCtrlAndPlainPresses) {
    AddLine(20);
    Cur().Reset(0);
    GoTo(5);
    Press(12, 3);
    // Both ends belong to the range: 5 to 12 makes 12 - 5 + 1 = 8 points, and the cursor moves to
    // the pressed end.
    EXPECT_EQ(Cur().GetRangeCount(), 8);
    EXPECT_EQ(CountFlagged(kPointPicked), 8);
    EXPECT_EQ(Number(), 12);
    Press(9, 2);
    // A range may have gaps. Point 9 drops out from between 5 and 12, which leaves 7 picked
    // points, and a later press must not fill the hole again.
    EXPECT_EQ(Cur().GetRangeCount(), 7);
    EXPECT_FALSE(PointNo(9)->IsPicked());
    // A plain press on a picked point keeps the range (it starts a drag).
    Press(10, 0);
    EXPECT_EQ(Cur().GetRangeCount(), 7);
    EXPECT_EQ(Number(), 12);
    // Elsewhere it drops the range and moves the cursor.
    Press(2, 0);
    EXPECT_EQ(Cur().GetRangeCount(), 0);
    EXPECT_EQ(CountFlagged(kPointPicked), 0);
    EXPECT_EQ(Number(), 2);
    // The picks and the current-stitch mark are separate flags, so dropping the range must leave
    // the one mark alone.
    EXPECT_EQ(CountFlagged(kPointSelected), 1);
}

// Leaving the tool and applying the display switches unpick every point:
// the cursor's range goes with the picks.
TEST_F(EditTest, TheRangeGoesWithThePicks) {
    struct Row {
        const char* name;
        std::function<void()> drop;
    };
    const Row rows[] = {
        {"leaving the stitch-edit tool",
         [&] {
             // The cleanup runs with the other tool already chosen. The stitch-edit tool is then
             // put back, so the checks after the drop run under the same tool in both rows.
             view->m_nTool = toolid::kPick;
             EXPECT_EQ(view->ToolChoice().CleanUpAfterToolChange(0), 1);
             view->m_nTool = toolid::kStitchEdit;
         }},
        {"display switches applied", [&] { view->Filter().ApplyDisplaySwitches(); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        while (!layer->m_objects.IsEmpty()) delete layer->m_objects.RemoveHead();
        AddLine(20);
        // The cursor still describes the run that was just deleted, so it has to be reset before
        // anything else uses its path or total.
        Cur().Reset(0);
        view->m_nTool = toolid::kStitchEdit;
        view->ToolChoice().m_bStitchEditMode = 1;
        GoTo(5);
        Press(12, 3);
        ASSERT_EQ(Cur().GetRangeCount(), 8);
        r.drop();
        EXPECT_EQ(CountFlagged(kPointPicked), 0);
        EXPECT_EQ(Cur().GetRangeCount(), 0);
        const RECT rect = Cur().GetRangeRect();
        // The rectangle is tested for having no extent, not for lying at a certain place.
        EXPECT_TRUE(rect.left == rect.right && rect.top == rect.bottom);
        // Delete takes the current stitch, not an empty range.
        ASSERT_EQ(Number(), 12);
        EXPECT_EQ(Cur().DeleteForward(1, nullptr), 1);
        EXPECT_EQ(Total(), 19);
        // With the range gone one stitch is taken from the 20. The number stays 12 and now names
        // the stitch that used to be 13.
        EXPECT_EQ(Number(), 12);
    }
}

TEST_F(EditTest, CanEditCurrentReportsTheFirstFailingReason) {
    testsupport::DialogDriver driver;
    testsupport::DriverScope scope(&driver);
    struct Row {
        const char* name;
        // True when the change has to be made before Reset, so that the cursor counts the emptied
        // run. The other rows change the design or the view after the count, behind the cursor's
        // back.
        bool beforeCount;
        std::function<void(CRun*)> prepare;
        int result;
        // The text of the one message box expected, or null when no box may appear.
        const char* box;
    };
    const Row rows[] = {
        {"no stitches", true, [&](CRun* r) { r->m_stitch.RemoveAll(); }, 0, "总针数为零"},
        {"no object", false, [&](CRun*) { Cur().ClearCurrentPosition(); }, 0, "当前针位所在对象不存在"},
        {"hidden object", false, [&](CRun* r) { r->m_header.visible = 0; }, 0,
         "当前针位对象禁止编辑或隐藏,不可编辑当前针位对象"},
        {"deleted point", false, [&](CRun*) { Cur().GetCurrentPoint()->SetIgnored(1); }, 0, "当前针位不存在"},
        {"stitch points not shown", false, [&](CRun*) { view->m_display.showStitchPoints = 0; }, 0, "当前针位不可编辑"},
        {"editable", false, [&](CRun*) {}, 1, nullptr},
    };
    for (const Row& r : rows) {
        while (!layer->m_objects.IsEmpty()) delete layer->m_objects.RemoveHead();
        // The row that hides the stitch points leaves the switch off, and the row after it expects
        // an editable stitch, so the switch is set anew for each row.
        view->m_display.showStitchPoints = 1;
        CRun* run = AddLine(4);
        if (r.beforeCount) r.prepare(run);
        Cur().Reset(0);
        if (!r.beforeCount) r.prepare(run);
        driver.boxes.clear();
        EXPECT_EQ(Cur().CanEditCurrent(), r.result) << r.name;
        if (r.box) {
            // Asserted, not just expected, because the next line reads the first entry. A second
            // box would mean that the check went on after its first failing reason.
            ASSERT_EQ(driver.boxes.size(), 1u) << r.name;
            EXPECT_EQ(driver.boxes[0], r.box) << r.name;
        } else {
            EXPECT_TRUE(driver.boxes.empty()) << r.name;
        }
    }
}

TEST_F(EditTest, DeleteOnTheLastStitch) {
    AddLine(5);
    // With no mark in the design Reset puts the cursor on the last stitch, here 5, so no GoTo is
    // needed. Deleting it leaves no stitch with that number and the cursor falls back to 4.
    Cur().Reset(0);
    ASSERT_EQ(Cur().DeleteForward(1, nullptr), 1);
    EXPECT_EQ(Total(), 4);
    EXPECT_EQ(Number(), 4);
    EXPECT_EQ(Cur().GetCurrentPoint(), PointNo(4));
    ASSERT_EQ(Steps(), 1);
    EXPECT_EQ(LastStep()->m_nNumber, 400);
    UndoRedo(5, 4);
}

TEST_F(EditTest, DeleteClearsACodeBeforeTheStitchGoes) {
    Add(MakeRun({Block({St(1000, 1000), Pt(kPointStitch, 51, 1500, 1000), St(2000, 1000)})}));
    Cur().Reset(0);
    GoTo(2);
    // A result of 0 means that no stitch went away. The call still changed the design by clearing
    // the code, so it leaves an undo step with a number of its own, 401 where a removed stitch
    // gives 400.
    EXPECT_EQ(Cur().DeleteForward(1, nullptr), 0);
    EXPECT_EQ(Total(), 3);
    EXPECT_EQ(PointNo(2)->kind, kPointStitch);
    EXPECT_EQ(PointNo(2)->code, kCodeNone) << "no code, not code 0";
    ASSERT_EQ(Steps(), 1);
    EXPECT_EQ(LastStep()->m_nNumber, 401);
    ASSERT_EQ(view->Editing().UndoLastStep(), 1);
    EXPECT_EQ(PointNo(2)->code, 51);
    ASSERT_EQ(view->Editing().RedoNextStep(), 1);
    EXPECT_EQ(PointNo(2)->code, kCodeNone);
    Cur().Reset(0);
    GoTo(2);
    // The code is gone by now, so this delete takes a stitch. Going backward lowers the number
    // from 2 to 1, whereas a forward delete in the middle of a run keeps it.
    EXPECT_EQ(Cur().DeleteBackward(1, nullptr), 1);
    EXPECT_EQ(Total(), 2);
    EXPECT_EQ(Number(), 1);
}

TEST_F(EditTest, DeletingTheOnlyStitchEmptiesTheCursor) {
    AddLine(1);
    Cur().Reset(0);
    ASSERT_EQ(Cur().DeleteForward(1, nullptr), 1);
    EXPECT_EQ(Total(), 0);
    // Number 0 stands for a cursor without a stitch, since the numbering starts at 1.
    EXPECT_EQ(Number(), 0);
    EXPECT_EQ(Cur().GetRangeCount(), 0);
    EXPECT_EQ(doc.CountDesignStitches(), 0);
}

TEST_F(EditTest, DeletingAColourChangeGivesTheFollowingBlocksThePreviousColour) {
    // The numbers are 1 and 2 in colour 0, 3 for the colour change, and 4 and 5 in colour 1. Once
    // 3 is deleted, the first stitch of the last block moves up to number 3 and must report colour
    // 0, as must its neighbour at 4.
    Add(MakeRun({Line(2, 1000, 1000, 100, 0), Block({Pt(kPointFunctionCode, kCodeColorChange, 0, 0)}, 1),
                 Line(2, 1300, 1000, 100, 1)}));
    Cur().Reset(0);
    GoTo(3);
    ASSERT_TRUE(Cur().GetCurrentPoint()->IsColorChange());
    ASSERT_EQ(Cur().DeleteForward(1, nullptr), 1);
    EXPECT_EQ(Total(), 4);
    EXPECT_EQ(Number(), 3);
    EXPECT_EQ(Cur().GetCurrentAttribute(), 0);
    GoTo(4);
    EXPECT_EQ(Cur().GetCurrentAttribute(), 0);
}

TEST_F(EditTest, InsertingAFunctionCodeAdvancesOntoIt) {
    AddLine(6);
    Cur().Reset(0);
    GoTo(3);
    ASSERT_EQ(Cur().InsertFunctionCodePoint(kCodeTrim, 1, 1), 1);
    EXPECT_EQ(Total(), 7);
    // The code goes in behind stitch 3 and takes number 4, so the old stitches 4 to 6 become 5 to
    // 7.
    EXPECT_EQ(Number(), 4);
    EXPECT_TRUE(Cur().GetCurrentPoint()->IsTrim());
    ASSERT_EQ(Steps(), 1);
    EXPECT_EQ(LastStep()->m_nNumber, 402);
    UndoRedo(6, 7);
}

TEST_F(EditTest, ColourChangeToTheBlocksOwnColourChangesNothing) {
    AddLine(4);
    Cur().Reset(0);
    GoTo(2);
    EXPECT_EQ(Cur().InsertColorChange(0, 1), 0);
    EXPECT_EQ(Total(), 4);
    // A refused insertion must not leave an empty step in the undo list.
    EXPECT_EQ(Steps(), 0);
    EXPECT_EQ(Cur().InsertColorChange(3, 1), 1);
    // How many points a colour change adds is left open here. What counts is that the design grew,
    // in one step, and that the cursor stayed on stitch 2.
    EXPECT_GT(Total(), 4);
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(Number(), 2);
}

TEST_F(EditTest, MovingARangeIsOneStep) {
    AddLine(3, 1000);
    AddLine(3, 2000);
    Cur().Reset(0);
    GoTo(2);
    // The runs hold the numbers 1 to 3 and 4 to 6, so a range from 2 to 5 spans both, and one undo
    // has to bring back points in two objects.
    Press(5, 3);
    ASSERT_EQ(Cur().GetRangeCount(), 4);
    // The shift is the difference of the two positions, (50, 70). Point 2 goes from x 1100 to 1150
    // and point 5 from y 2050 to 2120.
    Cur().MoveRange(POINT{0, 0}, POINT{50, 70}, 1);
    ASSERT_EQ(Steps(), 1);
    EXPECT_EQ(LastStep()->m_nNumber, 401);
    EXPECT_EQ(PointNo(2)->x, 1150);
    EXPECT_EQ(PointNo(5)->y, 2120);
    EXPECT_EQ(PointNo(1)->x, 1000) << "outside the range";
    EXPECT_EQ(PointNo(6)->y, 2000) << "outside the range";
    ASSERT_EQ(view->Editing().UndoLastStep(), 1);
    EXPECT_EQ(PointNo(2)->x, 1100);
    EXPECT_EQ(PointNo(5)->y, 2050);
    ASSERT_EQ(view->Editing().RedoNextStep(), 1);
    EXPECT_EQ(PointNo(5)->y, 2120);
}

TEST_F(EditTest, DeleteAndSplitCutsTheRunInTwo) {
    AddLine(10);
    Cur().Reset(0);
    GoTo(5);
    ASSERT_EQ(Cur().DeleteAndSplit(nullptr, 0), 1);
    EXPECT_EQ(Total(), 9);
    // The cursor keeps its number and so stands on the former stitch 6, the first one of the
    // second piece.
    EXPECT_EQ(Number(), 5);
    ASSERT_EQ(Steps(), 1);
    EXPECT_EQ(LastStep()->m_nNumber, 1500);
    EXPECT_EQ(std::string(LastStep()->m_strName), "删除针位");
    // The layer still holds one object: a group has taken the place of the run. Its type is
    // asserted before the cast below relies on it.
    ASSERT_EQ(layer->m_objects.GetCount(), 1);
    CObject* result = layer->m_objects.GetHead();
    ASSERT_EQ(GetObjectType(result), kTypeGroup);
    const CObList& pieces = static_cast<CGroup*>(result)->m_members;
    ASSERT_EQ(pieces.GetCount(), 2);
    // Stitches 1 to 4 form the first piece and 6 to 10 the second; the deleted stitch 5 is in
    // neither.
    EXPECT_EQ(GetGroupOrStitchCount(pieces.GetHead()), 4);
    EXPECT_EQ(GetGroupOrStitchCount(pieces.GetTail()), 5);
    UndoRedo(10, 9);
}

TEST_F(EditTest, GroupAndMotifFromTheRange) {
    AddLine(4, 1000);
    AddLine(4, 2000);
    Cur().Reset(0);
    EXPECT_EQ(Cur().CreateGroupFromRange(), nullptr);
    GoTo(3);
    Press(6, 3);
    ASSERT_EQ(Cur().GetRangeCount(), 4);
    // The group is a copy that the caller owns, as is the motif further down. Each run touched by
    // the range gives one member, here 3 and 4 from the first run, 5 and 6 from the second, and
    // the members are tapes although the sources are runs.
    std::unique_ptr<CGroup> group(Cur().CreateGroupFromRange());
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->m_members.GetCount(), 2);
    for (POSITION p = group->m_members.GetHeadPosition(); p;) {
        CObject* member = group->m_members.GetNext(p);
        EXPECT_EQ(GetObjectType(member), kTypeTape);
        EXPECT_EQ(GetGroupOrStitchCount(member), 2);
    }
    // The motif is moved so that its box starts at (0, 0), and the reference points are changed in
    // place by the same shift. The range 3 to 6 has its left and top at 1000, so (1200, 1000)
    // becomes (200, 0) and (1100, 2000) becomes (100, 1000).
    POINT reference[2] = {{1200, 1000}, {1100, 2000}};
    std::unique_ptr<CMotif> motif(Cur().CreateMotifFromRange(reference, 1));
    ASSERT_NE(motif, nullptr);
    RECT box;
    ASSERT_TRUE(motif->GetBoundRect(box));
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.top, 0);
    EXPECT_EQ(motif->m_nMode, 1);
    EXPECT_EQ(reference[0].x, 200);
    EXPECT_EQ(reference[1].y, 1000);
    // The copies carry neither the cursor's mark nor the picks.
    for (POSITION p = motif->m_objects.GetHeadPosition(); p;)
        VisitGroupOrStitch(motif->m_objects.GetNext(p), [](CStitch& s) {
            // The two questions below are answered from flags kept for the whole stitch object, so
            // these are rebuilt from the points first; otherwise an outdated summary could hide a
            // copied mark.
            s.RecalcFlags();
            EXPECT_FALSE(s.HasPicked());
            EXPECT_FALSE(s.HasSelection());
            return false;
        });
    EXPECT_EQ(Cur().GetRangeCount(), 4) << "the design keeps its range";
}

}  // namespace

}  // namespace test_file_view_stitchcursor_edit_test
