// The outline inputs of the punching tools and the offset-curve tool: the
// two-sided curve, the offset curve with its expansion dialog, and the
// temporary node editing of the object under input, driven offscreen with
// the mouse and keys a person gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "view/commands/commandgroups.h"
#include "document/layer.h"
#include "foundation/units.h"
#include "view/grid.h"
#include "document/undorecord.h"
#include "foundation/colors.h"
#include "foundation/profileaccess.h"
#include "foundation/settings.h"
#include "objects/curves/altercurve.h"
#include "objects/curves/curve.h"
#include "objects/curves/edcurve.h"
#include "machine/outputparams.h"
#include "platform/base/profile.h"
#include "platform/win/keystate.h"
#include "platform/win/winapp.h"
#include "shell/mainframe.h"
#include "stitch/needlestitch.h"
#include "stitch/stitchcontainer.h"
#include "tests/view/punchtest.h"
#include "view/tools/punching/columntools.h"
#include "view/tools/punching/guideinputstate.h"
#include "view/tools/punching/punchinput.h"
#include "view/tools/viewtoolcontext.h"
// Last: the Qt headers it brings define words the design headers use.
#include "tests/support/dialog_driver.h"

namespace test_file_view_punchinput_test {

using namespace punchtest;

namespace {

// Value for m_nTool. The same 17 is also the m_nToolState expected while the satin tool takes its
// outline as an offset curve, so check which of the two members a 17 belongs to.
constexpr int kToolOffsetCurve = 17;

// Keeps the coordinates in list order and drops the node codes and selection, so a comparison of
// two results says nothing about corner against control point.
std::vector<POINT> NodesOf(const CCurve& c) {
    std::vector<POINT> out;
    for (POSITION pos = c.m_nodes.GetHeadPosition(); pos;) {
        const CurveNode& n = c.m_nodes.GetNext(pos);
        out.push_back(POINT{n.x, n.y});
    }
    return out;
}

// Exact, order-sensitive comparison: the same outline entered from the other end counts as
// different. The size test comes first because the loop reads b by a's length.
bool SamePoints(const std::vector<POINT>& a, const std::vector<POINT>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].x != b[i].x || a[i].y != b[i].y) return false;
    return true;
}

// Drives the view with window messages, so input passes through the same dispatch as a user's. A
// tool is chosen by writing m_nTool, and a punch in progress is followed through m_nToolState and
// the punch slots.
class PunchInputTest : public PunchToolTest {
protected:
    void SetUp() override {
        PunchToolTest::SetUp();
        // These switches decide which steps follow the outline. With all three off, two finished
        // rails lead to state 36 and the next Enter inserts the satin; tests that need an entry
        // point or a texture step turn it on in their own body.
        g_embroiderySysParams.bSatinEntryPt = 0;
        g_embroiderySysParams.bSatinVectorTexture = 0;
        g_embroiderySysParams.bRunAfterInputOther = 0;
    }
    void Move(int x, int y, UINT flags = 0) { view->SendMessage(WM_MOUSEMOVE, flags, MAKEPOINTLPARAM(x, y)); }
    // MK_LBUTTON is added here and left out in Release, as Windows reports the button state after
    // the event. Callers pass just the modifier keys, such as MK_SHIFT.
    void Press(int x, int y, UINT flags = 0) {
        view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | flags, MAKEPOINTLPARAM(x, y));
    }
    void Release(int x, int y, UINT flags = 0) { view->SendMessage(WM_LBUTTONUP, flags, MAKEPOINTLPARAM(x, y)); }
    // A press, a move with the button down and a release.
    void Drag(POINT from, POINT to, UINT flags = 0) {
        // The pointer reaches the start with the button up before the press, so the tool has seen
        // a hover there. The second move carries MK_LBUTTON, which is what marks it as a drag.
        Move(from.x, from.y, flags);
        Press(from.x, from.y, flags);
        Move(to.x, to.y, MK_LBUTTON | flags);
        Release(to.x, to.y, flags);
    }
    // Key down alone: the key-result code is that of the press.
    int KeyDown(UINT vk) {
        view->SendMessage(WM_KEYDOWN, vk, 0);
        // Read between the two messages, because the key-up may leave another result. The values
        // the tests rely on are 15 for Space entering or leaving node editing, and 7 for a Delete
        // that removed nodes.
        const int result = view->Input().m_nKeyResult;
        view->SendMessage(WM_KEYUP, vk, 0);
        return result;
    }
    // The nodes of the guides of the object in temporary node editing that
    // are selected, and all of its nodes.
    int SelectedNodes(const CStitchRun& run) const { return CountNodes(run, true); }
    int AllNodes(const CStitchRun& run) const { return CountNodes(run, false); }
    // Guides that are not a CCurve contribute nothing. GetNext moves pos on before the cast is
    // tested, so the continue cannot stall the loop.
    static int CountNodes(const CStitchRun& run, bool selectedOnly) {
        int n = 0;
        for (POSITION pos = run.m_guides.GetHeadPosition(); pos;) {
            auto* c = dynamic_cast<CCurve*>(run.m_guides.GetNext(pos));
            if (!c) continue;
            for (POSITION q = c->m_nodes.GetHeadPosition(); q;) {
                // Fetched outside the condition on purpose: GetNext is what advances q, and a
                // short-circuited test that skipped it would loop forever when counting all nodes.
                const bool selected = c->m_nodes.GetNext(q).IsSelected();
                if (selected || !selectedOnly) ++n;
            }
        }
        return n;
    }
};

}  // namespace

// ---- two-sided outline ----

TEST_F(PunchInputTest, TwoSidedClicksAlternateAndTheLongerSideLosesItsLastNode) {
    // The outline method: 0 takes separate rails, 1 a centre line with two widths, and 2 one
    // outline whose clicks go to the two sides in turn.
    view->ToolChoice().m_nTwoLineInput = 2;
    view->m_nTool = kToolSatin;
    // Even indices land on side 0 and odd ones on side 1, so A, C and E go to the first side and B
    // and D to the second.
    const POINT at[5] = {{40, 50}, {40, 120}, {120, 50}, {120, 120}, {200, 50}};
    Click(at[0].x, at[0].y);
    ASSERT_NE(view->Tools().Punch().alterCurve, nullptr);
    EXPECT_EQ(view->m_nToolState, 42);
    Move(60, 110);
    view->Tools().GetCurrentTool()->OnMove(0, {60, 110});
    EXPECT_EQ(std::string(view->Status().GetToolPrompt()), "输入轮廓线(第二边) | 回车或右键结束此线");
    // The second side is drawn in the second outline colour while it is entered.
    EXPECT_EQ(view->Tools().Punch().alterCurve->m_side[1].m_style.colour, m_SatinObjOutline2Col);
    EXPECT_EQ(view->Tools().Punch().alterCurve->m_side[0].m_style.colour, m_StitchObjOutlineCol);
    for (int i = 1; i < 5; ++i) Click(at[i].x, at[i].y);
    Move(210, 60);
    view->Tools().GetCurrentTool()->OnMove(0, {210, 60});
    // With E placed the first side holds three fixed nodes and the second two, so the next click
    // belongs to the second side and the prompt has to name it.
    EXPECT_EQ(std::string(view->Status().GetToolPrompt()), "输入轮廓线(第二边) | 回车或右键结束此线") << "E went to the first side";
    Key(VK_RETURN);

    ASSERT_EQ(Objects(), 1);
    EXPECT_EQ(Steps(), 1);
    CStitchRun* satin = Inserted();
    EXPECT_EQ(satin->CountGuidesOfRole(1), 1);
    auto* outline = dynamic_cast<CAlterCurve*>(satin->GetGuideOfRole(1));
    ASSERT_NE(outline, nullptr);
    const POINT a = Design(at[0].x, at[0].y), b = Design(at[1].x, at[1].y), c = Design(at[2].x, at[2].y),
                d = Design(at[3].x, at[3].y);
    // Enter comes with A, C, E against B, D. The unmatched E is dropped so that every node has a
    // partner across the outline: A with B, C with D.
    EXPECT_TRUE(SamePoints(NodesOf(outline->m_side[0]), {a, c}));
    EXPECT_TRUE(SamePoints(NodesOf(outline->m_side[1]), {b, d}));
    EXPECT_EQ(outline->m_nActiveSide, -1) << "the inserted outline has left its input";
    EXPECT_GT(satin->m_stitch.GetPointCount(), 0);
    EXPECT_EQ(view->Tools().Punch().alterCurve, nullptr);
}

TEST_F(PunchInputTest, TwoSidedBackspaceWalksBackAcrossTheSidesUntilDiscarded) {
    view->ToolChoice().m_nTwoLineInput = 2;
    view->m_nTool = kToolSatin;
    const POINT at[4] = {{40, 50}, {40, 120}, {120, 50}, {120, 120}};
    for (const POINT& p : at) Click(p.x, p.y);
    struct Expect {
        int side0, side1, active;
    };
    // Each Backspace takes the last fixed node back into the rubber band,
    // on the side it belongs to.
    const Expect walk[] = {{2, 2, 1}, {2, 1, 0}, {1, 1, 1}};
    // The counts include the rubber node. After A, B, C, D the first Backspace loosens D, giving 2
    // and 2 with side 1 active; the next loosens C, giving 2 and 1 on side 0; the third loosens B,
    // giving 1 and 1 on side 1.
    for (const Expect& e : walk) {
        Key(VK_BACK);
        const CAlterCurve* curve = view->Tools().Punch().alterCurve;
        ASSERT_NE(curve, nullptr);
        EXPECT_EQ(curve->m_side[0].GetNodeCount(), e.side0);
        EXPECT_EQ(curve->m_side[1].GetNodeCount(), e.side1);
        EXPECT_EQ(curve->m_nActiveSide, e.active);
    }
    // A is now the last fixed node, so there is nothing to step back to. The fourth Backspace ends
    // the whole input: the curve goes, the satin's slot is emptied and the state returns to 0.
    Key(VK_BACK);
    EXPECT_EQ(view->Tools().Punch().alterCurve, nullptr);
    EXPECT_EQ(view->Tools().PunchFrame().PunchSlot(202), nullptr);
    EXPECT_EQ(view->m_nToolState, 0);
    EXPECT_EQ(Objects(), 0);
    EXPECT_EQ(Steps(), 0);
}

TEST_F(PunchInputTest, TwoSidedControlPointPairsCarryNoCrossLine) {
    view->ToolChoice().m_nTwoLineInput = 2;
    view->m_nTool = kToolSatin;
    // Pairs: corner, quadratic control, corner, corner; the kind chosen as
    // on the toolbar.
    Click(40, 50);
    Click(40, 120);
    // The node kind applies per click, and the clicks alternate between the sides, so it stays at
    // 3 for exactly two clicks to make both halves of the second pair control points.
    view->ToolChoice().m_nCurveNodeKind = 3;
    Click(100, 40);
    Click(100, 130);
    view->ToolChoice().m_nCurveNodeKind = 0;
    const POINT rest[] = {{160, 50}, {160, 120}, {220, 50}, {220, 120}};
    for (const POINT& p : rest) Click(p.x, p.y);
    CAlterCurve* curve = view->Tools().Punch().alterCurve;
    ASSERT_NE(curve, nullptr);
    // The index counts from 0 at the head of the list. FindIndex yields a null position past the
    // end, which GetAt must not be given, so ask just for nodes known to exist.
    auto codeAt = [](const CCurve& c, int i) { return c.m_nodes.GetAt(c.m_nodes.FindIndex(i)).code; };
    EXPECT_EQ(codeAt(curve->m_side[0], 1), kNodeQuadControl);
    EXPECT_EQ(codeAt(curve->m_side[1], 1), kNodeQuadControl);
    Key(VK_RETURN);
    ASSERT_EQ(Objects(), 1);
    auto* outline = dynamic_cast<CAlterCurve*>(Inserted()->GetGuideOfRole(1));
    ASSERT_NE(outline, nullptr);
    // Eight clicks make four pairs. The first and last are the ends of the outline, which leaves
    // pair 1, the control points, and pair 2, the corners, for the count below.
    ASSERT_EQ(outline->m_side[0].GetNodeCount(), 4);
    // The inner pairs are the control pair and one corner pair: one cross line.
    EXPECT_EQ(outline->CountNodePairs(), 1);
}

// ---- offset curve, tool 17 ----

class OffsetCurveToolTest : public PunchInputTest {
protected:
    void SetUp() override {
        PunchInputTest::SetUp();
        // The profile is redirected to a file of the test's own. A file left by an interrupted run
        // is deleted first, so no test starts from values stored by another.
        profilePath = (std::filesystem::temp_directory_path() / "punchinput_test.ini").string();
        std::remove(profilePath.c_str());
        SetProfilePath(profilePath.c_str());
        view->m_nTool = kToolOffsetCurve;
    }
    void TearDown() override {
        // The base closes the view before the file is deleted; in the other order, anything
        // written to the profile during closing would stay behind in the temp directory.
        PunchInputTest::TearDown();
        std::remove(profilePath.c_str());
    }
    std::string profilePath;
};

TEST_F(OffsetCurveToolTest, EscapeAfterSeveralNodesLeavesNothing) {
    Click(40, 50);
    Click(120, 60);
    Click(200, 50);
    ASSERT_NE(view->Tools().Punch().offsetCurve, nullptr);
    // One Escape discards the curve with all three nodes, unlike Backspace in the two-sided input,
    // which takes back one node at a time.
    Key(VK_ESCAPE);
    EXPECT_EQ(view->Tools().Punch().offsetCurve, nullptr);
    EXPECT_EQ(Objects(), 0);
    EXPECT_EQ(Steps(), 0);
}

TEST_F(OffsetCurveToolTest, EnterWithAltInsertsTheCheckedExpansionsEachAsItsOwnStep) {
    testsupport::DialogDriver driver;
    testsupport::DriverScope scope(&driver);
    // Queued before any key is sent: the dialog runs inside the WM_KEYDOWN call further down, so
    // code after that call would come too late to answer it.
    driver.scripts.push_back([](CWnd* w) {
        testsupport::Click(w->GetDlgItem(1057));  // "2"
        testsupport::Click(w->GetDlgItem(1058));  // "3"
        // The four fields form two pairs of widths, 1657 with 1658 for the box "2" and 1659 with
        // 1660 for "3". All values differ, so a swapped side or row shows up in the result.
        testsupport::TypeInto(w->GetDlgItem(1657), "3");
        testsupport::TypeInto(w->GetDlgItem(1658), "3.5");
        testsupport::TypeInto(w->GetDlgItem(1659), "4");
        testsupport::TypeInto(w->GetDlgItem(1660), "4.5");
        testsupport::Click(w->GetDlgItem(IDOK));
    });
    Click(40, 50);
    Click(120, 60);
    Click(200, 50);
    // Alt is marked in the key table because the WM_KEYDOWN sent for Enter carries no modifier. It
    // is cleared straight after that message so that later input does not see it held down.
    stitchora::win::NoteKeyDown(VK_MENU);
    view->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    stitchora::win::NoteKeyUp(VK_MENU);
    view->SendMessage(WM_KEYUP, VK_RETURN, 0);

    EXPECT_TRUE(driver.scripts.empty()) << "dialog 388 was shown";
    // The drawn curve and the two checked expansions, each with its own undo step, so a single
    // undo takes back one curve rather than the set.
    ASSERT_EQ(Objects(), 3);
    EXPECT_EQ(Steps(), 3);
    struct Width {
        double first, second;
    };
    // The typed widths are scaled by 100 on their way into the curve: 3 becomes 300.0 and 3.5
    // becomes 350.0.
    const Width widths[] = {{300.0, 350.0}, {400.0, 450.0}};
    // The list is walked in insertion order: the drawn curve at the head, then the expansions in
    // the order of their boxes. The count of 3 asserted above keeps each GetNext on a valid
    // position.
    POSITION pos = layer->m_objects.GetHeadPosition();
    auto* original = dynamic_cast<CEdCurve*>(layer->m_objects.GetNext(pos));
    ASSERT_NE(original, nullptr);
    EXPECT_EQ(original->GetNodeCount(), 3);
    for (const Width& w : widths) {
        auto* copy = dynamic_cast<CEdCurve*>(layer->m_objects.GetNext(pos));
        ASSERT_NE(copy, nullptr);
        EXPECT_DOUBLE_EQ(copy->m_dWidth1, w.first);
        EXPECT_DOUBLE_EQ(copy->m_dWidth2, w.second);
        // An expansion repeats the centre line node for node; what sets it apart is its pair of
        // widths, not moved points.
        EXPECT_TRUE(SamePoints(NodesOf(*copy), NodesOf(*original)));
    }
}

TEST_F(OffsetCurveToolTest, ControlPointsIgnoreTheGridOnCurvePointsTakeIt) {
    // The grid object belongs to the document's first layer, not to the layer that receives the
    // curves.
    auto* grid = static_cast<CLayer*>(doc.m_layers.GetHead())->GetGridObject();
    ASSERT_NE(grid, nullptr);
    grid->SetUnits(kUnitCM, kUnitCM);
    view->m_bGridSnap = 1;
    struct Case {
        BYTE kind;
        bool snapped;
    };
    // Kind 0 is a point on the curve and must land on the grid; kinds 3 and 4 are control points
    // and must stay exactly where the click was.
    const Case cases[] = {{0, true}, {3, false}, {4, false}};
    for (const Case& c : cases) {
        view->ToolChoice().m_nCurveNodeKind = c.kind;
        Click(20, 20);
        const POINT off = {47, 33};
        Click(off.x, off.y);
        const CEdCurve* curve = view->Tools().Punch().offsetCurve;
        ASSERT_NE(curve, nullptr);
        const CurveNode node = curve->m_nodes.GetAt(curve->m_nodes.FindIndex(1));
        POINT plain = Design(off.x, off.y);
        POINT onGrid = plain;
        ASSERT_TRUE(doc.SnapPoint(onGrid, 1, 0));
        // Guards the test itself: if the click already lay on a grid point, the snapped and the
        // plain expectation would be equal and every case would pass whatever the tool did.
        ASSERT_FALSE(onGrid.x == plain.x && onGrid.y == plain.y);
        const POINT expected = c.snapped ? onGrid : plain;
        EXPECT_EQ(node.x, expected.x) << int(c.kind);
        EXPECT_EQ(node.y, expected.y) << int(c.kind);
        // Drops the open curve, so in the next case index 1 is again the second click and not a
        // later node of the same curve.
        Key(VK_ESCAPE);
    }
}

// ---- temporary node editing ----

TEST_F(PunchInputTest, TemporaryNodeEditingSelectsDragsDeletesAndReturns) {
    view->m_nTool = kToolSatin;
    // Rails of three nodes: one of them can go without its rail.
    for (int y : {50, 120}) {
        Click(40, y);
        Click(120, y);
        Click(200, y);
        Key(VK_RETURN);
    }
    auto* satin = dynamic_cast<CStitchRun*>(view->Tools().PunchFrame().PunchSlot(202));
    ASSERT_NE(satin, nullptr);
    // State 36 is the direction step, reached once both rails are finished. The satin sits in its
    // slot and is not yet in the layer, which is why its nodes are reached through the slot.
    ASSERT_EQ(view->m_nToolState, 36);

    EXPECT_EQ(KeyDown(VK_SPACE), 15);
    EXPECT_EQ(view->m_nToolState, 6);
    view->Tools().GetCurrentTool()->OnMove(0, {100, 90});
    EXPECT_EQ(std::string(view->Status().GetToolPrompt()), "临时编辑");

    struct Lasso {
        POINT from, to;
        UINT keys;
        int selected;
    };
    // Around the first node of rail 1, then around the last node of rail 2.
    const Lasso lassos[] = {
        {{30, 40}, {50, 60}, 0, 1},
        {{190, 110}, {210, 130}, MK_SHIFT, 2},
        {{30, 40}, {50, 60}, MK_CONTROL, 1},
        {{30, 40}, {50, 60}, MK_CONTROL, 2},
    };
    // The selection carries over from row to row. A plain lasso selects one node, Shift adds the
    // far node to make 2, Ctrl over the first node takes it out again to leave 1, and Ctrl once
    // more puts it back for 2.
    for (const Lasso& l : lassos) {
        Drag(l.from, l.to, l.keys);
        EXPECT_EQ(SelectedNodes(*satin), l.selected) << l.keys;
    }

    // A click on empty space deselects everything; Delete then does nothing.
    Click(120, 90);
    EXPECT_EQ(SelectedNodes(*satin), 0);
    const int nodes = AllNodes(*satin);
    // With nothing selected the key must not report 7, the result of a deletion, and the node
    // count must stay as it was.
    EXPECT_NE(KeyDown(VK_DELETE), 7);
    EXPECT_EQ(AllNodes(*satin), nodes);

    // A node dragged with the grid snap on lands on a grid point.
    auto* grid = static_cast<CLayer*>(doc.m_layers.GetHead())->GetGridObject();
    ASSERT_NE(grid, nullptr);
    grid->SetUnits(kUnitCM, kUnitCM);
    view->m_bGridSnap = 1;
    auto* rail = dynamic_cast<CCurve*>(satin->GetGuideOfRole(1));
    ASSERT_NE(rail, nullptr);
    // The expected position comes from the document's own SnapPoint on the drop point, so the
    // check holds for whatever grid spacing the units give.
    const POINT drop = {63, 67};
    POINT onGrid = Design(drop.x, drop.y);
    ASSERT_TRUE(doc.SnapPoint(onGrid, 1, 0));
    Drag({40, 50}, drop);
    const CurveNode moved = rail->m_nodes.GetHead();
    EXPECT_EQ(moved.x, onGrid.x);
    EXPECT_EQ(moved.y, onGrid.y);
    view->m_bGridSnap = 0;

    // The dragged node is selected: Delete takes it.
    ASSERT_EQ(SelectedNodes(*satin), 1);
    EXPECT_EQ(KeyDown(VK_DELETE), 7);
    // The rail shrinks from three nodes to two, which is still a line, so the guide itself
    // survives and just one node is gone.
    EXPECT_EQ(AllNodes(*satin), nodes - 1);

    EXPECT_EQ(KeyDown(VK_SPACE), 15);
    EXPECT_EQ(view->m_nToolState, 36) << "back to the direction step";
    // The pointer to the edited object must be cleared on leaving, or it would outlast the satin
    // once that is inserted or cancelled.
    EXPECT_EQ(view->Tools().Punch().nodeEditObject, nullptr);
    EXPECT_EQ(Objects(), 0);
}

// ---- Backspace with no guide open ----

TEST_F(PunchInputTest, BackspaceTakesBackTheLastGuideOfEachKind) {
    struct Case {
        const char* name;
        int method;
        int stepBefore;  // the open step when Backspace comes
        int state;       // the sub-state Backspace returns to
        int role;
        POINT last;  // where the band starts again and the pointer goes
    };
    // In the two-sided row the last click was at (200, 120), yet the pointer is expected at its
    // partner (200, 50): the second side's end node is loose again, and the band starts from the
    // first side.
    const Case cases[] = {
        {"two-sided outline", 2, 37, 42, 1, {200, 50}},
        {"offset outline", 1, 36, 17, 1, {200, 80}},
        {"direction line", 0, 36, 36, 15, {60, 130}},
    };
    // With the entry point step on, Enter after a two-sided outline stops at state 37 with the
    // satin still in its slot. Without it the satin would be inserted at once and Backspace would
    // have no guide to reopen.
    g_embroiderySysParams.bSatinEntryPt = 1;
    g_embroiderySysParams.bCreateDefaultDirection = 0;
    for (const Case& c : cases) {
        view->ToolChoice().m_nTwoLineInput = c.method;
        view->m_nTool = kToolSatin;
        // Each branch ends with a finished guide and no open input. The two-sided outline needs
        // Enter, while a direction line is complete with its second click.
        if (c.method == 2) {
            for (POINT p : {POINT{40, 50}, POINT{40, 120}, POINT{200, 50}, POINT{200, 120}}) Click(p.x, p.y);
            Key(VK_RETURN);
        } else if (c.method == 1) {
            Rail(40, 200, 80);
        } else {
            Rail(40, 200, 50);
            Rail(40, 200, 120);
            Click(60, 40);
            Click(60, 130);
        }
        auto* run = dynamic_cast<CStitchRun*>(view->Tools().PunchFrame().PunchSlot(202));
        ASSERT_NE(run, nullptr) << c.name;
        ASSERT_EQ(view->m_nToolState, c.stepBefore) << c.name;
        ASSERT_FALSE(view->Tools().PunchFrame().IsGuideInputActive()) << c.name;
        // Both counts are taken before Backspace. The guide must leave the list while it is
        // reopened, and after finishing, the total and the count for its role must both be back,
        // so a guide filed under another role is caught.
        const int guides = static_cast<int>(run->m_guides.GetCount());
        const int ofRole = run->CountGuidesOfRole(c.role);
        Key(VK_BACK);
        EXPECT_EQ(static_cast<int>(run->m_guides.GetCount()), guides - 1) << c.name;
        EXPECT_EQ(view->m_nToolState, c.state) << c.name;
        EXPECT_EQ(view->Tools().GuideInput().m_nGuideRole, c.role) << c.name;
        EXPECT_TRUE(view->Tools().PunchFrame().IsGuideInputActive()) << c.name;
        POINT pointer{};
        // Backspace also moves the real mouse pointer to the place where the band restarts.
        // GetCursorPos answers in screen coordinates, so they are converted before being compared
        // with the client positions of the table.
        GetCursorPos(&pointer);
        view->ScreenToClient(&pointer);
        EXPECT_EQ(pointer.x, c.last.x) << c.name;
        EXPECT_EQ(pointer.y, c.last.y) << c.name;
        // Finished again, it is the same guide in the same role once more.
        if (c.role == 15) Click(60, 130);
        else Key(VK_RETURN);
        EXPECT_EQ(static_cast<int>(run->m_guides.GetCount()), guides) << c.name;
        EXPECT_EQ(run->CountGuidesOfRole(c.role), ofRole) << c.name;
        EXPECT_EQ(view->m_nToolState, c.stepBefore) << c.name;
        // An Escape may undo just one step of the punch, so it is repeated until the slot is
        // empty. The limit of 8 turns a punch that refuses to end into a failed check instead of a
        // hang.
        for (int i = 0; i < 8 && view->Tools().PunchFrame().PunchSlot(202); ++i) Key(VK_ESCAPE);
        EXPECT_EQ(view->Tools().PunchFrame().PunchSlot(202), nullptr) << c.name;
        EXPECT_EQ(Objects(), 0) << c.name;
    }
}

TEST_F(PunchInputTest, TextureLineTakenBackIsFinishedAsATextureLineAgain) {
    g_embroiderySysParams.bSatinVectorTexture = 1;
    view->m_nTool = kToolSatin;
    Rail(40, 200, 50);
    Rail(40, 200, 120);
    // State 21 alone does not tell a rail from a texture line, since both are entered in it; the
    // guide role checked next, 16 here, makes the difference.
    ASSERT_EQ(view->m_nToolState, 21);
    ASSERT_EQ(view->Tools().GuideInput().m_nGuideRole, 16) << "the texture step";
    auto* run = dynamic_cast<CStitchRun*>(view->Tools().PunchFrame().PunchSlot(202));
    ASSERT_NE(run, nullptr);
    Rail(60, 180, 85);
    ASSERT_EQ(run->CountGuidesOfRole(16), 1);
    Key(VK_BACK);
    // The line has left the guide list but not been lost: it is open in the node input again, as
    // the next check shows.
    EXPECT_EQ(run->CountGuidesOfRole(16), 0);
    ASSERT_NE(view->Tools().NodeInput().Curve(), nullptr);
    // Enter files the curve under this role. Had it fallen back to 1, the texture line would come
    // back as a third rail, which the counts after Enter would reveal.
    EXPECT_EQ(view->Tools().GuideInput().m_nGuideRole, 16);
    Key(VK_RETURN);
    EXPECT_EQ(run->CountGuidesOfRole(16), 1);
    EXPECT_EQ(run->CountGuidesOfRole(1), 2);
    EXPECT_EQ(view->Tools().GuideInput().m_nGuideRole, 16) << "the texture step stays open";
}

// ---- input methods ----

namespace {

// A main frame that keeps what is shown in the status bar's message pane.
class MessageFrame : public CMainFrame {
public:
    // The text is copied into a std::string, so the caller's buffer may be reused after the call.
    LRESULT SendMessageString(const char* text) override {
        shown.push_back(text);
        return 1;
    }
    std::vector<std::string> shown;
};

}  // namespace

TEST_F(PunchInputTest, ShiftBeforeTheFirstPressNamesTheMethod) {
    // The message pane is reached through the application's main window, so a local application
    // object pointing at the recording frame is enough to catch the text.
    CWinApp app;
    MessageFrame main;
    app.m_pMainWnd = &main;
    view->m_nTool = kToolSatin;
    // Each Shift moves to the next method and announces it, so the order of the names is part of
    // what is checked.
    for (const char* name : {"中心线输入法", "对边输入法", "双边输入法"}) {
        Key(VK_SHIFT);
        ASSERT_FALSE(main.shown.empty());
        EXPECT_EQ(main.shown.back(), std::string("当前输入法: ") + name);
    }
    // Locals are destroyed in reverse order, the frame before the application object, so without
    // this the application would briefly point to a destroyed window.
    app.m_pMainWnd = nullptr;
}

// The default satin of the document's parameter set gets an offset outline
// whose widths differ from a new offset curve's.
class DefaultOutlineTest : public PunchInputTest {
protected:
    void SetUp() override {
        PunchInputTest::SetUp();
        savedInit = g_initSettings;
        // Makes new objects take their defaults from the document's parameter set, where the
        // outline below is placed; the old settings are put back in TearDown.
        g_initSettings.bDocCfgObj = 1;
        auto* satin = dynamic_cast<CStitchRun*>(doc.m_defaultParams.GetDefaultObject(202));
        ASSERT_NE(satin, nullptr);
        auto* outline = new CEdCurve;
        outline->m_nodes.AddTail(CurveNode(0, 0, 0, 0));
        outline->m_nodes.AddTail(CurveNode(1000, 0, 0, 0));
        outline->m_nSideMode = CEdCurve::kBothSides;
        // The two widths differ from each other as well, so a tool that swapped the sides or
        // copied one width twice would be noticed.
        outline->m_dWidth1 = 150.0;
        outline->m_dWidth2 = 250.0;
        satin->AddGuide(outline, 1);
    }
    void TearDown() override {
        g_initSettings = savedInit;
        PunchInputTest::TearDown();
    }
    InitSettings savedInit;
};

TEST_F(DefaultOutlineTest, OneRailAndEnterTakesTheDefaultOutlineWidths) {
    const CEdCurve* def = view->Tools().PunchFrame().GetDefaultOffsetOutline(202);
    ASSERT_NE(def, nullptr);
    ASSERT_EQ(def->m_dWidth1, 150.0);
    view->m_nTool = kToolSatin;
    Rail(40, 200, 50);
    // Enter with a single rail turns that rail into the centre line of an offset outline. It
    // replaces the rail, so there is one guide of role 1 and not two, and the input method
    // switches to 1 to match.
    Key(VK_RETURN);
    auto* satin = dynamic_cast<CStitchRun*>(view->Tools().PunchFrame().PunchSlot(202));
    ASSERT_NE(satin, nullptr);
    ASSERT_EQ(satin->CountGuidesOfRole(1), 1);
    auto* outline = dynamic_cast<CEdCurve*>(satin->GetGuideOfRole(1));
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->m_nSideMode, def->m_nSideMode);
    EXPECT_DOUBLE_EQ(outline->m_dWidth1, def->m_dWidth1);
    EXPECT_DOUBLE_EQ(outline->m_dWidth2, def->m_dWidth2);
    // The rail's two clicks become the centre line's nodes unchanged; from the default outline
    // come the side mode and the widths, not its own points at 0 and 1000.
    EXPECT_TRUE(SamePoints(NodesOf(*outline), {Design(40, 50), Design(200, 50)}));
    EXPECT_GT(outline->m_Side1.GetNodeCount(), 0) << "its results were made";
    EXPECT_EQ(view->ToolChoice().m_nTwoLineInput, 1);
    EXPECT_EQ(view->m_nToolState, 36);
}

TEST_F(DefaultOutlineTest, CentreLineMethodPunchesThroughTheOffsetCurveInput) {
    const CEdCurve* def = view->Tools().PunchFrame().GetDefaultOffsetOutline(202);
    ASSERT_NE(def, nullptr);
    view->ToolChoice().m_nTwoLineInput = 1;
    view->m_nTool = kToolSatin;
    Click(40, 80);
    ASSERT_NE(view->Tools().Punch().offsetCurve, nullptr);
    EXPECT_EQ(view->m_nToolState, 17);
    EXPECT_EQ(view->Tools().Punch().offsetCurve->m_style.colour, m_SatinObjOutline2Col) << "the centre line";
    Click(120, 90);
    Click(200, 80);
    // The first Enter closes the centre line and leads to the direction step; the second, given
    // there without a direction line, finishes the satin and inserts it.
    Key(VK_RETURN);
    EXPECT_EQ(view->m_nToolState, 36);
    Key(VK_RETURN);
    ASSERT_EQ(Objects(), 1);
    auto* outline = dynamic_cast<CEdCurve*>(Inserted()->GetGuideOfRole(1));
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->GetNodeCount(), 3);
    EXPECT_DOUBLE_EQ(outline->m_dWidth1, def->m_dWidth1);
    EXPECT_DOUBLE_EQ(outline->m_dWidth2, def->m_dWidth2);
    EXPECT_GT(Inserted()->m_stitch.GetPointCount(), 0);
}

// ---- the frame: sequin codes, ties from the neighbours, the middle button ----

namespace {

// A view that notes the commands sent to it.
class CommandView : public CDrawingView {
public:
    // The low word of wParam is the command number. It is noted before being passed on, so the
    // view still carries the command out and nested commands are listed after the one that caused
    // them.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        commands.push_back(static_cast<UINT>(LOWORD(wParam)));
        return CDrawingView::OnCommand(wParam, lParam);
    }
    std::vector<UINT> commands;
};

class PunchFrameTest : public PunchInputTest {
protected:
    // Hook of the base fixture that supplies the view. The cast in Commands() relies on it
    // returning a CommandView.
    CDrawingView* MakeView() override { return new CommandView; }
    void SetUp() override {
        // Taken before the base SetUp and put back after its TearDown, so the test's sequin
        // settings do not leak into later tests.
        savedSequin = g_autoSequinParams;
        PunchInputTest::SetUp();
    }
    void TearDown() override {
        PunchInputTest::TearDown();
        g_autoSequinParams = savedSequin;
    }
    CommandView& Commands() { return *static_cast<CommandView*>(view); }
    // A satin punched whole: two rails and Enter.
    void PunchSatin() {
        view->m_nTool = kToolSatin;
        Rail(40, 200, 50);
        Rail(40, 200, 120);
        Key(VK_RETURN);
    }
    AutoSequinParams savedSequin;
};

int CountCode(const CStitchRun& run, int code) {
    int n = 0;
    for (POSITION pos = run.m_stitch.Blocks().GetHeadPosition(); pos;) {
        // The unchecked cast expects every block of the run to be a needle stitch block, so use
        // this on stitched satins, not on runs holding other kinds of block.
        auto* block = static_cast<CNeedleStitch*>(run.m_stitch.Blocks().GetNext(pos));
        for (POSITION p = block->Points().GetHeadPosition(); p;)
            if (block->Points().GetNext(p).code == code) ++n;
    }
    return n;
}

}  // namespace

TEST_F(PunchFrameTest, SequinDeviceCodeOnTheNewStitchesAndTheDeviceSwitchedOff) {
    struct Case {
        const char* name;
        int mask;
        int permitted;  // "允许设置亮片开关"
        int format;
        int mode;       // 0 "手工", 1 "自动"
        bool coded;
        bool switchedOff;
    };
    // The last three rows each change one condition of the first: no device, no permission,
    // another data format. Code 56 appears when all three conditions hold; the mode then decides
    // whether the device is switched off afterwards.
    const Case cases[] = {
        {"manual", 0x10, 1, 2200, 0, true, true},
        {"automatic keeps the device on", 0x10, 1, 2200, 1, true, false},
        {"no device", 0, 1, 2200, 0, false, false},
        {"not permitted", 0x10, 0, 2200, 0, false, false},
        {"format without the code", 0x10, 1, 2100, 0, false, false},
    };
    for (const Case& c : cases) {
        view->CommandGroups().FuncCodes().m_nSequinDeviceMask = c.mask;
        g_autoSequinParams.bStatusPermitted = c.permitted;
        g_autoSequinParams.iMode = c.mode;
        doc.m_output.machine.nDataFormat = c.format;
        // Emptied before each punch, so a switch-off command left from the row before cannot
        // satisfy this one.
        Commands().commands.clear();
        PunchSatin();
        ASSERT_EQ(Objects(), 1) << c.name;
        const CStitchRun* satin = Inserted();
        ASSERT_GT(satin->m_stitch.GetPointCount(), 0) << c.name;
        EXPECT_EQ(CountCode(*satin, 56) > 0, c.coded) << c.name;
        const auto& sent = Commands().commands;
        // Command 33120 switches the device off. It is expected after a manual punch alone; in
        // automatic mode the stitches get the code and the device stays on.
        EXPECT_EQ(std::find(sent.begin(), sent.end(), 33120u) != sent.end(), c.switchedOff) << c.name;
        while (!layer->m_objects.IsEmpty()) delete layer->m_objects.RemoveHead();
    }
}

TEST_F(DefaultOutlineTest, TieFromTheNeighboursIsMadeOnceTheObjectIsInserted) {
    auto* def = dynamic_cast<CStitchRun*>(doc.m_defaultParams.GetDefaultObject(202));
    ASSERT_NE(def, nullptr);
    // Set on the default object, from which the new satin takes its tie mode. Ties that depend on
    // neighbours need the object's place in the layer, so its stitches can be completed only after
    // insertion.
    def->m_link.LockMode = 2;
    view->m_nTool = kToolSatin;
    Rail(40, 200, 50);
    Rail(40, 200, 120);
    Key(VK_RETURN);
    ASSERT_EQ(Objects(), 1);
    // Making the stitches after the insertion must not add an undo step of its own.
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(Inserted()->m_link.LockMode, 2);
    EXPECT_GT(Inserted()->m_stitch.GetPointCount(), 0) << "made in place";
}

TEST_F(PunchFrameTest, MiddleButtonActsAsEnterOrBackspaceByTheInputMethod) {
    struct Case {
        int method;
        int nodesAfter;  // nodes of the open rail after the middle click; -1 finished
    };
    // The open rail holds two clicked nodes and the rubber node. Method 0 leaves all 3, method 2
    // finishes the rail like Enter, and method 3 takes one node back like Backspace, leaving 2.
    const Case cases[] = {{0, 3}, {2, -1}, {3, 2}};
    for (const Case& c : cases) {
        g_embroiderySysParams.nPunchMode = c.method;
        view->m_nTool = kToolSatin;
        Click(40, 50);
        Click(200, 50);
        Move(120, 90);  // the rubber node
        ASSERT_NE(view->Tools().NodeInput().Curve(), nullptr);
        ASSERT_EQ(view->Tools().NodeInput().Curve()->GetNodeCount(), 3);
        view->SendMessage(WM_MBUTTONDOWN, MK_MBUTTON, MAKEPOINTLPARAM(120, 90));
        view->SendMessage(WM_MBUTTONUP, 0, MAKEPOINTLPARAM(120, 90));
        if (c.nodesAfter < 0) {
            EXPECT_EQ(view->Tools().NodeInput().Curve(), nullptr) << c.method;
            auto* run = dynamic_cast<CStitchRun*>(view->Tools().PunchFrame().PunchSlot(202));
            ASSERT_NE(run, nullptr) << c.method;
            EXPECT_EQ(run->CountGuidesOfRole(1), 1) << c.method;
        } else {
            ASSERT_NE(view->Tools().NodeInput().Curve(), nullptr) << c.method;
            EXPECT_EQ(view->Tools().NodeInput().Curve()->GetNodeCount(), c.nodesAfter) << c.method;
        }
        // The double-click message is sent as well; the Escapes after it must still be able to end
        // the punch.
        view->SendMessage(WM_MBUTTONDBLCLK, 0, MAKEPOINTLPARAM(120, 90));
        // Back to 0 before the clean-up, so each row starts from the same setting and the last one
        // leaves it at 0.
        g_embroiderySysParams.nPunchMode = 0;
        for (int i = 0; i < 6 && view->Tools().PunchFrame().PunchSlot(202); ++i) Key(VK_ESCAPE);
        ASSERT_EQ(view->Tools().PunchFrame().PunchSlot(202), nullptr) << c.method;
    }
}

TEST_F(PunchInputTest, ZoomWithZInBetweenAndTheRailGoesOn) {
    const int savedZoomInput = m_nZoomInputMode;
    m_nZoomInputMode = 0;  // a zoom is one click
    view->m_nTool = kToolSatin;
    Click(40, 50);
    Click(120, 50);
    ASSERT_NE(view->Tools().NodeInput().Curve(), nullptr);
    // Sent as separate messages rather than through Key, so the result code 16 can be read before
    // the key-up.
    view->SendMessage(WM_KEYDOWN, 'Z', 0);
    EXPECT_EQ(view->Input().m_nKeyResult, 16);
    view->SendMessage(WM_KEYUP, 'Z', 0);
    EXPECT_TRUE(view->ToolChoice().IsNavigationTool(view->m_nTool));
    ASSERT_NE(view->Tools().PunchFrame().PunchSlot(202), nullptr);
    // One zoom click gives the satin tool back with its rail still open.
    Press(150, 100);
    EXPECT_TRUE(view->ToolChoice().IsNavigationTool(view->m_nTool)) << view->m_nTool;
    // The press alone keeps the zoom tool; it is the release that completes the click and returns
    // to the satin tool in state 21.
    Release(150, 100);
    EXPECT_EQ(view->m_nTool, kToolSatin);
    EXPECT_EQ(view->m_nToolState, 21);
    ASSERT_NE(view->Tools().NodeInput().Curve(), nullptr);
    // The zoom has changed the scale, so this pixel no longer names the design point it did
    // before. The test therefore checks the number of nodes, two from before the zoom and one
    // after, and not their positions.
    Click(200, 50);
    Key(VK_RETURN);
    auto* run = dynamic_cast<CStitchRun*>(view->Tools().PunchFrame().PunchSlot(202));
    ASSERT_NE(run, nullptr);
    auto* rail = dynamic_cast<CCurve*>(run->GetGuideOfRole(1));
    ASSERT_NE(rail, nullptr);
    EXPECT_EQ(rail->GetNodeCount(), 3);
    m_nZoomInputMode = savedZoomInput;
}

TEST_F(PunchInputTest, LetterToolModeHandsTheColumnOverInsteadOfInserting) {
    // The letter tool's satin input: the column input in the letter mode.
    CViewToolContext context(*view);
    // Built directly on the view's context, since this mode is not reached by setting m_nTool. It
    // shares the view's punch slots and tool state, which is where the checks look.
    CColumnTool satin(context, 202, CColumnTool::kLetterMode);
    // The handlers are called on this tool itself, because messages sent to the view would go to
    // the view's current tool instead.
    auto press = [&](int x, int y) {
        satin.OnMove(0, {x, y});
        satin.OnPress(MK_LBUTTON, {x, y});
        satin.OnRelease(0, {x, y});
    };
    auto key = [&](UINT vk) { satin.OnKeyDown(vk, 1, 0); };
    for (int y : {50, 120}) {
        press(40, y);
        press(200, y);
        key(VK_RETURN);
    }
    ASSERT_NE(view->Tools().PunchFrame().PunchSlot(202), nullptr);
    ASSERT_EQ(view->m_nToolState, 36);
    // The same Enter that inserts a satin in the ordinary mode. Here the slot is emptied too, but
    // no object and no undo step appear, and the state passes to the one the letter library tool
    // uses for its satin input.
    key(VK_RETURN);
    EXPECT_EQ(view->Tools().PunchFrame().PunchSlot(202), nullptr);
    EXPECT_EQ(Objects(), 0) << "the letter tool, not the design, takes it";
    EXPECT_EQ(Steps(), 0);
    EXPECT_EQ(view->m_nToolState, view->Tools().LetterLibraryTool().SatinInputState());
}

}  // namespace test_file_view_punchinput_test
