// Copies to the pattern and motif clipboards: 5046 takes copies of
// selected outlines as one vector pattern at the origin and leaves the
// design alone; 5047 asks for a reference line, which is entered with two
// clicks (sub-state 10004 on a selection, 10025 on marked stitches) or left
// to the motif's box, names the motif in dialog 746 and appends it even
// when the name is cancelled; Esc or a line too short to see makes none.
#include "tests/view/stitchcursor_fixture.h"

#include <string>

#include "library/motif.h"
#include "objects/fillpatterns.h"
#include "objects/shapes/line.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/win/cmdtarget.h"
#include "platform/win/cwnd.h"
#include "stitchobjects/fillobjects.h"
#include "ui/dialogs/motifnamedlg.h"
#include "view/toolids.h"
#include "view/tools/placement/motifline.h"
// Qt last: its keywords would rename members of the program's headers.
#include "tests/support/dialog_driver.h"
#include "tests/support/uicheck.h"

namespace test_file_view_motifclip_test {

using namespace cursortest;

namespace {

constexpr UINT kCopyToPatterns = 5046;
constexpr UINT kCopyToMotifs = 5047;

// The fixture drives the real view with window messages. Line a runs level from (1000, 1000) to
// (3000, 1000) and b upright from (2000, 2000) to (2000, 4000), so their common box is (1000,
// 1000)-(3000, 4000), 2000 wide and 3000 high. The expected coordinates below are derived from
// that box; moving a line changes them.
class MotifClipTest : public CursorTest {
protected:
    void SetUp() override {
        CursorTest::SetUp();
        view->m_nTool = toolid::kPick;
        a = AddLine(1000, 1000, 3000, 1000);
        b = AddLine(2000, 2000, 2000, 4000);
    }
    // A test that stops at a failed ASSERT in the middle of a line can leave the view holding the
    // mouse capture, so it is let go before the base class tears down.
    void TearDown() override {
        if (CWnd::GetCapture() == view) ReleaseCapture();
        CursorTest::TearDown();
    }
    CLine* AddLine(int x1, int y1, int x2, int y2) {
        auto* line = new CLine(x1, y1, x2, y2);
        Add(line);
        doc.RecalcExtent(nullptr, 1, 0);
        return line;
    }
    // Replaces the selection. The first object is selected with mode 0 and the later ones with
    // mode 3, which adds to what is there. An empty list only clears: the loop body, and with it
    // the read of the first element, is not reached.
    void Select(std::initializer_list<CObject*> objects) {
        view->Selection().ClearSelection(1);
        for (CObject* obj : objects) {
            const ObjectPos pos = doc.FindObjectPos(obj);
            view->Selection().SelectObjectAtPosition(pos.layer, pos.object, obj == *objects.begin() ? 0 : 3);
        }
    }
    // SendMessage returns only after the command has run, message box and name dialog included.
    // Whatever answers them must therefore be set before this call.
    void Command(UINT id) { view->SendMessage(WM_COMMAND, id); }
    // True only when a handler takes the id and leaves it enabled; a command that nobody handles
    // counts as disabled.
    bool Enabled(UINT id) {
        CTestCmdUI state;
        state.m_nID = id;
        return view->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state, nullptr) && state.m_bEnabled;
    }
    // Press and release of the left button at a design point.
    void ClickAt(int x, int y) {
        const POINT p = Device(x, y);
        view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKEPOINTLPARAM(p.x, p.y));
        view->SendMessage(WM_LBUTTONUP, 0, MAKEPOINTLPARAM(p.x, p.y));
    }
    void MoveTo(int x, int y) {
        const POINT p = Device(x, y);
        view->SendMessage(WM_MOUSEMOVE, 0, MAKEPOINTLPARAM(p.x, p.y));
    }
    void Key(UINT vk) {
        view->SendMessage(WM_KEYDOWN, vk, 0);
        view->SendMessage(WM_KEYUP, vk, 0);
    }
    // The next dialog: its caption noted, a name typed when given, then OK
    // (with a name) or Cancel.
    void AnswerNameDialog(const char* name) {
        // The script runs later, when a dialog opens, and holds the pointer to the name, not its
        // text. The callers pass string literals, which live long enough. It writes the caption
        // through the fixture, so a caption that is still empty tells that no scripted dialog came
        // up.
        driver.scripts.push_back([this, name](CWnd* dlg) {
            dlg->GetWindowText(caption);
            if (name) {
                testsupport::TypeInto(dlg->GetDlgItem(5282), name);
                testsupport::Click(dlg->GetDlgItem(IDOK));
            } else {
                testsupport::Click(dlg->GetDlgItem(IDCANCEL));
            }
        });
    }
    // New motifs are appended, so the tail is the latest one. The result is null for an empty
    // list, which is why the callers assert the count before they follow the pointer.
    CMotif* LastMotif() {
        return main.m_motifClips.IsEmpty() ? nullptr : static_cast<CMotif*>(main.m_motifClips.GetTail());
    }
    // Marks stitches 2 to 4 of a run of six in the stitch-editing tool,
    // with nothing selected.
    void MarkStitchRange() {
        // With an object still selected the command would have a selection to work on, so it is
        // cleared to leave the marked stitches as the only source.
        view->Selection().ClearSelection(1);
        Add(MakeRun({Line(6, 1000, 6000, 100)}));
        view->m_nTool = toolid::kStitchEdit;
        Cur().Reset(0);
        Cur().MarkCurrent(0);
        // A failed ASSERT returns from this helper only, not from the test that called it.
        ASSERT_EQ(Cur().GoToStitch(2), 1);
        const NeedlePoint* p = PointNo(4);
        ASSERT_NE(p, nullptr);
        HitTestInfo hit;
        hit.tolerance.mode = 0;
        hit.tolerance.nodePickDistance = 20;
        Cur().ClearRangeAnchor();
        Cur().StoreSnapshot();
        // The range runs between the cursor, standing on stitch 2, and the anchor, placed through
        // the coordinates of point 4. The old anchor has to be cleared first, and ClickRange then
        // completes the range from the new one.
        Cur().SetRangeAnchorAt(p->x, p->y, nullptr, hit);
        Cur().ClickRange(3, nullptr);
        ASSERT_GT(Cur().GetRangeCount(), 0);
    }

    testsupport::DialogDriver driver;
    // Declared after the driver whose address it takes: members are destroyed in reverse order, so
    // the scope ends while the driver still exists.
    testsupport::DriverScope scope{&driver};
    CString caption;
    CLine* a = nullptr;
    CLine* b = nullptr;
};

TEST_F(MotifClipTest, PatternOfTwoLinesStartsAtTheOriginAndLeavesTheDesign) {
    Select({a, b});
    ASSERT_TRUE(Enabled(kCopyToPatterns));
    Command(kCopyToPatterns);
    // An ASSERT, since the tail of an empty list must not be read below.
    ASSERT_EQ(main.m_patternClips.GetCount(), 1);
    auto* pattern = static_cast<CVectorPattern*>(main.m_patternClips.GetTail());
    ASSERT_EQ(pattern->m_objects.GetCount(), 2);
    // The box of the two lines, (1000, 1000)-(3000, 4000), moved to the origin.
    auto* first = static_cast<CLine*>(pattern->m_objects.GetHead());
    auto* second = static_cast<CLine*>(pattern->m_objects.GetTail());
    EXPECT_EQ(first->m_pt[0].x, 0);
    EXPECT_EQ(first->m_pt[0].y, 0);
    EXPECT_EQ(first->m_pt[1].x, 2000);
    // The move takes (1000, 1000) off both ends of b: its start (2000, 2000) becomes (1000, 1000)
    // and its end (2000, 4000) becomes (1000, 3000).
    EXPECT_EQ(second->m_pt[0].x, 1000);
    EXPECT_EQ(second->m_pt[1].y, 3000);
    // The pattern must hold an object of its own; sharing the pointer with the design would let a
    // change to one show in the other.
    EXPECT_NE(first, a);
    // The design keeps its objects where they were, with no undo step.
    EXPECT_EQ(layer->m_objects.GetCount(), 2);
    EXPECT_EQ(a->m_pt[0].x, 1000);
    EXPECT_EQ(b->m_pt[1].y, 4000);
    EXPECT_TRUE(view->Editing().m_undoList.IsEmpty());
    EXPECT_TRUE(main.m_motifClips.IsEmpty());
}

TEST_F(MotifClipTest, EnablingFollowsTheKindOfTheSelection) {
    auto* satin = new CSatin;
    // The bounds are set by hand because this satin is given no outline or stitches. They lie
    // apart from the box of a and b.
    satin->m_header.bounds = RECT{5000, 5000, 6000, 6000};
    Add(satin);
    struct Row {
        std::initializer_list<CObject*> selection;
        bool patterns;
        bool motifs;
    };
    // Outlines alone can go to both clipboards, a stitch object alone only to the motifs, and a
    // mixture or nothing to neither. The lists inside the rows stay valid because their arrays
    // live as long as this array does; a Row returned from a function would not keep them.
    const Row rows[] = {
        {{a, b}, true, true},
        {{satin}, false, true},
        {{a, satin}, false, false},
        {{}, false, false},
    };
    int i = 0;
    for (const Row& r : rows) {
        Select(r.selection);
        EXPECT_EQ(Enabled(kCopyToPatterns), r.patterns) << i;
        EXPECT_EQ(Enabled(kCopyToMotifs), r.motifs) << i;
        ++i;
    }
    // A mixed selection sent the command anyway makes nothing.
    Select({a, satin});
    Command(kCopyToPatterns);
    EXPECT_TRUE(main.m_patternClips.IsEmpty());
}

TEST_F(MotifClipTest, EnteredLineMakesANamedMotifEvenWhenTheNameIsCancelled) {
    Select({a, b});
    // The question is asked inside Command, so its answer is chosen beforehand.
    driver.boxAnswer = IDYES;
    Command(kCopyToMotifs);
    ASSERT_EQ(driver.boxes.size(), 1u);
    EXPECT_EQ(driver.boxes[0], "输入参考线?(否,则采用缺省参考线)");
    EXPECT_EQ(view->m_nToolState, 10004);
    EXPECT_EQ(GetCursor(), LoadCursorResource(187));
    EXPECT_EQ(main.pane0, "输入小花样参考线第一点");

    ClickAt(1000, 1000);
    EXPECT_EQ(main.pane0, "输入小花样参考线第二点");
    EXPECT_NE(view->Tools().MotifLine().Line(), nullptr) << "the pick tool hands the click to the motif line";
    MoveTo(3000, 2000);
    // The default name is read from a fresh motif instead of being spelled out, so the check holds
    // whatever name the constructor gives.
    const std::string before = static_cast<const char*>(CMotif().m_strName);
    // The dialog opens inside the second click, so its script has to be queued before that click.
    AnswerNameDialog(nullptr);
    ClickAt(3000, 2000);
    EXPECT_EQ(std::string(caption), "自定义小花样名称");
    EXPECT_EQ(view->m_nToolState, 0);
    EXPECT_EQ(view->Tools().MotifLine().Line(), nullptr);
    EXPECT_NE(CWnd::GetCapture(), view);
    ASSERT_EQ(main.m_motifClips.GetCount(), 1);
    CMotif* motif = LastMotif();
    EXPECT_EQ(std::string(motif->m_strName), before);
    // Mode 1 marks a reference line entered by hand; the default line gives mode 0.
    EXPECT_EQ(motif->m_nMode, 1);
    EXPECT_EQ(motif->m_objects.GetCount(), 2);
    // The line moved with the objects: their box began at (1000, 1000).
    EXPECT_EQ(motif->m_refStart.x, 0);
    EXPECT_EQ(motif->m_refStart.y, 0);
    // The second click at (3000, 2000) less the box's corner (1000, 1000) gives (2000, 1000).
    EXPECT_EQ(motif->m_refEnd.x, 2000);
    EXPECT_EQ(motif->m_refEnd.y, 1000);
    // Width and height are those of the objects' box, 2000 by 3000, not of the reference line,
    // which rises only 1000.
    EXPECT_DOUBLE_EQ(motif->m_dWidth, 2000.0);
    EXPECT_DOUBLE_EQ(motif->m_dHeight, 3000.0);
    // Copies: the design is untouched.
    EXPECT_EQ(layer->m_objects.GetCount(), 2);
    EXPECT_EQ(a->m_pt[0].x, 1000);
    EXPECT_TRUE(view->Editing().m_undoList.IsEmpty());
}

TEST_F(MotifClipTest, LineEndsWithoutAMotifOnEscOrWhenTooShort) {
    struct Row {
        const char* what;
        bool esc;
        bool firstPoint;
        int dx;  // design units; ten make a pixel
    };
    // At ten units to the pixel, 2000 units make a line of 200 pixels, long enough to be kept, so
    // in the first two rows only Esc can be what ends it. The last row's 10 units make one pixel.
    const Row rows[] = {{"Esc before the second point", true, true, 2000},
                        {"Esc before the first point", true, false, 2000},
                        {"a line of one pixel", false, true, 10}};
    for (const Row& r : rows) {
        Select({a, b});
        driver.boxAnswer = IDYES;
        Command(kCopyToMotifs);
        ASSERT_EQ(view->m_nToolState, 10004) << r.what;
        if (r.firstPoint) ClickAt(1000, 1000);
        MoveTo(1000 + r.dx, 1000);
        if (r.esc)
            Key(VK_ESCAPE);
        else
            ClickAt(1000 + r.dx, 1000);
        EXPECT_EQ(view->m_nToolState, 0) << r.what;
        EXPECT_EQ(view->Tools().MotifLine().Line(), nullptr) << r.what;
        // Cursor 151 belongs to the pick tool, so the line's cursor 187 has been replaced without
        // waiting for another mouse move.
        EXPECT_EQ(GetCursor(), LoadCursorResource(151)) << r.what;
        EXPECT_TRUE(caption.IsEmpty()) << r.what;  // no name was asked
        EXPECT_TRUE(main.m_motifClips.IsEmpty()) << r.what;
        // The selection stays for another try.
        EXPECT_EQ(view->m_nSelCount, 2) << r.what;
    }
}

TEST_F(MotifClipTest, DefaultLineMakesTheMotifAtOnceAndTakesTheName) {
    Select({a, b});
    driver.boxAnswer = IDNO;
    // With No there are no clicks to wait for: the name dialog opens within Command itself, so the
    // script must already be queued.
    AnswerNameDialog("花边");
    Command(kCopyToMotifs);
    EXPECT_EQ(view->m_nToolState, 0);
    EXPECT_EQ(std::string(caption), "自定义小花样名称");
    ASSERT_EQ(main.m_motifClips.GetCount(), 1);
    CMotif* motif = LastMotif();
    EXPECT_EQ(std::string(motif->m_strName), "花边");
    EXPECT_EQ(motif->m_nMode, 0);
    EXPECT_EQ(motif->m_objects.GetCount(), 2);
    // Without an entered line and without stitches the box's bottom
    // corners are the reference.
    EXPECT_EQ(motif->m_refStart.x, 0);
    // The y axis grows downwards, so the bottom edge is the larger y: 4000 less the box's top of
    // 1000 gives 3000 for both ends.
    EXPECT_EQ(motif->m_refStart.y, 3000);
    EXPECT_EQ(motif->m_refEnd.x, 2000);
    EXPECT_EQ(motif->m_refEnd.y, 3000);
    EXPECT_EQ(layer->m_objects.GetCount(), 2);
}

TEST_F(MotifClipTest, YesOutsideThePickToolEntersTheLineInThePickTool) {
    Select({a, b});
    view->m_nTool = toolid::kZoomTool;
    driver.boxAnswer = IDYES;
    Command(kCopyToMotifs);
    EXPECT_EQ(view->m_nTool, toolid::kPick);
    EXPECT_EQ(view->m_nToolState, 10004);
    // The change of tool must not drop the selection, since the motif is made from it only after
    // the second click.
    EXPECT_EQ(view->m_nSelCount, 2);
    AnswerNameDialog("z");
    ClickAt(1000, 1000);
    ClickAt(3000, 3000);
    EXPECT_EQ(view->m_nToolState, 0);
    ASSERT_EQ(main.m_motifClips.GetCount(), 1);

    // Where the pick tool cannot be made current, no line is armed in a
    // tool that would never end it.
    view->m_nTool = toolid::kZoomTool;
    // This flag keeps the pick tool from becoming current. It is set around the one command only,
    // so that nothing afterwards runs with it.
    view->ToolChoice().m_bLineSelect = 1;
    Command(kCopyToMotifs);
    view->ToolChoice().m_bLineSelect = 0;
    EXPECT_EQ(view->m_nToolState, 0);
}

TEST_F(MotifClipTest, MarkedStitchesTakeTheLineInTheStitchEditingTool) {
    MarkStitchRange();
    ASSERT_TRUE(Enabled(kCopyToMotifs));
    // Marked stitches can become a motif but are not outlines, so the pattern command stays off.
    EXPECT_FALSE(Enabled(kCopyToPatterns));
    driver.boxAnswer = IDYES;
    Command(kCopyToMotifs);
    EXPECT_EQ(view->m_nTool, toolid::kStitchEdit);
    // The line is entered in the stitch-editing tool itself, under its own sub-state; going over
    // to the pick tool, as a selection does, would leave the marked stitches behind.
    EXPECT_EQ(view->m_nToolState, 10025);
    EXPECT_EQ(GetCursor(), LoadCursorResource(187));
    EXPECT_EQ(main.pane0, "输入小花样参考线第一点");
    // While the line runs the command is off.
    EXPECT_FALSE(Enabled(kCopyToMotifs));

    AnswerNameDialog("针");
    // The two clicks lie 1000 units apart, which is 100 pixels, well beyond the length that is
    // dropped as too short.
    ClickAt(1000, 5000);
    ClickAt(2000, 5000);
    EXPECT_EQ(view->m_nToolState, 0);
    ASSERT_EQ(main.m_motifClips.GetCount(), 1);
    EXPECT_EQ(std::string(LastMotif()->m_strName), "针");
    EXPECT_EQ(LastMotif()->m_nMode, 1);
    EXPECT_FALSE(LastMotif()->m_objects.IsEmpty());
}

TEST_F(MotifClipTest, MarkedStitchesWithTheDefaultLine) {
    MarkStitchRange();
    driver.boxAnswer = IDNO;
    AnswerNameDialog(nullptr);
    Command(kCopyToMotifs);
    EXPECT_EQ(view->m_nToolState, 0);
    ASSERT_EQ(main.m_motifClips.GetCount(), 1);
    EXPECT_EQ(LastMotif()->m_nMode, 0);
}


TEST_F(MotifClipTest, ACurrentObjectOfTheNodeEditToolIsTakenAsTheSelection) {
    struct Row {
        int answer;
        int tool;   // afterwards
        int state;  // afterwards
        int motifs;
    };
    // No makes the motif and goes back to node editing; Yes enters the
    // line in the pick tool.
    const Row rows[] = {{IDNO, toolid::kNodeEdit, 0, 1}, {IDYES, toolid::kPick, 10004, 0}};
    for (const Row& r : rows) {
        view->Selection().ClearSelection(1);
        view->m_nTool = toolid::kNodeEdit;
        // Nothing is selected at this point; the object is merely current in the node-edit tool,
        // and the command has to turn it into a selection of one.
        view->Selection().SetCurrentObject(a, 0);
        view->ToolChoice().m_bNodeEditMode = 1;
        ASSERT_TRUE(view->HasCurrentObject());
        ASSERT_TRUE(Enabled(kCopyToMotifs));
        driver.boxAnswer = r.answer;
        // Queued for both rows, though only No opens the name dialog here. With Yes the script is
        // left over.
        AnswerNameDialog(nullptr);
        Command(kCopyToMotifs);
        EXPECT_EQ(view->m_nTool, r.tool) << r.answer;
        EXPECT_EQ(view->m_nToolState, r.state) << r.answer;
        EXPECT_EQ(main.m_motifClips.GetCount(), r.motifs) << r.answer;
        if (r.motifs) {
            EXPECT_EQ(LastMotif()->m_objects.GetCount(), 1);
        }
        if (r.state) {
            EXPECT_EQ(view->m_nSelCount, 1);
        }
        // Each row starts afresh: an unused script would answer a later dialog, and a motif left
        // in the list would spoil the next count.
        driver.scripts.clear();
        while (!main.m_motifClips.IsEmpty()) delete main.m_motifClips.RemoveHead();
        // The Yes row ends with the line still armed in 10004, so the sub-state is put back by
        // hand.
        view->m_nToolState = 0;
    }
}

TEST_F(MotifClipTest, TheRightButtonEndsTheLine) {
    struct Row {
        const char* what;
        int points;  // fixed by left presses before the right click
        int motifs;
    };
    // Two points stand for a full first click and a second press that is not released. That press
    // fixes the end, so the right button completes the motif; with no point fixed it only cancels.
    const Row rows[] = {{"after the second press", 2, 1}, {"before the first point", 0, 0}};
    for (const Row& r : rows) {
        Select({a, b});
        driver.boxAnswer = IDYES;
        Command(kCopyToMotifs);
        ASSERT_EQ(view->m_nToolState, 10004) << r.what;
        if (r.points) {
            ClickAt(1000, 1000);
            MoveTo(3000, 1000);
            const POINT p = Device(3000, 1000);
            // Only the press is sent, so the right button arrives while the line is still waiting
            // for the left one to be released.
            view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKEPOINTLPARAM(p.x, p.y));
        }
        AnswerNameDialog(nullptr);
        // Zeroed in each row, so the 1 expected below can only come from this right click. The
        // menu is held back even when no motif results.
        main.m_bSuppressContextMenu = 0;
        const POINT p = Device(3000, 1000);
        view->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKEPOINTLPARAM(p.x, p.y));
        view->SendMessage(WM_RBUTTONUP, 0, MAKEPOINTLPARAM(p.x, p.y));
        EXPECT_EQ(view->m_nToolState, 0) << r.what;
        EXPECT_EQ(main.m_bSuppressContextMenu, 1) << r.what;
        EXPECT_EQ(main.m_motifClips.GetCount(), r.motifs) << r.what;
        driver.scripts.clear();
        while (!main.m_motifClips.IsEmpty()) delete main.m_motifClips.RemoveHead();
    }
}


class MotifNameDlgTest : public testsupport::TemplateTest {
protected:
    testsupport::DialogDriver driver;
    testsupport::DriverScope scope{&driver};
};

TEST_F(MotifNameDlgTest, LooksAsItsTemplateSays) {
    CMotifNameDlg dlg;
    // Starts as a text the dialog would not show, so the empty string expected later proves that
    // the script ran and read the field.
    std::string shown = "?";
    // The script uses the locals by reference. It runs inside DoModal, while they are still alive.
    driver.scripts.push_back([&](CWnd* w) {
        testsupport::CheckDialogLook(dlg, 186, 58, "dialog_746");
        shown = w->GetDlgItem(CMotifNameDlg::kIdName)->GetWindowText().c_str();
        testsupport::TypeInto(w->GetDlgItem(CMotifNameDlg::kIdName), "小花");
        testsupport::Click(w->GetDlgItem(IDOK));
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(shown, "");
    // Read after the dialog has closed, so the typed name must have been copied from the edit box
    // into the member on OK.
    EXPECT_EQ(std::string(dlg.m_strName), "小花");
}

}  // namespace
}  // namespace test_file_view_motifclip_test
