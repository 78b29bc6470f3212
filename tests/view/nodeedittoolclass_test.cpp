// The node-edit tool driven through its class alone, on a stub context
// without a window: a band beside the nodes selects the nodes inside it by
// the keys held, a click inside the object clears them, a click beside it
// asks for another object first, and every band drawn is erased again.
#include <gtest/gtest.h>

#include <string>

#include "document/drawingdoc.h"
#include "objects/curves/polyline.h"
#include "platform/win/keystate.h"
#include "platform/win/winmsg.h"
#include "tests/view/stubtoolcontext.h"
#include "view/tools/editing/nodeedittool.h"

namespace test_file_view_nodeedittoolclass_test {
namespace {

using tooltest::StubToolContext;
using Step = CNodeEditTool::Step;

// Three nodes in design units; the stub makes ten of one pixel.
const POINT kNodes[] = {{100, 100}, {500, 100}, {500, 500}};

class NodeEditToolAlone : public ::testing::Test {
protected:
    void SetUp() override {
        stitchora::win::ResetKeyTable();
        ctx.doc = &doc;
        ctx.currentObject = &curve;
    }
    int Selected() { return curve.GetSelectedNode(nullptr, nullptr); }
    // A press, moves through the points given and a release at the last.
    void Drag(CNodeEditTool& tool, POINT from, std::initializer_list<POINT> through, UINT keys = 0) {
        tool.OnPress(MK_LBUTTON | keys, from);
        POINT last = from;
        for (POINT p : through) {
            tool.OnMove(MK_LBUTTON | keys, p);
            last = p;
        }
        tool.OnRelease(keys, last);
    }

    CDrawingDoc doc;
    CPolyLine curve{kNodes, 3};
    StubToolContext ctx;
};

TEST_F(NodeEditToolAlone, ABandSelectsTheNodesInsideItAndIsErasedAgain) {
    CNodeEditTool tool(ctx);
    tool.OnPress(MK_LBUTTON, POINT{5, 5});
    EXPECT_EQ(tool.GetStep(), Step::Band) << "nothing under the press";
    EXPECT_TRUE(ctx.captured);
    tool.OnMove(MK_LBUTTON, POINT{30, 30});
    tool.OnMove(MK_LBUTTON, POINT{60, 20});
    tool.OnRelease(0, POINT{60, 20});
    EXPECT_EQ(tool.GetStep(), Step::Idle);
    EXPECT_FALSE(ctx.captured);
    EXPECT_EQ(Selected(), 2) << "the two nodes at y 100";
    EXPECT_GT(ctx.windowFrames, 0);
    EXPECT_EQ(ctx.windowFrames % 2, 0) << "the band's last frame is erased";
    EXPECT_EQ(ctx.edits.back(), "dialog refresh");

    // Shift adds the band's nodes; a click inside the object clears them.
    Drag(tool, POINT{45, 45}, {POINT{55, 55}}, MK_SHIFT);
    EXPECT_EQ(Selected(), 3);
    Drag(tool, POINT{30, 30}, {});
    EXPECT_EQ(Selected(), 0);
    EXPECT_TRUE(ctx.picksToEdit.empty()) << "the current object stays";
}

TEST_F(NodeEditToolAlone, WithoutACurrentObjectAClickPicksTheObjectToEdit) {
    ctx.currentObject = nullptr;
    CNodeEditTool tool(ctx);
    Drag(tool, POINT{12, 34}, {});
    ASSERT_EQ(ctx.picksToEdit.size(), 1u);
    EXPECT_EQ(ctx.picksToEdit[0].x, 120);
    EXPECT_EQ(ctx.picksToEdit[0].y, 340);
    EXPECT_FALSE(tool.NodeHit());
}

TEST_F(NodeEditToolAlone, TheGuideSubStatesGoToTheGuideInput) {
    ctx.subState = 10016;
    CNodeEditTool tool(ctx);
    tool.OnPress(MK_LBUTTON, POINT{10, 10});
    tool.OnMove(MK_LBUTTON, POINT{12, 10});
    tool.OnRelease(0, POINT{12, 10});
    EXPECT_EQ(tool.OnRightRelease(0, POINT{12, 10}), 1);
    const std::vector<UINT> expected = {WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP, WM_RBUTTONUP};
    EXPECT_EQ(ctx.guideInputMessages, expected);
    EXPECT_EQ(Selected(), 0) << "the object's own nodes are left alone";
}

}  // namespace
}  // namespace test_file_view_nodeedittoolclass_test
