// The stitch-object edits: back to outlines (stitch objects other than
// tapes only), head and tail swapped with the order reversed as one step,
// the tidy through its dialog, and the split refused at an object's last
// stitch.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "view/commands/commandgroups.h"
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/undorecord.h"
#include "foundation/helpers.h"
#include "foundation/profileaccess.h"
#include "foundation/records_header.h"
#include "objects/group.h"
#include "objects/shapes/line.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/rectangle.h"
#include "platform/base/profile.h"
#include "platform/win/keystate.h"
#include "platform/win/winapp.h"
#include "shell/childframe.h"
#include "shell/mainframe.h"
#include "stitch/needlepoint.h"
#include "stitch/needlestitch.h"
#include "stitch/stitchcontainer.h"
#include "stitchobjects/fillobjects.h"
#include "stitchobjects/run.h"
#include "stitchobjects/tape.h"
#include "tests/objects/guidetestsupport.h"
#include "tests/support/workbuffer.h"
#include "ui/dialogs/tidystitchdlg.h"
#include "view/drawingview.h"
#include "tests/view/viewframe.h"
// After the design headers: the driver brings the GUI library's keyword macros.
#include "../support/dialog_driver.h"
#include "../support/uicheck.h"

namespace test_file_view_stitchobjectcommands_test {

// A run of stitches along x through the given xs.
CRun* RunThrough(std::initializer_list<int> xs) {
    // Each x becomes a point at y 0 through its own AddStitches call, in list order. Nothing here
    // frees the run, so the caller has to hand it to a layer or a group.
    auto* run = new CRun;
    for (int x : xs) guidetest::AddStitches(*run, {{x, 0}});
    return run;
}

// The x of every stitch or jump point, block after block in sewing order. An object that carries
// no stitch gives an empty list, so callers can pass shapes as well as runs.
std::vector<int> Xs(CObject* obj) {
    std::vector<int> out;
    const CStitch* stitch = GetObjectStitch(obj);
    if (!stitch) return out;
    const CObList& blocks = stitch->Blocks();
    // b is read in the body and moved on only in the loop header, because BlockAt needs the
    // position of the block being visited.
    for (POSITION b = blocks.GetHeadPosition(); b; blocks.GetNext(b)) {
        const auto& pts = CStitch::BlockAt(blocks, b)->Points();
        for (POSITION p = pts.GetHeadPosition(); p;) {
            const NeedlePoint& pt = pts.GetNext(p);
            // Points that are neither stitch nor jump are left out, so the expected lists below
            // name needle positions only.
            if (pt.IsStitchOrJump()) out.push_back(pt.x);
        }
    }
    return out;
}

// Every test gets an open frame with a view and a document, a work buffer and a driver that
// answers dialogs from queued scripts. A test queues its script first and then issues the command,
// since the dialog runs inside the command.
class StitchObjectCommandsTest : public ::testing::Test, public viewtest::ViewInFrame {
protected:
    void SetUp() override { OpenFrame(); }
    void TearDown() override { CloseFrame(); }

    testsupport::DialogDriver driver;
    // Declared after driver because it points to it: members are destroyed in reverse order, so
    // the scope ends while the driver still exists.
    testsupport::DriverScope scope{&driver};
    ScopedWorkBuffer workBuffer{size_t{1} << 20};
};

// ---------------------------------------------------------------- 5050

TEST_F(StitchObjectCommandsTest, SatinBecomesItsTwoRailsInItsThreadColour) {
    // Slot 4 ties the test together: the satin's blocks and its leading attribute are set to 4
    // below, and both outlines must come back in this colour.
    doc.m_threadColors[4] = RGB(10, 20, 30);
    auto* satin = new CSatin;
    auto* rail1 = new CLine(0, 0, 1000, 0);
    auto* rail2 = new CLine(0, 200, 1000, 200);
    SetObjectRole(rail1, kRoleOutline);
    SetObjectRole(rail2, kRoleOutline);
    guidetest::WithGuides(*satin, {{rail1, kRoleOutline}, {rail2, kRoleOutline}});
    guidetest::AddStitches(*satin, {{0, 0}, {0, 200}, {100, 0}});
    for (POSITION p = satin->m_stitch.Blocks().GetHeadPosition(); p; satin->m_stitch.Blocks().GetNext(p))
        CStitch::BlockAt(satin->m_stitch.Blocks(), p)->SetAttr(4);
    satin->m_stitch.SetLeadingAttr(4);
    Add(satin);
    Select({satin});
    ASSERT_TRUE(Enabled(5050));
    Command(5050);

    // The outlines, wherever the group that holds them leaves them.
    std::vector<CObject*> leaves;
    // A std::function rather than auto, because the lambda calls itself by name to go down through
    // nested groups.
    std::function<void(CObject*)> collect = [&](CObject* obj) {
        if (auto* g = DYNAMIC_DOWNCAST(CGroup, obj)) {
            for (POSITION p = g->m_members.GetHeadPosition(); p;) collect(g->m_members.GetNext(p));
        } else {
            leaves.push_back(obj);
        }
    };
    for (CObject* obj : Objects()) collect(obj);
    ASSERT_EQ(leaves.size(), 2u);
    for (CObject* leaf : leaves) {
        // The two leaves must be the guide lines themselves; a shape traced from the stitches
        // would not be a CLine.
        EXPECT_NE(DYNAMIC_DOWNCAST(CLine, leaf), nullptr);
        EXPECT_EQ(GetObjectRoleField(leaf)->colour, RGB(10, 20, 30));
    }
    ASSERT_EQ(view->Editing().m_undoList.GetCount(), 1);
    EXPECT_EQ(LastStep()->m_nNumber, 1304);
    EXPECT_EQ(std::string(LastStep()->m_strName), "转化为图形");
    // Objects() is compared by pointer below, so undo has to bring back this very satin and not an
    // equal copy.
    ASSERT_EQ(view->Editing().UndoLastStep(), 1);
    EXPECT_EQ(Objects(), std::vector<CObject*>{satin});
}

TEST_F(StitchObjectCommandsTest, ToGraphicsOnlyForStitchObjectsOtherThanTapes) {
    CRun* run = Add(RunThrough({0, 100, 200}));
    const POINT pts[] = {{0, 500}, {100, 500}};
    auto* tape = new CTape;
    // The block is added by hand instead of through the test helper, so the flags and the bounds
    // are brought up to date explicitly afterwards.
    tape->m_stitch.Blocks().AddTail(new CNeedleStitch(pts, 2, 1));
    tape->m_stitch.RecalcFlags();
    tape->UpdateBounds(1);
    Add(tape);
    CRectangle* rect = Add(new CRectangle(0, 1000, 500, 1500));
    // The mixed case shows that one tape refuses the whole selection even though the run alone is
    // accepted. The rectangle and the empty selection have nothing to turn back.
    struct Case {
        std::vector<CObject*> selection;
        bool enabled;
    } cases[] = {
        {{run}, true}, {{tape}, false}, {{run, tape}, false}, {{rect}, false}, {{}, false},
    };
    for (const Case& c : cases) {
        // Cleared for each case, or the objects of the case before would stay selected; for the
        // empty case this is the only step that sets the selection up.
        view->Selection().ClearSelection(1);
        for (size_t i = 0; i < c.selection.size(); ++i) {
            const ObjectPos pos = doc.FindObjectPos(c.selection[i]);
            view->Selection().SelectObjectAtPosition(pos.layer, pos.object, i == 0 ? 0 : 3);
        }
        EXPECT_EQ(Enabled(5050), c.enabled) << c.selection.size() << " selected";
    }
    // The same selection was accepted in the first case, so the refusal below can come only from
    // the tool state.
    Select({run});
    view->m_nToolState = 10002;
    EXPECT_FALSE(Enabled(5050)) << "during a tool operation";
}

// ---------------------------------------------------------------- 32928

TEST_F(StitchObjectCommandsTest, SwapOfThreeRunsReversesEachAndTheirOrderInOneStep) {
    CRun* a = Add(RunThrough({0, 100, 200}));
    CRun* b = Add(RunThrough({1000, 1100}));
    CRun* c = Add(RunThrough({2000, 2100, 2200, 2300}));
    Select({a, b, c});
    ASSERT_TRUE(Enabled(32928));
    Command(32928);
    // Reversing both the runs and their order reverses the whole sewing path: 0 to 200, 1000 to
    // 1100, 2000 to 2300 becomes 2300 to 2000, 1100 to 1000, 200 to 0. The pointers stay the same,
    // so the runs are edited in place.
    EXPECT_EQ(Objects(), (std::vector<CObject*>{c, b, a}));
    EXPECT_EQ(Xs(a), (std::vector<int>{200, 100, 0}));
    EXPECT_EQ(Xs(b), (std::vector<int>{1100, 1000}));
    EXPECT_EQ(Xs(c), (std::vector<int>{2300, 2200, 2100, 2000}));
    // A single record covers three reversals and the reordering; with one record per run, the one
    // undo below would restore only part of the design.
    ASSERT_EQ(view->Editing().m_undoList.GetCount(), 1);
    ASSERT_EQ(view->Editing().UndoLastStep(), 1);
    // Read back through the layer and not through a, b and c, so the check holds whether undo
    // restores those objects or puts others in their place.
    const std::vector<CObject*> back = Objects();
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(Xs(back[0]), (std::vector<int>{0, 100, 200}));
    EXPECT_EQ(Xs(back[1]), (std::vector<int>{1000, 1100}));
    EXPECT_EQ(Xs(back[2]), (std::vector<int>{2000, 2100, 2200, 2300}));
}

TEST_F(StitchObjectCommandsTest, SwapOfOneRunIsOneStep) {
    CRun* a = Add(RunThrough({0, 100, 200}));
    Select({a});
    ASSERT_TRUE(Enabled(32928));
    Command(32928);
    EXPECT_EQ(Xs(a), (std::vector<int>{200, 100, 0}));
    ASSERT_EQ(view->Editing().m_undoList.GetCount(), 1);
    EXPECT_EQ(LastStep()->m_nNumber, 404);
    ASSERT_EQ(view->Editing().UndoLastStep(), 1);
    EXPECT_EQ(Xs(Objects().front()), (std::vector<int>{0, 100, 200}));
}

// A selection that can be reversed only in part must not leave a changed run without an undo
// record. The update handler refuses such a selection, so the test calls the handler directly.
TEST_F(StitchObjectCommandsTest, ReversedRunStaysUndoableWhenAnotherObjectCannotReverse) {
    CRun* a = Add(RunThrough({0, 100, 200}));
    CRectangle* rect = Add(new CRectangle(0, 1000, 500, 1500));
    Select({a, rect});
    // Makes sure the rectangle really is selected beside the run; otherwise the refusal below
    // would prove nothing about mixed selections.
    ASSERT_EQ(view->m_nSelCount, 2);
    EXPECT_FALSE(Enabled(32928));
    // The handler itself, as a caller that does not ask the update handler.
    view->CommandGroups().StitchObjects().OnSwapHeadTail();
    EXPECT_EQ(Xs(a), (std::vector<int>{200, 100, 0}));
    ASSERT_GE(view->Editing().m_undoList.GetCount(), 1);
    // Undoes until nothing is left, because the test fixes only that there is at least one step,
    // not how many the handler records.
    while (view->Editing().UndoLastStep()) {
    }
    for (CObject* obj : Objects()) {
        if (GetObjectStitch(obj)) {
            EXPECT_EQ(Xs(obj), (std::vector<int>{0, 100, 200}));
        }
    }
}

// ---------------------------------------------------------------- 32957

TEST(TidyRequest, FromTheDialogValues) {
    // The squared distance is the step in hundredths of a millimetre, squared: 0.25 gives 25 and
    // then 625. The mode is 1 only when small stitches are to go and the step is above 0. With
    // deletion off the distance is still filled in, as 0.5 giving 2500 shows.
    struct Case {
        int deleteSmall;
        double step;
        int borer, awl;
        int mode, squared;
    } cases[] = {
        {1, 0.1, 0, 0, 1, 100},   {1, 0.0, 0, 0, 0, 0},    {0, 0.5, 0, 0, 0, 2500},
        {1, 0.25, 1, 0, 1, 625},  {1, 1.0, 0, 1, 1, 10000}, {1, 0.15, 0, 0, 1, 225},
    };
    for (const Case& c : cases) {
        TidyStitchRequest r;
        // A stray value put in beforehand, so the zero check below proves that the fill clears the
        // reserved words and does not rely on a fresh request.
        r.reserved1[2] = 7;
        CViewStitchObjectCommands::FillTidyRequest(r, c.deleteSmall, c.step, c.borer, c.awl);
        EXPECT_EQ(r.mode, c.mode) << c.step;
        EXPECT_EQ(r.minDistanceSquared, c.squared) << c.step;
        EXPECT_EQ(r.flags[0], 1);
        EXPECT_EQ(r.flags[1], c.borer);
        EXPECT_EQ(r.flags[2], c.awl);
        for (int w : r.reserved1) EXPECT_EQ(w, 0);
        EXPECT_EQ(r.rangeFirst, -1);
        EXPECT_EQ(r.rangeLast, -1);
    }
}

// Each case rebuilds the same four objects, answers the dialog with its own script, and then
// compares the stitches, the remaining objects, the message boxes and the undo steps.
TEST_F(StitchObjectCommandsTest, TidyThroughItsDialog) {
    using Script = std::function<void(CWnd*)>;
    const Script ok = [](CWnd* w) { testsupport::Click(w->GetDlgItem(IDOK)); };
    struct Case {
        const char* name;
        Script script;
        bool smallGone;
        bool emptyGone;
        size_t boxes;
    } cases[] = {
        {"defaults", ok, true, true, 0},
        {"no small stitches, step 0",
         [](CWnd* w) {
             // The box starts checked, so this click switches the deletion off and disables the
             // step field. A step of 0 is then accepted, unlike in the refused case further down.
             testsupport::Click(w->GetDlgItem(CTidyStitchDlg::kIdDelMinStep));
             EXPECT_FALSE(w->GetDlgItem(CTidyStitchDlg::kIdMinStep)->IsWindowEnabled());
             w->GetDlgItem(CTidyStitchDlg::kIdMinStep)->SetWindowText("0");
             testsupport::Click(w->GetDlgItem(IDOK));
         },
         false, true, 0},
        {"empty objects kept",
         [](CWnd* w) {
             testsupport::Click(w->GetDlgItem(CTidyStitchDlg::kIdDelEmpty));
             testsupport::Click(w->GetDlgItem(IDOK));
         },
         true, false, 0},
        {"step 0 refused while small stitches go",
         [](CWnd* w) {
             // With the deletion still on, a step of 0 makes OK show one message box and leaves
             // the dialog open. The Cancel that follows is what closes it, so the design stays as
             // it was.
             testsupport::TypeInto(w->GetDlgItem(CTidyStitchDlg::kIdMinStep), "0");
             testsupport::Click(w->GetDlgItem(IDOK));
             testsupport::Click(w->GetDlgItem(IDCANCEL));
         },
         false, false, 1},
        {"cancel", [](CWnd* w) { testsupport::Click(w->GetDlgItem(IDCANCEL)); }, false, false, 0},
    };
    for (const Case& c : cases) {
        while (!layer->m_objects.IsEmpty()) delete layer->m_objects.RemoveHead();
        // Steps recorded by the case before are dropped, so the count checked below belongs to
        // this case alone.
        view->Editing().DiscardUndoRecordsFrom(0);
        view->Selection().ClearSelection(1);
        // The gap from 0 to 3 is 3 units, below the default step of 0.1 mm, which is 10 units
        // (squared, 9 against 100). The point at 3 therefore goes, and 500 stays.
        CRun* small = Add(RunThrough({0, 3, 500}));
        CRun* empty = Add(new CRun);
        auto* group = new CGroup;
        // A group whose only member is an empty run counts as empty itself and has to go as a
        // whole.
        group->AddObject(new CRun);
        Add(group);
        // The rectangle has no stitches either, yet it stays in every case: only stitch objects
        // and groups of them are tidied away as empty.
        CRectangle* rect = Add(new CRectangle(0, 1000, 500, 1500));
        // Done after the layer is rebuilt, so the cursor works on this case's stitches and not on
        // those just deleted.
        view->m_cursor.Reset(0);
        ASSERT_TRUE(Enabled(32957)) << c.name;
        driver.boxes.clear();
        driver.scripts.push_back(c.script);
        Command(32957);
        EXPECT_EQ(driver.boxes.size(), c.boxes) << c.name;
        EXPECT_EQ(Xs(small), c.smallGone ? (std::vector<int>{0, 500}) : (std::vector<int>{0, 3, 500})) << c.name;
        const std::vector<CObject*> expected =
            c.emptyGone ? std::vector<CObject*>{small, rect} : std::vector<CObject*>{small, empty, group, rect};
        EXPECT_EQ(Objects(), expected) << c.name;
        // Cancel and the refused step change nothing, and then no undo step may appear; otherwise
        // the user would have an undo without effect.
        const bool changed = c.smallGone || c.emptyGone;
        EXPECT_EQ(view->Editing().m_undoList.GetCount(), changed ? 1 : 0) << c.name;
        if (!changed) continue;
        ASSERT_EQ(view->Editing().UndoLastStep(), 1) << c.name;
        const std::vector<CObject*> back = Objects();
        ASSERT_EQ(back.size(), 4u) << c.name;
        EXPECT_EQ(Xs(back[0]), (std::vector<int>{0, 3, 500})) << c.name;
    }
}

TEST_F(StitchObjectCommandsTest, TidyDialogValuesAreRememberedInTheFramesProfileOnOkOnly) {
    const std::string path = (std::filesystem::temp_directory_path() / "stitchobjectcommands_test.ini").string();
    // A file left by an interrupted run would supply stored values and spoil the check of the
    // defaults.
    std::remove(path.c_str());
    SetProfilePath(path.c_str());
    CProfileAccess profile;
    profile.SetStartupComplete(true);
    // The frame keeps a pointer to a local object, so it has to be detached before this test body
    // ends.
    main->SetProfile(&profile);
    Add(RunThrough({0, 100, 200}));
    view->m_cursor.Reset(0);
    const auto stored = [](const char* key) {
        return std::string(GetProfileString(CTidyStitchDlg::kSection, key, "").c_str());
    };
    // A fresh profile: 0.1 mm, small stitches and empty objects go, no
    // borer sections.
    driver.scripts.push_back([](CWnd* w) {
        // The cast checks nothing at run time; it relies on the tidy command opening this dialog
        // and no other.
        auto* dlg = static_cast<CTidyStitchDlg*>(w);
        EXPECT_EQ(dlg->IsDlgButtonChecked(CTidyStitchDlg::kIdDelMinStep), 1u);
        EXPECT_EQ(dlg->IsDlgButtonChecked(CTidyStitchDlg::kIdDelEmpty), 1u);
        EXPECT_EQ(dlg->IsDlgButtonChecked(CTidyStitchDlg::kIdAfterBorer), 0u);
        EXPECT_EQ(dlg->IsDlgButtonChecked(CTidyStitchDlg::kIdAfterAwl), 0u);
        CString step;
        w->GetDlgItem(CTidyStitchDlg::kIdMinStep)->GetWindowText(step);
        EXPECT_EQ(std::string(step.c_str()), "0.10");
        testsupport::Click(w->GetDlgItem(CTidyStitchDlg::kIdAfterBorer));
        // The order matters: the borer box and the step are set while they are still enabled,
        // since the click on the small-stitch box disables them.
        testsupport::TypeInto(w->GetDlgItem(CTidyStitchDlg::kIdMinStep), "0.5");
        // Switched off, the step keeps its value and is still stored.
        testsupport::Click(w->GetDlgItem(CTidyStitchDlg::kIdDelMinStep));
        EXPECT_FALSE(w->GetDlgItem(CTidyStitchDlg::kIdAfterBorer)->IsWindowEnabled());
        testsupport::Click(w->GetDlgItem(IDOK));
    });
    Command(32957);
    // The profile holds six decimals, while the dialog shows two, as in 0.10 above.
    EXPECT_EQ(stored("m_MinStep"), "0.500000");
    EXPECT_EQ(stored("m_bDelMinSTep"), "0");
    // Stored as checked although its box was disabled when OK was pressed: a disabled control
    // still keeps its value.
    EXPECT_EQ(stored("m_bDelAfter_ON_BORER_CODE"), "1");
    EXPECT_EQ(stored("m_bDelAfter_SMC_BORER_ON"), "0");
    EXPECT_EQ(stored("m_bDelEmptySObj"), "1");
    // Cancel stores nothing; the next opening shows what OK stored.
    driver.scripts.push_back([](CWnd* w) {
        // The step field opens disabled because the stored small-stitch switch is 0, which shows
        // that the dialog reads back what OK wrote.
        EXPECT_FALSE(w->GetDlgItem(CTidyStitchDlg::kIdMinStep)->IsWindowEnabled());
        testsupport::Click(w->GetDlgItem(CTidyStitchDlg::kIdDelEmpty));
        testsupport::Click(w->GetDlgItem(IDCANCEL));
    });
    Command(32957);
    EXPECT_EQ(stored("m_bDelEmptySObj"), "1");
    // Members of the fixture close the frame only after the locals here are gone, so the frame
    // must let go of the profile now. The checks above are all EXPECTs, so a failed one still
    // reaches this cleanup.
    main->SetProfile(nullptr);
    SetProfilePath("");
    std::remove(path.c_str());
}

TEST_F(StitchObjectCommandsTest, TidyNeedsStitchesAndNoMarkedRange) {
    Add(new CRectangle(0, 0, 100, 100));
    view->m_cursor.Reset(0);
    EXPECT_FALSE(Enabled(32957)) << "a design without stitches";
    Add(RunThrough({0, 100, 200}));
    // Reset again because stitches were added since the last reset; the command's state is then
    // judged on the new design.
    view->m_cursor.Reset(0);
    EXPECT_TRUE(Enabled(32957));
    view->m_nToolState = 10002;
    EXPECT_FALSE(Enabled(32957)) << "during a tool operation";
}

// ---------------------------------------------------------------- 32968

TEST_F(StitchObjectCommandsTest, SplitOnlyBeforeTheObjectsLastStitch) {
    CRun* a = Add(RunThrough({0, 100, 200}));
    Select({a});
    view->m_cursor.Reset(0);
    // Stitches count from 1, and Reset(0) leaves the cursor on the last one, here 3 of 3.
    ASSERT_EQ(view->m_cursor.GetCurrent(), 3);
    EXPECT_FALSE(Enabled(32968)) << "at the last stitch";
    struct Case {
        int stitch;
        bool enabled;
    } cases[] = {{1, true}, {2, true}, {3, false}};
    for (const Case& c : cases) {
        ASSERT_TRUE(view->m_cursor.GoToStitch(c.stitch));
        EXPECT_EQ(Enabled(32968), c.enabled) << "stitch " << c.stitch;
    }
    // Stitch 1 was accepted in the loop, so only the tool state can cause the refusal below.
    view->m_cursor.GoToStitch(1);
    view->m_nToolState = 10002;
    EXPECT_FALSE(Enabled(32968)) << "during a tool operation";
}

TEST_F(StitchObjectCommandsTest, SplitOfAGroupOnlyWhileItsLastStitchIsNotTheMarkedOne) {
    auto* group = new CGroup;
    group->AddObject(RunThrough({0, 100, 200}));
    group->AddObject(RunThrough({1000, 1100}));
    Add(group);
    Select({group});
    view->m_cursor.Reset(0);
    // Stitch numbers run on through the members: 1 to 3 lie in the first run, 4 and 5 in the
    // second. So 5 ends the group and is refused, while 4 is accepted; trying it after 5 shows
    // that the refusal does not stick.
    struct Case {
        int stitch;
        bool enabled;
    } cases[] = {{2, true}, {5, false}, {4, true}};
    for (const Case& c : cases) {
        view->m_cursor.MarkCurrent(0);
        ASSERT_TRUE(view->m_cursor.GoToStitch(c.stitch));
        EXPECT_EQ(Enabled(32968), c.enabled) << "stitch " << c.stitch;
    }
}

TEST_F(StitchObjectCommandsTest, SplitOfTheCurrentObjectGoesThroughThePickToolFirst) {
    CRun* a = Add(RunThrough({0, 100, 200}));
    Select({a});
    Command(32841);  // the node-edit tool makes the selected run its current object
    ASSERT_EQ(view->m_nTool, 6);
    // Without a current object held by the node-edit tool, this would only repeat the plain split
    // of a selection.
    ASSERT_TRUE(view->HasCurrentObject());
    view->m_cursor.Reset(0);
    ASSERT_TRUE(view->m_cursor.GoToStitch(2));
    ASSERT_TRUE(Enabled(32968));
    Command(32968);
    // The split itself has put the view back into tool 1.
    EXPECT_EQ(view->m_nTool, 1);
    EXPECT_EQ(Objects().size(), 2u) << "leaving the node-edit tool made the run the selection, which is cut";
}

TEST_F(StitchObjectCommandsTest, SplitCutsTheObjectAtTheCurrentStitchAsOneStep) {
    CRun* a = Add(RunThrough({0, 100, 200, 300}));
    Select({a});
    view->m_cursor.Reset(0);
    ASSERT_TRUE(view->m_cursor.GoToStitch(2));
    // Counted beforehand so that the check below measures only what the split adds.
    const int steps = static_cast<int>(view->Editing().m_undoList.GetCount());
    Command(32968);
    const std::vector<CObject*> parts = Objects();
    ASSERT_EQ(parts.size(), 2u);
    // Stitch 2 lies at x 100 and ends up in both parts, as the end of the first and the start of
    // the second. Four points become two and three, and the thread path has no gap.
    EXPECT_EQ(Xs(parts[0]), (std::vector<int>{0, 100}));
    EXPECT_EQ(Xs(parts[1]), (std::vector<int>{100, 200, 300}));
    ASSERT_EQ(static_cast<int>(view->Editing().m_undoList.GetCount()), steps + 1);
    EXPECT_EQ(LastStep()->m_nNumber, 1301);
    EXPECT_EQ(LastStep()->m_nCommand, 32968);
    EXPECT_EQ(std::string(LastStep()->m_strName), "分割");
    Command(57643);  // undo
    ASSERT_EQ(Objects().size(), 1u);
    EXPECT_EQ(Xs(Objects()[0]), (std::vector<int>{0, 100, 200, 300}));
}

// A cut inside a group divides the member under the cursor and hands the members after it whole to
// the second part.
TEST_F(StitchObjectCommandsTest, SplitOfAGroupSharesItsMembersAtTheCurrentStitch) {
    auto* group = new CGroup;
    group->AddObject(RunThrough({0, 100, 200}));
    group->AddObject(RunThrough({1000, 1100}));
    Add(group);
    Select({group});
    view->m_cursor.Reset(0);
    view->m_cursor.MarkCurrent(0);
    ASSERT_TRUE(view->m_cursor.GoToStitch(2));
    ASSERT_TRUE(Enabled(32968));
    Command(32968);
    const std::vector<CObject*> parts = Objects();
    ASSERT_EQ(parts.size(), 2u);
    // Each part keeps its members' stitches in order.
    auto leafXs = [](CObject* part) {
        std::vector<int> xs;
        CObArray leaves;
        // A part may be a group or a bare object, and both are reduced to a list of leaves, so the
        // test does not depend on how the split wraps its results.
        if (auto* g = dynamic_cast<CGroup*>(part)) g->CollectLeaves(leaves, 1, 0);
        else leaves.Add(part);
        for (INT_PTR i = 0; i < leaves.GetSize(); ++i)
            for (int x : Xs(leaves[i])) xs.push_back(x);
        return xs;
    };
    // Stitch 2 is the point at 100 in the first run, so that run is cut there and shares the
    // point, while the second run stays uncut behind it.
    EXPECT_EQ(leafXs(parts[0]), (std::vector<int>{0, 100}));
    EXPECT_EQ(leafXs(parts[1]), (std::vector<int>{100, 200, 1000, 1100}));
}


TEST_F(StitchObjectCommandsTest, TidyDialogLooksAsItsTemplateSays) {
    stitchora::win::DialogTemplate t;
    ASSERT_TRUE(stitchora::win::LoadDialogTemplate(CTidyStitchDlg::IDD, t));
    // Set by the script and checked at the end; without it the test would pass even if the dialog
    // had never opened.
    bool looked = false;
    driver.scripts.push_back([&](CWnd* w) {
        auto* dlg = static_cast<CDialog*>(w);
        testsupport::CheckDialogLook(*dlg, t.cx, t.cy, "dialog_318");
        testsupport::CheckControlsAtTemplateRects(*dlg, t);
        looked = true;
        // The command returns only once the dialog is closed, so the script has to end it; Cancel
        // does so without tidying the run.
        testsupport::Click(w->GetDlgItem(IDCANCEL));
    });
    // Needed only to enable the command, which is refused for a design without stitches.
    Add(RunThrough({0, 3, 500}));
    view->m_cursor.Reset(0);
    ASSERT_TRUE(Enabled(32957));
    Command(32957);
    EXPECT_TRUE(looked);
}

}  // namespace test_file_view_stitchobjectcommands_test
