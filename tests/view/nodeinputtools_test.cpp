// The polyline and curve node inputs and the Bezier, spline and arc tools,
// driven offscreen with the mouse and key messages a person gives.
#include <gtest/gtest.h>

#include <string>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/objectparamset.h"
#include "document/undorecord.h"
#include "foundation/devsettings.h"
#include "foundation/units.h"
#include "objects/curves/arc3.h"
#include "objects/curves/bezier.h"
#include "objects/curves/curve.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/curves/polyline.h"
#include "objects/curves/spline.h"
#include "objects/stitchrun.h"
#include "platform/win/docview.h"
#include "stitchobjects/fillobjects.h"
#include "view/drawingview.h"
#include "view/tools/punching/guideinputstate.h"
#include "view/tools/input/nodeinputtools.h"
#include "view/grid.h"
#include "view/tools/input/curvetools.h"
#include "view/toolids.h"
#include "tests/support/workbuffer.h"

namespace test_file_view_nodeinputtools_test {

namespace {

// Tool numbers as the tests assign them to view->m_nTool; the polyline and curve node inputs are
// chosen below by the plain numbers 16 and 21.
constexpr int kToolArc3 = 18;
constexpr int kToolSpline = 20;

// The curve under input of the current Bezier, spline or arc tool, or null.
CCurve* ToolCurve(CDrawingView& view) {
    // The cast fails for a tool that is not a CCurveTool, so null means either another kind of
    // tool or no curve under input. A test that must tell the two apart casts the tool itself.
    auto* tool = dynamic_cast<CCurveTool*>(view.Tools().GetCurrentTool());
    return tool ? tool->Curve() : nullptr;
}

// Builds a real frame with a child view and drives it by SendMessage, which returns only after the
// message is handled, so a test can check the state right after each call.
class NodeInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The graph settings are global, so they are saved before any step that can fail and put
        // back in TearDown; otherwise the node kinds enabled by one test would carry over to the
        // next.
        savedGraph = g_graphSettings;
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        view = new CDrawingView;
        doc.AddView(view);
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), frame, 1));
        layer = doc.GetCurrentLayer();
        ASSERT_NE(layer, nullptr);
        // With the three snaps off a node lands exactly where the mouse is, which lets tests
        // compare nodes with Design() of the same pixel. The grid test turns one of them on again.
        view->m_bGridSnap = view->m_bGuideSnap = view->m_bObjectSnap = 0;
        view->ToolChoice().m_nCurveNodeKind = 0;
    }
    // Some tests end with the button still down, so the capture is given up first. Destroying the
    // frame takes the child view with it while doc, a member, still exists; frame and view are not
    // deleted here.
    void TearDown() override {
        ReleaseCapture();
        frame->DestroyWindow();
        g_graphSettings = savedGraph;
    }
    void Press(int x, int y, UINT flags = 0) { view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | flags, MAKEPOINTLPARAM(x, y)); }
    void Release(int x, int y) { view->SendMessage(WM_LBUTTONUP, 0, MAKEPOINTLPARAM(x, y)); }
    void Move(int x, int y, UINT flags = 0) { view->SendMessage(WM_MOUSEMOVE, flags, MAKEPOINTLPARAM(x, y)); }
    // The move comes before the press so that a rubber node, if there is one, is already at the
    // point when the press fixes it. After a click there is no rubber node until the next move.
    void Click(int x, int y) {
        Move(x, y);
        Press(x, y);
        Release(x, y);
    }
    // The result is not what SendMessage returns but what the key handler left in m_nKeyResult, so
    // it is read right after the message.
    int Key(UINT vk) {
        view->SendMessage(WM_KEYDOWN, vk, 0);
        return view->Input().m_nKeyResult;
    }
    // Converts with the view's own viewport, so expected coordinates hold whatever the zoom and
    // origin are. DeviceToDesign changes the point in place.
    POINT Design(int x, int y) {
        POINT p{x, y};
        view->Viewport().DeviceToDesign(p);
        return p;
    }
    int Objects() const { return static_cast<int>(layer->m_objects.GetCount()); }
    int Steps() const { return static_cast<int>(view->Editing().m_undoList.GetCount()); }
    // Writes each node as x,y:code followed by a space, the last one included, so an expected text
    // must end in a space too. Two nodes give for example "1,2:0 3,4:0 ".
    static std::string Nodes(const CCurve* c) {
        std::string s;
        if (!c) return "none";
        for (POSITION p = c->m_nodes.GetHeadPosition(); p;) {
            const CurveNode n = c->m_nodes.GetNext(p);
            s += std::to_string(n.x) + "," + std::to_string(n.y) + ":" + std::to_string(n.code) + " ";
        }
        return s;
    }

    GraphSettings savedGraph;
    ScopedWorkBuffer work{size_t{1} << 20};  // curves flatten into it
    CDrawingDoc doc;
    CFrameWnd* frame = nullptr;
    CDrawingView* view = nullptr;
    CLayer* layer = nullptr;
};

}  // namespace

TEST_F(NodeInputTest, PolylineToolInsertsTheClickedNodesAsOneStep) {
    view->m_nTool = 16;
    Click(20, 20);
    Click(80, 20);
    Click(80, 70);
    Move(120, 90);  // the rubber node, dropped at the end
    // Calls the handler directly at the pixel of the move before, so the rubber node stays where
    // it is while the prompt is checked. The fourth argument is the mode, 1 being the one the mode
    // table further down names "own tool".
    view->Tools().NodeInput().PolylineMouseMove(0, 120, 90, 1, 0, nullptr);
    EXPECT_NE(std::string(view->Status().GetToolPrompt()).find("长度"), std::string::npos);
    EXPECT_NE(std::string(view->Status().GetToolPrompt()).find(",角度"), std::string::npos);
    EXPECT_EQ(Key(VK_RETURN), 14);
    EXPECT_EQ(view->Tools().NodeInput().Polyline(), nullptr);
    ASSERT_EQ(Objects(), 1);
    auto* pl = dynamic_cast<CPolyLine*>(layer->m_objects.GetHead());
    ASSERT_NE(pl, nullptr);
    const POINT a = Design(20, 20), b = Design(80, 20), c = Design(80, 70);
    // Four points were visited but three nodes are expected: the one at 120,90 was never pressed
    // and goes when Enter finishes the outline.
    EXPECT_EQ(Nodes(pl), std::to_string(a.x) + "," + std::to_string(a.y) + ":0 " + std::to_string(b.x) + "," +
                             std::to_string(b.y) + ":0 " + std::to_string(c.x) + "," + std::to_string(c.y) + ":0 ");
    // The whole outline is a single undo step, not one step for each click.
    ASSERT_EQ(Steps(), 1);
    EXPECT_EQ(static_cast<const CUndoRecord*>(view->Editing().m_undoList.GetTail())->m_nNumber, 1000);
    EXPECT_EQ(view->GetCapture(), nullptr);
}

TEST_F(NodeInputTest, BackspaceFirstFreesTheLastNodeThenDeletesTheOneBefore) {
    struct Case {
        const char* name;
        int tool;
        int (*nodes)(CDrawingView&);
    };
    // The lambdas capture nothing, so they convert to plain function pointers. They return -1 when
    // there is no outline, which keeps a discarded input apart from one with few nodes.
    const Case cases[] = {
        {"polyline", 16, [](CDrawingView& v) { return v.Tools().NodeInput().Polyline() ? v.Tools().NodeInput().Polyline()->GetNodeCount() : -1; }},
        {"curve", 21, [](CDrawingView& v) { return v.Tools().NodeInput().Curve() ? v.Tools().NodeInput().Curve()->GetNodeCount() : -1; }},
    };
    for (const Case& c : cases) {
        view->m_nTool = c.tool;
        Click(20, 20);
        Click(60, 20);
        Click(60, 60);  // fixed: no rubber node
        ASSERT_EQ(c.nodes(*view), 3) << c.name;
        // The count runs 3, 3, 2, -1. The first Backspace only turns the last fixed node into the
        // rubber node, the second removes the node before it, and the third finds just the first
        // node and the rubber node and drops the outline.
        EXPECT_EQ(Key(VK_BACK), 9) << c.name;
        EXPECT_EQ(c.nodes(*view), 3) << c.name << ": nothing deleted right after a press";
        EXPECT_TRUE(view->Tools().NodeInput().RubberNode()) << c.name;
        Key(VK_BACK);
        EXPECT_EQ(c.nodes(*view), 2) << c.name << ": the node before the rubber node goes";
        // The first node and the rubber node left: the input is discarded.
        const int result = c.tool == 16 ? view->Tools().NodeInput().PolylineKeyDown(VK_BACK, 1, 0, 1, nullptr)
                                        : view->Tools().NodeInput().CurveKeyDown(VK_BACK, 1, 0, 1, nullptr);
        // The handler is called directly here to see its own return value: 1 for an input that
        // ended without a result, as with Enter after a single node.
        EXPECT_EQ(result, 1) << c.name;
        EXPECT_EQ(c.nodes(*view), -1) << c.name;
        EXPECT_EQ(Objects(), 0) << c.name;
        EXPECT_EQ(Steps(), 0) << c.name;
    }
}

TEST_F(NodeInputTest, EnterRightAfterTheFirstPressInsertsNothing) {
    view->m_nTool = 16;
    // Press without a move or release leaves exactly one node and no rubber node, the shortest
    // input Enter can meet.
    Press(30, 30);
    EXPECT_EQ(view->Tools().NodeInput().PolylineKeyDown(VK_RETURN, 1, 0, 1, nullptr), 1);
    view->m_nTool = 21;
    Press(30, 30);
    EXPECT_EQ(view->Tools().NodeInput().CurveKeyDown(VK_RETURN, 1, 0, 1, nullptr), 1);
    EXPECT_EQ(Objects(), 0);
    EXPECT_EQ(Steps(), 0);
}

TEST_F(NodeInputTest, NodeKindKeysChooseOnlyEnabledKinds) {
    g_graphSettings.bLine = g_graphSettings.bSpline = 1;
    g_graphSettings.bArc = g_graphSettings.bQBezier = g_graphSettings.bTBezier = 0;
    view->m_nTool = 21;
    struct Step {
        UINT key;
        int kind;
    };
    // Each step starts from the kind the step before left. Only kinds 0 and 1 are enabled, so
    // Shift goes 0 to 1 and wraps to 0; 'A' leaves 0 and 'Q' leaves 1 because their kinds are off.
    // The key result is 8 even when the kind stays.
    const Step steps[] = {{VK_SHIFT, 1}, {VK_SHIFT, 0}, {'A', 0}, {'S', 1}, {'Q', 1}, {'L', 0}};
    for (const Step& s : steps) {
        EXPECT_EQ(Key(s.key), 8) << s.key;
        EXPECT_EQ(view->ToolChoice().m_nCurveNodeKind, s.kind) << s.key;
    }
    // A key that names no kind gives 0, so the caller can tell it from a kind key whose kind is
    // disabled.
    EXPECT_EQ(view->Tools().NodeInput().SelectCurveNodeKindByKey('X'), 0);
}

TEST_F(NodeInputTest, CubicControlPointsIgnoreTheGridAndShowNoLength) {
    auto* grid = static_cast<CLayer*>(doc.m_layers.GetHead())->GetGridObject();
    ASSERT_NE(grid, nullptr);
    grid->SetUnits(kUnitCM, kUnitCM);
    // SetUp switched the grid snap off; without it on, the control point would land under the
    // mouse anyway and the test would prove nothing.
    view->m_bGridSnap = 1;
    view->m_nTool = 21;
    view->ToolChoice().m_nCurveNodeKind = 4;
    Click(20, 20);  // on-curve start
    // The next two nodes are control points: placed where the mouse is.
    const POINT off = {47, 33};
    Move(off.x, off.y);
    view->Tools().NodeInput().CurveMouseMove(0, off.x, off.y, 1);
    // No length: only how the input ends.
    EXPECT_EQ(std::string(view->Status().GetToolPrompt()), "回车或右键结束此线");
    Press(off.x, off.y);
    Release(off.x, off.y);
    // Read before any further move, so the tail is the node just pressed and not a rubber node. It
    // is a copy and stays valid after Esc drops the curve.
    const CurveNode control = view->Tools().NodeInput().Curve()->m_nodes.GetTail();
    const POINT plain = Design(off.x, off.y);
    EXPECT_EQ(control.x, plain.x);
    EXPECT_EQ(control.y, plain.y);
    EXPECT_EQ(control.code, kNodeCubicControl);
    EXPECT_EQ(Key(VK_ESCAPE), 13);
    EXPECT_EQ(view->Tools().NodeInput().Curve(), nullptr);
}

TEST_F(NodeInputTest, ClosedOutlineGuideNeedsThreeNodes) {
    struct Case {
        int clicks;
        int result;
        int guides;
    };
    // Two nodes enclose no area: the finish gives 1 and the fill gets no guide. Four nodes give 2
    // and one guide.
    const Case cases[] = {{2, 1, 0}, {4, 2, 1}};
    const POINT at[] = {{20, 20}, {90, 20}, {90, 80}, {20, 80}};
    for (const Case& c : cases) {
        // A new fill for each case, so its guide count starts at zero.
        CMotifFill fill;
        ASSERT_EQ(GetObjectType(&fill), 211);
        view->Tools().GuideInput().m_nGuideRole = 1;
        for (int i = 0; i < c.clicks; ++i) {
            Move(at[i].x, at[i].y);
            // The press goes straight to the node input with mode 2, past the view's current tool,
            // because the guide is meant for the fill and not for the layer.
            view->Tools().NodeInput().CurveLButtonDown(MK_LBUTTON, at[i].x, at[i].y, 2);
            view->Tools().NodeInput().CurveLButtonUp(0, at[i].x, at[i].y, 2);
        }
        EXPECT_EQ(view->Tools().NodeInput().CurveFinish(2, &fill, 0), c.result) << c.clicks;
        EXPECT_EQ(view->Tools().NodeInput().Curve(), nullptr);
        ASSERT_EQ(fill.m_guides.GetCount(), c.guides) << c.clicks;
        if (c.guides) {
            auto* guide = dynamic_cast<CCurve*>(fill.m_guides.GetHead());
            ASSERT_NE(guide, nullptr);
            // The clicks never return to the first corner; it is the finish that marks the outline
            // closed. It also gives the guide the role set in m_nGuideRole above.
            EXPECT_EQ(guide->m_bClosed, 1);
            EXPECT_EQ(guide->m_style.role, 1);
        }
    }
}

TEST_F(NodeInputTest, EscapeInEveryToolDiscardsAndLeavesTheToolIdle) {
    const int tools[] = {16, 21, toolid::kBezier, kToolSpline, kToolArc3};
    for (int tool : tools) {
        view->m_nTool = tool;
        Click(20, 20);
        Click(70, 40);
        Move(100, 90);
        EXPECT_EQ(Key(VK_ESCAPE), 13) << tool;
        const CNodeInputTool& s = view->Tools().NodeInput();
        // The outline under input may be held in three places depending on the tool, so one check
        // covers them all.
        EXPECT_TRUE(!s.Polyline() && !s.Curve() && !ToolCurve(*view)) << tool;
        // Esc drops the input but leaves the tool chosen, ready for a new outline.
        EXPECT_EQ(view->m_nTool, tool);
        EXPECT_EQ(view->GetCapture(), nullptr) << tool;
        EXPECT_EQ(Objects(), 0) << tool;
        EXPECT_EQ(Steps(), 0) << tool;
    }
}

TEST_F(NodeInputTest, CurveToolsInsertTheirClass) {
    struct Case {
        int tool;
        int type;
    };
    const Case cases[] = {{toolid::kBezier, CTBezier::kTypeCode}, {kToolSpline, CSpline::kTypeCode}, {kToolArc3, CArc3::kTypeCode}};
    for (const Case& c : cases) {
        view->m_nTool = c.tool;
        Click(20, 20);
        Click(60, 50);
        Click(100, 20);
        Click(140, 60);
        // This point is only moved to, never pressed; the right button then ends the input.
        Move(160, 90);
        view->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKEPOINTLPARAM(160, 90));
        view->SendMessage(WM_RBUTTONUP, 0, MAKEPOINTLPARAM(160, 90));
        ASSERT_EQ(Objects(), 1) << c.tool;
        // Taking the object out of the layer makes the next case count from zero again, and leaves
        // the test to delete it.
        CObject* obj = layer->m_objects.RemoveHead();
        EXPECT_EQ(GetObjectType(obj), c.type) << c.tool;
        delete obj;
    }
}

TEST_F(NodeInputTest, SplineBackspaceOnOneNodeDiscards) {
    view->m_nTool = kToolSpline;
    Press(20, 20);
    ASSERT_NE(ToolCurve(*view), nullptr);
    auto* tool = dynamic_cast<CCurveTool*>(view->Tools().GetCurrentTool());
    ASSERT_NE(tool, nullptr);
    // With a single node there is nothing to step back to, so Backspace ends the input with 1, the
    // same result as for the node inputs above.
    EXPECT_EQ(tool->KeyDown(VK_BACK), 1);
    EXPECT_EQ(ToolCurve(*view), nullptr);
    EXPECT_EQ(Objects(), 0);
}

TEST_F(NodeInputTest, ArchFinishesAtTheSecondPressAndTCompletesAnArcRun) {
    auto* def = dynamic_cast<CArc3*>(GetObjectParamsIf(view).GetDefaultObject(CArc3::kTypeCode));
    ASSERT_NE(def, nullptr);
    const int savedMode = def->m_nArcMode;
    // The arc tool follows the mode of the view's default arc, so the test changes that object and
    // puts the saved mode back at the end.
    def->m_nArcMode = CArc3::kModeArch;
    view->m_nTool = kToolArc3;
    Click(20, 20);
    Click(120, 20);
    // No Enter or right button was sent: in arch mode the second press alone completes and inserts
    // the arc.
    EXPECT_EQ(ToolCurve(*view), nullptr);
    EXPECT_EQ(Objects(), 1);

    def->m_nArcMode = CArc3::kModePlain;
    Click(20, 100);
    Click(60, 70);
    Click(100, 100);
    Move(130, 130);
    ASSERT_NE(ToolCurve(*view), nullptr);
    // Three pressed nodes and the rubber node at 130,130, the state in which 'T' is tried.
    EXPECT_EQ(ToolCurve(*view)->GetNodeCount(), 4);
    EXPECT_EQ(Key('T'), 20);
    def->m_nArcMode = savedMode;
    Key(VK_ESCAPE);
}

TEST_F(NodeInputTest, PolylineFinishServesEachCallerByMode) {
    struct Case {
        const char* name;
        int mode;
        int role;
        int result;
        int inserted;   // objects in the layer afterwards
        int guides;     // guides the fill holds afterwards
        bool kept;      // the outline stays in the view's pointer
    };
    // Three nodes are enough in each mode, so the result is 2 throughout and the cases differ in
    // where the outline goes: into the layer, into the fill's guides, or staying with the node
    // input. With role 99 it goes nowhere, yet the result is still 2 and the pointer is cleared.
    const Case cases[] = {
        {"pick tool", 0, 1, 2, 0, 0, true},
        {"own tool", 1, 1, 2, 1, 0, false},
        {"outline guide", 2, 1, 2, 0, 1, false},
        {"entry point role", 4, 13, 2, 0, 1, false},
        {"role that takes no guide", 2, 99, 2, 0, 0, false},
        {"stitch edit", 6, 1, 2, 0, 0, true},
    };
    for (const Case& c : cases) {
        CMotifFill fill;
        view->Tools().GuideInput().m_nGuideRole = c.role;
        const POINT at[] = {{20, 20}, {90, 20}, {90, 80}};
        for (const POINT& p : at) {
            Move(p.x, p.y);
            view->Tools().NodeInput().PolylineLButtonDown(MK_LBUTTON, p.x, p.y, c.mode, 211, &fill);
            view->Tools().NodeInput().PolylineLButtonUp(0, p.x, p.y, c.mode);
        }
        EXPECT_EQ(view->Tools().NodeInput().PolylineFinish(c.mode, &fill, 0), c.result) << c.name;
        EXPECT_EQ(Objects(), c.inserted) << c.name;
        EXPECT_EQ(static_cast<int>(fill.m_guides.GetCount()), c.guides) << c.name;
        EXPECT_EQ(view->Tools().NodeInput().Polyline() != nullptr, c.kept) << c.name;
        if (c.guides) {
            auto* guide = dynamic_cast<CPolyLine*>(fill.m_guides.GetHead());
            ASSERT_NE(guide, nullptr) << c.name;
            EXPECT_EQ(guide->m_style.role, c.role) << c.name;
            EXPECT_EQ(guide->GetNodeCount(), 3) << c.name;
        }
        if (c.kept) {
            EXPECT_EQ(view->Tools().NodeInput().Polyline()->GetNodeCount(), 3) << c.name;
            // TakePolyline hands the outline to the caller, who must delete it; the next case then
            // starts without an old outline.
            delete view->Tools().NodeInput().TakePolyline();
        }
        while (!layer->m_objects.IsEmpty()) delete layer->m_objects.RemoveHead();
        ReleaseCapture();
    }
}

TEST_F(NodeInputTest, CtrlSnapsTheRubberSegmentTo45DegreesAndItsReleaseFreesIt) {
    view->m_nTool = 16;
    Click(20, 20);
    Click(60, 20);
    // From 60,20 the pointer is 40 pixels right and 7 down, about 10 degrees, so the nearest
    // multiple of 45 is the horizontal.
    Move(100, 27);  // nearly along the first segment
    CPolyLine* pl = view->Tools().NodeInput().Polyline();
    ASSERT_NE(pl, nullptr);
    const POINT fixed = Design(60, 20);
    EXPECT_EQ(Key(VK_CONTROL), 20);
    // No mouse move follows the key, so Ctrl itself must shift the rubber node. Only y is
    // compared, as the direction alone is under test.
    EXPECT_EQ(pl->m_nodes.GetTail().y, fixed.y) << "snapped to the horizontal";
    EXPECT_FALSE(view->Tools().NodeInput().Tracking());
    // Key() sends only WM_KEYDOWN, so the release is sent by hand. Again without a move, the
    // rubber node has to return to the last pointer position.
    view->SendMessage(WM_KEYUP, VK_CONTROL, 0);
    const POINT cursor = Design(100, 27);
    EXPECT_EQ(pl->m_nodes.GetTail().x, cursor.x);
    EXPECT_EQ(pl->m_nodes.GetTail().y, cursor.y) << "back under the cursor";
    Key(VK_ESCAPE);
}

}  // namespace test_file_view_nodeinputtools_test
