// The polyline and curve tools driven through their class alone, on a stub
// context without a window: press, release and move place nodes with a
// rubber node following the pointer, snapped and typed points are taken,
// Enter or the right button inserts the outline as one object and leaves
// the window as it was, Esc and a change of tool drop it.
#include <gtest/gtest.h>

#include <string>

#include "document/drawingdoc.h"
#include "foundation/colors.h"
#include "foundation/devsettings.h"
#include "objects/curves/curve.h"
#include "objects/curves/polyline.h"
#include "platform/win/keystate.h"
#include "platform/win/winmsg.h"
#include "tests/support/workbuffer.h"
#include "tests/view/stubtoolcontext.h"
#include "view/tools/input/nodeinputtools.h"

namespace test_file_view_nodeinputtoolclass_test {
namespace {

using tooltest::StubToolContext;
using Step = CNodeInputTool::Step;

std::string Nodes(const CCurve* c) {
    if (!c) return "none";
    std::string s;
    for (POSITION p = c->m_nodes.GetHeadPosition(); p;) {
        const CurveNode n = c->m_nodes.GetNext(p);
        s += std::to_string(n.x) + "," + std::to_string(n.y) + " ";
    }
    return s;
}

class NodeInputToolAlone : public ::testing::Test {
protected:
    void SetUp() override {
        stitchora::win::ResetKeyTable();
        savedGraph = g_graphSettings;
    }
    void TearDown() override { g_graphSettings = savedGraph; }

    GraphSettings savedGraph;
    ScopedWorkBuffer work{size_t{1} << 20};  // curves flatten into it
};

TEST_F(NodeInputToolAlone, PressMoveReleasePlacesNodesAndEnterInsertsThePolyline) {
    StubToolContext ctx;
    CPolylineTool tool(ctx);
    tool.OnPress(MK_LBUTTON, {10, 10});
    ASSERT_NE(tool.Polyline(), nullptr);
    EXPECT_EQ(tool.GetStep(), Step::kFirstNode);
    EXPECT_TRUE(ctx.captured);
    EXPECT_TRUE(ctx.overlayShown);
    tool.OnRelease(0, {10, 10});
    EXPECT_EQ(tool.GetStep(), Step::kPlacing);

    tool.OnMove(0, {30, 20});
    EXPECT_TRUE(tool.RubberNode());
    EXPECT_EQ(Nodes(tool.Polyline()), "100,100 300,200 ") << "the rubber node follows the pointer";
    EXPECT_NE(ctx.prompt.find("长度"), std::string::npos);
    tool.OnPress(MK_LBUTTON, {30, 20});
    tool.OnRelease(0, {30, 20});
    EXPECT_FALSE(tool.RubberNode()) << "the press fixed it";

    // A snapped point and a typed one are taken as they are.
    ctx.snapped = POINT{520, 90};
    tool.OnPress(MK_LBUTTON, {50, 10});
    ctx.snapped.reset();
    ctx.typedAnswer = 1;
    ctx.typed = POINT{700, 400};
    tool.OnPress(MK_LBUTTON, {60, 60});
    ctx.typedAnswer = 0;
    EXPECT_EQ(Nodes(tool.Polyline()), "100,100 300,200 520,90 700,400 ");
    EXPECT_TRUE(ctx.inserted.empty());

    tool.OnKeyDown(VK_RETURN, 1, 0);
    EXPECT_EQ(ctx.keyResult, 14);
    ASSERT_EQ(ctx.inserted.size(), 1u);
    EXPECT_TRUE(ctx.inserted[0].checkEmpty);
    EXPECT_EQ(Nodes(dynamic_cast<CPolyLine*>(ctx.inserted[0].object.get())), "100,100 300,200 520,90 700,400 ");
    EXPECT_EQ(ctx.overlayDraws % 2, 0) << "the outline is erased";
    EXPECT_FALSE(ctx.captured);
    EXPECT_FALSE(ctx.overlayShown);
    EXPECT_EQ(tool.Polyline(), nullptr);
    EXPECT_EQ(tool.GetStep(), Step::kIdle);
}

// The pick and stitch-edit tools' selection lines take the inverse of the
// design's background, also when the design keeps another one than the
// program's.
TEST_F(NodeInputToolAlone, SelectionLinesStandOutAgainstTheDesignsBackground) {
    const COLORREF savedBack = m_sysBackColor;
    m_sysBackColor = RGB(255, 255, 255);
    CDrawingDoc doc;
    doc.m_header.m_window.color = static_cast<int>(RGB(0, 0, 0));
    for (int mode : {CNodeInputTool::kModePick, CNodeInputTool::kModeStitchEdit}) {
        SCOPED_TRACE(mode);
        StubToolContext ctx;
        ctx.doc = &doc;
        CPolylineTool tool(ctx);
        tool.PolylineLButtonDown(MK_LBUTTON, 10, 10, mode, -1, nullptr);
        ASSERT_NE(tool.Polyline(), nullptr);
        EXPECT_EQ(tool.Polyline()->m_style.colour, RGB(255, 255, 255));
        tool.PolylineFinish(mode, nullptr, 1);
    }
    m_sysBackColor = savedBack;
}

TEST_F(NodeInputToolAlone, CurveToolTakesTheNodeKindAndTheRightButtonInsertsEscOrAChangeOfToolDrops) {
    g_graphSettings.bLine = g_graphSettings.bSpline = 1;
    g_graphSettings.bArc = g_graphSettings.bQBezier = g_graphSettings.bTBezier = 0;
    struct Case {
        const char* name;
        int end;  // 0 right button, 1 Esc, 2 a change of tool
        size_t inserted;
    };
    const Case cases[] = {{"right button", 0, 1}, {"Esc", 1, 0}, {"change of tool", 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StubToolContext ctx;
        CCurveInputTool tool(ctx);
        // Shift before any node: the next enabled kind, with its cursor.
        tool.OnKeyDown(VK_SHIFT, 1, 0);
        EXPECT_EQ(ctx.curveNodeKind, 1);
        EXPECT_EQ(ctx.keyResult, 8);
        EXPECT_EQ(ctx.cursor, 171);
        tool.OnKeyDown('L', 1, 0);
        EXPECT_EQ(ctx.curveNodeKind, 0);

        EXPECT_EQ(tool.OnRightRelease(0, {5, 5}), 0) << "idle: the context menu follows";
        for (POINT p : {POINT{10, 10}, POINT{40, 10}, POINT{40, 30}}) {
            tool.OnMove(0, p);
            tool.OnPress(MK_LBUTTON, p);
            tool.OnRelease(0, p);
        }
        tool.OnMove(0, {60, 50});
        ASSERT_NE(tool.Curve(), nullptr);
        EXPECT_EQ(tool.Curve()->GetNodeCount(), 4);
        switch (c.end) {
        case 0: EXPECT_EQ(tool.OnRightRelease(0, {60, 50}), 1); break;
        case 1: tool.OnKeyDown(VK_ESCAPE, 1, 0); break;
        default: tool.Cancel(); break;
        }
        ASSERT_EQ(ctx.inserted.size(), c.inserted);
        if (c.inserted) {
            EXPECT_EQ(Nodes(dynamic_cast<CCurve*>(ctx.inserted[0].object.get())), "100,100 400,100 400,300 ");
        }
        EXPECT_EQ(tool.Curve(), nullptr);
        EXPECT_EQ(tool.GetStep(), Step::kIdle);
        EXPECT_FALSE(ctx.captured);
        EXPECT_FALSE(ctx.overlayShown);
    }
}

}  // namespace
}  // namespace test_file_view_nodeinputtoolclass_test
