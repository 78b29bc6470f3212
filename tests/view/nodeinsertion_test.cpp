// The node-edit tool adding a node where an outline is clicked, through the
// view's own hit tolerances.
#include <gtest/gtest.h>

#include <vector>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "objects/curves/curve.h"
#include "platform/win/keystate.h"
#include "platform/win/winapp.h"
#include "shell/childframe.h"
#include "shell/mainframe.h"
#include "view/drawingview.h"
#include "tests/support/workbuffer.h"

namespace test_file_view_nodeinsertion_test {

namespace {

// Clicks with the node-edit tool reach the view as real mouse messages, and the curve and the undo
// list are then read back. The fixture opens a main frame, a child frame and the view, and sets
// zoom, snaps and tool before a test runs. Click turns a design point into window pixels, so the
// view's own mapping and hit test decide what was struck.
constexpr int kNodeEditTool = 6;

class NodeInsertionTest : public ::testing::Test {
protected:
    void SetUp() override {
        stitchora::win::ResetKeyTable();
        main = new CMainFrame;
        ASSERT_TRUE(main->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        app.m_pMainWnd = main;
        auto* child = new CChildFrame;
        ASSERT_TRUE(child->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE, main));
        view = new CDrawingView;
        doc.AddView(view);
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 640, 480), child,
                                 AFX_IDW_PANE_FIRST));
        SetActiveDrawingView(view);
        // One window pixel is one design unit.
        doc.m_dZoom = 10.0;
        view->Viewport().RefreshScrollSizes();
        // A snap could pull the new node off the clicked point, and the test compares coordinates
        // exactly.
        view->m_bGridSnap = view->m_bGuideSnap = view->m_bObjectSnap = 0;
        view->m_nTool = kNodeEditTool;
    }
    void TearDown() override {
        if (CWnd::GetCapture() == view) ReleaseCapture();
        SetActiveDrawingView(nullptr);
        stitchora::win::ResetKeyTable();
        // The fixture deletes neither the frames nor the view; it relies on this call to take them
        // down while doc and app still exist.
        main->DestroyWindow();
        app.m_pMainWnd = nullptr;
    }
    void Click(POINT design) {
        view->Viewport().DesignToDevice(design);
        view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKEPOINTLPARAM(design.x, design.y));
        view->SendMessage(WM_LBUTTONUP, 0, MAKEPOINTLPARAM(design.x, design.y));
    }
    int Steps() const { return static_cast<int>(view->Editing().m_undoList.GetCount()); }

    CWinApp app;
    ScopedWorkBuffer workBuffer{size_t{1} << 20};
    CDrawingDoc doc;
    CMainFrame* main = nullptr;
    CDrawingView* view = nullptr;
};

// A click on either piece of a quadratic outline of two control points adds a
// selected node where it was clicked, as one step.
TEST_F(NodeInsertionTest, ClickOnAQuadraticRunAddsTheNodeWhereClicked) {
    // Each point is the middle of one piece. The pieces meet halfway between the controls, at
    // (200, 300), so the first gives 0.25 * (100, 100) + 0.5 * (100, 300) + 0.25 * (200, 300) =
    // (125, 250).
    for (POINT at : {POINT{125, 250}, POINT{275, 250}}) {
        auto* curve = new CCurve;
        for (const CurveNode& n : {CurveNode(100, 100, kNodeCorner, 0), CurveNode(100, 300, kNodeQuadControl, 0),
                                   CurveNode(300, 300, kNodeQuadControl, 0), CurveNode(300, 100, kNodeCorner, 0)})
            curve->m_nodes.AddTail(n);
        curve->RecalcGeometry(TRUE);
        doc.GetLayerAt(doc.m_posCurrentLayer)->m_objects.AddTail(curve);
        doc.RecalcExtent(nullptr, 1, 0);
        view->Selection().SetCurrentObject(curve, 0);
        const int before = Steps();
        Click(at);
        // Four nodes become seven: the implied joint at (200, 300) turns into a node, and
        // splitting one piece adds the clicked node and one more control.
        ASSERT_EQ(7, curve->GetNodeCount()) << at.x;
        EXPECT_EQ(before + 1, Steps()) << at.x;
        int selected = 0;
        for (POSITION pos = curve->m_nodes.GetHeadPosition(); pos;) {
            const CurveNode& n = curve->m_nodes.GetNext(pos);
            // A nonzero code3 marks a selected node.
            if (!n.code3) continue;
            ++selected;
            EXPECT_TRUE(n.x == at.x && n.y == at.y) << n.x << "," << n.y;
        }
        EXPECT_EQ(1, selected) << at.x;
    }
}

}  // namespace

}  // namespace test_file_view_nodeinsertion_test
