// The single-line punching tools: manual stitches, running stitch, copy fill
// and the cross shape, punched with the mouse and the keys offscreen.
#include <gtest/gtest.h>

#include "document/undorecord.h"
#include "foundation/settings.h"
#include "library/motif.h"
#include "objects/curves/curve.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/point.h"
#include "objects/curves/polyline.h"
#include "objects/stitchfill.h"
#include "shell/mainframeshared.h"
#include "stitchobjects/dupfill.h"
#include "stitchobjects/run.h"
#include "tests/view/punchtest.h"
#include "view/tools/punching/guideinputstate.h"
#include "view/tools/tool.h"

namespace test_file_view_singlelinetools_test {

using namespace punchtest;

// The tests send mouse and key messages to the view and watch an object pass through three stages.
// While its outline is open the tool state is not zero; the unfinished object then sits in a punch
// slot under its type code; once finished it leaves the slot for the layer and the undo list
// grows. The checks read all three places, because an object left in a slot or a state left behind
// would disturb the next input. Guide roles tie the steps together: 1 is the outline, 13 the entry
// and 14 the exit.
constexpr int kToolManual = 22;
constexpr int kToolCopyFill = 31;
constexpr int kToolCross = 52;

class SingleLineTest : public PunchToolTest {
protected:
    // The copy fill test points this global at a motif on its own stack. A failed ASSERT leaves
    // that test before its own reset, so the pointer is cleared here too, ahead of the base
    // teardown.
    void TearDown() override {
        g_pCurMotifClip = nullptr;
        PunchToolTest::TearDown();
    }
    // The right release as the view core hands it to the current tool: 1
    // when the tool took it (no context menu follows).
    int RightClick(int x, int y) {
        // Only the press travels as a message. The release is called on the tool directly, since
        // its return value is what the tests want to see.
        view->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKEPOINTLPARAM(x, y));
        // The tool is looked up after the press has been handled, so the release goes to whichever
        // tool is current by then. No tool counts as 0, the same as a tool that declines.
        CTool* tool = view->Tools().GetCurrentTool();
        return tool ? tool->OnRightRelease(0, POINT{x, y}) : 0;
    }
    const CUndoRecord* LastStep() const {
        // The newest step is at the tail. GetTail needs a non-empty list, so an empty one gives
        // null.
        return view->Editing().m_undoList.IsEmpty() ? nullptr : static_cast<const CUndoRecord*>(view->Editing().m_undoList.GetTail());
    }
};

TEST_F(SingleLineTest, RunningStitchEndsWithItsOutlineAndKeepsTheTool) {
    g_embroiderySysParams.bRunAfterInputOther = 1;
    view->m_nTool = kToolRun;
    EXPECT_EQ(RightClick(40, 40), 0) << "idle: the context menu is left to the frame";
    Click(40, 50);
    Click(120, 80);
    Click(200, 50);
    // The running stitch draws its outline as a curve, state 21, where manual stitches use a
    // polyline, state 16.
    EXPECT_EQ(view->m_nToolState, 21);
    EXPECT_EQ(RightClick(200, 50), 1) << "no context menu after the input";

    ASSERT_EQ(Objects(), 1);
    auto* run = dynamic_cast<CRun*>(Inserted());
    ASSERT_NE(run, nullptr);
    ASSERT_EQ(run->CountGuidesOfRole(1), 1);
    auto* outline = dynamic_cast<CCurve*>(run->GetGuideOfRole(1));
    ASSERT_NE(outline, nullptr);
    // Three clicks give three nodes: the right click that ends the outline on the last of them
    // adds no fourth.
    EXPECT_EQ(outline->GetNodeCount(), 3);
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(LastStep()->m_nNumber, 1000);
    // The slot must be empty once the run is in the layer, or the same object would be held in two
    // places.
    EXPECT_EQ(view->Tools().PunchFrame().PunchSlot(201), nullptr);
    EXPECT_EQ(view->m_nToolState, 0);
    EXPECT_EQ(view->m_nTool, kToolRun) << "no switch after a running stitch";
}

TEST_F(SingleLineTest, ManualStitchesSwitchToTheRunningStitchByTheOption) {
    const struct {
        int option;
        int toolAfter;
    } cases[] = {{1, kToolRun}, {0, kToolManual}};
    for (const auto& c : cases) {
        g_embroiderySysParams.bRunAfterInputOther = c.option;
        // Chosen anew in each round, because the first one, with the option at 1, ends with the
        // running stitch as the tool.
        view->m_nTool = kToolManual;
        Click(40, 50);
        Click(120, 80);
        Click(200, 50);
        EXPECT_EQ(view->m_nToolState, 16) << "a polyline outline";
        Key(VK_RETURN);
        ASSERT_NE(dynamic_cast<CManual*>(Inserted()), nullptr) << c.option;
        EXPECT_EQ(view->m_nTool, c.toolAfter) << c.option;
        while (!layer->m_objects.IsEmpty()) delete layer->m_objects.RemoveHead();
    }
}

TEST_F(SingleLineTest, EnterWithNoOutlineOpenDoesNothing) {
    for (int tool : {kToolManual, kToolRun, kToolCopyFill, kToolCross}) {
        view->m_nTool = tool;
        Key(VK_RETURN);
        EXPECT_EQ(view->m_nToolState, 0) << tool;
        EXPECT_EQ(Objects(), 0) << tool;
        EXPECT_EQ(Steps(), 0) << tool;
        // Every listed slot is checked for each tool, so an object created under another tool's
        // type would be noticed as well.
        for (int type : {200, 201, 210, 220}) EXPECT_EQ(view->Tools().PunchFrame().PunchSlot(type), nullptr) << tool;
    }
}

TEST_F(SingleLineTest, PressTheOutlineInputRefusesLeavesTheToolIdle) {
    // A press while the view still holds the capture starts no outline.
    for (int tool : {kToolManual, kToolRun, 30}) {
        view->m_nTool = tool;
        // The capture is taken again in each round and released at its end, so each tool meets the
        // same refusal.
        view->SetCapture();
        view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKEPOINTLPARAM(40, 50));
        EXPECT_EQ(view->m_nToolState, 0) << tool;
        EXPECT_FALSE(view->Tools().PunchFrame().IsGuideInputActive()) << tool;
        // Refusing the outline is not enough: an object prepared for it must not stay behind in
        // its slot either.
        for (int type : {200, 201, 209}) EXPECT_EQ(view->Tools().PunchFrame().PunchSlot(type), nullptr) << tool;
        ReleaseCapture();
    }
}

TEST_F(SingleLineTest, CopyFillCarriesACopyOfTheCurrentMotif) {
    for (bool withMotif : {true, false}) {
        CMotif motif;
        // The 7 differs from the 1 expected in the copy, so the checks below can tell a mode set
        // on the copy from one written into the source.
        motif.m_nMode = 7;
        // The motif lives only for this round, so a fill that kept this pointer instead of a copy
        // would outlast it.
        g_pCurMotifClip = withMotif ? &motif : nullptr;
        view->m_nTool = kToolCopyFill;
        Click(40, 50);
        Click(200, 60);
        Key(VK_RETURN);
        auto* fill = dynamic_cast<CDupFill*>(Inserted());
        ASSERT_NE(fill, nullptr) << withMotif;
        const CMotif* carried = fill->GetMotifPattern();
        if (withMotif) {
            ASSERT_NE(carried, nullptr);
            EXPECT_NE(carried, &motif) << "a copy, not the clipboard's own";
            EXPECT_EQ(carried->m_nMode, 1);
            EXPECT_EQ(motif.m_nMode, 7) << "the clipboard's item is left alone";
        } else {
            // Without a current motif the fill is still inserted; it just carries no pattern.
            EXPECT_EQ(carried, nullptr);
        }
        g_pCurMotifClip = nullptr;
        while (!layer->m_objects.IsEmpty()) delete layer->m_objects.RemoveHead();
    }
}

TEST_F(SingleLineTest, CrossTakesDefaultEntryAndExitAtItsOutlineEndsThenEntersAsOneStep) {
    g_embroiderySysParams.bRunAfterInputOther = 0;
    view->m_nTool = kToolCross;
    Click(20, 50);
    Click(280, 50);
    Key(VK_RETURN);
    auto* cross = dynamic_cast<CStitchRun*>(view->Tools().PunchFrame().PunchSlot(220));
    ASSERT_NE(cross, nullptr);
    // For the cross, Enter closes only the outline. The object stays in its slot and the tool goes
    // on to ask for the entry point.
    EXPECT_EQ(view->m_nToolState, 37);
    EXPECT_EQ(view->Tools().GuideInput().m_nGuideRole, 13);
    POINT start{}, end{};
    // The ends are read now, while the cross can still be reached through its slot.
    ASSERT_TRUE(GetObjectEndPoints(cross->GetGuideOfRole(1), &start, &end));

    // Enter without a click accepts the default, which for the entry is the start of the outline.
    Key(VK_RETURN);
    auto* entry = dynamic_cast<CPOINT*>(cross->GetGuideOfRole(13));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->m_x, start.x);
    EXPECT_EQ(entry->m_y, start.y);
    EXPECT_EQ(view->Tools().GuideInput().m_nGuideRole, 14);
    EXPECT_EQ(Objects(), 0);

    // This Enter settles the exit, the last guide, and so finishes the input. The slot is emptied,
    // and the test no longer touches the cross pointer.
    Key(VK_RETURN);
    EXPECT_EQ(view->Tools().PunchFrame().PunchSlot(220), nullptr);
    EXPECT_EQ(view->m_nToolState, 0);
    ASSERT_EQ(Objects(), 1);
    EXPECT_NE(GetObjectType(layer->m_objects.GetHead()), 220) << "the cross enters as the rows it lays";
    ASSERT_EQ(Steps(), 1);
    EXPECT_EQ(LastStep()->m_nNumber, 1000);
}

TEST_F(SingleLineTest, BackspaceAfterTheCrossOutlineReopensThePolylineAtItsLastNode) {
    view->m_nTool = kToolCross;
    Click(20, 50);
    Click(280, 50);
    Key(VK_RETURN);
    auto* cross = dynamic_cast<CStitchRun*>(view->Tools().PunchFrame().PunchSlot(220));
    ASSERT_NE(cross, nullptr);
    ASSERT_EQ(view->m_nToolState, 37);
    POINT last{}, unused{};
    ASSERT_TRUE(GetObjectEndPoints(cross->GetGuideOfRole(1), &unused, &last));

    Key(VK_BACK);
    EXPECT_EQ(view->m_nToolState, 16);
    EXPECT_EQ(view->Tools().GuideInput().m_nGuideRole, 1);
    ASSERT_NE(view->Tools().NodeInput().Polyline(), nullptr);
    EXPECT_EQ(view->Tools().NodeInput().Polyline()->GetNodeCount(), 2);
    // The outline has gone back to the node input, so the cross must not list it any longer.
    EXPECT_EQ(cross->m_guides.GetCount(), 0);
    POINT pointer{};
    GetCursorPos(&pointer);
    view->ScreenToClient(&pointer);
    // DesignToDevice converts in place, hence the copy. The pointer comes in screen coordinates
    // and is brought to client ones, so both sides are window pixels.
    POINT expected = last;
    view->Viewport().DesignToDevice(expected);
    EXPECT_EQ(pointer.x, expected.x);
    EXPECT_EQ(pointer.y, expected.y);

    // Finished again, the same outline is back and the entry step follows.
    Key(VK_RETURN);
    // The reopened outline is put back once, not added beside an earlier one.
    EXPECT_EQ(cross->CountGuidesOfRole(1), 1);
    EXPECT_EQ(view->m_nToolState, 37);
    // Esc walks the guides back; with the outline gone nothing is left.
    Key(VK_ESCAPE);
    EXPECT_EQ(view->Tools().PunchFrame().PunchSlot(220), nullptr);
    EXPECT_EQ(view->m_nToolState, 0);
    EXPECT_EQ(Objects(), 0);
    EXPECT_EQ(Steps(), 0);
}

TEST_F(SingleLineTest, ZoomWithZInBetweenAndTheOutlineGoesOn) {
    // The zoom mode is a global, so it is saved here and put back at the end for later tests.
    const int savedZoomInput = m_nZoomInputMode;
    m_nZoomInputMode = 0;  // a zoom is one click
    const struct {
        int tool;
        int type;
        int state;
    } cases[] = {{kToolManual, 200, 16}, {kToolRun, 201, 21}, {30, 209, 21}};
    for (const auto& c : cases) {
        view->m_nTool = c.tool;
        Click(40, 50);
        Click(120, 50);
        ASSERT_EQ(view->m_nToolState, c.state) << c.tool;
        view->SendMessage(WM_KEYDOWN, 'Z', 0);
        EXPECT_EQ(view->Input().m_nKeyResult, 16) << c.tool;
        view->SendMessage(WM_KEYUP, 'Z', 0);
        // Letting go of Z does not end the zoom: the navigation tool stays current until the click
        // below has done its work.
        EXPECT_TRUE(view->ToolChoice().IsNavigationTool(view->m_nTool)) << c.tool;
        view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKEPOINTLPARAM(150, 100));
        view->SendMessage(WM_LBUTTONUP, 0, MAKEPOINTLPARAM(150, 100));
        EXPECT_EQ(view->m_nTool, c.tool);
        EXPECT_EQ(view->m_nToolState, c.state) << c.tool;
        EXPECT_TRUE(view->Tools().PunchFrame().IsGuideInputActive()) << c.tool << ": the outline is still open";
        ASSERT_NE(view->Tools().PunchFrame().PunchSlot(c.type), nullptr) << c.tool;
        // Each Esc may take back only one step, so it is repeated. The limit of six makes a tool
        // that never lets go fail the next check instead of looping forever.
        for (int i = 0; i < 6 && view->Tools().PunchFrame().PunchSlot(c.type); ++i) Key(VK_ESCAPE);
        EXPECT_EQ(view->Tools().PunchFrame().PunchSlot(c.type), nullptr) << c.tool;
    }
    EXPECT_EQ(Objects(), 0);
    m_nZoomInputMode = savedZoomInput;
}

}  // namespace test_file_view_singlelinetools_test
