// The view's layout commands offscreen: the snap switches with the status
// bar's snap indicator, the grid and ruler sheet with its origin step, and
// the object order dialog around the selection.
#include <gtest/gtest.h>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/undorecord.h"
#include "foundation/units.h"
#include "objects/shapes/line.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/win/cmdtarget.h"
#include "platform/win/cwnd.h"
#include "platform/win/dialogs/dialog.h"
#include "platform/win/dialogs/propsheet.h"
#include "platform/win/winapp.h"
#include "shell/childframe.h"
#include "shell/hystatusbar.h"
#include "shell/mainframe.h"
#include "tests/support/dialog_driver.h"
#include "view/drawingview.h"
#include "view/grid.h"
#include "view/toolids.h"

namespace test_file_view_layoutcommands_test {

constexpr int kClientW = 400;
constexpr int kClientH = 300;
// Opens the property sheet whose first page holds the two origin edits below.
constexpr UINT kRulerGrid = 32860;
constexpr int kIdOriginX = 1003;
constexpr int kIdOriginY = 1004;

class LayoutCommandsTest : public ::testing::Test {
protected:
    // The driver goes in before the first window exists. The frames follow from the outside in,
    // because the child frame needs the main frame as its parent and the view needs the child
    // frame.
    void SetUp() override {
        oldDriver = stitchora::win::SetTestDriver(&driver);
        main = new CMainFrame;
        ASSERT_TRUE(main->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        app.m_pMainWnd = main;
        child = new CChildFrame;
        ASSERT_TRUE(child->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE, main));
        view = new CDrawingView;
        doc.AddView(view);
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, kClientW, kClientH), child,
                                 AFX_IDW_PANE_FIRST));
        while (!doc.m_layers.IsEmpty()) delete doc.m_layers.RemoveHead();
        // The layers the document came with are gone by now, so the list holds the grid layer and
        // then "A". "A" is both the current layer and the tail, and AddLine relies on the tail
        // being the drawing layer.
        doc.m_layers.AddTail(new CLayer(CLayer::kGridLayer, RGB(0, 0, 0)));
        doc.m_layers.AddTail(new CLayer(CString("A")));
        doc.m_posCurrentLayer = doc.m_layers.GetTailPosition();
        doc.m_dZoom = 1.0;
        view->Viewport().RefreshScrollSizes();
    }
    // The windows go while the application object and the driver are still in place. The document
    // is a member of the fixture and outlives the view that shows it.
    void TearDown() override {
        main->DestroyWindow();
        app.m_pMainWnd = nullptr;
        stitchora::win::SetTestDriver(oldDriver);
    }
    // SendMessage returns only when the command is finished, including a modal dialog it runs. A
    // script for that dialog must therefore be queued before the call.
    void Command(UINT id) { view->SendMessage(WM_COMMAND, id); }
    // Asks for the command's state the way a menu does before it opens: the update goes through
    // OnCmdMsg and the answer is left in the test object.
    int Checked(UINT id) {
        CTestCmdUI state;
        state.m_nID = id;
        view->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state, nullptr);
        return state.m_nCheck;
    }
    CLine* AddLine(int y) {
        auto* line = new CLine(0, y, 1000, y);
        static_cast<CLayer*>(doc.m_layers.GetTail())->m_objects.AddTail(line);
        return line;
    }
    // The query fills two flags at once. This helper and the next each hand out one of them, with
    // both starting at 0.
    static int Selected(const CObject* obj) {
        int selected = 0, editing = 0;
        GetObjectStateFlags(obj, selected, editing);
        return selected;
    }
    static int Editing(const CObject* obj) {
        int selected = 0, editing = 0;
        GetObjectStateFlags(obj, selected, editing);
        return editing;
    }
    // The object order dialog is confirmed unchanged.
    void ConfirmNextDialog() {
        driver.scripts.push_back([](CWnd* w) { static_cast<CDialog*>(w)->EndDialog(IDOK); });
    }
    std::string SnapText() { return std::string(main->GetStatusBar().PaneKindText(kPaneLock)); }

    testsupport::DialogDriver driver;
    stitchora::win::TestDriver* oldDriver = nullptr;
    CWinApp app;
    CDrawingDoc doc;
    CMainFrame* main = nullptr;
    CChildFrame* child = nullptr;
    CDrawingView* view = nullptr;
};

// Starts from grid on, guide and object off. The first command gives (1, 0, 1); the next two turn
// the grid off and the guide on, giving (0, 1, 1). The indicator must match the same three values
// each time.
TEST_F(LayoutCommandsTest, SnapSwitchesToggleAndShowInTheIndicator) {
    view->m_bGridSnap = 1;
    view->m_bGuideSnap = 0;
    view->m_bObjectSnap = 0;
    Command(32865);
    EXPECT_EQ(view->m_bObjectSnap, 1);
    EXPECT_EQ(Checked(32865), 1);
    EXPECT_EQ(SnapText(), std::string(BuildStatusLockText(1, 0, 1)));
    EXPECT_NE(SnapText().find("栅格"), std::string::npos);
    EXPECT_NE(SnapText().find("对象"), std::string::npos);
    Command(32861);
    Command(32863);
    EXPECT_EQ(view->m_bGridSnap, 0);
    EXPECT_EQ(view->m_bGuideSnap, 1);
    EXPECT_EQ(Checked(32861), 0);
    EXPECT_EQ(SnapText(), std::string(BuildStatusLockText(0, 1, 1)));
}

// With centimetres chosen, 1000 design units make one ruler unit: 2500 shows as 2.5 and -1200 as
// -1.2. The typed 3.00004 would be 3000.04 and is stored as 3000, while the y value passes through
// the sheet unchanged.
TEST_F(LayoutCommandsTest, RulerSheetShowsTheOriginInRulerUnitsAndShiftsItAsOneStep) {
    child->SetRulerUnit(kUnitCM, CChildFrame::kBothRulers);
    doc.m_ptOrigin = {2500, -1200};
    CString shownX, shownY;
    // The script may write to the strings by reference because it runs inside the Command call
    // below, while they are still alive.
    driver.scripts.push_back([&](CWnd* dlg) {
        CPropertyPage* page = static_cast<CPropertySheet*>(dlg)->GetPage(0);
        page->GetDlgItem(kIdOriginX)->GetWindowText(shownX);
        page->GetDlgItem(kIdOriginY)->GetWindowText(shownY);
        page->GetDlgItem(kIdOriginX)->SetWindowText("3.00004");
        testsupport::Click(dlg->GetDlgItem(IDOK));
    });
    Command(kRulerGrid);
    EXPECT_DOUBLE_EQ(atof(shownX), 2.5);
    EXPECT_DOUBLE_EQ(atof(shownY), -1.2);
    EXPECT_EQ(doc.m_ptOrigin.x, 3000);
    EXPECT_EQ(doc.m_ptOrigin.y, -1200);
    // The shift must leave one entry in the undo list. The count is asserted first, since the tail
    // of an empty list could not be read.
    ASSERT_EQ(view->Editing().m_undoList.GetCount(), 1);
    const auto* step = static_cast<const CUndoRecord*>(view->Editing().m_undoList.GetTail());
    EXPECT_EQ(step->m_nNumber, 2);
    EXPECT_EQ(std::string(step->m_strName), "坐标原点偏移");
}

TEST_F(LayoutCommandsTest, RulerSheetCancelledChangesNothing) {
    doc.m_ptOrigin = {100, 200};
    driver.scripts.push_back([](CWnd* dlg) { testsupport::Click(dlg->GetDlgItem(IDCANCEL)); });
    Command(kRulerGrid);
    EXPECT_EQ(doc.m_ptOrigin.x, 100);
    EXPECT_EQ(doc.m_ptOrigin.y, 200);
    EXPECT_EQ(view->Editing().m_undoList.GetCount(), 0);
}

// No script is queued, as no dialog is expected; the message box is the whole effect.
TEST_F(LayoutCommandsTest, ObjectOrderOfAnEmptyDesignOnlyWarns) {
    Command(CommandNumber(CommandId::LayoutSortObjects));
    ASSERT_EQ(driver.boxes.size(), 1u);
    EXPECT_EQ(driver.boxes[0], "无多个对象,不可执行此操作!");
}

TEST_F(LayoutCommandsTest, ObjectOrderKeepsTheCurrentObjectInTheNodeEditTool) {
    AddLine(100);
    CLine* current = AddLine(300);
    // Makes the line current without selecting it. The two assertions pin that state, a current
    // object with a selection count of 0, which the command has to bring back.
    view->Selection().SetCurrentObject(current, 1);
    ASSERT_EQ(doc.GetObjectAtPos(view->m_curObject), current);
    ASSERT_EQ(view->m_nSelCount, 0);
    ConfirmNextDialog();
    Command(CommandNumber(CommandId::LayoutSortObjects));
    EXPECT_TRUE(driver.scripts.empty()) << "the dialog ran";
    EXPECT_TRUE(driver.boxes.empty());
    EXPECT_EQ(view->m_nTool, toolid::kNodeEdit);
    EXPECT_EQ(doc.GetObjectAtPos(view->m_curObject), current);
    EXPECT_EQ(Editing(current), 1);
}

TEST_F(LayoutCommandsTest, ObjectOrderSelectsTheSelectionAgain) {
    CLine* a = AddLine(100);
    CLine* b = AddLine(300);
    CLine* other = AddLine(500);
    SetObjectSelected(a, 1, nullptr, nullptr, nullptr);
    SetObjectSelected(b, 1, nullptr, nullptr, nullptr);
    // The flags were set on the objects directly, so the view's count has to be brought up to date
    // before the command reads it.
    view->Selection().UpdateSelectionState(0);
    ASSERT_EQ(view->m_nSelCount, 2);
    ConfirmNextDialog();
    Command(CommandNumber(CommandId::LayoutSortObjects));
    EXPECT_TRUE(driver.scripts.empty()) << "the dialog ran";
    EXPECT_EQ(view->m_nSelCount, 2);
    EXPECT_EQ(Selected(a), 1);
    EXPECT_EQ(Selected(b), 1);
    EXPECT_EQ(Selected(other), 0);
    // Two selected objects leave no single current one, so the position must lead to nothing.
    EXPECT_EQ(doc.GetObjectAtPos(view->m_curObject), nullptr);
}

}  // namespace test_file_view_layoutcommands_test
