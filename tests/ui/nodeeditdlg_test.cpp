// The node-edit dialog of the main frame over a drawing view in the
// node-edit tool: which buttons the selected nodes enable, a node kind and
// a split as one undo step each, nothing recorded for a refused command,
// and its look.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/undorecord.h"
#include "objects/curves/curve.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/curves/polyline.h"
#include "objects/dispatch/objectstitches.h"
#include "stitchobjects/fillobjects.h"
#include "stitchobjects/run.h"
#include "tests/objects/guidetestsupport.h"
#include "platform/win/dialogs/dlgtemplate.h"
#include "platform/win/keystate.h"
#include "platform/win/winapp.h"
#include "shell/childframe.h"
#include "shell/mainframe.h"
#include "ui/dialogs/nodeeditdlg.h"
#include "view/drawingview.h"
#include "tests/support/workbuffer.h"
// Qt last: its keywords would rename members of the document.
#include "tests/support/dialog_driver.h"
#include "tests/support/uicheck.h"

namespace test_file_ui_nodeeditdlg_test {

using namespace testsupport;

namespace {

// Drives the node-edit dialog in a real main frame, with a child frame and a view over a document.
// A test puts an object in the current layer, makes it the view's current object, marks nodes
// through code3 and then opens the dialog, which reads that state to enable its buttons. A button
// works on the marked nodes, and its result is checked in two places: the layer's object list and
// the view's undo list. Undo then has to bring back the earlier objects.
constexpr int kNodeEditTool = 6;
constexpr int kPickTool = 1;

// Builds the window chain the dialog depends on: the application's main window, a child frame and
// the active drawing view. The members are destroyed in reverse order, so the application object
// and the work buffer outlive the document.
class NodeEditDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The key state is shared by the whole process, so it is reset before and after a test; a
        // key held by one test must not reach the next.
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
        doc.m_dZoom = 10.0;
        // Follows the zoom, because the scroll sizes have to match the new scale.
        view->Viewport().RefreshScrollSizes();
        view->m_nTool = kNodeEditTool;
    }
    void TearDown() override {
        // Done first, so that no active view is left pointing at a window that the next line
        // destroys. The view sits below main as a child window, and for that reason it is not
        // deleted here.
        SetActiveDrawingView(nullptr);
        main->DestroyWindow();
        app.m_pMainWnd = nullptr;
        stitchora::win::ResetKeyTable();
    }

    CLayer* Layer() { return doc.GetLayerAt(doc.m_posCurrentLayer); }
    // Puts a curve through the given points into the current layer, which keeps it from then on,
    // and makes it the view's current object. The bounds are computed before the document's
    // extent, which is gathered from them. The nodes start as corners, so a later change of kind
    // shows.
    template <class Curve>
    Curve* AddCurrent(std::vector<POINT> points) {
        auto* c = new Curve;
        for (const POINT& p : points) c->m_nodes.AddTail(CurveNode(p.x, p.y, 0, 0));
        c->RecalcBoundsFromNodes(TRUE);
        Layer()->m_objects.AddTail(c);
        doc.RecalcExtent(nullptr, 1, 0);
        view->Selection().SetCurrentObject(c, 0);
        return c;
    }
    // Marks exactly the listed nodes and clears the rest, so one call replaces the selection
    // before it. An index beyond the last node marks nothing. The counter keeps pace with GetNext,
    // which has already moved p on when the loop body uses the node.
    static void SelectNodes(CCurve* c, std::vector<int> indices) {
        int i = 0;
        for (POSITION p = c->m_nodes.GetHeadPosition(); p; ++i) {
            CurveNode& n = c->m_nodes.GetNext(p);
            n.code3 = 0;
            for (int k : indices)
                if (k == i) n.code3 = 1;
        }
    }
    // A failed ShowNodeEditDialog is reported without ending the test, since a fatal assertion
    // cannot stand in a function that returns a value. Callers therefore check the result for
    // null.
    CNodeEditDlg* Open() {
        EXPECT_EQ(main->ShowNodeEditDialog(nullptr, nullptr, 1, 1), 1);
        return main->GetNodeEditDialog();
    }
    // The enabled buttons by id, as the window shows them.
    std::vector<int> Enabled(CNodeEditDlg* dlg) {
        // Refreshes the buttons from the present selection and tool; SelectNodes by itself tells
        // the dialog nothing.
        dlg->UpdateButtons(0);
        std::vector<int> on;
        // Runs upward through the ids, so the result is sorted, and lists compared with it must be
        // in ascending order too.
        for (int id = CNodeEditDlg::kFirstButton; id <= CNodeEditDlg::kLastButton; ++id)
            if (dlg->GetDlgItem(id)->IsWindowEnabled()) on.push_back(id);
        return on;
    }
    int Steps() const { return static_cast<int>(view->Editing().m_undoList.GetCount()); }
    // The undo list must not be empty, so tests assert the number of steps before they call this.
    const CUndoRecord* LastStep() const { return static_cast<const CUndoRecord*>(view->Editing().m_undoList.GetTail()); }
    // The index must name an existing node, as the position found is used unchecked.
    static BYTE KindAt(const CCurve* c, int i) { return c->m_nodes.GetAt(c->m_nodes.FindIndex(i)).code; }

    CWinApp app;
    ScopedWorkBuffer workBuffer{size_t{1} << 20};
    CDrawingDoc doc;
    CMainFrame* main = nullptr;
    CDrawingView* view = nullptr;
};

TEST_F(NodeEditDlgTest, TheSelectedNodesChooseTheButtons) {
    auto* line = AddCurrent<CPolyLine>({{100, 100}, {200, 100}, {200, 200}, {300, 200}});
    CNodeEditDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    using D = CNodeEditDlg;

    SelectNodes(line, {1});
    std::vector<int> one = Enabled(dlg);
    // The kind buttons follow the curve's own answer for the node.
    const POSITION node = line->m_nodes.FindIndex(1);
    // Pairs each kind button with the curve method behind it. Called with FALSE, the method
    // answers whether the node accepts the kind and leaves the node as it is, so all seven can be
    // asked about one node in turn.
    const std::map<int, int (CCurve::*)(POSITION, BOOL)> kinds = {
        {D::kIdLine, &CCurve::MakeCorner},        {D::kIdSpline, &CCurve::MakeCurvePoint},
        {D::kIdSmooth, &CCurve::SmoothNode},      {D::kIdSymmetric, &CCurve::SymmetrizeNode},
        {D::kIdArc, &CCurve::MakeArcMiddle},      {D::kIdB2, &CCurve::MakeQuadraticControl},
        {D::kIdB3, &CCurve::ConvertToCubicControls}};
    // These three do not depend on the node's kind: an inner node of an open line can be deleted
    // and split, and the dialog can be closed.
    std::vector<int> expected = {D::kIdDeleteNode, D::kIdSplit, D::kIdClose};
    for (const auto& [id, accepts] : kinds)
        if ((line->*accepts)(node, FALSE)) expected.push_back(id);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(one, expected);

    struct Row {
        const char* name;
        int tool;
        std::vector<int> selected;
        std::vector<int> enabled;
    };
    // The rows run in order on one open dialog. The last one repeats the first selection, to show
    // that the buttons come back after a row that turned all of them off.
    const Row rows[] = {
        {"two nodes", kNodeEditTool, {1, 2}, {D::kIdDeleteNode, D::kIdClose}},
        {"no node selected", kNodeEditTool, {}, {}},
        {"the pick tool", kPickTool, {1}, {}},
        {"back in the node-edit tool", kNodeEditTool, {1}, expected},
    };
    for (const Row& r : rows) {
        view->m_nTool = r.tool;
        SelectNodes(line, r.selected);
        EXPECT_EQ(Enabled(dlg), r.enabled) << r.name;
        EXPECT_FALSE(dlg->GetDlgItem(D::kIdAddNode)->IsWindowEnabled()) << r.name;
    }
}

TEST_F(NodeEditDlgTest, B2ChangesTheKindAsOneStepAndARefusedCommandRecordsNothing) {
    auto* curve = AddCurrent<CCurve>({{100, 100}, {200, 150}, {300, 100}, {400, 150}});
    SelectNodes(curve, {1});
    CNodeEditDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    ASSERT_TRUE(dlg->UpdateButtons(CNodeEditDlg::kIdB2));
    Click(dlg->GetDlgItem(CNodeEditDlg::kIdB2));
    EXPECT_EQ(KindAt(curve, 1), kNodeQuadControl);
    ASSERT_EQ(Steps(), 1);
    EXPECT_EQ(LastStep()->m_nNumber, 200);
    ASSERT_TRUE(view->Editing().UndoLastStep());
    // The curve is fetched from the layer again, because undo may have put another object in its
    // place; the earlier pointer is not used after this.
    auto* restored = static_cast<CCurve*>(Layer()->m_objects.GetHead());
    EXPECT_EQ(KindAt(restored, 1), kNodeCorner);

    // A node kind the node refuses: nothing runs, nothing is recorded.
    view->Selection().SetCurrentObject(restored, 0);
    SelectNodes(restored, {0});
    const CObList* history = GetObjectHistoryList(restored);
    // An object without a history list counts as having no entries.
    const INT_PTR historyBefore = history ? history->GetCount() : 0;
    // The undone step can still be in the list waiting for its redo, so the count is compared with
    // this value and not with zero.
    const int stepsBefore = Steps();
    // Called directly, as a click on a disabled button would stop before the command and leave its
    // own refusal untried.
    dlg->RunButton(CNodeEditDlg::kIdArc);
    EXPECT_EQ(Steps(), stepsBefore);
    // Asked for again, since a list could have come into being during the command.
    history = GetObjectHistoryList(restored);
    EXPECT_EQ(history ? history->GetCount() : 0, historyBefore);
}

TEST_F(NodeEditDlgTest, SplitInsertsThePartAfterTheCurveAsOneStep) {
    auto* line = AddCurrent<CPolyLine>({{100, 100}, {200, 100}, {200, 200}, {300, 200}});
    SelectNodes(line, {1});
    CNodeEditDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    Click(dlg->GetDlgItem(CNodeEditDlg::kIdSplit));
    ASSERT_EQ(Layer()->m_objects.GetCount(), 2);
    EXPECT_EQ(Layer()->m_objects.GetHead(), line) << "the part comes after the split curve";
    // The node at the split belongs to both parts: 4 nodes split at index 1 give 2 + 3 = 5.
    EXPECT_EQ(line->GetNodeCount() + static_cast<CCurve*>(Layer()->m_objects.GetTail())->GetNodeCount(), 5);
    ASSERT_EQ(Steps(), 1);
    EXPECT_EQ(LastStep()->m_nNumber, 1305);
    EXPECT_EQ(std::string(LastStep()->m_strName), "分割曲线");

    ASSERT_TRUE(view->Editing().UndoLastStep());
    ASSERT_EQ(Layer()->m_objects.GetCount(), 1);
    EXPECT_EQ(static_cast<CCurve*>(Layer()->m_objects.GetHead())->GetNodeCount(), 4);
}

// An undone step waiting for its redo goes when the split records its own;
// the split and the new stitch object after it still undo as one step.
TEST_F(NodeEditDlgTest, SplitOnAGuideAfterAnUndoneStepIsOneStep) {
    auto* run = new CRun;
    auto* guide = guidetest::Outline({{100, 100}, {200, 100}, {200, 200}, {300, 200}});
    run->AddGuide(guide, kRoleOutline);
    GenerateObjectStitches(run, nullptr);
    run->RecalcBounds(1);
    Layer()->m_objects.AddTail(run);
    doc.RecalcExtent(nullptr, 1, 0);
    view->Selection().SetCurrentObject(run, 0);
    // A record in the list with a done count of 0 is a step that has been undone and can still be
    // redone.
    view->Editing().m_undoList.AddTail(new CUndoRecord(0));
    view->Editing().m_nUndoDone = 0;
    SelectNodes(guide, {1});
    CNodeEditDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    Click(dlg->GetDlgItem(CNodeEditDlg::kIdSplit));
    ASSERT_EQ(Layer()->m_objects.GetCount(), 2);
    // One step means that the waiting record is gone and that the split and its new stitch object
    // share a single record. Either one failing would give 2.
    ASSERT_EQ(Steps(), 1);
    EXPECT_EQ(view->Editing().m_nUndoDone, 1);
    ASSERT_TRUE(view->Editing().UndoLastStep());
    EXPECT_EQ(Layer()->m_objects.GetCount(), 1);
}

// A guide of a stitch object splits into a second stitch object of the same
// kind after it, as one step; a closed fill outline does not split.
TEST_F(NodeEditDlgTest, SplitOnAGuideMakesASiblingStitchObjectAsOneStep) {
    auto* run = new CRun;
    auto* guide = guidetest::Outline({{100, 100}, {200, 100}, {200, 200}, {300, 200}});
    run->AddGuide(guide, kRoleOutline);
    GenerateObjectStitches(run, nullptr);
    run->RecalcBounds(1);
    Layer()->m_objects.AddTail(run);
    doc.RecalcExtent(nullptr, 1, 0);
    view->Selection().SetCurrentObject(run, 0);
    // The marks go on the guide, although the current object is the run that holds it.
    SelectNodes(guide, {1});
    CNodeEditDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    ASSERT_TRUE(dlg->UpdateButtons(CNodeEditDlg::kIdSplit));
    Click(dlg->GetDlgItem(CNodeEditDlg::kIdSplit));
    ASSERT_EQ(Layer()->m_objects.GetCount(), 2);
    EXPECT_EQ(Layer()->m_objects.GetHead(), run) << "the part comes after the split object";
    CObject* sibling = Layer()->m_objects.GetTail();
    ASSERT_EQ(GetObjectType(sibling), 201);
    auto* siblingGuide = dynamic_cast<CCurve*>(static_cast<CStitchRun*>(sibling)->GetGuideOfRole(kRoleOutline));
    ASSERT_NE(siblingGuide, nullptr);
    // As with a plain curve, the split node is in both guides: 2 + 3 = 5.
    EXPECT_EQ(static_cast<CCurve*>(run->GetGuideOfRole(kRoleOutline))->GetNodeCount() + siblingGuide->GetNodeCount(), 5);
    EXPECT_GT(GetGroupOrStitchCount(sibling), 0) << "the new object has its stitches";
    ASSERT_EQ(Steps(), 1);

    ASSERT_TRUE(view->Editing().UndoLastStep());
    ASSERT_EQ(Layer()->m_objects.GetCount(), 1);
    auto* restored = static_cast<CStitchRun*>(Layer()->m_objects.GetHead());
    EXPECT_EQ(static_cast<CCurve*>(restored->GetGuideOfRole(kRoleOutline))->GetNodeCount(), 4);

    // A satin splits both rails at their selected nodes: the new satin
    // after it has two rails.
    view->Selection().ClearCurrentObject(0);
    // The selection and the undo records of the first part are dropped before the layer is
    // emptied, so that neither refers to an object that is about to be deleted.
    view->Editing().DiscardUndoRecordsFrom(0);
    while (!Layer()->m_objects.IsEmpty()) delete Layer()->m_objects.RemoveHead();
    auto* satin = new CSatin;
    auto* rail1 = guidetest::Outline({{100, 100}, {200, 100}, {300, 100}, {400, 100}});
    auto* rail2 = guidetest::Outline({{100, 200}, {200, 200}, {300, 200}, {400, 200}});
    guidetest::WithGuides(*satin, {{rail1, kRoleOutline}, {rail2, kRoleOutline}});
    GenerateObjectStitches(satin, nullptr);
    Layer()->m_objects.AddTail(satin);
    doc.RecalcExtent(nullptr, 1, 0);
    view->Selection().SetCurrentObject(satin, 0);
    SelectNodes(rail1, {1});
    SelectNodes(rail2, {1});
    // The dialog is still open from the run, so its buttons have to be refreshed for the satin
    // before the click.
    ASSERT_TRUE(dlg->UpdateButtons(CNodeEditDlg::kIdSplit));
    Click(dlg->GetDlgItem(CNodeEditDlg::kIdSplit));
    ASSERT_EQ(Layer()->m_objects.GetCount(), 2);
    auto* second = dynamic_cast<CSatin*>(Layer()->m_objects.GetTail());
    ASSERT_NE(second, nullptr);
    // A satin needs a pair of rails, so both halves must end with two; splitting one rail alone
    // would leave a half without its partner.
    EXPECT_EQ(second->CountGuidesOfRole(kRoleOutline), 2);
    EXPECT_EQ(satin->CountGuidesOfRole(kRoleOutline), 2);
    ASSERT_EQ(Steps(), 1);
    ASSERT_TRUE(view->Editing().UndoLastStep());
    ASSERT_EQ(Layer()->m_objects.GetCount(), 1);

    // The closed outline of a tatami fill stays whole.
    auto* fill = new CCeed;
    auto* outline = guidetest::Outline({{100, 300}, {300, 300}, {300, 500}, {100, 500}}, true);
    fill->AddGuide(outline, kRoleOutline);
    Layer()->m_objects.AddTail(fill);
    view->Selection().SetCurrentObject(fill, 0);
    SelectNodes(outline, {1});
    // Deleting is allowed for the same marked node, which shows that the selection is valid and
    // that the closed outline alone rules out the split.
    EXPECT_FALSE(dlg->UpdateButtons(CNodeEditDlg::kIdSplit));
    EXPECT_TRUE(dlg->UpdateButtons(CNodeEditDlg::kIdDeleteNode));
}

TEST_F(NodeEditDlgTest, DeletePointSendsTheViewADeleteKey) {
    auto* line = AddCurrent<CPolyLine>({{100, 100}, {200, 100}, {200, 200}, {300, 200}});
    SelectNodes(line, {1});
    CNodeEditDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    Click(dlg->GetDlgItem(CNodeEditDlg::kIdDeleteNode));
    // The deletion runs in the view, not in the dialog; one click takes one of the 4 nodes and
    // leaves one undo step.
    EXPECT_EQ(line->GetNodeCount(), 3);
    EXPECT_EQ(Steps(), 1);
}

TEST_F(NodeEditDlgTest, LooksAsItsTemplateSays) {
    auto* line = AddCurrent<CPolyLine>({{100, 100}, {200, 100}, {200, 200}});
    // A node is marked before opening, so that the look is compared with the buttons in a known
    // state.
    SelectNodes(line, {1});
    CNodeEditDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    stitchora::win::DialogTemplate t;
    ASSERT_TRUE(stitchora::win::LoadDialogTemplate(CNodeEditDlg::IDD, t));
    CheckDialogLook(*dlg, t.cx, t.cy, "dialog_270");
    CheckControlsAtTemplateRects(*dlg, t);
}

}  // namespace

}  // namespace test_file_ui_nodeeditdlg_test
